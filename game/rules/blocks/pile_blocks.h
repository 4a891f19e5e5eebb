#pragma once
// What the card blocks that act on the heroes' battle piles share: their effect groups, the checks
// of pile numbers, insert modes and receivers, and the context pointed at a card.
#include <cstdint>
#include <random>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/monsters/monster_actions.h"

namespace DskPileBlocksShared {

void AddEffectGroups(Vyr::CppClass* cls);
// Plays the whole list on the figure (nothing without an arena or a figure).
using DskMonsterActionRules::SpawnEffects;
void CollectEffects(Vyr::StdVectorDynGroup<DskActionFXBase> (&effects)[2], DskResourceList& list);
template <size_t N>
void InstallEffects(DskCardBlockBase& block, Vyr::StdVectorDynGroup<DskActionFXBase> (&effects)[N]) {
  for (size_t i = 0; i < N; ++i) {
    effects[i].flags = DskBlockSupport::kOwnedAndSaved;
    block.SetGroup(static_cast<Vyr::VyrGroup>(i), &effects[i]);
  }
}
// Pile numbers that name a pile; card data may hold any byte.
bool IsPile(uint8_t pile);
// An insert mode beyond the known ones puts the card at the bottom.
uint8_t InsertMode(uint8_t mode);
// Receivers kinds that may name monsters.
bool NamesMonsters(uint8_t receivers);
DskCardContext PointedAt(DskCardContext context, DskCardInstance* card);

}  // namespace DskPileBlocksShared
