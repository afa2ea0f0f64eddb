// The parents' windows: the password check, the time limit and the notice.
#include <string>

#include "guard/handlers.h"
#include "platform/password_check.h"
#include "platform/services.h"

namespace pavolin {
namespace {

constexpr WindowId kSettings = WindowId::SettingsWindow;
constexpr WindowId kTimeLimit = WindowId::TimeLimitWindow;

void OpenSettings(Context& context) { context.runtime.LoadWindow(kSettings); }

void OpenParentsNotice(Context& context) {
  context.runtime.LoadWindow(WindowId::ParentsNoticeWindow);
}

// Bound so that the windows' events have a home; they have nothing to do.
void Nothing(Context& /*context*/) {}

void CheckPassword(Context& context) {
  const bool right =
      PasswordMatches(context.settings.parental_password,
                      context.runtime.GetText(kSettings, "PasswordBox", Property::Text));
  if (!right) {
    context.runtime.ShowMessage("错误！请重新输入");
    return;
  }
  context.runtime.ShowMessage("输入正确");
  context.runtime.LoadWindow(kTimeLimit);
  context.runtime.DestroyWindow(kSettings);
}

void CloseTimeLimit(Context& context) { context.runtime.DestroyWindow(kTimeLimit); }

}  // namespace

void RegisterParentalHandlers(HandlerTable& table) {
  table.Add("Settings.Open", OpenSettings);
  table.Add("Settings.Created", Nothing);
  table.Add("Settings.PasswordChanged", Nothing);
  table.Add("Settings.Confirm", CheckPassword);
  table.Add("TimeLimit.Created", Nothing);
  table.Add("TimeLimit.Ok", CloseTimeLimit);
  table.Add("ParentsNotice.Open", OpenParentsNotice);
}

}  // namespace pavolin
