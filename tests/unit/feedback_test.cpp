/*
 * Checks the feedback window. The main menu item loads it, and pressing "发送" first connects to
 * SMTP with the build's settings, then reads the three boxes and sends one mail whose body joins
 * the boxes with fixed labels. ReadLoggingRuntime adds a "read <target>" line to the shared
 * runtime log for every Text read. That makes the order of box reads against the SMTP calls
 * visible, including the email box being read a second time for the sender. ReadLoggingProgram
 * loads the window, fills the boxes and then clears the log, so only the click's own steps remain.
 */
#include <gtest/gtest.h>

#include "tests/support/fakes.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kFeedback = WindowId::FeedbackWindow;

// The in-memory runtime that also logs every read, so the order of reads
// against the SMTP calls shows.
class ReadLoggingRuntime : public MemoryRuntime {
 public:
  using MemoryRuntime::MemoryRuntime;
  // Only Text reads are logged, so reads of other properties do not crowd the expected order.
  Value GetProperty(WindowId window, const std::string& target, Property property) override {
    if (property == Property::Text) log.push_back("read " + target);
    return MemoryRuntime::GetProperty(window, target, property);
  }
};

struct ReadLoggingProgram : BasicMemoryProgram<ReadLoggingRuntime> {
  ReadLoggingProgram() { runtime.LoadWindow(kFeedback); }
  void Fill(const std::string& feedback, const std::string& email, const std::string& messenger) {
    runtime.SetProperty(kFeedback, "FeedbackTextBox", Property::Text, feedback);
    runtime.SetProperty(kFeedback, "FeedbackEmailBox", Property::Text, email);
    runtime.SetProperty(kFeedback, "FeedbackMessengerBox", Property::Text, messenger);
    // Clearing after the three writes drops their "set" lines, so the log begins at the click.
    runtime.log.clear();
  }
};

TEST(FeedbackTest, MenuItemOpensTheWindow) {
  MemoryProgram program;
  program.runtime.LoadWindow(WindowId::MainWindow);
  program.runtime.log.clear();
  ASSERT_TRUE(program.runtime.Select(WindowId::MainWindow, "有问题_请点击反馈"));
  EXPECT_TRUE(program.runtime.IsLoaded(kFeedback));
  EXPECT_EQ(program.runtime.log, std::vector<std::string>{"load FeedbackWindow"});
  // An empty target reads the window's own Text; it stays empty, so loading writes no caption.
  EXPECT_EQ(program.runtime.GetText(kFeedback, "", Property::Text), "");
}

TEST(FeedbackTest, SendConnectsThenReadsTheBoxesThenSends) {
  ReadLoggingProgram program;
  program.Fill("太慢了", "kid@example.org", "12345");
  ASSERT_TRUE(program.runtime.Click(kFeedback, "发送"));
  // The email box is read twice: once in box order for the body, then once more just before
  // sending, as the sender.
  EXPECT_EQ(program.runtime.log,
            (std::vector<std::string>{
                "smtp connect smtp.example.test - makers@example.test 01234567890 2000",
                "read FeedbackTextBox", "read FeedbackEmailBox", "read FeedbackMessengerBox",
                "read FeedbackEmailBox", "smtp send"}));
  ASSERT_EQ(program.smtp.mails.size(), 1u);
  const SentMail& mail = program.smtp.mails[0];
  EXPECT_EQ(mail.subject, "浏览器");
  // The body is the first label, the feedback, the "邮箱" label, the email, "QQ", then the messenger
  // text, with no separators in between.
  EXPECT_EQ(mail.body, "内容：太慢了邮箱kid@example.orgQQ12345");
  EXPECT_EQ(mail.recipient, "makers@example.test");
  EXPECT_EQ(mail.sender, "kid@example.org");
  EXPECT_FALSE(mail.cc || mail.bcc || mail.attachment);
}

TEST(FeedbackTest, BodyJoinsTheBoxesAsTheyAre) {
  struct Case {
    std::string feedback, email, messenger, body;
  };
  // The box texts pass through untouched: line breaks, padding spaces and CRLF-separated text in
  // the email box appear verbatim in the body and as the sender.
  const Case cases[] = {
      {"", "", "", "内容：邮箱QQ"},
      {"第一行\r\n第二行\r\n", "", "", "内容：第一行\r\n第二行\r\n邮箱QQ"},
      {" 空格 ", " kid@example.org ", " 1 ", "内容： 空格 邮箱 kid@example.org QQ 1 "},
      {"", "makers@example.test", "", "内容：邮箱makers@example.testQQ"},
      {"", "a@b.c\r\nRCPT TO:<x@y.z>", "", "内容：邮箱a@b.c\r\nRCPT TO:<x@y.z>QQ"},
  };
  for (const Case& c : cases) {
    // A fresh program per case keeps the mail count at exactly one for each.
    ReadLoggingProgram program;
    program.Fill(c.feedback, c.email, c.messenger);
    program.runtime.Click(kFeedback, "发送");
    ASSERT_EQ(program.smtp.mails.size(), 1u) << c.body;
    EXPECT_EQ(program.smtp.mails[0].body, c.body);
    EXPECT_EQ(program.smtp.mails[0].sender, c.email);
    EXPECT_EQ(program.smtp.mails[0].recipient, "makers@example.test");
  }
}

TEST(FeedbackTest, EachClickSendsOneMailAndLeavesTheWindowAsItWas) {
  ReadLoggingProgram program;
  program.Fill("反馈", "kid@example.org", "12345");
  program.runtime.Click(kFeedback, "发送");
  program.runtime.Click(kFeedback, "发送");
  const auto& log = program.runtime.log;
  // rfind at position 0 is a prefix test; two connect lines show that each click opens its own
  // connection.
  EXPECT_EQ(
      std::count_if(log.begin(), log.end(),
                    [](const std::string& line) { return line.rfind("smtp connect", 0) == 0; }),
      2);
  EXPECT_EQ(program.smtp.mails.size(), 2u);
  // Sending shows no message box.
  EXPECT_TRUE(program.runtime.messages.empty());
  EXPECT_TRUE(program.runtime.IsLoaded(kFeedback));
  EXPECT_EQ(program.runtime.GetText(kFeedback, "FeedbackTextBox", Property::Text), "反馈");
  EXPECT_EQ(program.runtime.GetText(kFeedback, "FeedbackEmailBox", Property::Text),
            "kid@example.org");
  EXPECT_EQ(program.runtime.GetText(kFeedback, "FeedbackMessengerBox", Property::Text), "12345");
  // Nothing but reads and the SMTP calls: no box written, no window loaded or closed.
  for (const auto& line : log) {
    // Every line must be a logged read or an SMTP call, so any property write, load or close would
    // add a line and fail here.
    EXPECT_TRUE(line.rfind("read ", 0) == 0 || line.rfind("smtp ", 0) == 0) << line;
  }
}

}  // namespace
}  // namespace pavolin::testing
