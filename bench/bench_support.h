// What the benchmarks share: the program in folders of its own, and a median.
#pragma once

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/desktop_program.h"
#include "tests/support/common/files_in.h"

namespace pavolin::bench {

// The desktop program with its browser profile and its run directory in fresh
// folders that go with it: nothing of an earlier run is found, and the skin
// engine in use is the one this build embedded.
class BenchProgram {
 public:
  BenchProgram() : files_(run_directory_.path().toStdString()) {
    DesktopOptions options;
    options.runtime.storage_path = storage_.path();
    options.files = &files_;
    program_ = std::make_unique<DesktopProgram>(options);
  }
  ~BenchProgram() {
    program_.reset();
    // The web engine lets go of its profile folder only a moment after the
    // runtime has gone.
    QTest::qWait(500);
  }
  BenchProgram(const BenchProgram&) = delete;
  BenchProgram& operator=(const BenchProgram&) = delete;

  DesktopProgram& Program() { return *program_; }

 private:
  QTemporaryDir storage_;
  QTemporaryDir run_directory_;
  FilesIn files_;
  std::unique_ptr<DesktopProgram> program_;
};

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace pavolin::bench
