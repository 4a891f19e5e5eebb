/*
 * Runs queued screen transitions one at a time and keeps track of the current screen. Update
 * either advances the active transition or starts the next one whose starting screen matches
 * current_. When a transition reports that it is done, FinishActive switches the screen, tells the
 * observers and picks the music.
 */
#include "game/screens/common/gui_navigator.h"

#include <utility>

#include "engine/core/log_sink.h"
#include "engine/gui/events.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/common/disclaimer_window.h"
#include "game/screens/common/gui_screen_transition_base.h"
#include "game/screens/common/navigator.h"
#include "launcher/app/app.h"

VYR_CLASS(DskGUINavigator, Vyr::AppObject)

DskGUINavigator::DskGUINavigator(std::string name) : Vyr::AppObject(std::move(name)) {}

// Transitions still queued or running are released without Finish being called.
DskGUINavigator::~DskGUINavigator() {
  for (DskGUIScreenTransitionBase* queued : queue_) queued->Release();
  queue_.clear();
  if (active_) active_->Release();
  active_ = nullptr;
}

// The reference taken here travels with the pointer from queue_ to active_, and is released when
// the transition finishes, is dropped or the navigator is destroyed.
void DskGUINavigator::QueueTransition(DskGUIScreenTransitionBase* transition) {
  if (!transition) return;
  transition->AddRef();
  queue_.push_back(transition);
}

void DskGUINavigator::DropInvalidTransitions() {
  // Only the front is checked, since a later entry may start from a screen that an earlier one
  // leads to. With current screen A, the queue A to B, B to C is valid.
  while (!queue_.empty() && queue_.front()->GetFromScreen() != current_) {
    DskGUIScreenTransitionBase* dropped = queue_.front();
    queue_.pop_front();
    Vyr::Log(Vyr::LOG_ERROR, "Invalid transition: %s -> %s, current screen is %s",
             ScreenIdToString(dropped->GetFromScreen()).c_str(), ScreenIdToString(dropped->GetToScreen()).c_str(),
             ScreenIdToString(current_).c_str());
    dropped->Release();
  }
}

int DskGUINavigator::Update(Vyr::VyrTime elapsed) {
  float seconds = static_cast<float>(elapsed);
  bool done = false;
  bool running = false;
  if (active_) {
    running = true;
    done = active_->Update(seconds);
  } else {
    DropInvalidTransitions();
    if (!queue_.empty()) {
      active_ = queue_.front();
      queue_.pop_front();
      active_->Start();
      Vyr::Event started(&DskNavigatorTransitionStartedEvent, 0, this);
      NotifyObservers(&started);
      running = true;
      // The zero-length update lets an instant transition finish in the same call. active_ is
      // tested again because Start and the observers have run since it was set.
      done = active_ && active_->Update(0.0f);
    }
  }
  if (running && done) FinishActive();
  return Vyr::AppObject::Update(elapsed);
}

// Null means the screen has no track of its own, and FinishActive then leaves the music as it is.
const char* DskGUINavigator::GetScreenMusic(DskScreenId screen) {
  switch (screen) {
    case SCREEN_MAIN_MENU:
      return "music\\duskvane_main.ogg";
    case SCREEN_CHARACTER_CREATE:
    case SCREEN_CHARACTER_SELECTION_SINGLE:
    case SCREEN_GAME_LOBBY_SINGLE:
    case SCREEN_CHARACTER_SELECTION_MULTI:
    case SCREEN_GAME_LOBBY_MULTI:
      return "music\\town_ambient.ogg";
    case SCREEN_BATTLE_REWARD:
      return "music\\rewards_ambient.ogg";
    case SCREEN_LOCATION:
      return "music\\adventure_ambient.ogg";
    case SCREEN_BATTLE_SUMMARY:
      return "music\\octopus_ambient.ogg";
    default:
      return nullptr;
  }
}

void DskGUINavigator::FinishActive() {
  // Keeps the transition alive after active_ gives up its reference. The new screen and the
  // cleared active_ are in place before observers are told, so they see the finished state.
  Vyr::StrongRef<DskGUIScreenTransitionBase> finishing(active_);
  finishing->Finish();
  DskScreenId left = current_;
  current_ = finishing->GetToScreen();
  active_->Release();
  active_ = nullptr;
  DskNavigatorScreenChanged changed(left, current_);
  NotifyObservers(&changed);
  if (const char* music = GetScreenMusic(current_))
    if (OrvApp* app = OrvApp::Instance())
      if (app->GetMusicName() != music) app->PlayMusic(music, 0.0f, nullptr, false, 1.5f, 1.5f);
  if (current_ == SCREEN_MAIN_MENU) ShowDisclaimerOnce();
}

void DskGUINavigator::ShowDisclaimerOnce() {
  // The flag is part of the saved progress: once saved, later starts never show the notice again.
  IDskScreensGame* game = DskScreenEdges::Game();
  // Without a game the flag stays untouched, so the next arrival at the main menu tries again.
  if (!game) return;
  bool& shown = game->GetDuskvaneData().tormentPresets.disclaimerShown;
  if (shown) return;
  Vyr::StrongRef<DskDisclaimerWindow> window(new DskDisclaimerWindow("Disclaimer"));
  if (OrvApp* app = OrvApp::Instance()) app->InsertSingleInstanceWindow(window.Get());
  // `shown` is a reference, so this writes into the game's own data, which is then marked for
  // saving.
  shown = true;
  game->SetPendingSave(true);
}
