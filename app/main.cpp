#include <QApplication>

#include "app/desktop_program.h"

int main(int argc, char* argv[]) {
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  // Also the title of every message box that has none of its own.
  QApplication::setApplicationName(QStringLiteral("Pavolin"));
  pavolin::KeepTerminalQuiet();

  pavolin::DesktopProgram program;
  return program.runtime.Run();
}
