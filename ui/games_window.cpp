#include "ui/definitions.h"

namespace pavolin {

WindowDefinition GamesWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::GamesWindow;
  window.title = "游戏";
  window.place = {50, 50, 364, 250};
  return window;
}

}  // namespace pavolin
