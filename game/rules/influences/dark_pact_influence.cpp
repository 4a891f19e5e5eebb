/*
 * Runs a countdown that ends in an explosion hurting monsters and hero alike. BeginExecute lowers
 * the counter at the end of the monsters' turn and calls Explode when it reaches 0; a machine that
 * gets the execution as a record goes through DecodeExecution instead and explodes by the value it
 * reads. Both store the returned seconds in presentationTimer_, which ExecuteStep counts down and
 * ShouldBeRemoved watches. PactDamage feeds both the real hits and the damage forecast, so the two
 * stay in step.
 */
#include "game/rules/influences/dark_pact_influence.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/light_dim_object.h"
#include "engine/core/log_fail.h"
#include "engine/core/object.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/bleed_influence.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/self_damage_influences.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/projectile_logic_obj.h"

using namespace DskInfluenceSupport;
using namespace DskSelfDamageInfluencesShared;

namespace {
constexpr const char* kMaxHPMultiplier = "MaxHP multiplier";
}  // namespace

VYR_CLASS(DskDarkPactInfluence, DskInfluenceInstanceBase, IModifyIncomingDamageInfluence)

void DskDarkPactInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kMaxHPMultiplier));
}

// The fraction is cut off, not rounded: 75 maximum HP x 0.5 = 37.5 gives 37. The finite check
// comes first because NaN would pass through the clamp, and the clamp comes before the integer
// cast because casting a double that is out of range is undefined.
int64_t DskDarkPactInfluence::PactDamage(DskCharacterObj* hero) const {
  DskCharacterDungeonComponent* values = PilesOf(hero);
  if (!values) return 0;
  const double damage = std::trunc(double(values->maxHitPoints) * double(GetParamFloat(kMaxHPMultiplier, 0.5f)));
  return std::isfinite(damage) ? To16Bits(static_cast<int64_t>(std::clamp(damage, -1.0, 65536.0))) : 0;
}

// Explode sets 4 seconds, so the pact may go once 3.5 have passed, which is after the hero's hit
// at 3 seconds.
bool DskDarkPactInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // A pact at or below 0 has gone off; one that stayed would go off again at every monster turn end.
  if (GetCounter() <= 0 && presentationTimer_.Left() <= 0.5f) return true;
  return DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskDarkPactInfluence::Tick(IDskRunningBattle* controller) {
  if (GetCounter() == 1) SetActive(true);
  DskInfluenceInstanceBase::Tick(controller);
}

void DskDarkPactInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  NotifyUsed();
  SetCounter(GetCounter() - 1);
  if (GetCounter() <= 0) presentationTimer_.Set(Explode(execution.controller));
}

bool DskDarkPactInfluence::ExecuteStep(const DskInfluenceStep& step) {
  // Other phases return true at once and leave the timer alone; at the monsters' turn end the
  // countdown decides.
  return step.phase != PHASE_MONSTERS_TURN_END || presentationTimer_.CountDown(step.frameTime);
}

void DskDarkPactInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  // The counter must already be lowered when it is written: a pact going from 1 to 0 has to send
  // 0, since the reader explodes only on a value below 1.
  WriteI32(stream, GetCounter());
}

void DskDarkPactInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  // The counter itself arrives with the state sync; the value only says whether the pact went off.
  int32_t counter = 0;
  if (!ReadI32(stream, counter)) {
    return Vyr::Fail<void>("DskDarkPactInfluence::DecodeExecution -> record too short");
  }
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  NotifyUsed();
  if (counter < 1) presentationTimer_.Set(Explode(execution.controller));
}

float DskDarkPactInfluence::Explode(IDskRunningBattle* controller) {
  DskDungeon* arena = ArenaOf(controller);
  TriggerOwnerEffects(arena);
  if (!arena) return kPresentationSeconds;
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  const int64_t damage = PactDamage(hero);
  // One clock reading serves every hit, so the monsters' hits share a time and the hero's lies
  // exactly kHeroHitDelayMs after it.
  const uint32_t now = arena->battleClock;
  constexpr double kToFraction = 1.0 / 4294967296.0;
  for (const auto& [id, ref] : arena->MonsterMap()) {
    auto* monster = ref.GetAs<DskMonsterObj>();
    if (!monster) continue;
    if (hero) {
      DskProjectileParams launch;
      launch.effectPath = kProjectileEffect;
      launch.start = monster->GetPos();
      launch.target = Vyr::WeakRef(hero);
      launch.targetPoint = hero->GetPos();
      // Every projectile lands as the hero's hit starts.
      launch.speed = std::hypot(launch.targetPoint.x - launch.start.x, launch.targetPoint.y - launch.start.y) / 3.0f;
      // The factor 1 / 2^32 scales a 32-bit random number to a fraction, so the arc varies between
      // 2 and 3 from one projectile to the next.
      launch.arc = 2.0f + static_cast<float>(double(Vyr::SharedRandomEngine()()) * kToFraction);
      Vyr::StrongRef<DskProjectileLogicObj> projectile(new DskProjectileLogicObj());
      projectile->Init(arena, launch);
      arena->AddLogicObject(projectile.Get(), false);
    }
    // Projectiles are launched for dead monsters and on machines without authority too, but a hit
    // is queued only where the monster is authoritative and alive. Dropping the authority check
    // would queue the same hit on several machines.
    if (monster->authoritative && !monster->IsDead())
      DskInfluenceSupport::QueueMonsterHit(monster, HitAmount(damage), 0, GetLinkedCharacterId(), kMonsterHitSwoosh, now);
  }
  if (hero && hero->authoritative && !hero->IsDead())
    QueueHeroHit(arena, hero, damage, false, hero->id, DskBleedInfluence::kSelfHitSwoosh, now + kHeroHitDelayMs);
  Vyr::StrongRef<DskLightDimObject> dim(new DskLightDimObject(kDimSeconds));
  dim->SetPos(arena->GetSpace().GetCentreX(), arena->GetSpace().GetCentreY());
  arena->InsertDungObj(dim.Get(), false);
  return kPresentationSeconds;
}

DskPredictedDamage DskDarkPactInfluence::ModifyIncomingDamage(DskDungeon*, DskCharacterObj* hero,
                                                              const DskPredictedDamage& predicted) {
  // The forecast includes the pact only from counter 1 down, when the next monster turn end sets
  // it off, and only for the linked hero. The sum saturates instead of wrapping.
  if (GetCounter() > 1 || !hero || hero->id != GetLinkedCharacterId()) return predicted;
  DskPredictedDamage result = predicted;
  result.amounts[kPlainExtra] = AddSaturated(result.amounts[kPlainExtra], PactDamage(hero));
  return result;
}
