// A handler that sends the main window's view to a fixed address and does
// nothing else, as the site shortcuts and the games window's members do.
#pragma once

#include <string>
#include <utility>

#include "platform/window_runtime.h"

namespace pavolin {

inline Handler OpenInMainView(std::string address) {
  return [address = std::move(address)](Context& context) {
    context.runtime.SetProperty(WindowId::MainWindow, "BrowserView", Property::Address, address);
    return false;
  };
}

}  // namespace pavolin
