// What the X server and its window manager hold about a top-level window: the
// frame drawn around it, the actions the manager allows, and the hints the
// program gave it. Read over a connection of our own, as any other X client
// would see them.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace pavolin::testing {

struct WindowManagerView {
  // The manager's frame window on the screen, its border included; empty
  // while the window has no frame.
  QRect frame;
  // _NET_WM_ALLOWED_ACTIONS without their "_NET_WM_ACTION_" prefix.
  QStringList allowed_actions;
  // WM_NORMAL_HINTS; empty where the program set no bound.
  QSize min_size;
  QSize max_size;
  // The title-bar buttons asked for in _MOTIF_WM_HINTS (decoration and
  // function both); true when the hints leave them to the manager.
  bool asks_minimise = true;
  bool asks_maximise = true;
  bool asks_close = true;
};

WindowManagerView ReadWindowManagerView(QWidget* window);

// A text property of the window (_NET_WM_NAME, WM_NAME, _NET_WM_VISIBLE_NAME);
// nothing when the window lacks it or holds it in another encoding.
std::optional<QString> WindowText(const QWidget* window, const char* property);
// The names of the atoms in the window's _NET_WM_STATE.
QStringList WindowStates(const QWidget* window);
// Whether the window manager stacks `upper` above `lower`.
bool StackedAbove(const QWidget* upper, const QWidget* lower);

}  // namespace pavolin::testing
