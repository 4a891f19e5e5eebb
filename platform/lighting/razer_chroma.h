#pragma once
// The Razer Chroma SDK as the code sees it: a module loaded by name whose entry points are looked
// up by name. No vendor software exists here, so no module loads unless a test registers one.
#include <cstdint>
#include <map>
#include <string>

namespace RzChroma {

using RZRESULT = long;
constexpr RZRESULT RZRESULT_SUCCESS = 0;

struct RZEFFECTID {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  uint8_t data4[8] = {};
};
struct RZDEVICEID {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  uint8_t data4[8] = {};
};

// Keyboard custom effect: 6 x 22 colours 0x00BBGGRR.
constexpr int kKeyboardRows = 6;
constexpr int kKeyboardColumns = 22;
enum KeyboardEffectType : int { CHROMA_KEYBOARD_NONE = 0, CHROMA_KEYBOARD_CUSTOM = 2 };

using InitFn = RZRESULT (*)();
using UnInitFn = RZRESULT (*)();
using CreateEffectFn = RZRESULT (*)(RZDEVICEID device, int effect, const void* param, RZEFFECTID* id);
using CreateDeviceEffectFn = RZRESULT (*)(int effect, const void* param, RZEFFECTID* id);
using SetEffectFn = RZRESULT (*)(RZEFFECTID id);
using DeleteEffectFn = RZRESULT (*)(RZEFFECTID id);
using QueryDeviceFn = RZRESULT (*)(RZDEVICEID device, void* info);

using Module = void*;
// A registered module, or null ("not found").
Module LoadModule(const char* name);
// The entry point's address, or null when the module lacks it.
void* GetEntryPoint(Module module, const char* name);
void FreeModule(Module module);

// Makes LoadModule find a module of that name with these entry points (tests); replaces any earlier.
void RegisterModule(const std::string& name, std::map<std::string, void*> entryPoints);
void UnregisterModule(const std::string& name);
// How many times a module is loaded now (tests check that it is freed).
int LoadCount(const std::string& name);

}  // namespace RzChroma
