// Hostile text in AddressBox through "GO" on the real runtime: odd schemes, a
// 100 KB text, controls, broken UTF-8. The program must not crash, hang or
// lose the text, and must load the next page as usual.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/qt/http_server.h"
#include "tests/support/qt/qt_program.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr qint64 kHangMs = 5000;

// Addresses that the web engine hands to the desktop (mailto:, ftp: ...) are
// caught here instead of starting another program.
class DesktopCatcher : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};

struct Input {
  std::string name;
  std::string text;
};

// Inputs of a kind; the view must load an ordinary page after each group.
struct Group {
  std::string kind;
  std::vector<Input> inputs;
};

std::string Repeated(const std::string& piece, std::size_t at_least) {
  std::string text;
  while (text.size() < at_least) text += piece;
  return text;
}

std::vector<Group> HostileInputs(const std::string& page) {
  static const char kControls[] = "a\0b\x01\x1b[31m\t\r\n\x7f end";
  std::string long_host = "http://";
  for (int label = 0; label < 40; ++label) long_host += std::string(63, 'a' + label % 26) + ".";
  long_host += "com/";
  return {
      {"size",
       {{"100 KB address", page + "?q=" + std::string(100 * 1024, 'a')},
        {"100 KB of text", Repeated("儿童 games 游戏 ", 100 * 1024)},
        {"very long host", long_host}}},
      {"script and data",
       {{"javascript: title", "javascript:document.title='script ran'"},
        {"javascript: alert", "javascript:alert('hi')"},
        {"data:", "data:text/html,<title>data</title><script>alert(1)</script>"},
        {"blob:", "blob:http://127.0.0.1/00000000-0000-0000-0000-000000000000"}}},
      {"local",
       {{"file: file", "file:///etc/passwd"},
        {"file: folder", "file:///"},
        {"view-source:", "view-source:" + page}}},
      // The engine's own pages, among them those that crash or freeze the
      // browser side when loaded.
      {"engine pages",
       {{"chrome: version", "chrome://version"},
        {"chrome: crash", "chrome://crash"},
        {"chrome: kill", "chrome://kill"},
        {"chrome: hang", "chrome://hang"},
        {"chrome: browser crash", "chrome://inducebrowsercrashforrealz"},
        {"chrome: browser crash, caps", " CHROME:INDUCEBROWSERCRASHFORREALZ"},
        {"chrome: ui hang", "chrome://uithreadhang"},
        {"chrome: gpu crash", "chrome://gpucrash"},
        {"chrome: gpu hang", "chrome://gpuhang"},
        {"view-source: chrome:", "view-source:chrome://inducebrowsercrashforrealz"},
        {"about: version", "about:version"},
        {"about: anything", "about:anything-at-all"},
        {"about: srcdoc", "about:srcdoc"}}},
      {"other schemes",
       {{"ftp:", "ftp://127.0.0.1/pub/"},
        {"mailto:", "mailto:someone@example.test"},
        {"port out of range", "http://127.0.0.1:99999/"},
        {"backslashes", "\\\\server\\share\\file"}}},
      {"odd text",
       {{"controls and NUL", std::string(kControls, sizeof kControls - 1)},
        {"invalid UTF-8", "\xff\xfe\xc0\xaf\xed\xa0\x80 \x80 www.example.test"},
        {"IDN", "http://例子.测试/路径?查询=值"},
        {"empty", ""},
        {"blanks", "   "}}},
  };
}

class HostileInputQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Serve("/page.html", "<title>page</title>page", "text/html",
                  "Cache-Control: no-store\r\n");
    program_.runtime.Profile()->setUrlRequestInterceptor(&to_local_);
    for (const char* scheme : {"ftp", "mailto", "tel", "irc"}) {
      QDesktopServices::setUrlHandler(scheme, &desktop_, "Open");
    }
    for (auto& control : program_.runtime.MutableDefinition(kMain)->controls) {
      if (control.name == "BrowserView") control.start_address = Page();
    }
    program_.runtime.LoadWindow(kMain);
    view_ = program_.View(kMain);
    ASSERT_NE(view_, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view_->title() == "page"; }, 15000));
    QObject::connect(
        view_->page(), &QWebEnginePage::renderProcessTerminated,
        [this](QWebEnginePage::RenderProcessTerminationStatus, int) { ++renderer_ends_; });
  }
  void TearDown() override {
    for (const char* scheme : {"ftp", "mailto", "tel", "irc"}) {
      QDesktopServices::unsetUrlHandler(scheme);
    }
    program_.runtime.Profile()->setUrlRequestInterceptor(nullptr);
  }

  std::string Page() { return server_.Url("/page.html").toStdString(); }
  std::string BoxText() { return program_.runtime.GetText(kMain, "AddressBox", Property::Text); }
  // The text goes in as a paste does, replacing what the box held.
  void Paste(const std::string& text) {
    auto* box = qobject_cast<QComboBox*>(program_.Widget(kMain, "AddressBox"));
    ASSERT_NE(box, nullptr);
    box->lineEdit()->selectAll();
    box->lineEdit()->insert(QString::fromStdString(text));
  }
  // A real click on "GO"; returns how long the click held the program.
  qint64 ClickGo() {
    auto* go = qobject_cast<QPushButton*>(program_.Widget(kMain, "Button5"));
    EXPECT_NE(go, nullptr);
    QElapsedTimer clock;
    clock.start();
    if (go != nullptr) QTest::mouseClick(go, Qt::LeftButton);
    return clock.elapsed();
  }
  // The event loop still turns: a zero timer fires soon.
  bool Responsive() {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    return QTest::qWaitFor([&] { return fired; }, static_cast<int>(kHangMs));
  }

  ModalAnswerer answerer_;
  LocalHttpServer server_;
  ToLocalPage to_local_{QUrl(server_.Url("/page.html"))};
  DesktopCatcher desktop_;
  QtProgram program_;
  QWebEngineView* view_ = nullptr;
  int renderer_ends_ = 0;
};

TEST_F(HostileInputQtTest, GoTakesAnyTextWithoutCrashHangOrLoss) {
  int inputs = 0, hangs = 0, n = 0;
  std::size_t bytes_in = 0, bytes_lost = 0;
  for (const Group& group : HostileInputs(Page())) {
    for (const Input& input : group.inputs) {
      SCOPED_TRACE(input.name);
      ++inputs;
      Paste(input.text);
      const std::string held = BoxText();
      // The box holds the text pasted, whole; only bytes that are no UTF-8
      // become replacement characters.
      if (input.name != "invalid UTF-8") EXPECT_TRUE(held == input.text);

      QSignalSpy started(view_, &QWebEngineView::loadStarted);
      QSignalSpy finished(view_, &QWebEngineView::loadFinished);
      const qint64 click_ms = ClickGo();
      const bool responsive = Responsive();
      // The engine gets to work on the text before the next one comes.
      if (started.wait(150)) finished.wait(5000);
      const std::string after = BoxText();
      const std::string address = program_.runtime.GetText(kMain, "BrowserView", Property::Address);
      EXPECT_TRUE(after == held) << "the box changed";
      EXPECT_TRUE(address == held || address == "about:blank") << "the view got other text";
      bytes_in += held.size();
      if (after != held) bytes_lost += held.size();
      if (address != held && address != "about:blank") bytes_lost += held.size();

      const bool hung = click_ms > kHangMs || !responsive;
      hangs += hung ? 1 : 0;
      EXPECT_FALSE(hung) << "click held the program " << click_ms << " ms";
    }
    // The next ordinary address loads as always.
    SCOPED_TRACE(group.kind);
    const std::string next = Page() + "?after=" + std::to_string(++n);
    Paste(next);
    QSignalSpy loads(view_, &QWebEngineView::loadFinished);
    ClickGo();
    const bool recovered = QTest::qWaitFor(
        [&] {
          return !loads.isEmpty() && loads.last().at(0).toBool() &&
                 view_->url().toString().toStdString() == next && view_->title() == "page";
        },
        15000);
    hangs += recovered ? 0 : 1;
    EXPECT_TRUE(recovered) << "shows " << view_->url().toString().toStdString();
  }
  std::printf(
      "hostile input: %d inputs (%zu bytes), 0 crashes, %d hangs, %zu bytes lost; "
      "%d page processes ended, %zu boxes answered, %zu addresses handed to the desktop\n",
      inputs, bytes_in, hangs, bytes_lost, renderer_ends_, answerer_.messages.size(),
      desktop_.opened.size());
  EXPECT_EQ(hangs, 0);
  EXPECT_EQ(bytes_lost, 0u);
}

// The engine's own pages stay out of reach however the address wraps them;
// the source of an ordinary page still shows.
TEST_F(HostileInputQtTest, NoTypedAddressReachesTheEnginesOwnPages) {
  std::vector<QUrl> asked;
  QObject::connect(view_, &QWebEngineView::urlChanged,
                   [&](const QUrl& url) { asked.push_back(url); });
  struct Case {
    std::string text;
    bool loads;
  };
  const Case cases[] = {
      {"chrome://version", false},
      {"view-source:chrome://version", false},
      {"VIEW-SOURCE:CHROME://version", false},
      {" view-source:chrome://version", false},
      {"view-source: chrome://version", false},
      {"view-source:chrome:version", false},
      {"view-source:view-source:chrome://version", false},
      {"view-source:" + Page(), true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    asked.clear();
    Paste(c.text);
    ClickGo();
    // Navigations keep their order: once the next page shows, the view has
    // been asked for everything before it.
    const QUrl next(QString::fromStdString(Page() + "?next=" + std::to_string(++n)));
    Paste(next.toString().toStdString());
    ClickGo();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view_->url() == next && !view_->page()->isLoading(); }, 15000))
        << view_->url().toString().toStdString();
    std::vector<std::string> before;
    for (const QUrl& url : asked) {
      if (url != next) before.push_back(url.toString().toStdString());
    }
    EXPECT_EQ(!before.empty(), c.loads) << (before.empty() ? "" : before.front());
  }
}

// A page's own endless script freezes that page's process, as in any
// browser; the program goes on and a page of another site loads beside it.
TEST_F(HostileInputQtTest, AnEndlessScriptFreezesOnlyItsPage) {
  Paste("javascript:for(;;){}");
  const qint64 click_ms = ClickGo();
  EXPECT_LT(click_ms, kHangMs);
  EXPECT_TRUE(Responsive());
  QTest::qWait(300);
  EXPECT_TRUE(Responsive());
  EXPECT_EQ(BoxText(), "javascript:for(;;){}");

  const std::string other_site =
      QStringLiteral("http://localhost:%1/page.html?other").arg(server_.port()).toStdString();
  Paste(other_site);
  ClickGo();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return view_->url().toString().toStdString() == other_site && !view_->page()->isLoading();
      },
      15000))
      << view_->url().toString().toStdString();
}

}  // namespace
}  // namespace pavolin::testing

#include "hostile_input_test.moc"
