/*
 * Builds the time-limit window: a read-only box showing a fixed value with a note, its two labels,
 * an idle timer and an OK button keyed TimeLimit.Ok.
 */
#include "ui/controls.h"
#include "ui/definitions.h"

namespace pavolin {

WindowDefinition TimeLimitWindowDefinition() {
  WindowDefinition window = Window(WindowId::TimeLimitWindow, "", 226, 139);
  window.bindings = {{Event::Created, "TimeLimit.Created"}};

  auto& c = window.controls;

  c.push_back(Label("Label1", "允许孩子玩：", {8, 0, 80, 24}));
  // Because the box is read-only, the value shown stays the initial text given here.
  ControlDefinition limit = EditBox("EditBox1", {8, 24, 176, 24}, "30（测试版本不允许修改时间）");
  limit.read_only = true;
  c.push_back(limit);
  c.push_back(Label("Label2", "分钟", {176, 24, 40, 24}));

  // Never started and bound to nothing.
  ControlDefinition timer = Timer("Timer1");
  timer.place = {8, 40, 48, 48};
  c.push_back(timer);

  c.push_back(Button("Button1", "OK", {8, 48, 200, 32}, "TimeLimit.Ok"));
  return window;
}

}  // namespace pavolin
