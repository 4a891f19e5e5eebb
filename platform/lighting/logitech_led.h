#pragma once
// The Logitech LED SDK's calls. No vendor software exists here: every call answers "not available"
// (false) unless a device back end is installed, which tests do.
#include <cstdint>

namespace LogiLed {

enum DeviceType : int { LOGI_DEVICETYPE_MONOCHROME = 1, LOGI_DEVICETYPE_RGB = 2, LOGI_DEVICETYPE_PERKEY_RGB = 4,
                        LOGI_DEVICETYPE_ALL = 7 };

// What a connected device does with the calls; percentages are 0 to 100.
class Device {
 public:
  virtual ~Device() = default;
  virtual bool Init() = 0;
  virtual bool SetTargetDevice(int deviceType) = 0;
  virtual bool SetLighting(int red, int green, int blue) = 0;
  virtual bool SetLightingForKeyWithScanCode(int scanCode, int red, int green, int blue) = 0;
  virtual bool ExcludeKeysFromBitmap(const int32_t* keys, int count) = 0;
  // 21 x 6 cells of blue, green, red and alpha bytes.
  virtual bool SetLightingFromBitmap(const uint8_t* bitmap) = 0;
  virtual bool SetLightingForTargetZone(int deviceType, int zone, int red, int green, int blue) { return false; }
  virtual bool GetConfigOptionRange(const char* key, double* value, double minimum, double maximum) { return false; }
  virtual bool SetConfigOptionLabel(const char* key, const char* label) { return false; }
  virtual void Shutdown() = 0;
};

// Installs the device the calls go to (not owned); null means no device.
void SetDevice(Device* device);
Device* GetDevice();

// The Windows virtual key's scan code (without the extended bit); 0 for keys without one.
uint32_t MapVirtualKeyToScanCode(uint32_t virtualKey);

}  // namespace LogiLed

bool LogiLedInit();
bool LogiLedSetTargetDevice(int targetDevice);
bool LogiLedSetLighting(int redPercentage, int greenPercentage, int bluePercentage);
bool LogiLedSetLightingForKeyWithScanCode(int keyCode, int redPercentage, int greenPercentage, int bluePercentage);
bool LogiLedExcludeKeysFromBitmap(const int32_t* keyList, int listCount);
bool LogiLedSetLightingFromBitmap(const uint8_t* bitmap);
bool LogiLedSetLightingForTargetZone(int deviceType, int zone, int redPercentage, int greenPercentage,
                                     int bluePercentage);
bool LogiGetConfigOptionRange(const char* configPath, double* defaultValue, double minValue, double maxValue);
bool LogiSetConfigOptionLabel(const char* configPath, const char* label);
void LogiLedShutdown();
