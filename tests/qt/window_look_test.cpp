// How the nine windows look in the start-up skin: captions that fit their
// buttons, and texts that stay clear of each other where controls overlap.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "skins/skins.h"
#include "tests/support/qt/qt_program.h"

namespace pavolin::testing {
namespace {

class WindowLookQtTest : public ::testing::Test {
 protected:
  WindowLookQtTest() : program_(QtProgramOptions{true, nullptr}) {}
  void SetUp() override {
    for (auto id : {WindowId::MainWindow, WindowId::LearningWindow}) {
      for (auto& control : program_.runtime.MutableDefinition(id)->controls) {
        if (control.kind == ControlKind::Browser) control.start_address = "about:blank";
      }
    }
    program_.runtime.LoadWindow(WindowId::MainWindow);  // applies skin 6
  }

  QtProgram program_;
};

TEST_F(WindowLookQtTest, EveryCaptionFitsItsButtonOnceBroken) {
  for (auto id :
       {WindowId::MainWindow, WindowId::SettingsWindow, WindowId::TuneUpWindow,
        WindowId::GamesWindow, WindowId::RestWindow, WindowId::TimeLimitWindow,
        WindowId::ParentsNoticeWindow, WindowId::LearningWindow, WindowId::FeedbackWindow}) {
    if (id != WindowId::MainWindow) program_.runtime.LoadWindow(id);
    QWidget* window = program_.runtime.Window(id);
    ASSERT_NE(window, nullptr) << WindowName(id);
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
      const QFontMetrics metrics(button->font());
      const QStringList lines = button->text().split(QLatin1Char('\n'));
      for (const QString& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line), button->width() - 2)
            << WindowName(id) << " " << line.toStdString();
      }
      EXPECT_LE(lines.size() * metrics.height(), button->height())
          << WindowName(id) << " " << button->text().toStdString();
    }
  }
}

TEST_F(WindowLookQtTest, TimeLimitShowsTheMinutesAndKeepsItsUnitClearOfTheField) {
  program_.runtime.LoadWindow(WindowId::TimeLimitWindow);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(program_.runtime.Window(WindowId::TimeLimitWindow)));
  auto* field =
      qobject_cast<QLineEdit*>(program_.runtime.Control(WindowId::TimeLimitWindow, "EditBox1"));
  auto* unit = qobject_cast<QLabel*>(program_.runtime.Control(WindowId::TimeLimitWindow, "Label2"));
  ASSERT_TRUE(field && unit);

  // "30" at the field's start is in sight, not scrolled away to show the end.
  EXPECT_EQ(field->cursorPosition(), 0);
  EXPECT_LT(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);

  // "分钟" overlaps the field's last pixels; its text begins past the field
  // and still fits its own box.
  ASSERT_GT(field->geometry().right(), unit->x());
  EXPECT_GT(unit->x() + unit->indent(), field->geometry().right());
  EXPECT_LE(unit->indent() + QFontMetrics(unit->font()).horizontalAdvance(unit->text()),
            unit->width());
}

}  // namespace
}  // namespace pavolin::testing
