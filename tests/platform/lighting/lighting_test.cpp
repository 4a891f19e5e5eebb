#include <gtest/gtest.h>

#include "platform/lighting/logitech_led.h"
#include "platform/lighting/razer_chroma.h"

namespace {

TEST(LogitechStandIn, EveryCallReportsNotAvailableWithoutADevice) {
  LogiLed::SetDevice(nullptr);
  EXPECT_FALSE(LogiLedInit());
  EXPECT_FALSE(LogiLedSetTargetDevice(LogiLed::LOGI_DEVICETYPE_PERKEY_RGB));
  EXPECT_FALSE(LogiLedSetLighting(0, 0, 0));
  EXPECT_FALSE(LogiLedSetLightingForKeyWithScanCode(0x3B, 1, 2, 3));
  int32_t keys[] = {1};
  EXPECT_FALSE(LogiLedExcludeKeysFromBitmap(keys, 1));
  uint8_t bitmap[21 * 6 * 4] = {};
  EXPECT_FALSE(LogiLedSetLightingFromBitmap(bitmap));
  EXPECT_FALSE(LogiLedSetLightingForTargetZone(8, 0, 1, 1, 1));
  double value = 100;
  EXPECT_FALSE(LogiGetConfigOptionRange("ambient", &value, 0, 100));
  // The refused call must leave the caller's default untouched.
  EXPECT_EQ(value, 100);
  EXPECT_FALSE(LogiSetConfigOptionLabel("ambient", "label"));
  LogiLedShutdown();
}

TEST(LogitechStandIn, VirtualKeysMapToTheirScanCodes) {
  // Pairs of Windows virtual key and keyboard scan code: F1, 0x70, gives 0x3B. The last two keys
  // have no scan code and give 0.
  const std::pair<uint32_t, uint32_t> cases[] = {{0x70, 0x3B}, {0x7B, 0x58}, {0x41, 0x1E}, {0x30, 0x0B},
                                                 {0x31, 0x02}, {0x25, 0x4B}, {0x1B, 0x01}, {0x60, 0x52},
                                                 {0xA1, 0x36}, {0x07, 0},    {0xFF, 0}};
  for (const auto& [key, scan] : cases) EXPECT_EQ(LogiLed::MapVirtualKeyToScanCode(key), scan) << key;
}

// Serves only as a recognisable address; the test compares the pointer and does not call it.
int FakeInit() { return 0; }

TEST(RazerStandIn, ModulesLoadOnlyWhenRegistered) {
  EXPECT_EQ(RzChroma::LoadModule("RzChromaSDK.dll"), nullptr);
  EXPECT_EQ(RzChroma::LoadModule(nullptr), nullptr);
  RzChroma::RegisterModule("RzChromaSDK.dll", {{"Init", reinterpret_cast<void*>(&FakeInit)}});
  RzChroma::Module module = RzChroma::LoadModule("RzChromaSDK.dll");
  ASSERT_NE(module, nullptr);
  // The two failed loads above are not counted.
  EXPECT_EQ(RzChroma::LoadCount("RzChromaSDK.dll"), 1);
  EXPECT_EQ(RzChroma::GetEntryPoint(module, "Init"), reinterpret_cast<void*>(&FakeInit));
  EXPECT_EQ(RzChroma::GetEntryPoint(module, "SetEffect"), nullptr);
  // Unregistered while loaded: no longer found, the live handle stays usable.
  RzChroma::UnregisterModule("RzChromaSDK.dll");
  EXPECT_EQ(RzChroma::LoadModule("RzChromaSDK.dll"), nullptr);
  // The handle stays valid to pass in, yet finds no entry points any more, not even one it found
  // before.
  EXPECT_EQ(RzChroma::GetEntryPoint(module, "Init"), nullptr);
  RzChroma::FreeModule(module);
}

}  // namespace
