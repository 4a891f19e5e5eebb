/*
 * Draws up to two card classes by weight when the offer is built and adds them to the hero's deck
 * when executed. The two item entries carry the picks from GenerateItems to Execute, and an entry
 * left empty by a short draw is tolerated all the way through.
 */
#include "game/rules/artifacts/bury.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/content/card_class.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/card_pool.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(Bury, DskLocationActionType)

using namespace LocationDeckActionsShared;

Bury::Bury(std::string name) : DskLocationActionType(std::move(name)) {}

Bury::~Bury() = default;

DskLocationItemList Bury::GenerateItems(DskLocationGenerationContext& context) {
  // Two entries exist even when fewer classes are drawn; the rest stay empty.
  DskLocationItemList items = {Shown(), Shown()};
  const std::vector<DskCardClass*> candidates = GetCardClassCandidates(context);
  std::vector<DskCardClass*> picks;
  DskCardPool::PickWeightedCards(candidates, FloorWeights(context.hero, 1), 2, context.random, picks);
  for (size_t i = 0; i < picks.size() && i < items.size(); ++i) {
    items[i].object = picks[i];
    // Marks the class as offered in the shared context.
    context.offeredCardClasses.insert(picks[i]);
  }
  return items;
}

// One filled entry is enough, matching Execute, which can succeed with a single card.
bool Bury::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  for (size_t i = 0; i < items.size(); ++i)
    if (ItemAs<DskCardClass>(items, i)) return true;
  return false;
}

bool Bury::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                   IDskLocationScreen*) {
  int added = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    DskCardClass* cls = ItemAs<DskCardClass>(items, i);
    // A missing card is logged and skipped, not fatal: with one entry filled and one empty, one
    // card is added and the result is still true. Without a hero nothing is added and the result
    // is false.
    if (!cls || !hero) {
      Vyr::Log(Vyr::LOG_ERROR, "Bury::Execute -> missing card");
      continue;
    }
    // Each added card gets its own freshly generated instance id.
    hero->PushRunEvent(new DskAddCardEvent(cls, hero->GenerateCardInstanceId(), false));
    NoticeAdded(cls);
    ReportCard(cls, IDskLocationAnalytics::CARD_ADDED);
    ++added;
  }
  return added > 0;
}

}  // namespace DskLocationActions
