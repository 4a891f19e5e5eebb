/*
 * On pickup, draws cards that pass this modifier's own saved filter, fills the list up to the
 * torment's effective parameter and adds the result to the hero's deck.
 */
#include "game/rules/torments/give_status_torment_modifier.h"

#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/pickup_behaviours.h"
#include "game/rules/run/run_events.h"
#include "game/rules/torments/pickup_torment_modifiers.h"

using namespace DskPickupTormentModifiersShared;

VYR_CLASS(DskGiveStatusTormentModifier, DskTormentModifier, IDskOnTormentPickup)
VYR_BUILDABLE_FROM_STREAMS(DskGiveStatusTormentModifier)

DskGiveStatusTormentModifier::DskGiveStatusTormentModifier(std::string name) : DskTormentModifier(std::move(name)) {}

DskGiveStatusTormentModifier::~DskGiveStatusTormentModifier() = default;

bool DskGiveStatusTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  return DskTormentModifier::Serialize(s) && SerializeVersion(s, kVersion) && SerializeFilter(s);
}

void DskGiveStatusTormentModifier::OnTormentPickup(DskTormentInstance* torment, DskCharacterInstanceBase* hero) {
  if (!torment || !hero) return;
  const int32_t count = torment->GetEffectiveParam();
  std::vector<DskCardClass*> cards = DskGainedCards::DrawFiltered(*this, hero, nullptr, count).cards;
  // Too few distinct cards: the drawn ones repeat until there are as many as asked for.
  const size_t drawn = cards.size();
  // Repeats are picked among the first `drawn` cards only, so copies already appended do not raise
  // a card's odds. Asking for 5 with 2 drawn appends 3 more, each from index 0 or 1. An empty draw
  // is skipped, as the remainder by zero would be undefined. The size is compared as signed, so a
  // negative count adds nothing instead of turning into a huge unsigned number.
  if (drawn > 0)
    while (static_cast<int64_t>(cards.size()) < count) cards.push_back(cards[Vyr::SharedRandomEngine().Next() % drawn]);
  DskGainedCards::AddToDeck(hero, cards, false);
}
