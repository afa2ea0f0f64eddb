// A window runtime without widgets: controls are property maps, timers and
// clicks are driven by the test, message boxes are answered by a callback.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_runtime.h"

namespace pavolin::testing {

struct Message {
  std::string text;
  std::optional<std::string> title;
};

class MemoryRuntime : public WindowRuntime {
 public:
  explicit MemoryRuntime(std::vector<WindowDefinition> definitions);

  void LoadWindow(WindowId window) override;
  void DestroyWindow(WindowId window) override;
  bool IsLoaded(WindowId window) const override;
  void ShowMessage(const std::string& text, const std::optional<std::string>& title) override;
  Value GetProperty(WindowId window, const std::string& target, Property property) override;
  void SetProperty(WindowId window, const std::string& target, Property property,
                   Value value) override;
  void OpenFileDialog(WindowId window, const std::string& dialog) override;
  void GoBack(WindowId window, const std::string& browser) override;
  void GoForward(WindowId window, const std::string& browser) override;
  void Refresh(WindowId window, const std::string& browser) override;

  // --- driven by tests ---
  // Runs while a message box is "open"; the box closes when it returns.
  std::function<void(const Message&)> on_message;
  // Runs while the file dialog is "open"; it may set the dialog's FileName.
  std::function<void(WindowId, const std::string&)> on_file_dialog;

  // Clicks the button (or selects the menu item) with this name or caption.
  // False when the window is not loaded or has no such control.
  bool Click(WindowId window, const std::string& name_or_caption);
  bool Select(WindowId window, const std::string& name_or_caption);
  bool PressPicture(WindowId window, const std::string& name_or_caption);
  // One expiry of a running timer: nothing when it is stopped or its window is gone.
  bool Tick(WindowId window, const std::string& timer);
  // A page of the browser asks for a new window; returns the handler's result.
  bool RequestNewWindow(WindowId window, const std::string& browser, const std::string& address);
  // The user moves or resizes the window.
  void Resize(WindowId window, int width, int height);
  // The user closes the window through its frame.
  void CloseByFrame(WindowId window);
  // The user types into an edit box (raises TextChanged).
  void Type(WindowId window, const std::string& control, const std::string& text);

  // Everything that happened, in order: "load RestWindow", "destroy RestWindow",
  // "message TEXT", "set MainWindow.BrowserView.Address=VALUE", "back BrowserView", ...
  std::vector<std::string> log;
  std::vector<Message> messages;
  // Every value written to a browser's Address, keyed "Window.Control".
  std::map<std::string, std::vector<std::string>> addresses;
  int LoadsOf(WindowId window) const;

 private:
  using Properties = std::map<Property, Value>;
  struct LoadedWindow {
    std::map<std::string, Properties> controls;  // "" is the window itself
  };
  const ControlDefinition* FindControl(WindowId window, const std::string& name_or_caption,
                                       ControlKind kind) const;
  std::map<WindowId, LoadedWindow> windows_;
};

}  // namespace pavolin::testing
