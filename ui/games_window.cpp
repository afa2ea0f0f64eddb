#include <string>

#include "ui/definitions.h"

namespace pavolin {
namespace {

ControlDefinition GameButton(int ordinal, const std::string& caption, int top) {
  ControlDefinition button;
  button.kind = ControlKind::Button;
  button.name = "Button" + std::to_string(ordinal);
  button.text = caption;
  button.place = {8, top, 136, 32};
  button.bindings = {{Event::Clicked, "Games." + std::to_string(ordinal)}};
  return button;
}

}  // namespace

WindowDefinition GamesWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::GamesWindow;
  window.title = "游戏";
  window.place = {50, 50, 364, 250};
  window.frame = FrameKind::FixedClose;

  ControlDefinition label;
  label.kind = ControlKind::Label;
  label.name = "Label1";
  label.text = "推荐游戏";
  label.place = {208, 0, 64, 24};
  window.controls.push_back(label);

  ControlDefinition picture;
  picture.kind = ControlKind::PictureBox;
  picture.name = "PictureBox1";
  picture.place = {152, 24, 200, 184};
  picture.picture = ":/pictures/games.jpg";
  picture.bindings = {{Event::LeftMousePressed, "Games.Picture"}};
  window.controls.push_back(picture);

  window.controls.push_back(GameButton(1, "4399", 16));
  window.controls.push_back(GameButton(2, "7K7K", 56));
  window.controls.push_back(GameButton(3, "3366", 96));
  window.controls.push_back(GameButton(4, "洛克王国", 136));
  window.controls.push_back(GameButton(5, "网页游戏", 176));
  return window;
}

}  // namespace pavolin
