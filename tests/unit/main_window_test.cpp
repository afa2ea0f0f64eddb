/*
 * Checks the main window's load steps, how a position change sizes the browser view, the
 * white-screen refresh button, and that every binding in every window definition names an existing
 * handler. The Created test builds its expected log from a separate program that only applies skin
 * 6, so it holds for whatever writes that skin makes.
 */
#include <gtest/gtest.h>

#include "skins/skins.h"
#include "tests/support/common/window_names.h"
#include "tests/support/fakes.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;

TEST(MainWindowTest, CreatedAppliesSkinSixThenArmsThePlayTimer) {
  // What applying skin 6 alone does, as a reference for the steps of Created.
  MemoryProgram reference;
  // Applying skin 6 to a program with no window loaded gives exactly the writes that Created must
  // repeat after its load line.
  ApplySkin(reference.context, 6);
  ASSERT_FALSE(reference.runtime.log.empty());

  MemoryProgram program;
  program.runtime.LoadWindow(kMain);
  std::vector<std::string> expected = {"load MainWindow"};
  expected.insert(expected.end(), reference.runtime.log.begin(), reference.runtime.log.end());
  // 1800000 ms is thirty minutes; the timer is armed after the skin, as the last step.
  expected.push_back("set MainWindow.PlayTimer.TimerPeriod=1800000");
  EXPECT_EQ(program.runtime.log, expected);
  ASSERT_EQ(program.skin_kit.calls.size(), 1u);
  // Created makes exactly one skin-kit call, with the same skin as the reference call.
  EXPECT_EQ(program.skin_kit.calls[0].skin, reference.skin_kit.calls.at(0).skin);
}

TEST(MainWindowTest, ViewKeepsItsDefinedSizeUntilTheFirstPositionChange) {
  MemoryProgram program;
  program.runtime.LoadWindow(kMain);
  // 856×368 is the defined size; loading alone triggers no position change.
  EXPECT_EQ(program.runtime.GetInt(kMain, "BrowserView", Property::Width), 856);
  EXPECT_EQ(program.runtime.GetInt(kMain, "BrowserView", Property::Height), 368);
}

TEST(MainWindowTest, PositionChangeSizesTheViewFromTheWindowWidth) {
  struct Case {
    int width, height, view_width;
  };
  // The view width is the window width minus 20, with no clamping (885→865, 20→0, 5→-15), and the
  // height is always 610 whatever the window height.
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
  // Starting from placement 3 shows that the handler writes 2 and then 1 without reading the
  // current value.
  program.runtime.SetProperty(kMain, "", Property::Placement, std::int64_t{3});
  program.runtime.log.clear();
  program.runtime.Click(kMain, "白屏刷新");
  EXPECT_EQ(program.runtime.log,
            (std::vector<std::string>{"set MainWindow.Placement=2", "set MainWindow.Placement=1"}));
  EXPECT_EQ(program.runtime.GetInt(kMain, "", Property::Placement), 1);
}

TEST(MainWindowTest, EveryBindingNamesAHandlerOfTheProgram) {
  const HandlerTable handlers = AllHandlers();
  std::vector<std::string> missing;
  for (const auto& window : AllWindowDefinitions()) {
    auto check = [&](const std::vector<Binding>& bindings, const std::string& where) {
      for (const auto& binding : bindings) {
        // Unresolved names are collected with their "Window" or "Window.Control" location, so one
        // failure lists all of them.
        if (handlers.Find(binding.handler) == nullptr)
          missing.push_back(where + " " + binding.handler);
      }
    };
    check(window.bindings, WindowName(window.id));
    for (const auto& control : window.controls) {
      check(control.bindings, std::string(WindowName(window.id)) + "." + control.name);
    }
  }
  EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
}  // namespace pavolin::testing
