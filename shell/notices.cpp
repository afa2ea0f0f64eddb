#include "shell/handlers.h"

namespace pavolin {

void RegisterNoticeHandlers(HandlerTable& /*table*/) {}

}  // namespace pavolin
