// Without libFuzzer (g++ builds): random mutations of the catalogue's skins and
// of the largest valid skin, for a bounded time, from a fresh seed each run.
// PAVOLIN_FUZZ_SEED repeats a run, PAVOLIN_FUZZ_SECONDS changes its length.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/skinkit/skin_engine.h"
#include "skins/skin_catalogue.h"
#include "tests/fuzz/skin_fuzz_check.h"

namespace pavolin::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a number from the environment; atof returns 0 for text it cannot parse, so a malformed
// PAVOLIN_FUZZ_SECONDS gives a zero budget instead of the fallback.
double EnvNumber(const char* name, double fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atof(value) : fallback;
}

// A set PAVOLIN_FUZZ_SEED is parsed as decimal and cut to 32 bits. Otherwise random_device
// supplies a new seed for each run.
std::uint32_t Seed() {
  const char* value = std::getenv("PAVOLIN_FUZZ_SEED");
  if (value != nullptr) return static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
  return std::random_device{}();
}

// Applies one to four random edits to a buffer. Every choice comes from one mt19937 seeded at
// construction, so the same seed and seeds give the same sequence of inputs.
class Mutator {
 public:
  Mutator(std::uint32_t seed, std::size_t max_size) : random_(seed), max_size_(max_size) {}

  // Picks uniformly from [0, n). For n of 0 it returns 0 rather than building the range [0, -1],
  // so Below(other.size()) on an empty seed still yields offset 0.
  std::size_t Below(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  void Mutate(Bytes& bytes, const std::vector<Bytes>& seeds) {
    static const std::uint8_t kInteresting[] = {0,  1,  2,  3,  4,   5,   6,   8,   16, 17,
                                                32, 33, 64, 68, 127, 128, 129, 254, 255};
    // Takes one to four steps per input.
    const std::size_t steps = 1 + Below(4);
    for (std::size_t step = 0; step < steps; ++step) {
      // at lies in [0, size], one past the end included. That is a valid insertion point, but
      // cases 4 and default check or clamp it.
      const std::size_t at = Below(bytes.size() + 1);
      switch (Below(9)) {
        case 0:
          // Flips one bit of one byte.
          if (!bytes.empty()) bytes[Below(bytes.size())] ^= 1u << Below(8);
          break;
        case 1:
          // sizeof gives the element count here because the elements are single bytes.
          if (!bytes.empty()) bytes[Below(bytes.size())] = kInteresting[Below(sizeof kInteresting)];
          break;
        case 2:
          if (bytes.size() >= 2) {
            const std::size_t i = Below(bytes.size() - 1);
            // Writes low byte first. For example, 258 becomes 0x02 then 0x01. i is at most size -
            // 2, so i + 1 is in range.
            const std::uint16_t value = Below(2) ? 0xFFFF : static_cast<std::uint16_t>(Below(300));
            bytes[i] = value & 0xFF;
            bytes[i + 1] = value >> 8;
          }
          break;
        case 3: {
          Bytes extra(1 + Below(16));
          for (auto& b : extra) b = static_cast<std::uint8_t>(Below(256));
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
          break;
        }
        case 4:
          if (at < bytes.size()) {
            // The count is capped at 64 and at the bytes left after at; for example, size 10 with
            // at 7 erases 1 to 3 bytes.
            const std::size_t count = 1 + Below(std::min<std::size_t>(64, bytes.size() - at));
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
          }
          break;
        case 5:
          // Truncates to any length from 0 to size, possibly leaving the buffer empty.
          bytes.resize(Below(bytes.size() + 1));
          break;
        case 6:
          if (!bytes.empty()) {
            const std::size_t from = Below(bytes.size());
            const std::size_t count = 1 + Below(std::min<std::size_t>(80, bytes.size() - from));
            const Bytes chunk(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                              bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(Below(bytes.size() + 1)),
                         chunk.begin(), chunk.end());
          }
          break;
        case 7: {
          // A long run of one byte or of a short piece: what a big tile or a
          // forged section length wants to be followed by.
          Bytes piece(1 + Below(Below(2) ? 1 : 8));
          for (auto& b : piece) b = static_cast<std::uint8_t>(Below(256));
          // Up to max_size_ / piece.size() copies; a piece of 8 with a max of 40000 gives up to
          // 5000 copies. The cap at the end of the step trims any overflow.
          const std::size_t count = Below(max_size_ / piece.size() + 1);
          Bytes run;
          for (std::size_t i = 0; i < count; ++i) run.insert(run.end(), piece.begin(), piece.end());
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
          break;
        }
        default: {
          // Keeps the bytes before at, then appends the tail of a random seed from offset from.
          // With an empty seed, nothing is appended.
          const Bytes& other = seeds[Below(seeds.size())];
          const std::size_t from = Below(other.size());
          bytes.resize(std::min(bytes.size(), at));
          bytes.insert(bytes.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
          break;
        }
      }
      // Capping after every step keeps each later step's positions within max_size_.
      if (bytes.size() > max_size_) bytes.resize(max_size_);
    }
  }

 private:
  std::mt19937 random_;
  std::size_t max_size_;
};

TEST(SkinFuzzTest, MutatedSkinsAreRefusedCalmlyOrApplied) {
  int argc = 1;
  char name[] = "skin_fuzz_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QPushButton button(QStringLiteral("皮肤"));
  button.ensurePolished();

  std::vector<Bytes> seeds;
  for (int n = 1; n <= kSkinCount; ++n) {
    const ByteView entry = SkinCatalogueEntry(n);
    seeds.emplace_back(entry.data, entry.data + entry.size);
  }
  seeds.push_back(LargestValidSkin());
  // Every seed must pass the check and be accepted before fuzzing starts, so a later failure comes
  // from a mutation.
  for (const Bytes& skin : seeds) {
    int result = -1;
    ASSERT_EQ(CheckSkinInput(skin.data(), skin.size(), &result), "") << skin.size() << " bytes";
    ASSERT_EQ(result, kSheOk) << skin.size() << " bytes";
  }
  // The last seed is the largest valid skin appended just above, so no mutated input exceeds it.
  const std::size_t max_size = seeds.back().size();
  // 128 × 128 = 16384 bytes, used only to count inputs long enough for a full tile.
  constexpr std::size_t kFullTile = 128 * 128;

  // Printed before the first input, so that even a run that dies can be repeated.
  const std::uint32_t seed = Seed();
  std::printf(
      "skin fuzz: seed %u (PAVOLIN_FUZZ_SEED=%u repeats this run), inputs up to %zu bytes\n", seed,
      seed, max_size);
  std::fflush(stdout);
  const double seconds = EnvNumber("PAVOLIN_FUZZ_SECONDS", 3);
  Mutator mutator(seed, max_size);
  QElapsedTimer clock;
  clock.start();
  long runs = 0, accepted = 0, full_tile_long = 0;
  const auto budget_ms = static_cast<qint64>(seconds * 1000);
  while (clock.elapsed() < budget_ms) {
    // Each input starts from a fresh copy of a seed, so edits never pile up across runs.
    Bytes bytes = seeds[mutator.Below(seeds.size())];
    mutator.Mutate(bytes, seeds);
    int result = -1;
    const std::string broken = CheckSkinInput(bytes.data(), bytes.size(), &result);
    // With PAVOLIN_FUZZ_SEED set to this seed, the same sequence comes again, and the failing
    // input is number runs of it.
    ASSERT_EQ(broken, "") << "seed " << seed << ", input " << runs;
    ++runs;
    if (result == kSheOk) ++accepted;
    if (bytes.size() >= kFullTile) ++full_tile_long;
  }
  std::printf(
      "skin fuzz: %ld inputs in %.1f s (seed %u), %ld accepted, %ld long enough for a "
      "full tile\n",
      runs, static_cast<double>(clock.elapsed()) / 1000.0, seed, accepted, full_tile_long);
  // Fails if mutations never reached tile size, which would leave big tiles untested.
  EXPECT_GT(full_tile_long, 0) << "no input was long enough for a full 128 x 128 tile";
  SkinH_AttachRes(nullptr, 0, "", 0, 0, 0);
}

}  // namespace
}  // namespace pavolin::fuzz
