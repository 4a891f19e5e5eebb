/*
 * Holds one of two unrelated kinds of screen weakly and offers it through their shared selection
 * interface.
 */
#include "game/gamepad/character_selection_state.h"

#include "game/characters/character_change_gui.h"
#include "game/characters/character_select_gui.h"

GamepadCharacterSelection::GamepadCharacterSelection(GamepadController* owner, Vyr::Object* screen)
    : GamepadControllerState(owner), screen_(screen) {}

ICharacterSelectGUI* GamepadCharacterSelection::GetSelectGUI() const {
  // The reference stores a plain object, so each class is tried in turn; null means neither
  // matched or the screen is gone.
  if (auto* select = screen_.GetAs<DskCharacterSelectGUIBase>()) return select;
  return screen_.GetAs<DskCharacterChangeGUI>();
}

void GamepadCharacterSelection::Activate() { LogActivation("GamepadCharacterSelection", true); }

void GamepadCharacterSelection::Deactivate() { LogActivation("GamepadCharacterSelection", false); }
