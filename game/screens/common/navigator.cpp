/*
 * Runs screen changes one after another from a queue. In each frame the navigator either advances
 * the active transition or starts the first queued one that leaves from the current screen. The
 * transition keeps the time of its fade, and its callbacks do the actual exchange of screens. Only
 * when it has finished does the navigator record the new screen, tell the observers and choose the
 * music. Queue, active transition and overlay pointers hold counted references, so each AddRef
 * needs its matching Release.
 */
#include "game/screens/common/navigator.h"

#include <cstdio>

#include "engine/app/fade_transition.h"
#include "engine/gui/events.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/common/disclaimer_window.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"

// Events are told apart by the addresses of these constants, so both can hold 0.
const char DskNavigatorTransitionStartedEvent = 0;
const char DskNavigatorScreenChangedEvent = 0;

namespace {

// Indexed directly by screen id, so the order must follow the DskScreenId values.
const char* const kScreenNames[] = {"Launcher",
                                    "MainMenu",
                                    "CharacterCreate",
                                    "CharacterChange",
                                    "CharacterSelectionSingle",
                                    "GameLobbySingle",
                                    "BattleSingle",
                                    "CharacterSelectionMulti",
                                    "GameLobbyMulti",
                                    "BattleMulti",
                                    "BattleReward",
                                    "Location",
                                    "BattleSummary",
                                    "Statistics"};

// The game's common overlay, as the application holds it; null before it is placed there.
Vyr::Object* FindCommonGUI() {
  OrvApp* app = OrvApp::Instance();
  const Vyr::Class* cls = Vyr::Class::FindClass("DskGameCommonGUI");
  if (!app || !cls) return nullptr;
  return app->FindObject(nullptr, cls, Vyr::VYR_GROUP_MULTIPLE);
}

template <class T>
void Hold(T*& slot, T* object) {
  // The new object is referenced before the old one is released: if both are the same object, its
  // count cannot fall to zero in between.
  if (object) object->AddRef();
  if (slot) slot->Release();
  slot = object;
}

// Widgets ignore the mouse while a timed transition runs.
void BlockMouse(bool on) {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  input.blocked = on ? 1 : 0;
  input.autoUnblock = on ? 0 : 1;
}

}  // namespace

std::string ScreenIdToString(DskScreenId id) {
  // With 14 names, ids 0 to 13 are in the table; 14 comes out as "14" and -1 as "-1".
  if (id >= 0 && id < static_cast<DskScreenId>(std::size(kScreenNames))) return kScreenNames[id];
  char number[16];
  std::snprintf(number, sizeof number, "%d", id);
  return number;
}

VYR_CLASS(DskGUIScreenTransitionBase, Vyr::RefObj)

namespace {
// The default factory gives a transition with every field zero or empty; there is none by name.
Vyr::RefObj* NewTransition() { return new DskGUIScreenTransition(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskGUIScreenTransition, "DskGUIScreenTransition", nullptr, &NewTransition, nullptr, nullptr,
                    VYR_BASE(DskGUIScreenTransition, DskGUIScreenTransitionBase))

DskGUIScreenTransition::DskGUIScreenTransition(DskScreenId fromScreen, DskScreenId toScreen)
    : from(fromScreen), to(toScreen) {}

DskGUIScreenTransition::~DskGUIScreenTransition() {
  Hold(commonGui_, static_cast<Vyr::Object*>(nullptr));
  if (overlay_) overlay_->Release();
  overlay_ = nullptr;
}

// Call it before Start, which copies the times into the overlay; a later change would move the end
// of the transition but not the visible fade.
void DskGUIScreenTransition::SetFade(DskTransitionFade mode, float fadeOut, float fadeIn) {
  fade = mode;
  fadeOutTime = fadeOut;
  fadeInTime = fadeIn;
}

void DskGUIScreenTransition::SetStandardFade() {
  // With fades skipped the times go unused; otherwise the change takes 0.6 + 0.6 = 1.2 seconds. A
  // missing config counts as fades wanted.
  DuskvaneConfig* config = DuskvaneConfig::Instance();
  if (config && config->skipFadeTransitions)
    SetFade(FADE_NONE, 0.6f, 0.6f);
  else
    SetFade(FADE_OVERLAY, 0.6f, 0.6f);
}

void DskGUIScreenTransition::Start() {
  // Taken before onStart runs, so the common GUI can be put back on top even if a callback removes
  // it from the application.
  Hold(commonGui_, FindCommonGUI());
  if (onStart) onStart();
  if (fade == FADE_OVERLAY || fade == FADE_TIMED) BlockMouse(true);
  // FADE_TIMED blocks the mouse and waits for the same times, but puts no overlay on screen.
  if (fade == FADE_OVERLAY) {
    auto* overlay = new Vyr::FadeTransition("Fade");
    overlay->fadeOutTime = fadeOutTime;
    overlay->fadeInTime = fadeInTime;
    overlay->duration = fadeOutTime + fadeInTime;
    // The transition's own reference, apart from the application's: overlay_ stays valid when the
    // application lets the fade go.
    overlay->AddRef();
    if (overlay_) overlay_->Release();
    overlay_ = overlay;
    if (OrvApp* app = OrvApp::Instance()) app->InsertObject(overlay);
  }
}

bool DskGUIScreenTransition::Update(float elapsed) {
  // Without a fade, the switch and the end fall in one call, and the times are not looked at.
  if (fade == FADE_NONE) {
    if (onSwitch) onSwitch();
    return true;
  }
  elapsed_ += elapsed;
  if (elapsed_ < fadeOutTime) return false;
  if (!switched_ && elapsed_ < fadeOutTime + kSwitchWindow) {
    if (onSwitch) {
      onSwitch();
      // The order settles the layers: the common GUI goes above whatever onSwitch inserted, and
      // the fade is inserted last so that it covers both.
      RaiseCommonGUI();
      if (fade == FADE_OVERLAY && overlay_)
        if (OrvApp* app = OrvApp::Instance()) {
          Vyr::StrongRef<Vyr::FadeTransition> keep(overlay_);
          app->RemoveObject(overlay_);
          app->InsertObject(overlay_);
        }
    }
    switched_ = true;
    return false;
  }
  return elapsed_ >= fadeOutTime + fadeInTime;
}

void DskGUIScreenTransition::Finish() {
  // The mouse is freed before onFinish runs, so a callback that blocks it again is not undone
  // here.
  if (fade == FADE_OVERLAY || fade == FADE_TIMED) BlockMouse(false);
  if (onFinish) onFinish();
  RaiseCommonGUI();
}

void DskGUIScreenTransition::RaiseCommonGUI() {
  if (!commonGui_) return;
  OrvApp* app = OrvApp::Instance();
  if (!app) return;
  Vyr::StrongRef<Vyr::Object> keep(commonGui_);
  // Taking the GUI out and inserting it again moves it above the other layers. If the application
  // no longer has it, it is just inserted.
  if (app->FindObject(nullptr, commonGui_->GetClass(), Vyr::VYR_GROUP_MULTIPLE)) app->RemoveObject(commonGui_);
  app->InsertObject(commonGui_);
}

VYR_CLASS(DskGUINavigator, Vyr::AppObject)

DskGUINavigator::DskGUINavigator(std::string name) : Vyr::AppObject(std::move(name)) {}

DskGUINavigator::~DskGUINavigator() {
  for (DskGUIScreenTransitionBase* queued : queue_) queued->Release();
  queue_.clear();
  if (active_) active_->Release();
  active_ = nullptr;
}

void DskGUINavigator::QueueTransition(DskGUIScreenTransitionBase* transition) {
  if (!transition) return;
  transition->AddRef();
  queue_.push_back(transition);
}

void DskGUINavigator::DropInvalidTransitions() {
  // The starting screen is checked only at the front of the queue, so a chain can be queued at
  // once: MainMenu to Location, then Location to Statistics. The second matches once the first has
  // finished.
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
      // The starting frame counts as zero time, so a fade gets its full length, while a transition
      // without a fade finishes in this same call.
      done = active_ && active_->Update(0.0f);
    }
  }
  if (running && done) FinishActive();
  return Vyr::AppObject::Update(elapsed);
}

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
      // Null means the screen has no track of its own, and FinishActive then leaves the music as
      // it is.
      return nullptr;
  }
}

void DskGUINavigator::FinishActive() {
  // This reference keeps the transition alive after active_ is released. current_ changes only
  // after Finish, so onFinish still finds the old screen recorded, while observers find the new
  // one and no active transition.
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
  // Without a game nothing is marked as shown, so the next arrival at the main menu tries again.
  if (!game) return;
  bool& shown = game->GetDuskvaneData().tormentPresets.disclaimerShown;
  if (shown) return;
  Vyr::StrongRef<DskDisclaimerWindow> window(new DskDisclaimerWindow("Disclaimer"));
  if (OrvApp* app = OrvApp::Instance()) app->InsertSingleInstanceWindow(window.Get());
  shown = true;
  game->SetPendingSave(true);
}
