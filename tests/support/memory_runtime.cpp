/*
 * Implements a window runtime for tests with no real widgets: loading a window builds one property
 * map per control from its definition, plus an entry under "" for the window itself, then raises
 * Created. Property reads and writes go through these maps, and loads, destroys, writes, messages
 * and browser actions are appended to the public log as text. The test-facing methods such as
 * Click, Tick, Type and RequestNewWindow find the control and raise the matching event through the
 * base class, so handlers run as they would for user input. The on_message and on_file_dialog
 * callbacks stand in for modal boxes.
 */
#include "tests/support/memory_runtime.h"

#include <algorithm>

#include "tests/support/common/window_names.h"
#include "tests/support/find_by_caption.h"

namespace pavolin::testing {
namespace {

// Property names as written in log lines such as "set MainWindow.Text=..."; an unlisted value
// gives an empty name.
const char* PropertyName(Property property) {
  switch (property) {
    case Property::Width:
      return "Width";
    case Property::Height:
      return "Height";
    case Property::Placement:
      return "Placement";
    case Property::Visible:
      return "Visible";
    case Property::Disabled:
      return "Disabled";
    case Property::Text:
      return "Text";
    case Property::TimerPeriod:
      return "TimerPeriod";
    case Property::Picture:
      return "Picture";
    case Property::FileName:
      return "FileName";
    case Property::Address:
      return "Address";
    case Property::NewWindowAddress:
      return "NewWindowAddress";
  }
  return "";
}

// Renders a value for the log: booleans as true or false, byte blocks by size only (e.g. "2048
// bytes") rather than their content, and anything else through AsText.
std::string Show(const Value& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* bytes = std::get_if<Bytes>(&value)) {
    return std::to_string(bytes->size()) + " bytes";
  }
  return AsText(value);
}

}  // namespace

MemoryRuntime::MemoryRuntime(std::vector<WindowDefinition> definitions)
    : WindowRuntime(std::move(definitions)) {}

void MemoryRuntime::LoadWindow(WindowId window) {
  const WindowDefinition* definition = Definition(window);
  // An identifier with no definition is ignored and nothing is logged.
  if (definition == nullptr) return;
  // Reloading destroys first, so the log shows destroy then load, and every property returns to
  // its defined starting value.
  if (IsLoaded(window)) DestroyWindow(window);
  LoadedWindow loaded;
  // The window's own entry: it starts visible and enabled, with placement 1 and its title as text.
  loaded.controls[""] = {{Property::Width, std::int64_t{definition->place.width}},
                         {Property::Height, std::int64_t{definition->place.height}},
                         {Property::Placement, std::int64_t{1}},
                         {Property::Visible, true},
                         {Property::Disabled, false},
                         {Property::Text, definition->title}};
  for (const auto& control : definition->controls) {
    // operator[] creates the entry; controls sharing a name share one map, and later definitions
    // overwrite earlier values.
    Properties& p = loaded.controls[control.name];
    p[Property::Visible] = true;
    p[Property::Disabled] = false;
    p[Property::Width] = std::int64_t{control.place.width};
    p[Property::Height] = std::int64_t{control.place.height};
    p[Property::Text] = control.text;
    if (control.kind == ControlKind::Timer)
      p[Property::TimerPeriod] = std::int64_t{control.timer_period};
    if (control.kind == ControlKind::Browser) p[Property::Address] = control.start_address;
    // A file dialog starts with the picture of the control named as its parent, or an empty name
    // when no such control exists.
    if (control.kind == ControlKind::FileDialog) {
      const ControlDefinition* holder = definition->Find(control.parent);
      p[Property::FileName] = holder ? holder->picture : std::string();
    }
  }
  // Stored before Created is raised, so Created handlers can already read and set properties.
  windows_[window] = std::move(loaded);
  log.push_back(std::string("load ") + WindowName(window));
  Raise(window, "", Event::Created);
}

void MemoryRuntime::DestroyWindow(WindowId window) {
  // Only a loaded window gets a destroy entry; destroying twice logs once.
  if (windows_.erase(window) > 0) log.push_back(std::string("destroy ") + WindowName(window));
}

bool MemoryRuntime::IsLoaded(WindowId window) const { return windows_.count(window) > 0; }

void MemoryRuntime::ShowMessage(const std::string& text, const std::optional<std::string>& title) {
  Message message{text, title};
  messages.push_back(message);
  log.push_back("message " + text);
  // The callback runs after the message is recorded, so a test can already see it in messages from
  // inside the callback.
  if (on_message) on_message(message);
}

Value MemoryRuntime::GetProperty(WindowId window, const std::string& target, Property property) {
  auto w = windows_.find(window);
  // An unknown window, control or property yields a default Value rather than an error.
  if (w == windows_.end()) return {};
  auto c = w->second.controls.find(target);
  if (c == w->second.controls.end()) return {};
  auto p = c->second.find(property);
  return p == c->second.end() ? Value{} : p->second;
}

void MemoryRuntime::SetProperty(WindowId window, const std::string& target, Property property,
                                Value value) {
  auto w = windows_.find(window);
  if (w == windows_.end()) return;
  auto c = w->second.controls.find(target);
  if (c == w->second.controls.end()) return;
  // A placement that NamesAPlacement rejects is dropped without logging, and the old value stays.
  if (property == Property::Placement && !NamesAPlacement(AsInt(value))) return;
  // where is "Window" for the window itself and "Window.Control" otherwise, e.g.
  // "MainWindow.BrowserView".
  const std::string where = std::string(WindowName(window)) + (target.empty() ? "" : ".") + target;
  log.push_back("set " + where + "." + PropertyName(property) + "=" + Show(value));
  // Each address write is appended, so navigating to the same page twice records it twice.
  if (property == Property::Address) addresses[where].push_back(AsText(value));
  c->second[property] = std::move(value);
}

void MemoryRuntime::OpenFileDialog(WindowId window, const std::string& dialog) {
  if (!IsLoaded(window)) return;
  log.push_back("dialog " + dialog);
  // The dialog is logged even when no callback is set, and then its FileName stays as it was.
  if (on_file_dialog) on_file_dialog(window, dialog);
}

void MemoryRuntime::GoBack(WindowId window, const std::string& browser) {
  if (IsLoaded(window)) log.push_back("back " + browser);
}

void MemoryRuntime::GoForward(WindowId window, const std::string& browser) {
  if (IsLoaded(window)) log.push_back("forward " + browser);
}

void MemoryRuntime::Refresh(WindowId window, const std::string& browser) {
  if (IsLoaded(window)) log.push_back("refresh " + browser);
}

const ControlDefinition* MemoryRuntime::FindControl(WindowId window,
                                                    const std::string& name_or_caption,
                                                    ControlKind kind) const {
  if (!IsLoaded(window)) return nullptr;
  const WindowDefinition* definition = Definition(window);
  // A control whose name matches but whose kind differs is passed over in favour of a caption
  // match.
  const ControlDefinition* named = definition->Find(name_or_caption);
  if (named != nullptr && named->kind == kind) return named;
  return FindByCaption(*definition, name_or_caption, kind);
}

bool MemoryRuntime::Click(WindowId window, const std::string& name_or_caption) {
  const ControlDefinition* control = FindControl(window, name_or_caption, ControlKind::Button);
  if (control == nullptr) return false;
  Raise(window, control->name, Event::Clicked);
  return true;
}

bool MemoryRuntime::Select(WindowId window, const std::string& name_or_caption) {
  const ControlDefinition* control = FindControl(window, name_or_caption, ControlKind::MenuItem);
  if (control == nullptr) return false;
  Raise(window, control->name, Event::Selected);
  return true;
}

bool MemoryRuntime::PressPicture(WindowId window, const std::string& name_or_caption) {
  const ControlDefinition* control = FindControl(window, name_or_caption, ControlKind::PictureBox);
  if (control == nullptr) return false;
  Raise(window, control->name, Event::LeftMousePressed);
  return true;
}

bool MemoryRuntime::Tick(WindowId window, const std::string& timer) {
  // A period of zero or below counts as stopped, and no Tick is raised.
  if (GetInt(window, timer, Property::TimerPeriod) <= 0) return false;
  Raise(window, timer, Event::Tick);
  return true;
}

bool MemoryRuntime::RequestNewWindow(WindowId window, const std::string& browser,
                                     const std::string& address) {
  auto w = windows_.find(window);
  if (w == windows_.end()) return false;
  // The address is readable by the NewWindow handler only while Raise runs.
  w->second.controls[browser][Property::NewWindowAddress] = address;
  const bool result = Raise(window, browser, Event::NewWindow);
  // Looked up again because the handler may have destroyed or reloaded the window, which would
  // leave w invalid.
  auto again = windows_.find(window);
  if (again != windows_.end()) again->second.controls[browser].erase(Property::NewWindowAddress);
  return result;
}

void MemoryRuntime::Resize(WindowId window, int width, int height) {
  auto w = windows_.find(window);
  if (w == windows_.end()) return;
  // Written directly rather than through SetProperty, so a resize leaves no set entry in the log.
  w->second.controls[""][Property::Width] = std::int64_t{width};
  w->second.controls[""][Property::Height] = std::int64_t{height};
  Raise(window, "", Event::PositionChanged);
}

// Raises no event; the window is simply removed.
void MemoryRuntime::CloseByFrame(WindowId window) { DestroyWindow(window); }

void MemoryRuntime::Type(WindowId window, const std::string& control, const std::string& text) {
  if (!IsLoaded(window)) return;
  // Goes through SetProperty, so the new text is logged and stored before TextChanged is raised.
  SetProperty(window, control, Property::Text, text);
  Raise(window, control, Event::TextChanged);
}

int MemoryRuntime::LoadsOf(WindowId window) const {
  const std::string entry = std::string("load ") + WindowName(window);
  // Counts exact log entries, so a window loaded three times gives 3.
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

}  // namespace pavolin::testing
