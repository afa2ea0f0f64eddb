// Opens each of the nine windows in the real program and saves a picture of it, once per skin.
// usage: window_shots OUTPUT_FOLDER [SKIN_NUMBER...]   (default skins: 6 13 25)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "skins/skins.h"
#include "tests/support/common/window_names.h"
#include "ui/definitions.h"

namespace {

using pavolin::WindowId;

// Something to see in the web views without any network.
constexpr char kLocalPage[] =
    "data:text/html,<body style='font:16px sans-serif;color:%23567;background:%23f4f8fb'>"
    "<h2>local page</h2><p>The web view shows this page in place of the start address.</p>";

// Lets pending layout, paint and web view frames through.
void Settle(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::qWait(10);
  }
}

bool WaitForPage(QWebEngineView* view) {
  if (view == nullptr) return true;
  bool done = false;
  QObject::connect(view, &QWebEngineView::loadFinished, view, [&done](bool) { done = true; });
  return QTest::qWaitFor([&] { return done; }, 10000);
}

// What the screen shows where the window is: web views included as composed.
bool Save(QWidget* window, const QString& path) {
  if (!QTest::qWaitForWindowExposed(window)) return false;
  Settle(400);
  const QRect frame = window->frameGeometry();
  QPixmap shot =
      window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  if (shot.isNull()) shot = window->grab();
  return shot.save(path);
}

int ShootAll(const QString& folder, const std::vector<int>& skins) {
  pavolin::bench::BenchProgram bench;
  pavolin::QtWindowRuntime& runtime = bench.Program().runtime;
  pavolin::Context& context = bench.Program().context;
  for (WindowId id : {WindowId::MainWindow, WindowId::LearningWindow}) {
    for (auto& control : runtime.MutableDefinition(id)->controls) {
      if (control.kind == pavolin::ControlKind::Browser) control.start_address = kLocalPage;
    }
  }

  // Created applies the start-up skin; the others are chosen as the skin menu does.
  runtime.LoadWindow(WindowId::MainWindow);
  WaitForPage(qobject_cast<QWebEngineView*>(runtime.Control(WindowId::MainWindow, "BrowserView")));

  int failures = 0;
  for (int skin : skins) {
    pavolin::ApplySkin(context, skin);
    for (WindowId id : pavolin::kAllWindows) {
      if (id != WindowId::MainWindow) {
        runtime.LoadWindow(id);
        if (id == WindowId::LearningWindow) {
          // The view has no start address of its own; give it the same local page.
          runtime.SetProperty(id, "LearningBrowserView", pavolin::Property::Address,
                              std::string(kLocalPage));
          WaitForPage(qobject_cast<QWebEngineView*>(runtime.Control(id, "LearningBrowserView")));
        }
      }
      QWidget* window = runtime.Window(id);
      const QString path = QStringLiteral("%1/skin%2-%3.png")
                               .arg(folder)
                               .arg(skin, 2, 10, QLatin1Char('0'))
                               .arg(QString::fromLatin1(pavolin::WindowName(id)));
      if (window == nullptr || !Save(window, path)) {
        std::fprintf(stderr, "no picture of %s\n", pavolin::WindowName(id));
        ++failures;
      } else {
        std::printf("%s\n", qPrintable(path));
      }
      if (id != WindowId::MainWindow) {
        runtime.DestroyWindow(id);
        // The rest window hid the browser view when it was created.
        runtime.SetProperty(WindowId::MainWindow, "BrowserView", pavolin::Property::Visible, true);
        Settle(100);
      }
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pavolin"));
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [SKIN_NUMBER...]\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  std::vector<int> skins;
  for (int i = 2; i < argc; ++i) skins.push_back(std::atoi(argv[i]));
  if (skins.empty()) skins = {6, 13, 25};
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }

  return ShootAll(folder, skins);
}
