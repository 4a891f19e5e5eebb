#pragma once
// The game-mode chooser over the main menu: the stick walks the enabled modes' play buttons side by
// side and drops to the back button below them; the pointer follows so that A plays or goes back.
#include "engine/core/ref_obj.h"
#include "game/screens/pad_input/focus_areas.h"

namespace Vyr {
class GUIButton;
class VyrController;
}  // namespace Vyr
class DskGameModeGUI;

class GamepadGameModeFocus {
 public:
  // Nothing while inactive; the chooser must live. B closes the chooser; without a live option the
  // first enabled one takes the focus; one move per push of the stick.
  void HandleInput(const Vyr::VyrController& controller);
  // The focus goes to the button (none: no focus) and the pointer onto it.
  void SelectOption(Vyr::GUIButton* button);
  void FocusFirstOption();
  DskGameModeGUI* GetGUI() const;
  Vyr::GUIButton* GetLastOption() const;

  Vyr::WeakRef gameModeGUI;
  GamepadAreaOfInterestComponent focusArea;
  Vyr::WeakRef lastOption;
  bool held = false;
  bool active = false;
};
