#include "ui/definitions.h"

namespace pavolin {

WindowDefinition TimeLimitWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::TimeLimitWindow;
  window.title = "";
  window.place = {50, 50, 226, 139};
  return window;
}

}  // namespace pavolin
