// The navigation handlers on a real web view, with pages from a local server.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include "tests/support/qt/http_server.h"
#include "tests/support/qt/qt_program.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;

// Counts shown top-level widgets in the whole application. Compared before and after, it shows
// whether a page opened a window of its own instead of using the view.
int VisibleWindows() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) count += widget->isVisible() ? 1 : 0;
  return count;
}

// The server is filled before the window loads, because the view's first page comes from it.
// program_ is declared last, so it is destroyed first, before the server and the answerer.
class NavigationQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"one", "two", "popup", "blank target"}) {
      // Each name becomes a page titled and filled with itself, with blanks turned into
      // underscores in the path. no-store sends every refresh back to the server, where it is
      // counted.
      server_.Serve(QStringLiteral("/%1.html").arg(QString(name).replace(' ', '_')),
                    QStringLiteral("<title>%1</title>%1").arg(name).toUtf8(), "text/html",
                    "Cache-Control: no-store\r\n");
    }
    // With no margin the link fills the top-left 400 x 200 pixels, so a click at (50, 50) falls on
    // it.
    server_.Serve("/opener.html",
                  "<title>opener</title><body style='margin:0'>"
                  "<a target=_blank href='/blank_target.html' style='display:block;"
                  "width:400px;height:200px'>new window</a>");
    // A page of one site holding a frame of another: the frame asks for new
    // windows with whatever address the test posts to it.
    server_.Serve("/host.html",
                  QStringLiteral("<title>host</title><script>var frameReady=false;"
                                 "addEventListener('message',e=>{frameReady=true;});</script>"
                                 "<iframe src='http://localhost:%1/frame.html'></iframe>")
                      .arg(server_.port())
                      .toUtf8());
    // The frame tells its parent it is ready, which sets frameReady. It then passes each message
    // it gets to window.open unchanged.
    server_.Serve("/frame.html",
                  "<script>addEventListener('message',e=>window.open(e.data));"
                  "parent.postMessage('ready','*');</script>");
    server_.Serve("/busy.html",
                  "<title>busy</title><body style='margin:0;height:1000px'><script>"
                  "var ticks=0,clicks=0;setInterval(()=>ticks++,20);"
                  "addEventListener('mousedown',()=>clicks++);</script>");

    WindowDefinition* main = program_.runtime.MutableDefinition(kMain);
    for (auto& control : main->controls) {
      if (control.name == "BrowserView") control.start_address = Url("/one.html");
    }
    program_.runtime.LoadWindow(kMain);
    window_ = program_.runtime.Window(kMain);
    view_ = program_.View(kMain);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    ASSERT_TRUE(Shows("one"));
  }

  std::string Url(const QString& path) { return server_.Url(path).toStdString(); }
  bool Shows(const QString& title) {
    return QTest::qWaitFor([&] { return view_->title() == title; }, 15000);
  }
  // A real click on the button with this caption.
  void Press(const std::string& caption) {
    QPushButton* button = program_.Button(kMain, caption);
    ASSERT_NE(button, nullptr) << caption;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void Go(const std::string& address) {
    program_.runtime.SetProperty(kMain, "AddressBox", Property::Text, address);
    Press("GO");
  }
  // A click as the window system delivers it, at a point of the view.
  void ClickView(QPoint at = {100, 100}) {
    // The view point is mapped into window coordinates because the click is addressed to the
    // window's handle, not to the view.
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, view_->mapTo(window_, at));
  }

  ModalAnswerer answerer_;
  LocalHttpServer server_;
  QtProgram program_;
  QWidget* window_ = nullptr;
  QWebEngineView* view_ = nullptr;
};

TEST_F(NavigationQtTest, GoAndTheHistoryButtonsWorkAlsoOnALockedHiddenView) {
  for (const bool locked_and_hidden : {false, true}) {
    SCOPED_TRACE(locked_and_hidden);
    // The second round locks the view with the 游戏 挂机 button and hides it. The history buttons must
    // still drive the page.
    if (locked_and_hidden) {
      Press("游戏 挂机");
      program_.runtime.SetProperty(kMain, "BrowserView", Property::Visible, false);
    }
    EXPECT_EQ(view_->isEnabled(), !locked_and_hidden);

    Go(Url("/two.html"));
    ASSERT_TRUE(Shows("two"));
    Press("←后退");
    ASSERT_TRUE(Shows("one"));
    Press("前进→");
    ASSERT_TRUE(Shows("two"));
    // Refreshing keeps the title, so the reload is seen only as one more request for the page.
    const int before = server_.Requests("/two.html");
    Press("刷新");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server_.Requests("/two.html") == before + 1; }, 15000));
    EXPECT_TRUE(Shows("two"));
    Press("←后退");
    ASSERT_TRUE(Shows("one"));
  }
  EXPECT_TRUE(view_->isHidden());
  EXPECT_FALSE(view_->isEnabled());
}

// "GO" opens what the child typed, letter for letter: the list neither
// completes a beginning nor changes letter case, and Enter opens nothing.
TEST_F(NavigationQtTest, GoOpensTheAddressBoxTextExactlyAsTyped) {
  auto* box = qobject_cast<QComboBox*>(program_.Widget(kMain, "AddressBox"));
  ASSERT_NE(box, nullptr);
  const QString item = server_.BareUrl("/two.html");
  box->clear();
  box->addItems({QStringLiteral("example.org"), item});
  const auto text = [&] { return box->currentText().toStdString(); };
  const auto address = [&] {
    return program_.runtime.GetText(kMain, "BrowserView", Property::Address);
  };

  // A completer or a case-blind match would turn either typing into the item: its first three
  // characters, and the whole item in capitals.
  for (const QString& typed : {item.left(3), item.toUpper()}) {
    SCOPED_TRACE(typed.toStdString());
    box->lineEdit()->clear();
    box->lineEdit()->setFocus();
    QTest::keyClicks(box->lineEdit(), typed);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(text(), typed.toStdString());
    EXPECT_NE(address(), typed.toStdString()) << "Enter opened the address";
    Press("GO");
    EXPECT_EQ(text(), typed.toStdString());
    EXPECT_EQ(address(), typed.toStdString());
  }
  // Only the capitalised path reaches the server and the lowercase one never does, so neither
  // typing was completed to, or matched with, the item.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_.Requests("/TWO.HTML") == 1; }, 15000));
  EXPECT_EQ(server_.Requests("/two.html"), 0);

  // An item picked from the list is taken as it stands.
  box->showPopup();
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  // Row 1 is the item added after example.org. Clicking it in the open list puts its text in the
  // box unchanged.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualRect(list->model()->index(1, 0)).center());
  EXPECT_EQ(text(), item.toStdString());
  Press("GO");
  EXPECT_EQ(address(), item.toStdString());
  EXPECT_TRUE(Shows("two"));
}

TEST_F(NavigationQtTest, PagesAskingForNewWindowsOpenThemInTheView) {
  const int windows = VisibleWindows();
  Go(Url("/opener.html"));
  ASSERT_TRUE(Shows("opener"));
  // window.open from the page's own script must load in the same view.
  RunScript(view_, "window.open('/popup.html')");
  ASSERT_TRUE(Shows("popup"));
  EXPECT_EQ(view_->url().toString().toStdString(), server_.Url("/popup.html").toStdString());

  Press("←后退");
  ASSERT_TRUE(Shows("opener"));
  ClickView({50, 50});  // on the target=_blank link
  ASSERT_TRUE(Shows("blank target"));
  QTest::qWait(200);
  EXPECT_EQ(VisibleWindows(), windows);
  EXPECT_EQ(view_->url().toString().toStdString(), server_.Url("/blank_target.html").toStdString());
}

TEST_F(NavigationQtTest, AFrameCannotSendTheViewToScriptOrDataAddresses) {
  int requests = 0;
  // Counting the engine's new-window requests shows when the frame's window.open has reached the
  // page, so the checks below do not run too early.
  QObject::connect(view_->page(), &QWebEnginePage::newWindowRequested,
                   [&](QWebEngineNewWindowRequest&) { ++requests; });
  Go(Url("/host.html"));
  ASSERT_TRUE(Shows("host"));
  // The frame's listener exists only once it has posted to the host, so nothing is sent before
  // frameReady.
  ASSERT_TRUE(QTest::qWaitFor([&] { return RunScript(view_, "frameReady") == "true"; }, 15000));

  for (const char* address :
       {"javascript:document.title='hacked'", "data:text/html,<title>hacked</title>"}) {
    SCOPED_TRACE(address);
    const int before = requests;
    RunScript(view_, QStringLiteral("frames[0].postMessage(\"%1\",'*')").arg(address));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests > before; }, 15000));
    // Half a second more for any load to begin. The address and title must then still be the
    // host's.
    QTest::qWait(500);
    EXPECT_EQ(view_->url().toString().toStdString(), server_.Url("/host.html").toStdString());
    EXPECT_EQ(RunScript(view_, "document.title").toStdString(), "host");
  }
  // A web address from the same frame still loads in the view.
  RunScript(view_,
            QStringLiteral("frames[0].postMessage('%1','*')").arg(server_.Url("/popup.html")));
  EXPECT_TRUE(Shows("popup"));
}

TEST_F(NavigationQtTest, TheIdleLockRefusesClicksWhileThePageRunsOn) {
  Go(Url("/busy.html"));
  ASSERT_TRUE(Shows("busy"));
  // A page takes input only once it has been painted: click until it counts.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        ClickView();
        return QTest::qWaitFor([&] { return RunScript(view_, "clicks") != "0"; }, 300);
      },
      15000));
  // The count is set to 1 however many attempts landed, so the checks below can expect exact
  // numbers.
  RunScript(view_, "clicks=1");

  Press("游戏 挂机");
  ASSERT_EQ(answerer_.messages.size(), 1u);
  EXPECT_EQ(answerer_.messages[0].text, "已经启动挂机系统，浏览框将无法点击");
  EXPECT_FALSE(view_->isEnabled());
  const int ticks = RunScript(view_, "ticks").toInt();
  // At 20 ms a tick, more than 5 new ticks means over 100 ms of script running while the click
  // added no count.
  ClickView();
  // Locked, the page takes no click but runs on.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return RunScript(view_, "ticks").toInt() > ticks + 5; }, 15000));
  EXPECT_EQ(RunScript(view_, "clicks").toStdString(), "1");

  Press("取消 挂机");
  ASSERT_EQ(answerer_.messages.size(), 2u);
  EXPECT_EQ(answerer_.messages[1].text, "取消挂机系统，浏览框可以点击");
  // Unlocked, the same click reaches the page again, and the count goes from 1 to 2.
  ClickView();
  EXPECT_TRUE(QTest::qWaitFor([&] { return RunScript(view_, "clicks") == "2"; }));
}

}  // namespace
}  // namespace pavolin::testing
