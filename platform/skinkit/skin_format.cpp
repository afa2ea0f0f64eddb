/*
 * Parses a ".SHE" skin from a byte buffer into a Skin. After four magic bytes come a 16-bit
 * version and a section count, then sections, each a tag, a reserved byte, a little-endian 16-bit
 * length and a payload. ParseSkin gives each payload its own Reader and calls ReadSection.
 * ReadSection dispatches on the tag to a reader that checks the declared length exactly and writes
 * straight into *skin. A bit set of seen tags, shared across sections, refuses repeats, and the
 * colours section is required.
 */
#include "platform/skinkit/skin_format.h"

#include "platform/skinkit/skin_engine.h"

namespace pavolin::skinkit {
namespace {

enum Tag : std::uint8_t {
  kName = 1,
  kColours = 2,
  kGradient = 3,
  kShape = 4,
  kTile = 5,
};

// Four magic bytes, a 16-bit version and a 16-bit section count; this is checked only as a minimum
// before the Reader takes over.
constexpr std::size_t kHeaderSize = 8;
constexpr int kMaxSections = 32;
constexpr std::size_t kMaxName = 64;
constexpr int kMaxStops = 8;
constexpr int kMaxRadius = 16;
constexpr int kMaxBorder = 3;
constexpr int kMaxTileSide = 128;
constexpr int kMaxTileColors = 16;

// Every read is checked against the end; a failed read sticks.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t U8() {
    if (!Has(1)) return 0;
    return data_[pos_++];
  }
  std::uint16_t U16() {
    // Little-endian: the bytes 0x02 0x01 give 0x0102. A short read returns 0, so callers may read
    // a run of fields and test ok() once afterwards.
    if (!Has(2)) return 0;
    const std::uint16_t value =
        static_cast<std::uint16_t>(data_[pos_] | (static_cast<unsigned>(data_[pos_ + 1]) << 8));
    pos_ += 2;
    return value;
  }
  Rgba Color() {
    Rgba color;
    color.r = U8();
    color.g = U8();
    color.b = U8();
    color.a = U8();
    return color;
  }
  // The pointer is into the caller's buffer, so it stays valid only while that buffer does.
  const std::uint8_t* Take(std::size_t count) {
    if (!Has(count)) return nullptr;
    const std::uint8_t* start = data_ + pos_;
    pos_ += count;
    return start;
  }
  bool ok() const { return ok_; }
  bool AtEnd() const { return ok_ && pos_ == size_; }
  std::size_t remaining() const { return ok_ ? size_ - pos_ : 0; }

 private:
  // Comparing count with size_ - pos_ rather than pos_ + count with size_ cannot wrap, because
  // pos_ never passes size_.
  bool Has(std::size_t count) {
    if (!ok_ || count > size_ - pos_) ok_ = false;
    return ok_;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Accepts only shortest-form encodings of Unicode scalar values, and no C0 control characters or
// DEL.
bool ValidUtf8(const std::uint8_t* text, std::size_t size) {
  std::size_t i = 0;
  while (i < size) {
    const std::uint8_t lead = text[i];
    int extra = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text fails here, before any continuation byte is read.
    if (extra > static_cast<int>(size - i - 1)) return false;
    for (int k = 1; k <= extra; ++k) {
      const std::uint8_t next = text[i + static_cast<std::size_t>(k)];
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms are refused: "C0 80" decodes to 0 with one extra byte, below the two-byte
    // minimum of 0x80.
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    if (code < 0x20 || code == 0x7F) return false;  // no control characters
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// The payload is target, direction and stop count, then per stop one position byte and four colour
// bytes. Two stops need exactly 3 + 10 = 13 bytes.
bool ReadGradient(Reader& in, std::size_t length, Skin* skin) {
  if (length < 3) return false;
  const int target = in.U8();
  const int direction = in.U8();
  const int count = in.U8();
  if (target >= kGradientTargetCount || direction > 2) return false;
  if (count < 2 || count > kMaxStops) return false;
  if (length != 3 + 5 * static_cast<std::size_t>(count)) return false;
  // The tag may repeat, but a second gradient for the same target is refused.
  if (skin->gradients[static_cast<std::size_t>(target)].has_value()) return false;
  Gradient gradient;
  gradient.direction = static_cast<Direction>(direction);
  int last = 0;
  for (int i = 0; i < count; ++i) {
    GradientStop stop;
    stop.position = in.U8();
    stop.color = in.Color();
    // Positions may repeat but never fall: 0, 128, 128, 255 passes, and 0, 200, 100 fails.
    if (stop.position < last) return false;
    last = stop.position;
    gradient.stops.push_back(stop);
  }
  if (!in.ok()) return false;
  skin->gradients[static_cast<std::size_t>(target)] = std::move(gradient);
  return true;
}

// The payload is a target that must be 0, a 16-bit width and height, a colour count, four bytes
// per colour, then one index byte per pixel. A 2×3 tile with 4 colours needs 6 + 16 + 6 = 28
// bytes.
bool ReadTile(Reader& in, std::size_t length, Skin* skin) {
  if (length < 6 || skin->window_tile.has_value()) return false;
  const int target = in.U8();
  const int width = in.U16();
  const int height = in.U16();
  const int count = in.U8();
  if (!in.ok() || target != 0) return false;
  if (width < 1 || width > kMaxTileSide || height < 1 || height > kMaxTileSide) return false;
  if (count < 1 || count > kMaxTileColors) return false;
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (length != 6 + 4 * static_cast<std::size_t>(count) + pixels) return false;
  Tile tile;
  tile.width = width;
  tile.height = height;
  for (int i = 0; i < count; ++i) tile.colors.push_back(in.Color());
  const std::uint8_t* indices = in.Take(pixels);
  if (indices == nullptr) return false;
  tile.pixels.assign(indices, indices + pixels);
  // Each index must name a palette entry: with 4 colours, index 4 is refused.
  for (std::uint8_t index : tile.pixels) {
    if (index >= count) return false;
  }
  skin->window_tile = std::move(tile);
  return true;
}

bool ReadSection(Reader& in, int tag, std::size_t length, Skin* skin, unsigned* seen) {
  if (tag < kName || tag > kTile) return false;
  // Tags are limited to 1..5 above, so this only ever sets bits 1 to 5 of *seen.
  const unsigned bit = 1u << tag;
  // Gradients may repeat, one per target; every other section comes once.
  if (tag != kGradient && (*seen & bit) != 0) return false;
  *seen |= bit;
  switch (tag) {
    case kName: {
      if (length < 1 || length > kMaxName) return false;
      const std::uint8_t* text = in.Take(length);
      if (text == nullptr || !ValidUtf8(text, length)) return false;
      skin->name.assign(reinterpret_cast<const char*>(text), length);
      return true;
    }
    case kColours: {
      // One RGBA per colour role, in role order: the 17 roles need exactly 68 bytes.
      if (length != 4 * static_cast<std::size_t>(kColorRoleCount)) return false;
      for (auto& color : skin->colors) color = in.Color();
      return in.ok();
    }
    case kGradient:
      return ReadGradient(in, length, skin);
    case kShape: {
      if (length != 3) return false;
      skin->shape.button_radius = in.U8();
      skin->shape.box_radius = in.U8();
      skin->shape.border_width = in.U8();
      return in.ok() && skin->shape.button_radius <= kMaxRadius &&
             skin->shape.box_radius <= kMaxRadius && skin->shape.border_width <= kMaxBorder;
    }
    case kTile:
      return ReadTile(in, length, skin);
    default:
      return false;
  }
}

}  // namespace

int ParseSkin(const std::uint8_t* data, std::size_t size, Skin* skin) {
  if (data == nullptr || skin == nullptr) return kSheBadArguments;
  if (size > kSheMaxLength) return kSheTooLarge;
  if (size < kHeaderSize) return kSheNotASkin;
  if (data[0] != '.' || data[1] != 'S' || data[2] != 'H' || data[3] != 'E') return kSheNotASkin;
  *skin = Skin{};
  Reader in(data + 4, size - 4);
  if (in.U16() != 1) return kSheBadVersion;
  const int sections = in.U16();
  if (sections < 1 || sections > kMaxSections) return kSheMalformed;
  unsigned seen = 0;
  for (int i = 0; i < sections; ++i) {
    const int tag = in.U8();
    const int reserved = in.U8();
    const std::size_t length = in.U16();
    // Checking length against remaining() here means Take below cannot fail on a reader that is
    // still ok.
    if (!in.ok() || reserved != 0 || length > in.remaining()) return kSheMalformed;
    // Each section is read from its own window, so no section can read into the next.
    const std::uint8_t* payload = in.Take(length);
    Reader section(payload, length);
    // Besides each reader's own length checks, the section's payload must be consumed to its last
    // byte.
    if (!ReadSection(section, tag, length, skin, &seen) || !section.AtEnd()) return kSheMalformed;
  }
  // Bytes left after the declared number of sections make the skin malformed.
  if (!in.AtEnd()) return kSheMalformed;
  // Colours is the only required section.
  if ((seen & (1u << kColours)) == 0) return kSheMalformed;
  return kSheOk;
}

}  // namespace pavolin::skinkit
