/*
 * Turns a link number into a settings key, the key into a configured address, and the address into
 * a call of the launcher's opener. Failure passes along the chain as null, then an empty string,
 * then false, so a number out of range ends in the same warning as an unset address.
 */
#include "launcher/gui/social_links.h"

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/gui/settings.h"
#include "platform/win32/open_url.h"

namespace OrvSocialLinks {

namespace {
// Indexed by the Link values, so the order must match the enum: 2 gives social_discord.
constexpr const char* kSettingNames[] = {"social_facebook", "social_twitter", "social_discord", "social_youtube"};
}  // namespace

const char* SettingName(int32_t link) {
  return link >= 0 && link < static_cast<int32_t>(std::size(kSettingNames)) ? kSettingNames[link] : nullptr;
}

std::string Address(int32_t link) {
  const char* name = SettingName(link);
  if (!name) return {};
  const auto& values = OrvSettings::Instance()->GetNetworkValues();
  auto found = values.find(name);
  return found == values.end() ? std::string() : found->second;
}

bool Open(int32_t link) {
  const std::string address = Address(link);
  if (address.empty()) {
    Vyr::Log(Vyr::LOG_WARNING, "Social link %d has no address", link);
    return false;
  }
  // The overlay's browser is handed nothing the system opener would refuse.
  if (!Win32::IsWebAddress(address)) return Vyr::Fail("Social link %d is not a web address", link);
  OrvUtils::OpenURL(OrvTrackingTags{}, address);
  return true;
}

}  // namespace OrvSocialLinks
