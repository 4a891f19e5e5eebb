#pragma once
// The screens on which the player picks a saved hero before a run. The base loads the heroes of the
// screen's save slots, repairs what the content no longer has (look, run map, companions), orders
// them by their last save and carries out the ways off the screen both variants share; the
// single-player screen shows the save-slot list and the play, back and menu buttons.
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/characters/select_character_frame.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"

class DskGUIScreenTransition;

// What the gamepad navigation needs of any character selection screen.
class ICharacterSelectGUI {
  VYR_DECLARE_INTERFACE(ICharacterSelectGUI)
 public:
  // The screen's main buttons (play, quick play, custom play or confirm), disabled ones included.
  virtual std::vector<Vyr::WeakRef> GetPadButtons() = 0;
  virtual Vyr::GUIButton* GetBackButton() const = 0;
  // Each presses its button as a click would, when the button is enabled.
  virtual void PressBack() = 0;
  virtual void PressPlay() = 0;
};

namespace DskCharacterSelectGuiShared {

void InsertIntoApp(Vyr::AppObject* screen);
void RemoveFromApp(Vyr::Object* screen);
void Queue(DskGUIScreenTransition* transition);

}  // namespace DskCharacterSelectGuiShared
