// What must hold for any bytes handed to the skin engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pavolin::fuzz {

// Attaches the bytes through SkinH_AttachRes in this process (a QApplication
// must exist) and returns what went wrong, or "" when everything held: the
// engine's answer agrees with the format reader's, and a refused skin left
// the style sheet and palette exactly as they were. *result, when given,
// receives the engine's answer.
std::string CheckSkinInput(const std::uint8_t* data, std::size_t size, int* result = nullptr);

// The longest skin the format allows, each section at its largest and the
// window tile a full 128 x 128. Anything longer can only be refused, so no
// fuzz input needs to be longer.
std::vector<std::uint8_t> LargestValidSkin();

}  // namespace pavolin::fuzz
