#include "shell/handlers.h"

namespace pavolin {

void RegisterNavigationHandlers(HandlerTable& /*table*/) {}

}  // namespace pavolin
