#include "feedback/feedback.h"

namespace pavolin {

void RegisterFeedbackHandlers(HandlerTable& /*table*/) {}

}  // namespace pavolin
