// Texts cross between the handlers' UTF-8 std::string and Qt's QString here.
#pragma once

#include <QString>
#include <string>

namespace pavolin {

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string ToStdString(const QString& text) { return text.toStdString(); }

// Message boxes and multi-line boxes take "\r\n" as one line break.
inline QString WithLineBreaks(const std::string& text) {
  QString result = ToQString(text);
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return result;
}

}  // namespace pavolin
