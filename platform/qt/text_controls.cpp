/*
 * Connects Qt's label, line edit, text edit and editable combo box to TextControl, converting
 * between std::string and QString on every read and write. The edit kinds lift Qt's length cap, so
 * long texts survive.
 */
#include "platform/qt/text_controls.h"

#include <limits>

#include "platform/qt/text_conversion.h"

namespace pavolin {
namespace {

// Qt's line edits would cut a pasted text at 32767 characters.
void KeepWholeText(QLineEdit* edit) { edit->setMaxLength(std::numeric_limits<int>::max()); }

}  // namespace

std::string TextLabel::ReadText() const { return ToStdString(text()); }

void TextLabel::WriteText(const std::string& text) { setText(ToQString(text)); }

SingleLineEdit::SingleLineEdit(QWidget* parent) : QLineEdit(parent) { KeepWholeText(this); }

std::string SingleLineEdit::ReadText() const { return ToStdString(text()); }

void SingleLineEdit::WriteText(const std::string& text) {
  setText(ToQString(text));
  // Moving the cursor to the start shows a long text from its beginning rather than its end.
  setCursorPosition(0);
}

std::string MultiLineEdit::ReadText() const { return ToStdString(toPlainText()); }

void MultiLineEdit::WriteText(const std::string& text) { setPlainText(WithLineBreaks(text)); }

EditableCombo::EditableCombo(QWidget* parent, const QStringList& items) : QComboBox(parent) {
  // Must come first: the combo has no lineEdit until it is editable.
  setEditable(true);
  KeepWholeText(lineEdit());
  // Typed text is not added as an item, and with no completer, typing does not jump to a matching
  // item.
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  addItems(items);
}

std::string EditableCombo::ReadText() const { return ToStdString(currentText()); }

void EditableCombo::WriteText(const std::string& text) { setEditText(ToQString(text)); }

}  // namespace pavolin
