// Empties the HTTP cache of the browser views' profile.
#pragma once

#include "platform/services.h"

class QWebEngineProfile;

namespace pavolin {

class QtWebCache : public WebCacheService {
 public:
  explicit QtWebCache(QWebEngineProfile* profile) : profile_(profile) {}
  void ClearWebCache(int selector) override;

 private:
  QWebEngineProfile* profile_;
};

}  // namespace pavolin
