#include "ui/definitions.h"

namespace pavolin {

WindowDefinition TuneUpWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::TuneUpWindow;
  window.title = "优化游戏";
  window.place = {50, 50, 161, 136};
  return window;
}

}  // namespace pavolin
