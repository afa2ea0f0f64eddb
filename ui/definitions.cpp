/*
 * Collects the nine window definitions into one list, building each afresh on every call, for code
 * that walks every window.
 */
#include "ui/definitions.h"

namespace pavolin {

std::vector<WindowDefinition> AllWindowDefinitions() {
  return {MainWindowDefinition(),          SettingsWindowDefinition(), TuneUpWindowDefinition(),
          GamesWindowDefinition(),         RestWindowDefinition(),     TimeLimitWindowDefinition(),
          ParentsNoticeWindowDefinition(), LearningWindowDefinition(), FeedbackWindowDefinition()};
}

}  // namespace pavolin
