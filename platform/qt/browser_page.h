// The page of a browser control and the addresses it may be sent to.
#pragma once

#include <QWebEnginePage>

namespace pavolin {

class BrowserPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

  // Loads an address the way a browser's address bar takes it: a bare host
  // becomes a web address. Chromium's own "chrome:" pages are never loaded.
  void Open(const QString& address);
};

}  // namespace pavolin
