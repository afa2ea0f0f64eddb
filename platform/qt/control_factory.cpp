/*
 * Turns one window definition into Qt objects. BuildAll goes through the control definitions in
 * order, builds each by its kind, names it and records it by name. A parent is found only if it
 * was built earlier in the list; otherwise the control lands on the window's client area. Each
 * event is wired through Raiser, which captures the window id and control name instead of
 * pointers. Menus are also kept in their own map so that later menu items can find their menu.
 */
#include "platform/qt/control_factory.h"

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QTimer>

#include "platform/qt/browser_view.h"
#include "platform/qt/caption_button.h"
#include "platform/qt/file_dialog_control.h"
#include "platform/qt/fonts.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/picture_cache.h"
#include "platform/qt/qt_window_runtime.h"
#include "platform/qt/runtime_window.h"
#include "platform/qt/text_controls.h"
#include "platform/qt/text_conversion.h"

namespace pavolin {
namespace {

// The place maps field for field onto a QRect in the parent widget's coordinates.
QRect PlaceOf(const ControlDefinition& control) {
  return QRect(control.place.left, control.place.top, control.place.width, control.place.height);
}

// This lets a browser take over new-window requests only when the definition binds a handler to
// them.
bool Binds(const ControlDefinition& control, Event event) {
  for (const auto& binding : control.bindings) {
    if (binding.event == event) return true;
  }
  return false;
}

}  // namespace

ControlFactory::ControlFactory(QtWindowRuntime& runtime, RuntimeWindow& window,
                               const WindowDefinition& definition)
    : runtime_(runtime), window_(window), definition_(definition) {}

// A control whose Build gives nullptr is left out of the map. A later control with the same name
// replaces the earlier entry, and the caller receives a copy of the map.
Controls ControlFactory::BuildAll() {
  for (const auto& control : definition_.controls) {
    if (QObject* object = Build(control)) {
      object->setObjectName(ToQString(control.name));
      controls_[control.name] = object;
    }
  }
  return controls_;
}

QObject* ControlFactory::Build(const ControlDefinition& control) {
  switch (control.kind) {
    case ControlKind::Button:
      return BuildButton(control);
    case ControlKind::Label:
      return BuildLabel(control);
    case ControlKind::HyperlinkLabel:
      return BuildHyperlinkLabel(control);
    case ControlKind::EditBox:
      return BuildEditBox(control);
    case ControlKind::ComboBox:
      return BuildComboBox(control);
    case ControlKind::PictureBox:
      return BuildPictureBox(control);
    case ControlKind::Timer:
      return BuildTimer(control);
    case ControlKind::FileDialog:
      return BuildFileDialog(control);
    case ControlKind::Browser:
      return BuildBrowser(control);
    case ControlKind::Menu:
      return BuildMenu(control);
    case ControlKind::MenuItem:
      return BuildMenuItem(control);
  }
  // Reached only for a kind value outside the listed enumerators; BuildAll then skips the control.
  return nullptr;
}

QObject* ControlFactory::BuildButton(const ControlDefinition& control) {
  // The caption is set after Style because CaptionButton breaks its lines against the width and
  // font it has at that moment.
  auto* button = new CaptionButton(Parent(control));
  Style(button, control);
  button->SetCaption(ToQString(control.text));
  QObject::connect(button, &QPushButton::clicked, &runtime_, Raiser(control, Event::Clicked));
  return button;
}

QObject* ControlFactory::BuildLabel(const ControlDefinition& control) {
  QWidget* parent = Parent(control);
  auto* label = new TextLabel(ToQString(control.text), parent);
  Style(label, control);
  // Only edit boxes built before this label are found. For example, with a box whose geometry
  // right() is 109 and a label starting at 90 and reaching past it, the indent is 109 + 3 − 90 =
  // 22, so the text starts at x 112.
  label->setWordWrap(false);
  // A label laid over the end of an edit box (the time limit's "分钟")
  // starts its text past the box, so neither text covers the other.
  const QRect place = label->geometry();
  for (auto* edit : parent->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    const QRect box = edit->geometry();
    if (box.intersects(place) && place.left() > box.left() && place.right() > box.right()) {
      label->setIndent(box.right() + 3 - place.left());
    }
  }
  // A transparent label neither fills its background nor paints one.
  if (control.transparent) {
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
  }
  return label;
}

QObject* ControlFactory::BuildHyperlinkLabel(const ControlDefinition& control) {
  auto* label = new TextLabel(Parent(control));
  Style(label, control);
  // Both the link and the text are HTML-escaped, so quotes or angle brackets in either stay plain
  // text inside the anchor. A click opens the link outside the program.
  label->setTextFormat(Qt::RichText);
  label->setText(
      QStringLiteral("<a href=\"%1\">%2</a>")
          .arg(ToQString(control.link).toHtmlEscaped(), ToQString(control.text).toHtmlEscaped()));
  label->setOpenExternalLinks(true);
  label->setTextInteractionFlags(Qt::TextBrowserInteraction);
  return label;
}

QObject* ControlFactory::BuildEditBox(const ControlDefinition& control) {
  if (control.multi_line) {
    auto* edit = new MultiLineEdit(Parent(control));
    Style(edit, control);
    // The text is written before the signal is connected, so the starting text raises no
    // TextChanged event.
    edit->WriteText(control.text);
    edit->setReadOnly(control.read_only);
    QObject::connect(edit, &QPlainTextEdit::textChanged, &runtime_,
                     Raiser(control, Event::TextChanged));
    return edit;
  }
  auto* edit = new SingleLineEdit(Parent(control));
  Style(edit, control);
  edit->WriteText(control.text);
  edit->setReadOnly(control.read_only);
  if (control.masked) edit->setEchoMode(QLineEdit::Password);
  QObject::connect(edit, &QLineEdit::textChanged, &runtime_, Raiser(control, Event::TextChanged));
  return edit;
}

QObject* ControlFactory::BuildComboBox(const ControlDefinition& control) {
  QStringList items;
  for (const auto& item : control.items) items << ToQString(item);
  auto* combo = new EditableCombo(Parent(control), items);
  Style(combo, control);
  // A combo box gets no event wiring.
  combo->WriteText(control.text);
  return combo;
}

QObject* ControlFactory::BuildPictureBox(const ControlDefinition& control) {
  auto* picture = new PictureBox(Parent(control), Raiser(control, Event::LeftMousePressed));
  Style(picture, control);
  if (!control.picture.empty()) {
    // The image is scaled to the size that Style has just given the widget.
    picture->SetImage(runtime_.Pictures().Scaled(ToQString(control.picture), picture->size()));
  }
  return picture;
}

QObject* ControlFactory::BuildTimer(const ControlDefinition& control) {
  // The timer is parented to the window, so it goes away with it. A period of zero or less leaves
  // it stopped until a handler sets its TimerPeriod.
  auto* timer = new QTimer(&window_);
  timer->setTimerType(Qt::PreciseTimer);
  if (control.timer_period > 0) timer->start(control.timer_period);
  QObject::connect(timer, &QTimer::timeout, &runtime_, Raiser(control, Event::Tick));
  return timer;
}

QObject* ControlFactory::BuildFileDialog(const ControlDefinition& control) {
  // The dialog takes the picture of its parent control's definition, or an empty string when that
  // parent is not defined. It gets no Style.
  const ControlDefinition* holder = definition_.Find(control.parent);
  return new FileDialogControl(&window_, holder ? holder->picture : std::string());
}

QObject* ControlFactory::BuildBrowser(const ControlDefinition& control) {
  auto* view = new BrowserView(runtime_.Profile(), Parent(control));
  Style(view, control);
  if (Binds(control, Event::NewWindow)) {
    // A view of a window that is already closed asks for nothing any more.
    const std::function<void()> raise = Raiser(control, Event::NewWindow);
    view->HandleNewWindows(
        [runtime = &runtime_, view, raise, id = definition_.id, name = control.name] {
          // The view is compared with the current lookup because a rebuilt window with the same id
          // holds a different view under this name.
          if (runtime->Control(id, name) == view) raise();
        });
  }
  // The address is set last, so the new-window handler is already connected when the first page
  // loads.
  view->SetAddress(control.start_address);
  return view;
}

QObject* ControlFactory::BuildMenu(const ControlDefinition& control) {
  // The menu is added to the window's menu bar. BuildAll also records it in controls_.
  QMenu* menu = window_.MenuBar()->addMenu(ToQString(control.text));
  menus_[control.name] = menu;
  return menu;
}

QObject* ControlFactory::BuildMenuItem(const ControlDefinition& control) {
  auto menu = menus_.find(control.parent);
  // An item whose menu was not defined earlier is dropped.
  if (menu == menus_.end()) return nullptr;
  QAction* item = menu->second->addAction(ToQString(control.text));
  QObject::connect(item, &QAction::triggered, &runtime_, Raiser(control, Event::Selected));
  return item;
}

// A holder that is not a widget, such as a timer or an action, also falls back to the client area.
QWidget* ControlFactory::Parent(const ControlDefinition& control) const {
  auto holder = controls_.find(control.parent);
  if (holder != controls_.end()) {
    if (auto* widget = qobject_cast<QWidget*>(holder->second.data())) return widget;
  }
  return window_.Client();
}

// Geometry is always set. Font, hand cursor and text colour are applied only when given, and the
// colour changes only the WindowText role of the palette.
void ControlFactory::Style(QWidget* widget, const ControlDefinition& control) const {
  widget->setGeometry(PlaceOf(control));
  if (control.font) widget->setFont(FontFor(*control.font));
  if (control.cursor == Cursor::Hand) widget->setCursor(Qt::PointingHandCursor);
  if (control.text_color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(*control.text_color));
    widget->setPalette(palette);
  }
}

// Nothing here points to the control, so when the event fires, the runtime resolves it by window
// id and name.
std::function<void()> ControlFactory::Raiser(const ControlDefinition& control, Event event) const {
  return [runtime = &runtime_, id = definition_.id, name = control.name, event] {
    runtime->Raise(id, name, event);
  };
}

}  // namespace pavolin
