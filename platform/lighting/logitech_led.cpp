#include "platform/lighting/logitech_led.h"

namespace LogiLed {

namespace {
Device* g_device = nullptr;
}  // namespace

void SetDevice(Device* device) { g_device = device; }
Device* GetDevice() { return g_device; }

uint32_t MapVirtualKeyToScanCode(uint32_t virtualKey) {
  // The set-1 scan codes of a standard keyboard; extended keys share the code of their base key.
  static const uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                       0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  static const uint8_t kKeypad[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
  if (virtualKey >= 0x41 && virtualKey <= 0x5A) return kLetters[virtualKey - 0x41];
  if (virtualKey == 0x30) return 0x0B;
  if (virtualKey >= 0x31 && virtualKey <= 0x39) return virtualKey - 0x31 + 0x02;
  if (virtualKey >= 0x60 && virtualKey <= 0x69) return kKeypad[virtualKey - 0x60];
  if (virtualKey >= 0x70 && virtualKey <= 0x79) return virtualKey - 0x70 + 0x3B;
  switch (virtualKey) {
    case 0x08: return 0x0E;
    case 0x09: return 0x0F;
    case 0x0D: return 0x1C;
    case 0x10: return 0x2A;
    case 0x11: return 0x1D;
    case 0x12: return 0x38;
    case 0x13: return 0x45;
    case 0x14: return 0x3A;
    case 0x1B: return 0x01;
    case 0x20: return 0x39;
    case 0x21: return 0x49;
    case 0x22: return 0x51;
    case 0x23: return 0x4F;
    case 0x24: return 0x47;
    case 0x25: return 0x4B;
    case 0x26: return 0x48;
    case 0x27: return 0x4D;
    case 0x28: return 0x50;
    case 0x2C: return 0x54;
    case 0x2D: return 0x52;
    case 0x2E: return 0x53;
    case 0x5B: return 0x5B;
    case 0x6A: return 0x37;
    case 0x6B: return 0x4E;
    case 0x6D: return 0x4A;
    case 0x6E: return 0x53;
    case 0x6F: return 0x35;
    case 0x7A: return 0x57;
    case 0x7B: return 0x58;
    case 0x90: return 0x45;
    case 0x91: return 0x46;
    case 0xA0: return 0x2A;
    case 0xA1: return 0x36;
    case 0xA2: return 0x1D;
    case 0xA3: return 0x1D;
    case 0xA4: return 0x38;
    case 0xA5: return 0x38;
    case 0xBA: return 0x27;
    case 0xBB: return 0x0D;
    case 0xBC: return 0x33;
    case 0xBD: return 0x0C;
    case 0xBE: return 0x34;
    case 0xBF: return 0x35;
    case 0xC0: return 0x29;
    case 0xDB: return 0x1A;
    case 0xDC: return 0x2B;
    case 0xDD: return 0x1B;
    case 0xDE: return 0x28;
    default: return 0;
  }
}

}  // namespace LogiLed

bool LogiLedInit() { return LogiLed::GetDevice() && LogiLed::GetDevice()->Init(); }

bool LogiLedSetTargetDevice(int targetDevice) {
  return LogiLed::GetDevice() && LogiLed::GetDevice()->SetTargetDevice(targetDevice);
}

bool LogiLedSetLighting(int red, int green, int blue) {
  return LogiLed::GetDevice() && LogiLed::GetDevice()->SetLighting(red, green, blue);
}

bool LogiLedSetLightingForKeyWithScanCode(int keyCode, int red, int green, int blue) {
  return LogiLed::GetDevice() && LogiLed::GetDevice()->SetLightingForKeyWithScanCode(keyCode, red, green, blue);
}

bool LogiLedExcludeKeysFromBitmap(const int32_t* keyList, int listCount) {
  return LogiLed::GetDevice() && LogiLed::GetDevice()->ExcludeKeysFromBitmap(keyList, listCount);
}

bool LogiLedSetLightingFromBitmap(const uint8_t* bitmap) {
  return LogiLed::GetDevice() && LogiLed::GetDevice()->SetLightingFromBitmap(bitmap);
}

bool LogiLedSetLightingForTargetZone(int deviceType, int zone, int red, int green, int blue) {
  return LogiLed::GetDevice() && LogiLed::GetDevice()->SetLightingForTargetZone(deviceType, zone, red, green, blue);
}

bool LogiGetConfigOptionRange(const char* configPath, double* defaultValue, double minValue, double maxValue) {
  return LogiLed::GetDevice() && LogiLed::GetDevice()->GetConfigOptionRange(configPath, defaultValue, minValue, maxValue);
}

bool LogiSetConfigOptionLabel(const char* configPath, const char* label) {
  return LogiLed::GetDevice() && LogiLed::GetDevice()->SetConfigOptionLabel(configPath, label);
}

void LogiLedShutdown() {
  if (LogiLed::GetDevice()) LogiLed::GetDevice()->Shutdown();
}
