// The play timer's reminder and the rest window's countdown on the in-memory runtime.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/fakes.h"

namespace pavolin::testing {
namespace {

// Window ids are used bare throughout, so every Tick, Click and GetText below is aimed at either
// the main window or the rest window.
constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kRest = WindowId::RestWindow;
// Messages are counted by exact text, so a change in the program's wording must be copied here or
// MessagesSaying returns 0.
constexpr char kReminder[] = "玩了30分钟，该关闭休息下了";
constexpr char kTimeUp[] = "时间已到！请继续玩";

// Each test gets a fresh MemoryProgram, so windows, log, messages and timer periods never carry
// over from one test to the next.
class RestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime().LoadWindow(kMain);
    // Loading the main window writes its own log entries; clearing them lets each test compare the
    // log against only what the test itself causes.
    runtime().log.clear();
  }

  MemoryRuntime& runtime() { return program_.runtime; }
  // Raises the play timer's tick directly, so a test never waits out its period.
  void PlayTimerFires() { runtime().Tick(kMain, "PlayTimer"); }
  void ClickStart() { runtime().Click(kRest, "开始倒计时（不点击可能会无法玩哦）"); }
  // The result tells whether the tick ran a handler; the tests expect false while the countdown's
  // period is 0 and after the rest window is gone.
  bool CountdownTicks() { return runtime().Tick(kRest, "CountdownTimer"); }
  void ClickClose() { runtime().Click(kRest, "关闭窗口"); }
  // The count lives only as label text, which is why it can be forced with SetProperty and why
  // values below zero read "-1", "-2" and so on.
  std::string Count() { return runtime().GetText(kRest, "CountdownLabel", Property::Text); }
  // In these tests 0 means the countdown is stopped (waiting or finished) and 1000 means it is
  // counting.
  std::int64_t CountdownPeriod() {
    return runtime().GetInt(kRest, "CountdownTimer", Property::TimerPeriod);
  }
  bool ViewVisible() {
    return AsBool(runtime().GetProperty(kMain, "BrowserView", Property::Visible));
  }
  // Counts over every message since the program started, because SetUp clears the log but not the
  // messages.
  int MessagesSaying(const std::string& text) {
    return static_cast<int>(std::count_if(runtime().messages.begin(), runtime().messages.end(),
                                          [&](const Message& m) { return m.text == text; }));
  }
  // The log from the first entry equal to `from` on.
  std::vector<std::string> LogFrom(const std::string& from) {
    auto& log = runtime().log;
    // If `from` never appears, find returns end and the result is empty, so the comparison fails
    // instead of reading out of range.
    return {std::find(log.begin(), log.end(), from), log.end()};
  }
  // Runs `action` inside the first box showing `text`, once.
  void WhileShowing(const std::string& text, std::function<void()> action) {
    // This replaces any earlier on_message handler. `done` is captured by value in a mutable
    // lambda, so the action runs once even if it opens another box with the same text; boxes with
    // other text pass through untouched.
    runtime().on_message = [this, text, action, done = false](const Message& message) mutable {
      if (done || message.text != text) return;
      done = true;
      action();
    };
  }

  MemoryProgram program_;
};

TEST_F(RestTest, PlayTimerRearmsThenRemindsThenLoadsTheRestWindow) {
  // Both flags start opposite to what is expected, so the assertions also prove the handler really
  // ran.
  bool rest_loaded_during_reminder = true;
  bool view_visible_during_reminder = false;
  runtime().on_message = [&](const Message&) {
    rest_loaded_during_reminder = runtime().IsLoaded(kRest);
    view_visible_during_reminder = ViewVisible();
  };
  PlayTimerFires();

  // The order matters: the period is rewritten before the box, and the rest window loads and the
  // pages hide only after the box closes.
  EXPECT_EQ(runtime().log, (std::vector<std::string>{
                               "set MainWindow.PlayTimer.TimerPeriod=1800000",
                               std::string("message ") + kReminder,
                               "load RestWindow",
                               "set MainWindow.BrowserView.Visible=false",
                           }));
  ASSERT_EQ(runtime().messages.size(), 1u);
  EXPECT_EQ(runtime().messages[0].title, std::optional<std::string>("Tesmar提示"));
  EXPECT_FALSE(rest_loaded_during_reminder);
  EXPECT_TRUE(view_visible_during_reminder);
  // The period stays at the 1800000 written first in the log.
  EXPECT_EQ(runtime().GetInt(kMain, "PlayTimer", Property::TimerPeriod), 1800000);
}

TEST_F(RestTest, ARestWalksWaitingCountingFinishedAndBelowZero) {
  PlayTimerFires();
  // waiting
  EXPECT_EQ(Count(), "120");
  EXPECT_EQ(CountdownPeriod(), 0);
  EXPECT_FALSE(ViewVisible());
  // The tick counts as not run while the period is still 0 before the start click.
  EXPECT_FALSE(CountdownTicks());

  // counting: the pages come back with the first tick, not at the end
  ClickStart();
  // Start only sets the period; the label keeps 120 until the first tick.
  EXPECT_EQ(CountdownPeriod(), 1000);
  EXPECT_EQ(Count(), "120");
  EXPECT_FALSE(ViewVisible());
  ASSERT_TRUE(CountdownTicks());
  EXPECT_EQ(Count(), "119");
  EXPECT_TRUE(ViewVisible());
  // The first tick took 120 to 119, and this loop covers ticks 2 to 119 (118 of them), leaving the
  // label at "1".
  for (int expected = 118; expected >= 1; --expected) {
    ASSERT_TRUE(CountdownTicks());
    ASSERT_EQ(Count(), std::to_string(expected));
  }
  EXPECT_EQ(MessagesSaying(kTimeUp), 0);

  // finished: the 120th tick
  ASSERT_TRUE(CountdownTicks());
  EXPECT_EQ(Count(), "0");
  EXPECT_EQ(CountdownPeriod(), 0);
  EXPECT_TRUE(ViewVisible());
  EXPECT_EQ(MessagesSaying(kTimeUp), 1);
  // Unlike the reminder, the time-up box has no title.
  EXPECT_FALSE(runtime().messages.back().title.has_value());
  EXPECT_FALSE(CountdownTicks());

  // below zero: counts on without end and without a message
  ClickStart();
  EXPECT_EQ(Count(), "0");
  for (const char* expected : {"-1", "-2", "-3"}) {
    ASSERT_TRUE(CountdownTicks());
    EXPECT_EQ(Count(), expected);
  }
  EXPECT_EQ(CountdownPeriod(), 1000);
  EXPECT_EQ(MessagesSaying(kTimeUp), 1);
  EXPECT_TRUE(runtime().IsLoaded(kRest));
}

TEST_F(RestTest, TheZeroTickStopsTheTimerThenTellsThenShowsThePages) {
  PlayTimerFires();
  ClickStart();
  // Start the last second with the pages hidden, to see when they come back.
  runtime().SetProperty(kRest, "CountdownLabel", Property::Text, std::string("1"));
  std::int64_t period_in_box = -1;
  bool visible_in_box = true;
  runtime().on_message = [&](const Message&) {
    period_in_box = CountdownPeriod();
    visible_in_box = ViewVisible();
  };
  // Clearing here leaves out the reminder, the load and the start, so only the zero tick's writes
  // are compared.
  runtime().log.clear();
  ASSERT_TRUE(CountdownTicks());
  EXPECT_EQ(runtime().log, (std::vector<std::string>{
                               "set RestWindow.CountdownLabel.Text=0",
                               "set RestWindow.CountdownTimer.TimerPeriod=0",
                               std::string("message ") + kTimeUp,
                               "set MainWindow.BrowserView.Visible=true",
                           }));
  // Inside the box the timer has already stopped and the pages are still hidden, so the pages come
  // back only after the box is dismissed.
  EXPECT_EQ(period_in_box, 0);
  EXPECT_FALSE(visible_in_box);
}

TEST_F(RestTest, ClosingKeepsThePagesAsTheLastTickLeftThem) {
  struct Case {
    const char* name;
    bool started;
    int ticks;
    bool visible_after_close;
  };
  for (const Case& c :
       {Case{"before the start", false, 0, false},
        Case{"started, before the first tick", true, 0, false},
        Case{"after the first tick", true, 1, true}, Case{"midway", true, 60, true}}) {
    SCOPED_TRACE(c.name);
    // Each case builds its own program rather than using the fixture's, so one case's closed
    // window cannot leak into the next.
    MemoryProgram program;
    MemoryRuntime& rt = program.runtime;
    rt.LoadWindow(kMain);
    rt.Tick(kMain, "PlayTimer");
    if (c.started) rt.Click(kRest, "开始倒计时（不点击可能会无法玩哦）");
    for (int i = 0; i < c.ticks; ++i) rt.Tick(kRest, "CountdownTimer");
    rt.Click(kRest, "关闭窗口");
    EXPECT_FALSE(rt.IsLoaded(kRest));
    // Once the window is closed, the countdown's tick no longer runs.
    EXPECT_FALSE(rt.Tick(kRest, "CountdownTimer"));
    EXPECT_EQ(AsBool(rt.GetProperty(kMain, "BrowserView", Property::Visible)),
              c.visible_after_close);

    // The next rest starts from the beginning and hides the pages again.
    rt.Tick(kMain, "PlayTimer");
    EXPECT_EQ(rt.GetText(kRest, "CountdownLabel", Property::Text), "120");
    EXPECT_EQ(rt.GetInt(kRest, "CountdownTimer", Property::TimerPeriod), 0);
    EXPECT_FALSE(AsBool(rt.GetProperty(kMain, "BrowserView", Property::Visible)));
  }
}

TEST_F(RestTest, ASecondStartClickDoesNotResetTheCount) {
  PlayTimerFires();
  ClickStart();
  // Three ticks take 120 to 117.
  for (int i = 0; i < 3; ++i) CountdownTicks();
  // A second start only sets the period again; the count is not reset to 120.
  ClickStart();
  EXPECT_EQ(Count(), "117");
  EXPECT_EQ(CountdownPeriod(), 1000);
  CountdownTicks();
  EXPECT_EQ(Count(), "116");
}

TEST_F(RestTest, AReminderOverAFinishedRestGivesAFreshWindowThatHidesThePages) {
  PlayTimerFires();
  ClickStart();
  runtime().SetProperty(kRest, "CountdownLabel", Property::Text, std::string("1"));
  CountdownTicks();
  ASSERT_EQ(Count(), "0");
  ASSERT_TRUE(ViewVisible());

  runtime().log.clear();
  PlayTimerFires();
  // LogFrom skips the period write and the reminder box and compares from the destroy on: the
  // finished window is destroyed before a new one loads.
  EXPECT_EQ(LogFrom("destroy RestWindow"),
            (std::vector<std::string>{"destroy RestWindow", "load RestWindow",
                                      "set MainWindow.BrowserView.Visible=false"}));
  EXPECT_EQ(Count(), "120");
  EXPECT_EQ(CountdownPeriod(), 0);
  EXPECT_FALSE(ViewVisible());
  // One reminder from each PlayTimerFires call.
  EXPECT_EQ(MessagesSaying(kReminder), 2);
}

// Timers go on ticking while a message box is open, as they do on the real
// runtime; only a timer whose own handler waits in the box is held back.
TEST_F(RestTest, ThePlayTimerDoesNotRemindAgainFromInsideItsOwnReminder) {
  // The nested call fires while the outer handler waits in its box; the counts of 1, taken after
  // both return, show it is dropped rather than run later.
  WhileShowing(kReminder, [&] { PlayTimerFires(); });
  PlayTimerFires();
  EXPECT_EQ(MessagesSaying(kReminder), 1);
  EXPECT_EQ(runtime().LoadsOf(kRest), 1);
}

TEST_F(RestTest, ACountThatEndsDuringTheReminderTellsOnceAndTheNewRestHidesThePages) {
  PlayTimerFires();
  ClickStart();
  // With "2" the two ticks inside the box go 2 to 1 and then 1 to 0.
  runtime().SetProperty(kRest, "CountdownLabel", Property::Text, std::string("2"));
  bool visible_after_time_up = false;
  WhileShowing(kReminder, [&] {
    CountdownTicks();
    CountdownTicks();  // writes "0" and shows its own box on top
    visible_after_time_up = ViewVisible();
    // The zero tick stopped the timer, so a third tick does not run.
    EXPECT_FALSE(CountdownTicks());
  });
  PlayTimerFires();
  EXPECT_EQ(MessagesSaying(kTimeUp), 1);
  EXPECT_EQ(MessagesSaying(kReminder), 2);
  EXPECT_TRUE(visible_after_time_up);
  // Once the reminder box closes, the new rest window takes over: its count of 120 and the hidden
  // pages replace what the old zero tick left.
  EXPECT_EQ(Count(), "120");
  EXPECT_FALSE(ViewVisible());
}

TEST_F(RestTest, AReminderDuringTheTimeUpBoxLeavesTheNewRestInCharge) {
  PlayTimerFires();
  ClickStart();
  runtime().SetProperty(kRest, "CountdownLabel", Property::Text, std::string("1"));
  // A reminder fired inside the time-up box loads the new rest window while the old tick still
  // waits in that box.
  WhileShowing(kTimeUp, [&] { PlayTimerFires(); });
  CountdownTicks();
  EXPECT_EQ(MessagesSaying(kTimeUp), 1);
  EXPECT_EQ(MessagesSaying(kReminder), 2);
  EXPECT_EQ(Count(), "120");
  EXPECT_EQ(CountdownPeriod(), 0);
  // When the box closes, the old tick does not show the pages over the new rest window.
  EXPECT_FALSE(ViewVisible());

  // The new rest's own first tick brings the pages back.
  ClickStart();
  CountdownTicks();
  EXPECT_EQ(Count(), "119");
  EXPECT_TRUE(ViewVisible());
}

TEST_F(RestTest, ARestWindowClosedDuringTheTimeUpBoxStillShowsThePages) {
  PlayTimerFires();
  ClickStart();
  runtime().SetProperty(kRest, "CountdownLabel", Property::Text, std::string("1"));
  // The rest window is destroyed while its own zero tick waits in the time-up box.
  WhileShowing(kTimeUp, [&] { runtime().DestroyWindow(kRest); });
  CountdownTicks();
  // The tick still shows the pages after the box closes, even though its window is gone.
  EXPECT_TRUE(ViewVisible());
}

TEST_F(RestTest, AReminderDuringAPasswordMessageStillOpensTheRest) {
  // Selecting this menu item opens the settings window, whose password box and confirm button come
  // next.
  runtime().Select(kMain, "基本设置");
  runtime().Type(WindowId::SettingsWindow, "PasswordBox", "wrong");
  WhileShowing("错误！请重新输入", [&] { PlayTimerFires(); });
  runtime().Click(WindowId::SettingsWindow, "确定");
  EXPECT_EQ(MessagesSaying(kReminder), 1);
  EXPECT_EQ(MessagesSaying("错误！请重新输入"), 1);
  EXPECT_TRUE(runtime().IsLoaded(kRest));
  EXPECT_TRUE(runtime().IsLoaded(WindowId::SettingsWindow));
  // A box from another window does not stop the reminder: the rest window loads and the pages
  // hide, and the settings window stays loaded.
  EXPECT_FALSE(ViewVisible());
}

}  // namespace
}  // namespace pavolin::testing
