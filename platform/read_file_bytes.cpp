#include "platform/files.h"

namespace pavolin {

Bytes LocalFileService::ReadFileBytes(const std::string& /*path*/) { return {}; }

}  // namespace pavolin
