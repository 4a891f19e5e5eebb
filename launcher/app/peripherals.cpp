// RGB lighting at start-up, opted into by a file beside the executable.
#include <optional>

#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "launcher/app/device_edges.h"
#include "launcher/app/startup_logic.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/settings.h"

namespace {
// An empty optional means the disk has not been asked yet, which differs from a stored false.
std::optional<bool>& PeripheralFileCache() {
  static std::optional<bool> present;
  return present;
}
}  // namespace

bool OrvStartupLogic::PeripheralFilePresent() {
  std::optional<bool>& present = PeripheralFileCache();
  // The disk is checked on the first call; later calls reuse the answer until ForgetPeripheralFile
  // clears it.
  if (!present) present = DiskUtils::Exists("peripheral.txt");
  return *present;
}

void OrvStartupLogic::ForgetPeripheralFile() { PeripheralFileCache().reset(); }

void OrvStartupLogic::SetupPeripherals() {
  if (!PeripheralFilePresent()) return;
  OrvLightingDevices* lighting = OrvDevices::Lighting();
  if (!lighting) return;
  OrvSettings* settings = OrvSettings::Instance();
  const uint32_t power = static_cast<uint8_t>(DuskvaneConfig::Instance()->keyboardBacklight);
  // An opaque grey with the backlight value in all three channels: 0x80 gives 0xFF808080. The cast
  // to eight bits keeps a larger value from spilling into the neighbouring channel.
  const uint32_t base = 0xFF000000u | (power << 16) | (power << 8) | power;
  lighting->AddRazer();
  if (settings->GetLogitechSupport()) lighting->AddLogitech();
  if (settings->GetSteelseriesSupport()) lighting->SetupSteelseries("DV", "Duskvane", "Brassfern", base);
  // With no implementation added there is nothing to colour, and the success message is not
  // logged.
  if (lighting->Count() > 0) {
    lighting->SetAll(base);
    Vyr::Log(Vyr::LOG_INFO, "PeripheralFX interface set up");
  }
}
