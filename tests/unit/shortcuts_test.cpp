/*
 * Tests the site shortcuts (buttons, pictures and menu items that each write one fixed address
 * into a browser view) and the layout of the games and learning side windows. The fixture opens
 * the main window and both side windows and puts text in the main address box, so every shortcut's
 * view is loaded. Trigger then raises one member's event with an empty log and message list. One
 * test compares each member's log with its optional hint and single address write across several
 * build settings. Another counts hosts across every window definition, and the layout test reads
 * the definitions alone, without a runtime.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/common/window_names.h"
#include "tests/support/fakes.h"
#include "tests/support/site_addresses.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kGames = WindowId::GamesWindow;
constexpr WindowId kLearning = WindowId::LearningWindow;

// The host of an address, with or without its scheme.
std::string Host(const std::string& address) {
  std::string rest = address;
  if (rest.rfind("http://", 0) == 0) rest = rest.substr(7);
  return rest.substr(0, rest.find_first_of("/?"));
}

class ShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime().LoadWindow(kMain);
    // Clicking both openers loads the games and learning windows, so members living in them can be
    // triggered.
    runtime().Click(kMain, "推荐游戏");
    runtime().Click(kMain, "学习 百宝箱");
    // This text lets the shortcuts test check, after every member has run, that no member touched
    // the address box.
    runtime().SetProperty(kMain, "AddressBox", Property::Text, std::string("typed.example"));
    runtime().on_message = [](const Message&) {};
  }
  MemoryRuntime& runtime() { return program_.runtime; }

  // Raises the member's event with a fresh log.
  bool Trigger(const SiteShortcut& shortcut) {
    runtime().log.clear();
    runtime().messages.clear();
    switch (shortcut.kind) {
      case ControlKind::PictureBox:
        return runtime().PressPicture(shortcut.window, shortcut.caption);
      case ControlKind::MenuItem:
        return runtime().Select(shortcut.window, shortcut.caption);
      default:
        return runtime().Click(shortcut.window, shortcut.caption);
    }
  }

  MemoryProgram program_;
};

// Each pair is an opener caption and the window it loads.
TEST_F(ShortcutsTest, OpenersLoadTheirWindowOnEveryPressWithoutAMessage) {
  for (const auto& [caption, window] :
       {std::pair{"推荐游戏", kGames}, std::pair{"学习 百宝箱", kLearning}}) {
    runtime().log.clear();
    runtime().Click(kMain, caption);
    runtime().Click(kMain, caption);
    // Each click loads the window again rather than reusing the open one.
    EXPECT_EQ(runtime().LoadsOf(window), 2) << caption;
    EXPECT_TRUE(runtime().IsLoaded(window));
  }
  EXPECT_TRUE(runtime().messages.empty());
  // The learning view starts empty, with nothing to bring a page in on its own.
  EXPECT_EQ(runtime().GetText(kLearning, "LearningBrowserView", Property::Address), "");
  // The learning view turns the new-window request down and keeps its empty address.
  EXPECT_FALSE(runtime().RequestNewWindow(kLearning, "LearningBrowserView", "http://a.example/"));
  EXPECT_EQ(runtime().GetText(kLearning, "LearningBrowserView", Property::Address), "");
}

// A member writes its address to its view once per press and does nothing
// else: no message but the one hint, no other write, whatever the state of
// the main view, and the same again on the next press.
TEST_F(ShortcutsTest, EveryMemberWritesExactlyItsAddressAndNothingElse) {
  // Each build changes the settings from TestSettings. `pairs` says whether the signed address is
  // expected, and `without_pair` names one caption that falls back to the plain address.
  struct Build {
    const char* name;
    void (*adjust)(BuildSettings&);
    bool pairs;                // the learning pages carry bd_user and bd_sig
    const char* without_pair;  // but this one
  };
  const Build builds[] = {
      {"without the learning settings",
       [](BuildSettings& s) {
         s.platform_account_number.clear();
         for (std::string& token : s.page_tokens) token.clear();
       },
       false, nullptr},
      {"with the learning settings", [](BuildSettings&) {}, true, nullptr},
      {"without the account number", [](BuildSettings& s) { s.platform_account_number.clear(); },
       false, nullptr},
      {"without the addition game's token", [](BuildSettings& s) { s.page_tokens[2].clear(); },
       true, "加法游戏"},
  };
  for (const Build& build : builds) {
    // Settings are reset for every build so the changes do not pile up.
    program_.settings = TestSettings();
    build.adjust(program_.settings);
    // Every member runs once with the main view open and once with it locked and hidden, to show
    // that the write does not depend on the view's state.
    for (const bool locked_and_hidden : {false, true}) {
      runtime().SetProperty(kMain, "BrowserView", Property::Disabled, locked_and_hidden);
      runtime().SetProperty(kMain, "BrowserView", Property::Visible, !locked_and_hidden);
      for (const SiteShortcut& member : SiteShortcuts()) {
        SCOPED_TRACE(std::string(build.name) + (locked_and_hidden ? ", view locked: " : ": ") +
                     WindowName(member.window) + " " + member.caption);
        // For example, the build that clears page_tokens[2] keeps pairs true, but the one caption
        // it names gets the plain address; the build that clears only the account number turns
        // signing off for every member.
        const bool pair = build.pairs && (build.without_pair == nullptr ||
                                          member.caption != std::string(build.without_pair));
        std::vector<std::string> expected;
        // The hint box, when a member has one, comes before the address write.
        if (member.hint != nullptr) expected.push_back(std::string("message ") + member.hint);
        expected.push_back("set " + SteeredView(member) +
                           ".Address=" + (pair ? SignedAddress(member) : member.address));
        ASSERT_TRUE(Trigger(member));
        EXPECT_EQ(runtime().log, expected);
        if (member.hint != nullptr) {
          ASSERT_EQ(runtime().messages.size(), 1u);
          EXPECT_FALSE(runtime().messages[0].title.has_value());
        }
      }
    }
  }
  // After every press of every build, the main address box still holds the text from SetUp.
  EXPECT_EQ(runtime().GetText(kMain, "AddressBox", Property::Text), "typed.example");
  // "GO" still opens what the box holds, not a member's address.
  runtime().Click(kMain, "GO");
  EXPECT_EQ(runtime().GetText(kMain, "BrowserView", Property::Address), "typed.example");
}

TEST(ShortcutHostsTest, OwnHostsAppearNowhereElseInTheProgram) {
  // Every host that any member or any definition names.
  std::multiset<std::string> hosts;
  for (const SiteShortcut& member : SiteShortcuts()) hosts.insert(Host(member.address));
  for (const auto& window : AllWindowDefinitions()) {
    for (const auto& control : window.controls) {
      // Start addresses and links are counted only when set, while every combo box's text and
      // items are counted.
      for (const std::string& text : {control.start_address, control.link}) {
        if (!text.empty()) hosts.insert(Host(text));
      }
      if (control.kind == ControlKind::ComboBox) {
        hosts.insert(Host(control.text));
        for (const auto& item : control.items) hosts.insert(Host(item));
      }
    }
  }
  // Each host among these ten must appear exactly once, that is, only in its own member's address.
  const std::vector<std::pair<WindowId, std::string>> own = {
      {kMain, "奥拉星"},       {kMain, "奥比岛"},      {kMain, "摩尔庄园"}, {kMain, "动漫世界"},
      {kMain, "多特软件下载"}, {kGames, "7K7K"},       {kGames, "3366"},    {kGames, "网页游戏"},
      {kLearning, "作文大全"}, {kLearning, "英语作文"}};
  for (const auto& [window, caption] : own) {
    const SiteShortcut* member = FindSiteShortcut(window, caption);
    // This stops the test if a caption is renamed, before the null pointer is used.
    ASSERT_NE(member, nullptr) << caption;
    const std::string host = Host(member->address);
    EXPECT_EQ(hosts.count(host), 1u) << caption << " " << host;
  }
}

// The edges are half-open, so touching rectangles do not overlap: a at left 0, width 10 and b at
// left 10 give 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

TEST(SideWindowLayoutTest, ColumnsAndBoxesFitTogether) {
  const WindowDefinition games = GamesWindowDefinition();
  EXPECT_EQ(games.frame, FrameKind::FixedClose);
  EXPECT_TRUE(games.bindings.empty());
  std::vector<Rect> buttons;
  const ControlDefinition* picture = nullptr;
  for (const auto& control : games.controls) {
    if (control.kind == ControlKind::Button) buttons.push_back(control.place);
    if (control.kind == ControlKind::PictureBox) picture = &control;
  }
  // The games window has five buttons and one picture box; the loop keeps the last picture found.
  ASSERT_EQ(buttons.size(), 5u);
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->picture.empty());
  EXPECT_EQ(picture->cursor, Cursor::Default);
  for (std::size_t i = 1; i < buttons.size(); ++i) {
    // The buttons step down 40 at a time and share one left edge and one size.
    EXPECT_EQ(buttons[i].top - buttons[i - 1].top, 40);
    EXPECT_EQ(buttons[i].left, buttons[0].left);
    EXPECT_EQ(buttons[i].width, buttons[0].width);
    EXPECT_EQ(buttons[i].height, buttons[0].height);
  }
  // The last button and the picture both end at 208.
  EXPECT_EQ(buttons.back().top + buttons.back().height, 208);
  EXPECT_EQ(picture->place.top + picture->place.height, 208);

  const WindowDefinition learning = LearningWindowDefinition();
  EXPECT_EQ(learning.frame, FrameKind::FixedMinClose);
  EXPECT_TRUE(learning.bindings.empty());
  const ControlDefinition* view = learning.Find("LearningBrowserView");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->start_address.empty());
  EXPECT_TRUE(view->bindings.empty());
  // Starting at 0 requires the first button to sit at the window's top, and each later button to
  // start where the one before it ends.
  int bottom = 0;
  for (const auto& control : learning.controls) {
    if (control.kind != ControlKind::Button) continue;
    EXPECT_EQ(control.place.top, bottom) << control.text;  // no gap in the column
    // Each button's right edge meets the view's left edge.
    EXPECT_EQ(control.place.left + control.place.width, view->place.left);
    bottom = control.place.top + control.place.height;
  }
  // The gapless column of buttons ends at 360.
  EXPECT_EQ(bottom, 360);

  for (const WindowDefinition* window : {&games, &learning}) {
    for (std::size_t i = 0; i < window->controls.size(); ++i) {
      // Each pair of controls is checked once, j always after i.
      for (std::size_t j = i + 1; j < window->controls.size(); ++j) {
        EXPECT_FALSE(Overlap(window->controls[i].place, window->controls[j].place))
            << window->controls[i].text << " / " << window->controls[j].text;
      }
    }
  }
}

}  // namespace
}  // namespace pavolin::testing
