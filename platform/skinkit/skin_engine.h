// The skin engine's C interface and its ".SHE" skin format.
//
// The engine is a shared library, built as "SkinH_EL.dll", that the program
// writes next to itself and loads by full path. It exports one function:
//
//   int32_t SkinH_AttachRes(const uint8_t* skin, int32_t length, const char* text,
//                           int32_t, int32_t, int32_t);
//
// It restyles the whole running QApplication (every open window and every
// window opened later; pages inside web views keep their own look) and must
// be called on the GUI thread. A null skin with length 0 (or any skin of
// length 0) puts back the program's plain default look. The text and the three
// integers are reserved: callers pass "" and zeros, the engine ignores them.
// It returns kSheOk, or one of the codes below; whenever it refuses, the look
// in force stays exactly as it was. The engine copies what it needs from the
// bytes before it returns, so the caller may release them at once.
//
// ---------------------------------------------------------------------------
// The ".SHE" format, version 1. Integers are little-endian. The bytes are
// untrusted: anything that does not follow this description to the letter
// (a short read, a count or value out of range, an unknown, repeated or
// missing section, bytes after the last section) is refused.
//
// Header, 8 bytes:
//   0  4  magic ".SHE" (2E 53 48 45)
//   4  2  version, 1
//   6  2  section count, 1..32
// The whole skin is at most kSheMaxLength bytes.
//
// Each section: 1 byte tag, 1 byte reserved (0), 2 bytes payload length L,
// then L bytes of payload. Tags:
//
//   1 NAME     1..64 bytes of UTF-8, the skin's name. Optional, never shown.
//   2 COLOURS  Required. 17 colours of 4 bytes each (red, green, blue,
//              alpha), L = 68, in this order of roles:
//                0 window        window background
//                1 window text   labels and other text on the window
//                2 base          edit and combo boxes
//                3 base text     text in edit and combo boxes
//                4 button        button face
//                5 button hover  button face under the mouse
//                6 button down   button face while pressed
//                7 button text
//                8 border        button and box outlines
//                9 accent        selection, focus and menu highlight
//               10 accent text   text on the accent colour
//               11 menu bar
//               12 menu bar text
//               13 menu          pop-up menu background
//               14 menu text
//               15 link          hyperlink labels
//               16 disabled text
//              The window colour is always drawn opaque.
//   3 GRADIENT Optional, at most one per target; replaces that target's
//              plain colour. Payload: target (0 window, 1 button, 2 button
//              hover, 3 button down, 4 menu bar), direction (0 top to bottom,
//              1 left to right, 2 top-left to bottom-right), stop count
//              2..8, then for each stop its position 0..255 (never
//              decreasing) and its colour (4 bytes). L = 3 + 5 * count.
//   4 SHAPE    Optional. Button corner radius 0..16, box corner radius
//              0..16, outline width 0..3, in pixels. L = 3.
//              Without it: 3, 2 and 1.
//   5 TILE     Optional. A picture tiled over the window background
//              (instead of its colour or gradient): target (0 window), width
//              and height (2 bytes each, 1..128), colour count 1..16, the
//              colours (4 bytes each), then width * height colour indices,
//              one byte each, row by row. Colours with alpha are laid over
//              the window colour. L = 6 + 4 * count + width * height.
// ---------------------------------------------------------------------------
#pragma once

#include <stdint.h>

#if defined(_WIN32)
#define SKINH_EXPORT __declspec(dllexport)
#else
#define SKINH_EXPORT __attribute__((visibility("default")))
#endif

enum {
  kSheOk = 0,
  kSheBadArguments = 1,   // negative length, or bytes promised at a null address
  kSheNotASkin = 2,       // too short for a header, or no ".SHE" magic
  kSheBadVersion = 3,     // a version this engine does not read
  kSheMalformed = 4,      // a section or value that breaks the format
  kSheTooLarge = 5,       // longer than kSheMaxLength
  kSheNoApplication = 6,  // no QApplication, or not called on its thread
  kSheFailed = 7,         // the look could not be applied (out of memory)
};

enum { kSheMaxLength = 256 * 1024 };

#ifdef __cplusplus
extern "C" {
#endif

SKINH_EXPORT int32_t SkinH_AttachRes(const uint8_t* skin, int32_t length, const char* text,
                                     int32_t reserved1, int32_t reserved2, int32_t reserved3);

#ifdef __cplusplus
}
#endif
