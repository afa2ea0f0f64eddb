/*
 * Registers two handlers for the feedback window: one loads the window, and the other connects to
 * the build's SMTP server with the feedback mailbox's own account and mails the window's three
 * text boxes to that same mailbox.
 */
#include "feedback/feedback.h"

#include <optional>
#include <string>

#include "platform/services.h"

namespace pavolin {
namespace {

constexpr WindowId kFeedback = WindowId::FeedbackWindow;

void Open(Context& context) { context.runtime.LoadWindow(kFeedback); }

// Checks nothing and reports nothing: the red label is the user's only
// warning, and a send that fails goes unnoticed.
void Send(Context& context) {
  const BuildSettings& settings = context.settings;
  context.smtp.SmtpConnect(settings.feedback_smtp_server, std::nullopt, settings.feedback_mailbox,
                           settings.feedback_smtp_password, 2000);
  const std::string feedback =
      context.runtime.GetText(kFeedback, "FeedbackTextBox", Property::Text);
  const std::string email = context.runtime.GetText(kFeedback, "FeedbackEmailBox", Property::Text);
  const std::string messenger =
      context.runtime.GetText(kFeedback, "FeedbackMessengerBox", Property::Text);
  // The labels are glued straight onto the texts with no separators, so empty boxes leave only the
  // three labels in the body.
  const std::string body = "内容：" + feedback + "邮箱" + email + "QQ" + messenger;
  // This reads the same email box again, so the sender is the very text already put into the body.
  const std::string sender = context.runtime.GetText(kFeedback, "FeedbackEmailBox", Property::Text);
  context.smtp.SmtpSendMail("浏览器", body, settings.feedback_mailbox, std::nullopt, std::nullopt,
                            sender, std::nullopt);
}

}  // namespace

// Other code reaches the handlers only through these two keys.
void RegisterFeedbackHandlers(HandlerTable& table) {
  table.Add("Feedback.Open", Open);
  table.Add("Feedback.Send", Send);
}

}  // namespace pavolin
