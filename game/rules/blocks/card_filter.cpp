/*
 * Selects cards in two passes, either from card classes or from a hero's live piles. The first
 * pass tests each card on its own through Matches; the second applies the cost rule, which may
 * depend on the cheapest or dearest card that survived the first. Both collectors share the cost
 * helpers, which work on raw pointers and strong references alike.
 */
#include "game/rules/blocks/card_filter.h"

#include <algorithm>

#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_record.h"

namespace {

// The cost comes from the instance's own params and not from its class, so a live card is judged
// by the cost it has now.
int16_t CostOf(const DskCardInstance* card) { return card->Params().values[DskCardParams::kCostChannel]; }
int16_t CostOf(const Vyr::StrongRef<DskCardInstance>& card) { return CostOf(card.Get()); }

template <class Card>
void CostRange(const std::vector<Card>& cards, int16_t& minCost, int16_t& maxCost) {
  // The limits start reversed so that the first card replaces both. For an empty list they stay
  // that way, which does not matter because the cost rule then has no card to test.
  minCost = 32767;
  maxCost = -32768;
  for (const Card& card : cards) {
    minCost = std::min(minCost, CostOf(card));
    maxCost = std::max(maxCost, CostOf(card));
  }
}

// The piles a source selects, in index order; an unknown source selects none.
std::vector<uint8_t> PilesOf(uint8_t source) {
  switch (source) {
    case DskCardFilter::SOURCE_PLAYED: return {PILE_PLAYED};
    // The void pile is included here, unlike in SOURCE_ALL_BUT_VOID, so the card is found wherever
    // it lies.
    case DskCardFilter::SOURCE_THIS_CARD: return {PILE_HAND, PILE_DRAW, PILE_DISCARD, PILE_EXHAUST, PILE_PLAYED, PILE_VOID};
    case DskCardFilter::SOURCE_HAND: return {PILE_HAND};
    case DskCardFilter::SOURCE_DRAW: return {PILE_DRAW};
    case DskCardFilter::SOURCE_DISCARD: return {PILE_DISCARD};
    case DskCardFilter::SOURCE_DRAW_AND_DISCARD: return {PILE_DRAW, PILE_DISCARD};
    case DskCardFilter::SOURCE_EXHAUST: return {PILE_EXHAUST};
    case DskCardFilter::SOURCE_ALL_BUT_VOID: return {PILE_HAND, PILE_DRAW, PILE_DISCARD, PILE_EXHAUST, PILE_PLAYED};
    default: return {};
  }
}

}  // namespace

bool DskCardFilter::Matches(const DskCardClass* cardClass) const {
  if (!cardClass) return false;
  const bool allowed[4] = {allowType0, allowType1, allowType2, allowType3};
  // Types 0 to 3 each have a switch; a type of 4 or more passes this test.
  if (cardClass->type < 4 && !allowed[cardClass->type]) return false;
  // An empty name set places no limit, and a filled one accepts any name in it. Tags work the
  // other way: a card needs all of them.
  if (!cardNames.empty() && !cardNames.count(cardClass->GetName())) return false;
  for (const std::string& tag : requiredTags)
    if (!cardClass->HasTag(tag.c_str())) return false;
  return rarity == kAnyRarity || rarity == cardClass->rarity;
}

bool DskCardFilter::KeepsCost(int16_t cost, int16_t minCost, int16_t maxCost) const {
  switch (costMode) {
    case COST_ANY: return true;
    case COST_CHEAPEST: return cost == minCost;
    case COST_DEAREST: return cost == maxCost;
    case COST_FIXED: return cost == fixedCost;
    case COST_ABOVE_FIXED: return cost > fixedCost;
    case COST_BELOW_FIXED: return cost < fixedCost;
    // An unknown cost mode keeps only cards whose cost is exactly -1.
    default: return cost == -1;
  }
}

template <class Card>
void DskCardFilter::FilterByCost(std::vector<Card>& cards, int16_t minCost, int16_t maxCost) const {
  std::erase_if(cards, [&](const Card& card) { return !KeepsCost(CostOf(card), minCost, maxCost); });
}
// The template's body is in this source file, so other files can link only against the two card
// types instantiated here. A new card type needs its own line.
template void DskCardFilter::FilterByCost(std::vector<DskCardInstance*>&, int16_t, int16_t) const;
template void DskCardFilter::FilterByCost(std::vector<Vyr::StrongRef<DskCardInstance>>&, int16_t, int16_t) const;

std::vector<Vyr::StrongRef<DskCardInstance>> DskCardFilter::CollectFromClasses(
    const std::vector<DskCardClass*>& classes) const {
  std::vector<Vyr::StrongRef<DskCardInstance>> cards;
  for (DskCardClass* cardClass : classes) {
    if (!cardClass) continue;
    Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cardClass->GetName()));
    // Init comes before the copy is listed, because the cost rule below reads the cost from the
    // instance's params.
    card->Init(cardClass, 0, false);
    if (Matches(cardClass)) cards.push_back(card);
  }
  // The limits are taken after the other tests. If the matching cards cost 1, 1 and 3 and a
  // rejected one costs 0, COST_CHEAPEST keeps both cards that cost 1.
  int16_t minCost, maxCost;
  CostRange(cards, minCost, maxCost);
  FilterByCost(cards, minCost, maxCost);
  return cards;
}

std::vector<DskCardInstance*> DskCardFilter::CollectFromPiles(DskCharacterDungeonComponent* piles, uint8_t sourcePile,
                                                              const DskCardContext& context) const {
  std::vector<DskCardInstance*> cards;
  if (!piles) return cards;
  const int16_t playedId = context.params ? context.params->values[8] : 0;
  for (uint8_t pile : PilesOf(sourcePile))
    for (DskCardInstance* card : piles->Pile(pile)) {
      // For SOURCE_THIS_CARD, slot 8 of the card's values must equal slot 8 of the context's
      // params, or 0 when there are none. Other sources skip this comparison.
      if (sourcePile == SOURCE_THIS_CARD && card->Params().values[8] != playedId) continue;
      if (Matches(card->GetCardClass())) cards.push_back(card);
    }
  int16_t minCost, maxCost;
  CostRange(cards, minCost, maxCost);
  FilterByCost(cards, minCost, maxCost);
  return cards;
}

bool DskCardFilter::SerializeFilter(Vyr::ObjectSerializator* s) {
  // The record stores allowType1 ahead of allowType0, so this order must stay. Serialization stops
  // at the first field that fails.
  return DskRecord::SerializeBool(s, allowType1) && DskRecord::SerializeBool(s, allowType0) &&
         DskRecord::SerializeBool(s, allowType2) && DskRecord::SerializeBool(s, allowType3) &&
         DskRecord::SerializeByte(s, costMode) && DskRecord::SerializeI16(s, fixedCost) &&
         DskRecord::SerializeByte(s, rarity) && DskRecord::SerializeStringSet(s, cardNames) &&
         DskRecord::SerializeStringSet(s, requiredTags);
}
