#include "ui/definitions.h"

namespace pavolin {

WindowDefinition TimeLimitWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::TimeLimitWindow;
  window.title = "";
  window.place = {50, 50, 226, 139};
  window.bindings = {{Event::Created, "TimeLimit.Created"}};

  auto& c = window.controls;

  ControlDefinition allowed;
  allowed.kind = ControlKind::Label;
  allowed.name = "Label1";
  allowed.place = {8, 0, 80, 24};
  allowed.text = "允许孩子玩：";
  c.push_back(allowed);

  ControlDefinition limit;
  limit.kind = ControlKind::EditBox;
  limit.name = "EditBox1";
  limit.place = {8, 24, 176, 24};
  limit.text = "30（测试版本不允许修改时间）";
  limit.read_only = true;
  c.push_back(limit);

  ControlDefinition minutes;
  minutes.kind = ControlKind::Label;
  minutes.name = "Label2";
  minutes.place = {176, 24, 40, 24};
  minutes.text = "分钟";
  c.push_back(minutes);

  // Never started and bound to nothing.
  ControlDefinition timer;
  timer.kind = ControlKind::Timer;
  timer.name = "Timer1";
  timer.place = {8, 40, 48, 48};
  c.push_back(timer);

  ControlDefinition ok;
  ok.kind = ControlKind::Button;
  ok.name = "Button1";
  ok.place = {8, 48, 200, 32};
  ok.text = "OK";
  ok.bindings = {{Event::Clicked, "TimeLimit.Ok"}};
  c.push_back(ok);
  return window;
}

}  // namespace pavolin
