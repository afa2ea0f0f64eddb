// The data built into the program: the 33 skins and the skin engine library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pavolin {

struct ByteView {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

constexpr int kSkinCount = 33;

// Entry n of the catalogue, n from 1 to kSkinCount; an empty view otherwise.
// Each entry is one whole ".SHE" skin.
ByteView SkinCatalogueEntry(int n);

// The engine library as built, to be written out as "SkinH_EL.dll".
ByteView SkinEngineLibrary();

}  // namespace pavolin
