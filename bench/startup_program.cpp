// Pavolin as app/main.cpp builds it, with the view's start address given on
// the command line (for the start-up benchmark only). Prints "loaded" once
// the first page has finished and runs on until the benchmark has read its
// memory and ends it.
#include <QApplication>
#include <QWebEngineView>
#include <cstdio>

#include "app/program.h"
#include "platform/files.h"
#include "platform/qt/qt_window_runtime.h"
#include "platform/skin_kit.h"
#include "platform/smtp_client.h"
#include "platform/web_cache.h"
#include "ui/definitions.h"

int main(int argc, char* argv[]) {
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pavolin"));
  if (argc < 2) return 2;

  pavolin::QtWindowRuntime runtime(pavolin::AllWindowDefinitions());
  for (auto& control : runtime.MutableDefinition(pavolin::WindowId::MainWindow)->controls) {
    if (control.name == "BrowserView") control.start_address = argv[1];
  }
  pavolin::LocalFileService files;
  pavolin::QtWebCache web_cache(runtime.Profile());
  pavolin::CurlSmtpClient smtp;
  pavolin::LibrarySkinKit skin_kit;
  const pavolin::BuildSettings& settings = pavolin::DefaultBuildSettings();
  pavolin::Context context{runtime, files, web_cache, smtp, skin_kit, settings};
  const pavolin::HandlerTable handlers = pavolin::AllHandlers();
  runtime.Attach(&handlers, &context);

  runtime.LoadWindow(pavolin::WindowId::MainWindow);
  auto* view =
      qobject_cast<QWebEngineView*>(runtime.Control(pavolin::WindowId::MainWindow, "BrowserView"));
  QObject::connect(view, &QWebEngineView::loadFinished, [&](bool ok) {
    std::printf("loaded %d\n", ok ? 1 : 0);
    std::fflush(stdout);
  });
  return QApplication::exec();
}
