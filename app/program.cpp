/*
 * Gathers every handler of the program into one table that each subsystem's register function
 * fills in turn; the desktop program attaches it, and a benchmark can fetch a copy and wrap its
 * entries.
 */
#include "app/program.h"

#include "feedback/feedback.h"
#include "guard/handlers.h"
#include "shell/handlers.h"
#include "skins/skins.h"

namespace pavolin {

HandlerTable AllHandlers() {
  HandlerTable table;
  RegisterMainWindowHandlers(table);
  RegisterNavigationHandlers(table);
  RegisterShortcutHandlers(table);
  RegisterGamesHandlers(table);
  RegisterLearningHandlers(table);
  RegisterNoticeHandlers(table);
  RegisterLogoHandlers(table);
  RegisterRestHandlers(table);
  RegisterParentalHandlers(table);
  RegisterSkinHandlers(table);
  RegisterFeedbackHandlers(table);
  return table;
}

}  // namespace pavolin
