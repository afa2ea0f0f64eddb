#include "platform/qt/caption_button.h"

#include <QFontMetrics>
#include <QStringList>

#include "platform/qt/text_conversion.h"

namespace pavolin {
namespace {

// A button's frame takes two pixels on either side of its caption.
constexpr int kFrameWidth = 4;

// A line still too wide breaks between characters, as Chinese text may.
QString BreakToWidth(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QString current;
    for (const QChar c : line) {
      if (!current.isEmpty() && metrics.horizontalAdvance(current + c) > width) {
        lines << current;
        current.clear();
      }
      current += c;
    }
    lines << current;
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

void CaptionButton::SetCaption(const QString& caption) {
  caption_ = caption;
  setAccessibleName(caption);
  const QFontMetrics metrics(font());
  const int room = width() - kFrameWidth;
  QString shown = caption;
  if (metrics.horizontalAdvance(shown) > room) {
    shown.replace(QLatin1Char(' '), QLatin1Char('\n'));
    shown = BreakToWidth(shown, metrics, room);
  }
  setText(shown);
}

std::string CaptionButton::ReadText() const { return ToStdString(caption_); }

void CaptionButton::WriteText(const std::string& text) { SetCaption(ToQString(text)); }

}  // namespace pavolin
