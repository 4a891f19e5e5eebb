/*
 * Decides on each update which part of the main menu holds the pad focus and routes the input
 * there. Update picks an area from the windows it finds, and SetArea runs the leaving steps of the
 * old area and the entering steps of the new one. In the menu area the stick goes through Move,
 * which rebuilds the button points before stepping. lastFocus carries the focused button across
 * area changes, so it has to be stored before the points are rebuilt.
 */
#include "game/screens/gamepad/main_menu_state.h"

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/statistics_frame.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/gamepad/gui_areas.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/disclaimer_window.h"
#include "game/screens/run_screens/twitch_claim_window.h"
#include "game/screens/run_screens/twitch_email_window.h"
#include "launcher/app/app.h"
#include "launcher/app/visualisation_layer.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/side_button.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"

using DskGamepadHelpers::FindChildOf;

namespace {

using Pad = Vyr::VyrController;

// Seconds the side button stays out, as when the pointer is on it; a negative time pulls it in.
constexpr float kSideButtonShown = 2.0f, kSideButtonHidden = -1.0f;

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

// The launcher's side button is kept by the application object.
void SetSideButtonShownTime(float seconds) {
  // Without an application object, or with a feedback button of another type, nothing happens.
  OrvApp* app = OrvApp::Instance();
  if (auto* side = app ? Vyr::Cast<OrvSideButton>(app->GetFeedbackButton()) : nullptr) side->shownTime = seconds;
}

}  // namespace

DskMainMenuGUI* GamepadStateMainMenu::GetMenu() const { return mainMenuGUI.GetAs<DskMainMenuGUI>(); }

void GamepadStateMainMenu::Activate() {
  if (Vyr::Object* found = OrvApp::Instance() ? OrvApp::Instance()->FindObject(nullptr, DskMainMenuGUI::StaticClass())
                                              : nullptr)
    mainMenuGUI = Vyr::Cast<DskMainMenuGUI>(found);
  // The menu reference has to be set first, because entering the area collects that menu's
  // buttons. On a first activation area is already AREA_MENU, so this returns at once and the
  // first menu update without a current point collects them through Move.
  SetArea(AREA_MENU);
  Input().padCursorSpeed = 0;
  LogActivation("GamepadStateMainMenu", true);
}

void GamepadStateMainMenu::Deactivate() {
  // Only the remembered button is forgotten. area and menuFocus keep their values, so activating
  // again in the same area skips the entering steps.
  lastFocus = Vyr::WeakRef();
  LogActivation("GamepadStateMainMenu", false);
}

void GamepadStateMainMenu::SetArea(int value) {
  if (value == area) return;
  switch (area) {
    case AREA_MENU:
      if (menuFocus.current) lastFocus = menuFocus.current->widget;
      SetSideButtonShownTime(kSideButtonHidden);
      Vyr::Log(4, "Left: Menu");
      break;
    case AREA_GAMEMODE:
      gameModeFocus.active = false;
      Vyr::Log(4, "Leave: Gamemode");
      break;
    case AREA_STATISTICS:
      Vyr::Log(4, "Leave: Statistics");
      break;
    case AREA_TWITCH:
      Vyr::Log(4, "Leave: Twitch");
      break;
    case AREA_FEEDBACK:
      Vyr::Log(4, "Leave: Feedback");
      break;
    default:
      break;
  }
  area = value;
  DskMainMenuGUI* menu = GetMenu();
  switch (area) {
    case AREA_MENU:
      RebuildMenuPoints();
      // Searched in the points just rebuilt. A button disabled in the meantime is not among them,
      // and the focus stays as RebuildMenuPoints left it.
      if (lastFocus.GetAs<Vyr::Object>())
        if (auto point = menuFocus.FindPoint(lastFocus.GetAs<Vyr::Object>())) menuFocus.SetCurrent(point);
      Vyr::Log(4, "Focus: Menu");
      break;
    case AREA_GAMEMODE:
      gameModeFocus.gameModeGUI = FindChildOf<DskGameModeGUI>(menu);
      gameModeFocus.active = true;
      Vyr::Log(4, "Focus: Gamemode");
      break;
    case AREA_STATISTICS:
      if (auto* statistics = FindChildOf<DskStatisticsFrame>(menu)) statistics->RebuildPadNavigation(true);
      Vyr::Log(4, "Focus: Statistics");
      break;
    case AREA_TWITCH:
      if (auto* window = FindChildOf<Vyr::GUIFrame>(DskGameCommonGUI::Instance())) {
        // Rebuilt before the email window's input field is added, so that the field joins the new
        // set of targets.
        window->RebuildPadNavigation(true);
        if (Vyr::Cast<DskTwitchEmailWindow>(window)) window->AddPadTarget("Input", nullptr, 0, 0, 0, 0, 0, 0);
      }
      Vyr::Log(4, "Focus: Twitch");
      break;
    case AREA_FEEDBACK:
      Vyr::Log(4, "Focus: Feedback");
      break;
    default:
      break;
  }
}

void GamepadStateMainMenu::RebuildMenuPoints() {
  menuFocus.ClearPoints();
  DskMainMenuGUI* menu = GetMenu();
  if (!menu) return;
  using Menu = DskMainMenuGUI;
  for (Menu::Button id : {Menu::MULTIPLAYER, Menu::SINGLEPLAYER, Menu::STATISTICS, Menu::ALMANAC, Menu::OPTIONS,
                          Menu::BACK, Menu::EXIT, Menu::TWITCH})
    if (Vyr::GUIButton* button = menu->GetButton(id); button && button->IsEnabled()) menuFocus.AddWidget(button);
  twitchButton = menu->GetButton(Menu::TWITCH);
  if (!menuFocus.points.empty() && !menuFocus.current) menuFocus.FocusFirst();
}

void GamepadStateMainMenu::Move(float dirX, float dirY) {
  RebuildMenuPoints();
  // lastFocus still holds the button from the previous step here, as Update stores the new one
  // after Move. The two also compare equal when both are empty, which starts at the first button.
  if (lastFocus.GetAs<Vyr::Object>() == twitchButton.GetAs<Vyr::Object>())
    menuFocus.FocusFirst();
  else
    menuFocus.SetCurrent(menuFocus.FindNext(dirX, dirY));
  menuFocus.DrawDebug(dirX, dirY);
}

void GamepadStateMainMenu::Update(float) {
  DskMainMenuGUI* menu = GetMenu();
  // Passing through AREA_NONE runs the leaving steps, so the side button is pulled in and the
  // focused button is remembered for when pad mode returns.
  if (!Input().padMode || !menu) {
    SetArea(AREA_NONE);
    return;
  }
  OrvApp* app = OrvApp::Instance();
  // A notice over everything: the menu waits until it is answered.
  if (FindChildOf<DskDisclaimerWindow>(app)) return;
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  int next = AREA_MENU;
  // The order is the priority: with statistics and the feedback window both present, statistics
  // gets the focus.
  if (FindChildOf<DskStatisticsFrame>(menu))
    next = AREA_STATISTICS;
  else if (FindChildOf<DskGameModeGUI>(menu))
    next = AREA_GAMEMODE;
  else if (FindChildOf<DskTwitchEmailWindow>(common) || FindChildOf<DskTwitchClaimWindow>(common))
    next = AREA_TWITCH;
  else if (OrvFeedbackWindow::Instance())
    next = AREA_FEEDBACK;
  SetArea(next);
  const Pad* pad = Input().activePad;
  if (!pad) return;
  if (area == AREA_MENU) {
    GamepadScopedInput input(*pad);
    if (input.Pressed(Pad::BUTTON_X) && !menu->HasWindowOver()) menu->OpenTwitchWindow();
    if (input.Pressed(Pad::BUTTON_BACK) && app && !FindChildOf<OrvFeedbackWindow>(app)) {
      // The strong reference holds the new window until the application has been given it.
      Vyr::StrongRef<OrvFeedbackWindow> feedback(new OrvFeedbackWindow("feedback"));
      app->InsertObject(feedback.Get());
    }
  }
  if (OrvVisualisationLayer* layer = OrvVisualisationLayer::Instance())
    menuFocus.debugLayer = layer->GetShow() ? Vyr::WeakRef(layer) : Vyr::WeakRef();
  if (area == AREA_MENU) {
    // Set again on each menu update, so the time does not run out while the menu has the focus.
    SetSideButtonShownTime(kSideButtonShown);
    if (menuFocus.current && !menuFocus.current->IsAlive()) menuFocus.SetCurrent(std::nullopt);
    const auto [dirX, dirY] = GetStickDirection(*pad);
    if (dirX == 0 && dirY == 0) {
      stickHeld = false;
      // With the stick centred and no current point, as after a focused button died, a step
      // without direction picks one.
      if (!menuFocus.current) Move(dirX, dirY);
    } else if (!stickHeld) {
      stickHeld = true;
      Move(dirX, dirY);
    }
    if (menuFocus.current) lastFocus = menuFocus.current->widget;
    menuFocus.MovePointerToCurrent();
  }
  if (area == AREA_GAMEMODE && gameModeFocus.GetGUI()) gameModeFocus.HandleInput(*pad);
}
