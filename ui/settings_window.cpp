#include <string>

#include "ui/definitions.h"

namespace pavolin {

WindowDefinition SettingsWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::SettingsWindow;
  window.title = "设置";
  window.place = {50, 50, 262, 95};
  window.frame = FrameKind::FixedClose;
  window.bindings = {{Event::Created, "Settings.Created"}};

  auto& c = window.controls;

  ControlDefinition prompt;
  prompt.kind = ControlKind::HyperlinkLabel;
  prompt.name = "HyperlinkLabel1";
  prompt.place = {0, 8, 96, 24};
  prompt.text = "请家长输入密码";
  prompt.link = std::string("https://") + kMakersHost + "/parents.html";
  c.push_back(prompt);

  ControlDefinition password;
  password.kind = ControlKind::EditBox;
  password.name = "PasswordBox";
  password.place = {104, 8, 144, 24};
  password.masked = true;
  password.bindings = {{Event::TextChanged, "Settings.PasswordChanged"}};
  c.push_back(password);

  ControlDefinition confirm;
  confirm.kind = ControlKind::Button;
  confirm.name = "Button1";
  confirm.place = {104, 32, 144, 24};
  confirm.text = "确定";
  confirm.bindings = {{Event::Clicked, "Settings.Confirm"}};
  c.push_back(confirm);
  return window;
}

}  // namespace pavolin
