// The definitions' pictures, scaled once for the box that shows each.
#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include "platform/window_definition.h"

namespace pavolin {

class PictureCache : public QObject {
 public:
  using QObject::QObject;

  // Scales the pictures of the window's picture boxes in the background. The
  // side windows' pictures are big (the games corner's is 2100 x 2041), and
  // so even a window's first opening finds its picture ready.
  void WarmUp(const WindowDefinition& window);

  // A picture resource scaled for a box; one not warmed up yet is scaled here.
  QImage Scaled(const QString& resource, const QSize& box);

 private:
  QHash<QString, QImage> pictures_;
};

}  // namespace pavolin
