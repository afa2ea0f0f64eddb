// The logo picture on the real runtime through the real file dialog, and ReadFileBytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstdlib>
#include <optional>

#include "tests/support/qt/qt_program.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;

Bytes ToBytes(const QByteArray& data) { return Bytes(data.begin(), data.end()); }

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return data;
}

// Resident memory in bytes from the kernel's account of this process:
// "VmRSS" now, "VmHWM" the peak since ResetPeak. getrusage's peak can't be
// reset, so an earlier case or test would hide a later one.
std::int64_t Resident(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QByteArray key = QByteArray(field) + ':';
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith(key)) continue;
    const QByteArray kib = line.mid(key.size()).trimmed().split(' ')[0];
    return kib.toLongLong() * 1024;
  }
  return -1;
}

bool ResetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QImage Filled(int width, int height, Qt::GlobalColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

quint32 Crc32(const QByteArray& data) {
  quint32 crc = 0xffffffffu;
  for (char byte : data) {
    crc ^= static_cast<quint8>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray PngChunk(const char* type, const QByteArray& content) {
  QByteArray body = QByteArray(type) + content;
  QByteArray length(4, '\0'), crc(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(content.size()), length.data());
  qToBigEndian<quint32>(Crc32(body), crc.data());
  return length + body + crc;
}

// A PNG that claims width x height black pixels but holds only the first
// few rows: a small file that says it is huge.
QByteArray PngClaiming(quint32 width, quint32 height) {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(width, header.data());
  qToBigEndian<quint32>(height, header.data() + 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  const QByteArray rows(4 * (1 + 3 * static_cast<qsizetype>(width)), '\0');
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) +
         PngChunk("IDAT", qCompress(rows).mid(4)) + PngChunk("IEND", {});
}

// A real JPEG whose frame header is changed to claim a huge size.
QByteArray JpegClaiming(quint16 width, quint16 height) {
  QByteArray data = Encoded(Filled(16, 16, Qt::green), "JPG");
  const int frame = data.indexOf(QByteArray("\xff\xc0", 2));
  if (frame < 0) return {};
  qToBigEndian<quint16>(height, data.data() + frame + 5);
  qToBigEndian<quint16>(width, data.data() + frame + 7);
  return data;
}

class LogoQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // No page of its own to fetch: the view stays on loopback-free ground.
    WindowDefinition* main = program_.runtime.MutableDefinition(kMain);
    for (auto& control : main->controls) {
      if (control.kind == ControlKind::Browser) control.start_address = "about:blank";
    }
    program_.runtime.LoadWindow(kMain);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program_.runtime.Window(kMain)));
    logo_ = program_.Widget(kMain, "LogoPicture");
    ASSERT_NE(logo_, nullptr);
  }

  QString Write(const QString& name, const QByteArray& content) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }

  // A file of that many zero bytes that takes no room on disk.
  QString Sparse(const QString& name, qint64 size) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
    return path;
  }

  // One left click on the logo; the real dialog picks `path` or is cancelled.
  void Press(const std::optional<QString>& path, QPoint at = QPoint(40, 36)) {
    ModalAnswerer answerer([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (dialog == nullptr) return ModalAnswerer::PressOk(modal);
      ++dialogs_;
      if (path) {
        // Typed into the name field, as a user would; selectFile() leaves a
        // focused field alone.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name != nullptr) {
          name->setText(*path);
          static_cast<QDialog*>(dialog)->accept();  // as the Open button does
          return;
        }
        ADD_FAILURE() << "the dialog has no name field";
        dialog->reject();
      } else {
        dialog->reject();
      }
    });
    QTest::mouseClick(logo_, Qt::LeftButton, Qt::NoModifier, at);
    messages_ += static_cast<int>(answerer.messages.size());
  }

  Bytes Picture() {
    return AsBytes(program_.runtime.GetProperty(kMain, "LogoPicture", Property::Picture));
  }

  // What the box shows, read from the screen with the window behind it.
  QImage Shown() {
    QWidget* window = program_.runtime.Window(kMain);
    return window->grab(QRect(logo_->mapTo(window, QPoint(0, 0)), logo_->size())).toImage();
  }

  // The part of the box that differs from the window beside it; empty when
  // the box shows nothing.
  QRect Drawn() {
    QWidget* window = program_.runtime.Window(kMain);
    const QRgb background = window->grab(QRect(logo_->mapTo(window, QPoint(-4, 36)), QSize(1, 1)))
                                .toImage()
                                .pixel(0, 0);
    const QImage shown = Shown();
    QRect drawn;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb pixel = shown.pixel(x, y);
        if (std::abs(qRed(pixel) - qRed(background)) +
                std::abs(qGreen(pixel) - qGreen(background)) +
                std::abs(qBlue(pixel) - qBlue(background)) >
            24) {
          drawn |= QRect(x, y, 1, 1);
        }
      }
    }
    return drawn;
  }

  QRgb DrawnColour() { return Shown().pixel(Drawn().center()); }

  static bool Near(QRgb pixel, Qt::GlobalColor color) {
    const QColor want(color);
    return std::abs(qRed(pixel) - want.red()) < 40 && std::abs(qGreen(pixel) - want.green()) < 40 &&
           std::abs(qBlue(pixel) - want.blue()) < 40;
  }

  QTemporaryDir folder_;
  QtProgram program_;
  QWidget* logo_ = nullptr;
  int dialogs_ = 0;
  int messages_ = 0;
};

// Two colours side by side (or one above the other), to tell which part of a
// picture the box shows.
QImage Halves(int width, int height, Qt::Orientation split, Qt::GlobalColor first,
              Qt::GlobalColor second) {
  QImage image = Filled(width, height, second);
  QPainter painter(&image);
  painter.fillRect(
      split == Qt::Horizontal ? QRect(0, 0, width / 2, height) : QRect(0, 0, width, height / 2),
      first);
  return image;
}

// Every picture covers the whole 80 x 72 box, aspect kept, from its top-left
// corner: what overflows the right or bottom edge is cut, as the built-in
// 140 x 109 picture is.
TEST_F(LogoQtTest, AChosenPictureCoversTheBoxAsTheBuiltInOneDoes) {
  EXPECT_EQ(Drawn(), QRect(0, 0, 80, 72));
  struct Case {
    const char* name;
    QImage picture;
    const char* format;
    Qt::GlobalColor shown;
  };
  // 300 x 100 is shown at 216 x 72 and 30 x 60 at 80 x 160: the box holds
  // only the first colour, which fills the left or top 108 or 80 pixels.
  for (const Case& c :
       {Case{"wide.jpg", Halves(300, 100, Qt::Horizontal, Qt::red, Qt::green), "JPG", Qt::red},
        Case{"tall.png", Halves(30, 60, Qt::Vertical, Qt::blue, Qt::yellow), "PNG", Qt::blue},
        Case{"green.jpg", Filled(140, 109, Qt::green), "JPG", Qt::green}}) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = Encoded(c.picture, c.format);
    Press(Write(c.name, bytes));
    EXPECT_EQ(Picture(), ToBytes(bytes));
    EXPECT_EQ(Drawn(), QRect(0, 0, 80, 72));
    const QImage shown = Shown();
    for (const QPoint& at : {QPoint(2, 2), QPoint(77, 2), QPoint(2, 69), QPoint(77, 69)}) {
      EXPECT_TRUE(Near(shown.pixel(at), c.shown)) << at.x() << "," << at.y();
    }
  }
  EXPECT_EQ(dialogs_, 3);
  EXPECT_EQ(messages_, 0);
}

TEST_F(LogoQtTest, CancelKeepsThePicture) {
  const QImage built_in = Shown();
  Press(std::nullopt);
  EXPECT_EQ(Shown(), built_in);

  Press(Write("red.jpg", Encoded(Filled(140, 109, Qt::red), "JPG")));
  const QImage red = Shown();
  const Bytes red_bytes = Picture();
  Press(std::nullopt);
  EXPECT_EQ(dialogs_, 3);
  EXPECT_EQ(Shown(), red);
  EXPECT_EQ(Picture(), red_bytes);
  EXPECT_EQ(messages_, 0);
}

TEST_F(LogoQtTest, BadFilesGiveAnEmptyBoxWithoutAMessage) {
  const QString picture = Write("red.jpg", Encoded(Filled(140, 109, Qt::red), "JPG"));
  QDir(folder_.path()).mkdir(QStringLiteral("folder"));
  QByteArray truncated = Encoded(Filled(140, 109, Qt::red), "PNG");
  truncated.truncate(truncated.size() / 2);
  QByteArray cut_jpeg = Encoded(Filled(140, 109, Qt::blue), "JPG");
  cut_jpeg.truncate(cut_jpeg.indexOf(QByteArray("\xff\xda", 2)) + 40);  // inside the scan
  struct Case {
    const char* what;
    QString path;
    bool through_dialog;  // the dialog refuses missing files and folders
  };
  const Case cases[] = {
      {"not a picture", Write("notes.jpg", "just some text, no picture\n"), true},
      {"empty", Write("empty.png", {}), true},
      {"truncated png", Write("cut.png", truncated), true},
      {"truncated jpeg", Write("cut.jpg", cut_jpeg), true},
      {"jpeg claiming 65000 x 65000", Write("claim.jpg", JpegClaiming(65000, 65000)), true},
      {"png claiming 100000 x 100000", Write("claim.png", PngClaiming(100000, 100000)), true},
      {"missing", folder_.filePath("missing.jpg"), false},
      {"folder", folder_.filePath("folder"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Press(picture);
    ASSERT_TRUE(Near(DrawnColour(), Qt::red));
    if (c.through_dialog) {
      Press(c.path);
    } else {
      // A name the dialog can't give, as a file deleted meanwhile would be.
      program_.runtime.SetProperty(kMain, "LogoFileDialog", Property::FileName,
                                   c.path.toStdString());
      Press(std::nullopt);
    }
    QFile file(c.path);
    EXPECT_EQ(Picture(), file.open(QIODevice::ReadOnly) ? ToBytes(file.readAll()) : Bytes{});
    EXPECT_TRUE(Drawn().isEmpty());
  }
  EXPECT_EQ(messages_, 0);
}

TEST_F(LogoQtTest, LargeAndEndlessFilesCostAtMostOnePictureOfMemory) {
  // Room for what the rest of the process does meanwhile (the web engine's
  // threads, the dialog) and for the sanitizers' own bookkeeping; less than
  // half a picture, so a second copy of one shows.
  constexpr std::int64_t kSlack = 48 << 20;
  constexpr auto kLargest = static_cast<std::int64_t>(kLargestPicture);
  const QString red = Write("red.jpg", Encoded(Filled(140, 109, Qt::red), "JPG"));
  struct Case {
    const char* what;
    QString path;
    std::int64_t kept;  // bytes the box holds afterwards
    std::int64_t most_growth;
  };
  const Case cases[] = {
      {"sparse file of 4 GiB", Sparse("huge", 4LL << 30), 0, kSlack},
      // Says it is empty, and would give bytes until memory runs out.
      {"/proc/self/pagemap", QStringLiteral("/proc/self/pagemap"), 0, kLargest + kSlack},
      // Read, handed on and kept as one copy.
      {"the largest picture", Sparse("largest", kLargest), kLargest, kLargest + kSlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Press(red);
    ASSERT_TRUE(Near(DrawnColour(), Qt::red));
    const std::int64_t before = Resident("VmRSS");
    ASSERT_TRUE(ResetPeak());
    Press(c.path);
    EXPECT_LE(Resident("VmHWM") - before, c.most_growth);
    EXPECT_EQ(static_cast<std::int64_t>(Picture().size()), c.kept);
    EXPECT_TRUE(Drawn().isEmpty());
  }
  Press(red);
  EXPECT_TRUE(Near(DrawnColour(), Qt::red));
  EXPECT_EQ(dialogs_, 7);
  EXPECT_EQ(messages_, 0);
}

TEST(ReadFileBytesTest, GivesTheWholeFileOrNothing) {
  QTemporaryDir folder;
  LocalFileService files;
  QByteArray content;
  for (quint32 i = 0; i < 300000; ++i) content.append(static_cast<char>((i * 7919u) >> 3));
  const QString normal = folder.filePath(QStringLiteral("小猫 图片.bin"));
  {
    QFile file(normal);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  EXPECT_EQ(files.ReadFileBytes(normal.toStdString()), ToBytes(content));

  QFile resource(QStringLiteral(":/pictures/logo.jpg"));
  ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
  const Bytes built_in = files.ReadFileBytes(":/pictures/logo.jpg");
  EXPECT_EQ(built_in, ToBytes(resource.readAll()));
  EXPECT_EQ(QImage::fromData(built_in.data(), static_cast<int>(built_in.size())).size(),
            QSize(140, 109));

  const QString empty = folder.filePath(QStringLiteral("empty"));
  QFile(empty).open(QIODevice::WriteOnly);
  // Larger than any picture, but sparse: it takes no room on disk.
  const QString huge = folder.filePath(QStringLiteral("huge"));
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(static_cast<qint64>(kLargestPicture) + 1));
  }
  for (const QString& path : {QString(), empty, folder.filePath(QStringLiteral("missing")),
                              folder.path(), QStringLiteral("/dev/zero"), huge,
                              // A file that even root can't read: its first page is unmapped.
                              QStringLiteral("/proc/self/mem")}) {
    EXPECT_TRUE(files.ReadFileBytes(path.toStdString()).empty()) << path.toStdString();
  }

  // Files under /proc say they are empty; a short one is still read whole.
  QFile cmdline(QStringLiteral("/proc/self/cmdline"));
  ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
  const Bytes arguments = ToBytes(cmdline.readAll());
  EXPECT_FALSE(arguments.empty());
  EXPECT_EQ(files.ReadFileBytes("/proc/self/cmdline"), arguments);

  QFile::setPermissions(normal, QFileDevice::Permissions());
  if (geteuid() != 0) {  // root reads whatever the permissions say
    EXPECT_TRUE(files.ReadFileBytes(normal.toStdString()).empty());
  }
}

}  // namespace
}  // namespace pavolin::testing
