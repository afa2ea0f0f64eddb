// File services on the local file system.
#pragma once

#include "platform/services.h"

namespace pavolin {

class LocalFileService : public FileService {
 public:
  std::string RunDirectory() override;
  bool FileExists(const std::string& path) override;
  bool WriteFileBytes(const std::string& path, const Bytes& bytes) override;
  bool SetFileAttributes(const std::string& path, int attributes) override;
  Bytes ReadFileBytes(const std::string& path) override;
};

}  // namespace pavolin
