#pragma once
// The almanac's navigation over the screen below it: the shoulder buttons step through the sections,
// back closes the almanac. In the cards the directional pad opens the class box and the stick walks
// its open list (while it is closed the card grid's own pad input has the cards); in the artifacts
// the stick walks the artifacts and the list scrolls after the focus. Done once the almanac is gone.
#include "engine/core/ref_obj.h"
#include "game/screens/pad_input/focus_areas.h"
#include "game/screens/gamepad/gamepad_controller.h"

namespace Vyr {
class GUIScrollbar;
class VyrController;
}  // namespace Vyr

class DskAlmanacCardsWidget;
class DskAlmanacGUI;
class DskScrollableWidgetList;
class OrvWidgetList;

class GamepadStateAlmanac : public GamepadControllerState {
 public:
  // A held stick moves the focus again after this long.
  static constexpr float kRepeatDelay = 0.2f;

  GamepadStateAlmanac(GamepadController* owner, DskAlmanacGUI* almanac);
  void Activate() override;
  void Deactivate() override;
  void Update(float dt) override;
  bool IsFinished() override;
  DskAlmanacGUI* GetAlmanac() const;

  void HandleButtons(const Vyr::VyrController& controller);
  void CardsUpdate(float dt, const Vyr::VyrController& controller);
  // One move per push of the stick, again every 0.2 s while it is held; the pointer follows the focus.
  void ItemsUpdate(float dt, const Vyr::VyrController& controller);
  void Move(float dirX, float dirY);
  void RebuildChoicePoints();
  void RebuildArtifactPoints();
  // Scrolls the list by one point height while the focused point is within one height of its edges.
  void ScrollToCurrent(OrvWidgetList* list, Vyr::GUIScrollbar* scrollbar);
  void CloseChoiceList();
  // The shown content when it is the artifacts list (any scrollable list), else null.
  DskScrollableWidgetList* GetArtifactsList() const;
  // The shown content when it is the cards section, else null.
  DskAlmanacCardsWidget* GetCardsWidget() const;
  bool IsChoiceListOpen() const;

  bool held = false;
  float contentOffset = 0;
  float repeatTimer = 0;
  GamepadAreaOfInterestComponent itemsFocus;

 private:
  Vyr::WeakRef almanacGUI_;
};
