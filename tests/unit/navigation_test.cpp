/*
 * Checks the main window's browser navigation: the history buttons, "GO" with its blocked-address
 * list, the filter on new-window requests, and the idle-lock buttons. "GO" writes the address
 * box's text into the view, then for each entry of kBlockedAddresses reads the box again and
 * writes "about:blank" on an exact match. ReadCountingRuntime logs every read of the address box
 * into the same log as the writes, so NavigationOrderTest can check that interleaving. The
 * fixture's Go helper clears the log and the recorded addresses between typing and clicking, so
 * only the click's writes are counted.
 */
#include "shell/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fakes.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;

// The in-memory runtime, also logging every reading of the address box, so
// that the order of reads and writes within one click can be checked.
class ReadCountingRuntime : public MemoryRuntime {
 public:
  using MemoryRuntime::MemoryRuntime;
  Value GetProperty(WindowId window, const std::string& target, Property property) override {
    // Only Text reads of this one box are logged, so the expected logs list nothing but box reads
    // and address writes.
    if (window == kMain && target == "AddressBox" && property == Property::Text) {
      log.push_back("read AddressBox");
    }
    return MemoryRuntime::GetProperty(window, target, property);
  }
};

struct ReadCountingProgram : BasicMemoryProgram<ReadCountingRuntime> {
  ReadCountingProgram() {
    runtime.LoadWindow(kMain);
    runtime.log.clear();
  }
};

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.runtime.LoadWindow(kMain);
    Clear();
  }
  void Clear() {
    program_.runtime.log.clear();
    // addresses holds each view's written addresses keyed by "Window.Control"; clearing it keeps
    // Go's result to a single click.
    program_.runtime.addresses.clear();
    program_.runtime.messages.clear();
  }
  std::vector<std::string> Addresses() {
    return program_.runtime.addresses["MainWindow.BrowserView"];
  }
  // Types the text into the box and presses "GO"; returns what the view was set to.
  std::vector<std::string> Go(const std::string& text) {
    program_.runtime.SetProperty(kMain, "AddressBox", Property::Text, text);
    Clear();
    program_.runtime.Click(kMain, "GO");
    // Nothing but the view's address is written: the box keeps its text.
    EXPECT_EQ(program_.runtime.log.size(), Addresses().size()) << text;
    return Addresses();
  }
  MemoryProgram program_;
};

TEST_F(NavigationTest, HistoryButtonsAndGoActOnALockedOrHiddenViewAlike) {
  struct Case {
    const char* caption;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"←后退", {"back BrowserView"}},
      {"前进→", {"forward BrowserView"}},
      {"刷新", {"refresh BrowserView"}},
      {"GO", {"set MainWindow.BrowserView.Address=a.example"}},
  };
  struct State {
    bool disabled, visible;
  };
  // Three states: normal, locked, and locked and hidden. The logs are the same in all three, so
  // none of these actions checks Disabled or Visible.
  for (const State state : {State{false, true}, State{true, true}, State{true, false}}) {
    program_.runtime.SetProperty(kMain, "AddressBox", Property::Text, std::string("a.example"));
    program_.runtime.SetProperty(kMain, "BrowserView", Property::Disabled, state.disabled);
    program_.runtime.SetProperty(kMain, "BrowserView", Property::Visible, state.visible);
    for (const Case& c : cases) {
      Clear();
      ASSERT_TRUE(program_.runtime.Click(kMain, c.caption));
      EXPECT_EQ(program_.runtime.log, c.log) << c.caption << " disabled=" << state.disabled;
    }
  }
}

TEST_F(NavigationTest, GoBlanksOnlyAnExactBlockedEntry) {
  const std::string blank = "about:blank";
  // Each exact entry gives two writes: the entry itself, then the blank page.
  for (const std::string entry : kBlockedAddresses) {
    EXPECT_EQ(Go(entry), (std::vector<std::string>{entry, blank})) << entry;

    std::string upper = entry;
    upper[4] = static_cast<char>(upper[4] - 'a' + 'A');
    const std::string near_misses[] = {upper,
                                       "http://" + entry,
                                       "https://" + entry,
                                       entry + "/",
                                       entry + "/index.html",
                                       entry + ":80",
                                       " " + entry,
                                       entry + " ",
                                       entry.substr(4),
                                       entry + ".",
                                       entry.substr(0, entry.size() - 1)};
    for (const std::string& text : near_misses) {
      EXPECT_EQ(Go(text), std::vector<std::string>{text}) << "[" << text << "]";
    }
  }
  // The empty text is set as it is, and matches nothing.
  EXPECT_EQ(Go(""), std::vector<std::string>{""});
  EXPECT_TRUE(program_.runtime.messages.empty());
}

TEST(NavigationOrderTest, GoSetsTheTextFirstThenComparesFiveFreshReadings) {
  // 0 and 4 are the first and last entries; 5 picks a host that is not on the list.
  for (std::size_t match : {0u, 4u, 5u}) {  // 5: no entry matches
    ReadCountingProgram program;
    const std::string text = match < 5 ? kBlockedAddresses[match] : "www.example.com";
    program.runtime.SetProperty(kMain, "AddressBox", Property::Text, text);
    program.runtime.log.clear();
    program.runtime.Click(kMain, "GO");

    // The first read feeds the plain write; each of the five comparisons then reads the box again
    // instead of reusing that text.
    std::vector<std::string> expected = {"read AddressBox",
                                         "set MainWindow.BrowserView.Address=" + text};
    for (std::size_t i = 0; i < kBlockedAddresses.size(); ++i) {
      expected.push_back("read AddressBox");
      // The blank write comes right after the matching read, and the remaining entries are still
      // read.
      if (i == match) expected.push_back("set MainWindow.BrowserView.Address=about:blank");
    }
    EXPECT_EQ(program.runtime.log, expected) << text;
  }
}

TEST_F(NavigationTest, BlockedEntriesAreFiveDistinctBareDotComHosts) {
  std::vector<std::string> seen;
  for (const std::string entry : kBlockedAddresses) {
    ASSERT_GT(entry.size(), 8u);
    EXPECT_EQ(entry.substr(0, 4), "www.");
    EXPECT_EQ(entry.substr(entry.size() - 4), ".com");
    const std::string name = entry.substr(4, entry.size() - 8);
    EXPECT_FALSE(name.empty());
    // Only lower-case ASCII letters between the prefix and the suffix, which the case flip in
    // GoBlanksOnlyAnExactBlockedEntry depends on.
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << entry;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), entry), 0) << entry;
    seen.push_back(entry);
  }
}

TEST_F(NavigationTest, NewWindowLoadsOnlyWebAddressesInTheViewAndAlwaysRefuses) {
  struct Case {
    std::string requested;
    bool loads;
  };
  // Loaded: http and https in any case, scheme-less hosts and paths, "about:blank" in any case,
  // and the empty text. Refused: javascript even with leading whitespace or an inner tab, file and
  // UNC paths, data, blob, view-source, ftp, other about pages, and any other "name:" prefix.
  const Case cases[] = {
      {"http://127.0.0.1:8080/popup.html", true},
      {"HTTPS://Example.COM/a?b=c#d", true},
      {"www.example.com", true},
      {"www.example.com/path?q=1", true},
      {"about:blank", true},
      {"About:Blank", true},
      {"", true},  // set all the same; the view keeps its page
      {" http://example.com/ ", true},
      {kBlockedAddresses[0], true},  // only "GO" compares with the blocked list
      {"javascript:alert(1)", false},
      {"JavaScript:document.title='x'", false},
      {" javascript:alert(1)", false},
      {"\tjavascript:alert(1)", false},
      {"java\tscript:alert(1)", false},
      {"\xe3\x80\x80javascript:alert(1)", false},  // an ideographic space in front
      {"file:///etc/passwd", false},
      {"/etc/passwd", false},
      {"\\\\server\\share", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"blob:http://example.com/5f1c", false},
      {"view-source:http://example.com/", false},
      {"ftp://example.com/", false},
      {"about:srcdoc", false},
      {"about:blank#x", false},
      {"chrome://settings", false},
      {"localhost:8080/x", false},  // reads as a scheme
      {"http//example.com", true},  // no scheme at all: a bare host, harmless
  };
  for (const Case& c : cases) {
    Clear();
    // The request always returns false, so the runtime never opens a new window, whether or not
    // the view loads the address.
    EXPECT_FALSE(program_.runtime.RequestNewWindow(kMain, "BrowserView", c.requested))
        << c.requested;
    if (c.loads) {
      EXPECT_EQ(program_.runtime.log,
                std::vector<std::string>{"set MainWindow.BrowserView.Address=" + c.requested})
          << c.requested;
    } else {
      // A refused request writes nothing at all.
      EXPECT_TRUE(program_.runtime.log.empty()) << c.requested;
    }
  }
}

TEST_F(NavigationTest, IdleButtonsShowTheirMessageBeforeTheLockChanges) {
  struct Case {
    const char* caption;
    bool before, after;
    const char* message;
  };
  const Case cases[] = {
      {"游戏 挂机", false, true, "已经启动挂机系统，浏览框将无法点击"},
      {"游戏 挂机", true, true, "已经启动挂机系统，浏览框将无法点击"},
      {"取消 挂机", true, false, "取消挂机系统，浏览框可以点击"},
      {"取消 挂机", false, false, "取消挂机系统，浏览框可以点击"},
  };
  for (const Case& c : cases) {
    program_.runtime.SetProperty(kMain, "BrowserView", Property::Disabled, c.before);
    program_.runtime.SetProperty(kMain, "BrowserView", Property::Visible, false);
    Clear();
    // Starts as true, so if the hook never ran, the cases that start unlocked would fail.
    bool seen_while_open = true;
    // The hook runs while the box is up, so it reads Disabled before the handler writes it.
    program_.runtime.on_message = [&](const Message&) {
      seen_while_open =
          AsBool(program_.runtime.GetProperty(kMain, "BrowserView", Property::Disabled));
    };
    program_.runtime.Click(kMain, c.caption);
    ASSERT_EQ(program_.runtime.messages.size(), 1u);
    EXPECT_EQ(program_.runtime.messages[0].text, c.message);
    EXPECT_FALSE(program_.runtime.messages[0].title.has_value());
    // Seeing the old value proves that the message comes first and the lock changes only after the
    // box closes.
    EXPECT_EQ(seen_while_open, c.before) << c.caption;
    EXPECT_EQ(program_.runtime.log,
              (std::vector<std::string>{std::string("message ") + c.message,
                                        std::string("set MainWindow.BrowserView.Disabled=") +
                                            (c.after ? "true" : "false")}));
    EXPECT_FALSE(AsBool(program_.runtime.GetProperty(kMain, "BrowserView", Property::Visible)));
  }
}

}  // namespace
}  // namespace pavolin::testing
