// How closely the rest countdown and the play timer keep time on the real Qt runtime.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/bench_support.h"

namespace pavolin {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kRest = WindowId::RestWindow;
// The run ends at the 120th countdown tick, so the countdown total is judged against 120 000 ms.
constexpr int kCountdownTicks = 120;
// After this many play ticks the bench clicks the rest window's start button instead of setting
// the short period again.
constexpr int kPlayTicks = 10;
constexpr int kInjectedPlayPeriodMs = 1000;

double Ms(qint64 ns) { return static_cast<double>(ns) / 1e6; }

}  // namespace
}  // namespace pavolin

int main(int argc, char** argv) {
  using namespace pavolin;
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  bench::BenchProgram bench;
  QtWindowRuntime& runtime = bench.Program().runtime;
  for (auto& control : runtime.MutableDefinition(kMain)->controls) {
    if (control.name == "BrowserView") control.start_address = "about:blank";
  }

  // The program's own handlers, each wrapped to note when it ran.
  HandlerTable handlers = AllHandlers();
  // The program's own handlers are copied out before Add puts wrappers in their place, so each
  // wrapper can still run the program's code; each Find result is dereferenced, so all three names
  // must be in the table.
  const Handler play = *handlers.Find("PlayTimer.Tick");
  const Handler start = *handlers.Find("Rest.Start");
  const Handler countdown = *handlers.Find("Rest.CountdownTick");
  QElapsedTimer clock;
  std::vector<qint64> play_armed, play_fired, countdown_fired;
  qint64 countdown_started = 0;

  handlers.Add("PlayTimer.Tick", [&](Context& c) {
    play_fired.push_back(clock.nsecsElapsed());
    play(c);
    // The handler arms thirty minutes; the next period is shortened here.
    if (static_cast<int>(play_fired.size()) < kPlayTicks) {
      runtime.SetProperty(kMain, "PlayTimer", Property::TimerPeriod,
                          std::int64_t{kInjectedPlayPeriodMs});
      play_armed.push_back(clock.nsecsElapsed());
    } else {
      // Posted as a zero-delay single shot, so the click happens only after this tick handler has
      // returned.
      QTimer::singleShot(0, [&] {
        auto* button = runtime.Control(kRest, "Button2");
        if (auto* start_button = qobject_cast<QAbstractButton*>(button)) start_button->click();
      });
    }
    return false;
  });
  handlers.Add("Rest.Start", [&](Context& c) {
    start(c);
    // The start is noted after start(c) returns, so time spent inside it counts toward no
    // countdown tick.
    countdown_started = clock.nsecsElapsed();
    return false;
  });
  handlers.Add("Rest.CountdownTick", [&](Context& c) {
    countdown_fired.push_back(clock.nsecsElapsed());
    countdown(c);
    // Stops the loop at exactly the 120th tick, so countdown_fired ends with kCountdownTicks
    // entries.
    if (static_cast<int>(countdown_fired.size()) == kCountdownTicks)
      QCoreApplication::exit(0);  // quit() would close the windows first
    return false;
  });
  // Attached in place of the table the program attached in its constructor, so events reach the
  // wrappers.
  runtime.Attach(&handlers, &bench.Program().context);

  // Answers the reminder and the time-up message at once.
  QTimer answerer;
  // Polled every 5 ms, it clicks OK on whichever message box is modal; a modal exec keeps this
  // timer running through its nested event loop.
  QObject::connect(&answerer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (auto* ok = box->button(QMessageBox::Ok)) ok->click();
    }
  });
  answerer.start(5);

  clock.start();
  runtime.LoadWindow(kMain);
  // The first arm time is noted right after the short period is set, just as the wrapper notes
  // each later one; ten ticks pair with one arming here plus nine in the wrapper.
  runtime.SetProperty(kMain, "PlayTimer", Property::TimerPeriod,
                      std::int64_t{kInjectedPlayPeriodMs});
  play_armed.push_back(clock.nsecsElapsed());
  std::printf("play timer: %d ticks of an injected %d ms period, then %d countdown ticks...\n",
              kPlayTicks, kInjectedPlayPeriodMs, kCountdownTicks);
  std::fflush(stdout);
  QApplication::exec();

  // Play timer: each period runs from the moment it is armed.
  double play_worst = 0, play_sum = 0;
  for (std::size_t i = 0; i < play_fired.size() && i < play_armed.size(); ++i) {
    // Signed error: armed at 2000 ms and fired at 3004 ms gives +4 ms, so the mean shows a steady
    // lead or lag while the worst case uses the size alone.
    const double error = Ms(play_fired[i] - play_armed[i]) - kInjectedPlayPeriodMs;
    play_worst = std::max(play_worst, std::fabs(error));
    play_sum += error;
  }
  const auto play_n = static_cast<double>(std::min(play_fired.size(), play_armed.size()));
  std::printf("play timer     periods %zu  mean error %+.3f ms  worst |error| %.3f ms\n",
              play_fired.size(), play_sum / play_n, play_worst);

  if (countdown_fired.empty() || play_fired.empty()) {
    std::printf("no ticks were seen\n");
    return 1;
  }
  // Countdown: tick i is due i seconds after the start click.
  double worst = 0, deviation_sum = 0;
  double shortest = 1e9, longest = 0;
  for (std::size_t i = 0; i < countdown_fired.size(); ++i) {
    // For example, tick i = 2 is due at 3000 ms; firing at 3012 ms after the start gives a
    // deviation of 12 ms.
    const double due = 1000.0 * static_cast<double>(i + 1);
    const double deviation = std::fabs(Ms(countdown_fired[i] - countdown_started) - due);
    worst = std::max(worst, deviation);
    deviation_sum += deviation;
    // The first interval is measured from the start click, each later one from the tick before it.
    const qint64 previous = i == 0 ? countdown_started : countdown_fired[i - 1];
    shortest = std::min(shortest, Ms(countdown_fired[i] - previous));
    longest = std::max(longest, Ms(countdown_fired[i] - previous));
  }
  const double total = Ms(countdown_fired.back() - countdown_started);
  std::printf("countdown      ticks %zu  total %.3f ms (ideal %d ms, off by %+.3f ms)\n",
              countdown_fired.size(), total, kCountdownTicks * 1000,
              total - kCountdownTicks * 1000);
  std::printf(
      "countdown      |tick - due| mean %.3f ms, worst %.3f ms  intervals %.3f .. %.3f ms\n",
      deviation_sum / static_cast<double>(countdown_fired.size()), worst, shortest, longest);
  std::printf(
      "countdown      final label \"%s\", timer period %lld, within 50 ms: %s\n",
      runtime.GetText(kRest, "CountdownLabel", Property::Text).c_str(),
      static_cast<long long>(runtime.GetInt(kRest, "CountdownTimer", Property::TimerPeriod)),
      std::fabs(total - kCountdownTicks * 1000) <= 50 ? "yes" : "no");
  runtime.DestroyWindow(kRest);
  runtime.DestroyWindow(kMain);
  // Deferred deletions are delivered now, since exec has returned and no event loop will run them
  // before the program goes.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
