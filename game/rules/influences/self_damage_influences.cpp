#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/self_damage_influences.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/light_objects.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/projectile_logic_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kDamage = "Damage";
constexpr const char* kPiercing = "Piercing";
constexpr const char* kMaxHPMultiplier = "MaxHP multiplier";
constexpr const char* kDamageNear = "Damage near";
constexpr const char* kDamageFar = "Damage far";
constexpr const char* kHPThreshold = "HP threshold";
constexpr const char* kSelfHeal = "Self heal";

constexpr uint32_t kMonsterHitSwoosh = 14;
constexpr uint8_t kPiercingFlag = 0x20;
// Forecast parts: the monsters' plain and piercing attacks, then the plain and piercing extra
// damage the influences add.
constexpr int kPlainExtra = 2;
constexpr int kPiercingExtra = 3;
// A gold fish record names heroes by 32-bit ids.
constexpr int64_t kTargetIdBytes = 4;

int32_t AddSaturated(int32_t value, int64_t amount) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t(value) + amount, INT32_MIN, INT32_MAX));
}

// A figure's value taken to the 16 bits its hit carries.
int64_t To16Bits(int64_t value) { return std::clamp<int64_t>(value, 0, 32767); }
}  // namespace

VYR_CLASS(DskBleedInfluence, DskInfluenceInstanceBase, IModifyIncomingDamageInfluence)
VYR_CLASS(DskDarkPactInfluence, DskInfluenceInstanceBase, IModifyIncomingDamageInfluence)
VYR_CLASS(DskExplosiveEyeballInfluence, DskInfluenceInstanceBase, IOnCharacterDeathInfluence)
VYR_CLASS(DskGoldFishInfluence, DskInfluenceInstanceBase)

// ---- DskBleedInfluence ----

void DskBleedInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
  DeclareParam(influenceClass, new ParamObjectBool(kPiercing));
}

int64_t DskBleedInfluence::StrikeAmount() {
  return To16Bits(int64_t(GetParamInt(kDamage, 1)) * GetCounter());
}

DskPredictedDamage DskBleedInfluence::AddToForecast(const DskPredictedDamage& predicted) {
  DskPredictedDamage result = predicted;
  const int part = GetParamBool(kPiercing, false) ? kPiercingExtra : kPlainExtra;
  result.amounts[part] = AddSaturated(result.amounts[part], StrikeAmount());
  return result;
}

void DskBleedInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_HEROES_TURN_END) StrikeHero(execution);
}

void DskBleedInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_HEROES_TURN_END) StrikeHero(execution);
}

void DskBleedInfluence::StrikeHero(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, execution.linkedCharacterId);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  if (!hero || !hero->authoritative) return;
  QueueHeroHit(arena, hero, StrikeAmount(), GetParamBool(kPiercing, false), hero->id, kSelfHitSwoosh,
               hero->GetControllersEndTime());
}

DskPredictedDamage DskBleedInfluence::ModifyIncomingDamage(DskDungeon*, DskCharacterObj* hero,
                                                           const DskPredictedDamage& predicted) {
  if (!hero || hero->id != GetLinkedCharacterId()) return predicted;
  return AddToForecast(predicted);
}

// ---- DskDarkPactInfluence ----

void DskDarkPactInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kMaxHPMultiplier));
}

int64_t DskDarkPactInfluence::PactDamage(DskCharacterObj* hero) const {
  DskCharacterDungeonComponent* values = PilesOf(hero);
  if (!values) return 0;
  const double damage = std::trunc(double(values->maxHitPoints) * double(GetParamFloat(kMaxHPMultiplier, 0.5f)));
  return std::isfinite(damage) ? To16Bits(static_cast<int64_t>(std::clamp(damage, -1.0, 65536.0))) : 0;
}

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
  return step.phase != PHASE_MONSTERS_TURN_END || presentationTimer_.CountDown(step.frameTime);
}

void DskDarkPactInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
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
      launch.arc = 2.0f + static_cast<float>(double(Vyr::SharedRandomEngine()()) * kToFraction);
      Vyr::StrongRef<DskProjectileLogicObj> projectile(new DskProjectileLogicObj());
      projectile->Init(arena, launch);
      arena->AddLogicObject(projectile.Get(), false);
    }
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
  if (GetCounter() > 1 || !hero || hero->id != GetLinkedCharacterId()) return predicted;
  DskPredictedDamage result = predicted;
  result.amounts[kPlainExtra] = AddSaturated(result.amounts[kPlainExtra], PactDamage(hero));
  return result;
}

// ---- DskExplosiveEyeballInfluence ----

void DskExplosiveEyeballInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageNear));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageFar));
  DeclareParam(influenceClass, new ParamObjectBool(kPiercing));
}

void DskExplosiveEyeballInfluence::OnCharacterDeath(DskDungeon* arena, DskCharacterObj* hero) {
  if (!arena) arena = DskDungeon::GetCurrentArena();
  TriggerOwnerEffects(arena);
  NotifyUsed();
  if (!arena || !hero || hero->id != GetLinkedCharacterId()) return;
  const uint8_t flags = GetParamBool(kPiercing, false) ? kPiercingFlag : 0;
  const int64_t nearDamage = GetParamInt(kDamageNear, 1);
  const int64_t farDamage = GetParamInt(kDamageFar, 1);
  uint32_t time = arena->battleClock;
  for (const auto& [id, ref] : arena->MonsterMap()) {
    auto* monster = ref.GetAs<DskMonsterObj>();
    if (!monster || !monster->authoritative || monster->IsDead()) continue;
    time += kHitGapMs;
    const bool nearRing = arena->GetSpace().GetRangeRing(monster->x, monster->y) == 0;
    DskInfluenceSupport::QueueMonsterHit(monster, HitAmount(nearRing ? nearDamage : farDamage), flags, hero->id,
                                         kMonsterHitSwoosh, time);
  }
}

// ---- DskGoldFishInfluence ----

void DskGoldFishInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHPThreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kSelfHeal));
}

void DskGoldFishInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(kPresentationTime);
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (execution.linkedCharacterId != GetLinkedCharacterId() || !hero || execution.phase != PHASE_TURN_START) return;
  const int32_t threshold = GetParamInt(kHPThreshold, 10);
  targets_.clear();
  healAmount_ = 0;
  for (DskCharacterObj* other : arena->GetCharacters()) {
    DskCharacterDungeonComponent* values = PilesOf(other);
    if (other != hero && !other->IsDead() && values && values->hitPoints <= threshold)
      targets_.emplace_back(other);
  }
  if (targets_.empty()) return;
  DskCharacterDungeonComponent* values = PilesOf(hero);
  if (hero->authoritative) {
    const int32_t hp = values ? values->hitPoints : 0;
    const int32_t half = hp / 2;
    if (half >= 1) QueueHeroHit(arena, hero, half, true, hero->id, DskBleedInfluence::kSelfHitSwoosh,
                                hero->GetControllersEndTime());
    const int32_t remaining = std::max(hp - half, 1);
    const int32_t selfHeal = GetParamInt(kSelfHeal, 10);
    if (remaining < selfHeal) QueueHP(hero, selfHeal - remaining, true);
    healAmount_ = values ? half : 0;
  }
  TriggerOwnerEffects(arena);
  NotifyUsed();
  if (healAmount_ > 0) HealTargets(arena);
}

void DskGoldFishInfluence::HealTargets(DskDungeon* arena) {
  if (targets_.empty()) return;
  TriggerOwnerEffects(arena);
  NotifyUsed();
  for (const Vyr::WeakRef& ref : targets_)
    if (auto* target = ref.GetAs<DskCharacterObj>(); target && target->authoritative)
      QueueHP(target, healAmount_, true);
}

bool DskGoldFishInfluence::ExecuteStep(const DskInfluenceStep& step) {
  return step.phase != PHASE_TURN_START || presentationTimer_.CountDown(step.frameTime);
}

void DskGoldFishInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  WriteI32(stream, healAmount_);
  std::vector<uint32_t> ids;
  for (const Vyr::WeakRef& ref : targets_)
    if (auto* target = ref.GetAs<DskCharacterObj>()) ids.push_back(target->id);
  const auto count = static_cast<uint32_t>(ids.size());
  if (stream && stream->WriteU32Array(&count, 1) == 1 && count > 0) stream->WriteU32Array(ids.data(), count);
  targets_.clear();
}

void DskGoldFishInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  int32_t heal = 0;
  uint32_t count = 0;
  if (!ReadAmount(stream, heal) || stream->ReadU32Array(&count, 1) != 1) {
    return Vyr::Fail<void>("DskGoldFishInfluence::DecodeExecution -> record too short");
  }
  // A count the record cannot hold is refused before anything is read or allocated.
  if (int64_t(count) * kTargetIdBytes > DskRecord::BytesLeft(stream)) {
    return Vyr::Fail<void>("DskGoldFishInfluence::DecodeExecution -> %u targets do not fit the record", count);
  }
  DskDungeon* arena = ArenaOf(execution.controller);
  healAmount_ = heal;
  targets_.clear();
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t id = 0;
    if (stream->ReadU32Array(&id, 1) != 1) break;
    // Only living hero figures of this board are healed, whatever the record names.
    auto* target = id != 0 && arena ? Vyr::Cast<DskCharacterObj>(arena->GetObjectById(id)) : nullptr;
    if (target && !target->IsDead()) targets_.emplace_back(target);
  }
  HealTargets(arena);
  targets_.clear();
}
