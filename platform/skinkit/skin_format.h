// A ".SHE" skin read into plain data (the format is described in skin_engine.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pavolin::skinkit {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
  }
};

enum ColorRole : int {
  kWindow,
  kWindowText,
  kBase,
  kBaseText,
  kButton,
  kButtonHover,
  kButtonDown,
  kButtonText,
  kBorder,
  kAccent,
  kAccentText,
  kMenuBar,
  kMenuBarText,
  kMenu,
  kMenuText,
  kLink,
  kDisabledText,
  kColorRoleCount,
};

enum GradientTarget : int {
  kWindowGradient,
  kButtonGradient,
  kButtonHoverGradient,
  kButtonDownGradient,
  kMenuBarGradient,
  kGradientTargetCount,
};

enum class Direction : std::uint8_t { kDown = 0, kRight = 1, kDiagonal = 2 };

struct GradientStop {
  std::uint8_t position = 0;
  Rgba color;
};

struct Gradient {
  Direction direction = Direction::kDown;
  std::vector<GradientStop> stops;  // 2..8, positions never decreasing
};

struct Shape {
  int button_radius = 3;
  int box_radius = 2;
  int border_width = 1;
};

struct Tile {
  int width = 0;
  int height = 0;
  std::vector<Rgba> colors;
  std::vector<std::uint8_t> pixels;  // width * height indices into colors
};

struct Skin {
  std::string name;
  std::array<Rgba, kColorRoleCount> colors{};
  std::array<std::optional<Gradient>, kGradientTargetCount> gradients;
  Shape shape;
  std::optional<Tile> window_tile;
};

// Fills *skin and returns kSheOk, or returns the refusal code of
// skin_engine.h and leaves *skin in an unspecified state. Reads no byte
// outside [data, data + size).
int ParseSkin(const std::uint8_t* data, std::size_t size, Skin* skin);

}  // namespace pavolin::skinkit
