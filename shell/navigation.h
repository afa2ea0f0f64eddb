// The addresses that "GO" turns into the empty page.
#pragma once

#include <array>

namespace pavolin {

// Bare hosts of sites we know to be malicious, in the order "GO" compares them.
inline constexpr std::array<const char*, 5> kBlockedAddresses = {
    "www.trojanplugin.com", "www.phishinglogin.com", "www.freeprizescam.com",
    "www.virusgamedown.com", "www.popupadware.com"};

}  // namespace pavolin
