#include "shell/handlers.h"

namespace pavolin {

void RegisterShortcutHandlers(HandlerTable& /*table*/) {}

}  // namespace pavolin
