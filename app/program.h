// The whole program's handler table.
#pragma once

#include "platform/window_runtime.h"

namespace pavolin {

HandlerTable AllHandlers();

}  // namespace pavolin
