#include "platform/qt/picture_decoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QRect>

#include "platform/window_runtime.h"

namespace pavolin {
namespace {

constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

QSize CoverSize(const QSize& picture, const QSize& box) {
  if (picture.isEmpty() || box.isEmpty()) return {};
  return picture.scaled(box, Qt::KeepAspectRatioByExpanding);
}

// libjpeg fills a picture that was cut short with grey and reports success;
// a JPEG whose last scan never reaches the end marker is a broken file.
bool CutShortJpeg(const QByteArray& data) {
  if (!data.startsWith("\xff\xd8\xff")) return false;
  const qsizetype last_scan = data.lastIndexOf("\xff\xda");
  return last_scan < 0 || data.indexOf("\xff\xd9", last_scan) < 0;
}

}  // namespace

void LimitPictureMemory() {
  QImageReader::setAllocationLimit(static_cast<int>(kLargestPicture >> 20));
}

// Decodes at the size the picture is shown, never at a size the bytes merely
// claim: a small file that says it is huge gives an empty picture. The bytes
// are read where they lie: a picture file may be as large as kLargestPicture.
QImage DecodeFitted(const QByteArray& data, const QSize& box) {
  if (CutShortJpeg(data)) return {};
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty() ||
      static_cast<qint64>(size.width()) * size.height() > kMaxPixels) {
    return {};
  }
  const QSize covering = CoverSize(size, box);
  if (covering.isEmpty()) return {};
  reader.setScaledSize(covering);
  reader.setScaledClipRect(QRect(QPoint(0, 0), box));
  return reader.read();
}

QImage DecodeResource(const QString& resource, const QSize& box) {
  QFile file(resource);
  return file.open(QIODevice::ReadOnly) ? DecodeFitted(file.readAll(), box) : QImage();
}

}  // namespace pavolin
