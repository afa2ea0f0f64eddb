// Pictures decoded at the size their box shows them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace pavolin {

// Bounds what the decoder allocates for one picture to kLargestPicture.
void LimitPictureMemory();

// The picture scaled, its aspect ratio kept, until it covers the whole box
// from the box's top-left corner, as the controls laid on it expect; what
// overflows the right or bottom edge is cut. Empty for bytes that hold no
// picture or a broken one.
QImage DecodeFitted(const QByteArray& data, const QSize& box);

// The same for a picture among the program's resources.
QImage DecodeResource(const QString& resource, const QSize& box);

}  // namespace pavolin
