// ApplySkin with all nine windows open on the real Qt runtime and the real engine.
// Usage: apply_skin_bench [--rounds N] [--screenshots DIR]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/files.h"
#include "platform/qt/qt_window_runtime.h"
#include "platform/services.h"
#include "platform/skin_kit.h"
#include "skins/skins.h"
#include "ui/definitions.h"

namespace pavolin {
namespace {

constexpr WindowId kAllWindows[] = {
    WindowId::MainWindow,          WindowId::SettingsWindow, WindowId::TuneUpWindow,
    WindowId::GamesWindow,         WindowId::RestWindow,     WindowId::TimeLimitWindow,
    WindowId::ParentsNoticeWindow, WindowId::LearningWindow, WindowId::FeedbackWindow};
constexpr int kMenuSkins[] = {6, 7, 18, 13, 25, 20, 21};

// Real files, with the library going to a fresh folder so the engine in use
// is the one this build embedded.
class FilesIn : public LocalFileService {
 public:
  explicit FilesIn(std::string directory) : directory_(std::move(directory)) {}
  std::string RunDirectory() override { return directory_; }

 private:
  std::string directory_;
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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}
double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  if (values.empty()) return 0;
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

template <typename F>
double TimeMs(F&& f) {
  QElapsedTimer timer;
  timer.start();
  f();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

QString ShotName(const QString& folder, int number, const char* what) {
  return folder + QStringLiteral("/skin-%1-%2.png").arg(number).arg(QString::fromLatin1(what));
}

// MainWindow and its skin menu first, alone (the rest window would hide the
// browser view), then every other window.
void SaveScreenshots(QtWindowRuntime& runtime, Context& context, const QString& folder) {
  QDir().mkpath(folder);
  runtime.LoadWindow(WindowId::MainWindow);
  QWidget* main = runtime.Window(WindowId::MainWindow);
  auto* menu = qobject_cast<QMenu*>(runtime.Control(WindowId::MainWindow, "Menu5"));
  for (int number : kMenuSkins) {
    ApplySkin(context, number);
    Settle();
    main->grab().save(ShotName(folder, number, "MainWindow"));
    menu->popup(main->mapToGlobal(QPoint(200, 20)));
    Settle();
    menu->grab().save(ShotName(folder, number, "menu"));
    menu->hide();
  }
  for (WindowId id : kAllWindows) {
    if (id != WindowId::MainWindow) runtime.LoadWindow(id);
  }
  for (int number : kMenuSkins) {
    ApplySkin(context, number);
    Settle();
    for (WindowId id : kAllWindows) {
      if (id == WindowId::MainWindow) continue;
      if (QWidget* window = runtime.Window(id)) {
        window->grab().save(ShotName(folder, number, WindowName(id)));
      }
    }
  }
  std::printf("screenshots in %s\n", qPrintable(folder));
}

}  // namespace
}  // namespace pavolin

int main(int argc, char** argv) {
  using namespace pavolin;
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  int rounds = 20;
  QString screenshots;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0)
      rounds = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--screenshots") == 0)
      screenshots = QString::fromLocal8Bit(argv[++i]);
  }

  QTemporaryDir storage;
  QTemporaryDir run_directory;
  QtRuntimeOptions options;
  options.storage_path = storage.path();
  QtWindowRuntime runtime(AllWindowDefinitions(), options);
  for (WindowId id : kAllWindows) {
    for (auto& control : runtime.MutableDefinition(id)->controls) {
      if (control.kind == ControlKind::Browser) control.start_address = "about:blank";
      if (control.kind == ControlKind::Timer) control.timer_period = 0;
    }
  }
  FilesIn files(run_directory.path().toStdString());
  NoWebCache web_cache;
  NoSmtp smtp;
  LibrarySkinKit skin_kit;
  const BuildSettings& settings = DefaultBuildSettings();
  Context context{runtime, files, web_cache, smtp, skin_kit, settings};
  const HandlerTable handlers = AllHandlers();
  runtime.Attach(&handlers, &context);

  if (!screenshots.isEmpty()) {
    SaveScreenshots(runtime, context, screenshots);
    return 0;
  }

  for (WindowId id : kAllWindows) runtime.LoadWindow(id);
  Settle();
  qsizetype widgets = 0;
  for (WindowId id : kAllWindows) {
    if (QWidget* window = runtime.Window(id)) {
      widgets += 1 + window->findChildren<QWidget*>().size();
    }
  }
  for (int number : kMenuSkins) ApplySkin(context, number);  // warm caches and fonts
  ApplySkin(context, 0);
  Settle();

  std::vector<double> skin_call, empty_call, skin_frame, empty_frame;
  for (int round = 0; round < rounds; ++round) {
    for (int number : kMenuSkins) {
      skin_call.push_back(TimeMs([&] { ApplySkin(context, number); }));
      skin_frame.push_back(TimeMs(Settle));
      empty_call.push_back(TimeMs([&] { ApplySkin(context, 0); }));
      empty_frame.push_back(TimeMs(Settle));
    }
  }
  std::printf("apply_skin_bench: %d windows open, %lld widgets, %d calls each\n",
              static_cast<int>(std::size(kAllWindows)), static_cast<long long>(widgets),
              static_cast<int>(skin_call.size()));
  std::printf("  ApplySkin(menu skin)  median %.2f ms  p90 %.2f ms  (+ repaint: median %.2f ms)\n",
              Median(skin_call), Percentile(skin_call, 0.9), Median(skin_frame));
  std::printf("  ApplySkin(0), empty   median %.2f ms  p90 %.2f ms  (+ repaint: median %.2f ms)\n",
              Median(empty_call), Percentile(empty_call, 0.9), Median(empty_frame));
  std::printf("  aim: a menu skin under one frame (16 ms): %s\n",
              Median(skin_call) < 16.0 ? "met" : "MISSED");
  return 0;
}
