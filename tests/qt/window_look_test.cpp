// How the nine windows look under a window manager in the start-up skin: each
// window against a table written out from what it is meant to be (outer size,
// frame, every control's place, kind and caption), the skin in force, captions
// that fit their buttons, and texts that stay clear of each other.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWebEngineView>
#include <optional>
#include <ostream>
#include <vector>

#include "tests/support/common/window_names.h"
#include "tests/support/qt/qt_program.h"
#include "tests/support/qt/window_manager.h"

void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;

class WindowLookQtTest : public ::testing::Test {
 protected:
  WindowLookQtTest() : program_(QtProgramOptions{true, nullptr}) {}
  void SetUp() override {
    // The pointer rests on the bare desktop, so no control shows its hover look.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    for (auto id : {WindowId::MainWindow, WindowId::LearningWindow}) {
      for (auto& control : program_.runtime.MutableDefinition(id)->controls) {
        if (control.kind == ControlKind::Browser) control.start_address = "about:blank";
      }
    }
    program_.runtime.LoadWindow(kMain);  // applies skin 6
  }

  QtProgram program_;
};

enum class Kind { kButton, kLabel, kLink, kLineBox, kTextBox, kComboBox, kPicture, kBrowser };
enum Trait : unsigned { kReadOnly = 1, kMasked = 2, kRed = 4 };

struct Row {
  const char* name;  // its own name, or its kind and ordinal within the window
  Kind kind;
  QRect place;          // from the inner top-left of the window or of the picture box
  const char* caption;  // the caption or the text at start; null: checked elsewhere
  unsigned traits = 0;
  const char* in = nullptr;  // the picture box that holds it
};

struct Frame {
  bool resizable;
  bool minimise;
  bool maximise;
};

struct WindowTable {
  WindowId id;
  const char* title;
  QSize outer;                 // frame and title bar included
  std::optional<Frame> frame;  // none: the window leaves its frame to us
  std::vector<Row> rows;
};

void PrintTo(const WindowTable& table, std::ostream* out) { *out << WindowName(table.id); }

const Frame kSizable{true, true, true};
const Frame kFixedClose{false, false, false};
const Frame kFixedMinimiseClose{false, true, false};

// clang-format off
const WindowTable kTables[] = {
    {WindowId::MainWindow, "Pavolin（测试版）", {885, 519}, kSizable, {
        {"LogoPicture", Kind::kPicture, {8, 0, 80, 72}, nullptr},
        {"Button1", Kind::kButton, {88, 0, 64, 32}, "←后退"},
        {"Button2", Kind::kButton, {152, 0, 48, 32}, "刷新"},
        {"Button3", Kind::kButton, {200, 0, 56, 32}, "前进→"},
        {"Button4", Kind::kButton, {256, 0, 56, 32}, "说明"},
        {"AddressBox", Kind::kComboBox, {320, 0, 232, 20}, nullptr},
        {"Button5", Kind::kButton, {552, 0, 48, 24}, "GO"},
        {"Button6", Kind::kButton, {600, 0, 32, 24}, "加速"},
        {"Button7", Kind::kButton, {640, 0, 80, 32}, "安全系统"},
        {"Button8", Kind::kButton, {720, 0, 80, 32}, "白屏刷新"},
        {"Button9", Kind::kButton, {800, 0, 72, 64}, "学习 百宝箱"},
        {"Label1", Kind::kLabel, {320, 24, 32, 24}, "游戏："},
        {"Button10", Kind::kButton, {352, 24, 56, 24}, "洛克王国"},
        {"Button11", Kind::kButton, {408, 24, 56, 24}, "奥拉星"},
        {"Button12", Kind::kButton, {464, 24, 56, 24}, "奥比岛"},
        {"Button13", Kind::kButton, {520, 24, 56, 24}, "摩尔庄园"},
        {"Button14", Kind::kButton, {576, 24, 56, 24}, "卡布西游"},
        {"Button15", Kind::kButton, {640, 32, 80, 32}, "多特软件下载"},
        {"Button16", Kind::kButton, {720, 32, 40, 32}, "游戏 挂机"},
        {"Button17", Kind::kButton, {760, 32, 40, 32}, "取消 挂机"},
        {"Button18", Kind::kButton, {88, 40, 72, 32}, "儿童学习"},
        {"Button19", Kind::kButton, {160, 40, 72, 32}, "推荐游戏"},
        {"Button20", Kind::kButton, {232, 40, 80, 32}, "动漫世界"},
        {"Label2", Kind::kLabel, {320, 48, 32, 24}, "儿童："},
        {"Button21", Kind::kButton, {352, 48, 56, 24}, "儿童影院"},
        {"Button22", Kind::kButton, {408, 48, 56, 24}, "优秀作文"},
        {"Button23", Kind::kButton, {464, 48, 56, 24}, "儿童歌曲"},
        {"Button24", Kind::kButton, {520, 48, 56, 24}, "儿童故事"},
        {"Button25", Kind::kButton, {576, 48, 56, 24}, "少儿书库"},
        // Defined 856 x 368; the frame's arrival is the first PositionChanged,
        // which makes it the window's width less 20 by 610.
        {"BrowserView", Kind::kBrowser, {8, 72, 885 - 20, 610}, nullptr},
    }},
    {WindowId::SettingsWindow, "设置", {262, 95}, kFixedClose, {
        {"HyperlinkLabel1", Kind::kLink, {0, 8, 96, 24}, "请家长输入密码"},
        {"PasswordBox", Kind::kLineBox, {104, 8, 144, 24}, "", kMasked},
        {"Button1", Kind::kButton, {104, 32, 144, 24}, "确定"},
    }},
    {WindowId::TuneUpWindow, "优化游戏", {161, 136}, kFixedClose, {
        {"Button1", Kind::kButton, {8, 0, 136, 32}, "清空缓存"},
        {"Button2", Kind::kButton, {8, 32, 136, 32}, "启动加速系统"},
        {"Button3", Kind::kButton, {8, 64, 136, 32}, "网速优化"},
    }},
    {WindowId::GamesWindow, "游戏", {364, 250}, kFixedClose, {
        {"Label1", Kind::kLabel, {208, 0, 64, 24}, "推荐游戏"},
        {"PictureBox1", Kind::kPicture, {152, 24, 200, 184}, nullptr},
        {"Button1", Kind::kButton, {8, 16, 136, 32}, "4399"},
        {"Button2", Kind::kButton, {8, 56, 136, 32}, "7K7K"},
        {"Button3", Kind::kButton, {8, 96, 136, 32}, "3366"},
        {"Button4", Kind::kButton, {8, 136, 136, 32}, "洛克王国"},
        {"Button5", Kind::kButton, {8, 176, 136, 32}, "网页游戏"},
    }},
    {WindowId::RestWindow, "绿色图片", {806, 565}, std::nullopt, {
        {"PictureBox1", Kind::kPicture, {0, 0, 800, 512}, nullptr},
        {"Button1", Kind::kButton, {728, 0, 72, 32}, "关闭窗口", 0, "PictureBox1"},
        {"CountdownLabel", Kind::kLabel, {8, 8, 160, 80}, "120", 0, "PictureBox1"},
        {"Button2", Kind::kButton, {24, 88, 136, 32}, "开始倒计时（不点击可能会无法玩哦）", 0,
         "PictureBox1"},
        {"Label1", Kind::kLabel, {24, 512, 752, 24},
         "请看点绿色的东西，让眼睛休息下吧！带上眼镜的感觉的很不好的哦！（2分钟后可以继续玩）"
         "做个诚实的孩子，倒计时完毕后在关闭窗口哦！"},
    }},
    {WindowId::TimeLimitWindow, "", {226, 139}, std::nullopt, {
        {"Label1", Kind::kLabel, {8, 0, 80, 24}, "允许孩子玩："},
        {"EditBox1", Kind::kLineBox, {8, 24, 176, 24}, "30（测试版本不允许修改时间）", kReadOnly},
        {"Label2", Kind::kLabel, {176, 24, 40, 24}, "分钟"},
        {"Button1", Kind::kButton, {8, 48, 200, 32}, "OK"},
    }},
    {WindowId::ParentsNoticeWindow, "家长须知", {368, 206}, kFixedClose, {
        {"EditBox1", Kind::kTextBox, {8, 0, 344, 168}, nullptr, kReadOnly},
    }},
    {WindowId::LearningWindow, "小学生学习系统", {813, 615}, kFixedMinimiseClose, {
        {"LearningBrowserView", Kind::kBrowser, {136, 8, 664, 560}, nullptr},
        {"Button1", Kind::kButton, {8, 0, 128, 40}, "儿童学习小游戏"},
        {"Button2", Kind::kButton, {8, 40, 128, 40}, "减法游戏"},
        {"Button3", Kind::kButton, {8, 80, 128, 40}, "加法游戏"},
        {"Button4", Kind::kButton, {8, 120, 128, 40}, "乘法游戏"},
        {"Button5", Kind::kButton, {8, 160, 128, 40}, "作文大全"},
        {"Button6", Kind::kButton, {8, 200, 128, 32}, "拼音学习"},
        {"Button7", Kind::kButton, {8, 232, 128, 32}, "英语单词练习"},
        {"Button8", Kind::kButton, {8, 264, 128, 32}, "英语作文"},
        {"Button9", Kind::kButton, {8, 296, 128, 32}, "小学生作文（高年级）"},
        {"Button10", Kind::kButton, {8, 328, 128, 32}, "拼音声母表"},
    }},
    {WindowId::FeedbackWindow, "", {416, 320}, std::nullopt, {
        {"Label1", Kind::kLabel, {16, 0, 104, 16}, "*请输入反馈内容："},
        {"FeedbackTextBox", Kind::kTextBox, {8, 16, 392, 168}, ""},
        {"Label2", Kind::kLabel, {8, 192, 104, 16}, "*请填写你的邮箱："},
        {"FeedbackEmailBox", Kind::kLineBox, {112, 184, 288, 24}, ""},
        {"Label3", Kind::kLabel, {64, 208, 48, 24}, "你的QQ："},
        {"FeedbackMessengerBox", Kind::kLineBox, {112, 208, 288, 24}, ""},
        {"Label4", Kind::kLabel, {40, 240, 264, 24}, "标有*的必须填，不然会发送失败", kRed},
        {"Button1", Kind::kButton, {272, 232, 128, 40}, "发送"},
    }},
};
// clang-format on

int DistinctColours(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  }
  return colours.size();
}

int RedPixels(QWidget* widget) {
  return CountPixels(
      widget, [](const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; });
}

bool IsKind(QWidget* widget, Kind kind) {
  auto* label = qobject_cast<QLabel*>(widget);
  switch (kind) {
    case Kind::kButton:
      return qobject_cast<QPushButton*>(widget) != nullptr;
    case Kind::kLabel:
      return label != nullptr && !label->openExternalLinks();
    case Kind::kLink:
      return label != nullptr && label->openExternalLinks();
    case Kind::kLineBox:
      return qobject_cast<QLineEdit*>(widget) != nullptr;
    case Kind::kTextBox:
      return qobject_cast<QPlainTextEdit*>(widget) != nullptr;
    case Kind::kComboBox: {
      auto* combo = qobject_cast<QComboBox*>(widget);
      return combo != nullptr && combo->isEditable();
    }
    case Kind::kPicture:
      // A box of its own that draws a picture, none of the other kinds.
      return label == nullptr && qobject_cast<QAbstractButton*>(widget) == nullptr &&
             qobject_cast<QAbstractScrollArea*>(widget) == nullptr &&
             qobject_cast<QLineEdit*>(widget) == nullptr &&
             qobject_cast<QComboBox*>(widget) == nullptr &&
             qobject_cast<QWebEngineView*>(widget) == nullptr && DistinctColours(widget) > 50;
    case Kind::kBrowser:
      return qobject_cast<QWebEngineView*>(widget) != nullptr;
  }
  return false;
}

// Where a control stands, from the inner top-left of its holder: the picture
// box, or the window below its menu bar.
QRect PlaceOf(QWidget* control, QWidget* window, QWidget* picture) {
  QPoint origin;
  if (picture != nullptr) {
    origin = picture->mapToGlobal(QPoint(0, 0));
  } else {
    int menu_bar = 0;
    if (auto* bar = window->findChild<QMenuBar*>(); bar != nullptr && bar->isVisible()) {
      menu_bar = bar->mapTo(window, QPoint(0, bar->height())).y();
    }
    origin = window->mapToGlobal(QPoint(0, menu_bar));
  }
  return QRect(control->mapToGlobal(QPoint(0, 0)) - origin, control->size());
}

class WindowTableQtTest : public WindowLookQtTest,
                          public ::testing::WithParamInterface<WindowTable> {
 protected:
  QRect Place(const Row& row) {
    QWidget* control = program_.Widget(GetParam().id, row.name);
    if (control == nullptr) return {};
    QWidget* picture = row.in ? program_.Widget(GetParam().id, row.in) : nullptr;
    return PlaceOf(control, program_.runtime.Window(GetParam().id), picture);
  }
  // A hyperlink label's Text is its markup; what it shows is its accessible name.
  std::string Caption(const Row& row, QWidget* control) {
    if (row.kind == Kind::kLink) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
      return accessible ? accessible->text(QAccessible::Name).toStdString() : std::string();
    }
    return program_.runtime.GetText(GetParam().id, row.name, Property::Text);
  }
};

TEST_P(WindowTableQtTest, WindowStandsAsItsTableSays) {
  const WindowTable& table = GetParam();
  if (table.id != kMain) program_.runtime.LoadWindow(table.id);
  QWidget* window = program_.runtime.Window(table.id);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

  EXPECT_EQ(program_.runtime.GetText(table.id, "", Property::Text), table.title);
  const QRect outer(QPoint(50, 50), table.outer);
  WindowManagerView manager;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        manager = ReadWindowManagerView(window);
        return manager.frame == outer && !manager.allowed_actions.isEmpty();
      },
      5000))
      << ::testing::PrintToString(manager.frame) << " is not " << ::testing::PrintToString(outer);

  if (table.frame) {
    const QStringList& allowed = manager.allowed_actions;
    SCOPED_TRACE(allowed.join(' ').toStdString());
    EXPECT_EQ(allowed.contains("RESIZE"), table.frame->resizable);
    EXPECT_EQ(allowed.contains("MAXIMIZE_HORZ") && allowed.contains("MAXIMIZE_VERT"),
              table.frame->maximise);
    EXPECT_TRUE(allowed.contains("CLOSE"));
    if (!table.frame->resizable) {
      EXPECT_EQ(manager.min_size, window->size());
      EXPECT_EQ(manager.max_size, window->size());
    }
    // openbox offers minimising to every window whatever its hints say, so
    // the title-bar buttons are read from what the window asks for.
    EXPECT_EQ(manager.asks_minimise, table.frame->minimise);
    EXPECT_EQ(manager.asks_maximise, table.frame->maximise);
    EXPECT_TRUE(manager.asks_close);
  }

  // Controls settle once the frame has come; each row below tells what is
  // still wrong when they never do.
  static_cast<void>(QTest::qWaitFor(
      [&] {
        for (const Row& row : table.rows) {
          if (Place(row) != row.place) return false;
        }
        return true;
      },
      5000));
  for (const Row& row : table.rows) {
    SCOPED_TRACE(row.name);
    QWidget* control = program_.Widget(table.id, row.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Place(row), row.place);
    EXPECT_TRUE(IsKind(control, row.kind));
    EXPECT_TRUE(control->isVisible());
    EXPECT_TRUE(control->isEnabled());
    if (row.caption != nullptr) EXPECT_EQ(Caption(row, control), row.caption);
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
      EXPECT_EQ(box->isReadOnly(), (row.traits & kReadOnly) != 0);
      EXPECT_EQ(box->echoMode() == QLineEdit::Password, (row.traits & kMasked) != 0);
    }
    if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
      EXPECT_EQ(box->isReadOnly(), (row.traits & kReadOnly) != 0);
    }
    if (row.traits & kRed) EXPECT_GT(RedPixels(control), 20);
  }
}

INSTANTIATE_TEST_SUITE_P(NineWindows, WindowTableQtTest, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<WindowTable>& info) {
                           return std::string(WindowName(info.param.id));
                         });

// Skin 6 fills a button with a gradient from white at its top to #e3eefa at
// its bottom, inside a one-pixel outline; an unskinned button is grey. The
// engine comes from this program's own run directory, written there afresh.
TEST_F(WindowLookQtTest, TheStartUpSkinIsInForce) {
  QWidget* back = program_.Widget(kMain, "Button1");
  ASSERT_NE(back, nullptr);
  const QImage face = back->grab().toImage();
  const QColor bottom = face.pixelColor(6, face.height() - 2);
  EXPECT_NEAR(bottom.red(), 0xe3, 3);
  EXPECT_NEAR(bottom.green(), 0xee, 3);
  EXPECT_NEAR(bottom.blue(), 0xfa, 3);
}

TEST_F(WindowLookQtTest, EveryCaptionFitsItsButtonOnceBroken) {
  for (WindowId id : kAllWindows) {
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
