/*
 * At battle start, picks cards from the draw pile and moves them to the exhaust pile. When the
 * parameter covers the whole pile no choice is needed; otherwise the cards are shuffled and then
 * ordered by rarity rank, and the front of that order goes.
 */
#include "game/rules/torments/exhaust_cards_on_battle_start_torment_modifier.h"

#include <algorithm>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/torments/torment_modifiers.h"

using namespace DskTormentModifiersShared;

VYR_CLASS(DskExhaustCardsOnBattleStartTormentModifier, DskTormentModifier, IDskOnBattleStart)
VYR_BUILDABLE_FROM_STREAMS(DskExhaustCardsOnBattleStartTormentModifier)

int DskExhaustCardsOnBattleStartTormentModifier::RarityRank(uint8_t rarity) {
  switch (rarity) {
    case 2: return 0;
    case 1: return 1;
    case 0: return 2;
    default: return 3;
  }
}

void DskExhaustCardsOnBattleStartTormentModifier::OnBattleStart(DskTormentInstance* torment, DskDungeon* arena,
                                                                DskCharacterDungeonComponent* piles) {
  if (!torment || !piles) return;
  const int32_t count = torment->GetEffectiveParam();
  if (count <= 0) return;
  // Works on a copy holding strong references, because moving cards changes the pile that would
  // otherwise be iterated.
  std::vector<Vyr::StrongRef<DskCardInstance>> cards;
  for (DskCardInstance* card : piles->Pile(PILE_DRAW)) cards.emplace_back(card);
  if (cards.empty()) return;
  // Every peer of a co-op battle holds the same arena engine; the shared one differs between them.
  Vyr::RandomEngine& engine = arena ? arena->GetRandom() : Vyr::SharedRandomEngine();
  // A count read from a saved torment may exceed any pile: it is held to the pile's size.
  size_t exhausted = cards.size();
  if (static_cast<size_t>(count) < cards.size()) {
    exhausted = static_cast<size_t>(count);
    // The shuffle has to come before the sort: a stable sort keeps the shuffled order among equal
    // ranks, which makes ties random. With a count of 3 and rarities 2, 1, 1, 1, 0, the rarity 2
    // card goes along with two random ones of rarity 1.
    Vyr::Shuffle(engine, cards.begin(), cards.end());
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
      const DskCardClass* left = a->GetCardClass();
      const DskCardClass* right = b->GetCardClass();
      // A card without a class gets 0xff, which ranks 3, so it is taken last.
      return RarityRank(left ? left->rarity : 0xff) < RarityRank(right ? right->rarity : 0xff);
    });
  }
  for (size_t i = 0; i < exhausted; ++i) piles->MoveCardFromAnyPile(cards[i].Get(), PILE_EXHAUST, 1, engine);
}
