// Labels, edit boxes and combo boxes, each with its own reading of Text.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include "platform/qt/text_control.h"

namespace pavolin {

class TextLabel : public QLabel, public TextControl {
 public:
  using QLabel::QLabel;
  std::string ReadText() const override;
  void WriteText(const std::string& text) override;
};

// A single-line edit box. Like a native one, it shows the start of a text too
// long for it, and a pasted text is kept whole.
class SingleLineEdit : public QLineEdit, public TextControl {
 public:
  explicit SingleLineEdit(QWidget* parent);
  std::string ReadText() const override;
  void WriteText(const std::string& text) override;
};

class MultiLineEdit : public QPlainTextEdit, public TextControl {
 public:
  using QPlainTextEdit::QPlainTextEdit;
  std::string ReadText() const override;
  void WriteText(const std::string& text) override;
};

// A combo box whose Text is its edit field's, exactly as typed: no completion
// from the list, and no snapping to an item that differs only in letter case.
class EditableCombo : public QComboBox, public TextControl {
 public:
  EditableCombo(QWidget* parent, const QStringList& items);
  std::string ReadText() const override;
  void WriteText(const std::string& text) override;
};

}  // namespace pavolin
