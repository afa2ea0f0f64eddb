#include "ui/definitions.h"

namespace pavolin {

WindowDefinition ParentsNoticeWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::ParentsNoticeWindow;
  window.title = "家长须知";
  window.place = {50, 50, 368, 206};
  return window;
}

}  // namespace pavolin
