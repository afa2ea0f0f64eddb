#include "guard/handlers.h"

namespace pavolin {

void RegisterParentalHandlers(HandlerTable& /*table*/) {}

}  // namespace pavolin
