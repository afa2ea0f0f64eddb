// A button whose caption always shows whole.
#pragma once

#include <QPushButton>
#include <QString>

#include "platform/qt/text_control.h"

namespace pavolin {

// A caption too wide for its button breaks at its blanks, and between
// characters where it must, so that all of it shows. The break is only how it
// is drawn: the caption reads back, and is announced, as it was given. The
// button's font and size must be set before its caption.
class CaptionButton : public QPushButton, public TextControl {
 public:
  using QPushButton::QPushButton;

  void SetCaption(const QString& caption);

  std::string ReadText() const override;
  void WriteText(const std::string& text) override;

 private:
  QString caption_;
};

}  // namespace pavolin
