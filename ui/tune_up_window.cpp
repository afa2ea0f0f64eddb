#include <string>

#include "ui/definitions.h"

namespace pavolin {
namespace {

ControlDefinition Button(const std::string& name, const std::string& caption, Rect place,
                         const std::string& handler) {
  ControlDefinition control;
  control.kind = ControlKind::Button;
  control.name = name;
  control.text = caption;
  control.place = place;
  control.bindings = {{Event::Clicked, handler}};
  return control;
}

}  // namespace

WindowDefinition TuneUpWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::TuneUpWindow;
  window.title = "优化游戏";
  window.place = {50, 50, 161, 136};
  window.frame = FrameKind::FixedClose;

  window.controls.push_back(Button("Button1", "清空缓存", {8, 0, 136, 32}, "TuneUp.ClearCache"));
  window.controls.push_back(
      Button("Button2", "启动加速系统", {8, 32, 136, 32}, "TuneUp.StartSpeedUp"));
  window.controls.push_back(Button("Button3", "网速优化", {8, 64, 136, 32}, "TuneUp.NetSpeed"));

  // Carried by the window but idle: period 0, no handler, started by nothing.
  ControlDefinition timer;
  timer.kind = ControlKind::Timer;
  timer.name = "Timer1";
  window.controls.push_back(timer);
  return window;
}

}  // namespace pavolin
