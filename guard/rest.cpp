#include "guard/handlers.h"

namespace pavolin {

void RegisterRestHandlers(HandlerTable& /*table*/) {}

}  // namespace pavolin
