#pragma once
// A small battle for the co-op sync decoders: a ready arena with two heroes whose piles hold cards,
// a card manager whose "Strike" draws and adds cards by the counts in its channels, influence classes
// of every kind that keeps a state record of its own, and a monster class. Made once per run, as a
// battle keeps them while messages come and go; the seeds are written from it with the program's own
// writers.
#include <cstdint>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "fuzz/fuzz_support.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/blocks/block_count.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/blocks/card_add_card_block.h"
#include "game/rules/blocks/draw_card_block.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace VyrFuzz {

struct SyncBattle {
  Vyr::StrongRef<DskDungeon> arena;
  Vyr::StrongRef<DskCardManager> cards;
  Vyr::StrongRef<DskInfluenceManager> influences;
  Vyr::StrongRef<DskMonsterManager> monsters;
  DskCardClass* strike = nullptr;
  DskCardClass* guard = nullptr;
  DskMonsterClass* rat = nullptr;
  Vyr::StrongRef<Vyr::Object> heroes[2];
  Vyr::StrongRef<DskCharacterObj> figures[2];
  // The influence classes, by the kind each names.
  std::vector<DskInfluenceClass*> influenceClasses;
};

// The kinds of influence whose state records go beyond the base record, each under a class of the
// same name in lower case.
inline const std::vector<const char*>& SyncedInfluenceKinds() {
  static const std::vector<const char*> kinds = {
      "DskToyCompassInfluence",        "DskMindsetInfluence",
      "DskInspireInfluence",           "DskOccultRitualInfluence",
      "DskTrowelInfluence",            "DskStickyFingersInfluence",
      "DskMaskOfStoneInfluence",       "DskModifyMonstersOnTurnBeginInfluence",
      "DskRoundRobinInfluence",        "DskCapDamageFromCardsSingleTurnInfluence",
      "DskStartingDamageInfluence",    "DskMultiplayerCardUseInfluence",
      "DskBombInfluence",              "DskBlockOnSubsequentCardPlayInfluence",
  };
  return kinds;
}

// Gives the hero fresh piles: five "Guard" cards in the draw pile, two in the discard pile.
inline void ResetPiles(SyncBattle& battle, int hero) {
  Vyr::StrongRef<DskCharacterDungeonComponent> piles(new DskCharacterDungeonComponent("Dungeon Component"));
  battle.figures[hero]->SetBattleComponent(piles.Get());
  piles->SetCharacterObj(battle.figures[hero].Get());
  for (int i = 0; i < 7; ++i) {
    Vyr::StrongRef<DskCardInstance> card(new DskCardInstance("Guard"));
    card->Init(battle.guard, static_cast<uint16_t>(100 + i), false);
    piles->AddCard(card.Get(), i < 5 ? PILE_DRAW : PILE_DISCARD, 0, Vyr::SharedRandomEngine());
  }
}

inline SyncBattle& MakeSyncBattle() {
  static auto* battle = new SyncBattle;
  battle->arena = new DskDungeon();
  battle->arena->AllocateGrid(4, 4);
  battle->arena->SetArenaReady(true);

  battle->cards = new DskCardManager("Cards");
  auto* group = new DskCardGroup("basic");
  battle->cards->InsertObject(group, DskCardManager::GROUPS, 1);
  battle->strike = new DskCardClass("Strike");
  battle->guard = new DskCardClass("Guard");
  group->InsertObject(battle->strike, DskCardGroup::CARDS, 1);
  group->InsertObject(battle->guard, DskCardGroup::CARDS, 1);
  auto* draw = new DskDrawCardBlock("draw");
  draw->count = COUNT_CHANNEL;
  draw->channel = 0;
  battle->strike->InsertObject(draw, DskCardClass::ON_PLAY, 1);
  auto* add = new DskCardAddCardBlock("add");
  add->count = COUNT_CHANNEL;
  add->channel = 1;
  add->countMode = DskCardAddCardBlock::EACH_N_TIMES;
  add->characterClass = DskCardAddCardBlock::kAnyClass;
  battle->strike->InsertObject(add, DskCardClass::ON_PLAY, 1);

  battle->influences = new DskInfluenceManager("Influences");
  for (const char* kind : SyncedInfluenceKinds()) {
    std::string name = kind;
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    auto* cls = new DskInfluenceClass(name);
    cls->SetInfluenceInstanceClassName(kind);
    battle->influences->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
    battle->influenceClasses.push_back(cls);
  }

  battle->monsters = new DskMonsterManager("Monsters");
  battle->rat = new DskMonsterClass("rat");
  battle->rat->maxHp = 12;
  battle->monsters->InsertObject(battle->rat, DskMonsterManager::MONSTERS, 1);

  for (int i = 0; i < 2; ++i) {
    battle->heroes[i] = new Vyr::Object("hero");
    battle->figures[i] = battle->arena->CreateCharacterObj(battle->heroes[i].Get());
    battle->figures[i]->authoritative = true;
    ResetPiles(*battle, i);
  }
  return *battle;
}

// The battle of a target's run: made once by InitializeSyncBattle, from its LLVMFuzzerInitialize.
inline SyncBattle*& RunBattle() {
  static SyncBattle* battle = nullptr;
  return battle;
}
inline int InitializeSyncBattle() {
  QuietEngine();
  RunBattle() = &MakeSyncBattle();
  return 0;
}

// A group holding an instance of every synced kind, ids 1 and up, linked to the first hero.
inline Vyr::StrongRef<DskInfluenceGroup> MakeSyncGroup(SyncBattle& battle) {
  Vyr::StrongRef<DskInfluenceGroup> group(new DskInfluenceGroup());
  for (DskInfluenceClass* cls : battle.influenceClasses) {
    Vyr::StrongRef<DskInfluenceInstanceBase> instance(DskInfluenceInstanceBase::Create(cls, battle.figures[0]->id));
    if (!instance) continue;
    instance->Release();  // CreateInstance hands over one reference
    group->AddInfluence(instance.Get(), 1);
  }
  return group;
}

// The full sync record of such a group.
inline std::vector<uint8_t> EncodedSyncGroup(SyncBattle& battle) {
  Vyr::StrongRef<DskInfluenceGroup> group = MakeSyncGroup(battle);
  group->SetFullSync(true);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  group->Encode(file.Get());
  return file->Bytes();
}

// A monster of "rat" in the arena, always under the same id: RemoveMonster takes it out again.
inline Vyr::StrongRef<DskMonsterObj> AddMonster(SyncBattle& battle) {
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*battle.arena, 0, 250);
  if (monster) monster->Init(battle.rat);
  return monster;
}

inline void RemoveMonster(SyncBattle& battle, Vyr::StrongRef<DskMonsterObj>& monster) {
  if (monster) battle.arena->RemoveObject(monster.Get());
  monster.Reset();
}

// The full state of a wounded monster with a wait queued.
inline std::vector<uint8_t> EncodedMonsterState(SyncBattle& battle) {
  Vyr::StrongRef<DskMonsterObj> monster = AddMonster(battle);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  if (monster) {
    monster->hitPoints = 7;
    monster->SetBlock(3);
    Vyr::StrongRef<DskMonsterWaitController> wait(new DskMonsterWaitController(nullptr, 500));
    monster->PushController(wait.Get());
    monster->EncodeFullState(file.Get());
  }
  RemoveMonster(battle, monster);
  return file->Bytes();
}

// A play of "Strike" by the first hero at the second, drawing `draws` and adding `adds` of each
// card of the pool, as a peer's controller sends it.
inline std::vector<uint8_t> EncodedCardPlay(SyncBattle& battle, int16_t draws, int16_t adds) {
  DskCardParams params;
  params.values[0] = draws;
  params.values[1] = adds;
  DskCardContext context;
  context.dungeon = battle.arena.Get();
  context.params = &params;
  context.character = battle.figures[0].Get();
  context.cardClass = battle.strike;
  context.targets = {battle.figures[1].Get()};
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  DskCardContextCache cache;
  cache.Assign(context);
  DskCardContextSerialiator::EncodeCache(file.Get(), cache);
  return file->Bytes();
}

}  // namespace VyrFuzz
