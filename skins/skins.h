// Installing the skin engine next to the program and applying skins.
#pragma once

#include "platform/services.h"

namespace pavolin {

void InstallSkinEngine(Context& context);
void ApplySkin(Context& context, int skin_number);
void RegisterSkinHandlers(HandlerTable& table);

}  // namespace pavolin
