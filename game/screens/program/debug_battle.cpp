#include "game/screens/program/debug_battle.h"

#include "engine/app/app.h"
#include "engine/core/log_fail.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/board/arena_generator.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/navigator.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/disclaimer_window.h"
#include "game/screens/coop_screens/game_lobby_gui_single.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"

namespace {
Vyr::WeakRef& Running() {
  static Vyr::WeakRef running;
  return running;
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskDebugBattle, "DskDebugBattle", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskDebugBattle, DskBattleRunner))

uint32_t DskDebugBattle::RequestedSeed() {
  const int seed = DuskvaneConfig::Instance()->debugBattle;
  return seed > 0 ? static_cast<uint32_t>(seed) : 0u;
}

DskDebugBattle* DskDebugBattle::Instance() { return Vyr::Cast<DskDebugBattle>(Running().GetAs<Vyr::Object>()); }

DskDebugBattle* DskDebugBattle::Start(uint32_t seed) {
  if (!OrvApp::Instance()) {
    return Vyr::Fail("DskDebugBattle: no application to start the battle in");
  }
  Vyr::StrongRef<DskDebugBattle> battle(new DskDebugBattle());
  if (!battle->BeginRun(seed)) return nullptr;
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator) {
    battle->BeginBattle();
    return battle.Get();
  }
  // The menu's screen becomes the battle's as a player's does, so that the overlay shows the run's bars.
  Vyr::StrongRef<DskGUIScreenTransition> toBattle(new DskGUIScreenTransition(SCREEN_MAIN_MENU, SCREEN_BATTLE_SINGLE));
  toBattle->SetFade(FADE_NONE, 0.0f, 0.0f);
  toBattle->onSwitch = [battle] { battle->BeginBattle(); };
  navigator->QueueTransition(toBattle.Get());
  return battle.Get();
}

DskDebugBattle::DskDebugBattle(std::string name) : DskBattleRunner(std::move(name)) {}

DskDebugBattle::~DskDebugBattle() {
  if (screen_)
    if (OrvApp* app = OrvApp::Instance()) app->RemoveObject(screen_.Get());
}


bool DskDebugBattle::BeginRun(uint32_t seed) {
  DskCharacterClass* cls = DskCharacterManager::FindByName(kHeroClass);
  if (!cls) return Vyr::Fail("DskDebugBattle: hero class '%s' not found", kHeroClass);
  seed_ = seed;
  Vyr::SharedRandomEngine().seed(seed);
  hero_ = new DskCharacterInstanceSingle("hero");
  hero_->SetCharacterClass(cls);
  if (!hero_->ReInit()) return false;
  // Until a hero is chosen on a screen, the class's first outfit gives the hero its figure.
  if (DskCharacterLookManager* looks = DskCharacterLookManager::Instance()) {
    const std::vector<DskCharacterLook*> outfits = looks->GetLooksOfClass(cls->GetName());
    if (!outfits.empty()) hero_->SetLook(outfits.front());
  }
  // The run's map and everything drawn from the run's time come from the seed, not the clock.
  hero_->creationTime = static_cast<int32_t>(seed);
  // ReInit drew a map from the time of day, and drew from the shared generator for it: the seeded map
  // starts from the seed again, or the same seed gives other monsters from one second to the next.
  Vyr::SharedRandomEngine().seed(seed);
  hero_->GetRunMap().Generate(hero_.Get(), seed, true);
  hero_->SetSelectedPath(hero_->GetCurrentFloor(), 0);
  return true;
}

int DskDebugBattle::Update(Vyr::VyrTime elapsed) {
  if (controller_)
    if (auto* starting = Vyr::Cast<DskInitializeBattleStateSingle>(controller_->GetState()))
      if (DskGenerateDungeonThread* thread = starting->GetThread()) thread->Join();
  return DskBattleRunner::Update(elapsed);
}

void DskDebugBattle::BeginBattle() {
  OrvApp* app = OrvApp::Instance();
  if (!app) return;
  Vyr::Log(Vyr::LOG_INFO, "DskDebugBattle: %s enters the battle of floor %d with seed %u",
           hero_->GetCharacterClass()->GetName().c_str(), int(hero_->GetCurrentFloor()), seed_);
  Vyr::SharedRandomEngine().seed(seed_);
  screen_ = new DskBattleGUI("Battle GUI");
  controller_ = new DskBattleControllerSingle("Battle Controller");
  Running() = this;
  Vyr::Object* menu = app->FindObject("Main Menu", DskMainMenuGUI::StaticClass());
  // The notice of a first arrival at the menu is closed as a player closes it before any battle.
  if (auto* notice = Vyr::Cast<DskDisclaimerWindow>(app->FindObject(nullptr, DskDisclaimerWindow::StaticClass())))
    notice->SwapBack(false);
  DskGameLobbyGUISingle::EnterBattle(this, screen_.Get(), controller_.Get(), hero_.Get(), menu);
}
