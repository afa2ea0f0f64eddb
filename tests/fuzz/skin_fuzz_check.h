// What must hold for any bytes handed to the skin engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pavolin::fuzz {

// Attaches the bytes through SkinH_AttachRes in this process (a QApplication
// must exist) and returns what went wrong, or "" when everything held: the
// engine's answer agrees with the format reader's, and a refused skin left
// the style sheet and palette exactly as they were. *result, when given,
// receives the engine's answer.
std::string CheckSkinInput(const std::uint8_t* data, std::size_t size, int* result = nullptr);

}  // namespace pavolin::fuzz
