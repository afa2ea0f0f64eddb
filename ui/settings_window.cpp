#include "ui/definitions.h"

namespace pavolin {

WindowDefinition SettingsWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::SettingsWindow;
  window.title = "设置";
  window.place = {50, 50, 262, 95};
  return window;
}

}  // namespace pavolin
