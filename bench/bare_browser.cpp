// The yardstick of the start-up benchmark: one QWebEngineView on a page,
// nothing else. Prints "loaded" once the page has finished and runs on until the
// benchmark has read its memory and ends it.
#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstdio>

int main(int argc, char* argv[]) {
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  QWebEngineProfile profile(QStringLiteral("BareBrowser"));
  QWebEngineView view;
  view.setPage(new QWebEnginePage(&profile, &view));
  view.resize(856, 368);
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) {
    std::printf("loaded %d\n", ok ? 1 : 0);
    std::fflush(stdout);
  });
  view.setUrl(QUrl::fromUserInput(QString::fromLocal8Bit(argv[1])));
  view.show();
  const int status = QApplication::exec();
  delete view.page();
  return status;
}
