/*
 * Builds the small settings window: a hyperlinked prompt, a masked password box and a confirm
 * button, with Settings.Created bound on the window.
 */
#include <string>

#include "ui/controls.h"
#include "ui/definitions.h"

namespace pavolin {

WindowDefinition SettingsWindowDefinition() {
  WindowDefinition window =
      Window(WindowId::SettingsWindow, "设置", 262, 95, FrameKind::FixedClose);
  window.bindings = {{Event::Created, "Settings.Created"}};

  auto& c = window.controls;

  ControlDefinition prompt =
      Control(ControlKind::HyperlinkLabel, "HyperlinkLabel1", {0, 8, 96, 24}, "请家长输入密码");
  prompt.link = std::string("https://") + kMakersHost + "/parents.html";
  c.push_back(prompt);

  ControlDefinition password = EditBox("PasswordBox", {104, 8, 144, 24});
  password.masked = true;
  // Text changes go to their own key, separate from the button's Settings.Confirm.
  password.bindings = {{Event::TextChanged, "Settings.PasswordChanged"}};
  c.push_back(password);

  c.push_back(Button("Button1", "确定", {104, 32, 144, 24}, "Settings.Confirm"));
  return window;
}

}  // namespace pavolin
