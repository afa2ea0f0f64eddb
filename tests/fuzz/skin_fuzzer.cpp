// libFuzzer target for the skin engine: skin_fuzzer [libFuzzer flags] CORPUS_DIR
// An empty corpus folder is first filled with the 33 skins of the catalogue.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "skins/skin_catalogue.h"
#include "tests/fuzz/skin_fuzz_check.h"

namespace {

void SeedCorpus(const QString& folder) {
  QDir dir(folder);
  if (!dir.exists() || !dir.isEmpty()) return;
  for (int n = 1; n <= pavolin::kSkinCount; ++n) {
    const pavolin::ByteView entry = pavolin::SkinCatalogueEntry(n);
    QFile file(dir.filePath(QStringLiteral("skin-%1.she").arg(n)));
    if (file.open(QIODevice::WriteOnly)) {
      file.write(reinterpret_cast<const char*>(entry.data), static_cast<qint64>(entry.size));
    }
  }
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
  for (int i = 1; i < *argc; ++i) {
    if ((*argv)[i][0] != '-') SeedCorpus(QString::fromLocal8Bit((*argv)[i]));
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
