#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/fakes.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kGames = WindowId::GamesWindow;
constexpr WindowId kLearning = WindowId::LearningWindow;

std::string Host(const std::string& address) {
  std::string rest = address;
  if (rest.rfind("http://", 0) == 0) rest = rest.substr(7);
  return rest.substr(0, rest.find_first_of("/?"));
}

std::string Path(const std::string& address) {
  const std::string rest = address.substr(address.find("://") + 3);
  const std::size_t slash = rest.find('/');
  return slash == std::string::npos ? "" : rest.substr(slash, rest.find('?') - slash);
}

// The query's keys and values in their order.
std::vector<std::pair<std::string, std::string>> Query(const std::string& address) {
  std::vector<std::pair<std::string, std::string>> pairs;
  const std::size_t mark = address.find('?');
  if (mark == std::string::npos) return pairs;
  std::string rest = address.substr(mark + 1);
  while (!rest.empty()) {
    const std::size_t amp = rest.find('&');
    const std::string pair = rest.substr(0, amp);
    const std::size_t eq = pair.find('=');
    pairs.emplace_back(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
    rest = amp == std::string::npos ? "" : rest.substr(amp + 1);
  }
  return pairs;
}

// A member: the control that carries it, and what it wrote.
struct Member {
  WindowId window;
  const ControlDefinition* control;
  std::string address;
};

class ShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime().LoadWindow(kMain);
    runtime().Click(kMain, "推荐游戏");
    runtime().Click(kMain, "学习 百宝箱");
    runtime().SetProperty(kMain, "AddressBox", Property::Text, std::string("typed.example"));
    runtime().on_message = [](const Message&) {};
  }
  MemoryRuntime& runtime() { return program_.runtime; }

  // Triggers the member and returns the one address it wrote to its view;
  // the member must write nothing else.
  std::string Trigger(WindowId window, const ControlDefinition& control) {
    runtime().log.clear();
    runtime().messages.clear();
    runtime().addresses.clear();
    switch (control.kind) {
      case ControlKind::PictureBox:
        EXPECT_TRUE(runtime().PressPicture(window, control.name));
        break;
      case ControlKind::MenuItem:
        EXPECT_TRUE(runtime().Select(window, control.name));
        break;
      default:
        EXPECT_TRUE(runtime().Click(window, control.name));
        break;
    }
    const std::string view =
        window == kLearning ? "LearningWindow.LearningBrowserView" : "MainWindow.BrowserView";
    const auto& written = runtime().addresses[view];
    EXPECT_EQ(written.size(), 1u) << control.text;
    EXPECT_EQ(runtime().log.size(), 1u + runtime().messages.size()) << control.text;
    return written.empty() ? "" : written.back();
  }

  // Every control bound to a member of the shortcut family, in definition order.
  std::vector<Member> AllMembers() {
    std::vector<Member> members;
    for (WindowId window : {kMain, kGames, kLearning}) {
      for (const auto& control : runtime().Definition(window)->controls) {
        for (const auto& binding : control.bindings) {
          const std::string& key = binding.handler;
          const bool member = key.rfind("Shortcut.", 0) == 0 ||
                              ((key.rfind("Games.", 0) == 0 || key.rfind("Learning.", 0) == 0) &&
                               key.find(".Open") == std::string::npos);
          if (member) members.push_back({window, &control, Trigger(window, control)});
        }
      }
    }
    return members;
  }

  // The address of the member with this caption ("" for the games picture).
  std::string Of(WindowId window, const std::string& caption, bool menu = false) {
    for (const Member& m : AllMembers()) {
      const bool picture = m.control->kind == ControlKind::PictureBox;
      if (m.window == window && (picture ? caption.empty() : m.control->text == caption) &&
          (m.control->kind == ControlKind::MenuItem) == menu) {
        return m.address;
      }
    }
    ADD_FAILURE() << "no member " << caption;
    return "";
  }

  MemoryProgram program_;
};

TEST_F(ShortcutsTest, OpenersLoadTheirWindowOnEveryPressWithoutAMessage) {
  for (const auto& [caption, window] :
       {std::pair{"推荐游戏", kGames}, std::pair{"学习 百宝箱", kLearning}}) {
    runtime().log.clear();
    runtime().Click(kMain, caption);
    runtime().Click(kMain, caption);
    EXPECT_EQ(runtime().loads_of(window), 2) << caption;
    EXPECT_TRUE(runtime().IsLoaded(window));
  }
  EXPECT_TRUE(runtime().messages.empty());
  // The learning view starts empty, with nothing to bring a page in on its own.
  EXPECT_EQ(runtime().GetText(kLearning, "LearningBrowserView", Property::Address), "");
  EXPECT_FALSE(runtime().RequestNewWindow(kLearning, "LearningBrowserView", "http://a.example/"));
  EXPECT_EQ(runtime().GetText(kLearning, "LearningBrowserView", Property::Address), "");
}

TEST_F(ShortcutsTest, EveryMemberWritesOnlyItsViewsAddressEachTime) {
  const std::vector<Member> members = AllMembers();
  EXPECT_EQ(members.size(), 16u + 6u + 10u);  // the portal's home page item included
  runtime().SetProperty(kMain, "BrowserView", Property::Disabled, true);
  runtime().SetProperty(kMain, "BrowserView", Property::Visible, false);
  for (const Member& member : members) {
    // Pressed again, with the main view locked and hidden: the same write.
    EXPECT_EQ(Trigger(member.window, *member.control), member.address) << member.control->text;
    EXPECT_FALSE(member.address.empty());
  }
  EXPECT_EQ(runtime().GetText(kMain, "AddressBox", Property::Text), "typed.example");
  // "GO" still opens what the box holds, not a member's address.
  runtime().Click(kMain, "GO");
  EXPECT_EQ(runtime().GetText(kMain, "BrowserView", Property::Address), "typed.example");
}

TEST_F(ShortcutsTest, AddressFormsKeepTheirSchemesAndSlashes) {
  // Bare hosts: no scheme and no "/".
  for (const auto& [window, caption] :
       std::vector<std::pair<WindowId, std::string>>{{kMain, "洛克王国"},
                                                     {kMain, "奥比岛"},
                                                     {kMain, "多特软件下载"},
                                                     {kGames, "4399"},
                                                     {kGames, "7K7K"},
                                                     {kGames, "3366"},
                                                     {kGames, "洛克王国"},
                                                     {kGames, ""}}) {
    const std::string address = Of(window, caption);
    EXPECT_EQ(address.find(':'), std::string::npos) << caption;
    EXPECT_EQ(address.find('/'), std::string::npos) << caption;
  }
  for (const auto& [window, caption] : std::vector<std::pair<WindowId, std::string>>{
           {kMain, "奥比岛"}, {kMain, "多特软件下载"}, {kGames, "7K7K"}, {kGames, "3366"}}) {
    EXPECT_EQ(Of(window, caption).rfind("www.", 0), 0u) << caption;
  }
  // Home pages keep their trailing "/".
  const std::regex home("http://[a-z0-9.-]+/");
  for (const auto& [window, caption] :
       std::vector<std::pair<WindowId, std::string>>{{kMain, "奥拉星"},
                                                     {kMain, "摩尔庄园"},
                                                     {kMain, "儿童学习"},
                                                     {kMain, "动漫世界"},
                                                     {kGames, "网页游戏"}}) {
    EXPECT_TRUE(std::regex_match(Of(window, caption), home)) << Of(window, caption);
  }
  EXPECT_EQ(Of(kMain, "X4399小游戏", true), std::string("http://") + kStartAddressHost + "/");
  // Pages of the web-game portal itself.
  const std::regex portal_page(
      "http://" + std::regex_replace(std::string(kStartAddressHost), std::regex("\\."), "\\.") +
      "(/[a-z0-9_]+)+\\.htm");
  for (const auto& caption : {"卡布西游", "X4399儿童游戏"}) {
    EXPECT_TRUE(
        std::regex_match(Of(kMain, caption, std::string(caption) == "X4399儿童游戏"), portal_page))
        << caption;
  }
  // The games window's "4399" is the main view's start address.
  EXPECT_EQ(Of(kGames, "4399"), runtime().Definition(kMain)->Find("BrowserView")->start_address);
}

TEST_F(ShortcutsTest, RocoKingdomEntriesWriteOneText) {
  const std::set<std::string> texts = {Of(kMain, "洛克王国"), Of(kMain, "洛克王国", true),
                                       Of(kGames, "洛克王国"), Of(kGames, "")};
  EXPECT_EQ(texts, std::set<std::string>{kRocoKingdomHost});
}

TEST_F(ShortcutsTest, ContentSiteMembersShareOneHostAndDifferOnlyInTheirPaths) {
  std::set<std::string> paths;
  for (const auto& caption :
       {"儿童影院", "优秀作文", "儿童歌曲", "儿童故事", "少儿书库", "儿童学习"}) {
    const std::string address = Of(kMain, caption);
    EXPECT_EQ(address.rfind("http://", 0), 0u);
    EXPECT_EQ(Host(address), kContentSiteHost) << caption;
    const std::string path = Path(address);
    EXPECT_TRUE(std::regex_match(path, std::regex("/([a-z]+/)?"))) << path;
    paths.insert(path);
  }
  EXPECT_EQ(paths.size(), 6u);
}

TEST_F(ShortcutsTest, OwnHostsAppearNowhereElseInTheProgram) {
  // Every host that any definition or any member names.
  std::multiset<std::string> hosts;
  for (const Member& m : AllMembers()) hosts.insert(Host(m.address));
  for (const auto& window : AllWindowDefinitions()) {
    for (const auto& control : window.controls) {
      for (const std::string& text : {control.start_address, control.link}) {
        if (!text.empty()) hosts.insert(Host(text));
      }
      if (control.kind == ControlKind::ComboBox) {
        hosts.insert(Host(control.text));
        for (const auto& item : control.items) hosts.insert(Host(item));
      }
    }
  }
  const std::vector<std::pair<WindowId, std::string>> own = {
      {kMain, "奥拉星"},       {kMain, "奥比岛"},      {kMain, "摩尔庄园"}, {kMain, "动漫世界"},
      {kMain, "多特软件下载"}, {kGames, "7K7K"},       {kGames, "3366"},    {kGames, "网页游戏"},
      {kLearning, "作文大全"}, {kLearning, "英语作文"}};
  for (const auto& [window, caption] : own) {
    const std::string host = Host(Of(window, caption));
    EXPECT_EQ(hosts.count(host), 1u) << caption << " " << host;
  }
}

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
  ASSERT_EQ(buttons.size(), 5u);
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->picture.empty());
  EXPECT_EQ(picture->cursor, Cursor::Default);
  for (std::size_t i = 1; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].top - buttons[i - 1].top, 40);
    EXPECT_EQ(buttons[i].left, buttons[0].left);
    EXPECT_EQ(buttons[i].width, buttons[0].width);
    EXPECT_EQ(buttons[i].height, buttons[0].height);
  }
  EXPECT_EQ(buttons.back().top + buttons.back().height, 208);
  EXPECT_EQ(picture->place.top + picture->place.height, 208);

  const WindowDefinition learning = LearningWindowDefinition();
  EXPECT_EQ(learning.frame, FrameKind::FixedMinClose);
  EXPECT_TRUE(learning.bindings.empty());
  const ControlDefinition* view = learning.Find("LearningBrowserView");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->start_address.empty());
  EXPECT_TRUE(view->bindings.empty());
  int bottom = 0;
  for (const auto& control : learning.controls) {
    if (control.kind != ControlKind::Button) continue;
    EXPECT_EQ(control.place.top, bottom) << control.text;  // no gap in the column
    EXPECT_EQ(control.place.left + control.place.width, view->place.left);
    bottom = control.place.top + control.place.height;
  }
  EXPECT_EQ(bottom, 360);

  for (const WindowDefinition* window : {&games, &learning}) {
    for (std::size_t i = 0; i < window->controls.size(); ++i) {
      for (std::size_t j = i + 1; j < window->controls.size(); ++j) {
        EXPECT_FALSE(Overlap(window->controls[i].place, window->controls[j].place))
            << window->controls[i].text << " / " << window->controls[j].text;
      }
    }
  }
}

class LearningAddressTest : public ShortcutsTest {
 protected:
  const std::vector<std::string> kSigned = {"儿童学习小游戏", "减法游戏", "加法游戏", "乘法游戏",
                                            "作文大全",       "拼音学习", "英语作文"};
  const std::vector<std::string> kUnsigned = {"英语单词练习", "小学生作文（高年级）", "拼音声母表"};
};

TEST_F(LearningAddressTest, SignedPagesEndWithTheAccountThenTheirOwnToken) {
  std::set<std::string> users, sigs;
  for (const std::string& caption : kSigned) {
    const std::string address = Of(kLearning, caption);
    EXPECT_EQ(address.rfind("http://", 0), 0u);
    const auto query = Query(address);
    ASSERT_GE(query.size(), 2u) << address;
    EXPECT_EQ(query[query.size() - 2].first, "bd_user") << address;
    EXPECT_EQ(query.back().first, "bd_sig") << address;
    users.insert(query[query.size() - 2].second);
    sigs.insert(query.back().second);
    for (std::size_t i = 0; i + 2 < query.size(); ++i) {
      EXPECT_NE(query[i].first.rfind("bd_", 0), 0u) << address;
    }
  }
  ASSERT_EQ(users.size(), 1u);
  EXPECT_TRUE(std::regex_match(*users.begin(), std::regex("[0-9]{10}")));
  EXPECT_EQ(*users.begin(), program_.settings.platform_account_number);
  EXPECT_EQ(sigs.size(), 7u);
  for (const auto& sig : sigs) EXPECT_TRUE(std::regex_match(sig, std::regex("[0-9a-f]{32}")));
  EXPECT_EQ(sigs, std::set<std::string>(program_.settings.page_tokens.begin(),
                                        program_.settings.page_tokens.end()));

  for (const std::string& caption : kUnsigned) {
    EXPECT_EQ(Of(kLearning, caption).find("bd_"), std::string::npos) << caption;
  }
}

TEST_F(LearningAddressTest, HostsAndQueriesFollowTheirKinds) {
  // The learning-games pages: one host, "c" and "a" first; the four games
  // differ only in their game number and token.
  const std::string list = Of(kLearning, "儿童学习小游戏");
  const std::string games_host = Host(list);
  const std::vector<std::pair<std::string, std::string>> list_keys = {
      {"c", "List"}, {"a", "GameIframe"}, {"cateId", "60"}, {"baidu", "1"}};
  auto query = Query(list);
  EXPECT_EQ(std::vector(query.begin(), query.end() - 2), list_keys);
  EXPECT_EQ(Path(list), "/index.php");
  std::set<std::string> ids;
  for (const auto& caption : {"减法游戏", "加法游戏", "乘法游戏", "拼音学习"}) {
    const std::string address = Of(kLearning, caption);
    EXPECT_EQ(Host(address), games_host);
    EXPECT_EQ(Path(address), "/index.php");
    query = Query(address);
    ASSERT_EQ(query.size(), 5u) << address;
    EXPECT_EQ(query[0], (std::pair<std::string, std::string>{"c", "Sai"}));
    EXPECT_EQ(query[1], (std::pair<std::string, std::string>{"a", "Iframe"}));
    EXPECT_EQ(query[2].first, "gameId");
    ids.insert(query[2].second);
  }
  EXPECT_EQ(ids, (std::set<std::string>{"103", "100", "105", "87"}));

  // The essay pages: own hosts, the pair alone.
  const std::string essays = Of(kLearning, "作文大全");
  const std::string english = Of(kLearning, "英语作文");
  EXPECT_NE(Host(essays), Host(english));
  EXPECT_EQ(Query(essays).size(), 2u);
  EXPECT_EQ(Query(english).size(), 2u);

  // The app platform: one host, fixed texts only.
  const std::string words = Of(kLearning, "英语单词练习");
  const std::string platform = Host(words);
  for (const auto& caption : {"小学生作文（高年级）", "拼音声母表"}) {
    EXPECT_EQ(Host(Of(kLearning, caption)), platform);
  }
  EXPECT_NE(platform, games_host);
  EXPECT_EQ(Query(words),
            (std::vector<std::pair<std::string, std::string>>{{"canvas_pos", "platform"}}));
}

TEST_F(LearningAddressTest, AMissingSettingLeavesThePairOut) {
  std::map<std::string, std::string> full;
  for (const std::string& caption : kSigned) full[caption] = Of(kLearning, caption);
  auto unsigned_form = [](std::string address) {
    address.erase(address.find("bd_user="));
    address.pop_back();  // the "?" or "&" in front of the pair
    return address;
  };

  program_.settings.page_tokens[2] = "";  // the addition game's token
  for (const std::string& caption : kSigned) {
    const std::string expected =
        caption == "加法游戏" ? unsigned_form(full[caption]) : full[caption];
    EXPECT_EQ(Of(kLearning, caption), expected) << caption;
  }
  program_.settings.platform_account_number = "";
  for (const std::string& caption : kSigned) {
    EXPECT_EQ(Of(kLearning, caption), unsigned_form(full[caption])) << caption;
  }
  EXPECT_EQ(Of(kLearning, "作文大全").find('?'), std::string::npos);
}

TEST_F(LearningAddressTest, WordPracticeWritesOnlyAfterItsMessageIsClosed) {
  runtime().SetProperty(kLearning, "LearningBrowserView", Property::Address,
                        std::string("http://earlier.example/"));
  for (int press = 0; press < 2; ++press) {
    std::string seen_while_open = "-";
    runtime().on_message = [&](const Message&) {
      seen_while_open = runtime().GetText(kLearning, "LearningBrowserView", Property::Address);
    };
    const std::string address =
        Trigger(kLearning, *runtime().Definition(kLearning)->FindByCaption("英语单词练习"));
    ASSERT_EQ(runtime().messages.size(), 1u);
    EXPECT_EQ(runtime().messages[0].text, "根据所给单词，选出正确答案。如果错误，动物不会动");
    EXPECT_FALSE(runtime().messages[0].title.has_value());
    EXPECT_EQ(runtime().log.front(), "message " + runtime().messages[0].text);
    EXPECT_EQ(seen_while_open, press == 0 ? "http://earlier.example/" : address);
  }
}

}  // namespace
}  // namespace pavolin::testing
