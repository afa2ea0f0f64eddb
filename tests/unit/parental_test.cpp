// The parents' windows and the password check on the in-memory runtime.
#include <gtest/gtest.h>

#include "platform/password_check.h"
#include "tests/support/fakes.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kSettings = WindowId::SettingsWindow;
constexpr WindowId kTimeLimit = WindowId::TimeLimitWindow;
constexpr WindowId kNotice = WindowId::ParentsNoticeWindow;
// The two box texts the password check shows: the first for a match, the second for any other
// input.
constexpr char kRight[] = "输入正确";
constexpr char kWrong[] = "错误！请重新输入";

class ParentalTest : public ::testing::Test {
 protected:
  // Only the main window is loaded; tests open the settings window through its menu item.
  void SetUp() override { runtime().LoadWindow(kMain); }
  MemoryRuntime& runtime() { return program_.runtime; }
  // The settings window must already be loaded; this types into its box and presses "确定".
  void TryPassword(const std::string& text) {
    runtime().Type(kSettings, "PasswordBox", text);
    runtime().Click(kSettings, "确定");
  }
  MemoryProgram program_;
};

TEST_F(ParentalTest, OnlyTheExactPasswordOpensTheTimeLimit) {
  struct Case {
    const char* typed;
    bool right;
  };
  // TestSettings' password is "letmein".
  for (const Case& c :
       {Case{"letmein", true}, Case{"", false}, Case{"Letmein", false}, Case{"letmeiN", false},
        Case{" letmein", false}, Case{"letmein ", false}, Case{"letmei", false},
        Case{"letmeinn", false}, Case{"letmein\n", false}, Case{"lètmein", false}}) {
    // Each typed value gets its own program, so one attempt cannot affect the next.
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    MemoryProgram program;
    MemoryRuntime& rt = program.runtime;
    rt.LoadWindow(kMain);
    rt.Select(kMain, "基本设置");
    rt.Type(kSettings, "PasswordBox", c.typed);
    rt.Click(kSettings, "确定");
    ASSERT_EQ(rt.messages.size(), 1u);
    EXPECT_EQ(rt.messages[0].text, c.right ? kRight : kWrong);
    EXPECT_FALSE(rt.messages[0].title.has_value());
    // A match replaces the settings window with the time-limit window; a miss leaves the settings
    // window open with the typed text still in the box.
    EXPECT_EQ(rt.IsLoaded(kTimeLimit), c.right);
    EXPECT_EQ(rt.IsLoaded(kSettings), !c.right);
    if (!c.right) EXPECT_EQ(rt.GetText(kSettings, "PasswordBox", Property::Text), c.typed);
  }
}

TEST_F(ParentalTest, WrongAttemptsInARowAreRefusedAlikeAndDoNotLockOut) {
  runtime().Select(kMain, "基本设置");
  // Repeats, a near miss, empty input and an upper-case variant all get the same box. Nothing
  // counts failures, so the correct password after them still passes.
  for (const char* typed : {"abc", "abc", "letmeix", "", "LETMEIN"}) TryPassword(typed);
  ASSERT_EQ(runtime().messages.size(), 5u);
  for (const auto& message : runtime().messages) EXPECT_EQ(message.text, kWrong);
  // The box keeps the last wrong entry; a failed check does not clear it.
  EXPECT_EQ(runtime().GetText(kSettings, "PasswordBox", Property::Text), "LETMEIN");
  EXPECT_FALSE(runtime().IsLoaded(kTimeLimit));

  TryPassword("letmein");
  EXPECT_EQ(runtime().messages.back().text, kRight);
  EXPECT_TRUE(runtime().IsLoaded(kTimeLimit));
}

TEST_F(ParentalTest, TheRightPasswordTellsFirstThenOpensTheTimeLimitThenCloses) {
  runtime().Select(kMain, "基本设置");
  // Each flag starts at the opposite of its expected value, so a hook that never ran fails the
  // test.
  bool time_limit_during_box = true;
  bool settings_during_box = false;
  runtime().on_message = [&](const Message&) {
    time_limit_during_box = runtime().IsLoaded(kTimeLimit);
    settings_during_box = runtime().IsLoaded(kSettings);
  };
  runtime().log.clear();
  TryPassword("letmein");
  EXPECT_FALSE(time_limit_during_box);
  EXPECT_TRUE(settings_during_box);
  // The last three steps are the message, then the time-limit load, then the settings window's
  // destroy.
  const std::vector<std::string> tail(runtime().log.end() - 3, runtime().log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{std::string("message ") + kRight,
                                            "load TimeLimitWindow", "destroy SettingsWindow"}));
}

TEST_F(ParentalTest, OkClosesTheTimeLimitAndThePlayTimeStaysThirtyMinutes) {
  runtime().Select(kMain, "基本设置");
  TryPassword("letmein");
  // The time-limit box shows a fixed text, and pressing OK leaves the play timer as Created armed
  // it.
  EXPECT_EQ(runtime().GetText(kTimeLimit, "EditBox1", Property::Text),
            "30（测试版本不允许修改时间）");
  runtime().Click(kTimeLimit, "OK");
  EXPECT_FALSE(runtime().IsLoaded(kTimeLimit));
  EXPECT_TRUE(runtime().IsLoaded(kMain));
  // 1800000 ms is thirty minutes.
  EXPECT_EQ(runtime().GetInt(kMain, "PlayTimer", Property::TimerPeriod), 1800000);

  // A passed check is not remembered: the way back leads through the password.
  runtime().Select(kMain, "基本设置");
  // The settings window is loaded fresh, so its box is empty again.
  EXPECT_EQ(runtime().GetText(kSettings, "PasswordBox", Property::Text), "");
  EXPECT_FALSE(runtime().IsLoaded(kTimeLimit));
}

TEST_F(ParentalTest, TheNoticeHoldsItsSixLines) {
  runtime().Select(kMain, "家长须知");
  ASSERT_TRUE(runtime().IsLoaded(kNotice));
  const std::string text = runtime().GetText(kNotice, "EditBox1", Property::Text);
  std::vector<std::string> lines;
  // Every line, the last one included, must end in CRLF; text without a final line break fails the
  // assertion.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "a line without its line break";
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 6u);
  // The literal is split after the escapes because hex escapes would otherwise take in the
  // following digits "14".
  EXPECT_EQ(lines[0],
            "本软件适合6\xE2\x80\x94"
            "14岁儿童使用");
  EXPECT_EQ(lines[3], "(2) 保证每天至少1小时的日光浴；");
  EXPECT_EQ(lines[5].rfind("另外，", 0), 0u);
  // Even the last line holds no stray LF.
  EXPECT_EQ(lines[5].find('\n'), std::string::npos);
}

TEST(PasswordMatchesTest, ADamagedStoredHashLetsNothingThrough) {
  // The stored settings hash is the reference, and the assertion confirms that it matches, so each
  // refusal below comes from the damage alone.
  const PasswordHash good = TestSettings().parental_password;
  ASSERT_TRUE(PasswordMatches(good, "letmein"));
  struct Case {
    const char* what;
    PasswordHash stored;
  };
  for (const Case& c : {
           // Each case damages one field: an empty hash, odd-length hex, non-hex characters, zero
           // iterations, or a changed first salt byte.
           Case{"no hash", {good.salt_hex, "", good.iterations}},
           Case{"odd hex", {good.salt_hex, good.hash_hex.substr(1), good.iterations}},
           Case{"not hex", {good.salt_hex, std::string(64, 'z'), good.iterations}},
           Case{"no iterations", {good.salt_hex, good.hash_hex, 0}},
           Case{"other salt", {"ff" + good.salt_hex.substr(2), good.hash_hex, good.iterations}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(PasswordMatches(c.stored, "letmein"));
    // The empty password is refused as well in every damaged case.
    EXPECT_FALSE(PasswordMatches(c.stored, ""));
  }
}

}  // namespace
}  // namespace pavolin::testing
