// How fast the games window opens with its large picture, against decoding
// that picture at full size and scaling it down.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/bench_support.h"
#include "platform/qt/picture_cache.h"
#include "platform/qt/qt_window_runtime.h"
#include "ui/definitions.h"

namespace pavolin {
namespace {

using bench::Median;

constexpr WindowId kGames = WindowId::GamesWindow;
constexpr int kFirstOpenings = 15;
constexpr int kLaterOpenings = 60;
constexpr int kDecodes = 15;

// Every figure is taken with cold processor caches, as a window opened by a
// click some time after other work finds them: the picture's 440 KB would
// otherwise stay cached between back-to-back decodes and flatter them.
void FlushCaches() {
  static std::vector<char> junk(64 << 20);
  for (std::size_t i = 0; i < junk.size(); i += 64) junk[i] = static_cast<char>(junk[i] + 1);
}

double TimeMs(const std::function<void()>& work) {
  FlushCaches();
  QElapsedTimer clock;
  clock.start();
  work();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

const ControlDefinition& Picture(const WindowDefinition& games) {
  for (const auto& control : games.controls) {
    if (control.kind == ControlKind::PictureBox) return control;
  }
  std::fprintf(stderr, "the games window has no picture box\n");
  std::exit(1);
}

// Opening ends when the window is built, shown and painted with its picture.
double Open(QtWindowRuntime& runtime, WindowId window = kGames) {
  return TimeMs([&] {
    runtime.LoadWindow(window);
    runtime.Window(window)->grab();
  });
}

void Close(QtWindowRuntime& runtime, WindowId window = kGames) {
  runtime.DestroyWindow(window);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace pavolin

int main(int argc, char** argv) {
  using namespace pavolin;
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QTemporaryDir storage;
  QtRuntimeOptions options;
  options.storage_path = storage.path();

  const WindowDefinition games = GamesWindowDefinition();
  const ControlDefinition& picture = Picture(games);
  const QString resource = QString::fromStdString(picture.picture);
  const QSize box(picture.place.width, picture.place.height);
  QFile file(resource);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  const QSize full_size = QImageReader(resource).size();
  std::printf("picture %s: %dx%d, %lld bytes, box %dx%d\n", qPrintable(resource), full_size.width(),
              full_size.height(), static_cast<long long>(bytes.size()), box.width(), box.height());

  // What opening would cost without decoding at the shown size.
  std::vector<double> full, scaled_decode;
  QSize scaled_size;
  for (int i = 0; i < kDecodes; ++i) {
    full.push_back(TimeMs([&] {
      QImage image = QImage::fromData(bytes);
      image = image.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                  .copy(QRect(QPoint(0, 0), box));
    }));
    scaled_decode.push_back(TimeMs([&] {
      QImageReader reader(resource);
      reader.setScaledSize(full_size.scaled(box, Qt::KeepAspectRatioByExpanding));
      reader.setScaledClipRect(QRect(QPoint(0, 0), box));
      scaled_size = reader.read().size();
    }));
  }

  // Warm the widget machinery (styles, fonts) once so it is not counted.
  {
    QtWindowRuntime warm(AllWindowDefinitions(), options);
    Open(warm);
    Close(warm);
  }

  // A first opening: a runtime that has not scaled the picture yet. Another
  // window without pictures opens first, as in the program, where the main
  // window has already settled the fonts a new runtime sets.
  // Measured twice: at once, before the runtime's background scaling of the
  // definitions' pictures has finished, and as a child meets it, a moment
  // after start-up.
  std::vector<double> first;
  std::vector<double> first_at_once;
  for (int i = 0; i < kFirstOpenings; ++i) {
    for (const bool settled : {false, true}) {
      QtWindowRuntime runtime(AllWindowDefinitions(), options);
      if (!settled) {
        first_at_once.push_back(Open(runtime));
        Close(runtime);
        continue;
      }
      Open(runtime, WindowId::TuneUpWindow);
      Close(runtime, WindowId::TuneUpWindow);
      QTest::qWait(200);
      first.push_back(Open(runtime));
      Close(runtime);
    }
  }

  // Later openings of one runtime, with its cache of scaled pictures.
  std::vector<double> later;
  QtWindowRuntime runtime(AllWindowDefinitions(), options);
  Open(runtime);
  Close(runtime);
  for (int i = 0; i < kLaterOpenings; ++i) {
    later.push_back(Open(runtime));
    Close(runtime);
  }
  double cached_lookup = TimeMs([&] { runtime.Pictures().Scaled(resource, box); });
  const QSize cached_size = runtime.Pictures().Scaled(resource, box).size();

  const double full_ms = Median(full);
  const double first_ms = Median(first);
  const double later_ms = Median(later);
  std::printf("full decode + smooth scale       median %7.2f ms (%d runs)\n", full_ms, kDecodes);
  std::printf("decode at shown size (%dx%d)    median %7.2f ms (%d runs)\n", scaled_size.width(),
              scaled_size.height(), Median(scaled_decode), kDecodes);
  std::printf("first opening, right at start   median %7.2f ms (%d runs)\n", Median(first_at_once),
              kFirstOpenings);
  std::printf("first opening, 200 ms after start median %6.2f ms (%d runs)\n", first_ms,
              kFirstOpenings);
  std::printf("later opening of GamesWindow     median %7.2f ms (%d runs)\n", later_ms,
              kLaterOpenings);
  std::printf("cached picture lookup            %7.3f ms, %dx%d\n", cached_lookup,
              cached_size.width(), cached_size.height());
  const double speedup = full_ms / first_ms;
  std::printf("first opening vs full decode     %5.2fx (aim >= 1.8x): %s\n", speedup,
              speedup >= 1.8 ? "met" : "MISSED");
  std::printf("later opening                    %5.2f ms (aim < 5 ms): %s\n", later_ms,
              later_ms < 5.0 ? "met" : "MISSED");
  return 0;
}
