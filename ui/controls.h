// Builders for the windows and controls of the definitions.
#pragma once

#include <string>

#include "platform/window_definition.h"

namespace pavolin {

// Every window opens at 50,50; its size is the outer size.
WindowDefinition Window(WindowId id, const std::string& title, int width, int height,
                        FrameKind frame = FrameKind::Default);

// Used directly for kinds without their own builder; place and text default to empty.
ControlDefinition Control(ControlKind kind, const std::string& name, Rect place = {},
                          const std::string& text = {});
// Leaving on_click empty gives a button with no Clicked binding.
ControlDefinition Button(const std::string& name, const std::string& caption, Rect place,
                         const std::string& on_click = {});
ControlDefinition Label(const std::string& name, const std::string& caption, Rect place);
ControlDefinition EditBox(const std::string& name, Rect place, const std::string& text = {});
ControlDefinition PictureBox(const std::string& name, Rect place, const std::string& picture,
                             const std::string& on_press = {});
// A timer has no place or text, only its name and an optional Tick handler.
ControlDefinition Timer(const std::string& name, const std::string& on_tick = {});
ControlDefinition Menu(const std::string& name, const std::string& caption);
// `menu` is the parent menu's name, not its caption; an empty on_select gives no binding.
ControlDefinition MenuItem(const std::string& name, const std::string& menu,
                           const std::string& caption, const std::string& on_select = {});

}  // namespace pavolin
