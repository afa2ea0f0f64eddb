// libFuzzer target for the skin engine: skin_fuzzer [libFuzzer flags] CORPUS_DIR
// Each run first puts the 33 skins of the catalogue and the largest valid skin
// into the corpus folder, and takes inputs up to that largest skin's length.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "skins/skin_catalogue.h"
#include "tests/fuzz/skin_fuzz_check.h"

namespace {

void WriteSeed(const QDir& dir, const QString& name, const std::uint8_t* data, std::size_t size) {
  QFile file(dir.filePath(name));
  if (file.open(QIODevice::WriteOnly)) {
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
}

void SeedCorpus(const QString& folder, const std::vector<std::uint8_t>& largest) {
  QDir dir(folder);
  if (!dir.exists()) return;
  for (int n = 1; n <= pavolin::kSkinCount; ++n) {
    const pavolin::ByteView entry = pavolin::SkinCatalogueEntry(n);
    WriteSeed(dir, QStringLiteral("skin-%1.she").arg(n), entry.data, entry.size);
  }
  WriteSeed(dir, QStringLiteral("largest.she"), largest.data(), largest.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int app_argc = 1;
  static char* app_argv[] = {(*argv)[0], nullptr};
  static QApplication app(app_argc, app_argv);
  // Something to restyle, so that accepted skins really run through the style.
  static QPushButton button(QStringLiteral("皮肤"));
  button.ensurePolished();
  static const std::vector<std::uint8_t> largest = pavolin::fuzz::LargestValidSkin();
  bool max_len_given = false;
  for (int i = 1; i < *argc; ++i) {
    if ((*argv)[i][0] != '-') SeedCorpus(QString::fromLocal8Bit((*argv)[i]), largest);
    if (std::string((*argv)[i]).rfind("-max_len=", 0) == 0) max_len_given = true;
  }
  // libFuzzer reads its flags after this function returns.
  if (!max_len_given) {
    static std::string max_len = "-max_len=" + std::to_string(largest.size());
    static std::vector<char*> args(*argv, *argv + *argc);
    args.insert(args.begin() + 1, max_len.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = pavolin::fuzz::CheckSkinInput(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "skin engine: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
