#pragma once
// A hero's details over the screen below them, in three areas side by side: the artifacts and
// torments on the left, the run's progress bar in the middle (when shown) and the deck's cards on the
// right. The stick moves inside the focused area and, pushed on where nothing lies further, hands the
// focus to the neighbouring area; the shoulder buttons step through the party, B and View close.
// Done once the details screen is gone.
#include <cstdint>

#include "engine/core/ref_obj.h"
#include "game/screens/pad_input/focus_areas.h"
#include "game/screens/gamepad/gamepad_controller.h"

namespace Vyr {
class GUIScrollbar;
class GUIWidget;
class VyrController;
}  // namespace Vyr
class DskCardList;
class DskCharacterDetailsGUI;
struct DskProgressBarPadNavigator;

// The torment icons and the artifact buttons of the details' left window; one move per push.
struct GamepadDetailsItemsFocus {
  void HandleInput(const Vyr::VyrController& controller);
  void RebuildPoints();

  Vyr::WeakRef gui;
  GamepadAreaOfInterestComponent points;
  bool held = false;
  bool active = false;
  bool leaveRequested = false;
};

// The rows of the deck list: a held stick moves again every 0.2 s, and the list scrolls with the
// focused row.
struct GamepadDetailsCardsFocus {
  static constexpr float kRepeatSeconds = 0.2f;
  // The list scrolls while the focused row is closer than this many row heights to a visible edge.
  static constexpr float kEdgeRows = 3.0f;

  void HandleInput(const Vyr::VyrController& controller);
  void RebuildPoints();
  // One row height towards keeping the current row inside the visible part; the pointer follows.
  void ScrollToCurrent(Vyr::GUIWidget* container, Vyr::GUIScrollbar* scroll);

  Vyr::WeakRef list;
  GamepadAreaOfInterestComponent points;
  bool held = false;
  float repeatTimer = 0;
  // The list's content offset: the rows' points stand where the list draws them.
  float contentOffset = 0;
  bool active = false;
  bool leaveRequested = false;
};

class GamepadCharacterDetails : public GamepadControllerState {
 public:
  enum Focus : int32_t { FOCUS_NONE = 0, FOCUS_PROGRESS = 1, FOCUS_ITEMS = 2, FOCUS_CARDS = 3 };
  static constexpr const char* kSwitchSound = "sound\\btn_click.ogg";

  GamepadCharacterDetails(GamepadController* owner, DskCharacterDetailsGUI* details);
  void Activate() override;
  void Deactivate() override;
  void Update(float dt) override;
  bool IsFinished() override;
  DskCharacterDetailsGUI* GetDetails() const;

  // An area that has nothing to focus is refused and the focus stays; 0 is always taken.
  void SetFocus(int32_t area);

  int32_t focus = FOCUS_NONE;
  GamepadDetailsItemsFocus itemsFocus;
  GamepadDetailsCardsFocus cardsFocus;
  // The bar's own navigator; null when the details show no bar. The bar owns it.
  DskProgressBarPadNavigator* progressFocus = nullptr;

 private:
  void HandleButtons(const Vyr::VyrController& controller);
  void OnHeroSwitched();
  // The progress bar when there is one, else the cards.
  int32_t FirstArea() const { return progressFocus ? FOCUS_PROGRESS : FOCUS_CARDS; }

  Vyr::WeakRef detailsGUI_;
};
