/*
 * Tests the real skin engine library and the file service that installs it. SkinEngineTest writes
 * the engine's bytes into a temporary folder and attaches skins through LibrarySkinKit, checking
 * colours grabbed from a small window that has one button and one link. PlainSkin builds skins by
 * hand, and the refusal cases change single bytes of one good skin. The ApplySkin tests run the
 * whole program with the real kit. The LocalFiles tests check that writes never replace an
 * existing name, that hidden files carry the DOS attribute as an extended attribute, and that a
 * reader never sees a partly written file.
 */
#include "platform/skinkit/skin_engine.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/files.h"
#include "platform/skin_kit.h"
#include "skins/skin_catalogue.h"
#include "skins/skins.h"
#include "tests/support/qt/qt_program.h"

namespace pavolin::testing {
namespace {

// The DOS hidden bit as Samba and Wine write it, with its closing NUL.
const std::string kHiddenMark("0x2\0", 4);

struct Rgb {
  int r, g, b;
};

// A skin of plain colours, written here from the format's description rather
// than by the program's own generator.
Bytes PlainSkin(Rgb window, Rgb button) {
  // Every skin is 80 bytes: this 12-byte header and then 17 roles of four bytes each (red, green,
  // blue and 255). The refusal cases below treat byte 3 as part of the magic, byte 4 as the
  // version and byte 6 as the section count.
  Bytes skin = {'.', 'S', 'H', 'E', 1, 0, 1, 0, 2, 0, 68, 0};
  for (int role = 0; role < 17; ++role) {
    // Role 0 takes the window colour and roles 4 to 6 take the button colour. Every other role
    // starts at dark grey, and the lines below override roles 2, 13 and 15.
    Rgb c = role == 0 ? window : role == 4 || role == 5 || role == 6 ? button : Rgb{20, 20, 20};
    if (role == 2 || role == 13) c = {250, 250, 250};  // base and menu behind dark text
    if (role == 15) c = {0, 160, 0};                   // links
    skin.insert(skin.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                             static_cast<std::uint8_t>(c.b), 255});
  }
  return skin;
}

Bytes Library() {
  // Copies the engine embedded in the program, so it can be written to disk and compared byte for
  // byte with what gets installed.
  const ByteView library = SkinEngineLibrary();
  return Bytes(library.data, library.data + library.size);
}

Bytes ReadAll(const std::string& path) {
  // A missing or unreadable file gives an empty result. The half-write test relies on this to
  // treat a missing file as not yet written.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string DosAttribute(const std::string& path) {
  char value[64];
  const ssize_t n = ::getxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
  return n < 0 ? std::string("<none>") : std::string(value, static_cast<std::size_t>(n));
}

QRgb PixelAt(QWidget* widget, QPoint point) { return widget->grab().toImage().pixel(point); }

double Luminance(QRgb pixel) {
  // Uses Rec. 709 weights scaled to 0..1: pure white gives 1.0 and pure black gives 0.
  return (0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel)) / 255.0;
}

QtProgramOptions RealKit() {
  QtProgramOptions options;
  options.real_skin_kit = true;
  return options;
}

// The real engine, loaded from a temporary folder by its full path.
class SkinEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Each test gets a fresh folder, so WriteFileBytes, which refuses an existing name, always
    // succeeds here.
    path_ = dir_.path().toStdString() + "/SkinH_EL.dll";
    ASSERT_TRUE(files_.WriteFileBytes(path_, Library()));
    window_.resize(200, 100);
    button_ = new QPushButton(&window_);
    // With the 200×100 window, ButtonFace samples (70,40), the centre of this button.
    // WindowBackground samples (5,5), which lies outside every child.
    button_->setGeometry(20, 20, 100, 40);
    link_ = new QLabel(QStringLiteral("<a href=\"http://example.test/\">家长</a>"), &window_);
    link_->setGeometry(130, 20, 60, 30);
    // Grabs compare the same state each time: the pointer away from the
    // window (the window manager may place it right under the pointer, and a
    // button under it is drawn lighter), and the window active.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    window_.move(100, 100);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }
  // An empty skin restores the default look, so style from one test does not leak into the next
  // through the shared qApp stylesheet.
  void TearDown() override { Attach(nullptr, 0); }

  std::int32_t Attach(const std::uint8_t* skin, std::int32_t length) {
    // Only the skin bytes vary in these tests; the other arguments are always an empty string and
    // zeros.
    return kit_.AttachRes(path_, skin, length, "", 0, 0, 0);
  }
  std::int32_t Attach(const Bytes& skin) {
    return Attach(skin.data(), static_cast<std::int32_t>(skin.size()));
  }
  QRgb ButtonFace() { return PixelAt(&window_, {70, 40}); }
  QRgb WindowBackground() { return PixelAt(&window_, {5, 5}); }

  QTemporaryDir dir_;
  LocalFileService files_;
  LibrarySkinKit kit_;
  std::string path_;
  QWidget window_;
  QPushButton* button_ = nullptr;
  QLabel* link_ = nullptr;
};

int GreenPixels(QWidget* widget) {
  // Counts pixels that are clearly green. The skin's link colour (0,160,0) passes this test, but
  // the default link colour does not.
  return CountPixels(
      widget, [](const QColor& c) { return c.green() > 100 && c.red() < 80 && c.blue() < 80; });
}

TEST_F(SkinEngineTest, SkinRecoloursButtonsAndWindowsAndTheEmptySkinBringsTheDefaultBack) {
  // Captured before any skin, so the last check can prove that the empty skin brings back exactly
  // this image.
  const QImage plain = window_.grab().toImage();
  EXPECT_EQ(GreenPixels(link_), 0);
  ASSERT_EQ(Attach(PlainSkin({240, 240, 200}, {200, 40, 60})), kSheOk);
  EXPECT_EQ(ButtonFace(), qRgb(200, 40, 60));
  EXPECT_EQ(WindowBackground(), qRgb(240, 240, 200));
  EXPECT_GT(GreenPixels(link_), 0);  // links take the skin's link colour

  {
    // A window opened after the skin is skinned as well.
    QWidget later;
    later.resize(60, 40);
    auto* later_button = new QPushButton(&later);
    later_button->setGeometry(0, 0, 60, 40);
    later.show();
    // The button fills the whole new window, so its centre (30,20) shows the skin's button colour.
    EXPECT_EQ(PixelAt(&later, {30, 20}), qRgb(200, 40, 60));
  }

  ASSERT_EQ(Attach(PlainSkin({10, 90, 30}, {30, 30, 160})), kSheOk);
  EXPECT_EQ(ButtonFace(), qRgb(30, 30, 160));
  EXPECT_EQ(WindowBackground(), qRgb(10, 90, 30));

  ASSERT_EQ(Attach(nullptr, 0), kSheOk);
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
  // The window may have lost focus while the other window was shown. Grabs of an inactive window
  // differ, so the window is made active again before comparing.
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  EXPECT_EQ(window_.grab().toImage(), plain);
}

TEST_F(SkinEngineTest, RefusedSkinLeavesTheLookInForce) {
  const Bytes good = PlainSkin({10, 90, 30}, {200, 40, 60});
  ASSERT_EQ(Attach(good), kSheOk);
  const QString style_sheet = qApp->styleSheet();

  auto with = [&](std::size_t at, std::uint8_t value) {
    Bytes bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // Sets the section count to one more than the good skin's single section and appends the extra
  // bytes. With sections 0, the count stays 1, so the appended byte is left over after the last
  // section.
  auto plus = [&](Bytes extra, int sections = 1) {
    Bytes bytes = good;
    bytes[6] = static_cast<std::uint8_t>(1 + sections);
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    return bytes;
  };
  Bytes oversized = good;
  // Pads the good skin with zeros to one byte past the limit, so only its size is wrong.
  oversized.resize(kSheMaxLength + 1, 0);
  struct Case {
    const char* what;
    Bytes bytes;
    int code;
  };
  const std::vector<Case> cases = {
      {"three bytes", Bytes(good.begin(), good.begin() + 3), kSheNotASkin},
      {"header only", Bytes(good.begin(), good.begin() + 8), kSheMalformed},
      {"cut in the colours", Bytes(good.begin(), good.end() - 1), kSheMalformed},
      {"other magic", with(3, 'F'), kSheNotASkin},
      {"version 2", with(4, 2), kSheBadVersion},
      {"no sections", with(6, 0), kSheMalformed},
      {"33 sections", with(6, 33), kSheMalformed},
      {"more sections than bytes", with(6, 2), kSheMalformed},
      {"section longer than the skin", with(11, 1), kSheMalformed},
      {"reserved byte set", with(9, 1), kSheMalformed},
      {"unknown section", plus({9, 0, 1, 0, 0}), kSheMalformed},
      {"colours twice", plus(Bytes(good.begin() + 8, good.end())), kSheMalformed},
      {"byte after the last section", plus({0}, 0), kSheMalformed},
      {"gradient of one stop", plus({3, 0, 8, 0, 1, 0, 1, 0, 0, 0, 0, 0}), kSheMalformed},
      {"gradient going back", plus({3, 0, 13, 0, 1, 0, 2, 200, 1, 2, 3, 255, 100, 1, 2, 3, 255}),
       kSheMalformed},
      {"radius 17", plus({4, 0, 3, 0, 17, 2, 1}), kSheMalformed},
      {"tile index out of range", plus({5, 0, 11, 0, 0, 1, 0, 1, 0, 1, 9, 9, 9, 255, 1}),
       kSheMalformed},
      {"tile of width 0", plus({5, 0, 10, 0, 0, 0, 0, 1, 0, 1, 9, 9, 9, 255}), kSheMalformed},
      {"section tag 255", plus({255, 0, 1, 0, 0}), kSheMalformed},
      {"name of 65 bytes",
       [&] {
         Bytes name = {1, 0, 65, 0};
         name.resize(4 + 65, 'a');
         return plus(name);
       }(),
       kSheMalformed},
      {"oversized", oversized, kSheTooLarge},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Attach(c.bytes), c.code) << c.what;
    // Every refused skin must leave the stylesheet and the button colour of the good skin
    // unchanged.
    EXPECT_EQ(qApp->styleSheet(), style_sheet) << c.what;
    EXPECT_EQ(ButtonFace(), qRgb(200, 40, 60)) << c.what;
  }
  // A null pointer with a nonzero length, and a negative length, are both refused before any bytes
  // are read.
  EXPECT_EQ(Attach(nullptr, 5), kSheBadArguments);
  EXPECT_EQ(Attach(good.data(), -1), kSheBadArguments);
  EXPECT_EQ(ButtonFace(), qRgb(200, 40, 60));
}

TEST_F(SkinEngineTest, EveryCatalogueSkinIsAcceptedAndChangesTheLook) {
  const QRgb plain = ButtonFace();
  for (int n = 1; n <= kSkinCount; ++n) {
    const ByteView entry = SkinCatalogueEntry(n);
    ASSERT_EQ(Attach(entry.data, static_cast<std::int32_t>(entry.size)), kSheOk) << n;
    // Each catalogue skin is compared with the unskinned face, not with the previous skin, so two
    // catalogue skins with the same button colour would still pass.
    EXPECT_NE(ButtonFace(), plain) << n;
  }
}

TEST_F(SkinEngineTest, KitLoadsOnlyAFullPathAndRefusesWhatIsNoEngine) {
  const Bytes skin = PlainSkin({10, 90, 30}, {200, 40, 60});
  const auto attach = [&](const std::string& path) {
    // Each attempt uses a fresh kit, so an engine loaded earlier cannot be reused. A load failure
    // returns -1, which is kept apart from the engine's own result codes.
    LibrarySkinKit kit;
    return kit.AttachRes(path, skin.data(), static_cast<std::int32_t>(skin.size()), "", 0, 0, 0);
  };
  // A bare name would send the loader through its search path, even with the
  // file in the working folder.
  const QString old_folder = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  EXPECT_EQ(attach("SkinH_EL.dll"), -1);
  EXPECT_EQ(attach("./SkinH_EL.dll"), -1);
  ASSERT_TRUE(QDir::setCurrent(old_folder));

  EXPECT_EQ(attach(""), -1);
  EXPECT_EQ(attach(dir_.path().toStdString() + "/missing/SkinH_EL.dll"), -1);
  const std::string garbage = dir_.path().toStdString() + "/garbage.dll";
  ASSERT_TRUE(files_.WriteFileBytes(garbage, Bytes(5000, 0x5A)));
  EXPECT_EQ(attach(garbage), -1);
  Dl_info info{};
  // dladdr finds the file of the loaded library that defines qVersion.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &info), 0);
  // A real library without the entry point, by the name of the file itself: a
  // link is refused before anything is loaded.
  char* qt_core = ::realpath(info.dli_fname, nullptr);
  ASSERT_NE(qt_core, nullptr);
  EXPECT_EQ(attach(qt_core), -1);
  std::free(qt_core);
  // None of the refused loads may have changed the look.
  EXPECT_TRUE(qApp->styleSheet().isEmpty());

  EXPECT_EQ(attach(path_), kSheOk);
  EXPECT_EQ(ButtonFace(), qRgb(200, 40, 60));
}

TEST(ApplySkinTest, InstallsIntoAnEmptyRunDirectoryAndRestylesTheProgram) {
  QtProgram program(RealKit());
  program.runtime.LoadWindow(WindowId::MainWindow);

  const std::string library = program.files.RunDirectory() + "/SkinH_EL.dll";
  // Loading the main window installs the engine into the run folder. Its bytes must match the
  // embedded copy, and the file must carry the hidden mark.
  EXPECT_EQ(ReadAll(library), Library());
  EXPECT_EQ(DosAttribute(library), kHiddenMark);
  EXPECT_FALSE(qApp->styleSheet().isEmpty());

  QWidget* back = program.Widget(WindowId::MainWindow, "Button1");
  ASSERT_NE(back, nullptr);
  // Samples the middle of Button1, three pixels below its top edge.
  const QPoint face(back->width() / 2, 3);
  auto choose = [&](const char* item) {
    auto* action = qobject_cast<QAction*>(program.runtime.Control(WindowId::MainWindow, item));
    ASSERT_NE(action, nullptr);
    action->trigger();
  };
  choose("MenuItem11");  // 黑色炫酷
  // After the dark skin from the menu, the button's face must be below 0.25 luminance; after the
  // light one it must be above 0.9.
  EXPECT_LT(Luminance(PixelAt(back, face)), 0.25);
  choose("MenuItem9");  // 白色简洁
  EXPECT_GT(Luminance(PixelAt(back, face)), 0.9);

  ApplySkin(program.context, 34);
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST(ApplySkinTest, BrokenLibraryLeavesTheProgramUnskinnedAndRunning) {
  QtProgram program(RealKit());
  const std::string library = program.files.RunDirectory() + "/SkinH_EL.dll";
  // A file already at the engine's name is never replaced, so this non-ELF file is what the
  // program tries to load.
  ASSERT_TRUE(program.files.WriteFileBytes(library, Bytes{'n', 'o', 't', ' ', 'E', 'L', 'F'}));
  program.runtime.LoadWindow(WindowId::MainWindow);
  ApplySkin(program.context, 25);
  EXPECT_TRUE(program.runtime.IsLoaded(WindowId::MainWindow));
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
  // The failed attach must leave the file untouched and unmarked, and the program must keep its
  // window.
  EXPECT_EQ(ReadAll(library), (Bytes{'n', 'o', 't', ' ', 'E', 'L', 'F'}));
  EXPECT_EQ(DosAttribute(library), "<none>");
}

TEST(LocalFilesTest, RunDirectoryIsTheExecutablesFolder) {
  LocalFileService files;
  EXPECT_EQ(files.RunDirectory(), QCoreApplication::applicationDirPath().toStdString());
}

TEST(LocalFilesTest, WritesWholeFilesAndMarksThemHidden) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  LocalFileService files;
  const std::string path = dir.path().toStdString() + "/SkinH_EL.dll";
  EXPECT_FALSE(files.FileExists(path));
  ASSERT_TRUE(files.WriteFileBytes(path, Library()));
  EXPECT_TRUE(files.FileExists(path));
  EXPECT_EQ(ReadAll(path), Library());
  // Listing hidden files as well shows that the write left no temporary file beside the target.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"SkinH_EL.dll"});
  EXPECT_EQ(DosAttribute(path), "<none>");
  // Attribute value 2 writes the hidden mark checked below.
  ASSERT_TRUE(files.SetFileAttributes(path, 2));
  EXPECT_EQ(DosAttribute(path), kHiddenMark);
  // Never over a file that is there.
  EXPECT_FALSE(files.WriteFileBytes(path, Bytes{'n', 'e', 'w'}));
  EXPECT_EQ(ReadAll(path), Library());

  // Empty files are files; a missing folder takes nothing and marks nothing.
  const std::string empty = dir.path().toStdString() + "/empty";
  EXPECT_TRUE(files.WriteFileBytes(empty, {}));
  EXPECT_EQ(ReadAll(empty), Bytes{});
  const std::string nowhere = dir.path().toStdString() + "/missing/SkinH_EL.dll";
  EXPECT_FALSE(files.WriteFileBytes(nowhere, Library()));
  EXPECT_FALSE(files.SetFileAttributes(nowhere, 2));
  EXPECT_FALSE(files.FileExists(nowhere));

  // A name that is there, even a dangling link, counts and keeps its target unmarked.
  const std::string link = dir.path().toStdString() + "/link.dll";
  // Creates a dangling link. FileExists counts the name even though its target is missing, and
  // SetFileAttributes refuses it.
  ASSERT_EQ(::symlink("nothing-here", link.c_str()), 0);
  EXPECT_TRUE(files.FileExists(link));
  EXPECT_FALSE(files.SetFileAttributes(link, 2));
}

TEST(LocalFilesTest, ReadersNeverSeeAHalfWrittenFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.path().toStdString() + "/SkinH_EL.dll";
  constexpr std::size_t kSize = 1 << 20;
  std::atomic<bool> done{false};
  int written = 0;
  // The writer replaces the file 20 times with 1 MiB blocks that alternate between all 'A' and all
  // 'B', while the main thread reads it in a loop.
  std::thread writer([&] {
    LocalFileService files;
    for (int i = 0; i < 20; ++i) {
      ::unlink(path.c_str());  // a name that is there is never written again
      if (files.WriteFileBytes(path, Bytes(kSize, static_cast<std::uint8_t>('A' + i % 2)))) {
        ++written;
      }
    }
    done = true;
  });
  int torn = 0, reads = 0;
  while (!done) {
    const Bytes seen = ReadAll(path);
    // An empty read means the name was between unlink and the next write.
    if (seen.empty()) continue;  // not written yet
    ++reads;
    const bool whole =
        seen.size() == kSize &&
        std::all_of(seen.begin(), seen.end(), [&](std::uint8_t b) { return b == seen.front(); });
    if (!whole) ++torn;
  }
  writer.join();
  EXPECT_EQ(written, 20);
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0);
  // No temporary files may be left behind after the 20 writes.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"SkinH_EL.dll"});
}

}  // namespace
}  // namespace pavolin::testing
