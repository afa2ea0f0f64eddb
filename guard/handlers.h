// Handlers of the play-time guard, by the key their window definitions bind.
#pragma once

#include "platform/window_runtime.h"

namespace pavolin {

void RegisterRestHandlers(HandlerTable& table);
void RegisterParentalHandlers(HandlerTable& table);

}  // namespace pavolin
