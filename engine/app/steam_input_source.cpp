/*
 * Copies the state of Steam Input pads into the engine's controller objects, with button edges,
 * sticks and triggers. Attach resolves the action handles and lists the pads in the root's input
 * state; Poll then refreshes them and picks the active pad. Each entry point asks for the Steam
 * interface again and does nothing when there is none.
 */
#include "engine/app/steam_input_source.h"

#include <algorithm>

#include "engine/app/pad_input.h"
#include "engine/app/steam_controller.h"
#include "engine/storage/root.h"
#include "platform/xinput/steam_input.h"

namespace Vyr {

namespace {
// Button filled by each digital action, in handle order (the order of Steam::kDigitalActionNames).
constexpr int kDigitalButtons[SteamInputSource::kDigitalCount] = {0,  1,  2,  3,  5,  4,  6,  7,  8,  9,  10, 11, 12,
                                                                  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
// The order the actions are read in: A, B, Y, X, up, down, left, right, menu, view, LB, RB, left
// thumb, right thumb, LT, RT, then the generic actions.
constexpr int kReadOrder[SteamInputSource::kDigitalCount] = {2,  3,  1,  0,  10, 11, 8,  9,  12, 13, 7,  6,  15,
                                                             14, 5,  4,  16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
constexpr int kActionA = 2;
constexpr int kActionY = 1;

// Indices into analog_, so they must follow the order of Steam::kAnalogActionNames.
enum Analog { MOVE = 0, CAMERA = 1, RTRIG = 2, LTRIG = 3 };
}  // namespace

SteamInputSource::SteamInputSource(std::string name) : VyrInputSource(std::move(name)) {}

// The input state holds raw pointers to these member pads since Attach, so they are detached
// before the array goes away.
SteamInputSource::~SteamInputSource() {
  VyrController* pads[kControllerCount];
  for (int i = 0; i < kControllerCount; ++i) pads[i] = &controllers_[i];
  PadInput::DetachControllers(pads, pads + kControllerCount);
}

void SteamInputSource::Attach() {
  if (!Steam::SteamInput()) return;
  LoadActionHandles();
  InputState& input = Root::Get()->GetInputState();
  for (VyrSteamController& pad : controllers_) input.controllers.push_back(&pad);
}

// The name is kept beside the handle so that Poll can look the set up again when more pads appear.
void SteamInputSource::SetActionSet(const std::string& name) {
  Steam::ISteamInput* steam = Steam::SteamInput();
  if (!steam) return;
  actionSetName_ = name;
  actionSet_ = steam->GetActionSetHandle(name.c_str());
}

void SteamInputSource::LoadActionHandles() {
  Steam::ISteamInput* steam = Steam::SteamInput();
  if (!steam) return;
  for (int i = 0; i < kDigitalCount; ++i) digital_[i] = steam->GetDigitalActionHandle(Steam::kDigitalActionNames[i]);
  for (int i = 0; i < kAnalogCount; ++i) analog_[i] = steam->GetAnalogActionHandle(Steam::kAnalogActionNames[i]);
}

// Turns the level Steam reports into press and release edges by comparing it with KEY_HELD from
// earlier polls. Actions A and Y also send left and right mouse events on those edges when this
// pad emulates the mouse.
void SteamInputSource::ReadDigital(VyrSteamController& pad, int action, bool& padActivity) {
  Steam::ISteamInput* steam = Steam::SteamInput();
  Root& root = *Root::Get();
  InputState& input = root.GetInputState();
  uint8_t& button = pad.buttons[kDigitalButtons[action]];
  int mouse = action == kActionA ? PadInput::kLeftMouse : action == kActionY ? PadInput::kRightMouse : 0;
  if (steam->GetDigitalActionData(pad.handle, digital_[action]).bState) {
    if (!(button & KEY_HELD)) {
      if (mouse && PadInput::EmulatesMouse(input, &pad)) root.OnAppEvent(Root::APP_KEY_DOWN, mouse, 0);
      PadInput::Press(button);
    }
    // Set for as long as the action is down, not just on the press, so a held button keeps its pad
    // active.
    input.padMode = 1;
    activity_ = 1;
    padActivity = true;
  } else if (button & KEY_HELD) {
    if (mouse && PadInput::EmulatesMouse(input, &pad)) root.OnAppEvent(Root::APP_KEY_UP, mouse, 0);
    PadInput::Release(button);
  }
}

bool SteamInputSource::Poll() {
  Steam::ISteamInput* steam = Steam::SteamInput();
  if (!steam) return false;
  InputState& input = Root::Get()->GetInputState();
  activity_ = 0;
  // Zeroed so that slots Steam does not fill read as disconnected below.
  Steam::InputHandle_t handles[Steam::STEAM_INPUT_MAX_COUNT] = {};
  int n = std::clamp(steam->GetConnectedControllers(handles), 0, int{Steam::STEAM_INPUT_MAX_COUNT});
  // Handles are looked up again only when the count grows, which includes the first pad found,
  // since the previous count starts at 0.
  if (n > previousCount_) {
    SetActionSet(actionSetName_);
    LoadActionHandles();
  }
  previousCount_ = n;

  for (int i = 0; i < kControllerCount; ++i) {
    VyrSteamController& pad = controllers_[i];
    if (handles[i] == 0) {
      pad.connected = 0;
      pad.handle = 0;
      continue;
    }
    pad.connected = 1;
    pad.handle = handles[i];
    steam->ActivateActionSet(pad.handle, actionSet_);
    // A connected pad becomes active without any input only while no other pad is.
    if (!input.activePad) input.activePad = &pad;
    bool padActivity = false;
    for (int action : kReadOrder) ReadDigital(pad, action, padActivity);

    // An inactive action reads as centred, so a stick does not keep its last position. No dead
    // zone is applied here: any nonzero value counts as activity.
    auto stick = [&](int which, float& x, float& y) {
      Steam::InputAnalogActionData_t data = steam->GetAnalogActionData(pad.handle, analog_[which]);
      x = data.bActive ? data.x : 0.0f;
      y = data.bActive ? data.y : 0.0f;
      if (x != 0 || y != 0) {
        input.padMode = 1;
        padActivity = true;
      }
    };
    stick(MOVE, pad.leftStickX, pad.leftStickY);
    stick(CAMERA, pad.rightStickX, pad.rightStickY);
    auto trigger = [&](int which, float& value) {
      Steam::InputAnalogActionData_t data = steam->GetAnalogActionData(pad.handle, analog_[which]);
      value = data.bActive ? data.x : 0.0f;
      if (value != 0) {
        input.padMode = 1;
        padActivity = true;
      }
    };
    trigger(RTRIG, pad.rightTrigger);
    trigger(LTRIG, pad.leftTrigger);
    // Pads are visited in slot order, so when several are in use the last one wins: with input on
    // slots 2 and 5, slot 5 becomes active.
    if (padActivity) {
      activity_ = 1;
      input.activePad = &pad;
    }
  }
  // True while a pad is connected, even an idle one; HadActivity tells whether it was used.
  return n > 0;
}
VYR_CLASS(SteamInputSource, VyrInputSource)

}  // namespace Vyr
