// The whole program on the real Qt runtime, for tests with real widgets.
#pragma once

#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop_program.h"
#include "tests/support/common/files_in.h"
#include "tests/support/fakes.h"

class QColor;
class QMessageBox;
class QPushButton;
class QWebEngineView;

namespace pavolin::testing {

struct QtProgramOptions {
  bool real_skin_kit = false;  // the engine library instead of a recording stand-in
  SmtpClient* smtp = nullptr;  // null: a recording stand-in
};

// The desktop program with the test's settings, recording stand-ins for mail
// and, unless told, for the skin kit.
struct QtProgram {
  explicit QtProgram(QtProgramOptions options = {});
  ~QtProgram();

  std::vector<std::string> log;
  // Inside a folder removed only when the test process ends: the web engine
  // still writes into its profile after the runtime has gone.
  QString storage;
  // Real files in a run directory of this program's own, empty at the start.
  FilesIn files;
  RecordingSmtp recording_smtp;
  RecordingSkinKit recording_skin_kit;
  BuildSettings settings;
  DesktopProgram desktop;
  QtWindowRuntime& runtime;
  Context& context;

  QWebEngineView* View(WindowId window, const std::string& name = "BrowserView");
  QWidget* Widget(WindowId window, const std::string& name);
  // The button with this caption in its definition; null when there is none.
  QPushButton* Button(WindowId window, const std::string& caption);

 private:
  DesktopOptions Options(const QtProgramOptions& options);
};

// A fresh folder below one that lives, and is removed, with the process.
QString NewStorageFolder();

// Answers every modal box that opens (message boxes, file dialogs) while it
// lives. The default answer presses OK on message boxes.
class ModalAnswerer {
 public:
  explicit ModalAnswerer(std::function<void(QWidget*)> answer = {});
  ~ModalAnswerer();
  struct Seen {
    std::string text;
    std::string title;
  };
  std::vector<Seen> messages;

  static void PressOk(QWidget* modal);

 private:
  QTimer timer_;
  std::function<void(QWidget*)> answer_;
};

// How many pixels of the widget, as drawn now, are of a colour that matches.
int CountPixels(QWidget* widget, const std::function<bool(const QColor&)>& matches);

// Loads an address into a web view and waits until it has finished.
bool WaitForLoad(QWebEngineView* view, int timeout_ms = 30000);
// Runs a script in the view's page and returns its result as text.
QString RunScript(QWebEngineView* view, const QString& script, int timeout_ms = 10000);

}  // namespace pavolin::testing
