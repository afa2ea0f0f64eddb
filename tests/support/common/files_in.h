// The real file services, with a run directory of the caller's choosing.
#pragma once

#include <string>
#include <utility>

#include "platform/files.h"

namespace pavolin {

// A fresh folder as the run directory, so that the skin engine is written
// there afresh by this build rather than found from an earlier one.
class FilesIn : public LocalFileService {
 public:
  explicit FilesIn(std::string run_directory) : run_directory_(std::move(run_directory)) {}
  std::string RunDirectory() override { return run_directory_; }

 private:
  std::string run_directory_;
};

}  // namespace pavolin
