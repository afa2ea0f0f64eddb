// The windows by name, for logs, messages and file names.
#pragma once

#include "platform/window_definition.h"

namespace pavolin {

const char* WindowName(WindowId id);

}  // namespace pavolin
