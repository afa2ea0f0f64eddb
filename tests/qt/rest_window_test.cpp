// The rest window on the real runtime: the reminder, the hidden page that
// comes back intact, and boxes that meet each other.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <functional>

#include "tests/support/qt/http_server.h"
#include "tests/support/qt/qt_program.h"
#include "tests/support/qt/window_manager.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kRest = WindowId::RestWindow;
const QString kReminder = QStringLiteral("玩了30分钟，该关闭休息下了");
const QString kTimeUp = QStringLiteral("时间已到！请继续玩");

// With PAVOLIN_SCREENSHOT_DIR set, windows are saved there to be looked at.
void SaveScreenshot(QWidget* window, const QString& name) {
  const QString dir = qEnvironmentVariable("PAVOLIN_SCREENSHOT_DIR");
  if (!dir.isEmpty() && window != nullptr) window->grab().save(dir + "/" + name + ".png");
}

// Calls back the moment a widget is shown, before anything else sees it.
class OnShow : public QObject {
 public:
  OnShow(QWidget* widget, std::function<void()> shown) : shown_(std::move(shown)) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Show) shown_();
    return false;
  }

 private:
  std::function<void()> shown_;
};

class RestWindowQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Serve("/game.html",
                  "<html><body><h1>game</h1><script>var score = 0;</script></body></html>");
    for (auto& control : program_.runtime.MutableDefinition(kMain)->controls) {
      if (control.name == "BrowserView")
        control.start_address = server_.Url("/game.html").toStdString();
    }
    program_.runtime.LoadWindow(kMain);
    view_ = program_.View(kMain);
    ASSERT_NE(view_, nullptr);
    ASSERT_TRUE(WaitForLoad(view_));
  }

  std::int64_t Period(WindowId window, const std::string& timer) {
    return program_.runtime.GetInt(window, timer, Property::TimerPeriod);
  }
  QString Count() {
    auto* label = qobject_cast<QLabel*>(program_.Widget(kRest, "CountdownLabel"));
    return label ? label->text() : QString();
  }
  // The play timer, due in a moment instead of in thirty minutes.
  void PlayTimerDueNow() {
    program_.runtime.SetProperty(kMain, "PlayTimer", Property::TimerPeriod, std::int64_t{50});
  }
  void Click(const std::string& button) {
    auto* widget = qobject_cast<QPushButton*>(program_.Widget(kRest, button));
    ASSERT_NE(widget, nullptr) << button;
    widget->click();
  }

  LocalHttpServer server_;
  QtProgram program_;
  QWebEngineView* view_ = nullptr;
};

TEST_F(RestWindowQtTest, RestHidesTheRealPageAndTheFirstTickBringsItBackIntact) {
  ModalAnswerer answerer;
  RunScript(view_, "score = 42;");
  PlayTimerDueNow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return program_.runtime.IsLoaded(kRest); }, 5000));
  ASSERT_EQ(answerer.messages.size(), 1u);
  EXPECT_EQ(QString::fromStdString(answerer.messages[0].text), kReminder);
  EXPECT_EQ(answerer.messages[0].title, "Tesmar提示");
  EXPECT_EQ(Period(kMain, "PlayTimer"), 1800000);

  QWidget* rest = program_.runtime.Window(kRest);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(rest));
  EXPECT_TRUE(view_->isHidden());
  EXPECT_EQ(Count(), "120");

  // What the rest window shows at the very moment the page comes back.
  QElapsedTimer since_click;
  qint64 shown_after_ms = -1;
  std::string count_when_shown;
  OnShow on_show(view_, [&] {
    if (shown_after_ms >= 0) return;
    shown_after_ms = since_click.elapsed();
    count_when_shown = Count().toStdString();
  });
  since_click.start();
  Click("Button2");
  EXPECT_EQ(Period(kRest, "CountdownTimer"), 1000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown_after_ms >= 0; }, 5000));
  EXPECT_EQ(count_when_shown, "119") << "shown before the first tick";
  EXPECT_GE(shown_after_ms, 995);
  EXPECT_TRUE(view_->isVisible());
  EXPECT_EQ(RunScript(view_, "String(score)"), "42");
  EXPECT_EQ(server_.Requests("/game.html"), 1);

  Click("Button1");
  EXPECT_FALSE(program_.runtime.IsLoaded(kRest));
  EXPECT_TRUE(view_->isVisible());
  EXPECT_EQ(answerer.messages.size(), 1u);
}

TEST_F(RestWindowQtTest, TheCountdownNumberStandsLargeOnThePicture) {
  program_.runtime.LoadWindow(kRest);
  QWidget* rest = program_.runtime.Window(kRest);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(rest));

  QWidget* picture = program_.Widget(kRest, "PictureBox1");
  auto* label = qobject_cast<QLabel*>(program_.Widget(kRest, "CountdownLabel"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->parentWidget(), picture);
  EXPECT_EQ(label->font().pixelSize(), 96);
  EXPECT_EQ(label->font().weight(), QFont::Bold);
  const QString face = QFontInfo(label->font()).family();
  EXPECT_TRUE(face.contains("WenQuanYi") || face.contains("CJK")) << face.toStdString();
  EXPECT_EQ(program_.Widget(kRest, "Button1")->parentWidget(), picture);
  EXPECT_EQ(program_.Widget(kRest, "Button2")->parentWidget(), picture);

  SaveScreenshot(rest, "rest_window");

  // The picture covers the whole box, under the number and both buttons: no
  // part of the box is left bare, the strip by the close button included.
  QWidget* close = program_.Widget(kRest, "Button1");
  close->hide();
  const QImage box = picture->grab().toImage();
  close->show();
  const QColor bare = picture->palette().color(QPalette::Window);
  int bare_pixels = 0;
  for (int y = 0; y < box.height(); y += 4) {
    for (int x = 0; x < box.width(); x += 4) bare_pixels += box.pixelColor(x, y) == bare ? 1 : 0;
  }
  EXPECT_EQ(box.size(), QSize(800, 512));
  EXPECT_EQ(bare_pixels, 0);

  // The picture shows behind the number: the label has no background of its own.
  label->clear();
  const QColor behind = rest->grab().toImage().pixelColor(label->mapTo(rest, QPoint(80, 40)));
  EXPECT_GT(behind.blue(), behind.red() + 40) << "the sky expected behind the number";
}

// The rest window comes to the front when it opens, as an ordinary window: a
// window opened after it goes above it, and a dialog that is modal when it
// opens stays above it and keeps the keyboard.
TEST_F(RestWindowQtTest, TheRestWindowComesToTheFrontWithoutStayingThere) {
  // The play timer runs out while the logo's file dialog is open; the dialog
  // is closed once it is seen above the rest window with the keyboard, or
  // when that has not come about within a bound.
  bool asked = false;
  bool dialog_on_top = false;
  QDeadlineTimer bound;
  ModalAnswerer answerer([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) {
      ModalAnswerer::PressOk(modal);
      return;
    }
    if (!asked) {
      asked = true;
      bound.setRemainingTime(10000);
      PlayTimerDueNow();
      return;
    }
    QWidget* rest = program_.runtime.Window(kRest);
    dialog_on_top = rest != nullptr && rest->isVisible() && StackedAbove(dialog, rest) &&
                    dialog->isActiveWindow();
    if (dialog_on_top || bound.hasExpired()) dialog->reject();
  });
  program_.runtime.OpenFileDialog(kMain, "LogoFileDialog");
  ASSERT_TRUE(program_.runtime.IsLoaded(kRest));
  EXPECT_TRUE(dialog_on_top);
  program_.runtime.SetProperty(kMain, "PlayTimer", Property::TimerPeriod, std::int64_t{1800000});

  program_.runtime.LoadWindow(kRest);
  QWidget* rest = program_.runtime.Window(kRest);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(rest));
  EXPECT_TRUE(QTest::qWaitFor([&] { return rest->isActiveWindow(); }, 3000));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return StackedAbove(rest, program_.runtime.Window(kMain)); }, 3000));
  EXPECT_FALSE(WindowStates(rest).contains("_NET_WM_STATE_ABOVE"));

  program_.runtime.LoadWindow(WindowId::GamesWindow);
  QWidget* games = program_.runtime.Window(WindowId::GamesWindow);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(games));
  EXPECT_TRUE(QTest::qWaitFor([&] { return StackedAbove(games, rest); }, 3000));
}

TEST_F(RestWindowQtTest, TheCountRunsToZeroAndTellsOnce) {
  ModalAnswerer answerer;
  program_.runtime.LoadWindow(kRest);
  ASSERT_TRUE(view_->isHidden());
  program_.runtime.SetProperty(kRest, "CountdownLabel", Property::Text, std::string("3"));
  Click("Button2");
  program_.runtime.SetProperty(kRest, "CountdownTimer", Property::TimerPeriod, std::int64_t{30});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.messages.empty(); }, 5000));
  QTest::qWait(200);
  ASSERT_EQ(answerer.messages.size(), 1u);
  EXPECT_EQ(QString::fromStdString(answerer.messages[0].text), kTimeUp);
  EXPECT_EQ(answerer.messages[0].title, "Pavolin");
  EXPECT_EQ(Count(), "0");
  EXPECT_EQ(Period(kRest, "CountdownTimer"), 0);
  EXPECT_TRUE(view_->isVisible());
}

// Qt delivers the play timer's tick while the time-up box is open: the
// reminder comes on top, and the fresh rest window it opens keeps the page
// hidden when the time-up box closes.
TEST_F(RestWindowQtTest, AReminderInsideTheTimeUpBoxLeavesTheFreshRestInCharge) {
  // The time-up box stays open until the reminder has come and gone.
  bool reminder_seen = false;
  QPointer<QMessageBox> time_up;
  ModalAnswerer answerer([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box != nullptr && box->text() == kTimeUp && !reminder_seen) {
      time_up = box;
      PlayTimerDueNow();
      return;
    }
    if (box != nullptr && box->text() == kReminder) reminder_seen = true;
    ModalAnswerer::PressOk(modal);
  });
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (reminder_seen && time_up && QApplication::activeModalWidget() == time_up) {
      ModalAnswerer::PressOk(time_up);
    }
  });
  closer.start(20);
  program_.runtime.LoadWindow(kRest);
  program_.runtime.SetProperty(kRest, "CountdownLabel", Property::Text, std::string("1"));
  Click("Button2");
  program_.runtime.SetProperty(kRest, "CountdownTimer", Property::TimerPeriod, std::int64_t{30});
  ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.messages.size() == 2; }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }, 5000));
  QTest::qWait(200);
  EXPECT_EQ(answerer.messages.size(), 2u);
  EXPECT_EQ(Count(), "120");
  EXPECT_EQ(Period(kRest, "CountdownTimer"), 0);
  EXPECT_TRUE(view_->isHidden());
}

}  // namespace
}  // namespace pavolin::testing
