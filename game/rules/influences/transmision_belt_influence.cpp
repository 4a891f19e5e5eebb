/*
 * Watches the owner's influence group on every tick and draws one card for each contraption whose
 * counter rose. CountRaisedContraptions compares each counter with the value recorded at the
 * previous look, and Tick turns the result into a notice, effects and a draw.
 */
#include "game/rules/influences/transmision_belt_influence.h"

#include <algorithm>
#include <string>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kContraptionTag = "Contraption tag";
}  // namespace

VYR_CLASS(DskTransmisionBeltInfluence, DskInfluenceInstanceBase)

void DskTransmisionBeltInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kContraptionTag));
}

int32_t DskTransmisionBeltInfluence::CountRaisedContraptions(DskInfluenceGroup* group) {
  if (!group) return 0;
  const std::string tag = GetParamString(kContraptionTag, "contraption");
  // Drops entries whose influence has left the group, so the map does not keep growing as
  // contraptions come and go.
  std::erase_if(lastCounters_, [group](const auto& entry) {
    for (DskInfluenceInstanceBase* influence : group->Influences())
      if (static_cast<int32_t>(influence->GetInstanceId()) == entry.first) return false;
    return true;
  });
  int32_t raised = 0;
  for (DskInfluenceInstanceBase* influence : group->Influences()) {
    DskInfluenceClass* cls = influence->GetInfluenceClass();
    if (!cls || !cls->HasTag(tag.c_str())) continue;
    const auto id = static_cast<int32_t>(influence->GetInstanceId());
    auto seen = lastCounters_.find(id);
    // Counts contraptions, not charges: a counter going from 2 to 5 adds one. A first sight has
    // nothing to compare with, and a fall is merely recorded, so a later climb from the lower
    // value counts again.
    if (seen != lastCounters_.end() && seen->second < influence->GetCounter()) ++raised;
    lastCounters_[id] = influence->GetCounter();
  }
  return raised;
}

void DskTransmisionBeltInfluence::Tick(IDskRunningBattle* controller) {
  DskDungeon* arena = ArenaOf(controller);
  DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  if (!owner || !influences) return;
  DskInfluenceGroup* group = nullptr;
  // Groups are matched by the owner's character instance; those without an owner are skipped so
  // that a null owner cannot match a hero without an instance.
  for (DskInfluenceGroup* candidate : influences->Groups().Members())
    if (candidate->GetOwner() && candidate->GetOwner() == owner->GetCharacterInstance()) group = candidate;
  const int32_t raised = CountRaisedContraptions(group);
  if (raised < 1) return;
  NotifyUsed();
  TriggerOwnerEffects(arena);
  // Counting and effects run wherever the influence ticks, but the cards are drawn only where it
  // executes locally.
  if (IsExecutedLocally())
    if (DskCharacterDungeonComponent* piles = PilesOf(owner)) piles->DrawCards(raised);
}
