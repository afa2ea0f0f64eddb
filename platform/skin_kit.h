// Loads the skin engine library by its full path and calls SkinH_AttachRes.
#pragma once

#include "platform/services.h"

namespace pavolin {

class LibrarySkinKit : public SkinKit {
 public:
  std::int32_t AttachRes(const std::string& library_path, const std::uint8_t* skin,
                         std::int32_t length, const char* text, std::int32_t a, std::int32_t b,
                         std::int32_t c) override;
};

}  // namespace pavolin
