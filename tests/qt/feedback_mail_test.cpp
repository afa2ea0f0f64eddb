#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <optional>
#include <random>

#include "platform/smtp_client.h"
#include "tests/support/qt/qt_program.h"
#include "tests/support/qt/smtp_fixture.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kFeedback = WindowId::FeedbackWindow;
// The account of TestSettings(), which the servers here accept.
constexpr char kMailbox[] = "makers@example.test";
// Besides logging in, FailedSendsAreQuietAndBounded searches captured stderr for this value to
// prove the password is never printed.
constexpr char kPassword[] = "01234567890";

// Slack on top of a bound for a loaded machine, well under a second full
// wait for a stalled server.
constexpr qint64 kLateMs = 1000;

// Fields go in order: tls, mailbox, password. Passing false gives the server that offers no
// STARTTLS in FailedSendsAreQuietAndBounded.
LocalSmtpServer::Options MailboxAccount(bool tls = true) { return {tls, kMailbox, kPassword}; }

// With trust_certificate false, ca_file stays unset, so the throwaway certificate's issuer is
// unknown to the client. total_limit_ms bounds a whole send; the megabyte test raises it to 20000.
SmtpClientOptions ClientFor(quint16 port, bool trust_certificate = true,
                            int total_limit_ms = 3000) {
  SmtpClientOptions options;
  options.default_port = port;
  if (trust_certificate) options.ca_file = ThrowawayCertificate().certificate_file.toStdString();
  options.total_limit_ms = total_limit_ms;
  return options;
}

// The real client, keeping what each send returned, which the handler drops.
struct ResultKeepingClient : CurlSmtpClient {
  using CurlSmtpClient::CurlSmtpClient;
  // Calls the real send and keeps its string before returning it. Tests read an empty string as
  // "the server took the mail" and anything else as a failure text.
  std::string SmtpSendMail(const std::string& subject, const std::string& body,
                           const std::string& recipient, const std::optional<std::string>& cc,
                           const std::optional<std::string>& bcc, const std::string& sender,
                           const std::optional<std::string>& attachment) override {
    results.push_back(
        CurlSmtpClient::SmtpSendMail(subject, body, recipient, cc, bcc, sender, attachment));
    return results.back();
  }
  std::vector<std::string> results;
};

// FeedbackWindow on the real runtime, sending through the real client.
struct FeedbackOnQt {
  explicit FeedbackOnQt(SmtpClientOptions client_options) : client(std::move(client_options)) {
    program.settings.feedback_smtp_server = "127.0.0.1";
    program.runtime.LoadWindow(kFeedback);
  }
  // This is static because it runs in program's member initializer, before the object is complete.
  static QtProgramOptions With(SmtpClient* smtp) {
    QtProgramOptions options;
    options.smtp = smtp;
    return options;
  }
  QPlainTextEdit* Feedback() {
    return qobject_cast<QPlainTextEdit*>(program.Widget(kFeedback, "FeedbackTextBox"));
  }
  QLineEdit* Email() {
    return qobject_cast<QLineEdit*>(program.Widget(kFeedback, "FeedbackEmailBox"));
  }
  QLineEdit* Messenger() {
    return qobject_cast<QLineEdit*>(program.Widget(kFeedback, "FeedbackMessengerBox"));
  }
  void Fill(const QString& feedback, const QString& email, const QString& messenger) {
    Feedback()->setPlainText(feedback);
    Email()->setText(email);
    Messenger()->setText(messenger);
  }
  // Clicks "发送" as the user does; returns how long that held the window.
  qint64 ClickSend() {
    // "Button1" is the window's send button. A missing button fails the test but still returns a
    // time, so callers go on to their other checks.
    auto* send = qobject_cast<QPushButton*>(program.Widget(kFeedback, "Button1"));
    EXPECT_NE(send, nullptr);
    QElapsedTimer held;
    held.start();
    // QTest::mouseClick delivers the press and release directly, so the measured time covers the
    // whole click handler, the send included.
    if (send != nullptr) QTest::mouseClick(send, Qt::LeftButton);
    return held.elapsed();
  }
  // The window is still there with what the user typed, and no box was shown.
  void ExpectUntouched(const QString& feedback, const QString& email, const QString& messenger) {
    ASSERT_TRUE(program.runtime.IsLoaded(kFeedback));
    EXPECT_EQ(Feedback()->toPlainText(), feedback);
    EXPECT_EQ(Email()->text(), email);
    EXPECT_EQ(Messenger()->text(), messenger);
    // The answerer records every modal box. An empty list means neither success nor failure popped
    // up a message.
    EXPECT_TRUE(answerer.messages.empty());
  }

  // This is declared before program, so it is constructed first; program keeps a pointer to it
  // through With(&client).
  ResultKeepingClient client;
  QtProgram program{With(&client)};
  ModalAnswerer answerer;
};

// Lowercases and sorts the names, so header names compare regardless of case and order.
QStringList Lowered(QStringList names) {
  for (QString& name : names) name = name.toLower();
  names.sort();
  return names;
}

// What every feedback mail looks like on arrival, whatever the boxes held.
void ExpectFeedbackMail(const ReceivedMail& mail, const QByteArray& body,
                        const std::optional<QString>& reply_to) {
  EXPECT_TRUE(mail.tls);
  EXPECT_EQ(mail.login, kMailbox);
  EXPECT_EQ(mail.mail_from, kMailbox);
  EXPECT_EQ(mail.recipients, QStringList{kMailbox});
  // There are seven base headers; Reply-To makes eight, the same counts that
  // ReplyToOnlyForPlainAddresses checks.
  QStringList names = {"content-type", "date",    "from", "message-id",
                       "mime-version", "subject", "to"};
  if (reply_to) names << "reply-to";
  names.sort();
  EXPECT_EQ(Lowered(mail.HeaderNames()), names);
  EXPECT_EQ(mail.Header("From"), kMailbox);
  EXPECT_EQ(mail.Header("To"), kMailbox);
  EXPECT_EQ(mail.Header("Reply-To"), reply_to);
  EXPECT_EQ(mail.Header("Subject"), QString("浏览器"));
  // Header() returns the decoded text, so this raw check makes sure the Subject went out as a
  // base64 UTF-8 encoded word and not as raw bytes.
  EXPECT_TRUE(mail.raw_headers.contains("Subject: =?UTF-8?B?")) << mail.raw_headers.toStdString();
  const QDateTime date = QDateTime::fromString(mail.Header("Date").value_or(""), Qt::RFC2822Date);
  EXPECT_LT(std::abs(date.secsTo(QDateTime::currentDateTimeUtc())), 120)
      << mail.Header("Date").value_or("").toStdString();
  // The Message-ID must be exactly 32 lowercase hex digits under the mailbox's domain, in angle
  // brackets.
  EXPECT_TRUE(QRegularExpression("^<[0-9a-f]{32}@example\\.test>$")
                  .match(mail.Header("Message-ID").value_or(""))
                  .hasMatch());
  ASSERT_EQ(mail.parts.size(), 1u);
  EXPECT_EQ(mail.parts[0].type, "text/plain");
  EXPECT_EQ(mail.parts[0].charset.toLower(), "utf-8");
  // Compared without printing: bodies here run to a megabyte.
  const QByteArray& got = mail.parts[0].data;
  // Finds the first differing byte so a failure reports where the bodies part. If one body is a
  // prefix of the other, the index equals the shorter length.
  qsizetype first_difference = 0;
  while (first_difference < std::min(got.size(), body.size()) &&
         got[first_difference] == body[first_difference]) {
    ++first_difference;
  }
  EXPECT_TRUE(got == body) << "received " << got.size() << " bytes, expected " << body.size()
                           << ", first difference at " << first_difference;
}

TEST(FeedbackMailTest, SendDeliversTheBoxesAsOneMail) {
  struct Case {
    const char* name;
    QString feedback, email, messenger;
    QByteArray body;
    std::optional<QString> reply_to;
  };
  // Each body is "内容：" + feedback + "邮箱" + email + "QQ" + messenger, with every LF sent as CRLF.
  // Reply-To appears only when the email box holds a plain address.
  const Case cases[] = {
      {"all filled", "浏览器打不开游戏", "kid@example.org", "12345678",
       "内容：浏览器打不开游戏邮箱kid@example.orgQQ12345678", QString("kid@example.org")},
      {"all empty", "", "", "", "内容：邮箱QQ", std::nullopt},
      {"several lines", "第一行\n.第二行\n\n.\n末行", "kid@example.org", "",
       "内容：第一行\r\n.第二行\r\n\r\n.\r\n末行邮箱kid@example.orgQQ", QString("kid@example.org")},
      {"not an address", "反馈", "我的邮箱", "1", "内容：反馈邮箱我的邮箱QQ1", std::nullopt},
  };
  LocalSmtpServer server(MailboxAccount());
  ASSERT_TRUE(server.running());
  FeedbackOnQt window(ClientFor(server.port()));
  // A single window is reused, so each click must add exactly one mail and leave all three boxes
  // as they were typed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.Fill(c.feedback, c.email, c.messenger);
    const std::size_t before = server.Mails().size();
    window.ClickSend();
    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), before + 1);
    ExpectFeedbackMail(mails.back(), c.body, c.reply_to);
    window.ExpectUntouched(c.feedback, c.email, c.messenger);
  }
}

TEST(FeedbackMailTest, TypedAddressCannotAddRecipientsOrHeaders) {
  LocalSmtpServer server(MailboxAccount());
  ASSERT_TRUE(server.running());
  FeedbackOnQt window(ClientFor(server.port()));
  // A CRLF followed by an SMTP command. If it reached the envelope, the server would record a
  // second recipient.
  const QString injected = "a@b.c\r\nRCPT TO:<x@y.z>";
  window.Fill("反馈", injected, "");
  // Whatever the edit box keeps of the line break is what the body carries.
  const QString kept = window.Email()->text();
  window.ClickSend();
  const std::vector<ReceivedMail> mails = server.Mails();
  ASSERT_EQ(mails.size(), 1u);
  ExpectFeedbackMail(mails[0], "内容：反馈邮箱" + kept.toUtf8() + "QQ", std::nullopt);
  window.ExpectUntouched("反馈", kept, "");
}

TEST(FeedbackMailTest, MegabyteFeedbackArrivesByteForByte) {
  // Chinese, four-byte characters, tabs, '=' runs, encoded-word look-alikes,
  // lone dots and lines that begin with a dot or "From ".
  const char* const pieces[] = {
      "反馈",  "abc", "😀",     "\t",  "==",   "=?UTF-8?B?",    ".", "..", " ",
      "From ", "\n",  "\n.\n", "\n.", "\n\n", "长长的一行文字"};
  // A fixed seed makes the megabyte text the same on every run.
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> pick(0, std::size(pieces) - 1);
  std::string feedback;
  while (feedback.size() < (1u << 20)) feedback += pieces[pick(random)];
  std::string with_crlf;
  // The expected body turns each LF into CRLF and nothing else, so dot-stuffing of the lines that
  // begin with "." must be undone on arrival.
  for (char ch : feedback) with_crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);

  LocalSmtpServer server(MailboxAccount());
  ASSERT_TRUE(server.running());
  // The limit is raised to 20 seconds so the transfer of a megabyte is not cut off by the 3-second
  // default.
  FeedbackOnQt window(ClientFor(server.port(), true, 20000));
  window.Fill(QString::fromStdString(feedback), "kid@example.org", "1");
  window.ClickSend();
  const std::vector<ReceivedMail> mails = server.Mails();
  ASSERT_EQ(mails.size(), 1u);
  ExpectFeedbackMail(mails[0],
                     QByteArray::fromStdString("内容：" + with_crlf + "邮箱kid@example.orgQQ1"),
                     QString("kid@example.org"));
}

TEST(FeedbackMailTest, EachClickConnectsLogsInAndSendsOnce) {
  LocalSmtpServer server(MailboxAccount());
  ASSERT_TRUE(server.running());
  FeedbackOnQt window(ClientFor(server.port()));
  window.Fill("第一封", "kid@example.org", "1");
  window.ClickSend();
  window.Feedback()->setPlainText("第二封");
  window.ClickSend();
  const std::vector<ReceivedMail> mails = server.Mails();
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails[0].parts.at(0).data, QByteArray("内容：第一封邮箱kid@example.orgQQ1"));
  EXPECT_EQ(mails[1].parts.at(0).data, QByteArray("内容：第二封邮箱kid@example.orgQQ1"));
  // Two mails sent from the same boxes must still get distinct Message-IDs.
  EXPECT_NE(mails[0].Header("Message-ID"), mails[1].Header("Message-ID"));
  // One connection per click: the send goes over the connection that logged in.
  EXPECT_EQ(server.Events(),
            (QStringList{"connect", "auth ok makers@example.test", "mail 1", "quit", "connect",
                         "auth ok makers@example.test", "mail 2", "quit"}));
}

TEST(FeedbackMailTest, ReplyToOnlyForPlainAddresses) {
  struct Case {
    std::string sender;
    bool reply_to;
  };
  const Case cases[] = {
      {"kid@example.org", true},
      {"first.last+tag@mail.example.org", true},
      {"a@b.c", true},
      {"", false},
      {"kid@example.org\r\nBcc: x@y.z", false},
      {"kid@example.org\n", false},
      {"Kid <kid@example.org>", false},
      {"<kid@example.org>", false},
      {"kid@example.org>", false},
      {"kid @example.org", false},
      {"a@b@example.org", false},
      {"@example.org", false},
      {"kid@", false},
      {"kid@localhost", false},
      {".kid@example.org", false},
      {"\"kid\"@example.org", false},
      {"孩子@example.org", false},
      {"kid@example.org, x@y.z", false},
  };
  LocalSmtpServer server(MailboxAccount());
  ASSERT_TRUE(server.running());
  // The client is driven directly, with no window, so each sender string reaches SmtpSendMail
  // untouched.
  CurlSmtpClient client(ClientFor(server.port()));
  int sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sender);
    // Connects again before each send, as the window does per click, with a 2000 ms limit.
    client.SmtpConnect("127.0.0.1", std::nullopt, kMailbox, kPassword, 2000);
    EXPECT_EQ(client.SmtpSendMail("浏览器", "x", kMailbox, std::nullopt, std::nullopt, c.sender,
                                  std::nullopt),
              "");
    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), static_cast<std::size_t>(++sent));
    EXPECT_EQ(mails.back().recipients, QStringList{kMailbox});
    // Reply-To carries the sender verbatim only for plain addresses. Every other case, including
    // CRLF, display names, brackets, lists and non-ASCII local parts, gets none and adds no
    // recipient.
    EXPECT_EQ(mails.back().Header("Reply-To"),
              c.reply_to ? std::optional<QString>(QString::fromStdString(c.sender)) : std::nullopt);
    EXPECT_EQ(mails.back().HeaderNames().size(), c.reply_to ? 8 : 7);
  }
}

// Long subjects go out as several encoded words, cut between characters.
TEST(FeedbackMailTest, LongSubjectArrivesWhole) {
  LocalSmtpServer server(MailboxAccount());
  ASSERT_TRUE(server.running());
  CurlSmtpClient client(ClientFor(server.port()));
  std::string subject;
  // Each repetition is 14 UTF-8 bytes (9 for 浏览器, 1 for a, 4 for the emoji), so 40 of them make
  // 560 bytes, far more than one encoded word may hold.
  for (int i = 0; i < 40; ++i) subject += "浏览器a😀";
  client.SmtpConnect("127.0.0.1", std::nullopt, kMailbox, kPassword, 2000);
  EXPECT_EQ(
      client.SmtpSendMail(subject, "x", kMailbox, std::nullopt, std::nullopt, "", std::nullopt),
      "");
  const std::vector<ReceivedMail> mails = server.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].Header("Subject"), QString::fromStdString(subject));
  // Each word stands alone: short enough, and whole characters only.
  auto words =
      QRegularExpression("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?=").globalMatch(mails[0].raw_headers);
  int count = 0;
  for (; words.hasNext(); ++count) {
    const QRegularExpressionMatch word = words.next();
    // The length of the whole matched word must stay within 75 characters.
    EXPECT_LE(word.capturedLength(), 75);
    const QByteArray bytes = QByteArray::fromBase64(word.captured(1).toLatin1());
    // Decoding and re-encoding gives back the same bytes only for valid UTF-8, so a word cut
    // inside a character fails here.
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << word.captured().toStdString();
  }
  // More than one word proves the subject was split rather than sent as one oversized word.
  EXPECT_GT(count, 1);
}

TEST(FeedbackMailTest, FailedSendsAreQuietAndBounded) {
  enum class Target { kMailServer, kServerWithoutTls, kSilent, kNothing };
  struct Case {
    const char* name;
    Target target;
    bool trust_certificate = true;
    std::string host = "127.0.0.1";
    std::string password = kPassword;
    std::string mailbox = kMailbox;
    const char* login_event = nullptr;  // the one login the server may see
  };
  const Case cases[] = {
      {"connection refused", Target::kNothing},
      {"server never answers", Target::kSilent},
      {"wrong password", Target::kMailServer, true, "127.0.0.1", "98765432109", kMailbox,
       "auth fail makers@example.test"},
      {"certificate of an unknown issuer", Target::kMailServer, false},
      {"certificate for another name", Target::kMailServer, true, "localhost"},
      {"no STARTTLS offered", Target::kServerWithoutTls},
      {"settings left empty", Target::kMailServer, true, "", "", ""},
  };
  constexpr int kTotalLimitMs = 3000;
  LocalSmtpServer server(MailboxAccount());
  LocalSmtpServer server_without_tls(MailboxAccount(false));
  ASSERT_TRUE(server.running() && server_without_tls.running());
  SilentServer silent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the two local servers record events. The silent server and the unused port have none to
    // inspect.
    LocalSmtpServer* watched = c.target == Target::kMailServer         ? &server
                               : c.target == Target::kServerWithoutTls ? &server_without_tls
                                                                       : nullptr;
    const quint16 port = watched != nullptr            ? watched->port()
                         : c.target == Target::kSilent ? silent.port()
                                                       : UnusedPort();
    FeedbackOnQt window(ClientFor(port, c.trust_certificate, kTotalLimitMs));
    window.program.settings.feedback_smtp_server = c.host;
    window.program.settings.feedback_smtp_password = c.password;
    window.program.settings.feedback_mailbox = c.mailbox;
    window.Fill("反馈", "kid@example.org", "12345");
    // Both servers live across all cases, so events are counted from this point on.
    const int events_before = watched ? watched->Events().size() : 0;

    ::testing::internal::CaptureStderr();
    const qint64 held_ms = window.ClickSend();
    const std::string stderr_text = ::testing::internal::GetCapturedStderr();

    EXPECT_LE(held_ms, kTotalLimitMs + kLateMs);
    window.ExpectUntouched("反馈", "kid@example.org", "12345");
    // In the empty-settings case, the configured password is what must not leak, so the search
    // uses kPassword.
    EXPECT_EQ(stderr_text.find(c.password.empty() ? kPassword : c.password), std::string::npos);
    if (watched != nullptr) {
      EXPECT_TRUE(watched->Mails().empty());
      const QStringList events = watched->Events().mid(events_before);
      QStringList logins;
      for (const QString& event : events) {
        if (event.startsWith("auth")) logins << event;
      }
      // Only the wrong-password case reaches a login; certificate, STARTTLS and empty-settings
      // failures must stop before AUTH.
      EXPECT_EQ(logins, c.login_event ? QStringList{c.login_event} : QStringList{})
          << events.join(", ").toStdString();
    }
  }
}

// The server has the mail and then keeps its reply back. The click comes back
// within the client's limit, soon after the mail was taken when only the
// goodbye is missing; the client counts the mail as sent only when the server
// said it took it, and the mail stays one mail.
TEST(FeedbackMailTest, StallingServerHoldsTheWindowWithinTheLimit) {
  using Stall = LocalSmtpServer::Stall;
  constexpr int kTotalLimitMs = 4000;
  struct Case {
    const char* name;
    Stall stall;
    bool trickle;
    qint64 longest_hold_ms;
    bool taken;  // the server said so before it stalled
  };
  // A stall at QUIT comes after the mail was taken, so the click must return within 1000 ms plus
  // slack, not the full limit.
  const Case cases[] = {
      {"silent after the final dot", Stall::kAfterDot, false, kTotalLimitMs, false},
      {"a byte a second after the final dot", Stall::kAfterDot, true, kTotalLimitMs, false},
      {"silent at QUIT", Stall::kAtQuit, false, 1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalSmtpServer server({true, kMailbox, kPassword, c.stall, c.trickle});
    ASSERT_TRUE(server.running());
    FeedbackOnQt window(ClientFor(server.port(), true, kTotalLimitMs));
    window.Fill("反馈", "kid@example.org", "1");
    const qint64 held_ms = window.ClickSend();
    EXPECT_LE(held_ms, c.longest_hold_ms + kLateMs);
    window.ExpectUntouched("反馈", "kid@example.org", "1");
    ASSERT_EQ(window.client.results.size(), 1u);
    // An empty result, meaning sent, is expected only when the server confirmed the mail before
    // stalling.
    EXPECT_EQ(window.client.results[0].empty(), c.taken) << window.client.results[0];
    // A server stuck after the dot never reads the QUIT; one stuck at QUIT
    // may still be noting it when the client has given up.
    QStringList events = {"connect", "auth ok makers@example.test", "mail 1"};
    if (c.stall == Stall::kAtQuit) events << "quit";
    // This waits because the server may still be recording events after the click has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.Events() == events; }, 2000))
        << server.Events().join(", ").toStdString();
  }
}

// A connection that logged in but carries no mail is left without waiting
// for a goodbye that never comes.
TEST(FeedbackMailTest, ConnectionWithoutAMailIsLeftAtOnce) {
  struct Case {
    const char* name;
    std::function<void(std::optional<CurlSmtpClient>&)> leave;
  };
  const Case cases[] = {
      {"a send refused for its copy",
       [](std::optional<CurlSmtpClient>& client) {
         // The send includes a cc, and it must fail; the failure must still leave the logged-in
         // connection promptly.
         EXPECT_NE(client->SmtpSendMail("浏览器", "x", kMailbox, std::string("x@y.z"), std::nullopt,
                                        "", std::nullopt),
                   "");
       }},
      {"a new connect",
       [](std::optional<CurlSmtpClient>& client) {
         // A new connect with empty credentials must drop the earlier connection without waiting
         // for its QUIT reply.
         client->SmtpConnect("127.0.0.1", std::nullopt, "", "", 2000);
       }},
      {"the client destroyed", [](std::optional<CurlSmtpClient>& client) { client.reset(); }},
  };
  LocalSmtpServer server({true, kMailbox, kPassword, LocalSmtpServer::Stall::kAtQuit});
  ASSERT_TRUE(server.running());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The client is held in an optional so the third case can destroy it in place.
    std::optional<CurlSmtpClient> client(ClientFor(server.port(), true, 4000));
    const int logins_before = server.Events().count("auth ok makers@example.test");
    client->SmtpConnect("127.0.0.1", std::nullopt, kMailbox, kPassword, 2000);
    // Confirms the login happened, so the timed leave below really closes a live connection.
    ASSERT_EQ(server.Events().count("auth ok makers@example.test"), logins_before + 1);
    QElapsedTimer held;
    held.start();
    c.leave(client);
    // The server stalls at QUIT, so staying within kLateMs shows no case waited for the goodbye.
    EXPECT_LE(held.elapsed(), kLateMs);
  }
  // None of the three ways of leaving may have delivered a mail.
  EXPECT_TRUE(server.Mails().empty());
}

}  // namespace
}  // namespace pavolin::testing
