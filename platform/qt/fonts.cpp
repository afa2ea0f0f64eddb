#include "platform/qt/fonts.h"

#include <QApplication>

#include "platform/qt/text_conversion.h"

namespace pavolin {
namespace {

void InstallSubstitutions() {
  QFont::insertSubstitutions(
      QStringLiteral("楷体_GB2312"),
      {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW"),
       QStringLiteral("AR PL UKai HK"), QStringLiteral("WenQuanYi Micro Hei")});
  QFont::insertSubstitutions(QStringLiteral("黑体"), {QStringLiteral("WenQuanYi Micro Hei"),
                                                      QStringLiteral("WenQuanYi Zen Hei"),
                                                      QStringLiteral("Noto Sans CJK SC")});
  // These faces have no bold of their own, and Qt only thickens a face for
  // bold below 64 pixels unless told to; the rest countdown is bold at 96.
  if (!qEnvironmentVariableIsSet("QT_NO_SYNTHESIZED_BOLD_LIMIT")) {
    qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
  }
}

}  // namespace

void InstallFonts() {
  static bool substituted = false;
  if (!substituted) {
    InstallSubstitutions();
    substituted = true;
  }
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(12);
  QApplication::setFont(font);
}

QFont FontFor(const FontSpec& spec) {
  QFont font(ToQString(spec.family));
  if (spec.pixel_height > 0) font.setPixelSize(spec.pixel_height);
  font.setWeight(static_cast<QFont::Weight>(spec.weight));
  return font;
}

}  // namespace pavolin
