/*
 * Keeps a stack of input states and runs the front one; the back one belongs to the current
 * screen. ProcessEvent changes the stack: windows such as pause or options are pushed on the
 * front, while screen changes swap the base beneath them. Pushing does not activate a state.
 * Update does that by comparing each top state's active flag with what the input device and
 * IsFinished call for, so the same check also revives a state when the one above it goes.
 */
#include "game/screens/gamepad/gamepad_controller.h"

#include "engine/app/steam_input_source.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/characters/character_change_gui.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/common/navigator.h"
#include "game/screens/gamepad/adventure_state.h"
#include "game/screens/gamepad/almanac_state.h"
#include "game/screens/gamepad/character_create_state.h"
#include "game/screens/gamepad/character_details_state.h"
#include "game/screens/gamepad/character_selection_state.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/gamepad/gamepad_state_battle.h"
#include "game/screens/pad_input/input_changed_notification.h"
#include "game/screens/gamepad/main_menu_state.h"
#include "game/screens/gamepad/pause_state.h"
#include "game/screens/gamepad/run_summary_state.h"
#include "game/screens/gamepad/gamepad_state_statistics.h"
#include "game/screens/gamepad/torment_selection_state.h"
#include "game/screens/torment_screens/torment_modifiers_gui.h"
#include "launcher/app/app.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/options_window.h"
#include "game/screens/common/pause_window.h"

namespace {
bool GamepadActive() { return Vyr::Root::Get()->GetInputState().padMode != 0; }
}  // namespace

void GamepadControllerState::LogActivation(const char* className, bool activated) {
  Vyr::Log(4, "%s %s", className, activated ? "activated" : "deactivated");
}

void GamepadStateIdle::Update(float) {
  // With mouse input the cursor is left alone; only in pad mode is it pinned to the corner.
  if (!GamepadActive()) return;
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  input.cursorX = 0;
  input.cursorY = 0;
}

GamepadOptions::GamepadOptions(GamepadController* owner, DskOptionsWindow* window)
    : GamepadControllerState(owner), window_(window) {}

DskOptionsWindow* GamepadOptions::GetWindow() const { return window_.GetAs<DskOptionsWindow>(); }

void GamepadOptions::Activate() {
  if (DskOptionsWindow* window = GetWindow()) window->RebuildPadPoints(nullptr);
  LogActivation("GamepadOptions", true);
}

void GamepadOptions::Deactivate() { LogActivation("GamepadOptions", false); }

// Lets Update remove the state when the window is gone, even if no closing event has arrived.
bool GamepadOptions::IsFinished() { return GetWindow() == nullptr; }

VYR_CLASS(GamepadController, Vyr::AppObject)

GamepadController::GamepadController(std::string name) : Vyr::AppObject(std::move(name)) {
  if (Vyr::SteamInputSource* steamInput = Vyr::SteamInputSource::Instance()) steamInput->SetActionSet(kActionSet);
  // The idle state gives the stack a base from the start, which the first screen change then
  // replaces.
  states_.push_front(std::make_shared<GamepadStateIdle>(this));
}

// The states go without being deactivated.
GamepadController::~GamepadController() = default;

// Deactivate is called only for a state marked active, so one that was pushed but never reached by
// Update gets no unmatched call. The flag is cleared first.
void GamepadController::Leave(GamepadControllerState& state) {
  if (!state.active) return;
  state.active = false;
  state.Deactivate();
}

void GamepadController::PushState(std::shared_ptr<GamepadControllerState> state) {
  // The covered state is deactivated but kept. Once it is at the front again, Update finds its
  // flag false and activates it anew.
  if (!states_.empty()) Leave(*states_.front());
  states_.push_front(std::move(state));
}

void GamepadController::PushBaseState(std::shared_ptr<GamepadControllerState> state) {
  // Added at the back, so a window open during a screen change stays on top. In an empty stack the
  // new state is the front one too.
  states_.push_back(std::move(state));
}

void GamepadController::PopState() {
  if (states_.empty()) return;
  // The copy keeps the state alive while it is deactivated and taken off the stack.
  std::shared_ptr<GamepadControllerState> top = states_.front();
  Leave(*top);
  states_.pop_front();
}

void GamepadController::PopBaseState() {
  if (states_.empty()) return;
  std::shared_ptr<GamepadControllerState> base = states_.back();
  // The base can be the active state itself when nothing lies above it, so it has to be left
  // properly as well.
  Leave(*base);
  states_.pop_back();
}

std::shared_ptr<GamepadControllerState> GamepadController::MakeStateForScreen(int32_t screenId) {
  OrvApp* app = OrvApp::Instance();
  switch (screenId) {
    case SCREEN_MAIN_MENU:
      return std::make_shared<GamepadStateMainMenu>(this);
    case SCREEN_CHARACTER_CREATE:
      return std::make_shared<GamepadCharacterCreate>(this);
    case SCREEN_CHARACTER_CHANGE:
    case SCREEN_CHARACTER_SELECTION_SINGLE:
    case SCREEN_CHARACTER_SELECTION_MULTI: {
      // The class found decides, not the screen id: all three ids try the selection screen first
      // and the hero change screen second.
      Vyr::Object* screen = app ? app->FindObject(nullptr, DskCharacterSelectGUIBase::StaticClass()) : nullptr;
      if (!screen && app) screen = app->FindObject(nullptr, DskCharacterChangeGUI::StaticClass());
      if (!screen) return nullptr;
      return std::make_shared<GamepadCharacterSelection>(this, screen);
    }
    case SCREEN_GAME_LOBBY_SINGLE:
    case SCREEN_GAME_LOBBY_MULTI:
      return std::make_shared<GamepadStateAdventure>(this, true);
    case SCREEN_BATTLE_REWARD:
    case SCREEN_LOCATION:
      return std::make_shared<GamepadStateAdventure>(this, false);
    case SCREEN_BATTLE_SINGLE:
    case SCREEN_BATTLE_MULTI: {
      // The battle screen is the first one among the application's children.
      Vyr::Object* screen = app ? app->FindObject(nullptr, DskBattleGUI::StaticClass()) : nullptr;
      return std::make_shared<GamepadStateBattle>(this, Vyr::Cast<DskBattleGUI>(screen));
    }
    case SCREEN_BATTLE_SUMMARY:
      return std::make_shared<GamepadStateRunSummary>(this);
    case SCREEN_STATISTICS:
      return std::make_shared<GamepadStateStatistics>(this);
    default:
      // Ids without a state of their own still get a base, which keeps the previous screen's state
      // from lingering.
      return std::make_shared<GamepadStateIdle>(this);
  }
}

void GamepadController::BuildStateForScreen(int32_t screenId) {
  if (!states_.empty()) PopBaseState();
  // A selection screen without its GUI leaves no base state; the next screen change builds one again.
  if (std::shared_ptr<GamepadControllerState> state = MakeStateForScreen(screenId)) PushBaseState(std::move(state));
}

int GamepadController::Update(Vyr::VyrTime dt) {
  bool gamepad = GamepadActive();
  if (OrvApp* app = OrvApp::Instance()) app->gamepad = gamepad;
  // The device in use at the first update is taken as already announced, so starting up shows no
  // toast.
  if (!initialised_) {
    initialised_ = true;
    announcedGamepad_ = gamepad;
  }
  // One toast at a time: a change while it shows is announced once it has gone.
  if (!toast_.GetAs<Vyr::Object>() && gamepad != announcedGamepad_) {
    // Compared with the last announced device, not the last update's: switching to the mouse and
    // back to the pad while the pad toast shows ends with equal values and no second toast.
    announcedGamepad_ = gamepad;
    auto* toast = new DskInputChangedNotification("input_changed");
    toast->mode = gamepad ? DskInputChangedNotification::GAMEPAD : DskInputChangedNotification::MOUSE_AND_KEYBOARD;
    toast->holdTime = 1.0f;
    const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
    // Centred, three quarters of the way down: a 1920 by 1080 design size gives (960, 810).
    toast->SetPosition({static_cast<float>(screen.DesignWidth()) * 0.5f, static_cast<float>(screen.DesignHeight()) * 0.75f,
                        0.0f});
    // toast_ is weak and would not keep the new object, so this reference holds it through the
    // insertion.
    Vyr::StrongRef<DskInputChangedNotification> held(toast);
    if (OrvApp* app = OrvApp::Instance()) app->InsertObject(toast);
    toast_ = Vyr::WeakRef(toast);
  }
  // Normally one pass. A finished state is deactivated, updated a last time and popped, and the
  // one below it takes over within the same update.
  while (!states_.empty()) {
    std::shared_ptr<GamepadControllerState> top = states_.front();
    bool finished = top->IsFinished();
    bool wanted = gamepad && !finished;
    // Activate and Deactivate run on a change only. Switching to the mouse deactivates the top
    // state and switching back activates it again, without touching the stack.
    if (wanted != top->active) {
      top->active = wanted;
      if (wanted)
        top->Activate();
      else
        top->Deactivate();
    }
    // Runs for an inactive state too, so states must check the pad mode or their own flag. The pop
    // below takes whatever is at the front, so a finishing state must not push another from here.
    top->Update(static_cast<float>(dt));
    if (!finished) break;
    PopState();
  }
  Vyr::AppObject::Update(dt);
  return 1;
}

int GamepadController::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &DskNavigatorScreenChangedEvent) {
    // Replaces the base alone; windows above it stay.
    BuildStateForScreen(static_cast<DskNavigatorScreenChanged*>(event)->to);
  } else if (event->kind == &DskNavigatorTransitionStartedEvent) {
    // The old screen's state goes as soon as the transition starts, and the idle one fills in
    // until the screen change event swaps it out.
    PopBaseState();
    PushBaseState(std::make_shared<GamepadStateIdle>(this));
  } else if (event->kind == &DskEventLobbyFocus::kKind) {
    // Only the GUI focus of the screens between battles follows the party screen's request.
    auto* adventure = states_.empty() ? nullptr : dynamic_cast<GamepadStateAdventure*>(states_.front().get());
    // Only the front state was looked at, so the request is ignored while a window covers the
    // adventure state.
    if (GamepadActive() && adventure && adventure->GetFocus() == GamepadStateAdventure::FOCUS_GUI)
      adventure->FocusLobbyWidget(static_cast<Vyr::Event*>(event)->sender);
  } else if (event->kind == &DskEventPauseMenu::kKind) {
    auto* pause = static_cast<DskEventPauseMenu*>(event);
    // CLOSED takes the state away; any other value counts as opening. The options and torment
    // events below follow the same pattern.
    if (pause->param == DskEventPauseMenu::CLOSED)
      PopClosed<GamepadPause>();
    else
      PushState(std::make_shared<GamepadPause>(this, Vyr::Cast<DskPauseWindow>(pause->sender)));
  } else if (event->kind == &DskEventOptionsWindow::kKind) {
    auto* options = static_cast<DskEventOptionsWindow*>(event);
    if (options->param == DskEventOptionsWindow::CLOSED)
      PopClosed<GamepadOptions>();
    else
      PushState(std::make_shared<GamepadOptions>(this, Vyr::Cast<DskOptionsWindow>(options->sender)));
  } else if (event->kind == &DskEventAlmanacOpened::kKind) {
    auto* almanac = Vyr::Cast<DskAlmanacGUI>(static_cast<Vyr::Event*>(event)->sender);
    // A sender of another class casts to null and leaves the stack unchanged.
    if (almanac) PushState(std::make_shared<GamepadStateAlmanac>(this, almanac));
  } else if (event->kind == &DskEventCharacterDetailsOpened::kKind) {
    auto* details = Vyr::Cast<DskCharacterDetailsGUI>(static_cast<Vyr::Event*>(event)->sender);
    // Closing the details has no event branch: GamepadCharacterDetails::IsFinished turns true once
    // the screen is gone, and Update pops the state then.
    if (details) PushState(std::make_shared<GamepadCharacterDetails>(this, details));
  } else if (event->kind == &DskEventTormentModifiers::kKind) {
    auto* torments = static_cast<DskEventTormentModifiers*>(event);
    if (torments->param == DskEventTormentModifiers::CLOSED)
      PopClosed<GamepadTormentSelection>();
    else
      PushState(std::make_shared<GamepadTormentSelection>(this, Vyr::Cast<DskTormentModifiersGUI>(torments->sender)));
  }
  return 1;
}
