#include <string>
#include <utility>

#include "platform/services.h"
#include "shell/handlers.h"
#include "shell/main_view.h"
#include "ui/definitions.h"

namespace pavolin {
namespace {

void Open(Context& context) { context.runtime.LoadWindow(WindowId::GamesWindow); }

}  // namespace

// The games window has no view of its own: its buttons and its picture steer
// the main window's view and leave the games window open beside it.
void RegisterGamesHandlers(HandlerTable& table) {
  table.Add("Games.Open", Open);
  const std::pair<const char*, std::string> members[] = {
      {"Games.1", kStartAddressHost},    {"Games.2", "www.7k7k.com"},
      {"Games.3", "www.3366.com"},       {"Games.4", kRocoKingdomHost},
      {"Games.5", "http://www.37.com/"}, {"Games.Picture", kRocoKingdomHost},
  };
  for (const auto& [key, address] : members) table.Add(key, OpenInMainView(address));
}

}  // namespace pavolin
