// Window definitions: plain data that both runtimes build windows from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pavolin {

enum class WindowId {
  MainWindow,
  SettingsWindow,
  TuneUpWindow,
  GamesWindow,
  RestWindow,
  TimeLimitWindow,
  ParentsNoticeWindow,
  LearningWindow,
  FeedbackWindow,
};

// Every window, the main window first.
inline constexpr WindowId kAllWindows[] = {
    WindowId::MainWindow,          WindowId::SettingsWindow, WindowId::TuneUpWindow,
    WindowId::GamesWindow,         WindowId::RestWindow,     WindowId::TimeLimitWindow,
    WindowId::ParentsNoticeWindow, WindowId::LearningWindow, WindowId::FeedbackWindow};

enum class Property {
  Width,
  Height,
  Placement,
  Visible,
  Disabled,
  Text,
  TimerPeriod,
  Picture,
  FileName,
  Address,
  NewWindowAddress,
};

// The values of a window's Placement property; a write of any other number
// changes nothing.
enum class Placement : std::int64_t { Normal = 1, Minimised = 2, Maximised = 3 };

constexpr bool NamesAPlacement(std::int64_t value) {
  return value >= static_cast<std::int64_t>(Placement::Normal) &&
         value <= static_cast<std::int64_t>(Placement::Maximised);
}

enum class Event {
  Created,
  PositionChanged,
  Clicked,
  Tick,
  Selected,
  TextChanged,
  LeftMousePressed,
  NewWindow,
};

enum class ControlKind {
  Button,
  Label,
  HyperlinkLabel,
  EditBox,
  ComboBox,
  PictureBox,
  Timer,
  FileDialog,
  Browser,
  Menu,
  MenuItem,
};

// Title-bar buttons and whether the user may resize.
enum class FrameKind {
  Sizable,        // minimise, maximise, close; resizable
  FixedClose,     // close only; fixed size
  FixedMinClose,  // minimise and close; fixed size
  Default,        // the definition sets nothing of its own
};

enum class Cursor { Default, Hand };

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Binding {
  Event event;
  std::string handler;  // key in the HandlerTable
};

struct FontSpec {
  std::string family;    // Windows face name; the Qt runtime maps it to an installed face
  int pixel_height = 0;  // character height in pixels, 0 = default size
  int weight = 400;
};

struct ControlDefinition {
  ControlKind kind = ControlKind::Button;
  std::string name;
  // A picture box that holds the control, or the menu of a menu item; empty: the window.
  std::string parent;
  Rect place;
  std::string text;                // caption or initial text
  std::vector<std::string> items;  // combo box list
  std::string picture;             // resource path of the initial picture
  std::optional<FontSpec> font;
  Cursor cursor = Cursor::Default;
  int timer_period = 0;
  std::string start_address;                // browser controls
  std::string link;                         // hyperlink labels
  bool transparent = false;                 // labels
  bool multi_line = false;                  // edit boxes
  bool read_only = false;                   // edit boxes
  bool masked = false;                      // edit boxes
  std::optional<std::uint32_t> text_color;  // 0xRRGGBB
  std::vector<Binding> bindings;
};

struct WindowDefinition {
  WindowId id = WindowId::MainWindow;
  std::string title;
  Rect place;  // outer place and size: frame, title bar and menu bar included
  FrameKind frame = FrameKind::Default;
  std::vector<ControlDefinition> controls;
  std::vector<Binding> bindings;  // events of the window itself

  const ControlDefinition* Find(const std::string& name) const;
};

}  // namespace pavolin
