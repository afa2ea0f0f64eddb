// MainWindow built by the real runtime: geometry, menus, fonts and the
// handlers of the window itself.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>

#include "tests/support/qt/http_server.h"
#include "tests/support/qt/qt_program.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;

// Each test gets its own QtProgram, with the main window already loaded and exposed before the
// body runs.
class MainWindowQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.runtime.LoadWindow(kMain);
    window_ = program_.runtime.Window(kMain);
    ASSERT_NE(window_, nullptr);
    // Geometry checks and real clicks only count once the window system has mapped the window. An
    // ASSERT here skips the body if that never happens.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
  }
  QtProgram program_;
  QWidget* window_ = nullptr;
};

TEST_F(MainWindowQtTest, AddressBoxStartsOnItsHostAndOnlyTheLogoShowsAHand) {
  auto* address = qobject_cast<QComboBox*>(program_.Widget(kMain, "AddressBox"));
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(address->currentText(), QStringLiteral("www.4399.com"));
  EXPECT_EQ(address->count(), 4);
  // The starting text must differ from all four list items, so the box opens on an address the
  // list does not itself offer.
  for (int i = 0; i < address->count(); ++i) {
    EXPECT_NE(address->itemText(i), address->currentText());
  }
  EXPECT_EQ(program_.Widget(kMain, "LogoPicture")->cursor().shape(), Qt::PointingHandCursor);
  // The view is checked too, so a hand cursor set on the whole window, rather than only on the
  // logo, fails.
  EXPECT_EQ(program_.Widget(kMain, "BrowserView")->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainWindowQtTest, MenuBarHoldsSixMenusWithFifteenItemsInOrder) {
  auto* bar = window_->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QStringList seen;
  for (QAction* menu_action : bar->actions()) {
    seen << menu_action->text();
    // Items are indented two spaces under their menu, so one flat list checks order and nesting
    // together: 6 menus plus 3 + 1 + 1 + 1 + 7 + 2 = 15 items make 21 entries.
    for (QAction* item : menu_action->menu()->actions()) seen << "  " + item->text();
  }
  // clang-format off
  const QStringList expected = {
      "游戏", "  洛克王国", "  X4399小游戏", "  X4399儿童游戏", "设置", "  基本设置",
      "游戏优化", "  优化", "家长", "  家长须知", "皮肤", "  默认皮肤", "  绿色森林",
      "  白色简洁", "  中国风", "  黑色炫酷", "  蓝色简洁", "  蓝色水晶", "说明",
      "  请不要进入会弹窗的网站_本浏览器是不支持弹窗网站的", "  有问题_请点击反馈"};
  // clang-format on
  EXPECT_EQ(seen, expected);
}

TEST_F(MainWindowQtTest, LearningButtonDrawsInAKaiFaceAt21Pixels) {
  auto* button = program_.Widget(kMain, "Button9");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->font().pixelSize(), 21);
  // The pixel size comes from the request, but the family comes through QFontInfo from the face
  // actually resolved, so a fallback to another family fails.
  EXPECT_TRUE(QFontInfo(button->font()).family().contains("UKai"))
      << QFontInfo(button->font()).family().toStdString();
  // The caption is drawn broken at its blank instead of being cut, and still
  // reads back and is announced as defined.
  EXPECT_EQ(qobject_cast<QPushButton*>(button)->text(), QStringLiteral("学习\n百宝箱"));
  // The widget text has a line break, but the accessible name and the runtime's Text property both
  // keep the blank.
  EXPECT_EQ(button->accessibleName(), QStringLiteral("学习 百宝箱"));
  EXPECT_EQ(program_.runtime.GetText(kMain, "Button9", Property::Text), "学习 百宝箱");
}

TEST_F(MainWindowQtTest, PlayTimerRunsEveryThirtyMinutesAfterCreation) {
  auto* timer = qobject_cast<QTimer*>(program_.runtime.Control(kMain, "PlayTimer"));
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  // 1800000 ms is 30 × 60 × 1000, thirty minutes.
  EXPECT_EQ(timer->interval(), 1800000);
  EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
}

TEST_F(MainWindowQtTest, ResizingAndMaximisingKeepTheViewTwentyPixelsNarrower) {
  QWidget* view = program_.Widget(kMain, "BrowserView");
  window_->resize(1000, 600);
  // The window manager applies the resize in its own time, hence the wait. The view tracks the
  // outer frame width less 20: a frame 1016 wide gives a view 996 wide.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return view->width() == window_->frameGeometry().width() - 20; }));
  // Height and position do not follow the window: the view stays 610 high at (8, 72) whatever its
  // size.
  EXPECT_EQ(view->height(), 610);
  EXPECT_EQ(view->pos(), QPoint(8, 72));

  window_->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_->isMaximized(); }));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return view->width() == window_->frameGeometry().width() - 20; }));
  EXPECT_EQ(view->height(), 610);
}

// The window manager minimises and restores in its own time; every click must
// still end with the window back in the normal state, from either state.
TEST_F(MainWindowQtTest, WhiteScreenRefreshEndsNormalAfterEveryClick) {
  auto* refresh = qobject_cast<QPushButton*>(program_.Widget(kMain, "Button8"));
  ASSERT_NE(refresh, nullptr);
  for (const bool maximised : {false, true}) {
    // Fifty clicks from each state, because a slow window manager may win or lose the race
    // differently on each one.
    for (int click = 0; click < 50; ++click) {
      if (maximised) {
        // Placement 3 is the maximised state this round starts from, and 1 is the normal state
        // every click must end in. Each set is checked before the click.
        program_.runtime.SetProperty(kMain, "", Property::Placement, std::int64_t{3});
        ASSERT_EQ(program_.runtime.GetInt(kMain, "", Property::Placement), 3) << click;
      }
      QTest::mouseClick(refresh, Qt::LeftButton);
      ASSERT_EQ(program_.runtime.GetInt(kMain, "", Property::Placement), 1)
          << (maximised ? "from maximised, click " : "from normal, click ") << click;
    }
  }
  // Nothing the window manager still had to do turns up later.
  EXPECT_FALSE(QTest::qWaitFor([&] { return window_->isMinimized(); }, 500));
  EXPECT_FALSE(window_->isMaximized());
  EXPECT_EQ(program_.runtime.GetInt(kMain, "", Property::Placement), 1);
}

TEST_F(MainWindowQtTest, WritingAddressLoadsBareHostsAndFullAddresses) {
  LocalHttpServer server;
  server.Serve("/a.html", "<title>page a</title>a");
  server.Serve("/b.html", "<title>page b</title>b");
  QWebEngineView* view = program_.View(kMain);
  struct Case {
    QString address;
    QString title;
  };
  // The first case is the form the server calls bare, the second its full address. Each must load
  // its own page within 15 seconds.
  for (const Case& c :
       {Case{server.BareUrl("/a.html"), "page a"}, Case{server.Url("/b.html"), "page b"}}) {
    program_.runtime.SetProperty(kMain, "BrowserView", Property::Address, c.address.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->title() == c.title; }, 15000))
        << c.address.toStdString();
  }
  // An empty address leaves the page as it is.
  program_.runtime.SetProperty(kMain, "BrowserView", Property::Address, std::string());
  // After 300 ms the title is still page b and b was fetched once, so the empty address neither
  // navigated nor reloaded.
  QTest::qWait(300);
  EXPECT_EQ(view->title(), "page b");
  EXPECT_EQ(server.Requests("/b.html"), 1);
}

}  // namespace
}  // namespace pavolin::testing
