// Builds a window's controls from its definition, one function per kind.
#pragma once

#include <QPointer>
#include <functional>
#include <map>
#include <string>

#include "platform/window_definition.h"

class QMenu;
class QObject;
class QWidget;

namespace pavolin {

class QtWindowRuntime;
class RuntimeWindow;

// The objects behind a window's controls by name: a widget, a QAction for a
// menu item, a QTimer for a timer.
using Controls = std::map<std::string, QPointer<QObject>>;

class ControlFactory {
 public:
  ControlFactory(QtWindowRuntime& runtime, RuntimeWindow& window,
                 const WindowDefinition& definition);

  // Every control of the definition, in its order, each wired to raise its
  // events through the runtime.
  Controls BuildAll();

 private:
  QObject* Build(const ControlDefinition& control);
  QObject* BuildButton(const ControlDefinition& control);
  QObject* BuildLabel(const ControlDefinition& control);
  QObject* BuildHyperlinkLabel(const ControlDefinition& control);
  QObject* BuildEditBox(const ControlDefinition& control);
  QObject* BuildComboBox(const ControlDefinition& control);
  QObject* BuildPictureBox(const ControlDefinition& control);
  QObject* BuildTimer(const ControlDefinition& control);
  QObject* BuildFileDialog(const ControlDefinition& control);
  QObject* BuildBrowser(const ControlDefinition& control);
  QObject* BuildMenu(const ControlDefinition& control);
  QObject* BuildMenuItem(const ControlDefinition& control);

  // The window's client area, or the picture box that holds the control.
  QWidget* Parent(const ControlDefinition& control) const;
  // Place, font, text colour and mouse pointer as defined.
  void Style(QWidget* widget, const ControlDefinition& control) const;
  std::function<void()> Raiser(const ControlDefinition& control, Event event) const;

  QtWindowRuntime& runtime_;
  RuntimeWindow& window_;
  const WindowDefinition& definition_;
  Controls controls_;
  std::map<std::string, QMenu*> menus_;
};

}  // namespace pavolin
