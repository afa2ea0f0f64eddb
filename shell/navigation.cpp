#include "shell/navigation.h"

#include <cstring>
#include <string>

#include "platform/ascii.h"
#include "platform/services.h"
#include "shell/handlers.h"

namespace pavolin {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr char kView[] = "BrowserView";
constexpr char kEmptyPage[] = "about:blank";

void Back(Context& context) { context.runtime.GoBack(kMain, kView); }
void Forward(Context& context) { context.runtime.GoForward(kMain, kView); }
void Refresh(Context& context) { context.runtime.Refresh(kMain, kView); }

// What was typed starts loading before it is compared with anything: a
// blocked site is asked for, and within the same click gives way to the
// empty page.
void Go(Context& context) {
  WindowRuntime& runtime = context.runtime;
  runtime.SetProperty(kMain, kView, Property::Address,
                      runtime.GetText(kMain, "AddressBox", Property::Text));
  for (const char* blocked : kBlockedAddresses) {
    if (runtime.GetText(kMain, "AddressBox", Property::Text) == blocked) {
      runtime.SetProperty(kMain, kView, Property::Address, std::string(kEmptyPage));
    }
  }
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(const std::string& text, const char* word) {
  if (text.size() != std::strlen(word)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != word[i]) return false;
  }
  return true;
}

// A page may only send the view to the web or to the empty page. A
// javascript: address would run the asking frame's script in whatever page
// the view shows, and file: or data: ones would open local files or content
// that no site serves. Anything that is not plainly one of the allowed forms
// is refused, so text that a lenient address parser could still read as
// another scheme (blanks or controls inside it, a leading "/") never passes.
bool IsAllowedNewWindowAddress(const std::string& address) {
  std::size_t begin = 0;
  std::size_t end = address.size();
  while (begin < end && static_cast<unsigned char>(address[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(address[end - 1]) <= 0x20) --end;
  const std::string text = address.substr(begin, end - begin);
  if (text.empty()) return true;  // loads nothing
  if (EqualsIgnoringCase(text, kEmptyPage)) return true;
  const std::size_t stop = text.find_first_of(":/?#\\");
  if (stop != std::string::npos && text[stop] == ':') {
    const std::string scheme = text.substr(0, stop);
    return EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https");
  }
  // No scheme: a bare host, which the view opens as a web address.
  return IsAsciiAlnum(text[0]);
}

bool NewWindow(Context& context) {
  const std::string address = context.runtime.GetText(kMain, kView, Property::NewWindowAddress);
  if (IsAllowedNewWindowAddress(address)) {
    context.runtime.SetProperty(kMain, kView, Property::Address, address);
  }
  return false;
}

// The message goes first; the lock changes only once the box is closed.
void IdleOn(Context& context) {
  context.runtime.ShowMessage("已经启动挂机系统，浏览框将无法点击");
  context.runtime.SetProperty(kMain, kView, Property::Disabled, true);
}

void IdleOff(Context& context) {
  context.runtime.ShowMessage("取消挂机系统，浏览框可以点击");
  context.runtime.SetProperty(kMain, kView, Property::Disabled, false);
}

}  // namespace

void RegisterNavigationHandlers(HandlerTable& table) {
  table.Add("Navigation.Back", Back);
  table.Add("Navigation.Forward", Forward);
  table.Add("Navigation.Refresh", Refresh);
  table.Add("Navigation.Go", Go);
  table.Add("Navigation.NewWindow", NewWindow);
  table.Add("Navigation.IdleOn", IdleOn);
  table.Add("Navigation.IdleOff", IdleOff);
}

}  // namespace pavolin
