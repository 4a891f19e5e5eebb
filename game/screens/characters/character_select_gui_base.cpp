/*
 * Keeps a screen's widgets and heroes in three object groups and runs the reload that fills the
 * two hero groups. A reload empties them, loads the saves, repairs or drops heroes, sorts what is
 * left and ends in RefreshCharacterList, which the derived screen supplies. Leaving goes through
 * queued transitions whose callbacks run later, so they capture strong references and copied
 * values instead of relying on the screen. RoadOf decides which way a hero's start button leads,
 * and RetireFromList ends a run.
 */
#include "game/screens/characters/character_select_gui_base.h"

#include <algorithm>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/retire_helpers.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_details_single_frame.h"
#include "game/screens/characters/character_select_gui.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/navigator.h"
#include "game/screens/common/pause_window.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/run_screens/run_screens_edges.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/town/town.h"
#include "game/screens/town/town_char_billboard.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"

using namespace DskCharacterSelectGuiShared;

namespace {
constexpr uint32_t kControlsFlags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
// Unlike the controls, the hero groups do not ask for updates; they only keep their members alive.
constexpr uint32_t kHeroFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
// Insert flag: append behind the members already there.
constexpr uint32_t kAppend = 1;

template <class T>
std::vector<T*> MembersOf(const Vyr::StdVectorDynGroup<T>& group) {
  // Returns a copy, so a loop over it stays valid when a handler inserts or removes members. The
  // pointers in it own nothing.
  return std::vector<T*>(group.Members().begin(), group.Members().end());
}

// A run map is whole when every path of every floor has both its monster and its location; an
// adventure map needs only the locations.
bool MapIsWhole(DskRunMap& map, bool locationsOnly) {
  // Floors count from 1 up to and including the visible count. A map with no visible floors
  // passes, which is why CheckCharacterMap tests the length separately.
  for (int32_t floor = 1; floor <= map.GetVisibleCount(); ++floor) {
    DskRunMapFloor* record = map.GetFloor(floor);
    if (!record) return false;
    for (const DskRunMapPath& path : record->paths)
      if (!path.locationClass || (!locationsOnly && !path.monsterClass)) return false;
  }
  return true;
}
}  // namespace

VYR_CLASS(DskCharacterSelectGUIBase, Vyr::AppObject, ICharacterSelectGUI)

void DskCharacterSelectGUIBase::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddFunctionProperty(new Vyr::FunctionProperty<DskCharacterSelectGUIBase>(
      "Reload Characters", [](DskCharacterSelectGUIBase& screen) { screen.ReloadCharacters(); }));
}

// Standard co-op has no line of its own and falls through to 1, as does any other pairing not
// listed.
int DskCharacterSelectGUIBase::MainSlotKind(int32_t mode, int32_t variant) {
  if (mode == SINGLE_PLAYER && variant == GAME_VARIANT_STANDARD) return 3;
  if (mode == SINGLE_PLAYER && variant == GAME_VARIANT_ENDLESS) return 11;
  if (mode == COOP && variant == GAME_VARIANT_ENDLESS) return 9;
  return 1;
}

int DskCharacterSelectGUIBase::LegacySlotKind(int32_t mode, int32_t variant) {
  // The 0 makes ReloadCharacters skip the second load, so only endless screens ever fill the
  // legacy group.
  if (variant != GAME_VARIANT_ENDLESS) return 0;
  if (mode == SINGLE_PLAYER) return 7;
  if (mode == COOP) return 5;
  return 0;
}

DskCharacterSelectGUIBase::DskCharacterSelectGUIBase(int32_t mode, int32_t variant)
    : DskCharacterSelectGUIBase(std::string("Character Select")) {
  // The delegated constructor has already set up the groups with mode and variant at 0; the real
  // values replace them here.
  mode_ = mode;
  variant_ = variant;
  const bool endless = variant == GAME_VARIANT_ENDLESS;
  // Single player gives 0, or 4 when endless; co-op gives 1, or 5 when endless. Any other mode
  // gives 6 whatever the variant.
  const int32_t gameMode = mode == SINGLE_PLAYER ? (endless ? 4 : 0) : mode == COOP ? (endless ? 5 : 1) : 6;
  DuskvaneAnalyticsGameModeEvent event(gameMode);
  PostAnalyticsEvent(event);
}

DskCharacterSelectGUIBase::DskCharacterSelectGUIBase(std::string name) : Vyr::AppObject(std::move(name)) {
  controls_.flags = kControlsFlags;
  characters_.flags = kHeroFlags;
  legacyCharacters_.flags = kHeroFlags;
  // The count has to cover every value of the Group enum, whose values serve as the indices below.
  SetGroupCount(3);
  SetGroup(CONTROLS, &controls_);
  SetGroup(CHARACTERS, &characters_);
  SetGroup(LEGACY_CHARACTERS, &legacyCharacters_);
}

// The groups are members of this class and are destroyed before the AppObject base, so they are
// detached here while they still exist.
DskCharacterSelectGUIBase::~DskCharacterSelectGUIBase() { RemoveAllGroups(true); }

std::vector<DskCharacterInstanceBase*> DskCharacterSelectGUIBase::Characters() const { return MembersOf(characters_); }

std::vector<DskCharacterInstanceBase*> DskCharacterSelectGUIBase::LegacyCharacters() const {
  return MembersOf(legacyCharacters_);
}

void DskCharacterSelectGUIBase::EmptyGroup(Vyr::VyrGroup group) {
  // The members are listed first because removing them while walking the group would change it
  // underfoot.
  std::vector<Vyr::Object*> members;
  EnumObjects(group, members);
  for (Vyr::Object* member : members) RemoveObject(member, group);
}

// The hero may sit in either group, so both are tried. The group's reference can be the last one,
// so a caller that needs the hero afterwards must hold its own.
void DskCharacterSelectGUIBase::RemoveCharacter(DskCharacterInstanceBase* hero) {
  RemoveObject(hero, CHARACTERS);
  RemoveObject(hero, LEGACY_CHARACTERS);
}

int DskCharacterSelectGUIBase::ProcessEvent(Vyr::VyrEvent* event) {
  // Event kinds are compared by address, not by value.
  if (event->kind == &OrvEventUISettingsChanged)
    for (Vyr::GUIWidget* widget : MembersOf(controls_)) {
      Vyr::StrongRef<Vyr::GUIWidget> held(widget);
      widget->ProcessEvent(event);
    }
  return 1;
}

int DskCharacterSelectGUIBase::Render(Vyr::VyrTime dt) {
  std::vector<Vyr::GUIWidget*> widgets = MembersOf(controls_);
  // Drawing from last to first puts the first control on top of the others.
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    Vyr::StrongRef<Vyr::GUIWidget> held(*it);
    (*it)->Render(dt);
  }
  return 1;
}

// Both groups are emptied up front so that a repeated reload does not list a hero twice.
void DskCharacterSelectGUIBase::ReloadCharacters() {
  EmptyGroup(CHARACTERS);
  EmptyGroup(LEGACY_CHARACTERS);
  DskLoaderSaver::LoadCharacters(this, CHARACTERS, MainSlotKind(mode_, variant_));
  if (int legacy = LegacySlotKind(mode_, variant_)) DskLoaderSaver::LoadCharacters(this, LEGACY_CHARACTERS, legacy);
  // Repairs run before the sort, so heroes dropped here never reach the ordered list.
  CheckCharacterOutfit(CHARACTERS);
  CheckCharacterOutfit(LEGACY_CHARACTERS);
  for (Vyr::VyrGroup group : {CHARACTERS, LEGACY_CHARACTERS}) {
    std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> heroes;
    std::vector<Vyr::Object*> members;
    EnumObjects(group, members);
    // These references keep the heroes alive while EmptyGroup gives up the group's own.
    for (Vyr::Object* member : members) heroes.emplace_back(Vyr::Cast<DskCharacterInstanceBase>(member));
    EmptyGroup(group);
    // The most recently saved first; the stamps compare as unsigned seconds.
    std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
      // Read as unsigned, a stamp past 2147483647 still counts as later instead of turning
      // negative. Heroes with equal stamps keep their loading order because the sort is stable.
      return static_cast<uint32_t>(a->lastSaveTime) > static_cast<uint32_t>(b->lastSaveTime);
    });
    for (const auto& hero : heroes) InsertObject(hero.Get(), group, kAppend);
  }
  // This is pure virtual in the base, so a reload can run only once the derived screen is
  // constructed.
  RefreshCharacterList();
}

// Works on one hero group: gives heroes without a look a starter one or drops them, then checks
// the map and companions of those that stay.
void DskCharacterSelectGUIBase::CheckCharacterOutfit(Vyr::VyrGroup group) {
  std::vector<Vyr::Object*> members;
  EnumObjects(group, members);
  // Strong references, because the loop may remove a hero from its group and still needs its save
  // id for the log.
  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> heroes;
  for (Vyr::Object* member : members) heroes.emplace_back(Vyr::Cast<DskCharacterInstanceBase>(member));
  for (const auto& hero : heroes) {
    if (!hero) continue;
    if (!hero->GetLook() && !ChangeOutfitForStarter(hero.Get())) {
      RemoveObject(hero.Get(), group);
      Vyr::Log(Vyr::LOG_WARNING,
               "DskCharacterSelectGUIBase::CheckCharacterOutfit() -> character %s has wrong outfit and no "
               "starter look could be found for its class",
               hero->GetSaveId().c_str());
      continue;
    }
    CheckCharacterMap(hero.Get());
    CheckCharacterCompanions(hero.Get());
    // An earlier endless hero can only retire, and RetireFromList opens a run summary only for XP
    // above 0. One with XP 0 therefore has nothing to go on to and leaves the legacy list.
    if (hero->gameVariant == GAME_VARIANT_ENDLESS && hero->earlierEndless && hero->GetCharParam(CP_XP) < 1)
      RemoveObject(hero.Get(), LEGACY_CHARACTERS);
  }
}

// Takes the first starter look listed for the hero's class. False means there is no look manager,
// no class or no such look, and both callers then drop the hero or companion.
bool DskCharacterSelectGUIBase::ChangeOutfitForStarter(DskCharacterInstanceBase* hero) {
  DskCharacterLookManager* looks = DskCharacterLookManager::Instance();
  DskCharacterClass* cls = hero ? hero->GetCharacterClass() : nullptr;
  if (!looks || !cls) return false;
  for (DskCharacterLook* look : looks->GetLooksOfClass(cls->GetName()))
    if (look->rarity == DskCharacterLook::kRarityStarter) {
      hero->SetLook(look);
      Vyr::Log(Vyr::LOG_WARNING,
               "DskCharacterSelectGUIBase::ChangeOutfitForStarter() -> character %s got its look changed",
               hero->GetSaveId().c_str());
      return true;
    }
  return false;
}

// Replaces a broken or short map as a whole instead of patching single floors. Companions come
// through here too and are measured by their own floor.
void DskCharacterSelectGUIBase::CheckCharacterMap(DskCharacterInstanceBase* hero) {
  const int32_t floor = hero->GetCharParam(CP_FLOOR);
  // At least 12 floors are required: a hero on floor 5 needs 12, one on floor 20 needs 20.
  const int32_t needed = std::max(floor, 12);
  const bool endless = variant_ == GAME_VARIANT_ENDLESS;
  // On an endless screen a rebuilt map is extended to four floors past the hero, so floor 20 gives
  // 24. It is the screen's variant that decides this, not the hero's.
  const int32_t endlessTarget = static_cast<int16_t>(floor) + 4;
  DskRunMap& map = hero->GetRunMap();
  if (!MapIsWhole(map, false) || map.GetVisibleCount() < needed) {
    map.Generate(hero);
    if (endless) map.ExtendTo(hero, endlessTarget);
    Vyr::Log(Vyr::LOG_WARNING, "DskCharacterSelectGUIBase::CheckCharacterMap -> Reinitializing map for %s",
             hero->GetSaveId().c_str());
  }
  if (!DskIsLocalHero(hero)) return;
  for (int index = 0; index < 2; ++index) {
    DskRunMap& adventure = hero->GetAdventureMap(index);
    // Passing true leaves monsters out of the test, since adventure maps need only locations. Each
    // of the two maps is judged and rebuilt on its own.
    if (MapIsWhole(adventure, true) && adventure.GetVisibleCount() >= needed) continue;
    adventure.GenerateLegacy(hero);
    if (endless) adventure.ExtendLegacyTo(hero, endlessTarget);
    Vyr::Log(Vyr::LOG_WARNING,
             "DskCharacterSelectGUIBase::CheckCharacterMap -> Reinitializing adventure map for %s",
             hero->GetSaveId().c_str());
  }
}

void DskCharacterSelectGUIBase::CheckCharacterCompanions(DskCharacterInstanceBase* hero) {
  if (!Vyr::Cast<DskCharacterInstanceSingle>(hero)) return;
  std::vector<Vyr::Object*> members;
  hero->EnumObjects(DskCharacterInstanceBase::PAST_COMPANIONS, members);
  // Copied into strong references because the loop removes companions from the hero while it still
  // uses them.
  std::vector<Vyr::StrongRef<Vyr::Object>> companions(members.begin(), members.end());
  for (const auto& object : companions) {
    auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(object.Get());
    if (!companion || !companion->GetCompanionClass()) {
      hero->RemoveObject(object.Get(), DskCharacterInstanceBase::PAST_COMPANIONS);
      Vyr::Log(Vyr::LOG_WARNING,
               "DskCharacterSelectGUIBase::CheckCharacterCompanions -> companion was of nullptr for character %s",
               hero->GetSaveId().c_str());
      continue;
    }
    // The starter look is searched for only when the companion has none, so an existing look is
    // never replaced.
    if (companion->GetLook() || ChangeOutfitForStarter(companion)) {
      CheckCharacterMap(companion);
      continue;
    }
    hero->RemoveObject(companion, Vyr::VYR_GROUP_MULTIPLE);
    Vyr::Log(Vyr::LOG_WARNING,
             "DskCharacterSelectGUIBase::CheckCharacterCompanions -> no starter look for companion found, "
             "removing from character %s",
             hero->GetSaveId().c_str());
  }
}

void DskCharacterSelectGUIBase::ReturnToMainMenu() {
  leaving_ = true;
  // The callback captures this reference, which keeps the screen alive until the switch has taken
  // it out of the app.
  Vyr::StrongRef<DskCharacterSelectGUIBase> self(this);
  auto* transition = new DskGUIScreenTransition(
      mode_ == COOP ? SCREEN_CHARACTER_SELECTION_MULTI : SCREEN_CHARACTER_SELECTION_SINGLE, SCREEN_MAIN_MENU);
  transition->onSwitch = [self] {
    Vyr::StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
    // The menu goes in before this screen comes out, so the app is not left without either of
    // them.
    InsertIntoApp(menu.Get());
    RemoveFromApp(self.Get());
  };
  transition->SetStandardFade();
  Queue(transition);
}

void DskCharacterSelectGUIBase::OpenRewardScreen(DskCharacterInstanceBase* hero) {
  Vyr::StrongRef<DskCharacterInstanceBase> held(hero);
  auto* transition = new DskGUIScreenTransition(mode_ == COOP ? SCREEN_GAME_LOBBY_MULTI : SCREEN_GAME_LOBBY_SINGLE,
                                                SCREEN_BATTLE_REWARD);
  // Mode and variant are copied so that the callback does not need the screen, which may be gone
  // when it runs.
  const int32_t mode = mode_;
  const auto variant = static_cast<DskGameVariant>(variant_);
  // The reward screen hides the town and stands on a plain background while it is reopened.
  transition->onStart = [held, mode, variant] {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    if (Vyr::StrongRef<DskTown> town(DskTown::Instance()); town) {
      // The town joins the idle layers before it leaves the active ones, and the local reference
      // holds it throughout the move.
      app->InsertObject(town.Get(), Vyr::App::IDLE_LAYERS);
      app->RemoveObject(town.Get(), Vyr::App::ACTIVE_LAYERS);
    }
    Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(kRewardBackgroundFile, true));
    // AdoptRef takes over the reference the loader returns instead of adding another. If no
    // background loads, the reward screen still opens without it.
    if (Vyr::StrongRef<DskPaperWidget> background = Vyr::AdoptRef(DskPaperWidget::LoadFromFile(file.Get())))
      app->InsertObject(background.Get());
    DskRewardGUI::Show(mode, variant, held.Get());
  };
  Queue(transition);
}

void DskCharacterSelectGUIBase::OpenLocationScreen(DskCharacterInstanceBase* hero) {
  Vyr::StrongRef<DskCharacterInstanceBase> held(hero);
  auto* transition =
      new DskGUIScreenTransition(mode_ == COOP ? SCREEN_GAME_LOBBY_MULTI : SCREEN_GAME_LOBBY_SINGLE, SCREEN_LOCATION);
  const int32_t variant = variant_;
  // The lambda holds the hero and a copy of the variant, and does not capture the screen.
  transition->onSwitch = [held, variant] { GetDskRunScreensEdges().OpenLocation(0, held.Get(), nullptr, variant); };
  transition->SetStandardFade();
  Queue(transition);
}

// The order of the tests matters: an earlier endless hero with a pending reward still gets
// ROAD_RETIRE. No hero at all counts as ROAD_PLAY.
DskCharacterSelectGUIBase::HeroRoad DskCharacterSelectGUIBase::RoadOf(const DskCharacterInstanceBase* hero) {
  if (!hero) return ROAD_PLAY;
  if (hero->earlierEndless) return ROAD_RETIRE;
  if (hero->locationState.pending == 1) return ROAD_REWARD;
  if (hero->locationState.pending == 2) return ROAD_LOCATION;
  return ROAD_PLAY;
}

const char* DskCharacterSelectGUIBase::RoadLabel(HeroRoad road, const char* playLabel) {
  switch (road) {
    case ROAD_RETIRE: return "char_sel_legacy_retire_btn";
    case ROAD_REWARD: return "char_sel_reward_btn";
    case ROAD_LOCATION: return "char_sel_loc_btn";
    default: return playLabel;
  }
}

bool DskCharacterSelectGUIBase::RetireFromList(DskCharacterInstanceBase* hero) {
  // RemoveCharacter may release the last reference of the groups, so the hero is held for the
  // whole call.
  Vyr::StrongRef<DskCharacterInstanceBase> held(hero);
  // Score events are sent for every retiring hero, before XP decides between the run summary and
  // plain removal.
  DskRetireHelpers::PushRetireScoreEvents(hero);
  if (hero->GetCharParam(CP_XP) > 0) {
    // The run summary takes the hero from here.
    leaving_ = true;
    DskRetireHelpers::RetireCharacter(hero);
    return true;
  }
  RemoveCharacter(hero);
  return false;
}

void DskCharacterSelectGUIBase::Press(Vyr::GUIButton* button) {
  if (!button || !button->IsEnabled()) return;
  DskGamepadHelpers::PressWidget(button);
  // Builds the event a real click would send and hands it to the virtual ProcessEvent, so the
  // derived screen's handler answers both alike. The event lives on the stack and is valid only
  // during the call.
  Vyr::Event click(&Vyr::GUIEventActivated, button->GetEventId(), button);
  ProcessEvent(&click);
}
