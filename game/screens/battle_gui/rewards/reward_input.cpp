/*
 * Reads clicks and hotkeys for reward offers from the root's input state, testing the keyboard
 * focus first so that typing in an input box takes no reward.
 */
#include "game/screens/battle_gui/rewards/reward_input.h"

#include "engine/gui/gui_inputbox.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"

namespace {

constexpr int kLeftButton = 1;

}  // namespace

Vyr::InputState* DskRewardInput() {
  Vyr::Root* root = Vyr::Root::Instance();
  return root ? &root->GetInputState() : nullptr;
}

bool DskRewardKeysFree() { return !Vyr::Cast<Vyr::GUIInputbox>(Vyr::GUIWidget::GetFocus()); }

bool DskRewardOfferTaken(bool over, int32_t hotkey) {
  Vyr::InputState* input = DskRewardInput();
  // Without a root there is no input state, and nothing is taken.
  if (!input || !DskRewardKeysFree()) return false;
  const bool clicked = over && (input->keys[kLeftButton] & Vyr::KEY_RELEASED) && !input->blocked;
  return clicked || (hotkey != 0 && input->IsKeyPressed(hotkey));
}
