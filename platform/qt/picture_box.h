// A picture box: its picture covers the box, and a left press is reported.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/window_runtime.h"

namespace pavolin {

class PictureBox : public QWidget {
 public:
  PictureBox(QWidget* parent, std::function<void()> left_pressed);

  void SetImage(QImage image);

  // The Picture property: the bytes of an image file, shown as far as they
  // hold a picture and read back as they were written.
  const Bytes& Picture() const { return picture_; }
  void SetPicture(Bytes picture);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::function<void()> left_pressed_;
  QImage image_;
  Bytes picture_;
};

}  // namespace pavolin
