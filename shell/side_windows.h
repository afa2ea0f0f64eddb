// Registration of the games and learning windows' handlers; the site
// shortcut family registers them together with the main window's members.
#pragma once

#include "platform/window_runtime.h"

namespace pavolin {

void RegisterGamesHandlers(HandlerTable& table);
void RegisterLearningHandlers(HandlerTable& table);

}  // namespace pavolin
