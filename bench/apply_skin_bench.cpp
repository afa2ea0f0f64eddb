// ApplySkin with all nine windows open on the real Qt runtime and the real engine.
// Usage: apply_skin_bench [--rounds N]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "skins/skins.h"

namespace pavolin {
namespace {

using bench::Median;

// The skin numbers the benchmark cycles through, called menu skins in its output; each one is
// timed against ApplySkin(context, 0) in turn.
constexpr int kMenuSkins[] = {6, 7, 18, 13, 25, 20, 21};

// Nearest rank without interpolation: with 140 samples and p = 0.9 the index is floor(0.9 * 139) =
// 125. The vector is taken by value, so sorting leaves the caller's samples in their order.
double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  if (values.empty()) return 0;
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

template <typename F>
double TimeMs(F&& f) {
  QElapsedTimer timer;
  timer.start();
  f();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Five passes of the event loop let posted layout and paint work run; the timings of these passes
// are reported as the repaint cost after each call.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace
}  // namespace pavolin

int main(int argc, char** argv) {
  using namespace pavolin;
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  int rounds = 20;
  // Only the pair "--rounds N" is read; a value below 1 or one that is not a number becomes 1, and
  // a trailing "--rounds" with no value is ignored.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[++i]));
  }

  bench::BenchProgram bench;
  QtWindowRuntime& runtime = bench.Program().runtime;
  Context& context = bench.Program().context;
  // Browsers get a blank page and timers a period of 0 before any window loads, because LoadWindow
  // builds each window from these definitions.
  for (WindowId id : kAllWindows) {
    for (auto& control : runtime.MutableDefinition(id)->controls) {
      if (control.kind == ControlKind::Browser) control.start_address = "about:blank";
      if (control.kind == ControlKind::Timer) control.timer_period = 0;
    }
  }
  for (WindowId id : kAllWindows) runtime.LoadWindow(id);
  Settle();
  // Counts each open window plus all of its descendant widgets, a figure printed only to give the
  // timings scale.
  qsizetype widgets = 0;
  for (WindowId id : kAllWindows) {
    if (QWidget* window = runtime.Window(id)) {
      widgets += 1 + window->findChildren<QWidget*>().size();
    }
  }
  for (int number : kMenuSkins) ApplySkin(context, number);  // warm caches and fonts
  // Ends the warm-up on skin 0, so the first timed menu skin starts from the same state as every
  // later one.
  ApplySkin(context, 0);
  Settle();

  std::vector<double> skin_call, empty_call, skin_frame, empty_frame;
  // Each menu-skin call starts from skin 0, and each skin-0 call undoes a menu skin; 20 rounds of
  // 7 skins give 140 samples per list.
  for (int round = 0; round < rounds; ++round) {
    for (int number : kMenuSkins) {
      skin_call.push_back(TimeMs([&] { ApplySkin(context, number); }));
      skin_frame.push_back(TimeMs(Settle));
      empty_call.push_back(TimeMs([&] { ApplySkin(context, 0); }));
      empty_frame.push_back(TimeMs(Settle));
    }
  }
  std::printf("apply_skin_bench: %d windows open, %lld widgets, %d calls each\n",
              static_cast<int>(std::size(kAllWindows)), static_cast<long long>(widgets),
              static_cast<int>(skin_call.size()));
  std::printf("  ApplySkin(menu skin)  median %.2f ms  p90 %.2f ms  (+ repaint: median %.2f ms)\n",
              Median(skin_call), Percentile(skin_call, 0.9), Median(skin_frame));
  std::printf("  ApplySkin(0), empty   median %.2f ms  p90 %.2f ms  (+ repaint: median %.2f ms)\n",
              Median(empty_call), Percentile(empty_call, 0.9), Median(empty_frame));
  // Only the call's median is judged, without the repaint, against one 60 Hz frame.
  std::printf("  aim: a menu skin under one frame (16 ms): %s\n",
              Median(skin_call) < 16.0 ? "met" : "MISSED");
  return 0;
}
