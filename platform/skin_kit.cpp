#include "platform/skin_kit.h"

namespace pavolin {

std::int32_t LibrarySkinKit::AttachRes(const std::string& /*library_path*/,
                                       const std::uint8_t* /*skin*/, std::int32_t /*length*/,
                                       const char* /*text*/, std::int32_t /*a*/,
                                       std::int32_t /*b*/, std::int32_t /*c*/) {
  return -1;
}

}  // namespace pavolin
