// The window runtime on Qt Widgets, with QWebEngineView as the browser control.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>

#include "platform/window_runtime.h"

class QWidget;
class QWebEngineProfile;

namespace pavolin {

class PictureCache;
class RuntimeWindow;

struct QtRuntimeOptions {
  // Where the browser profile keeps cookies and cache. Empty: the program's
  // own persistent profile in the user's data folder.
  QString storage_path;
};

class QtWindowRuntime : public QObject, public WindowRuntime {
 public:
  explicit QtWindowRuntime(std::vector<WindowDefinition> definitions,
                           const QtRuntimeOptions& options = {});
  ~QtWindowRuntime() override;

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

  // Loads MainWindow, runs the message loop until MainWindow is closed and
  // returns the loop's exit status.
  int Run();

  QWebEngineProfile* Profile() const { return profile_; }
  PictureCache& Pictures() const { return *pictures_; }
  // The widget of a loaded window, and the object behind one of its controls
  // (a widget, a QAction for menu items, a QTimer for timers); null when absent.
  QWidget* Window(WindowId window) const;
  QObject* Control(WindowId window, const std::string& name) const;

  // The user closed the window through its frame.
  void OnUserClosed(WindowId window);

 private:
  struct Loaded;
  Loaded* Find(WindowId window) const;
  template <typename Kind>
  Kind* ControlAs(WindowId window, const std::string& name) const {
    return dynamic_cast<Kind*>(Control(window, name));
  }

  QWebEngineProfile* profile_;
  PictureCache* pictures_;
  std::map<WindowId, std::unique_ptr<Loaded>> windows_;
};

}  // namespace pavolin
