/*
 * Keeps the game-wide overlays and the current hero in two groups and holds a queue of tutorials
 * to show. Overlays wait in a pending list until the next Update moves them into the drawn group.
 * Screen change events decide when the hero is taken or let go, and the hero's run events are
 * wrapped and posted to the game. QueueTutorial checks the player's data and the tutorial manager
 * before it adds an entry.
 */
#include "game/screens/common_gui.h"

#include "engine/core/property.h"
#include "game/battle/battle_events.h"
#include "game/content/influence_battle_hooks.h"
#include "game/core/duskvane_game.h"
#include "game/run/character_instance.h"
#include "game/screens/navigator.h"
#include "game/screens/tutorials.h"
#include "launcher/app/app.h"

namespace {

void RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("GUI Elements", DskGameCommonGUI::GUI_ELEMENTS, Vyr::AppObject::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Character Instance", DskGameCommonGUI::CHARACTER,
                                               DskCharacterInstanceBase::StaticClass()));
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskGameCommonGUI, "DskGameCommonGUI", &Vyr::NamedFactoryOf<DskGameCommonGUI>,
                    &Vyr::DefaultFactoryOf<DskGameCommonGUI>, nullptr, &RegisterProperties,
                    VYR_BASE(DskGameCommonGUI, Vyr::AppObject))

DskGameCommonGUI::DskGameCommonGUI(std::string name) : Vyr::AppObject(std::move(name)) {
  // Unlike elements_, this group has no update flag: it only keeps a reference to the hero.
  character_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(2);
  SetGroup(GUI_ELEMENTS, &elements_);
  SetGroup(CHARACTER, &character_);
}

DskGameCommonGUI::~DskGameCommonGUI() {
  // Detaches the member groups while they still exist, then drops the references held by the two
  // waiting lists.
  RemoveAllGroups(true);
  pendingOverlays_.clear();
  tutorialQueue_.clear();
}

bool DskGameCommonGUI::QueueTutorial(const std::string& name, int32_t kind, Vyr::Point3D<float> position,
                                     bool hasPosition) {
  DuskvaneGame* game = DuskvaneGame::Instance();
  if (!game) return false;
  const DskDuskvaneData& data = game->GetDuskvaneData();
  // The seen set is only read here; queueing a tutorial does not mark it as shown.
  if (!data.tutorialsOn || data.tutorialsSeen.count(name) != 0) return false;
  DskTutorialManager* manager = DskTutorialManager::Instance();
  if (!manager) return false;
  DskTutorialClass* tutorial = nullptr;
  // Kind 2 searches both groups, and the full one wins if a name is in both. Only 0 and 1 reach
  // the cast below; a kind such as 3 finds nothing and the call returns false.
  if (kind == 2) {
    tutorial = manager->FindTutorial(name, DskTutorialManager::FULL);
    if (!tutorial) tutorial = manager->FindTutorial(name, DskTutorialManager::CONTEXTUAL);
  } else if (kind == DskTutorialManager::FULL || kind == DskTutorialManager::CONTEXTUAL) {
    tutorial = manager->FindTutorial(name, static_cast<Vyr::VyrGroup>(kind));
  }
  if (!tutorial) return false;
  tutorialQueue_.push_back({tutorial, kind, position, hasPosition});
  return true;
}

bool DskGameCommonGUI::IsRunScreen(int32_t screen) {
  switch (screen) {
    case SCREEN_GAME_LOBBY_SINGLE:
    case SCREEN_BATTLE_SINGLE:
    case SCREEN_GAME_LOBBY_MULTI:
    case SCREEN_BATTLE_MULTI:
    case SCREEN_BATTLE_REWARD:
    case SCREEN_LOCATION:
      return true;
    default:
      return false;
  }
}

void DskGameCommonGUI::AddOverlay(Vyr::AppObject* frame) {
  if (frame) pendingOverlays_.emplace_back(frame);
}

DskCharacterInstanceBase* DskGameCommonGUI::GetCharacter() const {
  return Vyr::Cast<DskCharacterInstanceBase>(character_.Get());
}

int DskGameCommonGUI::Update(Vyr::VyrTime elapsed) {
  // In queue order at the front, so the overlay queued last ends up first (drawn on top).
  std::vector<Vyr::StrongRef<Vyr::AppObject>> pending;
  // The list is swapped out before the loop, so an overlay queued during an insertion waits for
  // the next update and does not disturb the iteration.
  pending.swap(pendingOverlays_);
  // With X already shown and A, then B queued, the group becomes A, X and then B, A, X.
  for (auto& overlay : pending) InsertObject(overlay.Get(), GUI_ELEMENTS, 0);
  return DynGroupHelper::Update(elapsed);
}

// Only the overlays are drawn; the hero's group is left out.
int DskGameCommonGUI::Render(Vyr::VyrTime elapsed) { return elements_.Render(elapsed); }

int DskGameCommonGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &DskCharacterRunEventPushed) {
    // The game object hands it on to the lighting.
    DskEventGameNotify relay(event);
    // The relay is a local object and is gone once this branch returns.
    DskGameEvents::Post(&relay);
    return 1;
  }
  if (event->kind == &DskNavigatorScreenChangedEvent) {
    auto* changed = static_cast<DskNavigatorScreenChanged*>(event);
    OnScreenChanged(changed->from, changed->to);
  }
  return 1;
}

void DskGameCommonGUI::OnScreenChanged(int32_t from, int32_t to) {
  // Moving between two run screens, such as from the party to the battle, sets neither flag and
  // keeps the hero.
  const bool entering = IsRunScreen(to) && !IsRunScreen(from);
  const bool leaving = IsRunScreen(from) && !IsRunScreen(to);
  // Cleared on entering as well, so no hero of an earlier run remains if the lookup below finds
  // none.
  if (entering || leaving) character_.Clear(this, CHARACTER);
  if (!entering) return;
  // The run's hero is the one the party screen holds.
  OrvApp* app = OrvApp::Instance();
  const Vyr::Class* partyClass = Vyr::Class::FindClass("DskGameLobbyGUI");
  // The party screen must already be in the app when the event arrives: the lookup is made once
  // per entry into a run, and without a result the group stays empty.
  Vyr::Object* party = app && partyClass ? app->FindObject(nullptr, partyClass, Vyr::VYR_GROUP_MULTIPLE) : nullptr;
  if (!party) return;
  if (Vyr::Object* hero = party->FindObject(nullptr, DskCharacterInstanceBase::StaticClass(), Vyr::VYR_GROUP_MULTIPLE))
    InsertObject(hero, CHARACTER);
}
