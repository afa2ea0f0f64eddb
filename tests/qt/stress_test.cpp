// Every window opened and closed many times in random order on the real runtime, with the
// timers running, message boxes answered and skins switched under way.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <map>
#include <random>
#include <vector>

#include "skins/skin_catalogue.h"
#include "skins/skins.h"
#include "tests/support/common/window_names.h"
#include "tests/support/qt/http_server.h"
#include "tests/support/qt/qt_program.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;

// Short enough that both timers go off many times within the run.
constexpr int kPlayPeriodMs = 150;
constexpr int kCountdownPeriodMs = 25;
constexpr int kSteps = 480;

// Message boxes are answered OK; the logo's file dialog is cancelled.
void AnswerAnything(QWidget* modal) {
  if (qobject_cast<QMessageBox*>(modal) != nullptr) {
    ModalAnswerer::PressOk(modal);
  } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->reject();
  }
}

QtProgramOptions RealSkinKit() {
  QtProgramOptions options;
  options.real_skin_kit = true;
  return options;
}

class StressQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Serve("/page.html",
                  "<title>page</title><body><script>var n=0;setInterval(()=>n++,30);</script>",
                  "text/html", "Cache-Control: no-store\r\n");
    program_.runtime.Profile()->setUrlRequestInterceptor(&to_local_);
    const std::string page = server_.Url("/page.html").toStdString();
    for (WindowId id : kAllWindows) {
      for (auto& control : program_.runtime.MutableDefinition(id)->controls) {
        if (control.kind == ControlKind::Browser) control.start_address = page;
        if (control.name == "CountdownTimer") control.timer_period = kCountdownPeriodMs;
      }
    }
  }
  void TearDown() override { program_.runtime.Profile()->setUrlRequestInterceptor(nullptr); }

  // The main window's button or menu item bound to this handler.
  QObject* Opener(const std::string& handler) {
    for (const auto& control : program_.runtime.Definition(kMain)->controls) {
      for (const auto& binding : control.bindings) {
        if (binding.handler == handler) return program_.runtime.Control(kMain, control.name);
      }
    }
    return nullptr;
  }
  static void Trigger(QObject* object) {
    if (auto* action = qobject_cast<QAction*>(object)) action->trigger();
    if (auto* button = qobject_cast<QPushButton*>(object)) button->click();
  }
  std::vector<QPushButton*> Buttons() {
    std::vector<QPushButton*> buttons;
    for (WindowId id : kAllWindows) {
      if (QWidget* window = program_.runtime.Window(id)) {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
          if (button->isVisible() && button->isEnabled()) buttons.push_back(button);
        }
      }
    }
    return buttons;
  }
  // Opens the window the way the user does where the main window offers a
  // way, and directly otherwise (the program itself, the rest window).
  void Open(WindowId id) {
    static const std::map<WindowId, std::string> kOpeners = {
        {WindowId::SettingsWindow, "Settings.Open"},
        {WindowId::TuneUpWindow, "TuneUp.Open"},
        {WindowId::GamesWindow, "Games.Open"},
        {WindowId::ParentsNoticeWindow, "ParentsNotice.Open"},
        {WindowId::LearningWindow, "Learning.Open"},
        {WindowId::FeedbackWindow, "Feedback.Open"}};
    auto opener = kOpeners.find(id);
    QObject* control = opener == kOpeners.end() ? nullptr : Opener(opener->second);
    if (control != nullptr && random_() % 2 == 0) {
      Trigger(control);
    } else {
      program_.runtime.LoadWindow(id);
    }
    ++opened_[id];
  }
  // The user's close button; the main window's would end the program.
  void Close(WindowId id) {
    QWidget* window = program_.runtime.Window(id);
    if (window == nullptr) return;
    if (id == kMain) {
      program_.runtime.DestroyWindow(id);
    } else {
      window->close();
    }
  }
  void SwitchSkin() {
    static const char* kMenuSkins[] = {"Skin.6",  "Skin.7",  "Skin.18", "Skin.13",
                                       "Skin.25", "Skin.20", "Skin.21"};
    if (QObject* item = Opener(kMenuSkins[random_() % std::size(kMenuSkins)])) {
      Trigger(item);
    } else {
      ApplySkin(program_.context, 1 + static_cast<int>(random_() % kSkinCount));
    }
    ++skins_;
  }
  void Step() {
    const auto pick = random_() % 100;
    if (pick < 4) {
      Open(kMain);
    } else if (pick < 40) {
      Open(kAllWindows[1 + random_() % (std::size(kAllWindows) - 1)]);
    } else if (pick < 60) {
      Close(kAllWindows[1 + random_() % (std::size(kAllWindows) - 1)]);
    } else if (pick < 62) {
      Close(kMain);
    } else if (pick < 76) {
      const std::vector<QPushButton*> buttons = Buttons();
      if (!buttons.empty()) buttons[random_() % buttons.size()]->click();
    } else if (pick < 78) {
      // The logo (its file dialog is cancelled) or the games picture.
      const bool logo = random_() % 2 == 0;
      QWidget* picture = logo ? program_.Widget(kMain, "LogoPicture")
                              : program_.Widget(WindowId::GamesWindow, "PictureBox1");
      if (picture != nullptr) QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(20, 20));
    } else if (pick < 86) {
      SwitchSkin();
    } else if (pick < 90) {
      // The right password now and then, so that the time-limit window opens.
      program_.runtime.SetProperty(WindowId::SettingsWindow, "PasswordBox", Property::Text,
                                   std::string(random_() % 2 ? "letmein" : "wrong"));
    } else if (pick < 94) {
      program_.runtime.SetProperty(WindowId::RestWindow, "CountdownLabel", Property::Text,
                                   std::to_string(random_() % 4));
    } else {
      // The play timer starts again at thirty minutes on every creation and tick.
      program_.runtime.SetProperty(kMain, "PlayTimer", Property::TimerPeriod,
                                   std::int64_t{kPlayPeriodMs});
    }
    QTest::qWait(static_cast<int>(random_() % 12));
  }

  LocalHttpServer server_;
  ToLocalPage to_local_{QUrl(server_.Url("/page.html"))};
  QtProgram program_{RealSkinKit()};
  std::mt19937 random_{20240601};
  std::map<WindowId, int> opened_;
  int skins_ = 0;
};

TEST_F(StressQtTest, WindowsComeAndGoWithTimersBoxesAndSkinsWithoutHarm) {
  const auto windows_before = QApplication::topLevelWidgets().size();
  ModalAnswerer answerer(AnswerAnything);
  program_.runtime.LoadWindow(kMain);
  ++opened_[kMain];

  QElapsedTimer clock;
  clock.start();
  for (int step = 0; step < kSteps; ++step) Step();
  const qint64 run_ms = clock.elapsed();
  std::printf("stress: %d steps in %lld ms, %zu boxes answered, %d skins\n", kSteps,
              static_cast<long long>(run_ms), answerer.messages.size(), skins_);

  for (WindowId id : kAllWindows) {
    std::printf("  %s opened %d times\n", WindowName(id), opened_[id]);
    EXPECT_GE(opened_[id], 5) << WindowName(id);
  }
  EXPECT_GE(skins_, 10);
  bool reminded = false;
  for (const auto& message : answerer.messages) reminded |= message.title == "Tesmar提示";
  EXPECT_TRUE(reminded) << "the play timer never went off";

  // The program still works afterwards: a fresh main window loads a page.
  program_.runtime.LoadWindow(kMain);
  QWebEngineView* view = program_.View(kMain);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->title() == "page"; }, 15000));

  // Every window that was built is gone again once closed.
  program_.runtime.SetProperty(kMain, "PlayTimer", Property::TimerPeriod, std::int64_t{0});
  for (WindowId id : kAllWindows) program_.runtime.DestroyWindow(id);
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
  for (WindowId id : kAllWindows) EXPECT_FALSE(program_.runtime.IsLoaded(id)) << WindowName(id);
  // The web views' own widgets go on later turns of the event loop.
  const bool all_gone = QTest::qWaitFor(
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return QApplication::topLevelWidgets().size() == windows_before;
      },
      5000);
  std::string left;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    left += std::string(widget->metaObject()->className()) + " ";
  }
  EXPECT_TRUE(all_gone) << "still there: " << left;
}

}  // namespace
}  // namespace pavolin::testing
