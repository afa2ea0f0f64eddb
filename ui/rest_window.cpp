#include "ui/definitions.h"

namespace pavolin {

WindowDefinition RestWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::RestWindow;
  window.title = "绿色图片";
  window.place = {50, 50, 806, 565};
  // No minimise button and above the other windows: the child always finds
  // the start button that brings the pages back.
  window.frame = FrameKind::FixedClose;
  window.stays_on_top = true;
  window.bindings = {{Event::Created, "Rest.Created"}};

  auto& c = window.controls;

  ControlDefinition picture;
  picture.kind = ControlKind::PictureBox;
  picture.name = "PictureBox1";
  picture.place = {0, 0, 800, 512};
  picture.picture = ":/pictures/rest.jpg";
  c.push_back(picture);

  ControlDefinition close;
  close.kind = ControlKind::Button;
  close.name = "Button1";
  close.parent = picture.name;
  close.place = {728, 0, 72, 32};
  close.text = "关闭窗口";
  close.bindings = {{Event::Clicked, "Rest.Close"}};
  c.push_back(close);

  ControlDefinition count;
  count.kind = ControlKind::Label;
  count.name = "CountdownLabel";
  count.parent = picture.name;
  count.place = {8, 8, 160, 80};
  count.text = "120";
  count.transparent = true;
  count.font = FontSpec{"黑体", 96, 700};
  count.text_color = 0xFFFFFF;
  c.push_back(count);

  ControlDefinition start;
  start.kind = ControlKind::Button;
  start.name = "Button2";
  start.parent = picture.name;
  start.place = {24, 88, 136, 32};
  start.text = "开始倒计时（不点击可能会无法玩哦）";
  start.bindings = {{Event::Clicked, "Rest.Start"}};
  c.push_back(start);

  ControlDefinition timer;
  timer.kind = ControlKind::Timer;
  timer.name = "CountdownTimer";
  timer.parent = picture.name;
  timer.timer_period = 0;
  timer.bindings = {{Event::Tick, "Rest.CountdownTick"}};
  c.push_back(timer);

  ControlDefinition advice;
  advice.kind = ControlKind::Label;
  advice.name = "Label1";
  advice.place = {24, 512, 752, 24};
  advice.text =
      "请看点绿色的东西，让眼睛休息下吧！带上眼镜的感觉的很不好的哦！（2分钟后可以继续玩）"
      "做个诚实的孩子，倒计时完毕后在关闭窗口哦！";
  c.push_back(advice);
  return window;
}

}  // namespace pavolin
