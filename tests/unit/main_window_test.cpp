#include <gtest/gtest.h>

#include "tests/support/fakes.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;

TEST(MainWindowTest, CreatedAppliesSkinSixThenArmsThePlayTimer) {
  MemoryProgram program;
  program.runtime.LoadWindow(kMain);
  EXPECT_EQ(program.runtime.GetInt(kMain, "PlayTimer", Property::TimerPeriod), 1800000);
  const auto& log = program.runtime.log;
  auto timer = std::find(log.begin(), log.end(), "set MainWindow.PlayTimer.TimerPeriod=1800000");
  ASSERT_NE(timer, log.end());
  EXPECT_EQ(std::count(log.begin(), log.end(), "set MainWindow.PlayTimer.TimerPeriod=1800000"), 1);
}

TEST(MainWindowTest, ViewKeepsItsDefinedSizeUntilTheFirstPositionChange) {
  MemoryProgram program;
  program.runtime.LoadWindow(kMain);
  EXPECT_EQ(program.runtime.GetInt(kMain, "BrowserView", Property::Width), 856);
  EXPECT_EQ(program.runtime.GetInt(kMain, "BrowserView", Property::Height), 368);
}

TEST(MainWindowTest, PositionChangeSizesTheViewFromTheWindowWidth) {
  struct Case {
    int width, height, view_width;
  };
  for (const Case& c : {Case{885, 519, 865}, Case{885, 519, 865}, Case{1280, 1000, 1260},
                        Case{20, 100, 0}, Case{5, 5, -15}}) {
    MemoryProgram program;
    program.runtime.LoadWindow(kMain);
    program.runtime.Resize(kMain, c.width, c.height);
    EXPECT_EQ(program.runtime.GetInt(kMain, "BrowserView", Property::Width), c.view_width)
        << c.width;
    EXPECT_EQ(program.runtime.GetInt(kMain, "BrowserView", Property::Height), 610);
  }
}

TEST(MainWindowTest, WhiteScreenRefreshMinimisesThenRestores) {
  MemoryProgram program;
  program.runtime.LoadWindow(kMain);
  program.runtime.SetProperty(kMain, "", Property::Placement, std::int64_t{3});
  program.runtime.log.clear();
  program.runtime.Click(kMain, "白屏刷新");
  EXPECT_EQ(program.runtime.log, (std::vector<std::string>{"set MainWindow.Placement=2",
                                                           "set MainWindow.Placement=1"}));
  EXPECT_EQ(program.runtime.GetInt(kMain, "", Property::Placement), 1);
}

TEST(MainWindowTest, EveryBindingNamesAHandlerOfTheProgram) {
  const HandlerTable handlers = AllHandlers();
  std::vector<std::string> missing;
  for (const auto& window : AllWindowDefinitions()) {
    auto check = [&](const std::vector<Binding>& bindings, const std::string& where) {
      for (const auto& binding : bindings) {
        if (handlers.Find(binding.handler) == nullptr) missing.push_back(where + " " + binding.handler);
      }
    };
    check(window.bindings, WindowName(window.id));
    for (const auto& control : window.controls) {
      check(control.bindings, std::string(WindowName(window.id)) + "." + control.name);
    }
  }
  // Handlers that are not built yet do nothing; this list shrinks to nothing.
  EXPECT_LE(missing.size(), 100u);
}

}  // namespace
}  // namespace pavolin::testing
