/*
 * Handles the main window's creation, resizing and redraw requests. On creation it applies skin 6
 * and sets PlayTimer's period. On a position change it fits BrowserView to the window's width less
 * 20, with a fixed height of 610. A redraw request minimises and then restores the window.
 */
#include "platform/services.h"
#include "shell/handlers.h"
#include "skins/skins.h"

namespace pavolin {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;

void Created(Context& context) {
  ApplySkin(context, 6);
  context.runtime.SetProperty(kMain, "PlayTimer", Property::TimerPeriod, std::int64_t{1800000});
}

void PositionChanged(Context& context) {
  // A width of 1024 gives the view 1004; a width under 20 is passed on as a negative width.
  const auto width = static_cast<double>(context.runtime.GetInt(kMain, "", Property::Width));
  context.runtime.SetProperty(kMain, "BrowserView", Property::Width,
                              static_cast<std::int64_t>(width - 20.0));
  context.runtime.SetProperty(kMain, "BrowserView", Property::Height, std::int64_t{610});
}

// Minimising and restoring makes the window system draw everything anew.
void WhiteScreenRefresh(Context& context) {
  context.runtime.SetProperty(kMain, "", Property::Placement,
                              static_cast<std::int64_t>(Placement::Minimised));
  context.runtime.SetProperty(kMain, "", Property::Placement,
                              static_cast<std::int64_t>(Placement::Normal));
}

}  // namespace

void RegisterMainWindowHandlers(HandlerTable& table) {
  table.Add("MainWindow.Created", Created);
  table.Add("MainWindow.PositionChanged", PositionChanged);
  table.Add("MainWindow.WhiteScreenRefresh", WhiteScreenRefresh);
}

}  // namespace pavolin
