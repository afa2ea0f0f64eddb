#include "ui/definitions.h"

namespace pavolin {

WindowDefinition LearningWindowDefinition() {
  WindowDefinition window;
  window.id = WindowId::LearningWindow;
  window.title = "小学生学习系统";
  window.place = {50, 50, 813, 615};
  return window;
}

}  // namespace pavolin
