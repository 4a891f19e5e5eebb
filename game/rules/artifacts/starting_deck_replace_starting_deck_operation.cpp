/*
 * Swaps a hero's deck by pushing a removal for each card in it, then an addition for each class in
 * the fixed list, then the randomly drawn cards. The fixed list lives in group 0 and is stored by
 * class name, while the random part is stored as four counts that run parallel to kRarities.
 * AddRandomCards draws with an engine of its own, seeded from the hero, so its result depends on
 * the exact number and order of engine calls.
 */
#include "game/rules/artifacts/starting_deck_replace_starting_deck_operation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_events.h"

using namespace DskStartingDeckOperationShared;

namespace {
// The cards of the hero's class of one rarity that may be offered: level up to the hero's progress,
// weight above 0, never a status card; only attacks when asked.
std::vector<DskCardClass*> RarityPool(DskCharacterInstanceBase* hero, uint8_t rarity, bool attacksOnly) {
  std::vector<DskCardClass*> pool;
  DskCardManager* manager = DskCardManager::Instance();
  // Without a manager the pool stays empty, which callers must treat like a rarity that has no
  // cards.
  if (!manager) return pool;
  manager->CollectCardPoolOfKind(hero->GetHeroClassName().c_str(), rarity, 0, hero->GetCardLevelLimit(), pool);
  pool.erase(std::remove_if(pool.begin(), pool.end(),
                            [&](const DskCardClass* c) {
                              return c->type == DskCardClass::TYPE_STATUS || c->weight <= 0.0f ||
                                     (attacksOnly && c->type != DskCardClass::TYPE_ATTACK);
                            }),
             pool.end());
  return pool;
}

DskCardClass* Draw(Vyr::RandomEngine& engine, const std::vector<DskCardClass*>& pool) {
  // The pool must not be empty, or the modulo divides by zero; both callers check first. A draw of
  // 7 from 3 cards gives index 1. The card stays in the pool, so it can be drawn again.
  return pool[engine.Next() % pool.size()];
}
}  // namespace

VYR_CLASS(DskStartingDeckReplaceStartingDeckOperation, DskStartingDeckOperation)
VYR_BUILDABLE_FROM_STREAMS(DskStartingDeckReplaceStartingDeckOperation)

void DskStartingDeckReplaceStartingDeckOperation::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskStartingDeckReplaceStartingDeckOperation;
  cls->AddGroupProperty(new Vyr::GroupProperty("New deck", 0, DskCardClass::StaticClass()));
  // The order must match randomCounts and kRarities: the second name edits randomCounts[1], which
  // is drawn with rarity kRarities[1] = 0.
  const char* const names[] = {"Random Cards\\Starter", "Random Cards\\Common", "Random Cards\\Rare",
                               "Random Cards\\Legendary"};
  // The lambdas capture i by value, so each property keeps its own index after the loop ends.
  for (size_t i = 0; i < 4; ++i)
    cls->AddValueProperty(new Vyr::GetSetMemberProp<T, uint8_t>(
        names[i], 0, [i](T& t) { return t.randomCounts[i]; }, [i](T& t, const uint8_t& v) { t.randomCounts[i] = v; }));
}

DskStartingDeckReplaceStartingDeckOperation::DskStartingDeckReplaceStartingDeckOperation(std::string name)
    : DskStartingDeckOperation(std::move(name)) {
  newDeck_.flags = kHeldOnly;
  SetGroupCount(1);
  // Index 0 is the slot that Clear and InsertObject address when Serialize loads the list.
  SetGroup(0, &newDeck_);
}

// The group is a member and is destroyed before the base destructor runs, so it is detached here
// while it still exists.
DskStartingDeckReplaceStartingDeckOperation::~DskStartingDeckReplaceStartingDeckOperation() { RemoveAllGroups(true); }

bool DskStartingDeckReplaceStartingDeckOperation::Serialize(Vyr::ObjectSerializator* s) {
  if (!SerializeVersionOne(s)) return false;
  for (uint8_t& n : randomCounts)
    if (!DskRecord::SerializeByte(s, n)) return false;
  // When saving, this is the number of names that follow; when loading, the value read from the
  // stream overwrites it.
  uint32_t size = static_cast<uint32_t>(newDeck_.Size());
  if (!DskRecord::SerializeU32(s, size)) return false;
  if (!s->IsLoading()) {
    for (DskCardClass* card : newDeck_.Members()) {
      std::string name = card->GetName();
      if (!s->SerializeString(name)) return false;
    }
    return true;
  }
  // Every name takes at least its 4-byte length.
  if (!Vyr::CountFits(s, size, 4)) return false;
  // The old list is dropped only after the stored size has passed its check. A name that fails to
  // read later leaves the list partly filled.
  newDeck_.Clear(this, 0);
  for (uint32_t i = 0; i < size; ++i) {
    std::string name;
    if (!s->SerializeString(name)) return false;
    // A name that no longer matches a class is skipped without failing the load, so a stored size
    // of 10 with one unknown name inserts at most 9 cards.
    if (DskCardClass* found = FindCard(name)) InsertObject(found, 0, 1);
  }
  return true;
}

void DskStartingDeckReplaceStartingDeckOperation::Perform(DskCharacterInstanceBase* hero) {
  for (DskCardInstance* card : hero->GetDeckCards()) PushRemove(hero, card);
  // The copy holds strong references, so the loop does not depend on newDeck_ staying unchanged or
  // keeping the classes alive while cards are added.
  const std::vector<Vyr::StrongRef<DskCardClass>> deck(newDeck_.Members().begin(), newDeck_.Members().end());
  for (const auto& cls : deck) PushAdd(hero, cls.Get());
  AddRandomCards(hero);
}

// Draws per rarity, swaps in an attack if none came up, then sorts and adds. Only the random cards
// count for the attack check, not those of the fixed list. An added, removed or reordered engine
// call changes the result for existing seeds.
void DskStartingDeckReplaceStartingDeckOperation::AddRandomCards(DskCharacterInstanceBase* hero) {
  // The same hero always gets the same cards.
  Vyr::RandomEngine engine(hero->GetMapSeed());
  std::vector<DskCardClass*> cards;
  for (size_t i = 0; i < 4; ++i) {
    // A count of zero is skipped before the pool is built, so it uses no random number and logs no
    // warning.
    if (randomCounts[i] == 0) continue;
    const std::vector<DskCardClass*> pool = RarityPool(hero, kRarities[i], false);
    if (pool.empty()) {
      Vyr::Log(Vyr::LOG_WARNING,
               "DskStartingDeckReplaceStartingDeckOperation::AddRandomCards -> no available cards of requested "
               "rarity (%d)",
               int(kRarities[i]));
      continue;
    }
    for (uint8_t n = 0; n < randomCounts[i]; ++n) cards.push_back(Draw(engine, pool));
  }
  const bool hasAttack = std::any_of(cards.begin(), cards.end(),
                                     [](const DskCardClass* c) { return c->type == DskCardClass::TYPE_ATTACK; });
  if (!cards.empty() && !hasAttack) {
    // One card, of a rarity picked at random among those drawn, becomes an attack of its rarity.
    Vyr::Shuffle(engine, cards.begin(), cards.end());
    // The sort is stable, so cards of one rarity keep their shuffled order and the first of each
    // run is a random pick. Drawn rarities 0, 1, 0, 3 become 0, 0, 1, 3 and give three
    // representatives.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const DskCardClass* a, const DskCardClass* b) { return a->rarity < b->rarity; });
    std::vector<DskCardClass*> representatives;
    for (DskCardClass* card : cards)
      if (representatives.empty() || representatives.back()->rarity != card->rarity) representatives.push_back(card);
    // Shuffling the representatives instead of the cards gives each drawn rarity the same chance,
    // however many cards it has.
    Vyr::Shuffle(engine, representatives.begin(), representatives.end());
    for (DskCardClass* representative : representatives) {
      const std::vector<DskCardClass*> attacks = RarityPool(hero, representative->rarity, true);
      // A rarity without attacks passes the turn to the next representative. If none has any, the
      // cards stay as drawn.
      if (attacks.empty()) continue;
      DskCardClass* attack = Draw(engine, attacks);
      *std::find(cards.begin(), cards.end(), representative) = attack;
      break;
    }
  }
  // The order of the additions follows the names and no longer shows the draw order or which card
  // was swapped.
  std::stable_sort(cards.begin(), cards.end(),
                   [](const DskCardClass* a, const DskCardClass* b) { return a->GetName() < b->GetName(); });
  for (DskCardClass* card : cards) PushAdd(hero, card);
}
