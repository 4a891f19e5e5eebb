/*
 * Builds, repairs and carries out an artifact trade kept as two items: the owned instance at 0 and
 * the new class at 1. ChooseTrade draws both halves, and WriteTrade is the one place that puts
 * them into the items and records them on the context. GenerateItems and Refresh both go through
 * it, so a kept trade is recorded just like a new one. Execute pushes the add and remove events.
 */
#include "game/rules/artifacts/learn.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_artifact_actions.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/remove_artifact_event.h"
#include "game/rules/run/run_hooks.h"

namespace DskLocationActions {

VYR_CLASS(Learn, DskLocationActionType)

using namespace LocationArtifactActionsShared;

Learn::Trade Learn::ChooseTrade(DskLocationGenerationContext& context) {
  std::vector<DskArtifactInstance*> owned = GetActiveArtifacts(context.hero);
  // The id is narrowed to 16 bits just as WriteTrade does when it records one, so the lookup and
  // the stored ids agree.
  std::erase_if(owned, [&](const DskArtifactInstance* artifact) {
    return !artifact->GetArtifactClass()->isVisible ||
           context.offeredIds.count(static_cast<uint16_t>(artifact->GetId())) != 0;
  });
  if (owned.empty()) return {};
  const std::vector<DskArtifactClass*> candidates = NotOffered(GetArtifactCandidates(context.hero), context);
  // With nothing new to learn the trade is incomplete, and WriteTrade answers it with two empty
  // entries.
  if (candidates.empty()) return {nullptr, owned[context.random.Next() % owned.size()]};
  // The order of the two draws matters: swapping them would change which trade a given random
  // state produces.
  DskArtifactClass* learned = PickArtifactByType(candidates, context.random);
  if (!learned) return {};
  return {learned, owned[context.random.Next() % owned.size()]};
}

namespace {

// Writes a complete trade into the two items and records it on the screen's context; an incomplete
// one empties both. The traded instance is recorded too, so two options never trade the same one.
void WriteTrade(const Learn::Trade& trade, DskLocationGenerationContext& context, DskLocationItemList& items) {
  // Brings a new, short or overlong list to the two entries the other methods expect.
  items.resize(2);
  for (DskLocationOptionObject& item : items) item.firstFlag = item.secondFlag = true;
  if (!trade.Complete()) {
    items[0].object.Reset();
    items[1].object.Reset();
    return;
  }
  items[0].object = trade.given;
  items[1].object = trade.learned;
  context.offeredArtifacts.insert(trade.learned);
  context.offeredIds.insert(static_cast<uint16_t>(trade.given->GetId()));
}

}  // namespace

DskLocationItemList Learn::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationItemList items;
  WriteTrade(ChooseTrade(context), context, items);
  return items;
}

bool Learn::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return items.size() == 2 && ItemAs<DskArtifactInstance>(items, 0) && ItemAs<DskArtifactClass>(items, 1);
}

void Learn::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  Trade kept;
  // Trade lists the learned class first while the items list the given artifact first, so the
  // indices are crossed here.
  if (items.size() == 2) kept = {ItemAs<DskArtifactClass>(items, 1), ItemAs<DskArtifactInstance>(items, 0)};
  // A trade survives only if its artifact is still active and is the very instance the hero holds,
  // compared by pointer.
  bool keep = kept.Complete() && kept.given->GetState() == DskArtifactInstance::STATE_ACTIVE;
  if (keep) {
    const auto held = DskRunHooks::GetArtifacts(context.hero);
    keep = std::any_of(held.begin(), held.end(), [&](const auto& artifact) { return artifact.Get() == kept.given; });
  }
  // ChooseTrade runs only when the old trade is dropped, so keeping one uses up no random numbers.
  WriteTrade(keep ? kept : ChooseTrade(context), context, items);
}

bool Learn::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                    IDskLocationScreen*) {
  auto* given = ItemAs<DskArtifactInstance>(items, 0);
  auto* learned = ItemAs<DskArtifactClass>(items, 1);
  // Everything is checked before the first event is pushed, so a broken offer cannot add an
  // artifact without taking one.
  if (!hero || !given || !learned) return Vyr::Fail("Learn::Execute -> no artifact to trade");
  hero->PushRunEvent(new DskAddArtifactEvent(learned, std::string(), hero->GenerateArtifactInstanceId()));
  hero->PushRunEvent(new DskRemoveArtifactEvent(static_cast<uint16_t>(given->GetId()), DskRemoveArtifactEvent::LOSE));
  ReportArtifactChosen(learned);
  return true;
}

}  // namespace DskLocationActions
