/*
 * Small stateless helpers for blocks that work on battle piles: they register and collect the two
 * effect groups, turn raw card bytes into checked pile numbers and insert modes, and aim a context
 * at another card.
 */
#include "game/rules/blocks/pile_blocks.h"

#include <cstdint>
#include <random>

#include "game/rules/blocks/block_support.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_instance.h"

using namespace DskBlockSupport;

namespace DskPileBlocksShared {

// The numbers 0 and 1 must match the slots InstallEffects fills, which follow the array index.
void AddEffectGroups(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", 0, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", 1, DskActionFXBase::StaticClass()));
}

void CollectEffects(Vyr::StdVectorDynGroup<DskActionFXBase> (&effects)[2], DskResourceList& list) {
  for (auto& group : effects)
    for (DskActionFXBase* effect : group.Members()) effect->CollectResources(list);
}

bool IsPile(uint8_t pile) { return pile < DskCharacterDungeonComponent::kPileCount; }

// Relies on INSERT_RANDOM being the highest known mode.
uint8_t InsertMode(uint8_t mode) { return mode <= INSERT_RANDOM ? mode : uint8_t(INSERT_BOTTOM); }

bool NamesMonsters(uint8_t receivers) {
  return receivers == RECEIVERS_EVERYONE || receivers == RECEIVERS_MONSTERS ||
         receivers == RECEIVERS_UNTARGETED_MONSTERS;
}

// The context is taken by value, so the caller's own stays as it was. `card` must not be null.
DskCardContext PointedAt(DskCardContext context, DskCardInstance* card) {
  context.params = &card->Params();
  context.cardClass = card->GetCardClass();
  return context;
}

}  // namespace DskPileBlocksShared
