/*
 * Drives the location, reward and party screens from a gamepad. One focus value says which area
 * has the pad: the screen's own widgets, the communication menu or a reward layout. Each Update
 * first settles the focus from what is on screen, then reads the buttons, which may move the focus
 * again, and only then switches the areas on or off and steps them. Activate finds the three
 * screens and must run before Update has anything to steer; a reward layout is searched for later,
 * inside the location or reward screen.
 */
#include "game/screens/gamepad/adventure_state.h"

#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/run_screens/battle_ended_frame.h"
#include "game/screens/run_screens/companion_reward_widget.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/torment_screens/endless_modifier_select_gui.h"
#include "launcher/app/app.h"
#include "launcher/app/visualisation_layer.h"

using DskGamepadHelpers::FindChildOf;

namespace {

using Pad = Vyr::VyrController;

// Indexed by the focus value, so the order must follow the FOCUS_ constants; SetFocus checks the
// range before it logs a name.
const char* const kAreaNames[] = {nullptr, "GUI", "Communication", "Reward"};

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

// The party screen hears its button as a click would tell it.
void ActivateLobbyButton(DskGameLobbyGUI* party, Vyr::GUIWidget* button, int32_t id) {
  DskGamepadHelpers::PressWidget(button);
  // The event lives on the stack and is valid only until ProcessEvent returns.
  Vyr::Event activated(&Vyr::GUIEventActivated, id, button);
  party->ProcessEvent(&activated);
}

}  // namespace

DskRewardLayout* GamepadRewardArea::GetLayout() const { return layout.GetAs<DskRewardLayout>(); }

// Clearing comes before the layout check, so a layout that has gone leaves an empty list rather
// than points to its old widgets.
void GamepadRewardArea::RebuildPoints() {
  points.ClearPoints();
  DskRewardLayout* shown = GetLayout();
  if (!shown) return;
  for (const auto& choice : shown->GetChoiceWidgets()) points.AddWidget(choice.Get());
  points.AddWidget(shown->GetBackButton());
}

void GamepadRewardArea::MoveByStick(const Vyr::VyrController& controller) {
  const auto [dirX, dirY] = GetStickDirection(controller);
  if (!points.WantsStickStep(dirX, dirY, stickHeld)) return;
  // The points are rebuilt only when a step is due, so the step runs over the widgets the layout
  // has now.
  RebuildPoints();
  points.StepTo(dirX, dirY);
}

GamepadStateAdventure::GamepadStateAdventure(GamepadController* owner, bool layersOff) : GamepadControllerState(owner) {
  gui.points.layersOff = layersOff;
}

DskLocationGUI* GamepadStateAdventure::GetLocationScreen() const { return locationScreen_.GetAs<DskLocationGUI>(); }
DskRewardGUI* GamepadStateAdventure::GetRewardScreen() const { return rewardScreen_.GetAs<DskRewardGUI>(); }
DskGameLobbyGUI* GamepadStateAdventure::GetPartyScreen() const { return partyScreen_.GetAs<DskGameLobbyGUI>(); }
DskRewardLayout* GamepadStateAdventure::GetRewardLayout() const { return rewardLayout_.GetAs<DskRewardLayout>(); }

void GamepadStateAdventure::Activate() {
  LogActivation("GamepadStateAdventure", true);
  locationScreen_ = FindChildOf<DskLocationGUI>(OrvApp::Instance());
  rewardScreen_ = FindChildOf<DskRewardGUI>(OrvApp::Instance());
  partyScreen_ = FindChildOf<DskGameLobbyGUI>(OrvApp::Instance());
  gui.locationScreen = locationScreen_;
  gui.rewardScreen = rewardScreen_;
  gui.partyScreen = partyScreen_;
  Input().padCursorSpeed = 0;
  // No search for a layout happens here: only one remembered from before gives FOCUS_REWARD, and a
  // new one is found by the next Update.
  SetFocus(GetRewardLayout() ? FOCUS_REWARD : FOCUS_GUI);
}

void GamepadStateAdventure::Deactivate() {
  // Going through SetFocus also closes a communication menu that still holds the focus.
  SetFocus(FOCUS_NONE);
  LogActivation("GamepadStateAdventure", false);
}

// Leaving FOCUS_COMMUNICATION by any route closes its menu, so callers need not do it. Setting the
// focus it already has does nothing, not even a log line.
void GamepadStateAdventure::SetFocus(int area) {
  if (area == focus_) return;
  if (focus_ == FOCUS_COMMUNICATION)
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance(); common && common->IsCommunicationMenuOpen())
      common->CloseCommunicationMenu();
  if (focus_ > FOCUS_NONE && focus_ <= FOCUS_REWARD) Vyr::Log(4, "Left: %s", kAreaNames[focus_]);
  focus_ = area;
  if (focus_ > FOCUS_NONE && focus_ <= FOCUS_REWARD) Vyr::Log(4, "Focus: %s", kAreaNames[focus_]);
}

// Without a pad only FOCUS_NONE is open, and a shown layout admits only FOCUS_REWARD. Otherwise
// every area passes, FOCUS_REWARD included, so with a pad and no layout Update goes from
// FOCUS_NONE to FOCUS_REWARD and, one frame later, to FOCUS_GUI.
bool GamepadStateAdventure::IsFocusAvailable(int area) const {
  if (!Input().activePad) return area == FOCUS_NONE;
  if (GetRewardLayout()) return area == FOCUS_REWARD;
  return true;
}

// A null screen or a failed search clears the remembered layout and leaves the focus alone. On
// success the reward area gets the layout before the focus moves to it.
void GamepadStateAdventure::FindRewardLayout(Vyr::Object* screen) {
  rewardLayout_ = screen ? Vyr::Cast<DskRewardLayout>(screen->FindObject(nullptr, DskRewardLayout::StaticClass()))
                         : nullptr;
  if (!GetRewardLayout()) return;
  reward.layout = rewardLayout_;
  SetFocus(FOCUS_REWARD);
}

void GamepadStateAdventure::FocusLobbyWidget(Vyr::Object* widget) {
  // Rebuilding first lets FindPoint see a widget that has only just appeared.
  gui.RebuildPoints();
  gui.points.SetCurrent(gui.points.FindPoint(widget));
}

void GamepadStateAdventure::Update(float dt) {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  if (!Input().padMode || GamepadWindowOverScreens(common)) {
    SetFocus(FOCUS_NONE);
    return;
  }
  Vyr::VyrController* pad = Input().activePad;
  if (DskLocationGUI* location = GetLocationScreen())
    if (Vyr::Object* cardsFrame = location->FindObject(nullptr, DskCardsFrame::StaticClass())) {
      // While cards are being chosen no area has the focus, and the pad's buttons go to
      // CardChoiceInput alone.
      SetFocus(FOCUS_NONE);
      if (pad) CardChoiceInput(*pad, cardsFrame);
      return;
    }
  // A layout the location shows is not forgotten for the reward screen that may still be leaving.
  if (!GetRewardLayout())
    if (DskLocationGUI* location = GetLocationScreen()) FindRewardLayout(location);
  // Checked again because the location may just have supplied a layout, which then wins over the
  // reward screen's.
  if (!GetRewardLayout())
    if (DskRewardGUI* rewards = GetRewardScreen()) FindRewardLayout(rewards);
  // One transition is made per frame: a focus set in one case is judged by its own case in the
  // next Update.
  switch (focus_) {
    case FOCUS_NONE:
      if (IsFocusAvailable(FOCUS_REWARD))
        SetFocus(FOCUS_REWARD);
      else if (IsFocusAvailable(FOCUS_GUI))
        SetFocus(FOCUS_GUI);
      break;
    case FOCUS_COMMUNICATION:
      if (!common || !common->IsCommunicationMenuOpen()) SetFocus(GetRewardScreen() ? FOCUS_REWARD : FOCUS_GUI);
      break;
    case FOCUS_REWARD:
      if (!GetRewardLayout()) SetFocus(FOCUS_GUI);
      break;
    default:
      break;
  }
  if (!pad) return;
  // Buttons come before the areas are switched, so a focus they change takes effect in this same
  // frame.
  HandleInput(*pad);
  gui.SetActive(focus_ == FOCUS_GUI);
  communication.SetActive(focus_ == FOCUS_COMMUNICATION);
  // Points are rebuilt when the reward area gains or loses the focus, not every frame; in between,
  // MoveByStick refreshes them.
  if ((focus_ == FOCUS_REWARD) != reward.active) {
    reward.active = focus_ == FOCUS_REWARD;
    reward.RebuildPoints();
    if (!reward.points.points.empty()) reward.points.FocusFirst();
  }
  // The debug view draws the points of the active areas while it shows.
  OrvVisualisationLayer* layer = OrvVisualisationLayer::Instance();
  Vyr::WeakRef shown(layer && layer->GetShow() ? layer : nullptr);
  gui.points.debugLayer = gui.active ? shown : Vyr::WeakRef();
  communication.debugLayer = communication.active ? shown : Vyr::WeakRef();
  reward.points.debugLayer = reward.active ? shown : Vyr::WeakRef();
  // This stands after the switching above, so that losing the focus still turns the areas off.
  if (focus_ == FOCUS_NONE) return;
  gui.Update(*pad);
  communication.Update(dt, *pad);
  if (reward.active) {
    RewardInput(*pad);
    reward.MoveByStick(*pad);
    if (reward.active) reward.points.MovePointerToCurrent();
  }
}

void GamepadStateAdventure::CardChoiceInput(const Vyr::VyrController& controller, Vyr::Object* cardsFrame) {
  GamepadScopedInput input(controller);
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  // Down wins when both directions are pressed, so only one window opens.
  const bool deck = input.Pressed(Pad::BUTTON_DPAD_DOWN), almanac = !deck && input.Pressed(Pad::BUTTON_DPAD_UP);
  if (!deck && !almanac) return;
  auto* frame = Vyr::Cast<DskCardsFrame>(cardsFrame);
  if (CardGrid* grid = frame ? frame->GetGrid() : nullptr) grid->SetHighlighted(nullptr);
  if (!common) return;
  if (deck)
    common->ShowCards();
  else
    common->ShowAlmanacWithDefaultCharacter();
}

void GamepadStateAdventure::HandleInput(const Vyr::VyrController& controller) {
  GamepadScopedInput input(controller);
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  const bool talk = common && common->IsCommunicationAvailable();
  if (talk && input.Pressed(Pad::BUTTON_RIGHT_SHOULDER)) {
    // With the menu already open this closes it, and SetFocus changes nothing; the next Update
    // sees the closed menu and moves the focus on.
    common->ToggleCommunicationMenu();
    SetFocus(FOCUS_COMMUNICATION);
  }
  // While the selector is open, B leaves the menu as it is.
  if (talk && input.Pressed(Pad::BUTTON_B) && common->IsCommunicationMenuOpen() &&
      !common->IsCommunicationSelectorOpen())
    common->ToggleCommunicationMenu();
  // Worked out after the menu's buttons on purpose: a press that opened the menu has moved the
  // focus to it, and a B that closed it leaves the focus there until the next Update, so neither
  // also acts on the screen below.
  const bool screenButtons = (focus_ == FOCUS_GUI || focus_ == FOCUS_REWARD) && !GetRewardLayout();
  if (screenButtons && input.Pressed(Pad::BUTTON_Y)) {
    // The first screen present takes the press, in the order location, reward, party. A reward
    // screen whose skip is disabled still uses it up, so the party is not readied by accident.
    if (DskLocationGUI* location = GetLocationScreen()) {
      DskGamepadHelpers::PressWidget(location->GetGoDownButton());
      location->Leave();
    } else if (DskRewardGUI* rewards = GetRewardScreen()) {
      // A skip the frame refuses (a reward that must be taken) is not bypassed.
      DskBattleEndedFrame* frame = rewards->GetSummaryFrame();
      Vyr::GUIButton* skip = frame ? frame->GetSkipButton() : nullptr;
      if (skip && skip->IsEnabled()) {
        DskGamepadHelpers::PressWidget(skip);
        frame->SkipRewards();
      }
    } else if (DskGameLobbyGUI* party = GetPartyScreen()) {
      DskReadyButton* ready = party->GetReadyButton();
      if (!party->GetModifierSelection() && !party->GetModifierInfo() && ready && ready->IsEnabled())
        ActivateLobbyButton(party, ready, DskGameLobbyGUI::READY);
    }
  }
  if (screenButtons && input.Pressed(Pad::BUTTON_B))
    if (DskGameLobbyGUI* party = GetPartyScreen()) {
      // The solo-start popup answers its own buttons: the frame's input ends here.
      if (!party->GetModifierSelection() && !party->GetModifierInfo() && party->GetSoloPopup()) return;
      PartyBack(party);
    }
  if (input.Pressed(Pad::BUTTON_BACK) && common) common->OpenCurrenctCharacterDetails();
}

// Each press undoes one layer: the modifier selection, then the modifier information, and only
// with both gone does it leave the party, provided the leave button is enabled.
void GamepadStateAdventure::PartyBack(DskGameLobbyGUI* party) {
  if (auto* selection = Vyr::Cast<DskEndlessModifierSelectGUI>(party->GetModifierSelection())) {
    selection->Close(nullptr);
    return;
  }
  if (auto* popup = Vyr::Cast<Vyr::GUIFrame>(party->GetModifierInfo())) {
    popup->SwapBack(false);
    return;
  }
  Vyr::GUIWidget* leave = party->GetLeaveButton();
  if (leave && !IsDisabledButton(leave)) ActivateLobbyButton(party, leave, DskGameLobbyGUI::LEAVE);
}

void GamepadStateAdventure::RewardInput(const Vyr::VyrController& controller) {
  GamepadScopedInput input(controller);
  if (DskRewardLayout* shown = reward.GetLayout()) {
    if (input.Pressed(Pad::BUTTON_B)) {
      DskGamepadHelpers::PressWidget(shown->GetBackButton());
      shown->Back();
    }
    // The current point may be a plain choice or the back button; only a companion reward has
    // details to ask for, so X does nothing on the others.
    if (input.Pressed(Pad::BUTTON_X) && reward.points.current)
      if (auto* companion = reward.points.current->widget.GetAs<DskCompanionRewardWidget>()) {
        DskGamepadHelpers::PressWidget(companion->GetDetailsButton());
        companion->RequestDetails();
      }
  }
  OpenDeckOrAlmanac(input, DskGameCommonGUI::Instance());
}
