/*
 * Creates the profile that all browser views share; given a storage path, its storage and cache
 * move into two subfolders of that path.
 */
#include "platform/qt/browser_profile.h"

#include <QWebEngineProfile>

namespace pavolin {

QWebEngineProfile* NewBrowserProfile(const QString& storage_path, QObject* parent) {
  auto* profile = new QWebEngineProfile(QStringLiteral("Pavolin"), parent);
  // An empty path keeps the engine's default folders.
  if (!storage_path.isEmpty()) {
    profile->setPersistentStoragePath(storage_path + QStringLiteral("/storage"));
    profile->setCachePath(storage_path + QStringLiteral("/cache"));
  }
  return profile;
}

}  // namespace pavolin
