// The window runtime seam: what handlers may do to windows and controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/window_definition.h"

namespace pavolin {

using Bytes = std::vector<std::uint8_t>;

// The most the picture box's decoder allocates for one picture, and so the
// largest file that is read to be shown as one: a larger file gives no picture.
constexpr std::size_t kLargestPicture = std::size_t{128} << 20;

// A property value. Reads of something that is not there give std::monostate,
// which every accessor below reads as the empty text, 0 or false.
using Value = std::variant<std::monostate, bool, std::int64_t, std::string, Bytes>;

std::string AsText(const Value& value);
std::int64_t AsInt(const Value& value);
bool AsBool(const Value& value);
Bytes AsBytes(const Value& value);
// Takes the bytes out of a value that is done with, without copying them.
Bytes AsBytes(Value&& value);

struct Context;

// Every handler has the one parameter; only NewWindow handlers' results are read.
using Handler = std::function<bool(Context&)>;

class HandlerTable {
 public:
  void Add(const std::string& name, Handler handler);
  void Add(const std::string& name, void (*handler)(Context&));
  const Handler* Find(const std::string& name) const;

 private:
  std::map<std::string, Handler> handlers_;
};

// The operations handlers reach windows and controls through. An empty target
// names the window itself.
class WindowRuntime {
 public:
  explicit WindowRuntime(std::vector<WindowDefinition> definitions);
  virtual ~WindowRuntime() = default;
  WindowRuntime(const WindowRuntime&) = delete;
  WindowRuntime& operator=(const WindowRuntime&) = delete;

  // Builds the window anew from its definition (an open one is destroyed
  // first), raises Created, shows it and brings it to the front.
  virtual void LoadWindow(WindowId window) = 0;
  virtual void DestroyWindow(WindowId window) = 0;
  virtual bool IsLoaded(WindowId window) const = 0;
  // Modal; returns once the box is closed. No title: the program's name.
  virtual void ShowMessage(const std::string& text,
                           const std::optional<std::string>& title = std::nullopt) = 0;
  virtual Value GetProperty(WindowId window, const std::string& target, Property property) = 0;
  // The value is the runtime's to keep: a caller that is done with a large
  // value moves it in.
  virtual void SetProperty(WindowId window, const std::string& target, Property property,
                           Value value) = 0;
  virtual void OpenFileDialog(WindowId window, const std::string& dialog) = 0;
  virtual void GoBack(WindowId window, const std::string& browser) = 0;
  virtual void GoForward(WindowId window, const std::string& browser) = 0;
  virtual void Refresh(WindowId window, const std::string& browser) = 0;

  // Shorthands for the common reads.
  std::string GetText(WindowId window, const std::string& target, Property property);
  std::int64_t GetInt(WindowId window, const std::string& target, Property property);

  // Wires events to handlers; until then, and for unbound events, nothing runs.
  void Attach(const HandlerTable* handlers, Context* context);

  const WindowDefinition* Definition(WindowId window) const;
  // The definition a window is built from; tests and benchmarks may change it
  // before loading (a local start page, shorter timer periods).
  WindowDefinition* MutableDefinition(WindowId window);

  // Runs the handler bound to the event; false when none is bound or it
  // returned false. Timer ticks that come while the same timer's handler is
  // still running (inside one of its message boxes) are dropped, so no tick
  // shows its message twice or stacks up behind a box.
  bool Raise(WindowId window, const std::string& control, Event event);

 private:
  std::vector<WindowDefinition> definitions_;
  const HandlerTable* handlers_ = nullptr;
  Context* context_ = nullptr;
  std::vector<std::pair<WindowId, std::string>> running_ticks_;
};

}  // namespace pavolin
