#include "ui/definitions.h"

namespace pavolin {

WindowDefinition RestWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::RestWindow;
  window.title = "绿色图片";
  window.place = {50, 50, 806, 565};
  return window;
}

}  // namespace pavolin
