#pragma once
// The main menu's navigation: the stick moves a focus over the menu buttons, one button per push;
// X opens the Twitch link window and View the feedback window. While the game-mode chooser, the
// statistics, a Twitch window or the feedback window is open, that part of the menu has the focus.
#include "engine/core/ref_obj.h"
#include "game/screens/pad_input/focus_areas.h"
#include "game/screens/gamepad/game_mode_focus.h"
#include "game/screens/gamepad/gamepad_controller.h"

class DskMainMenuGUI;

class GamepadStateMainMenu : public GamepadControllerState {
 public:
  enum Area : int { AREA_NONE = 0, AREA_MENU = 1, AREA_GAMEMODE = 2, AREA_STATISTICS = 3, AREA_TWITCH = 4,
                    AREA_FEEDBACK = 5 };

  using GamepadControllerState::GamepadControllerState;
  void Activate() override;
  void Deactivate() override;
  void Update(float dt) override;

  // Leaving the menu remembers the focused button; coming back focuses it again.
  void SetArea(int value);
  // One step of the focus along the direction; after the Twitch button had it, back to the first button.
  void Move(float dirX, float dirY);
  // The enabled buttons, Multiplayer first and the Twitch button last.
  void RebuildMenuPoints();
  DskMainMenuGUI* GetMenu() const;

  int area = AREA_MENU;
  bool stickHeld = false;
  Vyr::WeakRef mainMenuGUI;
  Vyr::WeakRef twitchButton;
  Vyr::WeakRef lastFocus;
  GamepadAreaOfInterestComponent menuFocus;
  GamepadGameModeFocus gameModeFocus;
};
