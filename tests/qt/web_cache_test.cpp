// The tune-up window on the real runtime and the clearing of the real web cache.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "tests/support/qt/http_server.h"
#include "tests/support/qt/qt_program.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kTuneUp = WindowId::TuneUpWindow;
// The text the clear-cache message box must show, compared exactly with what the answerer records.
constexpr char kClearing[] = "正在清理，可能会卡几秒中，请等待";

class TuneUpQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The page is no-store, so each Visit fetches it again, while the script may be cached for an
    // hour; only a cleared cache makes a later visit fetch the script again.
    server_.Serve("/page.html",
                  "<html><body><script src=\"/cached.js\"></script>page</body></html>",
                  "text/html; charset=utf-8", "Cache-Control: no-store\r\n");
    server_.Serve("/cached.js", "document.title = 'loaded';", "text/javascript",
                  "Cache-Control: max-age=3600\r\n");
    server_.Serve("/favicon.ico", "", "image/x-icon", "Cache-Control: max-age=3600\r\n");
    WindowDefinition* main = program_.runtime.MutableDefinition(kMain);
    for (auto& control : main->controls) {
      // Browsers start blank so that loading the main window makes no requests before the tests
      // count them.
      if (control.kind == ControlKind::Browser) control.start_address = "about:blank";
    }
    program_.runtime.LoadWindow(kMain);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program_.runtime.Window(kMain)));
    // Opened as the user does, through the menu item "优化".
    auto* item = qobject_cast<QAction*>(program_.runtime.Control(kMain, "MenuItem5"));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->text(), QStringLiteral("优化"));
    item->trigger();
    ASSERT_TRUE(program_.runtime.IsLoaded(kTuneUp));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program_.runtime.Window(kTuneUp)));
  }

  // A visit to the page, which always comes from the server and asks for the
  // script, which the cache may hold.
  void Visit() {
    QWebEngineView* view = program_.View(kMain);
    view->setUrl(QUrl(server_.Url("/page.html")));
    ASSERT_TRUE(WaitForLoad(view));
    view->setUrl(QUrl(QStringLiteral("about:blank")));
    ASSERT_TRUE(WaitForLoad(view));
  }

  // Chromium's cache entries on disk, so a test can see them while a box is open.
  int EntriesOnDisk() {
    const QDir folder(program_.runtime.Profile()->cachePath() +
                      QStringLiteral("/Cache/Cache_Data"));
    // Counts only names of sixteen hex digits, an underscore and 0, 1 or s; other files in the
    // folder are skipped.
    static const QRegularExpression kEntry(QStringLiteral("^[0-9a-f]{16}_[01s]$"));
    int count = 0;
    for (const QString& name : folder.entryList(QDir::Files)) {
      if (kEntry.match(name).hasMatch()) ++count;
    }
    return count;
  }

  QPushButton* Button(const char* caption) {
    for (auto* button : program_.runtime.Window(kTuneUp)->findChildren<QPushButton*>()) {
      // Matched against the caption decoded from UTF-8; returns nullptr when no button on the
      // tune-up window has it.
      if (button->text() == QString::fromUtf8(caption)) return button;
    }
    return nullptr;
  }

  LocalHttpServer server_;
  QtProgram program_;
};

TEST_F(TuneUpQtTest, WindowOpensBesideAUsableMainWindowAndItsTimerNeverRuns) {
  EXPECT_FALSE(program_.runtime.Window(kTuneUp)->isModal());
  auto* timer = qobject_cast<QTimer*>(program_.runtime.Control(kTuneUp, "Timer1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->isActive());
  // MainWindow stays usable beside it.
  EXPECT_TRUE(program_.runtime.Window(kMain)->isEnabled());
  // No modal widget is active, so the tune-up window does not block input to the main window.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TuneUpQtTest, ClearCacheEmptiesTheRealCacheAfterItsBoxIsClosedEitherWay) {
  Visit();
  Visit();
  // The first visit fetches the script and the second finds it in the cache, so the script is
  // fetched once while the page is fetched twice.
  ASSERT_EQ(server_.Requests("/cached.js"), 1) << "the script must come from the cache";
  ASSERT_EQ(server_.Requests("/page.html"), 2);

  // First closed with OK, then with the box's close button.
  const std::vector<std::function<void(QMessageBox*)>> closers = {
      [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); },
      [](QMessageBox* box) { box->close(); },
  };
  // Script fetches so far: each round's clearing adds one on the next Visit (2, then 3), and the
  // Visit after that is served from the cache.
  int expected_requests = 1;
  for (const auto& close : closers) {
    // -1 means no message box was seen, so the EXPECT_GT below fails.
    int entries_while_open = -1;
    ModalAnswerer answerer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr) return;
      // Entries are counted before the box is closed, so the count shows what was still on disk
      // while the box was open.
      entries_while_open = EntriesOnDisk();
      close(box);
    });
    QElapsedTimer clearing;
    clearing.start();
    // The disk is checked right after this returns, so click must return only after the box is
    // closed and the cache has been cleared.
    Button("清空缓存")->click();
    std::printf("clearing the cache took %lld ms after the box closed\n",
                static_cast<long long>(clearing.elapsed()));
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text, kClearing);
    EXPECT_EQ(answerer.messages[0].title, "Pavolin");
    EXPECT_GT(entries_while_open, 0) << "nothing may be cleared while the box is open";
    EXPECT_EQ(EntriesOnDisk(), 0);

    Visit();
    ++expected_requests;
    EXPECT_EQ(server_.Requests("/cached.js"), expected_requests);
    Visit();
    EXPECT_EQ(server_.Requests("/cached.js"), expected_requests) << "cached again";
  }
}

}  // namespace
}  // namespace pavolin::testing
