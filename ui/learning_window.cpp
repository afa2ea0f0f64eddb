#include <string>

#include "ui/definitions.h"

namespace pavolin {

WindowDefinition LearningWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::LearningWindow;
  window.title = "小学生学习系统";
  window.place = {50, 50, 813, 615};
  window.frame = FrameKind::FixedMinClose;

  // No start address and no NewWindow binding: the view stays empty until a
  // button writes its address.
  ControlDefinition view;
  view.kind = ControlKind::Browser;
  view.name = "LearningBrowserView";
  view.place = {136, 8, 664, 560};
  window.controls.push_back(view);

  struct Row {
    const char* caption;
    int height;
  };
  constexpr Row kColumn[] = {{"儿童学习小游戏", 40}, {"减法游戏", 40}, {"加法游戏", 40},
                             {"乘法游戏", 40},       {"作文大全", 40}, {"拼音学习", 32},
                             {"英语单词练习", 32},   {"英语作文", 32}, {"小学生作文（高年级）", 32},
                             {"拼音声母表", 32}};
  int top = 0;
  int ordinal = 1;
  for (const Row& row : kColumn) {
    ControlDefinition button;
    button.kind = ControlKind::Button;
    button.name = "Button" + std::to_string(ordinal);
    button.text = row.caption;
    button.place = {8, top, 128, row.height};
    button.bindings = {{Event::Clicked, "Learning." + std::to_string(ordinal)}};
    window.controls.push_back(button);
    top += row.height;
    ++ordinal;
  }
  return window;
}

}  // namespace pavolin
