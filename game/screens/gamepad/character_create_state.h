#pragma once
// Hero creation with the pad: the stick walks a highlight over the class grid and the outfit list,
// and running against an edge of either hands the focus to the floating widgets around them (the
// screen's buttons, the deck button, the torment button and the starting artifacts), where it moves
// from widget to widget until it lands on the grid or the list again. B leaves the screen, Y creates
// the hero at once, the menu button opens the pause menu.
#include <cstdint>
#include <utility>

#include "engine/core/ref_obj.h"
#include "game/screens/pad_input/focus_areas.h"
#include "game/screens/gamepad/gamepad_controller.h"

namespace Vyr {
class VyrController;
}  // namespace Vyr
class DskCharacterCreateGUI;
class DskOutfitList;
class DskSelectClassFrameGrid;

// The highlight's walk over the class grid, row by row in child order.
class GamepadClassGridNavigator {
 public:
  // Entering a grid without a highlight puts it on the selected class and the pointer on it; a grid
  // that kept its highlight keeps it.
  void SetActive(bool value, DskSelectClassFrameGrid* target);
  // False when the stick ran against the upper, right or lower edge: the focus should leave the grid.
  // One move per push; the pointer follows the highlight every frame.
  bool HandleInput(const Vyr::VyrController& controller);
  // Directions as GetStickDpadDirection gives them; false without a highlighted button in the grid.
  bool IsAtEdge(int32_t direction);
  void PointerToHighlighted();
  DskSelectClassFrameGrid* GetGrid() const;

  Vyr::WeakRef grid;
  bool active = false;
  // The first move waits until the stick has been centred once.
  bool held = true;
};

// The highlight over the outfit list; the state reads the stick for it.
class GamepadOutfitListNavigator {
 public:
  // Entering always puts the highlight back on the chosen outfit.
  void SetActive(bool value, DskOutfitList* target);
  // Up at the first item, down at the last; nothing else is an edge of the list.
  bool IsAtEdge(int32_t direction);
  void PointerToHighlighted();
  DskOutfitList* GetList() const;

  Vyr::WeakRef list;
  bool active = false;
  bool held = true;
};

class GamepadCharacterCreate : public GamepadControllerState {
 public:
  enum Focus : int32_t { FOCUS_NONE = 0, FOCUS_CLASS_GRID = 1, FOCUS_OUTFIT_LIST = 2, FOCUS_FLOATING = 3 };

  explicit GamepadCharacterCreate(GamepadController* owner);
  void Activate() override;
  void Deactivate() override;
  void Update(float dt) override;

  DskCharacterCreateGUI* GetCreateGUI() const;
  int32_t GetFocus() const { return focus_; }

  GamepadAreaOfInterestComponent floatingFocus;
  GamepadClassGridNavigator gridNav;
  GamepadOutfitListNavigator outfitNav;

 private:
  void SetFocus(int32_t area);
  // The stick ran off the grid or the list: the focus goes to the floating widgets when one lies
  // that way, the move itself made by the floating area in the same frame.
  void LeaveToFloating(const Vyr::VyrController& controller);
  void MoveFloating(std::pair<float, float> direction);
  void RebuildFloatingPoints();
  void OutfitListInput(const Vyr::VyrController& controller);
  void FloatingInput(const Vyr::VyrController& controller);

  int32_t focus_ = FOCUS_NONE;
  bool stickHeld_ = false;
  Vyr::WeakRef createGUI_;
  Vyr::WeakRef outfitList_;
  Vyr::WeakRef classGrid_;
};
