// The web engine profile that every browser control of the program shares.
#pragma once

#include <QString>

class QObject;
class QWebEngineProfile;

namespace pavolin {

// Named and so persistent: cookies, history, local storage and the cache
// outlive the run, in the user's data and cache folders. A storage path puts
// them there instead.
QWebEngineProfile* NewBrowserProfile(const QString& storage_path, QObject* parent);

}  // namespace pavolin
