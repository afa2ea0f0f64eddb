// The faces the window definitions name, on a machine that has other faces.
#pragma once

#include <QFont>

#include "platform/window_definition.h"

namespace pavolin {

// Maps the Windows face names of the definitions to faces installed here and
// makes the program's own face the default of every window.
void InstallFonts();

QFont FontFor(const FontSpec& spec);

}  // namespace pavolin
