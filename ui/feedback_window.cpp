#include "ui/definitions.h"

namespace pavolin {

WindowDefinition FeedbackWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::FeedbackWindow;
  window.title = "";
  window.place = {50, 50, 416, 320};
  return window;
}

}  // namespace pavolin
