#include <string>

#include "ui/definitions.h"

namespace pavolin {
namespace {

ControlDefinition Label(const std::string& name, const std::string& caption, Rect place) {
  ControlDefinition control;
  control.kind = ControlKind::Label;
  control.name = name;
  control.text = caption;
  control.place = place;
  return control;
}

ControlDefinition EditBox(const std::string& name, Rect place, bool multi_line) {
  ControlDefinition control;
  control.kind = ControlKind::EditBox;
  control.name = name;
  control.place = place;
  control.multi_line = multi_line;
  return control;
}

}  // namespace

WindowDefinition FeedbackWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::FeedbackWindow;
  window.title = "";
  window.place = {50, 50, 416, 320};

  auto& c = window.controls;
  c.push_back(Label("Label1", "*请输入反馈内容：", {16, 0, 104, 16}));
  c.push_back(EditBox("FeedbackTextBox", {8, 16, 392, 168}, true));
  c.push_back(Label("Label2", "*请填写你的邮箱：", {8, 192, 104, 16}));
  c.push_back(EditBox("FeedbackEmailBox", {112, 184, 288, 24}, false));
  c.push_back(Label("Label3", "你的QQ：", {64, 208, 48, 24}));
  c.push_back(EditBox("FeedbackMessengerBox", {112, 208, 288, 24}, false));

  ControlDefinition warning = Label("Label4", "标有*的必须填，不然会发送失败", {40, 240, 264, 24});
  warning.text_color = 0xFF0000;
  c.push_back(warning);

  ControlDefinition send;
  send.kind = ControlKind::Button;
  send.name = "Button1";
  send.text = "发送";
  send.place = {272, 232, 128, 40};
  send.bindings = {{Event::Clicked, "Feedback.Send"}};
  c.push_back(send);
  return window;
}

}  // namespace pavolin
