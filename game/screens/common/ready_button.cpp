/*
 * Turns a state number into the button's label and background colour. The style object is created
 * once in the constructor and recoloured on each valid state change.
 */
#include "game/screens/common/ready_button.h"

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"

namespace {

constexpr uint32_t kNeutral = 0xff202020u;
constexpr uint32_t kGo = 0xff004000u;
constexpr uint32_t kStop = 0xff400000u;

// Indexed by State, so the order must match the enum: state 3 gives "ready_btn_cancel".
constexpr const char* kStateNames[] = {"not_selected", "ready", "endless_not_selected", "cancel", "play"};

}  // namespace

VYR_CLASS(DskReadyButton, Vyr::GUIButton)

DskReadyButton::DskReadyButton(std::string name)
    : Vyr::GUIButton(std::move(name), {10, 10, 0}, 0, 1.0f, true, false, {400, 40}) {
  style_ = new EmwGUIButtonParam("EmwGUIButtonParam");
  style_->autoSelectFontSize = true;
  InsertObject(style_.Get());
}

DskReadyButton::~DskReadyButton() = default;

void DskReadyButton::SetButtonStatus(uint8_t state) {
  state_ = state;
  if (state > PLAY) {
    Vyr::Log(Vyr::LOG_ERROR, "DskReadyButton::SetButtonStatus -> Unexpected State");
  } else {
    uint32_t colour = kNeutral;
    // Enabled is read at this moment; after enabling or disabling the button, set the status again
    // to refresh the colour.
    if (state == READY) colour = IsEnabled() ? kGo : kNeutral;
    if (state == CANCEL) colour = kStop;
    if (state == PLAY) colour = kGo;
    SetUseTable(true);
    SetLabel(std::string("ready_btn_") + kStateNames[state]);
    style_->activeBackground = colour;
  }
  DskGamepadHelpers::UpdatePadLabel(this);
}
