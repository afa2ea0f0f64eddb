#include "tests/support/qt/qt_program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <iterator>
#include <memory>

#include "tests/support/find_by_caption.h"

namespace pavolin::testing {
namespace {

std::string NewFolderIn(const QString& parent, const QString& name) {
  const QString folder = parent + QLatin1Char('/') + name;
  // mkpath also creates missing parents, and it succeeds when the folder already exists.
  QDir().mkpath(folder);
  return folder.toStdString();
}

}  // namespace

QString NewStorageFolder() {
  // Both statics live until the process exits, so every folder handed out is removed only then,
  // after the web engine has stopped writing.
  static QTemporaryDir root;
  static int count = 0;
  // Successive calls give subfolders "1", "2", "3" and so on, so no two programs in one process
  // share storage.
  const QString folder = root.filePath(QString::number(++count));
  QDir().mkpath(folder);
  return folder;
}

DesktopOptions QtProgram::Options(const QtProgramOptions& options) {
  DesktopOptions desktop_options;
  desktop_options.runtime.storage_path = storage;
  desktop_options.files = &files;
  desktop_options.smtp = options.smtp ? options.smtp : &recording_smtp;
  desktop_options.skin_kit = options.real_skin_kit ? nullptr : &recording_skin_kit;
  desktop_options.settings = &settings;
  return desktop_options;
}

// Members are built in declaration order. Options reads storage, files, the two recorders and
// settings, all declared before desktop, so they exist when it runs.
QtProgram::QtProgram(QtProgramOptions options)
    : storage(NewStorageFolder()),
      files(NewFolderIn(storage, QStringLiteral("run"))),
      recording_smtp(&log),
      recording_skin_kit(&log),
      settings(TestSettings()),
      desktop(Options(options)),
      runtime(desktop.runtime),
      context(desktop.context) {}

QtProgram::~QtProgram() {
  // The side windows first, the main window last.
  for (auto id = std::rbegin(kAllWindows); id != std::rend(kAllWindows); ++id) {
    runtime.DestroyWindow(*id);
  }
  // Runs the deleteLater requests posted during teardown now, because they would otherwise wait
  // for an event loop that never comes.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWebEngineView* QtProgram::View(WindowId window, const std::string& name) {
  return qobject_cast<QWebEngineView*>(runtime.Control(window, name));
}

QWidget* QtProgram::Widget(WindowId window, const std::string& name) {
  return qobject_cast<QWidget*>(runtime.Control(window, name));
}

QPushButton* QtProgram::Button(WindowId window, const std::string& caption) {
  // Dereferences the definition, so the window must have one.
  const ControlDefinition* control =
      FindByCaption(*runtime.Definition(window), caption, ControlKind::Button);
  // Null when no button has this caption, or when its widget is not a QPushButton.
  return control ? qobject_cast<QPushButton*>(Widget(window, control->name)) : nullptr;
}

ModalAnswerer::ModalAnswerer(std::function<void(QWidget*)> answer)
    : answer_(answer ? std::move(answer) : PressOk) {
  // The timer fires only while an event loop runs, such as the nested loop of a modal exec or a
  // test wait, and it checks every 20 ms.
  timer_.setInterval(20);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      // The mark records each message box once and answers it once, even if it is still visible at
      // later ticks. Other modals are answered at every tick while they stay visible.
      if (box->property("pavolin_seen").toBool()) return;
      box->setProperty("pavolin_seen", true);
      messages.push_back({box->text().toStdString(), box->windowTitle().toStdString()});
    }
    answer_(modal);
  });
  timer_.start();
}

ModalAnswerer::~ModalAnswerer() { timer_.stop(); }

void ModalAnswerer::PressOk(QWidget* modal) {
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
      return;
    }
    // A box with no OK button is accepted directly. Modals that are not message boxes are left
    // untouched.
    box->accept();
  }
}

int CountPixels(QWidget* widget, const std::function<bool(const QColor&)>& matches) {
  // The widget is rendered into an image, and matches is called once per pixel: 5000 calls for a
  // 100×50 widget.
  const QImage image = widget->grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += matches(image.pixelColor(x, y)) ? 1 : 0;
  }
  return count;
}

bool WaitForLoad(QWebEngineView* view, int timeout_ms) {
  // Only a load that finishes after the spy exists is seen. The result is true even when the page
  // failed to load, because loadFinished fires either way.
  QSignalSpy spy(view, &QWebEngineView::loadFinished);
  return spy.wait(timeout_ms);
}

QString RunScript(QWebEngineView* view, const QString& script, int timeout_ms) {
  // The answer may come after the wait has given up, so it goes to state that
  // outlives this call.
  struct Answer {
    QString value;
    bool done = false;
  };
  auto answer = std::make_shared<Answer>();
  view->page()->runJavaScript(script, [answer](const QVariant& value) {
    // Results that QVariant cannot turn into text, such as maps, come back empty.
    answer->value = value.toString();
    answer->done = true;
  });
  // Events are processed while waiting. On timeout the result is an empty string, the same as an
  // empty script result.
  if (!QTest::qWaitFor([&] { return answer->done; }, timeout_ms)) return {};
  return answer->value;
}

}  // namespace pavolin::testing
