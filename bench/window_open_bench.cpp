// Time from LoadWindow to the window on screen and painted once, for each of
// the eight side windows, with the main window open, in the start-up skin.
// usage: window_open_bench [OPENINGS]   (default 20 per window)
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/bench_support.h"
#include "tests/support/common/window_names.h"
#include "ui/definitions.h"

namespace {

using pavolin::WindowId;

using pavolin::bench::Median;

// Every window but the main one, which stays open throughout.
const std::vector<WindowId> kSideWindows(std::begin(pavolin::kAllWindows) + 1,
                                         std::end(pavolin::kAllWindows));

// Notes the first paint of any widget of the watched window once that
// window is on screen.
class PaintWatch : public QObject {
 public:
  void Watch(QWidget* window) {
    window_ = window;
    painted_ = false;
  }
  bool Painted() const { return painted_; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && window_ != nullptr && !painted_) {
      auto* widget = qobject_cast<QWidget*>(object);
      if (widget != nullptr && widget->window() == window_ && window_->windowHandle() &&
          window_->windowHandle()->isExposed()) {
        painted_ = true;
      }
    }
    return false;
  }

 private:
  QWidget* window_ = nullptr;
  bool painted_ = false;
};

int Measure(int openings) {
  pavolin::bench::BenchProgram bench;
  pavolin::QtWindowRuntime& runtime = bench.Program().runtime;
  for (auto& control : runtime.MutableDefinition(WindowId::MainWindow)->controls) {
    if (control.name == "BrowserView") control.start_address = "about:blank";
  }

  runtime.LoadWindow(WindowId::MainWindow);
  if (!QTest::qWaitForWindowExposed(runtime.Window(WindowId::MainWindow))) return 1;
  QTest::qWait(1000);  // the main window's page and first frames settle

  PaintWatch watch;
  qApp->installEventFilter(&watch);
  std::map<WindowId, std::vector<double>> times;
  // Rounds over all windows rather than one window at a time, so that a
  // slow phase of the machine spreads over every window alike.
  for (int round = 0; round < openings; ++round) {
    for (WindowId id : kSideWindows) {
      QElapsedTimer clock;
      clock.start();
      runtime.LoadWindow(id);
      QWidget* window = runtime.Window(id);
      if (window == nullptr) return 1;
      watch.Watch(window);
      while (!watch.Painted() && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
      }
      const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      if (!watch.Painted()) {
        std::fprintf(stderr, "%s was not painted\n", pavolin::WindowName(id));
        return 1;
      }
      times[id].push_back(ms);
      watch.Watch(nullptr);
      runtime.DestroyWindow(id);
      // The rest window hid the browser view when it was created.
      runtime.SetProperty(WindowId::MainWindow, "BrowserView", pavolin::Property::Visible, true);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QTest::qWait(30);
    }
  }

  std::printf("Opening a side window: LoadWindow to shown and painted, %d openings each (ms)\n",
              openings);
  std::printf("%-22s %8s %8s %8s %8s\n", "window", "first", "median", "min", "max");
  for (WindowId id : kSideWindows) {
    const auto& t = times[id];
    std::printf("%-22s %8.1f %8.1f %8.1f %8.1f\n", pavolin::WindowName(id), t.front(), Median(t),
                *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()));
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pavolin"));
  const int openings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  return Measure(openings);
}
