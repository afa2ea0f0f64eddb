/*
 * Runs the program's windows on Qt. LoadWindow builds each window from its definition through
 * ControlFactory and keeps the widget and its named controls in windows_. Property reads and
 * writes go to the window itself or to the control's kind. Handlers may close or rebuild a window
 * mid-call, so code after an event or a nested loop looks the window up again through Find.
 * Destruction is deferred with deleteLater.
 */
#include "platform/qt/qt_window_runtime.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImageReader>
#include <QMessageBox>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/qt/browser_profile.h"
#include "platform/qt/browser_view.h"
#include "platform/qt/control_factory.h"
#include "platform/qt/file_dialog_control.h"
#include "platform/qt/fonts.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/picture_cache.h"
#include "platform/qt/picture_decoder.h"
#include "platform/qt/runtime_window.h"
#include "platform/qt/text_control.h"
#include "platform/qt/text_conversion.h"

namespace pavolin {

// One loaded window: its widget, watched by a QPointer that turns null once the widget is deleted,
// and its controls by name.
struct QtWindowRuntime::Loaded {
  QPointer<RuntimeWindow> window;
  Controls controls;
};

// Fonts and the picture allocation limit are set before any window exists. Closing the last window
// does not quit: the loop ends only through OnUserClosed on MainWindow.
QtWindowRuntime::QtWindowRuntime(std::vector<WindowDefinition> definitions,
                                 const QtRuntimeOptions& options)
    : WindowRuntime(std::move(definitions)) {
  InstallFonts();
  LimitPictureMemory();
  QApplication::setQuitOnLastWindowClosed(false);
  // The first window would otherwise load every image plugin (the menu bar's
  // own icon asks for them) and the font database itself, some 30 ms before
  // the event loop, and so before the web view can start loading its page.
  // Both are shared and thread-safe; they load here while the web engine
  // starts up below and this thread mostly waits.
  QThreadPool::globalInstance()->start([] {
    QImageReader::supportedImageFormats();
    QFontDatabase::families();
  });
  profile_ = NewBrowserProfile(options.storage_path, this);
  pictures_ = new PictureCache(this);
  // Starts background decodes for every picture box of every defined window; ids without a
  // definition are skipped.
  for (WindowId id : kAllWindows) {
    if (const WindowDefinition* definition = Definition(id)) pictures_->WarmUp(*definition);
  }
}

QtWindowRuntime::~QtWindowRuntime() {
  // Pages must go before the profile they live in.
  for (auto& [id, loaded] : windows_) delete loaded->window;
  windows_.clear();
}

// An entry whose widget was deleted counts as absent, so callers get either a live window or null.
QtWindowRuntime::Loaded* QtWindowRuntime::Find(WindowId window) const {
  auto it = windows_.find(window);
  if (it == windows_.end() || it->second->window.isNull()) return nullptr;
  return it->second.get();
}

bool QtWindowRuntime::IsLoaded(WindowId window) const { return Find(window) != nullptr; }

QWidget* QtWindowRuntime::Window(WindowId window) const {
  Loaded* loaded = Find(window);
  return loaded ? loaded->window.data() : nullptr;
}

// Null for an unloaded window, for a name that was not built and for a control object already
// deleted.
QObject* QtWindowRuntime::Control(WindowId window, const std::string& name) const {
  Loaded* loaded = Find(window);
  if (loaded == nullptr) return nullptr;
  auto it = loaded->controls.find(name);
  return it == loaded->controls.end() ? nullptr : it->second.data();
}

// An unknown id does nothing; a window already loaded is destroyed and built anew.
void QtWindowRuntime::LoadWindow(WindowId window) {
  const WindowDefinition* definition = Definition(window);
  if (definition == nullptr) return;
  if (IsLoaded(window)) DestroyWindow(window);
  auto owned = std::make_unique<Loaded>();
  Loaded* loaded = owned.get();
  // The entry's address stays in loaded, so after Created the code can tell whether this entry is
  // still the one registered.
  windows_[window] = std::move(owned);
  auto* widget = new RuntimeWindow(this, *definition);
  loaded->window = widget;
  loaded->controls = ControlFactory(*this, *widget, *definition).BuildAll();
  // Before showing there is no frame yet, so this sizes the client to the whole outer size;
  // FitFrame after show shrinks it.
  widget->SetOuterSize(QSize(definition->place.width, definition->place.height));

  // Created is raised while the window is hidden and not live, so its handlers' changes raise no
  // PositionChanged.
  Raise(window, "", Event::Created);
  if (Find(window) != loaded) return;  // Created closed it again
  widget->move(definition->place.left, definition->place.top);
  widget->show();
  widget->FitFrame();
  widget->raise();
  widget->activateWindow();
  // Only from here on do moves, resizes and closes reach the runtime.
  widget->SetLive(true);
}

// The entry leaves windows_ first, so any handler running during teardown already finds the window
// unloaded.
void QtWindowRuntime::DestroyWindow(WindowId window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  std::unique_ptr<Loaded> loaded = std::move(it->second);
  windows_.erase(it);
  if (loaded->window.isNull()) return;
  RuntimeWindow* widget = loaded->window;
  // Not live, so hiding raises nothing and a close does not reach OnUserClosed again; stopped
  // timers cannot tick before the deferred deletion.
  widget->SetLive(false);
  for (QTimer* timer : widget->findChildren<QTimer*>()) timer->stop();
  widget->hide();
  // A handler of this window may still be on the stack (its own close button).
  widget->deleteLater();
}

void QtWindowRuntime::OnUserClosed(WindowId window) {
  // Closing MainWindow ends the loop with status 0, which Run returns; any other window is just
  // destroyed.
  if (window == WindowId::MainWindow) {
    QApplication::exit(0);
    return;
  }
  DestroyWindow(window);
}

void QtWindowRuntime::ShowMessage(const std::string& text,
                                  const std::optional<std::string>& title) {
  // Without a title the box shows the application's name.
  QMessageBox box(QMessageBox::NoIcon, title ? ToQString(*title) : QApplication::applicationName(),
                  WithLineBreaks(text), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  // A box without a parent window must not fall behind the program's windows.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // exec blocks here in a nested event loop until the box is dismissed.
  box.exec();
}

// The window's own properties are its; each control's, its kind's.
Value QtWindowRuntime::GetProperty(WindowId window, const std::string& target, Property property) {
  Loaded* loaded = Find(window);
  if (loaded == nullptr) return {};
  // An empty target names the window itself.
  if (target.empty()) return loaded->window->GetProperty(property);
  QObject* control = Control(window, target);
  // Null for a QAction or QTimer, so size, visibility and enabled state read as empty for those.
  auto* widget = qobject_cast<QWidget*>(control);
  switch (property) {
    case Property::Width:
      if (widget) return std::int64_t{widget->width()};
      break;
    case Property::Height:
      if (widget) return std::int64_t{widget->height()};
      break;
    case Property::Visible:
      // isHidden, not isVisible: a control counts as visible when it is not hidden itself, even
      // while its window is hidden.
      if (widget) return !widget->isHidden();
      break;
    case Property::Disabled:
      if (widget) return !widget->isEnabled();
      break;
    case Property::Text:
      if (const auto* text = dynamic_cast<const TextControl*>(control)) return text->ReadText();
      break;
    case Property::TimerPeriod:
      if (const auto* timer = qobject_cast<const QTimer*>(control)) {
        // A stopped timer reads as 0, matching SetProperty, where 0 or less stops it.
        return std::int64_t{timer->isActive() ? timer->interval() : 0};
      }
      break;
    case Property::Picture:
      if (const auto* picture = dynamic_cast<const PictureBox*>(control)) return picture->Picture();
      break;
    case Property::FileName:
      if (const auto* dialog = dynamic_cast<const FileDialogControl*>(control)) {
        return dialog->FileName();
      }
      break;
    case Property::Address:
      if (const auto* view = dynamic_cast<const BrowserView*>(control)) return view->Address();
      break;
    case Property::NewWindowAddress:
      if (const auto* view = dynamic_cast<const BrowserView*>(control)) {
        return view->NewWindowAddress();
      }
      break;
    case Property::Placement:
      break;
  }
  // A property the control's kind lacks, or a name with no control, reads as the empty Value.
  return {};
}

void QtWindowRuntime::SetProperty(WindowId window, const std::string& target, Property property,
                                  Value value) {
  Loaded* loaded = Find(window);
  if (loaded == nullptr) return;
  if (target.empty()) {
    loaded->window->SetProperty(property, value);
    return;
  }
  QObject* control = Control(window, target);
  auto* widget = qobject_cast<QWidget*>(control);
  switch (property) {
    case Property::Width:
      // Width and Height keep the other dimension as it is.
      if (widget) widget->resize(static_cast<int>(AsInt(value)), widget->height());
      break;
    case Property::Height:
      if (widget) widget->resize(widget->width(), static_cast<int>(AsInt(value)));
      break;
    case Property::Visible:
      if (widget) widget->setVisible(AsBool(value));
      break;
    case Property::Disabled:
      if (widget) widget->setEnabled(!AsBool(value));
      break;
    case Property::Text:
      if (auto* text = dynamic_cast<TextControl*>(control)) text->WriteText(AsText(value));
      break;
    case Property::TimerPeriod:
      if (auto* timer = qobject_cast<QTimer*>(control)) {
        const std::int64_t period = AsInt(value);
        if (period <= 0) {
          timer->stop();
        } else {
          // QTimer takes an int: 1000 runs a one-second period, 5000000000 is clamped to
          // 2147483647 ms, and start restarts the countdown.
          timer->start(static_cast<int>(
              std::min<std::int64_t>(period, std::numeric_limits<std::int32_t>::max())));
        }
      }
      break;
    case Property::Picture:
      if (auto* picture = dynamic_cast<PictureBox*>(control)) {
        picture->SetPicture(AsBytes(std::move(value)));
      }
      break;
    case Property::FileName:
      if (auto* dialog = dynamic_cast<FileDialogControl*>(control)) {
        dialog->SetFileName(AsText(value));
      }
      break;
    case Property::Address:
      if (auto* view = dynamic_cast<BrowserView*>(control)) view->SetAddress(AsText(value));
      break;
    case Property::NewWindowAddress:
    // NewWindowAddress is only read, and Placement belongs to windows; writing either to a control
    // does nothing.
    case Property::Placement:
      break;
  }
}

void QtWindowRuntime::OpenFileDialog(WindowId window, const std::string& dialog) {
  // Nothing opens for a name that is not a file dialog of a loaded window.
  if (ControlAs<FileDialogControl>(window, dialog) == nullptr) return;
  // No parent, caption, folder or filter: the platform's defaults apply.
  const QString chosen = QFileDialog::getOpenFileName(nullptr, QString(), QString(), QString());
  if (chosen.isEmpty()) return;  // cancelled: FileName keeps the last choice
  // The window may have been built anew while the dialog was open.
  if (auto* control = ControlAs<FileDialogControl>(window, dialog)) {
    control->SetFileName(ToStdString(chosen));
  }
}

// Like GoForward and Refresh, does nothing unless the name is a browser of a loaded window.
void QtWindowRuntime::GoBack(WindowId window, const std::string& browser) {
  if (auto* view = ControlAs<BrowserView>(window, browser)) view->back();
}

void QtWindowRuntime::GoForward(WindowId window, const std::string& browser) {
  if (auto* view = ControlAs<BrowserView>(window, browser)) view->forward();
}

void QtWindowRuntime::Refresh(WindowId window, const std::string& browser) {
  if (auto* view = ControlAs<BrowserView>(window, browser)) view->reload();
}

int QtWindowRuntime::Run() {
  // MainWindow is loaded before the loop starts, so its Created handlers run first.
  LoadWindow(WindowId::MainWindow);
  return QApplication::exec();
}

}  // namespace pavolin
