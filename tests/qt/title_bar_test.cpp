// What the window manager is given to draw in each title bar.
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "tests/support/common/window_names.h"
#include "tests/support/qt/qt_program.h"
#include "tests/support/qt/window_manager.h"

namespace pavolin::testing {
namespace {

TEST(TitleBarQtTest, WindowsWithoutATitleShowNothingInTheirTitleBar) {
  QtProgram program;
  struct Case {
    WindowId window;
    QString title;
  };
  for (const Case& c : {Case{WindowId::TimeLimitWindow, ""}, Case{WindowId::FeedbackWindow, ""},
                        Case{WindowId::SettingsWindow, "设置"}}) {
    SCOPED_TRACE(WindowName(c.window));
    program.runtime.LoadWindow(c.window);
    QWidget* window = program.runtime.Window(c.window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // openbox names what it draws once it has taken the window in.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return WindowText(window, "_NET_WM_VISIBLE_NAME").has_value(); }, 5000));
    // WM_NAME holds a Chinese title as compound text, which is not read here.
    std::vector<const char*> properties = {"_NET_WM_NAME", "_NET_WM_VISIBLE_NAME"};
    if (c.title.isEmpty()) properties.push_back("WM_NAME");
    for (const char* property : properties) {
      EXPECT_EQ(WindowText(window, property).value_or("(none)").trimmed().toStdString(),
                c.title.toStdString())
          << property;
    }
    EXPECT_EQ(program.runtime.GetText(c.window, "", Property::Text), c.title.toStdString());
  }
}

}  // namespace
}  // namespace pavolin::testing
