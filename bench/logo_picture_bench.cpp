// Peak resident memory and how long the main window is held once a file is
// chosen for the logo: an ordinary picture, a sparse file of several GiB, the
// endless /proc/self/pagemap and a file of the largest picture size.
// usage: logo_picture_bench [SPARSE_GIB [CAP_GIB]]   (defaults 4 and 6)
// The process stops itself when its resident memory passes CAP_GIB, so that a
// build that reads without a bound cannot starve the machine.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "bench/bench_support.h"

namespace {

using pavolin::WindowId;

constexpr WindowId kMain = WindowId::MainWindow;

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return -1;
}

// The kernel's high-water mark starts again from the current resident size.
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

std::atomic<const char*> current_case{"start"};
std::atomic<std::chrono::steady_clock::time_point> case_start{std::chrono::steady_clock::now()};

void WatchCap(long cap_kib) {
  for (;;) {
    const long rss = StatusKib("VmRSS");
    if (rss > cap_kib) {
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - case_start.load())
              .count();
      std::printf("%-28s resident memory passed %.1f GiB %.1f s into the case: stopped\n",
                  current_case.load(), cap_kib / 1048576.0, seconds);
      std::fflush(stdout);
      _exit(2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

QString Sparse(const QTemporaryDir& folder, const QString& name, qint64 size) {
  const QString path = folder.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) {
    std::fprintf(stderr, "can't make %s\n", qPrintable(path));
    std::exit(1);
  }
  return path;
}

QString Jpeg(const QTemporaryDir& folder) {
  QImage image(140, 109, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString path = folder.filePath(QStringLiteral("ordinary.jpg"));
  image.save(path, "JPG");
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const double sparse_gib = argc > 1 ? std::atof(argv[1]) : 4;
  const double cap_gib = argc > 2 ? std::atof(argv[2]) : 6;
  std::thread(WatchCap, static_cast<long>(cap_gib * 1048576)).detach();

  QTemporaryDir folder;
  pavolin::bench::BenchProgram bench;
  pavolin::DesktopProgram& program = bench.Program();
  for (auto& control : program.runtime.MutableDefinition(kMain)->controls) {
    if (control.name == "BrowserView") control.start_address = "about:blank";
  }
  program.runtime.LoadWindow(kMain);
  if (!QTest::qWaitForWindowExposed(program.runtime.Window(kMain))) return 1;
  QTest::qWait(1000);  // the page and the first frames settle

  struct Case {
    const char* what;
    QString path;
  };
  const Case cases[] = {
      {"ordinary JPEG 140x109", Jpeg(folder)},
      {"largest picture size",
       Sparse(folder, QStringLiteral("largest"), static_cast<qint64>(pavolin::kLargestPicture))},
      {"sparse file",
       Sparse(folder, QStringLiteral("sparse"), static_cast<qint64>(sparse_gib * (1LL << 30)))},
      {"/proc/self/pagemap", QStringLiteral("/proc/self/pagemap")},
  };
  std::printf("sparse file %.2f GiB; largest picture %zu bytes\n", sparse_gib,
              static_cast<std::size_t>(pavolin::kLargestPicture));
  for (const Case& c : cases) {
    current_case = c.what;
    case_start = std::chrono::steady_clock::now();
    program.runtime.SetProperty(kMain, "LogoFileDialog", pavolin::Property::FileName,
                                c.path.toStdString());
    // The dialog is cancelled, which leaves the name just set as the choice;
    // the window is held from then until the handler returns.
    QElapsedTimer held;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        held.start();
        dialog->reject();
      }
    });
    answer.start(10);
    const long before = StatusKib("VmRSS");
    if (!ResetPeak()) std::printf("(peak not reset: figures include earlier cases)\n");
    program.runtime.Raise(kMain, "LogoPicture", pavolin::Event::LeftMousePressed);
    const double held_ms = static_cast<double>(held.nsecsElapsed()) / 1e6;
    const long peak = StatusKib("VmHWM");
    answer.stop();
    const std::size_t picture =
        pavolin::AsBytes(
            program.runtime.GetProperty(kMain, "LogoPicture", pavolin::Property::Picture))
            .size();
    std::printf("%-28s held %8.1f ms  peak %7.1f MiB (+%7.1f MiB)  picture %zu bytes\n", c.what,
                held_ms, peak / 1024.0, (peak - before) / 1024.0, picture);
    std::fflush(stdout);
  }
  return 0;
}
