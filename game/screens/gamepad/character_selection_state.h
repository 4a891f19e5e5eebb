#pragma once
// The character selection screens' navigation (hero select in single player and co-op, hero
// change): the stick moves one step per push between the back button, the save-slot list, the
// create button, the screen's main buttons and the details panel's buttons; B goes back, Y plays,
// RB ticks every slot and X ticks the highlighted one.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/screens/gamepad/gamepad_controller.h"

namespace Vyr {
class GUIWidget;
}  // namespace Vyr
class DskCharacterDetailsBaseFrame;
class DskSelectCharacterFrame;
class GamepadScopedInput;
class ICharacterSelectGUI;

class GamepadCharacterSelection : public GamepadControllerState {
 public:
  enum Focus : int32_t {
    FOCUS_NONE = 0,
    FOCUS_BACK = 1,
    FOCUS_LIST = 2,
    FOCUS_CREATE = 3,
    FOCUS_MAIN = 4,
    FOCUS_DETAILS = 5,
  };
  // Where the pointer rests below the slot frame's top while the list has the focus.
  static constexpr float kListPointerY = 40;

  // `screen` is a selection screen or the hero change screen; its slot and details frames are
  // taken now.
  GamepadCharacterSelection(GamepadController* owner, Vyr::Object* screen);
  void Activate() override;
  void Deactivate() override;
  void Update(float dt) override;

  // The screen while it lives, or null.
  Vyr::Object* GetScreen() const { return screen_.GetAs<Vyr::Object>(); }
  ICharacterSelectGUI* GetSelectGUI() const;
  DskSelectCharacterFrame* GetSlotFrame() const;
  DskCharacterDetailsBaseFrame* GetDetailsFrame() const;
  int32_t GetFocus() const { return focus_; }
  Vyr::GUIWidget* GetFocused() const { return focused_.GetAs<Vyr::GUIWidget>(); }
  const std::vector<Vyr::WeakRef>& GetMainButtons() const { return mainButtons_; }
  const std::vector<Vyr::WeakRef>& GetDetailsButtons() const { return detailsButtons_; }

  // Enters `focus` as activation restores it; the same focus again only when forced.
  void SetFocus(int32_t focus, bool force = false);

 private:
  // Sets up `focus_` (as activation or entering it does); `fromDetails` focuses the last main button.
  void EnterFocus(bool fromDetails);
  // The list highlight goes to the selected hero's item, which is scrolled into view.
  void HighlightSelected();
  void ClearHighlight();
  void RebuildMainButtons();
  void RebuildDetailsButtons();
  // A retire prompt or a join popup over the screen takes the input.
  bool WindowOpen() const;
  void Move(int32_t direction);
  void MoveInList(int32_t direction);
  void HandleButtons(const GamepadScopedInput& input);
  // The centre of the focused widget, the list's head for the list, else the screen's centre.
  std::pair<float, float> PointerTarget() const;

  Vyr::WeakRef screen_;
  Vyr::WeakRef slotFrame_;
  Vyr::WeakRef detailsFrame_;
  int32_t focus_ = FOCUS_NONE;
  int32_t heldBefore_ = 0;
  int32_t held_ = 0;
  std::vector<Vyr::WeakRef> mainButtons_;
  std::vector<Vyr::WeakRef> detailsButtons_;
  Vyr::WeakRef createButton_;
  Vyr::WeakRef focused_;
};
