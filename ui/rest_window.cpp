/*
 * Builds the rest window from a picture filling its top, plus a close button, countdown label,
 * start button and countdown timer all parented to that picture. A reminder label sits below it.
 * The created event, start, close and timer ticks all go to Rest.* keys.
 */
#include "ui/controls.h"
#include "ui/definitions.h"

namespace pavolin {

WindowDefinition RestWindowDefinition() {
  // No minimise button: the child always finds the start button that brings
  // the pages back.
  WindowDefinition window =
      Window(WindowId::RestWindow, "绿色图片", 806, 565, FrameKind::FixedClose);
  window.bindings = {{Event::Created, "Rest.Created"}};

  auto& c = window.controls;

  const ControlDefinition picture =
      PictureBox("PictureBox1", {0, 0, 800, 512}, ":/pictures/rest.jpg");
  c.push_back(picture);

  // Left 728 plus width 72 puts the button's right edge at 800, the picture's width.
  ControlDefinition close = Button("Button1", "关闭窗口", {728, 0, 72, 32}, "Rest.Close");
  close.parent = picture.name;
  c.push_back(close);

  // The label only holds the initial text 120; nothing in this definition changes it.
  ControlDefinition count = Label("CountdownLabel", "120", {8, 8, 160, 80});
  count.parent = picture.name;
  count.transparent = true;
  count.font = FontSpec{"黑体", 96, 700};
  count.text_color = 0xFFFFFF;
  c.push_back(count);

  ControlDefinition start =
      Button("Button2", "开始倒计时（不点击可能会无法玩哦）", {24, 88, 136, 32}, "Rest.Start");
  start.parent = picture.name;
  c.push_back(start);

  ControlDefinition timer = Timer("CountdownTimer", "Rest.CountdownTick");
  timer.parent = picture.name;
  c.push_back(timer);

  // Top 512 equals the picture's height, which places this line directly beneath it.
  c.push_back(
      Label("Label1",
            "请看点绿色的东西，让眼睛休息下吧！带上眼镜的感觉的很不好的哦！（2分钟后可以继续玩）"
            "做个诚实的孩子，倒计时完毕后在关闭窗口哦！",
            {24, 512, 752, 24}));
  return window;
}

}  // namespace pavolin
