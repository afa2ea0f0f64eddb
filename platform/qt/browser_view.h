// A browser control: a web view on a page of the shared profile.
#pragma once

#include <QWebEngineView>
#include <functional>
#include <string>

class QWebEngineProfile;

namespace pavolin {

class BrowserPage;

class BrowserView : public QWebEngineView {
 public:
  BrowserView(QWebEngineProfile* profile, QWidget* parent);

  // The Address property reads back the text last written, whatever page the
  // view has gone on to since. Writing loads it; an empty address keeps the page.
  const std::string& Address() const { return address_; }
  void SetAddress(const std::string& address);

  // A page's request for a new window runs the handler, during which
  // NewWindowAddress holds the address asked for. No window ever opens; what
  // the handler does not load into a view is dropped.
  void HandleNewWindows(std::function<void()> handler);
  const std::string& NewWindowAddress() const { return new_window_address_; }

 private:
  BrowserPage* page_;
  std::string address_;
  std::string new_window_address_;
};

}  // namespace pavolin
