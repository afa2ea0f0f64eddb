// Applying skins, with the skin engine installed next to the program first.
#pragma once

#include "platform/services.h"

namespace pavolin {

void ApplySkin(Context& context, int skin_number);
void RegisterSkinHandlers(HandlerTable& table);

}  // namespace pavolin
