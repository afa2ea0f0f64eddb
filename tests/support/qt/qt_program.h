// The whole program on the real Qt runtime, for tests with real widgets.
#pragma once

#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/qt/qt_window_runtime.h"
#include "platform/skin_kit.h"
#include "platform/web_cache.h"
#include "tests/support/fakes.h"

class QColor;
class QMessageBox;
class QPushButton;
class QWebEngineView;

namespace pavolin::testing {

// The real file services with a run directory of the test's choosing.
class LocalFilesIn : public LocalFileService {
 public:
  explicit LocalFilesIn(std::string run_directory) : run_directory_(std::move(run_directory)) {}
  std::string RunDirectory() override { return run_directory_; }

 private:
  std::string run_directory_;
};

struct QtProgramOptions {
  bool real_skin_kit = false;  // the engine library instead of a recording stand-in
  SmtpClient* smtp = nullptr;  // null: a recording stand-in
};

struct QtProgram {
  explicit QtProgram(QtProgramOptions options = {});
  ~QtProgram();

  std::vector<std::string> log;
  // Inside a folder removed only when the test process ends: the web engine
  // still writes into its profile after the runtime has gone.
  QString storage;
  QtWindowRuntime runtime;
  // Real files in a run directory of this program's own, empty at the start,
  // so the skin engine is written afresh and never found from an earlier run.
  LocalFilesIn files;
  QtWebCache web_cache;
  RecordingSmtp recording_smtp;
  RecordingSkinKit recording_skin_kit;
  LibrarySkinKit library_skin_kit;
  BuildSettings settings;
  Context context;
  HandlerTable handlers;

  QWebEngineView* View(WindowId window, const std::string& name = "BrowserView");
  QWidget* Widget(WindowId window, const std::string& name);
  // The button with this caption in its definition; null when there is none.
  QPushButton* Button(WindowId window, const std::string& caption);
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
