#pragma once
// The addresses of the maker's pages on outside social services, by link number. They are
// settings (the "network" section of the registry file), empty unless configured: an empty one
// opens nothing.
#include <cstdint>
#include <string>

namespace OrvSocialLinks {

enum Link : int32_t { FACEBOOK = 0, TWITTER = 1, DISCORD = 2, YOUTUBE = 3 };

// The registry key of a link number, or null for a number without a link.
const char* SettingName(int32_t link);
// The configured address; empty for an unknown number or when none is configured.
std::string Address(int32_t link);
// Opens the address through the launcher's opener. An empty or non-web address opens nothing and is
// logged; false then.
bool Open(int32_t link);

}  // namespace OrvSocialLinks
