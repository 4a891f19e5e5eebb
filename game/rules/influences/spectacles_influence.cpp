/*
 * Counts down the owner's uses of tagged cards and lets the base class handle the use that ends
 * the count. Earlier matching uses stop in ProcessEvent with a return value of 1, so the base
 * class does not see them. The finishing use reloads the counter first and then goes on to
 * DskPlayCardMultipleInfluence.
 */
#include "game/rules/influences/spectacles_influence.h"

#include <string>

#include "game/rules/board/battle_events.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/edges/game_edges.h"

namespace {
constexpr const char* kCardTag = "Card tag";
constexpr const char* kPlayCount = "Play count";
}  // namespace

VYR_CLASS(DskSpectaclesInfluence, DskPlayCardMultipleInfluence)

void DskSpectaclesInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskPlayCardMultipleInfluence::Init(influenceClass, linkedCharacterId);
  SetCounter(GetParamInt(kPlayCount, 1));
}

void DskSpectaclesInfluence::SetCounter(int32_t value) {
  // Only a real change is reported, so setting the same value again stays silent.
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskSpectaclesInfluence::IsTrackedCard(DskCardInstance* card) {
  const std::string tag = GetParamString(kCardTag, "");
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  return !tag.empty() && cls && cls->HasTag(tag.c_str());
}

int DskSpectaclesInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    auto* use = static_cast<DskEventPlayCard*>(event);
    // Every matching use counts, the replay's own included.
    if (IsLinkedHero(use->context) && use->card && IsTrackedCard(use->card)) {
      const int32_t count = GetCounter();
      SetCounter(count - 1);
      // With a play count of 3, the first two uses leave 2 and 1 and return here; the third leaves
      // 0 and goes on.
      if (count - 1 >= 1) return 1;
      TriggerOwnerEffects(use->context.dungeon);
      NotifyUsed();
      // The extra 1 covers the replay, which also counts down: 4 drops to 3, leaving three new
      // plays. Without it a play count of 1 would make each replay set off another.
      SetCounter(GetParamInt(kPlayCount, 1) + 1);
    }
  }
  return DskPlayCardMultipleInfluence::ProcessEvent(event);
}

void DskSpectaclesInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kCardTag));
  DeclareParam(influenceClass, new ParamObjectInt(kPlayCount));
}
