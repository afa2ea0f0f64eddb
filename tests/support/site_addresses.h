// Every site shortcut of the program and the exact address it must write,
// written out by hand so that a wrong path, query, host or binding shows.
#pragma once

#include <string>
#include <vector>

#include "platform/window_definition.h"

namespace pavolin::testing {

struct SiteShortcut {
  WindowId window;
  ControlKind kind;     // Button, MenuItem or PictureBox
  const char* caption;  // "" for the games window's picture
  // What the member writes in a build without the learning settings.
  const char* address;
  // What it writes with the settings of TestSettings(); null: the same.
  const char* signed_address = nullptr;
  // The hint shown, with no title, before the write; null: no message at all.
  const char* hint = nullptr;
};

const std::vector<SiteShortcut>& SiteShortcuts();

// The row for this caption (a button unless told), or null.
const SiteShortcut* FindSiteShortcut(WindowId window, const std::string& caption,
                                     ControlKind kind = ControlKind::Button);

// The address the member writes in a build with the learning settings.
std::string SignedAddress(const SiteShortcut& shortcut);

// "Window.Control" of the browser view the member steers.
std::string SteeredView(const SiteShortcut& shortcut);

}  // namespace pavolin::testing
