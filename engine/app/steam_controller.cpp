/*
 * Sends rumble to Steam Input through the handle that SteamInputSource stores in the pad on each
 * poll; without Steam it does nothing.
 */
#include "engine/app/steam_controller.h"

#include <algorithm>

#include "engine/app/pad_input.h"
#include "engine/storage/root.h"
#include "platform/xinput/steam_input.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(VyrSteamController, "VyrSteamController",
                    [](const char*) -> Object* { return new VyrSteamController(); },
                    []() -> RefObj* { return new VyrSteamController(); }, nullptr, nullptr,
                    VYR_BASE(VyrSteamController, VyrController))

void VyrSteamController::Rumble(float left, float right) {
  Steam::ISteamInput* steam = Steam::SteamInput();
  if (!steam) return;
  // Clamping first keeps the product within 16 bits: 0.5 gives 32767, and 1.7 counts as 1 and
  // gives 65535.
  steam->TriggerVibration(handle, static_cast<uint16_t>(std::clamp(left, 0.0f, 1.0f) * 65535),
                          static_cast<uint16_t>(std::clamp(right, 0.0f, 1.0f) * 65535));
}

}  // namespace Vyr
