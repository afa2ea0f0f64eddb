// The nine window definitions and the hosts that several of them share.
#pragma once

#include <vector>

#include "platform/window_definition.h"

namespace pavolin {

// Hosts shared by more than one window; each other host is used once only.
inline constexpr char kStartAddressHost[] = "www.4399.com";     // children's web-game portal
inline constexpr char kRocoKingdomHost[] = "17roco.qq.com";     // the web game "洛克王国"
inline constexpr char kContentSiteHost[] = "www.61ertong.com";  // children's content site
inline constexpr char kMakersHost[] = "pavolin.example.org";    // the makers' own site

WindowDefinition MainWindowDefinition();
WindowDefinition SettingsWindowDefinition();
WindowDefinition TuneUpWindowDefinition();
WindowDefinition GamesWindowDefinition();
WindowDefinition RestWindowDefinition();
WindowDefinition TimeLimitWindowDefinition();
WindowDefinition ParentsNoticeWindowDefinition();
WindowDefinition LearningWindowDefinition();
WindowDefinition FeedbackWindowDefinition();

std::vector<WindowDefinition> AllWindowDefinitions();

}  // namespace pavolin
