// The feedback window's handlers.
#pragma once

#include "platform/window_runtime.h"

namespace pavolin {

void RegisterFeedbackHandlers(HandlerTable& table);

}  // namespace pavolin
