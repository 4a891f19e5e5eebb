/*
 * Throws part of a monster's hit back at it. OnCharacterHit passes over attackers that are not
 * monsters and hits no larger than the counter, scales the rest and plays the effects, then queues
 * the return hit on the server alone.
 */
#include "game/rules/influences/tsantsa_influence.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kDamageMultiplier = "Damage multiplier";
// The swoosh a reflected hit shows.
constexpr uint32_t kReflectSwoosh = 14;
}  // namespace

VYR_CLASS(DskTsantsaInfluence, DskOnCharacterHitInfluence)

void DskTsantsaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kDamageMultiplier));
}

void DskTsantsaInfluence::OnCharacterHit(DskCharacterObj*, EmwDungObj* attacker,
                                         const DskCharacterObj::HitRecord& hit, DskDungeon* arena) {
  auto* monster = Vyr::Cast<DskMonsterObj>(attacker);
  if (!monster) return;
  // A negative hit deals nothing, so there is nothing to answer.
  const uint32_t damage = hit.amount > 0 ? static_cast<uint32_t>(hit.amount) : 0;
  // With a counter of 5, a hit of 5 is ignored and one of 6 goes on. A negative counter turns into
  // a huge unsigned value and stops every answer.
  if (static_cast<uint32_t>(GetCounter()) >= damage) return;
  const double reflected = std::floor(double(damage) * double(GetParamFloat(kDamageMultiplier, 0.5f)));
  // Negated so that a NaN also returns. At 0.5, a hit of 1 floors to 0 and gets no answer; 7 gives
  // 3.
  if (!(reflected >= 1.0)) return;
  // Keeps this influence alive through the calls below.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  TriggerTargetEffects(arena, {monster});
  if (!arena || !arena->IsServer()) return;
  DskInfluenceSupport::QueueMonsterHit(monster, static_cast<uint16_t>(std::min(reflected, 65535.0)), 0, GetLinkedCharacterId(),
                                       kReflectSwoosh, monster->GetControllersEndTime());
}
