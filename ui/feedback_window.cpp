/*
 * Builds the feedback form as data: a multi-line content box, email and messenger boxes with their
 * labels, a warning label and a send button keyed Feedback.Send. Rects read {left, top, width,
 * height}, and nothing here checks that the starred fields are filled.
 */
#include "ui/controls.h"
#include "ui/definitions.h"

namespace pavolin {
WindowDefinition FeedbackWindowDefinition() {
  WindowDefinition window = Window(WindowId::FeedbackWindow, "", 416, 320);

  auto& c = window.controls;
  c.push_back(Label("Label1", "*请输入反馈内容：", {16, 0, 104, 16}));
  ControlDefinition feedback = EditBox("FeedbackTextBox", {8, 16, 392, 168});
  feedback.multi_line = true;
  c.push_back(feedback);
  c.push_back(Label("Label2", "*请填写你的邮箱：", {8, 192, 104, 16}));
  c.push_back(EditBox("FeedbackEmailBox", {112, 184, 288, 24}));
  c.push_back(Label("Label3", "你的QQ：", {64, 208, 48, 24}));
  c.push_back(EditBox("FeedbackMessengerBox", {112, 208, 288, 24}));

  ControlDefinition warning = Label("Label4", "标有*的必须填，不然会发送失败", {40, 240, 264, 24});
  warning.text_color = 0xFF0000;
  c.push_back(warning);

  c.push_back(Button("Button1", "发送", {272, 232, 128, 40}, "Feedback.Send"));
  return window;
}

}  // namespace pavolin
