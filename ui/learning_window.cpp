/*
 * Builds the learning window from an empty browser view on the right and a column of ten buttons
 * down its left edge. The column is laid out from a table of captions and heights.
 */
#include <string>

#include "ui/controls.h"
#include "ui/definitions.h"

namespace pavolin {

WindowDefinition LearningWindowDefinition() {
  WindowDefinition window =
      Window(WindowId::LearningWindow, "小学生学习系统", 813, 615, FrameKind::FixedMinClose);

  // No start address and no NewWindow binding: the view stays empty until a
  // button writes its address.
  window.controls.push_back(
      Control(ControlKind::Browser, "LearningBrowserView", {136, 8, 664, 560}));

  struct Row {
    const char* caption;
    int height;
  };
  constexpr Row kColumn[] = {{"儿童学习小游戏", 40}, {"减法游戏", 40}, {"加法游戏", 40},
                             {"乘法游戏", 40},       {"作文大全", 40}, {"拼音学习", 32},
                             {"英语单词练习", 32},   {"英语作文", 32}, {"小学生作文（高年级）", 32},
                             {"拼音声母表", 32}};
  // Each row starts where the previous one ended. Five 40-pixel rows put Button6 at top 200, and
  // the next four 32-pixel rows put Button10 at 328, so the column ends at 360.
  int top = 0;
  int ordinal = 1;
  for (const Row& row : kColumn) {
    const std::string n = std::to_string(ordinal);
    window.controls.push_back(
        Button("Button" + n, row.caption, {8, top, 128, row.height}, "Learning." + n));
    top += row.height;
    ++ordinal;
  }
  return window;
}

}  // namespace pavolin
