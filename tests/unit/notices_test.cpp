/*
 * Checks the controls that show a fixed notice, the about text, the tune-up window opener, and the
 * clear-cache button on the tune-up window. The fixture loads the main window and opens the
 * tune-up window through its menu item, then clears the log and messages so each test sees only
 * its own steps. Use tries a button click first and falls back to a menu selection, because some
 * captions belong to menu items. Tests set on_message to inspect the log, or close a window, while
 * a box is up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/fakes.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kTuneUp = WindowId::TuneUpWindow;
constexpr char kClearing[] = "正在清理，可能会卡几秒中，请等待";

// Splits on CRLF only: "a\r\nb" gives {"a","b"}, a trailing CRLF adds an empty last piece, and
// text with no CRLF stays one line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

class NoticesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.runtime.LoadWindow(kMain);
    program_.runtime.Select(kMain, "优化");
    ASSERT_TRUE(program_.runtime.IsLoaded(kTuneUp));
    program_.runtime.log.clear();
    program_.runtime.messages.clear();
  }
  // Presses a button, or chooses a menu item, of either window.
  void Use(WindowId window, const std::string& caption) {
    // Click returns false when no button has that caption; only then must a menu item match.
    if (!program_.runtime.Click(window, caption)) {
      ASSERT_TRUE(program_.runtime.Select(window, caption)) << caption;
    }
  }
  MemoryProgram program_;
};

TEST_F(NoticesTest, EachNoticeShowsItsTextAloneWithoutATitle) {
  struct Case {
    WindowId window;
    const char* caption;
    const char* text;
  };
  const Case cases[] = {
      {kMain, "安全系统",
       "安全系统已经启动，可能有些网站无法进入\r\n不允许进入的网站将变成空白页\r\n"
       "说明：只对Tesmar软件小组所知道的恶意网站禁止"},
      {kMain, "加速", "加速模块已经开启，是否成功，请刷新页面"},
      {kMain, "请不要进入会弹窗的网站_本浏览器是不支持弹窗网站的",
       "请不要进入会弹窗的网站，本浏览器是不支持弹窗网站的\r\n如真的需要进入，请配合广告弹窗隐蔽器"
       "使用"
       "\r\n隐蔽器多特软件站可以下载。"},
      {kTuneUp, "启动加速系统", "系统已启动，请刷新页面"},
      {kTuneUp, "网速优化", "更新功能中..."},
  };
  // Twice round, in the order of the table: every press shows its box again,
  // whichever window's button came before.
  for (int round = 0; round < 2; ++round) {
    // Log and messages are cleared per press, so each notice is checked alone.
    for (const Case& c : cases) {
      program_.runtime.log.clear();
      program_.runtime.messages.clear();
      Use(c.window, c.caption);
      ASSERT_EQ(program_.runtime.messages.size(), 1u) << c.caption;
      EXPECT_EQ(program_.runtime.messages[0].text, c.text);
      EXPECT_FALSE(program_.runtime.messages[0].title.has_value()) << c.caption;
      // Nothing else happens: no property written, no window opened, no cache touched.
      EXPECT_EQ(program_.runtime.log, std::vector<std::string>{"message " + std::string(c.text)});
    }
  }
}

TEST_F(NoticesTest, AboutTextHasFiveLinesInTheirRoles) {
  Use(kMain, "说明");
  ASSERT_EQ(program_.runtime.messages.size(), 1u);
  const Message& about = program_.runtime.messages[0];
  EXPECT_FALSE(about.title.has_value());
  EXPECT_EQ(program_.runtime.log.size(), 1u);

  const std::vector<std::string> lines = SplitLines(about.text);
  ASSERT_EQ(lines.size(), 5u) << about.text;
  for (const auto& line : lines) {
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
  }
  // The five lines in order: maker name, host, a run of at least five digits, a mailbox at that
  // host, and a signature framed in "【" and "】" after five spaces.
  EXPECT_NE(lines[0].find("Tesmar软件小组"), std::string::npos);
  EXPECT_NE(lines[1].find(kMakersHost), std::string::npos);
  const std::string account = lines[2].substr(lines[2].find_first_of("0123456789"));
  EXPECT_GE(account.size(), 5u);
  EXPECT_TRUE(std::all_of(account.begin(), account.end(), [](unsigned char ch) {
    return ch >= '0' && ch <= '9';
  })) << lines[2];
  EXPECT_NE(lines[3].find(std::string("@") + kMakersHost), std::string::npos);
  EXPECT_EQ(lines[4].rfind("     【", 0), 0u) << lines[4];
  // "】" is three bytes in UTF-8, so the last three bytes must be exactly that character.
  EXPECT_EQ(lines[4].substr(lines[4].size() - 3), "】");
  EXPECT_NE(lines[4].find("Tesmar软件小组"), std::string::npos);
  // The box is for anyone to read: no build setting may show in it.
  for (const std::string& secret :
       {program_.settings.platform_account_number, program_.settings.feedback_mailbox,
        program_.settings.feedback_smtp_password, program_.settings.feedback_smtp_server}) {
    EXPECT_EQ(about.text.find(secret), std::string::npos) << secret;
  }
}

TEST_F(NoticesTest, TuneUpOpensItsWindowWithoutAMessageEachTime) {
  Use(kMain, "优化");
  Use(kMain, "优化");
  EXPECT_TRUE(program_.runtime.messages.empty());
  // Each selection loads the window again; LoadsOf counts loads, so the second press reloads
  // instead of reusing the open window.
  EXPECT_EQ(program_.runtime.LoadsOf(kTuneUp), 2);
  EXPECT_TRUE(program_.runtime.IsLoaded(kTuneUp));
  // The tune-up window's timer stays off, with a period of 0.
  EXPECT_EQ(program_.runtime.GetInt(kTuneUp, "Timer1", Property::TimerPeriod), 0);
}

TEST_F(NoticesTest, ClearCacheEmptiesTheCacheOnlyOnceItsBoxIsClosed) {
  std::vector<std::vector<std::string>> seen_while_open;
  program_.runtime.on_message = [&](const Message&) {
    // Snapshots the log each time a box is shown, to see what had already happened.
    seen_while_open.push_back(program_.runtime.log);
  };
  Use(kTuneUp, "清空缓存");
  Use(kTuneUp, "清空缓存");

  const std::string shown = std::string("message ") + kClearing;
  EXPECT_EQ(program_.runtime.log,
            (std::vector<std::string>{shown, "clear cache 1", shown, "clear cache 1"}));
  ASSERT_EQ(seen_while_open.size(), 2u);
  // At the first box nothing has been cleared yet; at the second, only the first press's clear has
  // run.
  EXPECT_EQ(seen_while_open[0], std::vector<std::string>{shown});
  EXPECT_EQ(seen_while_open[1], (std::vector<std::string>{shown, "clear cache 1", shown}));
  for (const Message& message : program_.runtime.messages) {
    EXPECT_EQ(message.text, kClearing);
    EXPECT_FALSE(message.title.has_value());
  }
}

TEST_F(NoticesTest, ClearCacheGoesOnWhenItsWindowWasClosedUnderTheBox) {
  // The tune-up window is closed while its box is up, and the clear still runs after the box.
  program_.runtime.on_message = [&](const Message&) { program_.runtime.CloseByFrame(kTuneUp); };
  Use(kTuneUp, "清空缓存");
  EXPECT_EQ(program_.runtime.log.back(), "clear cache 1");
}

}  // namespace
}  // namespace pavolin::testing
