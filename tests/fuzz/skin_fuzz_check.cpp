/*
 * Builds skins byte by byte and checks what the skin engine must uphold for any input.
 * CheckSkinInput records the application's style sheet and palette, attaches the bytes and parses
 * them with the format reader. It then reports whether the two answers disagree, whether a refusal
 * changed the look, or whether an acceptance left no style sheet.
 */
#include "tests/fuzz/skin_fuzz_check.h"

#include <QApplication>
#include <QPalette>
#include <QString>

#include "platform/skinkit/skin_engine.h"
#include "platform/skinkit/skin_format.h"

namespace pavolin::fuzz {
namespace {

void Section(std::vector<std::uint8_t>& skin, std::uint8_t tag,
             const std::vector<std::uint8_t>& payload) {
  // The payload length is written low byte first, then high byte; a payload over 65535 bytes would
  // lose its upper bits.
  skin.insert(skin.end(), {tag, 0, static_cast<std::uint8_t>(payload.size() & 0xFF),
                           static_cast<std::uint8_t>(payload.size() >> 8)});
  skin.insert(skin.end(), payload.begin(), payload.end());
}

void Color(std::vector<std::uint8_t>& bytes, int n) {
  // Each byte is n times a multiplier, cut to eight bits: n = 2 gives 74, 142, 226, then 255.
  bytes.insert(bytes.end(), {static_cast<std::uint8_t>(n * 37), static_cast<std::uint8_t>(n * 71),
                             static_cast<std::uint8_t>(n * 113), 255});
}

}  // namespace

std::string CheckSkinInput(const std::uint8_t* data, std::size_t size, int* result_out) {
  // Length 0 is the empty skin, which is no refusal; the engine takes lengths
  // up to 2^31 - 1 and anything beyond kSheMaxLength is refused anyway.
  if (size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return {};
  // The state is taken before attaching, so a refused skin can be compared against it afterwards.
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  const QString style_sheet_before = app->styleSheet();
  const QPalette palette_before = QApplication::palette();

  const std::int32_t result = SkinH_AttachRes(data, static_cast<std::int32_t>(size), "", 0, 0, 0);
  if (result_out != nullptr) *result_out = result;
  skinkit::Skin skin;
  const int parsed = skinkit::ParseSkin(data, size, &skin);

  // The parse runs after the attach, so the engine sees the bytes before the reader does.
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

std::vector<std::uint8_t> LargestValidSkin() {
  constexpr int kGradientTargets = 5, kMaxStops = 8, kRoles = 17, kTileSide = 128, kTileColors = 16;
  // The seventh byte, 4 + 5 = 9, matches the sections appended below: four fixed ones plus one per
  // gradient target.
  std::vector<std::uint8_t> skin = {'.', 'S', 'H', 'E', 1, 0, 4 + kGradientTargets, 0};
  Section(skin, 1, std::vector<std::uint8_t>(64, 'n'));
  std::vector<std::uint8_t> colors;
  for (int role = 0; role < kRoles; ++role) Color(colors, role);
  Section(skin, 2, colors);
  for (int target = 0; target < kGradientTargets; ++target) {
    std::vector<std::uint8_t> gradient = {static_cast<std::uint8_t>(target), 2, kMaxStops};
    for (int stop = 0; stop < kMaxStops; ++stop) {
      gradient.push_back(static_cast<std::uint8_t>(stop * 36));
      Color(gradient, stop);
    }
    Section(skin, 3, gradient);
  }
  Section(skin, 4, {16, 16, 3});
  // The tile payload is 6 header bytes + 16 × 4 colour bytes + 128 × 128 indices = 16454 bytes,
  // still within the two-byte length.
  std::vector<std::uint8_t> tile = {0, kTileSide, 0, kTileSide, 0, kTileColors};
  for (int n = 0; n < kTileColors; ++n) Color(tile, n);
  for (int y = 0; y < kTileSide; ++y) {
    for (int x = 0; x < kTileSide; ++x) tile.push_back(static_cast<std::uint8_t>((x ^ y) % 16));
  }
  Section(skin, 5, tile);
  return skin;
}

}  // namespace pavolin::fuzz
