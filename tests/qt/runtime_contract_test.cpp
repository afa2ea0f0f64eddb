// One set of cases run on both runtimes, so the in-memory runtime that the
// handler tests use cannot drift from the real one.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>
#include <optional>

#include "platform/qt/qt_window_runtime.h"
#include "tests/support/memory_runtime.h"
#include "tests/support/qt/qt_program.h"

namespace pavolin::testing {
namespace {

// Both harnesses build their runtime from TestWindow alone, so kWindow is the only window the
// cases can load.
constexpr WindowId kWindow = WindowId::FeedbackWindow;

// Builds one sizable 300x200 window holding a control of each kind the cases use; its Created
// event and Button1's click are bound to handler names that SetUp registers.
WindowDefinition TestWindow() {
  WindowDefinition window;
  window.id = kWindow;
  window.title = "contract";
  window.place = {50, 50, 300, 200};
  window.frame = FrameKind::Sizable;
  window.bindings = {{Event::Created, "created"}};
  ControlDefinition button;
  button.kind = ControlKind::Button;
  button.name = "Button1";
  button.text = "press";
  button.place = {0, 0, 80, 24};
  button.bindings = {{Event::Clicked, "click"}};
  // A caption too wide for its button, drawn on two lines.
  ControlDefinition narrow = button;
  narrow.name = "Button2";
  narrow.text = "游戏 挂机";
  narrow.place = {90, 0, 40, 32};
  narrow.bindings.clear();
  ControlDefinition edit;
  edit.kind = ControlKind::EditBox;
  edit.name = "Edit1";
  edit.text = "start";
  edit.place = {0, 30, 120, 24};
  ControlDefinition combo;
  combo.kind = ControlKind::ComboBox;
  combo.name = "Combo1";
  combo.text = "typed";
  // The combo's text is not one of its items; the cases expect that text to read back as written.
  combo.items = {"one", "two"};
  combo.place = {0, 60, 120, 24};
  ControlDefinition label;
  label.kind = ControlKind::Label;
  label.name = "Label1";
  label.text = "label";
  label.place = {0, 90, 120, 24};
  ControlDefinition timer;
  timer.kind = ControlKind::Timer;
  timer.name = "Timer1";
  // The view gets no start address, so its Address reads empty until it is written.
  ControlDefinition view;
  view.kind = ControlKind::Browser;
  view.name = "View1";
  view.place = {130, 0, 160, 100};
  view.bindings = {{Event::NewWindow, "new window"}};
  ControlDefinition picture;
  picture.kind = ControlKind::PictureBox;
  picture.name = "Picture1";
  picture.place = {130, 110, 40, 40};
  ControlDefinition dialog;
  dialog.kind = ControlKind::FileDialog;
  dialog.name = "Dialog1";
  // The file dialog is given the picture box's name as its parent.
  dialog.parent = picture.name;
  window.controls = {button, narrow, edit, combo, label, timer, view, picture, dialog};
  return window;
}

// Hides how each runtime is driven: the cases click, answer boxes and request new windows only
// through this interface and the runtime it returns.
class Harness {
 public:
  virtual ~Harness() = default;
  virtual WindowRuntime& runtime() = 0;
  virtual void Click(const std::string& name) = 0;
  // Runs while each message box is open; the box then closes.
  virtual void OnMessage(std::function<void(const std::string&)> answer) = 0;
  // The next file dialog picks this file, or is cancelled.
  virtual void OnFileDialog(std::optional<std::string> path) = 0;
  // The page in View1 asks for a new window; returns once the runtime has
  // raised NewWindow for it, or false after a bound.
  virtual bool RequestNewWindow(const std::string& address, const int& raised) = 0;
};

// Drives MemoryRuntime through its on_message and on_file_dialog hooks and direct calls instead of
// widgets.
class MemoryHarness : public Harness {
 public:
  MemoryHarness() : runtime_({TestWindow()}) {}
  WindowRuntime& runtime() override { return runtime_; }
  void Click(const std::string& name) override { runtime_.Click(kWindow, name); }
  void OnMessage(std::function<void(const std::string&)> answer) override {
    runtime_.on_message = [answer](const Message& message) { answer(message.text); };
  }
  void OnFileDialog(std::optional<std::string> path) override {
    // With no path, FileName is left as it was, so a cancelled dialog keeps the last file chosen,
    // as the cases expect of both runtimes.
    runtime_.on_file_dialog = [this, path](WindowId window, const std::string& dialog) {
      if (path) runtime_.SetProperty(window, dialog, Property::FileName, *path);
    };
  }
  // The request is made by a direct call, so there is nothing to wait for: true is returned and
  // the counter is not read.
  bool RequestNewWindow(const std::string& address, const int&) override {
    runtime_.RequestNewWindow(kWindow, "View1", address);
    return true;
  }

 private:
  MemoryRuntime runtime_;
};

class QtHarness : public Harness {
 public:
  // Each QtHarness gets its own storage path from Options.
  QtHarness() : runtime_({TestWindow()}, Options()) {}
  WindowRuntime& runtime() override { return runtime_; }
  void Click(const std::string& name) override {
    // A name that is not a push button is ignored, so clicking it does nothing.
    if (auto* button = qobject_cast<QPushButton*>(runtime_.Control(kWindow, name))) button->click();
  }
  void OnMessage(std::function<void(const std::string&)> answer) override {
    // Each OnMessage or OnFileDialog call replaces the previous answerer, so only one kind of
    // answer is active at a time; answer runs before PressOk and so sees the runtime while the box
    // is still open.
    answerer_ = std::make_unique<ModalAnswerer>([answer](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) answer(box->text().toStdString());
      ModalAnswerer::PressOk(modal);
    });
  }
  void OnFileDialog(std::optional<std::string> path) override {
    answerer_ = std::make_unique<ModalAnswerer>([path](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      // Modals other than file dialogs are left alone by this answerer.
      if (dialog == nullptr) return;
      // The path is typed into the dialog's file name field, found by its object name; without
      // that field, or without a path, the dialog is cancelled.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (path && name != nullptr) {
        name->setText(QString::fromStdString(*path));
        // accept() is protected in QFileDialog, so it is called through QDialog; virtual dispatch
        // still runs the file dialog's own accept, which takes the typed name.
        static_cast<QDialog*>(dialog)->accept();
      } else {
        dialog->reject();
      }
    });
  }
  // raised refers to the fixture's new_windows_ counter, so the wait below sees it rise while the
  // handler runs.
  bool RequestNewWindow(const std::string& address, const int& raised) override {
    auto* view = qobject_cast<QWebEngineView*>(runtime_.Control(kWindow, "View1"));
    if (view == nullptr) return false;
    // A view that has never loaded a page first gets about:blank, so window.open has a page to run
    // in.
    if (view->url().isEmpty()) {
      runtime_.SetProperty(kWindow, "View1", Property::Address, std::string("about:blank"));
      if (!WaitForLoad(view)) return false;
    }
    // The count is taken before the script runs; success means it rose within 10 seconds.
    const int before = raised;
    view->page()->runJavaScript(
        QStringLiteral("window.open(%1)").arg(QString::fromStdString("'" + address + "'")));
    return QTest::qWaitFor([&] { return raised > before; }, 10000);
  }

 private:
  QtRuntimeOptions Options() {
    QtRuntimeOptions options;
    options.storage_path = NewStorageFolder();
    return options;
  }
  QtWindowRuntime runtime_;
  std::unique_ptr<ModalAnswerer> answerer_;
};

// The parameter chooses the runtime: true for Qt, false for the in-memory one.
class RuntimeContractTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      harness_ = std::make_unique<QtHarness>();
    } else {
      harness_ = std::make_unique<MemoryHarness>();
    }
    // Counts Created events, so loading the window twice gives 2.
    handlers_.Add("created", [this](Context&) {
      ++created_;
      return false;
    });
    handlers_.Add("new window", [this](Context&) {
      // The address is read inside the handler, the only time the runtime reports it.
      asked_for_.push_back(rt().GetText(kWindow, "View1", Property::NewWindowAddress));
      ++new_windows_;
      return false;
    });
    // Runs whatever the case put in on_click_; with none set, a click only reaches this handler.
    handlers_.Add("click", [this](Context&) {
      if (on_click_) on_click_(rt());
      return false;
    });
    // Builds the context from the chosen runtime and the recording fakes; Attach then routes bound
    // events to handlers_.
    context_ =
        std::make_unique<Context>(Context{rt(), files_, web_cache_, smtp_, skin_kit_, settings_});
    rt().Attach(&handlers_, context_.get());
  }
  WindowRuntime& rt() { return harness_->runtime(); }

  std::unique_ptr<Harness> harness_;
  HandlerTable handlers_;
  int created_ = 0;
  int new_windows_ = 0;
  std::vector<std::string> asked_for_;
  std::function<void(WindowRuntime&)> on_click_;
  // log_ is declared before the fakes that take its address, so it already exists when they are
  // constructed.
  std::vector<std::string> log_;
  FakeFiles files_{&log_};
  RecordingWebCache web_cache_{&log_};
  RecordingSmtp smtp_{&log_};
  RecordingSkinKit skin_kit_{&log_};
  BuildSettings settings_;
  std::unique_ptr<Context> context_;
};

// A second LoadWindow on an open window rebuilds it: Created runs again, Edit1 is back to "start"
// and the timer period to 0.
TEST_P(RuntimeContractTest, LoadingAnOpenWindowBuildsItAnew) {
  rt().LoadWindow(kWindow);
  EXPECT_TRUE(rt().IsLoaded(kWindow));
  EXPECT_EQ(created_, 1);
  rt().SetProperty(kWindow, "Edit1", Property::Text, std::string("changed"));
  rt().SetProperty(kWindow, "Timer1", Property::TimerPeriod, std::int64_t{1000});
  rt().LoadWindow(kWindow);
  EXPECT_EQ(created_, 2);
  EXPECT_EQ(rt().GetText(kWindow, "Edit1", Property::Text), "start");
  EXPECT_EQ(rt().GetInt(kWindow, "Timer1", Property::TimerPeriod), 0);
}

// Before any load, reads give "", 0 or false, and writes, DestroyWindow and GoBack do nothing;
// after the load, the earlier write has left Edit1 at "start".
TEST_P(RuntimeContractTest, AbsentWindowsAndControlsReadEmptyAndIgnoreWrites) {
  EXPECT_FALSE(rt().IsLoaded(kWindow));
  EXPECT_EQ(rt().GetText(kWindow, "Edit1", Property::Text), "");
  // An empty control name addresses the window itself.
  EXPECT_EQ(rt().GetInt(kWindow, "", Property::Width), 0);
  EXPECT_FALSE(AsBool(rt().GetProperty(kWindow, "Edit1", Property::Visible)));
  rt().SetProperty(kWindow, "Edit1", Property::Text, std::string("x"));
  rt().DestroyWindow(kWindow);
  rt().GoBack(kWindow, "View1");
  rt().LoadWindow(kWindow);
  EXPECT_EQ(rt().GetText(kWindow, "Nothing", Property::Text), "");
  rt().SetProperty(kWindow, "Nothing", Property::Text, std::string("x"));
  EXPECT_EQ(rt().GetText(kWindow, "Edit1", Property::Text), "start");
}

TEST_P(RuntimeContractTest, PropertiesReadBackWhatWasWritten) {
  rt().LoadWindow(kWindow);
  EXPECT_EQ(rt().GetInt(kWindow, "", Property::Width), 300);
  EXPECT_EQ(rt().GetInt(kWindow, "", Property::Height), 200);
  // A freshly loaded window reads Placement 1; the cases use 1, 2 and 3 as the only valid values.
  EXPECT_EQ(rt().GetInt(kWindow, "", Property::Placement), 1);
  EXPECT_EQ(rt().GetText(kWindow, "Combo1", Property::Text), "typed");
  EXPECT_EQ(rt().GetText(kWindow, "Label1", Property::Text), "label");
  EXPECT_EQ(rt().GetText(kWindow, "Button2", Property::Text), "游戏 挂机");
  for (const char* control : {"Edit1", "Combo1", "Label1", "Button2"}) {
    // Non-ASCII text with spaces and the empty string must come back unchanged from every text
    // control, Button2's wrapped caption included.
    for (const std::string& text :
         {std::string("中文 text"), std::string("学习 百宝箱"), std::string()}) {
      rt().SetProperty(kWindow, control, Property::Text, text);
      EXPECT_EQ(rt().GetText(kWindow, control, Property::Text), text) << control;
    }
  }
  EXPECT_TRUE(AsBool(rt().GetProperty(kWindow, "Edit1", Property::Visible)));
  EXPECT_FALSE(AsBool(rt().GetProperty(kWindow, "Edit1", Property::Disabled)));
  rt().SetProperty(kWindow, "Edit1", Property::Visible, false);
  rt().SetProperty(kWindow, "Edit1", Property::Disabled, true);
  EXPECT_FALSE(AsBool(rt().GetProperty(kWindow, "Edit1", Property::Visible)));
  EXPECT_TRUE(AsBool(rt().GetProperty(kWindow, "Edit1", Property::Disabled)));
  for (std::int64_t period : {1000, 0, 250}) {
    rt().SetProperty(kWindow, "Timer1", Property::TimerPeriod, period);
    EXPECT_EQ(rt().GetInt(kWindow, "Timer1", Property::TimerPeriod), period);
  }
}

// Each write takes effect before the next: under a window manager, too, which
// carries out minimising and maximising in its own time.
TEST_P(RuntimeContractTest, PlacementReadsBackEveryWriteInOrder) {
  rt().LoadWindow(kWindow);
  // On Qt, placement is written only once the window is on screen.
  if (GetParam()) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(static_cast<QtWindowRuntime&>(rt()).Window(kWindow)));
  }
  EXPECT_EQ(rt().GetInt(kWindow, "", Property::Placement), 1);
  for (int round = 0; round < 20; ++round) {
    // Each round steps through every change between the three values, in both directions, and each
    // value must be read back right after it is written.
    for (std::int64_t placement : {3, 2, 1, 2, 3, 1}) {
      rt().SetProperty(kWindow, "", Property::Placement, placement);
      ASSERT_EQ(rt().GetInt(kWindow, "", Property::Placement), placement) << "round " << round;
    }
  }
  // Numbers that name no placement change nothing.
  for (std::int64_t placement : {0, 4, -1}) {
    // The loop above last wrote 1, so 1 is expected after each invalid write.
    rt().SetProperty(kWindow, "", Property::Placement, placement);
    EXPECT_EQ(rt().GetInt(kWindow, "", Property::Placement), 1) << placement;
  }
}

TEST_P(RuntimeContractTest, AddressReadsBackExactlyWhatWasWritten) {
  rt().LoadWindow(kWindow);
  EXPECT_EQ(rt().GetText(kWindow, "View1", Property::Address), "");
  // Upper case, surrounding spaces, a query with non-ASCII and the empty string must all come back
  // as written, with no normalising.
  for (const std::string& address :
       {std::string("pavolin.invalid"), std::string("http://pavolin.invalid/a?b=1&c=中"),
        std::string("about:blank"), std::string(" PAVOLIN.invalid/ "), std::string()}) {
    rt().SetProperty(kWindow, "View1", Property::Address, address);
    EXPECT_EQ(rt().GetText(kWindow, "View1", Property::Address), address);
  }
}

// The address a page asks a new window for can be read only while NewWindow
// runs.
TEST_P(RuntimeContractTest, NewWindowAddressIsReadableWhileTheRequestIsHandled) {
  rt().LoadWindow(kWindow);
  EXPECT_EQ(rt().GetText(kWindow, "View1", Property::NewWindowAddress), "");
  // new_windows_ is passed by reference so the Qt harness can wait for the handler to raise it.
  ASSERT_TRUE(harness_->RequestNewWindow("http://pavolin.invalid/popup?x=1", new_windows_));
  ASSERT_EQ(asked_for_, std::vector<std::string>{"http://pavolin.invalid/popup?x=1"});
  // Once the handler has returned, the address reads empty again.
  EXPECT_EQ(rt().GetText(kWindow, "View1", Property::NewWindowAddress), "");
}

TEST_P(RuntimeContractTest, FileNameIsTheLastFileChosen) {
  // The file, named with a space and a non-ASCII character, is created empty before a dialog picks
  // it; the temporary folder goes at the end of the test.
  QTemporaryDir folder;
  const std::string chosen = folder.filePath(QStringLiteral("图 1.jpg")).toStdString();
  QFile file(QString::fromStdString(chosen));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  rt().LoadWindow(kWindow);
  EXPECT_EQ(rt().GetText(kWindow, "Dialog1", Property::FileName), "");
  harness_->OnFileDialog(chosen);
  rt().OpenFileDialog(kWindow, "Dialog1");
  EXPECT_EQ(rt().GetText(kWindow, "Dialog1", Property::FileName), chosen);
  // A cancelled dialog leaves FileName at the last file chosen.
  harness_->OnFileDialog(std::nullopt);
  rt().OpenFileDialog(kWindow, "Dialog1");
  EXPECT_EQ(rt().GetText(kWindow, "Dialog1", Property::FileName), chosen);
  // FileName can also be written directly.
  rt().SetProperty(kWindow, "Dialog1", Property::FileName, std::string("written"));
  EXPECT_EQ(rt().GetText(kWindow, "Dialog1", Property::FileName), "written");
}

// The answer sees Edit1 still at "start", so the write after ShowMessage waits until the box
// closes; only the part from the first ':' is compared, not the message text.
TEST_P(RuntimeContractTest, AMessageBoxHoldsItsHandlerUntilClosed) {
  rt().LoadWindow(kWindow);
  std::vector<std::string> seen;
  harness_->OnMessage([&](const std::string& text) {
    seen.push_back(text + ":" + rt().GetText(kWindow, "Edit1", Property::Text));
  });
  on_click_ = [](WindowRuntime& runtime) {
    runtime.ShowMessage("first\r\nsecond");
    runtime.SetProperty(kWindow, "Edit1", Property::Text, std::string("after"));
  };
  harness_->Click("Button1");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].substr(seen[0].find(':')), ":start");
  EXPECT_EQ(rt().GetText(kWindow, "Edit1", Property::Text), "after");
}

TEST_P(RuntimeContractTest, AHandlerOutlivesItsWindow) {
  rt().LoadWindow(kWindow);
  // Destroyed by its own button, and destroyed while its message box is open.
  on_click_ = [](WindowRuntime& runtime) {
    runtime.DestroyWindow(kWindow);
    runtime.SetProperty(kWindow, "Edit1", Property::Text, std::string("gone"));
  };
  harness_->Click("Button1");
  EXPECT_FALSE(rt().IsLoaded(kWindow));

  rt().LoadWindow(kWindow);
  // Here the window is destroyed while the box is open; the handler goes on writing, reading and
  // showing a second box.
  harness_->OnMessage([&](const std::string&) { rt().DestroyWindow(kWindow); });
  on_click_ = [](WindowRuntime& runtime) {
    runtime.ShowMessage("bye");
    runtime.SetProperty(kWindow, "Edit1", Property::Text, std::string("gone"));
    runtime.ShowMessage(runtime.GetText(kWindow, "Edit1", Property::Text));
  };
  harness_->Click("Button1");
  EXPECT_FALSE(rt().IsLoaded(kWindow));
  // Lets pending events run, so anything queued by the destruction happens inside this test.
  QTest::qWait(50);
}

// Runs every case on both runtimes, naming them Memory and Qt.
INSTANTIATE_TEST_SUITE_P(BothRuntimes, RuntimeContractTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Qt" : "Memory"; });

}  // namespace
}  // namespace pavolin::testing
