// The site shortcuts on the real runtime: every member steers the right view to
// its address, with every outside site answered by a local page.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>

#include "tests/support/common/window_names.h"
#include "tests/support/find_by_caption.h"
#include "tests/support/qt/http_server.h"
#include "tests/support/qt/qt_program.h"
#include "tests/support/site_addresses.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kGames = WindowId::GamesWindow;
constexpr WindowId kLearning = WindowId::LearningWindow;

// A bare host is asked for as its home page over http.
QUrl Requested(const std::string& address) {
  const QString text = QString::fromStdString(address);
  return QUrl(text.contains(QStringLiteral("://")) ? text : "http://" + text + "/");
}

// The address a member writes in this build, which has the learning settings.
std::string AddressOf(WindowId window, const std::string& caption) {
  const SiteShortcut* member = FindSiteShortcut(window, caption);
  EXPECT_NE(member, nullptr) << caption;
  return member ? SignedAddress(*member) : "";
}

class ShortcutsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Serve("/start.html", "<title>start</title>");
    server_.Serve("/site.html",
                  "<title>site</title><body style='margin:0;height:1000px'>"
                  "<script>var clicks=0;addEventListener('mousedown',()=>clicks++);</script>");
    program_.runtime.Profile()->setUrlRequestInterceptor(&redirector_);
    for (auto& control : program_.runtime.MutableDefinition(kMain)->controls) {
      if (control.name == "BrowserView")
        control.start_address = server_.Url("/start.html").toStdString();
    }
    program_.runtime.LoadWindow(kMain);
    main_view_ = program_.View(kMain);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program_.runtime.Window(kMain)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return main_view_->title() == "start"; }, 15000));
  }
  void TearDown() override { program_.runtime.Profile()->setUrlRequestInterceptor(nullptr); }

  // A real click on a button.
  void Press(WindowId window, const std::string& caption) {
    QPushButton* button = program_.Button(window, caption);
    ASSERT_NE(button, nullptr) << caption;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // The member's event as a user raises it: its button or picture clicked,
  // its menu item chosen.
  void Trigger(const SiteShortcut& member) {
    const ControlDefinition* control =
        FindByCaption(*program_.runtime.Definition(member.window), member.caption, member.kind);
    ASSERT_NE(control, nullptr);
    QObject* object = program_.runtime.Control(member.window, control->name);
    if (auto* action = qobject_cast<QAction*>(object)) {
      action->trigger();
      return;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    ASSERT_NE(widget, nullptr);
    // A picture takes the press anywhere, also in a corner it leaves bare.
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      member.kind == ControlKind::PictureBox ? QPoint(1, 1) : QPoint());
  }
  QWidget* Open(WindowId window, const std::string& opener) {
    Press(kMain, opener);
    QWidget* widget = program_.runtime.Window(window);
    EXPECT_NE(widget, nullptr);
    EXPECT_TRUE(widget && QTest::qWaitForWindowExposed(widget));
    return widget;
  }
  std::string Address(WindowId window, const std::string& view) {
    return program_.runtime.GetText(window, view, Property::Address);
  }
  // The view's last navigation asked for this address and was answered by
  // the local page.
  bool Loaded(QWebEngineView* view, const std::string& address) {
    const QUrl expected = Requested(address);
    const bool loaded = QTest::qWaitFor(
        [&] {
          return view->title() == "site" && !redirector_.asked.empty() &&
                 redirector_.asked.back() == expected;
        },
        15000);
    if (!loaded && !redirector_.asked.empty()) {
      ADD_FAILURE() << "last asked " << redirector_.asked.back().toString().toStdString();
    }
    return loaded;
  }

  LocalHttpServer server_;
  ToLocalPage redirector_{QUrl(server_.Url("/site.html"))};
  QtProgram program_;
  QWebEngineView* main_view_ = nullptr;
};

// Each member, pressed for real, makes its own view ask for its address once
// and leaves the other view alone; only the one hint is shown.
TEST_F(ShortcutsQtTest, EveryMemberRequestsItsAddressInItsOwnView) {
  ModalAnswerer answerer;
  QWidget* games = Open(kGames, "推荐游戏");
  QWidget* learning = Open(kLearning, "学习 百宝箱");
  ASSERT_TRUE(games && learning);
  QWebEngineView* learning_view = program_.View(kLearning, "LearningBrowserView");
  ASSERT_NE(learning_view, nullptr);

  for (const SiteShortcut& member : SiteShortcuts()) {
    SCOPED_TRACE(std::string(WindowName(member.window)) + " " + member.caption);
    const bool in_learning = member.window == kLearning;
    QWebEngineView* view = in_learning ? learning_view : main_view_;
    QWebEngineView* other = in_learning ? main_view_ : learning_view;
    const QUrl other_before = other->page()->requestedUrl();
    const std::size_t asked = redirector_.asked.size();
    const std::size_t messages = answerer.messages.size();
    const QUrl expected = Requested(SignedAddress(member));

    Trigger(member);
    // The request is what counts; the next member may cut its answer short.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return redirector_.asked.size() > asked && view->page()->requestedUrl() == expected;
        },
        15000))
        << "asked "
        << (redirector_.asked.size() > asked ? redirector_.asked.back().toString().toStdString()
                                             : std::string("nothing"));
    EXPECT_EQ(std::vector<QUrl>(redirector_.asked.begin() + asked, redirector_.asked.end()),
              std::vector<QUrl>{expected});
    EXPECT_EQ(other->page()->requestedUrl(), other_before);
    if (member.hint == nullptr) {
      EXPECT_EQ(answerer.messages.size(), messages);
    } else {
      ASSERT_EQ(answerer.messages.size(), messages + 1);
      EXPECT_EQ(answerer.messages.back().text, member.hint);
    }
  }
  EXPECT_EQ(program_.runtime.Window(kGames), games);
  EXPECT_TRUE(games->isVisible());
  EXPECT_EQ(program_.runtime.Window(kLearning), learning);
  EXPECT_EQ(program_.runtime.GetText(kMain, "AddressBox", Property::Text), "www.4399.com");
}

TEST_F(ShortcutsQtTest, GamesWindowIsAFixedBoxThatDrawsItsPicture) {
  QWidget* games = Open(kGames, "推荐游戏");
  ASSERT_NE(games, nullptr);
  // The picture is drawn into its box, its whole height filled.
  const QImage shown = program_.Widget(kGames, "PictureBox1")->grab().toImage();
  EXPECT_EQ(shown.size(), QSize(200, 184));
  EXPECT_NE(shown.pixel(100, 2), shown.pixel(100, 92));
}

TEST_F(ShortcutsQtTest, LearningViewStartsEmptyAndItsPagesOpenNoNewWindow) {
  QWidget* learning = Open(kLearning, "学习 百宝箱");
  ASSERT_NE(learning, nullptr);
  QWebEngineView* view = program_.View(kLearning, "LearningBrowserView");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->url().isEmpty());

  Press(kLearning, "拼音声母表");
  ASSERT_TRUE(Loaded(view, AddressOf(kLearning, "拼音声母表")));
  // With no handler of its own, a page's new window goes nowhere.
  const std::size_t asked = redirector_.asked.size();
  const int start_requests = server_.Requests("/start.html");
  RunScript(view, QStringLiteral("window.open('%1')").arg(server_.Url("/start.html")));
  QTest::qWait(500);
  EXPECT_EQ(view->title().toStdString(), "site");
  EXPECT_EQ(redirector_.asked.size(), asked);
  EXPECT_EQ(server_.Requests("/start.html"), start_requests);
}

TEST_F(ShortcutsQtTest, WordPracticeNavigatesOnlyOnceItsMessageIsClosed) {
  Open(kLearning, "学习 百宝箱");
  QWebEngineView* view = program_.View(kLearning, "LearningBrowserView");
  std::string seen_address = "-";
  std::size_t seen_requests = 99;
  ModalAnswerer answerer([&](QWidget* box) {
    QTest::qWait(300);  // time for a navigation that should not have started
    seen_address = Address(kLearning, "LearningBrowserView");
    seen_requests = redirector_.asked.size();
    EXPECT_TRUE(view->url().isEmpty());
    ModalAnswerer::PressOk(box);
  });
  Press(kLearning, "英语单词练习");
  ASSERT_EQ(answerer.messages.size(), 1u);
  EXPECT_EQ(answerer.messages[0].text, "根据所给单词，选出正确答案。如果错误，动物不会动");
  EXPECT_EQ(seen_address, "");
  EXPECT_EQ(seen_requests, 0u);
  EXPECT_TRUE(Loaded(view, AddressOf(kLearning, "英语单词练习")));
}

TEST_F(ShortcutsQtTest, SideWindowsStayUsableWhileTheMainViewIsLockedAndHidden) {
  {
    ModalAnswerer answerer;
    Press(kMain, "游戏 挂机");
  }
  program_.runtime.SetProperty(kMain, "BrowserView", Property::Visible, false);
  ASSERT_FALSE(main_view_->isEnabled());
  ASSERT_TRUE(main_view_->isHidden());

  QWidget* games = Open(kGames, "推荐游戏");
  QWidget* learning = Open(kLearning, "学习 百宝箱");
  ASSERT_TRUE(games && learning);
  EXPECT_TRUE(games->isEnabled());
  Press(kGames, "7K7K");
  EXPECT_TRUE(Loaded(main_view_, AddressOf(kGames, "7K7K")));

  QWebEngineView* view = program_.View(kLearning, "LearningBrowserView");
  Press(kLearning, "拼音声母表");
  ASSERT_TRUE(Loaded(view, AddressOf(kLearning, "拼音声母表")));
  EXPECT_TRUE(view->isVisible());
  // The learning view takes a real click; a page takes input once painted.
  const QPoint at = view->mapTo(learning, QPoint(100, 100));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        QTest::mouseClick(learning->windowHandle(), Qt::LeftButton, {}, at);
        return QTest::qWaitFor([&] { return RunScript(view, "clicks") != "0"; }, 300);
      },
      15000));
  EXPECT_FALSE(main_view_->isEnabled());
  EXPECT_TRUE(main_view_->isHidden());
}

}  // namespace
}  // namespace pavolin::testing
