/*
 * Loads the sample content and plays scripted single-player battles on it. Content::Load has to
 * succeed first, because MakeHero and the battle look up classes through the managers it creates.
 * A Battle seeds the shared random generator and starts the controller; Run then alternates Frame,
 * which advances controller and arena, with Act, which plays the hero's turn by sending the
 * controller events. Battles share that one generator, so they have to run one after another to be
 * repeatable.
 */
#include "tests/game/battle/sample_battle.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <tuple>

#include "engine/app/app_loader_layer.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/battle/battle_events.h"
#include "game/battle/battle_figures.h"
#include "game/battle/battle_start_states.h"
#include "game/battle/character_dungeon_component.h"
#include "game/battle/dungeon.h"
#include "game/battle/player_turn_states.h"
#include "game/content/artifact_class.h"
#include "game/content/card_class.h"
#include "game/content/card_icon.h"
#include "game/content/card_instance.h"
#include "game/content/card_manager.h"
#include "game/content/character_class.h"
#include "game/content/character_look.h"
#include "game/content/companion_class.h"
#include "game/content/influence_class.h"
#include "game/content/manager_helper.h"
#include "game/content/monster_class.h"
#include "game/content/sprite_info_manager.h"
#include "game/monsters/monster_obj.h"
#include "game/run/run_events.h"
#include "tools/content_builder/dsk_content.h"

namespace SampleBattle {

bool Content::Load(const std::string& folder, std::string& error) {
  if (!Vyr::Content::BuildDskContent(folder, error)) return false;
  // The working folder stays changed even if a later step fails, so putting it back is left to the
  // caller.
  std::filesystem::current_path(folder);
  Vyr::Root* root = Vyr::Root::Get();
  if (!root->LoadPackage("lang_en", false, false) || !root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true) ||
      !root->LoadPackage("dsk", false, true)) {
    error = "cannot mount the sample packages";
    return false;
  }
  root->LoadStrings(Vyr::Content::kDskStrings);
  auto* sprites = new DskSpriteInfoManager("Sprites Info");
  managers_.emplace_back(sprites);
  // Sprite infos are loaded directly, before any of the tasks below is queued. Being first in the
  // list, their manager is also the last one released.
  sprites->Load();
  auto* icons = new DskCardIconManager("Card Icons");
  auto* cards = new DskCardManager("Cards");
  auto* influences = new DskInfluenceManager("Influences");
  auto* characters = new DskCharacterManager("Characters");
  auto* looks = new DskCharacterLookManager("Outfits");
  auto* artifacts = new DskArtifactManager("Artifacts");
  auto* companions = new DskCompanionManager("Companions");
  auto* monsters = new DskMonsterManager("Monsters");
  for (Vyr::Object* manager : std::initializer_list<Vyr::Object*>{icons, cards, influences, characters, looks,
                                                                  artifacts, companions, monsters})
    managers_.emplace_back(manager);
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  // Monsters have two rows, one for their classes and one for their balance data. Cards are
  // missing here because their manager queues its own tasks.
  const std::tuple<Vyr::Object*, std::string, Vyr::VyrGroup> folders[] = {
      {icons, DskCardIconManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {influences, DskInfluenceManager::kFolder, DskInfluenceManager::INFLUENCES},
      {characters, DskCharacterManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {looks, DskCharacterLookManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {artifacts, DskArtifactManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {companions, DskCompanionManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {monsters, DskMonsterManager::kFolder, DskMonsterManager::MONSTERS},
      {monsters, DskMonsterManager::BalanceFolder(), DskMonsterManager::BALANCE}};
  for (const auto& [manager, path, group] : folders)
    DskManagerHelper::QueueLoadTasks(manager, layer.Get(), path, group, &resources);
  cards->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  // The tasks were handed pointers to the local resource list, so they have to be over before this
  // function returns.
  layer->Join();
  if (layer->GetDoneCount() != layer->GetTaskCount()) {
    error = "not every content task finished";
    return false;
  }
  return true;
}

// Popping from the back fixes the release order, which the vector's own clear does not promise. A
// second call finds the list empty and does nothing.
void Content::Clear() {
  while (!managers_.empty()) managers_.pop_back();
}

Vyr::StrongRef<DskCharacterInstanceSingle> MakeHero(int32_t floor) {
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  hero->SetCharacterClass(DskCharacterManager::FindByName(Vyr::Content::kSampleHeroClass));
  hero->ReInit();
  // Constant times keep the clock out of the hero, so two heroes made for the same floor do not
  // differ by it.
  hero->creationTime = 1000;
  hero->lastSaveTime = 0;
  // One path per floor: the sample rat's, on the sample tileset.
  std::vector<DskRunMapFloor> floors(12);
  for (DskRunMapFloor& record : floors) {
    record.tileset = Vyr::Content::kSampleTileset;
    DskRunMapPath path;
    path.monsterClass = DskMonsterManager::Instance()->FindByName(Vyr::Content::kSampleMonsterRat);
    record.paths.push_back(path);
    // Each floor already has its single path selected, so no map choice is needed before a battle.
    record.hasSelection = true;
  }
  hero->GetRunMap().endlessSplitFloor = 0;
  hero->GetRunMap().endlessOffset = 0;
  hero->GetRunMap().TakeFloors(floors);
  hero->SetCharParam(CP_FLOOR, floor);
  // The sample hero's starting deck: strikes, shutters and one flare.
  DskCardManager* cards = DskCardManager::Instance();
  // 5 + 4 + 1 gives a deck of ten. Each copy is added by its own event with a newly generated
  // instance id, so equal cards remain distinct instances.
  for (const auto& [name, count] : {std::pair<const char*, int>{"wayfarer_strike", 5}, {"wayfarer_shutter", 4},
                                    {"wayfarer_wick_flare", 1}})
    for (int i = 0; i < count; ++i) {
      Vyr::StrongRef<DskRunEvent> add(
          new DskAddCardEvent(cards->FindCardClass(name), hero->GenerateCardInstanceId(), true));
      hero->PushRunEvent(add.Get());
    }
  return hero;
}

Battle::Battle(DskCharacterInstanceSingle* hero, uint32_t seed) : hero_(hero) {
  // Seeding comes before Init, so that whatever the start of the battle draws already depends on
  // the seed.
  Vyr::SharedRandomEngine().seed(seed);
  controller_ = new DskBattleControllerSingle("Battle Controller");
  controller_->Init(hero, nullptr);
}

Battle::~Battle() {
  // The controller is taken off the arena's observers before its reference is dropped. There may
  // be no arena yet, and then there is nothing to detach.
  if (DskDungeon* arena = controller_->GetArena()) arena->RemoveObserver(controller_.Get());
  controller_.Reset();
}

void Battle::Frame(float seconds) {
  // The local references keep the controller and the arena alive through their own updates. The
  // arena is fetched after the controller's update, which may have changed it.
  Vyr::StrongRef<DskBattleControllerSingle> held(controller_);
  controller_->Update(seconds);
  if (Vyr::StrongRef<DskDungeon> arena = controller_->GetArena()) arena->Update(seconds);
}

void Battle::Act(Player player) {
  auto* turn = Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller_->GetState());
  // One turn is played per round. As actedRound_ starts at 0, a turn in round 0 would be passed
  // over.
  if (!turn || turn->endRequested || actedRound_ == controller_->GetRound()) return;
  DskDungeon* arena = controller_->GetArena();
  DskCharacterDungeonComponent* piles = hero_->GetDungeonComponent();
  if (!arena || !piles || arena->IsBusy()) return;
  // The round is marked only once the arena is idle: a busy arena returns above without marking
  // it, and the next frame tries again.
  actedRound_ = controller_->GetRound();
  if (player == Player::PlayEveryCard) {
    for (DskCardInstance* card : piles->Pile(PILE_HAND)) {
      std::vector<DskMonsterObj*> monsters;
      // The monsters are collected anew for each card, since the card before may have killed one.
      // The target is the first living monster in position order; when none is left, the remaining
      // cards are dropped and the turn still ends.
      arena->CollectMonsters(monsters);
      DskDungeon::SortMonstersByPosition(monsters);
      DskMonsterObj* target = nullptr;
      for (DskMonsterObj* monster : monsters)
        if (!monster->IsDead()) {
          target = monster;
          break;
        }
      if (!target) break;
      Vyr::StrongRef<DskCardInstance> held(card);
      // An unaffordable card is skipped without ending the loop: with 1 mana left, a card costing
      // 2 is passed over and a later one costing 1 is still tried.
      if (card->Params().values[DskCardParams::kCostChannel] > piles->mana) continue;
      DskCardContext context = controller_->BuildCardContext(card, piles);
      // The target has to be in the context before the card's blocks are prepared with it, and the
      // same context then goes into the play event.
      context.targets = {target};
      if (!card->GetCardClass() || !card->GetCardClass()->PrepareCardBlocks(TRIGGER_PLAYED, context, 0)) continue;
      DskEventPlayCard play(nullptr, card, context, false);
      controller_->ProcessEvent(&play);
    }
  }
  DskEventEndTurnToggled end(nullptr, 1);
  controller_->ProcessEvent(&end);
}

Result Battle::Run(Player player, int32_t maxFrames) {
  Result result;
  constexpr float kFrame = 0.05f;
  for (; result.frames < maxFrames; ++result.frames) {
    // The end is tested before a frame is run, so result.frames counts only frames that were
    // played.
    if (Vyr::Cast<DskEndBattleState>(controller_->GetState())) break;
    // The arena is generated on its own thread: waiting for it keeps the frames of two runs alike.
    if (auto* starting = Vyr::Cast<DskInitializeBattleStateSingle>(controller_->GetState()))
      while (starting->GetThread() && !starting->GetThread()->IsFinished())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frame(kFrame);
    Act(player);
  }
  // The state is read after the loop, so an end reached in the very last allowed frame still
  // counts. A battle cut off by the limit reports the state it stopped in and keeps endKind at -1.
  DskBattleState* state = controller_->GetState();
  result.endState = state ? state->GetClassName() : "none";
  if (auto* end = Vyr::Cast<DskEndBattleState>(state)) result.endKind = end->kind;
  result.rounds = controller_->GetRound();
  result.heroHP = hero_->GetCharParam(CP_CURRENT_HP);
  // The hero's whole event log is copied, so anything logged before the battle is included.
  for (const auto& event : hero_->GetEventLog()) result.runLog.push_back(event->ToString(hero_.Get()));
  return result;
}

}  // namespace SampleBattle
