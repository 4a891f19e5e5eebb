/*
 * Keeps a deque of navigation states: the front one is in use, the back one belongs to the current
 * screen. Navigator events replace the back state, while the options window pushes and pops at the
 * front. These changes activate nothing themselves; Update compares each front state's `active`
 * flag with what is wanted and calls Activate or Deactivate on a difference. Update also copies
 * the input device to the application and shows a toast when the device changes.
 */
#include "game/gamepad/gamepad_controller.h"

#include "engine/app/steam_input_source.h"
#include "engine/storage/root.h"
#include "game/battle_gui/battle/battle_gui.h"
#include "game/gamepad/battle_state.h"
#include "game/gamepad/input_changed_notification.h"
#include "launcher/app/app.h"
#include "game/screens/common_gui.h"
#include "game/screens/navigator.h"
#include "game/screens/options_window.h"

const char GamepadEventOverlay::kKind = 0;

namespace {
bool GamepadActive() { return Vyr::Root::Get()->GetInputState().padMode != 0; }
}  // namespace

// Zeroes the cursor position on every update while the gamepad is in use; with the mouse in use it
// must leave the cursor alone.
void GamepadStateIdle::Update(float) {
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
  Vyr::Root::Log(4, "GamepadOptions activated");
}

void GamepadOptions::Deactivate() { Vyr::Root::Log(4, "GamepadOptions deactivated"); }

bool GamepadOptions::IsFinished() { return GetWindow() == nullptr; }

VYR_IMPLEMENT_CLASS(GamepadController, "GamepadController", &Vyr::NamedFactoryOf<GamepadController>,
                    &Vyr::DefaultFactoryOf<GamepadController>, nullptr, nullptr,
                    VYR_BASE(GamepadController, Vyr::AppObject))

GamepadController::GamepadController(std::string name) : Vyr::AppObject(std::move(name)) {
  if (Vyr::SteamInputSource* steamInput = Vyr::SteamInputSource::Instance()) steamInput->SetActionSet(kActionSet);
  // A state is there from the start, before any screen event arrives.
  states_.push_front(std::make_shared<GamepadStateIdle>(this));
}

// The states go without being deactivated.
GamepadController::~GamepadController() = default;

// The flag keeps the calls paired: a state that was never activated, or was already deactivated by
// Update, gets no Deactivate here.
void GamepadController::Leave(GamepadControllerState& state) {
  if (!state.active) return;
  state.active = false;
  state.Deactivate();
}

void GamepadController::PushState(std::shared_ptr<GamepadControllerState> state) {
  if (!states_.empty()) Leave(*states_.front());
  states_.push_front(std::move(state));
}

// Goes beneath any overlay, so it stays inactive until it becomes the front state.
void GamepadController::PushBaseState(std::shared_ptr<GamepadControllerState> state) {
  states_.push_back(std::move(state));
}

void GamepadController::PopState() {
  if (states_.empty()) return;
  std::shared_ptr<GamepadControllerState> top = states_.front();
  Leave(*top);
  states_.pop_front();
}

// With a single state the back is also the front and may be active, hence the Leave before it is
// dropped.
void GamepadController::PopBaseState() {
  if (states_.empty()) return;
  std::shared_ptr<GamepadControllerState> base = states_.back();
  Leave(*base);
  states_.pop_back();
}

// Replaces only the bottom state; an overlay such as the options state stays on top of the new
// one.
void GamepadController::BuildStateForScreen(int32_t screenId) {
  if (!states_.empty()) PopBaseState();
  OrvApp* app = OrvApp::Instance();
  switch (screenId) {
    case SCREEN_BATTLE_SINGLE:
    case SCREEN_BATTLE_MULTI: {
      // The battle screen is the first one among the application's children.
      Vyr::Object* screen = app ? app->FindObject(nullptr, DskBattleGUI::StaticClass(), Vyr::VYR_GROUP_MULTIPLE) : nullptr;
      PushBaseState(std::make_shared<GamepadStateBattle>(this, Vyr::Cast<DskBattleGUI>(screen)));
      return;
    }
    default:
      PushBaseState(std::make_shared<GamepadStateIdle>(this));
      return;
  }
}

int GamepadController::Update(Vyr::VyrTime dt) {
  bool gamepad = GamepadActive();
  if (OrvApp* app = OrvApp::Instance()) app->gamepad = gamepad;
  // The first update adopts the current device silently, so starting with a gamepad in hand shows
  // no toast.
  if (!initialised_) {
    initialised_ = true;
    announcedGamepad_ = gamepad;
  }
  // One toast at a time: a change while it shows is announced once it has gone.
  if (!toast_.GetAs<Vyr::Object>() && gamepad != announcedGamepad_) {
    announcedGamepad_ = gamepad;
    auto* toast = new DskInputChangedNotification("input_changed");
    toast->mode = gamepad ? DskInputChangedNotification::GAMEPAD : DskInputChangedNotification::MOUSE_AND_KEYBOARD;
    toast->holdTime = 1.0f;
    const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
    toast->SetPosition({static_cast<float>(screen.DesignWidth()) * 0.5f, static_cast<float>(screen.DesignHeight()) * 0.75f,
                        0.0f});
    // Holds the toast while it is handed to the application; afterwards only the weak `toast_`
    // remains here, and its turning null permits the next toast.
    Vyr::StrongRef<DskInputChangedNotification> held(toast);
    if (OrvApp* app = OrvApp::Instance()) app->InsertObject(toast);
    toast_ = Vyr::WeakRef(toast);
  }
  // Finished front states are popped until one is still running, and that one is activated in the
  // same frame. With two finished states over an idle one, a single Update removes both and
  // reaches the idle state.
  while (!states_.empty()) {
    std::shared_ptr<GamepadControllerState> top = states_.front();
    bool finished = top->IsFinished();
    bool wanted = gamepad && !finished;
    if (wanted != top->active) {
      top->active = wanted;
      if (wanted)
        top->Activate();
      else
        top->Deactivate();
    }
    // Runs even when the gamepad is not in use or the state has just finished, so a state's Update
    // must check for itself, as the idle one does.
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
    BuildStateForScreen(static_cast<DskNavigatorScreenChanged*>(event)->to);
  } else if (event->kind == &DskNavigatorTransitionStartedEvent) {
    // An idle state stands in from the start of the transition until the screen-changed event
    // builds the new screen's state.
    PopBaseState();
    PushBaseState(std::make_shared<GamepadStateIdle>(this));
  } else if (event->kind == &DskEventOptionsWindow::kKind) {
    auto* options = static_cast<DskEventOptionsWindow*>(event);
    // A closed window whose state already went as finished leaves the states beneath in place.
    if (options->param == DskEventOptionsWindow::CLOSED) {
      if (!states_.empty() && dynamic_cast<GamepadOptions*>(states_.front().get())) PopState();
    } else
      PushState(std::make_shared<GamepadOptions>(this, Vyr::Cast<DskOptionsWindow>(options->sender)));
  }
  return 1;
}
