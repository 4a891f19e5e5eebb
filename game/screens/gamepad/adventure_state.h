#pragma once
// The navigation of the screens between battles: the party screens, the reward screen and the
// location screen. The focus is on the bars and the screen's controls (GUI), on the communication
// menu, or on the rewards of a reward layout the reward or location screen shows (Reward); while a
// layout shows, only its rewards can be reached.
#include "engine/core/ref_obj.h"
#include "game/screens/pad_input/focus_areas.h"
#include "game/screens/gamepad/gamepad_controller.h"
#include "game/screens/gamepad/gui_areas.h"

class DskGameLobbyGUI;
class DskLocationGUI;
class DskRewardGUI;
class DskRewardLayout;

namespace Vyr {
class VyrController;
}  // namespace Vyr

// The rewards of a reward layout and its back button.
class GamepadRewardArea {
 public:
  // The layout's rewards in its order, then its back button; nothing once the layout is gone.
  void RebuildPoints();
  // The stick moves the focus once per push, leaving a card set that navigates itself alone.
  void MoveByStick(const Vyr::VyrController& controller);
  DskRewardLayout* GetLayout() const;

  Vyr::WeakRef layout;
  bool stickHeld = false;
  bool active = false;
  GamepadAreaOfInterestComponent points;
};

class GamepadStateAdventure : public GamepadControllerState {
 public:
  enum Focus : int { FOCUS_NONE = 0, FOCUS_GUI = 1, FOCUS_COMMUNICATION = 2, FOCUS_REWARD = 3 };

  // `layersOff` lets the GUI focus move over all points regardless of layer (the party screens).
  GamepadStateAdventure(GamepadController* owner, bool layersOff);

  // Finds the screens shown; the rewards take the focus while a layout shows, else the GUI.
  void Activate() override;
  void Deactivate() override;
  void Update(float dt) override;

  // Logs leaving the old area and entering the new one; leaving the communication menu closes it.
  void SetFocus(int area);
  bool IsFocusAvailable(int area) const;
  // The layout shown by the screen becomes the reward area's, and the rewards take the focus.
  void FindRewardLayout(Vyr::Object* screen);
  // The bar's points rebuilt and the one of `widget` made current (none clears it): the party
  // screen's request to focus one of its widgets, heard while the GUI area has the focus.
  void FocusLobbyWidget(Vyr::Object* widget);

  int GetFocus() const { return focus_; }
  DskLocationGUI* GetLocationScreen() const;
  DskRewardGUI* GetRewardScreen() const;
  DskGameLobbyGUI* GetPartyScreen() const;
  DskRewardLayout* GetRewardLayout() const;

  GamepadGuiArea gui;
  GamepadCommunicationArea communication;
  GamepadRewardArea reward;

 private:
  // The buttons of the frame: communication, Continue or Ready (PAD_Y), the party screen's back
  // out (PAD_B) and the hero's details (PAD_VIEW).
  void HandleInput(const Vyr::VyrController& controller);
  void PartyBack(DskGameLobbyGUI* party);
  // PAD_B backs out of the layout, PAD_X opens a companion's details; the pad's up and down open
  // the almanac and the deck.
  void RewardInput(const Vyr::VyrController& controller);
  // A card choice of the location: the grid navigates itself, the pad's up and down still open the
  // almanac and the deck.
  void CardChoiceInput(const Vyr::VyrController& controller, Vyr::Object* cardsFrame);

  int focus_ = FOCUS_NONE;
  Vyr::WeakRef locationScreen_;
  Vyr::WeakRef rewardScreen_;
  Vyr::WeakRef rewardLayout_;
  Vyr::WeakRef partyScreen_;
};
