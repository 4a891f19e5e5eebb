#include "launcher/services/services_hooks.h"

#include "engine/online/steam_api.h"
#include "engine/render/graphics.h"
#include "launcher/gui/settings.h"

OrvServicesHooks& GetOrvServicesHooks() {
  static OrvServicesHooks hooks;
  return hooks;
}

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetOrvServicesHooks(), true);
}  // namespace

OrvServicesSettings& GetOrvServicesSettings() {
  static OrvServicesSettings settings;
  return settings;
}

namespace OrvServices {

std::string MainLanguage() {
  auto& hook = GetOrvServicesHooks().mainLanguage;
  return hook ? hook() : OrvSettings::Instance()->GetMainLanguage();
}

bool BigUi() {
  auto& hook = GetOrvServicesHooks().bigUi;
  return hook ? hook() : OrvSettings::Instance()->GetBigUI();
}

float ScreenHeight() {
  if (auto& hook = GetOrvServicesHooks().screenHeight) return hook();
  int32_t height = DX8::DesignHeight();
  return height > 0 ? static_cast<float>(height) : 720.0f;
}

std::optional<uint32_t> SteamAccountId() {
  if (auto& hook = GetOrvServicesHooks().steamAccountId) return hook();
  uint32_t account = Vyr::VyrSteamAPI::GetLocalAccountId();
  return account ? std::optional<uint32_t>(account) : std::nullopt;
}

}  // namespace OrvServices
