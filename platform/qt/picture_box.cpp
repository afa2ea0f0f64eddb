/*
 * Shows a picture and reports left presses. SetPicture decodes the bytes for the box's current
 * size into the image that paintEvent draws at the top-left corner. It also keeps the bytes, so
 * Picture reads back exactly what was written.
 */
#include "platform/qt/picture_box.h"

#include <QByteArray>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/picture_decoder.h"

namespace pavolin {

PictureBox::PictureBox(QWidget* parent, std::function<void()> left_pressed)
    : QWidget(parent), left_pressed_(std::move(left_pressed)) {}

void PictureBox::SetImage(QImage image) {
  image_ = std::move(image);
  update();
}

void PictureBox::SetPicture(Bytes picture) {
  // fromRawData wraps the bytes without copying them, so picture must outlive the decode; it is
  // moved into picture_ only afterwards.
  SetImage(DecodeFitted(QByteArray::fromRawData(reinterpret_cast<const char*>(picture.data()),
                                                static_cast<qsizetype>(picture.size())),
                        size()));
  picture_ = std::move(picture);
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
  // A box with no picture, or with bytes that did not decode, paints nothing.
  if (image_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && left_pressed_) left_pressed_();
  QWidget::mousePressEvent(event);
}

}  // namespace pavolin
