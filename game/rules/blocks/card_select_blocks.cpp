/*
 * Runs a block's children once per picked card. Both loops build a new context copy per card
 * through PointedAt, so the caller's context keeps pointing at the played card.
 */
#include "game/rules/blocks/card_select_blocks.h"

#include <cstdint>
#include <vector>

#include "game/rules/blocks/block_support.h"
#include "game/rules/content/card_instance.h"

using namespace DskBlockSupport;

namespace DskCardSelectBlocksShared {

std::vector<Vyr::StrongRef<DskCardInstance>> Hold(const std::vector<DskCardInstance*>& cards) {
  return {cards.begin(), cards.end()};
}

DskCardContext PointedAt(DskCardContext context, DskCardInstance* card, bool takeClass) {
  // A pointer, not a copy: values the children cache land on the picked card, which must outlive
  // the context.
  context.params = &card->Params();
  if (takeClass) context.cardClass = card->GetCardClass();
  return context;
}

bool PrepareForEach(const std::vector<Vyr::StrongRef<DskCardInstance>>& cards,
                    Vyr::StdVectorDynGroup<DskCardBlockBase>& blocks, const DskCardContext& context, uint32_t flags,
                    bool takeClass) {
  // The first refusal ends the loop: if the second of three cards is refused, the third is not
  // prepared.
  for (const auto& card : cards)
    if (!PrepareAll(blocks, PointedAt(context, card.Get(), takeClass), flags)) return false;
  // Also reached with no picked cards, so an empty pick does not block the play.
  return true;
}

void ExecuteForEach(const std::vector<Vyr::StrongRef<DskCardInstance>>& cards,
                    Vyr::StdVectorDynGroup<DskCardBlockBase>& blocks, const DskCardContext& context,
                    const DskCardBlockBase::EffectOrigin& origin, bool takeClass) {
  for (const auto& card : cards) ExecuteAll(blocks, PointedAt(context, card.Get(), takeClass), origin);
}

}  // namespace DskCardSelectBlocksShared
