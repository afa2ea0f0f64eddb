#include "platform/files.h"

namespace pavolin {

std::string LocalFileService::RunDirectory() { return {}; }
bool LocalFileService::FileExists(const std::string& /*path*/) { return false; }
bool LocalFileService::WriteFileBytes(const std::string& /*path*/, const Bytes& /*bytes*/) {
  return false;
}
bool LocalFileService::SetFileAttributes(const std::string& /*path*/, int /*attributes*/) {
  return false;
}

}  // namespace pavolin
