#pragma once
// What the card blocks that pick cards already in a hero's piles share: holding the picked cards
// and running the children once per picked card, with the context pointed at that card. Prepare
// picks as Execute will, so the children's values are computed for the right cards.
#include <cstdint>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_instance.h"

namespace DskCardSelectBlocksShared {

// Held while the children run: a child may move or drop a picked card.
std::vector<Vyr::StrongRef<DskCardInstance>> Hold(const std::vector<DskCardInstance*>& cards);
// The context a child sees for a picked card; CardSelect also names the picked card's class.
DskCardContext PointedAt(DskCardContext context, DskCardInstance* card, bool takeClass);
bool PrepareForEach(const std::vector<Vyr::StrongRef<DskCardInstance>>& cards,
                    Vyr::StdVectorDynGroup<DskCardBlockBase>& blocks, const DskCardContext& context, uint32_t flags,
                    bool takeClass);
void ExecuteForEach(const std::vector<Vyr::StrongRef<DskCardInstance>>& cards,
                    Vyr::StdVectorDynGroup<DskCardBlockBase>& blocks, const DskCardContext& context,
                    const DskCardBlockBase::EffectOrigin& origin, bool takeClass);

}  // namespace DskCardSelectBlocksShared
