// Small pieces the benchmarks share: services that touch nothing, and a median.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace pavolin::bench {

// Services that touch nothing outside the process.
class NoFiles : public FileService {
 public:
  std::string RunDirectory() override { return "/nonexistent"; }
  bool FileExists(const std::string&) override { return false; }
  bool WriteFileBytes(const std::string&, const Bytes&) override { return false; }
  bool SetFileAttributes(const std::string&, int) override { return false; }
  Bytes ReadFileBytes(const std::string&) override { return {}; }
};
class NoWebCache : public WebCacheService {
 public:
  void ClearWebCache(int) override {}
};
class NoSmtp : public SmtpClient {
 public:
  void SmtpConnect(const std::string&, std::optional<int>, const std::string&, const std::string&,
                   int) override {}
  std::string SmtpSendMail(const std::string&, const std::string&, const std::string&,
                           const std::optional<std::string>&, const std::optional<std::string>&,
                           const std::string&, const std::optional<std::string>&) override {
    return {};
  }
};
class NoSkinKit : public SkinKit {
 public:
  std::int32_t AttachRes(const std::string&, const std::uint8_t*, std::int32_t, const char*,
                         std::int32_t, std::int32_t, std::int32_t) override {
    return 0;
  }
};

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace pavolin::bench
