#include "shell/handlers.h"

namespace pavolin {

void RegisterLogoHandlers(HandlerTable& /*table*/) {}

}  // namespace pavolin
