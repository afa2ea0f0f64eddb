// The play timer's reminder and the rest window's countdown.
#include <charconv>
#include <cmath>
#include <string>

#include "guard/handlers.h"
#include "platform/services.h"

namespace pavolin {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kRest = WindowId::RestWindow;
constexpr std::int64_t kPlayPeriodMs = 1800000;
constexpr std::int64_t kCountdownPeriodMs = 1000;

// The count lives only in the label's text, so these two conversions are the
// whole arithmetic of a rest.
double TextToNumber(const std::string& text) {
  double number = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

std::string NumberToText(double number) {
  if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15) {
    return std::to_string(static_cast<std::int64_t>(number));
  }
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

std::int64_t CountNow(Context& context) {
  return context.runtime.GetInt(kRest, "CountdownLabel", Property::Text);
}

void PlayTimerTick(Context& context) {
  context.runtime.SetProperty(kMain, "PlayTimer", Property::TimerPeriod, kPlayPeriodMs);
  context.runtime.ShowMessage("玩了30分钟，该关闭休息下了", std::string("Tesmar提示"));
  context.runtime.LoadWindow(kRest);
}

void RestCreated(Context& context) {
  context.runtime.SetProperty(kMain, "BrowserView", Property::Visible, false);
}

void StartCountdown(Context& context) {
  context.runtime.SetProperty(kRest, "CountdownTimer", Property::TimerPeriod, kCountdownPeriodMs);
}

void CountdownTick(Context& context) {
  WindowRuntime& runtime = context.runtime;
  const double count = TextToNumber(runtime.GetText(kRest, "CountdownLabel", Property::Text));
  const std::string written = NumberToText(count - 1.0);
  runtime.SetProperty(kRest, "CountdownLabel", Property::Text, written);
  // The label is the count's only home, so each decision reads it there. The
  // countdown is stopped before the child is told that it is over; the box
  // holds this handler until it is closed.
  if (CountNow(context) == 0) {
    runtime.SetProperty(kRest, "CountdownTimer", Property::TimerPeriod, std::int64_t{0});
  }
  if (CountNow(context) == 0) {
    runtime.ShowMessage("时间已到！请继续玩");
    // Other timers keep ticking while the box is open. If the play timer's
    // reminder came meanwhile, it built a fresh rest window that hid the
    // pages for a new rest; that rest, not this finished one, decides when
    // they come back.
    if (runtime.IsLoaded(kRest) &&
        runtime.GetText(kRest, "CountdownLabel", Property::Text) != written) {
      return;
    }
  }
  runtime.SetProperty(kMain, "BrowserView", Property::Visible, true);
}

void CloseRest(Context& context) { context.runtime.DestroyWindow(kRest); }

}  // namespace

void RegisterRestHandlers(HandlerTable& table) {
  table.Add("PlayTimer.Tick", PlayTimerTick);
  table.Add("Rest.Created", RestCreated);
  table.Add("Rest.Start", StartCountdown);
  table.Add("Rest.CountdownTick", CountdownTick);
  table.Add("Rest.Close", CloseRest);
}

}  // namespace pavolin
