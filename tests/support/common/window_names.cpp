/*
 * Maps each window identifier to the plain name used in runtime logs and messages, such as "load
 * RestWindow"; nine windows are named here.
 */
#include "tests/support/common/window_names.h"

namespace pavolin {

const char* WindowName(WindowId id) {
  switch (id) {
    case WindowId::MainWindow:
      return "MainWindow";
    case WindowId::SettingsWindow:
      return "SettingsWindow";
    case WindowId::TuneUpWindow:
      return "TuneUpWindow";
    case WindowId::GamesWindow:
      return "GamesWindow";
    case WindowId::RestWindow:
      return "RestWindow";
    case WindowId::TimeLimitWindow:
      return "TimeLimitWindow";
    case WindowId::ParentsNoticeWindow:
      return "ParentsNoticeWindow";
    case WindowId::LearningWindow:
      return "LearningWindow";
    case WindowId::FeedbackWindow:
      return "FeedbackWindow";
  }
  // Reached only for a value that matches none of the cases above, which then yields an empty
  // name.
  return "";
}

}  // namespace pavolin
