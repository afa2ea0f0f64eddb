#include <string>

#include "platform/services.h"
#include "shell/handlers.h"
#include "shell/main_view.h"
#include "ui/definitions.h"

namespace pavolin {
namespace {

struct Shortcut {
  const char* key;
  std::string address;
};

std::string Http(const std::string& host, const std::string& path) {
  return "http://" + host + path;
}

}  // namespace

// Each member writes its fixed address to BrowserView and does nothing else:
// the address box keeps its text, and "GO"'s blocked list is not consulted.
void RegisterShortcutHandlers(HandlerTable& table) {
  const std::string start = kStartAddressHost;
  const std::string content = kContentSiteHost;
  const Shortcut shortcuts[] = {
      {"Shortcut.1", kRocoKingdomHost},
      {"Shortcut.2", Http("aola.100bt.com", "/")},
      {"Shortcut.3", "www.aobi.com"},
      {"Shortcut.4", Http("mole.61.com", "/")},
      {"Shortcut.5", Http(start, "/flash/48399.htm")},
      {"Shortcut.6", Http(content, "/ertongyingyuan/")},
      {"Shortcut.7", Http(content, "/youxiuzuowen/")},
      {"Shortcut.8", Http(content, "/ertonggequ/")},
      {"Shortcut.9", Http(content, "/youshengduwu/")},
      {"Shortcut.10", Http(content, "/ertongwenxue/")},
      {"Shortcut.11", Http(content, "/")},
      {"Shortcut.12", Http("donghua.cntv.cn", "/")},
      {"Shortcut.13", "www.duote.com"},
      {"Shortcut.14", kRocoKingdomHost},
      {"Shortcut.15", Http(start, "/flash_fl/13_1.htm")},
      // "X4399小游戏": the portal's home page, as its sisters in the menu
      // open a page of the same portal.
      {"Shortcut.PortalHome", Http(start, "/")},
  };
  for (const Shortcut& shortcut : shortcuts) {
    table.Add(shortcut.key, OpenInMainView(shortcut.address));
  }
}

}  // namespace pavolin
