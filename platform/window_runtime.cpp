/*
 * Converts property values between the variant's alternatives, keeps handlers by name and runs the
 * handler bound to a window or control event. Raise finds the window's definition, takes the named
 * control's bindings (or the window's own when the control name is empty), resolves the bound name
 * through the attached HandlerTable and calls it with the attached Context. Tick events are
 * guarded per window and control through running_ticks_, so a tick arriving while the same timer's
 * handler still runs is dropped. Definition and MutableDefinition return pointers into the
 * runtime's own vector.
 */
#include "platform/window_runtime.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace pavolin {

// The first control with the name wins, so a later duplicate is never found.
const ControlDefinition* WindowDefinition::Find(const std::string& name) const {
  for (const auto& control : controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

std::string AsText(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  return {};
}

// from_chars skips no blanks and stops at the first non-digit: "42abc" gives 42, while " 5", "abc"
// or an out-of-range number leave the 0.
std::int64_t AsInt(const Value& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
  if (const auto* text = std::get_if<std::string>(&value)) {
    std::int64_t result = 0;
    std::from_chars(text->data(), text->data() + text->size(), result);
    return result;
  }
  return 0;
}

// Text never counts as true, not even "1".
bool AsBool(const Value& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number != 0;
  return false;
}

Bytes AsBytes(const Value& value) {
  if (const auto* bytes = std::get_if<Bytes>(&value)) return *bytes;
  if (const auto* text = std::get_if<std::string>(&value)) return Bytes(text->begin(), text->end());
  return {};
}

// Only a Bytes alternative is moved out; text is copied through the const overload.
Bytes AsBytes(Value&& value) {
  if (auto* bytes = std::get_if<Bytes>(&value)) return std::move(*bytes);
  return AsBytes(value);
}

void HandlerTable::Add(const std::string& name, Handler handler) {
  handlers_[name] = std::move(handler);
}

// A plain function is wrapped to return false, so Raise always reports false for it.
void HandlerTable::Add(const std::string& name, void (*handler)(Context&)) {
  handlers_[name] = [handler](Context& context) {
    handler(context);
    return false;
  };
}

const Handler* HandlerTable::Find(const std::string& name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

WindowRuntime::WindowRuntime(std::vector<WindowDefinition> definitions)
    : definitions_(std::move(definitions)) {}

std::string WindowRuntime::GetText(WindowId window, const std::string& target, Property property) {
  return AsText(GetProperty(window, target, property));
}

std::int64_t WindowRuntime::GetInt(WindowId window, const std::string& target, Property property) {
  return AsInt(GetProperty(window, target, property));
}

// Neither pointer is owned; both must stay valid for as long as Raise can be called.
void WindowRuntime::Attach(const HandlerTable* handlers, Context* context) {
  handlers_ = handlers;
  context_ = context;
}

const WindowDefinition* WindowRuntime::Definition(WindowId window) const {
  for (const auto& definition : definitions_) {
    if (definition.id == window) return &definition;
  }
  return nullptr;
}

WindowDefinition* WindowRuntime::MutableDefinition(WindowId window) {
  return const_cast<WindowDefinition*>(Definition(window));
}

bool WindowRuntime::Raise(WindowId window, const std::string& control, Event event) {
  if (handlers_ == nullptr || context_ == nullptr) return false;
  const WindowDefinition* definition = Definition(window);
  if (definition == nullptr) return false;
  const std::vector<Binding>* bindings = &definition->bindings;
  // An empty control name selects the window's own bindings.
  if (!control.empty()) {
    const ControlDefinition* control_definition = definition->Find(control);
    if (control_definition == nullptr) return false;
    bindings = &control_definition->bindings;
  }
  const Handler* handler = nullptr;
  // The last binding for the event decides: bindings Click→"A" then Click→"missing" leave handler
  // null, so Raise returns false.
  for (const auto& binding : *bindings) {
    if (binding.event == event) handler = handlers_->Find(binding.handler);
  }
  if (handler == nullptr) return false;

  if (event != Event::Tick) return (*handler)(*context_);
  const auto key = std::make_pair(window, control);
  if (std::find(running_ticks_.begin(), running_ticks_.end(), key) != running_ticks_.end()) {
    return false;
  }
  running_ticks_.push_back(key);
  // The destructor removes the key however the handler exits, so the timer's next tick can run
  // again.
  struct Done {
    std::vector<std::pair<WindowId, std::string>>& running;
    std::pair<WindowId, std::string> key;
    ~Done() { running.erase(std::find(running.begin(), running.end(), key)); }
  } done{running_ticks_, key};
  return (*handler)(*context_);
}

}  // namespace pavolin
