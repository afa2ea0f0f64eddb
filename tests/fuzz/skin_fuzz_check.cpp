#include "tests/fuzz/skin_fuzz_check.h"

#include <QApplication>
#include <QPalette>
#include <QString>

#include "platform/skinkit/skin_engine.h"
#include "platform/skinkit/skin_format.h"

namespace pavolin::fuzz {

std::string CheckSkinInput(const std::uint8_t* data, std::size_t size, int* result_out) {
  // Length 0 is the empty skin, which is no refusal; the engine takes lengths
  // up to 2^31 - 1 and anything beyond kSheMaxLength is refused anyway.
  if (size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return {};
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  const QString style_sheet_before = app->styleSheet();
  const QPalette palette_before = QApplication::palette();

  const std::int32_t result = SkinH_AttachRes(data, static_cast<std::int32_t>(size), "", 0, 0, 0);
  if (result_out != nullptr) *result_out = result;
  skinkit::Skin skin;
  const int parsed = skinkit::ParseSkin(data, size, &skin);

  if (result != parsed) {
    return "engine said " + std::to_string(result) + ", reader said " + std::to_string(parsed);
  }
  if (result != kSheOk) {
    if (app->styleSheet() != style_sheet_before) return "refused skin changed the style sheet";
    if (!(QApplication::palette() == palette_before)) return "refused skin changed the palette";
  } else if (app->styleSheet().isEmpty()) {
    return "accepted skin left no style sheet";
  }
  return {};
}

}  // namespace pavolin::fuzz
