#include "platform/qt/runtime_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/qt/qt_window_runtime.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/window_placement.h"

namespace pavolin {
namespace {

Qt::WindowFlags FlagsFor(FrameKind frame) {
  constexpr Qt::WindowFlags kFixed =
      Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  switch (frame) {
    case FrameKind::Sizable:
    case FrameKind::Default:
      return Qt::Window;
    case FrameKind::FixedClose:
      return kFixed;
    case FrameKind::FixedMinClose:
      return kFixed | Qt::WindowMinimizeButtonHint;
  }
  return Qt::Window;
}

}  // namespace

RuntimeWindow::RuntimeWindow(QtWindowRuntime* runtime, const WindowDefinition& definition)
    : runtime_(runtime),
      id_(definition.id),
      layout_(new QVBoxLayout(this)),
      client_(new QWidget(this)),
      fixed_(definition.frame == FrameKind::FixedClose ||
             definition.frame == FrameKind::FixedMinClose) {
  SetTitle(ToQString(definition.title));
  setWindowFlags(FlagsFor(definition.frame));
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addWidget(client_, 1);
}

QMenuBar* RuntimeWindow::MenuBar() {
  if (menu_bar_ == nullptr) {
    menu_bar_ = new QMenuBar(this);
    layout_->setMenuBar(menu_bar_);
  }
  return menu_bar_;
}

void RuntimeWindow::SetOuterSize(const QSize& outer) {
  outer_ = outer;
  FitFrame();
}

void RuntimeWindow::FitFrame() {
  if (outer_.isEmpty()) return;
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize client = outer_ - frame;
  if (client == size()) return;
  if (fixed_) {
    setFixedSize(client);
  } else {
    resize(client);
  }
}

// Qt would fill an empty title with the program's name; a window defined
// without a title gets a title bar with nothing in it. A lone blank is the
// emptiest title that window managers draw as given (openbox, for one,
// names a window without any title "Unnamed Window").
void RuntimeWindow::SetTitle(const QString& title) {
  title_ = title;
  setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
}

Value RuntimeWindow::GetProperty(Property property) const {
  switch (property) {
    case Property::Width:
      return std::int64_t{frameGeometry().width()};
    case Property::Height:
      return std::int64_t{frameGeometry().height()};
    case Property::Placement:
      return static_cast<std::int64_t>(CurrentPlacement(this));
    case Property::Visible:
      return isVisible();
    case Property::Disabled:
      return !isEnabled();
    case Property::Text:
      return ToStdString(title_);
    default:
      return {};
  }
}

void RuntimeWindow::SetProperty(Property property, const Value& value) {
  switch (property) {
    case Property::Width:
      SetOuterSize(QSize(static_cast<int>(AsInt(value)), frameGeometry().height()));
      break;
    case Property::Height:
      SetOuterSize(QSize(frameGeometry().width(), static_cast<int>(AsInt(value))));
      break;
    case Property::Placement: {
      const std::int64_t placement = AsInt(value);
      if (NamesAPlacement(placement)) ApplyPlacement(this, static_cast<Placement>(placement));
      break;
    }
    case Property::Visible:
      setVisible(AsBool(value));
      break;
    case Property::Disabled:
      setEnabled(!AsBool(value));
      break;
    case Property::Text:
      SetTitle(ToQString(AsText(value)));
      break;
    default:
      break;
  }
}

void RuntimeWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  Changed();
}

void RuntimeWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Changed();
}

void RuntimeWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) Changed();
}

void RuntimeWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (live_) runtime_->OnUserClosed(id_);
}

// The window manager's frame is known only once the window is shown; it is
// fitted into the outer size that once, and from then on the size is the user's.
void RuntimeWindow::Changed() {
  if (!live_) return;
  const QSize frame = frameGeometry().size() - geometry().size();
  if (!frame.isEmpty() && frame != last_frame_) {
    last_frame_ = frame;
    if (!isMaximized() && !isMinimized() && !isFullScreen() && !fitted_once_) {
      fitted_once_ = true;
      FitFrame();
    }
  }
  runtime_->Raise(id_, "", Event::PositionChanged);
}

}  // namespace pavolin
