// RGB lighting at start-up, opted into by a file beside the executable.
#include <optional>

#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "launcher/app/startup_hooks.h"
#include "launcher/app/startup_logic.h"
#include "launcher/core/mod_config.h"

namespace {
std::optional<bool>& PeripheralFileCache() {
  static std::optional<bool> present;
  return present;
}
}  // namespace

bool OrvStartupLogic::PeripheralFilePresent() {
  std::optional<bool>& present = PeripheralFileCache();
  if (!present) present = DiskUtils::Exists("peripheral.txt");
  return *present;
}

void OrvStartupLogic::ForgetPeripheralFile() { PeripheralFileCache().reset(); }

void OrvStartupLogic::SetupPeripherals() {
  if (!PeripheralFilePresent()) return;
  OrvStartupHooks& hooks = GetOrvStartupHooks();
  OrvStartupSettingsHooks& s = hooks.settings;
  const uint32_t power = static_cast<uint8_t>(DuskvaneConfig::Instance()->keyboardBacklight);
  const uint32_t base = 0xFF000000u | (power << 16) | (power << 8) | power;
  if (hooks.addRazer) hooks.addRazer();
  if (s.logitechSupport && s.logitechSupport() && hooks.addLogitech) hooks.addLogitech();
  if (s.steelseriesSupport && s.steelseriesSupport() && hooks.setupSteelseries)
    hooks.setupSteelseries("DV", "Duskvane", "Brassfern", base);
  if (hooks.lightingImplementationCount && hooks.lightingImplementationCount() > 0) {
    if (hooks.setAllLighting) hooks.setAllLighting(base);
    Vyr::Root::Log(Vyr::LOG_INFO, "PeripheralFX interface set up");
  }
}
