/*
 * Supplies Steam Input style data from two sources with matching methods: one derives actions from
 * the SDL pad slots, the other plays back values that a caller stored in it and records the
 * requests it receives. SteamInput returns whichever object SetSteamInput installed last, or null
 * before that. Both sources turn action names into handles through the same two tables, with 0 for
 * an unknown name. In the SDL source, GetConnectedControllers is the call that opens new pads and
 * closes detached ones; the others only use slots already open.
 */
#include "platform/xinput/steam_input.h"

#include <algorithm>
#include <cstring>

#include "platform/xinput/sdl_pads.h"
#include "platform/xinput/xinput.h"

namespace Steam {

// The order matters: a handle is the position plus one, so PAD_X is 1 and PAD_LT is 6. The bit
// table and the trigger indices in SdlSteamInput::GetDigitalActionData follow the same order and
// must change with it.
const char* const kDigitalActionNames[26] = {
    "PAD_X",         "PAD_Y",         "PAD_A",         "PAD_B",         "PAD_RT",        "PAD_LT",
    "PAD_RB",        "PAD_LB",        "PAD_DIR_L",     "PAD_DIR_R",     "PAD_DIR_U",     "PAD_DIR_D",
    "PAD_MENU",      "PAD_VIEW",      "PAD_RTHUMB",    "PAD_LTHUMB",    "PAD_GENERIC_0", "PAD_GENERIC_1",
    "PAD_GENERIC_2", "PAD_GENERIC_3", "PAD_GENERIC_4", "PAD_GENERIC_5", "PAD_GENERIC_6", "PAD_GENERIC_7",
    "PAD_GENERIC_8", "PAD_GENERIC_9"};
// These become handles 1 to 4, which the switch in SdlSteamInput::GetAnalogActionData decodes by
// number.
const char* const kAnalogActionNames[4] = {"Move", "Camera", "RTrig", "LTrig"};

namespace {
// Returns a reference to the pointer itself, so that SetSteamInput can assign through it.
ISteamInput*& Installed() {
  static ISteamInput* input = nullptr;
  return input;
}

// N is deduced from the table, so the search always covers its full length. Names must match
// exactly, including case.
template <size_t N>
uint64_t HandleOf(const char* const (&names)[N], const char* name) {
  if (!name) return 0;
  for (size_t i = 0; i < N; ++i)
    if (std::strcmp(names[i], name) == 0) return i + 1;
  return 0;
}

// Trigger bytes above this count as a pressed trigger action (the same threshold as the XInput source).
constexpr uint8_t kTriggerPressed = 30;

// Up to STEAM_INPUT_MAX_ORIGINS of the origins kept for a pad's action; their number.
int CopyOrigins(const std::map<std::pair<InputHandle_t, uint64_t>, std::vector<int32_t>>& kept,
                std::pair<InputHandle_t, uint64_t> key, int32_t* origins) {
  auto it = kept.find(key);
  if (it == kept.end()) return 0;
  // The cap bounds what is written, so the caller's array needs room for STEAM_INPUT_MAX_ORIGINS
  // entries. When nothing is kept for the key, the array is left untouched.
  int count = std::min(static_cast<int>(it->second.size()), STEAM_INPUT_MAX_ORIGINS);
  std::copy(it->second.begin(), it->second.begin() + count, origins);
  return count;
}
}  // namespace

ISteamInput* SteamInput() { return Installed(); }
// The object is only borrowed: nothing here deletes it, so it must outlive its use or be replaced
// with null first.
void SetSteamInput(ISteamInput* input) { Installed() = input; }

int SdlSteamInput::GetConnectedControllers(InputHandle_t* handles) {
  XInput::SdlPads::Refresh();
  int n = 0;
  for (int slot = 0; slot < XInput::SdlPads::kSlotCount; ++slot) {
    XInput::SdlPads::Reading r;
    // The handle comes from the slot, not from the place in the list: pads in slots 0 and 2 give
    // handles 1 and 3 and a count of 2. A pad thus keeps its handle when another one leaves.
    if (XInput::SdlPads::Read(slot, &r)) handles[n++] = static_cast<InputHandle_t>(slot) + 1;
  }
  // The unused tail is zeroed, so the array must hold STEAM_INPUT_MAX_COUNT entries however few
  // pads are connected.
  for (int i = n; i < STEAM_INPUT_MAX_COUNT; ++i) handles[i] = 0;
  return n;
}

InputActionSetHandle_t SdlSteamInput::GetActionSetHandle(const char* name) {
  if (!name) return 0;
  // The size is taken before the insertion, so the first name gets 1 and the second 2. For a known
  // name emplace adds nothing and the earlier handle is returned.
  auto [it, added] = sets_.emplace(name, sets_.size() + 1);
  return it->second;
}

InputDigitalActionHandle_t SdlSteamInput::GetDigitalActionHandle(const char* name) {
  return HandleOf(kDigitalActionNames, name);
}

InputDigitalActionData_t SdlSteamInput::GetDigitalActionData(InputHandle_t pad, InputDigitalActionHandle_t action) {
  using namespace XInput;
  // In the order of kDigitalActionNames; the triggers and the generic buttons are handled below.
  static const uint16_t kBits[16] = {XINPUT_GAMEPAD_X,          XINPUT_GAMEPAD_Y,
                                     XINPUT_GAMEPAD_A,          XINPUT_GAMEPAD_B,
                                     0,                         0,
                                     XINPUT_GAMEPAD_RIGHT_SHOULDER, XINPUT_GAMEPAD_LEFT_SHOULDER,
                                     XINPUT_GAMEPAD_DPAD_LEFT,  XINPUT_GAMEPAD_DPAD_RIGHT,
                                     XINPUT_GAMEPAD_DPAD_UP,    XINPUT_GAMEPAD_DPAD_DOWN,
                                     XINPUT_GAMEPAD_START,      XINPUT_GAMEPAD_BACK,
                                     XINPUT_GAMEPAD_RIGHT_THUMB, XINPUT_GAMEPAD_LEFT_THUMB};
  InputDigitalActionData_t data;
  SdlPads::Reading r;
  // Pad 0 is refused before the subtraction, as an unsigned 0 - 1 would wrap around. An empty slot
  // also ends here, with the default data.
  if (action == 0 || action > 26 || pad == 0 || !SdlPads::Read(static_cast<int>(pad - 1), &r)) return data;
  data.bActive = true;
  size_t index = action - 1;
  // Triggers arrive as bytes, not as button bits, so they need a threshold: 30 is still released,
  // 31 is pressed.
  if (index == 4)
    data.bState = r.rightTrigger > kTriggerPressed;
  else if (index == 5)
    data.bState = r.leftTrigger > kTriggerPressed;
  else if (index < 16)
    data.bState = (r.buttons & kBits[index]) != 0;
  return data;  // the generic actions have no control on a standard pad
}

InputAnalogActionHandle_t SdlSteamInput::GetAnalogActionHandle(const char* name) {
  return HandleOf(kAnalogActionNames, name);
}

InputAnalogActionData_t SdlSteamInput::GetAnalogActionData(InputHandle_t pad, InputAnalogActionHandle_t action) {
  InputAnalogActionData_t data;
  XInput::SdlPads::Reading r;
  if (action == 0 || action > 4 || pad == 0 || !XInput::SdlPads::Read(static_cast<int>(pad - 1), &r)) return data;
  data.bActive = true;
  // A signed 16-bit axis reaches one step further on the negative side. Giving each side its own
  // divisor maps -32768 to exactly -1 and 32767 to exactly 1.
  auto axis = [](int16_t v) { return v < 0 ? v / 32768.0f : v / 32767.0f; };
  switch (action) {
    case 1:
      data.x = axis(r.leftX);
      data.y = axis(r.leftY);
      break;
    case 2:
      data.x = axis(r.rightX);
      data.y = axis(r.rightY);
      break;
    case 3:
      // A trigger has one axis, so only x is written and y keeps its default.
      data.x = r.rightTrigger / 255.0f;
      break;
    default:
      data.x = r.leftTrigger / 255.0f;
      break;
  }
  return data;
}

void SdlSteamInput::TriggerVibration(InputHandle_t pad, uint16_t left, uint16_t right) {
  if (pad != 0) XInput::SdlPads::Rumble(static_cast<int>(pad - 1), left, right);
}

int SteamInputFeed::GetConnectedControllers(InputHandle_t* handles) {
  int n = 0;
  // Positions may have gaps, but the result has none: pads at positions 0 and 3 fill the first two
  // entries.
  for (InputHandle_t pad : pads_)
    if (pad) handles[n++] = pad;
  for (int i = n; i < STEAM_INPUT_MAX_COUNT; ++i) handles[i] = 0;
  return n;
}

InputActionSetHandle_t SteamInputFeed::GetActionSetHandle(const char* name) {
  // Counted before the null check, so failed lookups are included.
  ++actionSetLookups;
  if (!name) return 0;
  auto [it, added] = sets_.emplace(name, sets_.size() + 1);
  return it->second;
}

// The set is only recorded; it has no influence on the action values returned below.
void SteamInputFeed::ActivateActionSet(InputHandle_t pad, InputActionSetHandle_t set) { activeSets[pad] = set; }

InputDigitalActionHandle_t SteamInputFeed::GetDigitalActionHandle(const char* name) {
  ++digitalHandleLookups;
  return HandleOf(kDigitalActionNames, name);
}

InputDigitalActionData_t SteamInputFeed::GetDigitalActionData(InputHandle_t pad, InputDigitalActionHandle_t action) {
  InputDigitalActionData_t data;
  if (action == 0) return data;
  // Unlike the SDL source, this reports any non-zero action as active, even for a pad that was
  // never connected; a value never set reads as released.
  data.bActive = true;
  auto it = digital_.find({pad, action});
  data.bState = it != digital_.end() && it->second;
  return data;
}

InputAnalogActionHandle_t SteamInputFeed::GetAnalogActionHandle(const char* name) {
  return HandleOf(kAnalogActionNames, name);
}

InputAnalogActionData_t SteamInputFeed::GetAnalogActionData(InputHandle_t pad, InputAnalogActionHandle_t action) {
  auto it = analog_.find({pad, action});
  return it == analog_.end() ? InputAnalogActionData_t{} : it->second;
}

void SteamInputFeed::TriggerVibration(InputHandle_t pad, uint16_t left, uint16_t right) {
  vibrations[pad] = {left, right};
}

int SteamInputFeed::GetDigitalActionOrigins(InputHandle_t pad, InputActionSetHandle_t set,
                                            InputDigitalActionHandle_t action, int32_t* origins) {
  // Logged before the lookup, so requests that find no origins are recorded too. The set appears
  // only in this log: origins are kept per pad and action.
  originRequests.emplace_back(pad, set, action);
  return CopyOrigins(origins_, {pad, action}, origins);
}

int SteamInputFeed::GetAnalogActionOrigins(InputHandle_t pad, InputActionSetHandle_t,
                                           InputAnalogActionHandle_t action, int32_t* origins) {
  return CopyOrigins(analogOrigins_, {pad, action}, origins);
}

const char* SteamInputFeed::GetGlyphPNGForActionOrigin(int32_t origin, ESteamInputGlyphSize, uint32_t) {
  ++glyphRequests;
  auto it = glyphPaths.find(origin);
  // The text belongs to the map entry, so the pointer holds only until that entry is changed or
  // erased.
  return it == glyphPaths.end() ? nullptr : it->second.c_str();
}

int32_t SteamInputFeed::TranslateActionOrigin(int32_t inputType, int32_t origin) {
  lastTranslationType = inputType;
  // An origin without an entry comes back unchanged. The input type is noted but does not affect
  // the result.
  auto it = translations.find(origin);
  return it == translations.end() ? origin : it->second;
}

void SteamInputFeed::SetDigitalOrigins(InputHandle_t pad, InputDigitalActionHandle_t action,
                                       std::vector<int32_t> origins) {
  origins_[{pad, action}] = std::move(origins);
}

void SteamInputFeed::SetAnalogOrigins(InputHandle_t pad, InputAnalogActionHandle_t action,
                                      std::vector<int32_t> origins) {
  analogOrigins_[{pad, action}] = std::move(origins);
}

void SteamInputFeed::Connect(int position, InputHandle_t pad) {
  // Positions out of range are ignored; storing handle 0 empties a position.
  if (position >= 0 && position < STEAM_INPUT_MAX_COUNT) pads_[position] = pad;
}

void SteamInputFeed::SetDigital(InputHandle_t pad, const std::string& action, bool on) {
  digital_[{pad, HandleOf(kDigitalActionNames, action.c_str())}] = on;
}

void SteamInputFeed::SetAnalog(InputHandle_t pad, const std::string& action, float x, float y, bool active) {
  InputAnalogActionData_t data;
  data.x = x;
  data.y = y;
  data.bActive = active;
  analog_[{pad, HandleOf(kAnalogActionNames, action.c_str())}] = data;
}

void SteamInputFeed::ClearActions(InputHandle_t pad) {
  // Keys are pairs of pad and action, so the inner first is the pad. Origins, vibrations and the
  // connection itself are left in place.
  std::erase_if(digital_, [pad](const auto& e) { return e.first.first == pad; });
  std::erase_if(analog_, [pad](const auto& e) { return e.first.first == pad; });
}

}  // namespace Steam
