// Finding a control of a window definition by what a person sees on it.
#pragma once

#include <string>

#include "platform/window_definition.h"

namespace pavolin::testing {

// The first control of that kind whose caption (or text at start) is this;
// null when there is none.
inline const ControlDefinition* FindByCaption(const WindowDefinition& window,
                                              const std::string& caption, ControlKind kind) {
  for (const ControlDefinition& control : window.controls) {
    if (control.kind == kind && control.text == caption) return &control;
  }
  return nullptr;
}

}  // namespace pavolin::testing
