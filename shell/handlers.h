// Handlers of the browser shell, by the key their window definitions bind.
#pragma once

#include "platform/window_runtime.h"

namespace pavolin {

void RegisterMainWindowHandlers(HandlerTable& table);
void RegisterNavigationHandlers(HandlerTable& table);
void RegisterShortcutHandlers(HandlerTable& table);
void RegisterGamesHandlers(HandlerTable& table);
void RegisterLearningHandlers(HandlerTable& table);
void RegisterNoticeHandlers(HandlerTable& table);
void RegisterLogoHandlers(HandlerTable& table);

}  // namespace pavolin
