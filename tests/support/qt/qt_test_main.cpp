// main() of every test that needs real widgets.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  // As the program's main sets it: the title of message boxes without one.
  QApplication::setApplicationName(QStringLiteral("Pavolin"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
