#include <QApplication>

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

  pavolin::QtWindowRuntime runtime(pavolin::AllWindowDefinitions());
  pavolin::LocalFileService files;
  pavolin::QtWebCache web_cache(runtime.Profile());
  pavolin::CurlSmtpClient smtp;
  pavolin::LibrarySkinKit skin_kit;
  pavolin::Context context{runtime, files, web_cache, smtp, skin_kit,
                           pavolin::DefaultBuildSettings()};
  const pavolin::HandlerTable handlers = pavolin::AllHandlers();
  runtime.Attach(&handlers, &context);
  return runtime.Run();
}
