/*
 * Builds the fixed-size games window from a heading, a picture keyed Games.Picture and five
 * buttons generated in a loop. The buttons sit in a column to the left of the picture, whose left
 * edge of 152 clears the 8 + 136 button span.
 */
#include <string>

#include "ui/controls.h"
#include "ui/definitions.h"

namespace pavolin {
WindowDefinition GamesWindowDefinition() {
  WindowDefinition window = Window(WindowId::GamesWindow, "游戏", 364, 250, FrameKind::FixedClose);
  window.controls.push_back(Label("Label1", "推荐游戏", {208, 0, 64, 24}));
  window.controls.push_back(
      PictureBox("PictureBox1", {152, 24, 200, 184}, ":/pictures/games.jpg", "Games.Picture"));
  // One column of equal buttons, 40 pixels apart.
  int ordinal = 1;
  for (const char* caption : {"4399", "7K7K", "3366", "洛克王国", "网页游戏"}) {
    // The ordinal feeds both the name and the key, so the third caption becomes Button3 with key
    // Games.3 at top 16 + 40 * 2 = 96.
    const std::string n = std::to_string(ordinal);
    window.controls.push_back(
        Button("Button" + n, caption, {8, 16 + 40 * (ordinal - 1), 136, 32}, "Games." + n));
    ++ordinal;
  }
  return window;
}

}  // namespace pavolin
