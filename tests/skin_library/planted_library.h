// A library that someone else put where the program looks for its skin
// engine. Its code running at all is the fault the tests look for: loading it
// appends a line to the file named by the environment variable below.
#pragma once

#include <cstdint>

namespace pavolin::testing {

constexpr char kPlantedMarkerVariable[] = "PAVOLIN_PLANTED_MARKER";
// What its SkinH_AttachRes gives, which no real engine does.
constexpr std::int32_t kPlantedAnswer = 4242;

}  // namespace pavolin::testing
