/*
 * Adds up in the counter the damage the linked hero deals to monsters and raises the named
 * influence when the total reaches the threshold. The flag limits this to once between two turn
 * starts, while the total keeps growing. BeginExecute clears both at turn start, so each turn
 * begins from nothing.
 */
#include "game/rules/influences/increase_influence_count_on_total_damage_dealt_influence.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/kill_influences.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskKillInfluencesShared;

namespace {
constexpr const char* kIncreaseValue = "Increase value";
constexpr const char* kDamageThreshold = "Damage threshold";
}  // namespace

VYR_CLASS(DskIncreaseInfluenceCountOnTotalDamageDealtInfluence, DskInfluenceInstanceBase, IOnMonsterDamageInfluence)

void DskIncreaseInfluenceCountOnTotalDamageDealtInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kIncreaseValue));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageThreshold));
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
}

void DskIncreaseInfluenceCountOnTotalDamageDealtInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  // Must be read before the two resets below; presentation time is given only if there is
  // something to clear.
  if (GetCounter() != 0 || triggered_) presentationTimer_.Set(kPresentationTime);
  SetCounter(0);
  triggered_ = false;
}

void DskIncreaseInfluenceCountOnTotalDamageDealtInfluence::OnMonsterDamaged(DskDungeon* arena, DskMonsterObj*,
                                                                           EmwDungObj* source, int32_t damage,
                                                                           int32_t, uint32_t) {
  auto* hero = Vyr::Cast<DskCharacterObj>(source);
  if (!hero || hero->id != GetLinkedCharacterId() || !hero->authoritative || damage <= 0) return;
  // Summed in 64 bits and capped at INT32_MAX, so a huge total stays at the top instead of turning
  // negative.
  SetCounter(static_cast<int32_t>(std::min<int64_t>(int64_t(GetCounter()) + damage, INT32_MAX)));
  // Reaching the threshold exactly is enough. With 10, hits of 4 and 5 make 9 and do nothing, and
  // a further 3 makes 12 and triggers.
  if (triggered_ || GetCounter() < GetParamInt(kDamageThreshold, 10)) return;
  // Set before the calls below, so damage they might cause can add to the total but not trigger
  // again.
  triggered_ = true;
  // Holds this influence until the method ends, since its parameters are still read after use is
  // signalled.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  RaiseHeroInfluence(arena, hero->id, GetParamString(kInfluenceName, ""), GetParamInt(kIncreaseValue, 1));
}
