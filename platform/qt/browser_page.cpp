#include "platform/qt/browser_page.h"

#include <QUrl>

namespace pavolin {
namespace {

// Chromium answers some of its own "chrome:" addresses, when typed, by
// crashing or freezing the browser side, which runs inside this program
// (chrome://inducebrowsercrashforrealz, chrome://gpucrash,
// chrome://uithreadhang), before any navigation a page could refuse. So
// none is loaded, also not behind "view-source:", which opens whatever
// address follows it.
bool IsEnginePage(const QUrl& url) {
  QUrl inner = url;
  while (inner.scheme() == QLatin1String("view-source")) {
    inner = QUrl::fromUserInput(inner.path(QUrl::FullyDecoded));
  }
  return inner.scheme() == QLatin1String("chrome");
}

}  // namespace

void BrowserPage::Open(const QString& address) {
  const QUrl url = QUrl::fromUserInput(address);
  if (!IsEnginePage(url)) setUrl(url);
}

}  // namespace pavolin
