// Pavolin as app/main.cpp builds it, with the view's start address given on
// the command line (for the start-up benchmark only). Prints "loaded" once
// the first page has finished and runs on until the benchmark has read its
// memory and ends it.
#include <QApplication>
#include <QWebEngineView>
#include <cstdio>

#include "app/desktop_program.h"

int main(int argc, char* argv[]) {
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pavolin"));
  pavolin::KeepTerminalQuiet();
  if (argc < 2) return 2;

  pavolin::DesktopProgram program;
  pavolin::QtWindowRuntime& runtime = program.runtime;
  for (auto& control : runtime.MutableDefinition(pavolin::WindowId::MainWindow)->controls) {
    if (control.name == "BrowserView") control.start_address = argv[1];
  }

  runtime.LoadWindow(pavolin::WindowId::MainWindow);
  auto* view =
      qobject_cast<QWebEngineView*>(runtime.Control(pavolin::WindowId::MainWindow, "BrowserView"));
  QObject::connect(view, &QWebEngineView::loadFinished, [&](bool ok) {
    std::printf("loaded %d\n", ok ? 1 : 0);
    std::fflush(stdout);
  });
  return QApplication::exec();
}
