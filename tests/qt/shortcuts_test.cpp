// The games and learning windows on the real runtime: their members steer the
// right view, with every outside site answered by a local page.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>

#include "tests/support/qt/http_server.h"
#include "tests/support/qt/qt_program.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kGames = WindowId::GamesWindow;
constexpr WindowId kLearning = WindowId::LearningWindow;

// What a member writes, as the in-memory runtime sees it.
std::string AddressOnMemoryRuntime(WindowId window, const std::string& caption) {
  MemoryProgram memory;
  memory.runtime.on_message = [](const Message&) {};
  memory.runtime.LoadWindow(kMain);
  memory.runtime.LoadWindow(window);
  if (caption.empty()) {
    memory.runtime.PressPicture(window, "PictureBox1");
  } else {
    memory.runtime.Click(window, caption);
  }
  const std::string view =
      window == kLearning ? "LearningWindow.LearningBrowserView" : "MainWindow.BrowserView";
  const auto& written = memory.runtime.addresses[view];
  return written.empty() ? "" : written.back();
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

  QPushButton* Button(WindowId window, const std::string& caption) {
    const ControlDefinition* control = program_.runtime.Definition(window)->FindByCaption(caption);
    return control ? qobject_cast<QPushButton*>(program_.Widget(window, control->name)) : nullptr;
  }
  // A real click on a button, or on the games picture when the caption is empty.
  void Press(WindowId window, const std::string& caption) {
    if (caption.empty()) {
      QWidget* picture = program_.Widget(window, "PictureBox1");
      ASSERT_NE(picture, nullptr);
      QTest::mouseClick(picture, Qt::LeftButton, {},
                        QPoint(1, 1));  // a corner the picture leaves bare
      return;
    }
    QPushButton* button = Button(window, caption);
    ASSERT_NE(button, nullptr) << caption;
    QTest::mouseClick(button, Qt::LeftButton);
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
  // the local page. A bare host is asked for as its home page.
  bool Loaded(QWebEngineView* view, const std::string& address) {
    QUrl expected = QUrl::fromUserInput(QString::fromStdString(address));
    if (expected.path().isEmpty()) expected.setPath(QStringLiteral("/"));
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

TEST_F(ShortcutsQtTest, GamesMembersSteerTheMainViewWhileTheGamesWindowStaysOpen) {
  QWidget* games = Open(kGames, "推荐游戏");
  ASSERT_NE(games, nullptr);
  // The picture is drawn into its box, its whole height filled.
  const QImage shown = program_.Widget(kGames, "PictureBox1")->grab().toImage();
  EXPECT_EQ(shown.size(), QSize(200, 184));
  EXPECT_NE(shown.pixel(100, 2), shown.pixel(100, 92));

  std::string last;
  for (const std::string caption : {"4399", "7K7K", "3366", "洛克王国", "网页游戏", ""}) {
    Press(kGames, caption);
    last = AddressOnMemoryRuntime(kGames, caption);
    EXPECT_FALSE(last.empty());
    EXPECT_EQ(Address(kMain, "BrowserView"), last) << caption;
    EXPECT_EQ(program_.runtime.Window(kGames), games);
    EXPECT_TRUE(games->isVisible());
  }
  EXPECT_TRUE(Loaded(main_view_, last));
  EXPECT_TRUE(games->isVisible());
  EXPECT_EQ(program_.runtime.GetText(kMain, "AddressBox", Property::Text), "www.4399.com");
}

TEST_F(ShortcutsQtTest, LearningMembersSteerOnlyTheLearningView) {
  ModalAnswerer answerer;
  QWidget* learning = Open(kLearning, "学习 百宝箱");
  ASSERT_NE(learning, nullptr);
  QWebEngineView* view = program_.View(kLearning, "LearningBrowserView");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->url().isEmpty());

  std::string last;
  for (const std::string caption :
       {"儿童学习小游戏", "减法游戏", "加法游戏", "乘法游戏", "作文大全", "拼音学习", "英语作文",
        "小学生作文（高年级）", "拼音声母表", "英语单词练习"}) {
    Press(kLearning, caption);
    last = AddressOnMemoryRuntime(kLearning, caption);
    EXPECT_EQ(Address(kLearning, "LearningBrowserView"), last) << caption;
  }
  EXPECT_TRUE(Loaded(view, last));
  EXPECT_EQ(answerer.messages.size(), 1u);
  EXPECT_EQ(Address(kMain, "BrowserView"), server_.Url("/start.html").toStdString());
  EXPECT_EQ(main_view_->url().toString().toStdString(), server_.Url("/start.html").toStdString());
  EXPECT_EQ(main_view_->title().toStdString(), "start");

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
  EXPECT_TRUE(Loaded(view, AddressOnMemoryRuntime(kLearning, "英语单词练习")));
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
  EXPECT_TRUE(Loaded(main_view_, AddressOnMemoryRuntime(kGames, "7K7K")));

  QWebEngineView* view = program_.View(kLearning, "LearningBrowserView");
  Press(kLearning, "拼音声母表");
  ASSERT_TRUE(Loaded(view, AddressOnMemoryRuntime(kLearning, "拼音声母表")));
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
