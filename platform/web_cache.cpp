#include "platform/web_cache.h"

namespace pavolin {

void QtWebCache::ClearWebCache(int /*selector*/) {}

}  // namespace pavolin
