// Minimising, maximising and restoring a top-level window, in the order asked.
#pragma once

#include "platform/window_definition.h"

class QWidget;

namespace pavolin {

// Asks for the placement and returns once the window manager has put the window
// in it, or after a second if it never does. A window manager handles such
// requests later and in its own time; without the wait, a restore asked for
// right after a minimise can reach it first and be lost.
void ApplyPlacement(QWidget* window, Placement placement);

// The placement the window has now, as the window manager sees it.
Placement CurrentPlacement(const QWidget* window);

}  // namespace pavolin
