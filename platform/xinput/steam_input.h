#pragma once
// The Steam Input interface as the engine's Steam source uses it: connected pads by handle, named
// action sets, digital and analog actions, vibration. Nothing answers until a platform layer
// installs an implementation (the SDL one below, or a test's feed).
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Steam {

using InputHandle_t = uint64_t;
using InputActionSetHandle_t = uint64_t;
using InputDigitalActionHandle_t = uint64_t;
using InputAnalogActionHandle_t = uint64_t;

constexpr int STEAM_INPUT_MAX_COUNT = 16;
// Origins one action can be bound to at most.
constexpr int STEAM_INPUT_MAX_ORIGINS = 8;

// Sizes of the picture of an origin.
enum ESteamInputGlyphSize : int32_t {
  k_ESteamInputGlyphSize_Small = 0,
  k_ESteamInputGlyphSize_Medium = 1,
  k_ESteamInputGlyphSize_Large = 2,
};

struct InputDigitalActionData_t {
  bool bState = false;
  bool bActive = false;
};

struct InputAnalogActionData_t {
  int32_t eMode = 0;
  float x = 0, y = 0;
  bool bActive = false;
};

class ISteamInput {
 public:
  virtual ~ISteamInput() = default;
  // Start and end of the program's use of Steam Input; nothing to do over SDL, so both succeed.
  virtual bool Init(bool /*explicitlyCallRunFrame*/) { return true; }
  virtual bool Shutdown() { return true; }
  // Fills up to STEAM_INPUT_MAX_COUNT handles (zero after the last pad); returns the pad count.
  virtual int GetConnectedControllers(InputHandle_t* handles) = 0;
  virtual InputActionSetHandle_t GetActionSetHandle(const char* name) = 0;
  virtual void ActivateActionSet(InputHandle_t pad, InputActionSetHandle_t set) = 0;
  virtual InputDigitalActionHandle_t GetDigitalActionHandle(const char* name) = 0;
  virtual InputDigitalActionData_t GetDigitalActionData(InputHandle_t pad, InputDigitalActionHandle_t action) = 0;
  virtual InputAnalogActionHandle_t GetAnalogActionHandle(const char* name) = 0;
  virtual InputAnalogActionData_t GetAnalogActionData(InputHandle_t pad, InputAnalogActionHandle_t action) = 0;
  // Motor speeds 0..65535.
  virtual void TriggerVibration(InputHandle_t pad, uint16_t left, uint16_t right) = 0;
  // Fills up to STEAM_INPUT_MAX_ORIGINS origins (the pad controls) bound to a digital action of the
  // set; returns their number.
  virtual int GetDigitalActionOrigins(InputHandle_t pad, InputActionSetHandle_t set, InputDigitalActionHandle_t action,
                                      int32_t* origins) = 0;
  // The same for an analog action.
  virtual int GetAnalogActionOrigins(InputHandle_t pad, InputActionSetHandle_t set, InputAnalogActionHandle_t action,
                                     int32_t* origins) = 0;
  // The origin of the same control in the origin set of another input type.
  virtual int32_t TranslateActionOrigin(int32_t inputType, int32_t origin) = 0;
  // The path of a PNG picture of the origin, or null when there is none.
  virtual const char* GetGlyphPNGForActionOrigin(int32_t origin, ESteamInputGlyphSize size, uint32_t flags) = 0;
};

// The installed interface, or null when Steam Input did not start.
ISteamInput* SteamInput();
// Installs `input` (not owned); null removes it.
void SetSteamInput(ISteamInput* input);

// The digital and analog action names the pads answer to, and the SDL controls behind them.
// Action handles are the position in these tables plus one; 0 is no action.
extern const char* const kDigitalActionNames[26];
extern const char* const kAnalogActionNames[4];

// Steam Input over SDL game controllers: pad handles are the slot plus one, every action set is
// accepted (its handle is its position in the order of first request plus one).
class SdlSteamInput : public ISteamInput {
 public:
  int GetConnectedControllers(InputHandle_t* handles) override;
  InputActionSetHandle_t GetActionSetHandle(const char* name) override;
  void ActivateActionSet(InputHandle_t pad, InputActionSetHandle_t set) override {}
  InputDigitalActionHandle_t GetDigitalActionHandle(const char* name) override;
  InputDigitalActionData_t GetDigitalActionData(InputHandle_t pad, InputDigitalActionHandle_t action) override;
  InputAnalogActionHandle_t GetAnalogActionHandle(const char* name) override;
  InputAnalogActionData_t GetAnalogActionData(InputHandle_t pad, InputAnalogActionHandle_t action) override;
  void TriggerVibration(InputHandle_t pad, uint16_t left, uint16_t right) override;
  // SDL knows no bindings: no action has origins to show.
  int GetDigitalActionOrigins(InputHandle_t, InputActionSetHandle_t, InputDigitalActionHandle_t, int32_t*) override {
    return 0;
  }
  int GetAnalogActionOrigins(InputHandle_t, InputActionSetHandle_t, InputAnalogActionHandle_t, int32_t*) override {
    return 0;
  }
  int32_t TranslateActionOrigin(int32_t, int32_t origin) override { return origin; }
  // Without bindings no origin is shown, so none has a picture.
  const char* GetGlyphPNGForActionOrigin(int32_t, ESteamInputGlyphSize, uint32_t) override { return nullptr; }

 private:
  std::map<std::string, InputActionSetHandle_t> sets_;
};

// Pads and actions set by a test. Handles of pads are whatever the test connects.
class SteamInputFeed : public ISteamInput {
 public:
  int GetConnectedControllers(InputHandle_t* handles) override;
  InputActionSetHandle_t GetActionSetHandle(const char* name) override;
  void ActivateActionSet(InputHandle_t pad, InputActionSetHandle_t set) override;
  InputDigitalActionHandle_t GetDigitalActionHandle(const char* name) override;
  InputDigitalActionData_t GetDigitalActionData(InputHandle_t pad, InputDigitalActionHandle_t action) override;
  InputAnalogActionHandle_t GetAnalogActionHandle(const char* name) override;
  InputAnalogActionData_t GetAnalogActionData(InputHandle_t pad, InputAnalogActionHandle_t action) override;
  void TriggerVibration(InputHandle_t pad, uint16_t left, uint16_t right) override;
  int GetDigitalActionOrigins(InputHandle_t pad, InputActionSetHandle_t set, InputDigitalActionHandle_t action,
                              int32_t* origins) override;
  int GetAnalogActionOrigins(InputHandle_t pad, InputActionSetHandle_t set, InputAnalogActionHandle_t action,
                             int32_t* origins) override;
  // The origin's entry in `translations`, else the origin itself.
  int32_t TranslateActionOrigin(int32_t inputType, int32_t origin) override;
  // The origin's entry in `glyphPaths`, else null; every request is counted in `glyphRequests`.
  const char* GetGlyphPNGForActionOrigin(int32_t origin, ESteamInputGlyphSize size, uint32_t flags) override;

  // The origins of a digital action of a pad, whatever the set.
  void SetDigitalOrigins(InputHandle_t pad, InputDigitalActionHandle_t action, std::vector<int32_t> origins);
  void SetAnalogOrigins(InputHandle_t pad, InputAnalogActionHandle_t action, std::vector<int32_t> origins);
  // Pads in position order; a handle of 0 leaves the position empty.
  void Connect(int position, InputHandle_t pad);
  void Disconnect(int position) { Connect(position, 0); }
  void SetDigital(InputHandle_t pad, const std::string& action, bool on);
  // `active` false reads as an inactive action.
  void SetAnalog(InputHandle_t pad, const std::string& action, float x, float y, bool active = true);
  void ClearActions(InputHandle_t pad);

  int actionSetLookups = 0;
  int digitalHandleLookups = 0;
  std::map<InputHandle_t, InputActionSetHandle_t> activeSets;
  struct Vibration {
    uint16_t left = 0, right = 0;
  };
  std::map<InputHandle_t, Vibration> vibrations;
  std::map<int32_t, int32_t> translations;
  std::map<int32_t, std::string> glyphPaths;
  int glyphRequests = 0;
  // Every origin request as (pad, set, action), and the input type of the last translation.
  std::vector<std::tuple<InputHandle_t, InputActionSetHandle_t, InputDigitalActionHandle_t>> originRequests;
  int32_t lastTranslationType = -1;

 private:
  InputHandle_t pads_[STEAM_INPUT_MAX_COUNT] = {};
  std::map<std::string, InputActionSetHandle_t> sets_;
  std::map<std::pair<InputHandle_t, uint64_t>, bool> digital_;
  std::map<std::pair<InputHandle_t, uint64_t>, InputAnalogActionData_t> analog_;
  std::map<std::pair<InputHandle_t, uint64_t>, std::vector<int32_t>> origins_;
  std::map<std::pair<InputHandle_t, uint64_t>, std::vector<int32_t>> analogOrigins_;
};

}  // namespace Steam
