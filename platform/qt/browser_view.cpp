/*
 * Wraps a web view around its own BrowserPage on the given profile and remembers the last address
 * written. It routes the page's new-window requests to a handler, with the requested address
 * readable while that handler runs.
 */
#include "platform/qt/browser_view.h"

#include <QPointer>
#include <QWebEngineNewWindowRequest>

#include "platform/qt/browser_page.h"
#include "platform/qt/text_conversion.h"

namespace pavolin {

BrowserView::BrowserView(QWebEngineProfile* profile, QWidget* parent)
    : QWebEngineView(parent), page_(new BrowserPage(profile, this)) {
  setPage(page_);
}

void BrowserView::SetAddress(const std::string& address) {
  address_ = address;
  if (!address.empty()) page_->Open(ToQString(address));
}

void BrowserView::HandleNewWindows(std::function<void()> handler) {
  connect(page_, &QWebEnginePage::newWindowRequested, this,
          [this, handler = std::move(handler)](QWebEngineNewWindowRequest& request) {
            new_window_address_ = ToStdString(request.requestedUrl().toString());
            // The handler may close the window, and so this view, meanwhile.
            QPointer<BrowserView> alive(this);
            handler();
            // After a normal return the address reads empty again; a destroyed view is not
            // touched.
            if (alive) new_window_address_.clear();
          });
}

}  // namespace pavolin
