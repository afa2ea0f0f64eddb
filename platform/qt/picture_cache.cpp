/*
 * Caches decoded pictures by resource and box size. WarmUp decodes on the global thread pool and
 * passes each result back to the GUI thread, which inserts it. Scaled decodes on a miss and stores
 * the result, a null image included, so a failed decode is not retried.
 */
#include "platform/qt/picture_cache.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include "platform/qt/picture_decoder.h"
#include "platform/qt/text_conversion.h"

namespace pavolin {
namespace {

// For example, a 640 by 480 box gives "<resource>@640x480", so one resource in two box sizes is
// cached twice.
QString Key(const QString& resource, const QSize& box) {
  return resource + QLatin1Char('@') + QString::number(box.width()) + QLatin1Char('x') +
         QString::number(box.height());
}

}  // namespace

void PictureCache::WarmUp(const WindowDefinition& window) {
  QPointer<PictureCache> self(this);
  for (const auto& control : window.controls) {
    if (control.kind != ControlKind::PictureBox || control.picture.empty()) continue;
    const QString resource = ToQString(control.picture);
    const QSize box(control.place.width, control.place.height);
    QThreadPool::globalInstance()->start([self, resource, box] {
      QImage image = DecodeResource(resource, box);
      // Running the insert through qApp's event loop keeps every access to pictures_ on the main
      // thread; the QPointer skips the insert once the cache is gone.
      QMetaObject::invokeMethod(qApp, [self, resource, box, image] {
        if (self) self->pictures_.insert(Key(resource, box), image);
      });
    });
  }
}

QImage PictureCache::Scaled(const QString& resource, const QSize& box) {
  const QString key = Key(resource, box);
  auto it = pictures_.constFind(key);
  if (it != pictures_.constEnd()) return *it;
  QImage image = DecodeResource(resource, box);
  pictures_.insert(key, image);
  return image;
}

}  // namespace pavolin
