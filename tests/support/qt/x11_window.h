// What the X server and its window manager hold about top-level windows, read
// directly, so that tests see what a person's desktop shows.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace pavolin::testing {

// A text property of the window (_NET_WM_NAME, WM_NAME, _NET_WM_VISIBLE_NAME);
// nothing when the window lacks it.
std::optional<QString> WindowText(const QWidget* window, const char* property);
// The names of the atoms in the window's _NET_WM_STATE.
QStringList WindowStates(const QWidget* window);
// Whether the window manager stacks `upper` above `lower`.
bool StackedAbove(const QWidget* upper, const QWidget* lower);

}  // namespace pavolin::testing
