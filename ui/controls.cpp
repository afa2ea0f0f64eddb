/*
 * Builds window and control definitions as plain values. Control fills the fields every kind
 * shares; the kind-specific builders add a picture or a parent menu and, through Bound, at most
 * one event binding. Each builder returns a new definition, so calls can be nested and listed
 * directly in a window's controls.
 */
#include "ui/controls.h"

namespace pavolin {

WindowDefinition Window(WindowId id, const std::string& title, int width, int height,
                        FrameKind frame) {
  WindowDefinition window;
  window.id = id;
  window.title = title;
  // The width and height given are stored unchanged as the size of the window's place.
  window.place = {50, 50, width, height};
  window.frame = frame;
  return window;
}

ControlDefinition Control(ControlKind kind, const std::string& name, Rect place,
                          const std::string& text) {
  ControlDefinition control;
  control.kind = kind;
  control.name = name;
  control.place = place;
  control.text = text;
  return control;
}

namespace {

// Takes the control by value and returns the changed copy. An empty handler adds no binding, so
// with a defaulted handler argument, Timer("T") has no Tick binding.
ControlDefinition Bound(ControlDefinition control, Event event, const std::string& handler) {
  if (!handler.empty()) control.bindings.push_back({event, handler});
  return control;
}

}  // namespace

ControlDefinition Button(const std::string& name, const std::string& caption, Rect place,
                         const std::string& on_click) {
  // The caption is stored as the control's text.
  return Bound(Control(ControlKind::Button, name, place, caption), Event::Clicked, on_click);
}

ControlDefinition Label(const std::string& name, const std::string& caption, Rect place) {
  return Control(ControlKind::Label, name, place, caption);
}

ControlDefinition EditBox(const std::string& name, Rect place, const std::string& text) {
  return Control(ControlKind::EditBox, name, place, text);
}

ControlDefinition PictureBox(const std::string& name, Rect place, const std::string& picture,
                             const std::string& on_press) {
  // A picture box has no text; the picture goes in its own field.
  ControlDefinition control = Control(ControlKind::PictureBox, name, place);
  control.picture = picture;
  return Bound(control, Event::LeftMousePressed, on_press);
}

ControlDefinition Timer(const std::string& name, const std::string& on_tick) {
  return Bound(Control(ControlKind::Timer, name), Event::Tick, on_tick);
}

ControlDefinition Menu(const std::string& name, const std::string& caption) {
  // Menus and menu items get an empty place.
  return Control(ControlKind::Menu, name, {}, caption);
}

ControlDefinition MenuItem(const std::string& name, const std::string& menu,
                           const std::string& caption, const std::string& on_select) {
  ControlDefinition control = Control(ControlKind::MenuItem, name, {}, caption);
  // An item points to its menu by the menu's name.
  control.parent = menu;
  return Bound(control, Event::Selected, on_select);
}

}  // namespace pavolin
