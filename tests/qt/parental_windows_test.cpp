// The parents' windows on the real runtime: masking, read-only fields, the
// notice's text, and a play timer that no window changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/qt/qt_program.h"

namespace pavolin::testing {
namespace {

// The four windows these tests touch; SetUp loads only kMain, and the others are opened from its
// menu, from a button or by a direct LoadWindow.
constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kSettings = WindowId::SettingsWindow;
constexpr WindowId kTimeLimit = WindowId::TimeLimitWindow;
constexpr WindowId kNotice = WindowId::ParentsNoticeWindow;

// With PAVOLIN_SCREENSHOT_DIR set, windows are saved there to be looked at.
void SaveScreenshot(QWidget* window, const QString& name) {
  // Nothing is saved when the variable is unset or empty, or when the window pointer is null; the
  // result of save() is not checked.
  const QString dir = qEnvironmentVariable("PAVOLIN_SCREENSHOT_DIR");
  if (!dir.isEmpty() && window != nullptr) window->grab().save(dir + "/" + name + ".png");
}

// Each test starts from a fresh QtProgram whose main window is already loaded on the real Qt
// runtime.
class ParentalWindowsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main window's definition is edited before LoadWindow builds it, so its BrowserView
    // starts on about:blank instead of its usual start address.
    for (auto& control : program_.runtime.MutableDefinition(kMain)->controls) {
      if (control.name == "BrowserView") control.start_address = "about:blank";
    }
    program_.runtime.LoadWindow(kMain);
  }
  void Choose(const std::string& item) {
    // Menu items are QAction objects, not widgets, so the control is cast to QAction; a missing or
    // wrong name fails the test and prints the name.
    auto* action = qobject_cast<QAction*>(program_.runtime.Control(kMain, item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }
  template <typename T>
  T* Get(WindowId window, const std::string& name) {
    // Returns null when the control is absent or of another type, so callers assert the pointer
    // before using it.
    return qobject_cast<T*>(program_.runtime.Control(window, name));
  }

  QtProgram program_;
};

TEST_F(ParentalWindowsQtTest, ThePasswordIsMaskedAndOnlyTheRightOneLeadsOn) {
  // The answerer records each message box opened while it lives, in order; it is declared first so
  // that it is in place before any box can open.
  ModalAnswerer answerer;
  Choose("MenuItem4");  // 基本设置
  QWidget* settings = program_.runtime.Window(kSettings);
  // The key clicks below need the settings window on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
  auto* box = Get<QLineEdit>(kSettings, "PasswordBox");
  ASSERT_NE(box, nullptr);
  box->setFocus();

  // "letmeiN" differs from the accepted password only in the case of its last letter, so the first
  // try is refused; Backspace plus "n" later turns it into "letmein".
  QTest::keyClicks(box, "letmeiN");
  EXPECT_EQ(box->text(), "letmeiN");
  const QString shown = box->displayText();
  // The display holds seven copies of one mask character, not the typed letters, while text()
  // still holds the real input.
  EXPECT_EQ(shown.size(), 7);
  EXPECT_EQ(shown, QString(7, shown.at(0)));
  EXPECT_NE(shown.at(0), QLatin1Char('l'));
  SaveScreenshot(settings, "settings_window");

  // A wrong password gives exactly one error box and leaves the settings window loaded with the
  // typed text in place.
  Get<QPushButton>(kSettings, "Button1")->click();
  ASSERT_EQ(answerer.messages.size(), 1u);
  EXPECT_EQ(answerer.messages[0].text, "错误！请重新输入");
  EXPECT_TRUE(program_.runtime.IsLoaded(kSettings));
  EXPECT_EQ(box->text(), "letmeiN");

  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, "n");
  Get<QPushButton>(kSettings, "Button1")->click();
  ASSERT_EQ(answerer.messages.size(), 2u);
  EXPECT_EQ(answerer.messages[1].text, "输入正确");
  // The right password closes the settings window and opens the time-limit window in its place.
  EXPECT_FALSE(program_.runtime.IsLoaded(kSettings));
  EXPECT_TRUE(program_.runtime.IsLoaded(kTimeLimit));
}

TEST_F(ParentalWindowsQtTest, TheTimeLimitCannotBeEditedAndOkCloses) {
  program_.runtime.LoadWindow(kTimeLimit);
  QWidget* window = program_.runtime.Window(kTimeLimit);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  auto* field = Get<QLineEdit>(kTimeLimit, "EditBox1");
  ASSERT_NE(field, nullptr);
  field->setFocus();
  // End, "99" and Backspace would all change an editable field; the text stays exactly as loaded,
  // so the field takes no edits.
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClicks(field, "99");
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->text(), QStringLiteral("30（测试版本不允许修改时间）"));
  SaveScreenshot(window, "time_limit_window");

  Get<QPushButton>(kTimeLimit, "Button1")->click();
  EXPECT_FALSE(program_.runtime.IsLoaded(kTimeLimit));
  // Closing with OK leaves the play timer at 1800000 ms, that is 30 minutes.
  EXPECT_EQ(program_.runtime.GetInt(kMain, "PlayTimer", Property::TimerPeriod), 1800000);
}

TEST_F(ParentalWindowsQtTest, TheNoticeShowsExactlyItsSixLinesAndCannotBeEdited) {
  Choose("MenuItem6");  // 家长须知
  QWidget* window = program_.runtime.Window(kNotice);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  auto* notice = Get<QPlainTextEdit>(kNotice, "EditBox1");
  ASSERT_NE(notice, nullptr);
  // The notice text ends with a line break, so splitting on '\n' gives six lines plus a final
  // empty string.
  const QStringList expected = {
      QStringLiteral("本软件适合6—14岁儿童使用"),
      QStringLiteral(
          "为保证这一年龄段正在使用电脑的孩子们的生长发育需要，我们应该督促他们养成好的习惯："),
      QStringLiteral("(1) 在电脑前学习或游戏后，要外出呼吸一下新鲜空气；"),
      QStringLiteral("(2) 保证每天至少1小时的日光浴；"),
      QStringLiteral("(3) 每次使用电脑后必须认真地洗手洗脸；"),
      QStringLiteral(
          "另外，在饮食方面还要特别注意：吃好早餐，保证身体摄取足够的维生素、碳水化合物和蛋白质；"
          "午餐以鱼、瘦肉、蘑菇和豆类制品等高蛋白食物为主；晚餐以低脂食品为佳，如新鲜水果和青菜。"
          "由于受荧光屏照射，皮肤极易干燥，还需要为他们补充比一般孩子更多的额外水分，以及蛋黄、鱼头"
          "、"
          "果仁等富含磷脂的食品，多吃胡萝卜、鱼肝油、牛奶和西红柿等护眼食品。"),
      QString()};  // after the last line's break
  EXPECT_EQ(notice->toPlainText().split(QLatin1Char('\n')), expected);
  // The range in the first line uses the em dash U+2014 at index 6, not an ASCII hyphen.
  EXPECT_EQ(expected[0].at(6), QChar(0x2014));

  notice->setFocus();
  // Typing and Delete must leave the text unchanged; the second comparison proves it and not just
  // the read-only flag.
  QTest::keyClicks(notice, "x");
  QTest::keyClick(notice, Qt::Key_Delete);
  EXPECT_TRUE(notice->isReadOnly());
  EXPECT_EQ(notice->toPlainText().split(QLatin1Char('\n')), expected);
  SaveScreenshot(window, "parents_notice_window");
  // Opening and reading the notice leaves the play timer at its 30-minute period.
  EXPECT_EQ(program_.runtime.GetInt(kMain, "PlayTimer", Property::TimerPeriod), 1800000);
}

}  // namespace
}  // namespace pavolin::testing
