// Empties the profile's HTTP cache and returns only when that is done.
#include "platform/web_cache.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QWebEngineProfile>
#include <QtGlobal>

namespace pavolin {
namespace {

// Clearing takes well under a second in practice; the user was told to
// expect a pause of a few seconds, and no more than this is ever spent.
constexpr int kBoundMs = 10000;

#if QT_VERSION < QT_VERSION_CHECK(6, 7, 0)
constexpr int kPollMs = 20;
// Qt drops a request that comes while an earlier clearing still runs, so
// one that seems to have had no effect is asked for again.
constexpr int kRetryMs = 500;
// With no files to watch, the work is given this long on the event loop.
constexpr int kMemorySettleMs = 200;
// Rounds of clearing for entries written late by earlier loads.
constexpr int kRounds = 3;

// The entry files of Chromium's disk cache: the key's 64-bit hash in hex and
// the stream ("_0", "_1", "_s"). The index files stay when the cache is empty.
QSet<QString> CacheEntries(const QString& cache_path) {
  static const QRegularExpression kEntry(QStringLiteral("^[0-9a-f]{16}_[01s]$"));
  QSet<QString> entries;
  for (const QString& sub : {QStringLiteral("/Cache/Cache_Data"), QStringLiteral("/Cache")}) {
    const QDir folder(cache_path + sub);
    if (!folder.exists()) continue;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
      if (kEntry.match(name).hasMatch()) entries.insert(name);
    }
    break;
  }
  return entries;
}
#endif

}  // namespace

void QtWebCache::ClearWebCache(int /*selector*/) {
  if (profile_ == nullptr) return;
  // The wait runs the event loop, since Chromium's side of the work is done
  // on it, but takes no user input: the windows stay drawn and do nothing.
  QEventLoop loop;
  QTimer::singleShot(kBoundMs, &loop, &QEventLoop::quit);

#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
  QObject::connect(profile_, &QWebEngineProfile::clearHttpCacheCompleted, &loop, &QEventLoop::quit);
  profile_->clearHttpCache();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
#else
  // Qt before 6.7 tells no one when the clearing ends. On disk it ends when
  // every entry that was there has been deleted. Chromium writes an entry a
  // little after its page has loaded, so entries found once those are gone
  // are from loads before the click too, and are cleared in a further round;
  // a page that goes on loading meanwhile can't hold the wait beyond that.
  const QString cache_path = profile_->cachePath();
  if (profile_->httpCacheType() != QWebEngineProfile::DiskHttpCache || cache_path.isEmpty()) {
    profile_->clearHttpCache();
    QTimer::singleShot(kMemorySettleMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return;
  }
  QSet<QString> waiting = CacheEntries(cache_path);
  profile_->clearHttpCache();
  if (waiting.isEmpty()) return;

  int rounds_left = kRounds - 1;
  QElapsedTimer since_request;
  since_request.start();
  QTimer poll;
  poll.setInterval(kPollMs);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    // A name seen gone once counts as deleted, even if a new entry for the
    // same address has been written since.
    const QSet<QString> now = CacheEntries(cache_path);
    waiting.intersect(now);
    if (waiting.isEmpty()) {
      if (now.isEmpty() || rounds_left == 0) {
        loop.quit();
        return;
      }
      --rounds_left;
      waiting = now;
      profile_->clearHttpCache();
      since_request.restart();
    } else if (since_request.elapsed() >= kRetryMs) {
      profile_->clearHttpCache();
      since_request.restart();
    }
  });
  poll.start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
#endif
}

}  // namespace pavolin
