#pragma once
// A small battle for the card-context decoders: an arena with two heroes and two monsters, a card
// manager holding the card "Strike", and the encoded context and cache the seeds are made of.
#include <cstdint>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/monsters/monster_obj.h"

namespace VyrFuzz {

struct CardBattle {
  Vyr::StrongRef<DskDungeon> arena;
  Vyr::StrongRef<DskCardManager> cards;
  Vyr::StrongRef<DskCardClass> strike;
  Vyr::StrongRef<Vyr::Object> heroes[2];
  Vyr::StrongRef<DskCharacterObj> figures[2];
  Vyr::StrongRef<DskMonsterObj> monsters[2];
};

// Made once and kept for the whole run, as a battle keeps its arena while cards come and go.
inline CardBattle& MakeCardBattle() {
  static auto* battle = new CardBattle;
  battle->arena = new DskDungeon();
  battle->arena->AllocateGrid(4, 4);
  battle->arena->SetArenaReady(true);
  battle->cards = new DskCardManager("Cards");
  auto* group = new DskCardGroup("basic");
  battle->cards->InsertObject(group, 0, 1);
  battle->strike = new DskCardClass("Strike");
  group->InsertObject(battle->strike.Get(), 0, 1);
  for (int i = 0; i < 2; ++i) {
    battle->heroes[i] = new Vyr::Object("hero");
    battle->figures[i] = battle->arena->CreateCharacterObj(battle->heroes[i].Get());
    battle->monsters[i] = DskMonsterObj::CreateOn(*battle->arena, 0, 205 + uint32_t(i));
  }
  return *battle;
}

// An encoded context aimed at a monster and a hero, and a cache of it.
inline std::vector<uint8_t> EncodedCardContext(CardBattle& battle, bool asCache) {
  DskCardParams params;
  const int16_t values[9] = {6, 5, 1, 2, 3, -4, 0, 9, 7};
  std::copy(values, values + 9, params.values);
  params.SetCachedValue(3, -2);
  params.GetMemo(4) = {1001, 6};
  DskCardContext context;
  context.dungeon = battle.arena.Get();
  context.params = &params;
  context.character = battle.figures[0].Get();
  context.cardClass = battle.strike.Get();
  context.targets = {battle.monsters[0].Get(), battle.figures[1].Get()};
  context.targetPosition = Vyr::Point2D<float>{250.5f, -12.0f};
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  if (asCache) {
    DskCardContextCache cache;
    cache.Assign(context);
    DskCardContextSerialiator::EncodeCache(file.Get(), cache);
  } else {
    DskCardContextSerialiator::EncodeContext(file.Get(), context);
  }
  return file->Bytes();
}

}  // namespace VyrFuzz
