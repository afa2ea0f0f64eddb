#include "ui/controls.h"
#include "ui/definitions.h"

namespace pavolin {
WindowDefinition TuneUpWindowDefinition() {
  WindowDefinition window =
      Window(WindowId::TuneUpWindow, "优化游戏", 161, 136, FrameKind::FixedClose);

  window.controls.push_back(Button("Button1", "清空缓存", {8, 0, 136, 32}, "TuneUp.ClearCache"));
  window.controls.push_back(
      Button("Button2", "启动加速系统", {8, 32, 136, 32}, "TuneUp.StartSpeedUp"));
  window.controls.push_back(Button("Button3", "网速优化", {8, 64, 136, 32}, "TuneUp.NetSpeed"));

  // Carried by the window but idle: period 0, no handler, started by nothing.
  window.controls.push_back(Timer("Timer1"));
  return window;
}

}  // namespace pavolin
