#include "game/rules/influences/kill_influences.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/kill_rules.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_summon.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kUseDefaultFx = "Use default fx";
constexpr const char* kScrewsThreshold = "Screws treshold";
constexpr const char* kScrewsToAdd = "Screws to add";
constexpr const char* kCrystalsThreshold = "Crystals treshold";
constexpr const char* kCrystalsToAdd = "Crystals to add";
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kMonstersThreshold = "Monsters threshold";
constexpr const char* kInfluenceCountChange = "Influence count change";
constexpr const char* kIncreaseValue = "Increase value";
constexpr const char* kDamageThreshold = "Damage threshold";
constexpr const char* kHealAmount = "Heal amount";
constexpr const char* kDefaultEffect = "Default Effect";
constexpr const char* kEggsForSummoned = "Eggs for summoned";
constexpr const char* kEggsForNonSummoned = "Eggs for non-summoned";
constexpr const char* kMonsterType = "Monster type";
constexpr const char* kUseDefaultBuffFx = "Use default buff fx";
constexpr const char* kMonsterCount = "Monster count";
constexpr const char* kExcludeLinked = "Exclude linked monster";
constexpr const char* kDefaultKillTarget = "sacrifice_patience";

// The hero's influence of that class gets `change` more on its counter.
void RaiseHeroInfluence(DskDungeon* arena, uint32_t heroId, const std::string& name, int64_t change) {
  DskInfluenceController* controller = arena ? arena->GetInfluenceController() : nullptr;
  DskInfluenceInstanceBase* target = controller ? controller->FindCharacterInfluence(name, heroId) : nullptr;
  if (target)
    target->SetCounter(static_cast<int32_t>(std::clamp<int64_t>(target->GetCounter() + change, INT32_MIN, INT32_MAX)));
}

DskMonsterObj* FindMonster(DskDungeon* arena, uint32_t id) {
  return arena && id != 0 ? Vyr::Cast<DskMonsterObj>(arena->GetObjectById(id)) : nullptr;
}
}  // namespace

VYR_CLASS(DskAmokInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_CLASS(DskBuffaloInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence, ICardActivable)
VYR_CLASS(DskChangeInfleunceCountOnMonstersThresholdKillInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_CLASS(DskIncreaseInfluenceCountOnTotalDamageDealtInfluence, DskInfluenceInstanceBase, IOnMonsterDamageInfluence)
VYR_CLASS(DskFirstBloodInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_CLASS(DskLayingEggsInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_CLASS(DskChieftainInfluence, DskIncreaseMonstersStrengthInfluence, IOnMonsterDamageInfluence)
VYR_CLASS(DskModifyRandomMonsterStrengthInfluence, DskInfluenceInstanceBase)

// ---- amok ----

void DskAmokInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kUseDefaultFx));
}

DskMonsterObj* DskAmokInfluence::Neighbour(DskDungeon* arena, DskMonsterObj* other) {
  DskMonsterObj* own = FindMonster(arena, GetLinkedCharacterId());
  if (!own || !other || own == other || own->IsDead()) return nullptr;
  return DskKillRules::SameSectionAndRing(arena, own, other) ? own : nullptr;
}

void DskAmokInfluence::OnCardKillsMonster(DskCharacterObj*, DskMonsterObj* monster, DskCardContext context) {
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  SetActive(Neighbour(arena, monster) != nullptr);
}

void DskAmokInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj*, DskCardContextCache*) {
  DskMonsterObj* own = Neighbour(arena, monster);
  if (!own) return;
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  if (arena->IsServer()) QueueStrength(own, GetCounter(), GetParamBool(kUseDefaultFx, true));
}

// ---- buffalo ----

bool DskBuffaloInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskBuffaloInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kScrewsThreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kScrewsToAdd));
  DeclareParam(influenceClass, new ParamObjectInt(kCrystalsThreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kCrystalsToAdd));
}

void DskBuffaloInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext) {
  if (hero && hero->id == GetLinkedCharacterId() && !(monster && monster->IsSummoned())) SetActive(true);
}

void DskBuffaloInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                                          DskCardContextCache*) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  if (!hero || hero->id != GetLinkedCharacterId() || (monster && monster->IsSummoned()) ||
      !DskKillRules::AcceptsKills(arena))
    return;
  Grant(arena, hero);
}

void DskBuffaloInfluence::Activate(DskCardContext context) {
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  if (DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId())) Grant(arena, hero);
}

void DskBuffaloInfluence::Grant(DskDungeon* arena, DskCharacterObj* hero) {
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  if (!hero->authoritative) return;
  DskInfluenceController* controller = arena ? arena->GetInfluenceController() : nullptr;
  struct Resource {
    const char* name;
    const char* toAdd;
    const char* threshold;
  };
  for (const Resource& resource : {Resource{"screws", kScrewsToAdd, kScrewsThreshold},
                                   Resource{"crystals", kCrystalsToAdd, kCrystalsThreshold}}) {
    const int64_t amount = int64_t(GetParamInt(resource.toAdd, 0)) * GetCounter();
    if (amount < 1 || !controller) continue;
    const int32_t held = controller->CountInfluence(resource.name, hero->id, DskInfluenceController::COUNT_SUM_COUNTERS);
    if (held >= GetParamInt(resource.threshold, 32767)) continue;
    DskCardContext context;
    context.dungeon = arena;
    context.character = hero;
    DskInfluenceSupport::AddInfluence(resource.name, hero, context, static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX)));
  }
}

// ---- kills in a turn raise another influence ----

void DskChangeInfleunceCountOnMonstersThresholdKillInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) SetCounter(0);
}

void DskChangeInfleunceCountOnMonstersThresholdKillInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectInt(kMonstersThreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kInfluenceCountChange));
}

void DskChangeInfleunceCountOnMonstersThresholdKillInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*,
                                                                             EmwDungObj* killer, DskCardContextCache*) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  const int32_t threshold = GetParamInt(kMonstersThreshold, 10);
  if (!hero || hero->id != GetLinkedCharacterId() || !hero->authoritative || GetCounter() >= threshold) return;
  SetCounter(GetCounter() + 1);
  if (GetCounter() != threshold) return;
  std::string name = GetParamString(kInfluenceName, kDefaultKillTarget);
  if (name.empty()) name = kDefaultKillTarget;
  RaiseHeroInfluence(arena, hero->id, name, GetParamInt(kInfluenceCountChange, 0));
}

// ---- damage dealt in a turn raises another influence ----

void DskIncreaseInfluenceCountOnTotalDamageDealtInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kIncreaseValue));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageThreshold));
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
}

void DskIncreaseInfluenceCountOnTotalDamageDealtInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  if (GetCounter() != 0 || triggered_) presentationTimer_.Set(kPresentationTime);
  SetCounter(0);
  triggered_ = false;
}

void DskIncreaseInfluenceCountOnTotalDamageDealtInfluence::OnMonsterDamaged(DskDungeon* arena, DskMonsterObj*,
                                                                           EmwDungObj* source, int32_t damage,
                                                                           int32_t, uint32_t) {
  auto* hero = Vyr::Cast<DskCharacterObj>(source);
  if (!hero || hero->id != GetLinkedCharacterId() || !hero->authoritative || damage <= 0) return;
  SetCounter(static_cast<int32_t>(std::min<int64_t>(int64_t(GetCounter()) + damage, INT32_MAX)));
  if (triggered_ || GetCounter() < GetParamInt(kDamageThreshold, 10)) return;
  triggered_ = true;
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  RaiseHeroInfluence(arena, hero->id, GetParamString(kInfluenceName, ""), GetParamInt(kIncreaseValue, 1));
}

// ---- first blood ----

void DskFirstBloodInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  healAmount_ = GetParamInt(kHealAmount, 0);
  defaultEffect_ = GetParamBool(kDefaultEffect, false);
}

void DskFirstBloodInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHealAmount));
  DeclareParam(influenceClass, new ParamObjectBool(kDefaultEffect));
}

void DskFirstBloodInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                             DskCardContextCache*) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  if (GetCounter() == 0 || !hero || hero->id != GetLinkedCharacterId()) return;
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  if (!hero->authoritative) return;
  QueueHP(hero, healAmount_, defaultEffect_);
  SetCounter(0);
}

// ---- laying eggs ----

void DskLayingEggsInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kEggsForSummoned));
  DeclareParam(influenceClass, new ParamObjectInt(kEggsForNonSummoned));
  DeclareParam(influenceClass, new ParamObjectString(kMonsterType));
}

void DskLayingEggsInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj*,
                                             DskCardContextCache*) {
  if (!monster || !IsExecutedLocally() || !DskKillRules::AcceptsKills(arena)) return;
  const int32_t eggs = GetParamInt(monster->IsSummoned() ? kEggsForSummoned : kEggsForNonSummoned, 0);
  SetCounter(static_cast<int32_t>(std::clamp<int64_t>(int64_t(GetCounter()) + eggs, INT32_MIN, INT32_MAX)));
}

void DskLayingEggsInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_MONSTERS_TURN_END || GetCounter() <= 0) return;
  NotifyUsed();
  if (!IsExecutedLocally()) return;
  SpawnEggs(ArenaOf(execution.controller));
  SetCounter(0);
}

void DskLayingEggsInfluence::SpawnEggs(DskDungeon* arena) {
  const std::string type = GetParamString(kMonsterType, "");
  DskMonsterManager* monsters = DskMonsterManager::Instance();
  if (!monsters || type.empty() || !monsters->FindByName(type.c_str())) {
    return Vyr::Fail<void>("DskLayingEggsInfluence::SpawnEggs -> unknown monster type '%s'", type.c_str());
  }
  DskMonsterObj* own = FindMonster(arena, GetLinkedCharacterId());
  if (!own || own->IsDead()) return;
  // Hatched near the layer, in its own sector, through the monsters' summon rules.
  DskSummonProperties eggs;
  eggs.monsterTypes = {type};
  eggs.SetAmount(GetCounter());
  eggs.circleMode = 1;
  if (!eggs.Summon(arena, own, nullptr))
    Vyr::Log(Vyr::LOG_ERROR, "DskLayingEggsInfluence::SpawnEggs -> didn't find any position");
}

// ---- chieftain ----

void DskChieftainInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kUseDefaultBuffFx));
}

void DskChieftainInfluence::OnMonsterDamaged(DskDungeon*, DskMonsterObj* monster, EmwDungObj*, int32_t damage, int32_t,
                                             uint32_t) {
  if (!monster || monster->id != GetLinkedCharacterId() || damage <= 0) return;
  (lastPhase_ == PHASE_MONSTERS_TURN_END ? hurtLate_ : hurt_) = true;
}

void DskChieftainInfluence::Tick(IDskRunningBattle* controller) {
  DskIncreaseMonstersStrengthInfluence::Tick(controller);
  SetActive(!hurt_);
}

void DskChieftainInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  lastPhase_ = execution.phase;
  presentationTimer_.Set(0.0f);
  if (execution.phase == PHASE_TURN_START) {
    hurt_ = hurtLate_;
    hurtLate_ = false;
    return;
  }
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  hurt_ = hurt_ || hurtLate_;
  if (hurt_) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  presentationTimer_.Set(kPresentationTime);
  BuffLivingMonsters(arena, GetCounter(), GetParamBool(kUseDefaultBuffFx, true));
}

void DskChieftainInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  WriteByte(stream, hurt_ ? 1 : 0);
  WriteByte(stream, hurtLate_ ? 1 : 0);
}

void DskChieftainInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  uint8_t hurt = 0, late = 0;
  if (!ReadByte(stream, hurt) || !ReadByte(stream, late)) return;
  hurt_ = hurt != 0;
  hurtLate_ = late != 0;
  if (hurt_) return;
  NotifyUsed();
  TriggerOwnerEffects(ArenaOf(execution.controller));
}

// ---- random monster strength ----

void DskModifyRandomMonsterStrengthInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kMonsterCount));
  DeclareParam(influenceClass, new ParamObjectBool(kExcludeLinked));
}

void DskModifyRandomMonsterStrengthInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  chosen_.clear();
  const int32_t count = GetParamInt(kMonsterCount, 1);
  if (execution.phase != PHASE_TURN_START || GetCounter() <= 0 || count < 1) return;
  std::vector<DskMonsterObj*> candidates = LivingMonsters(ArenaOf(execution.controller));
  if (GetParamBool(kExcludeLinked, false))
    std::erase_if(candidates, [&](DskMonsterObj* monster) { return monster->id == GetLinkedCharacterId(); });
  while (!candidates.empty() && int32_t(chosen_.size()) < count) {
    const size_t pick = Vyr::SharedRandomEngine().Next() % candidates.size();
    chosen_.push_back(candidates[pick]->id);
    QueueStrength(candidates[pick], GetCounter(), true);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
}

void DskModifyRandomMonsterStrengthInfluence::EncodeExecution(Vyr::File* stream,
                                                              const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START || !stream) return;
  const auto count = static_cast<uint32_t>(chosen_.size());
  stream->WriteU32Array(&count, 1);
  if (count) stream->WriteU32Array(chosen_.data(), static_cast<int>(count));
}

void DskModifyRandomMonsterStrengthInfluence::DecodeExecution(Vyr::File* stream,
                                                              const DskInfluenceExecution& execution) {
  chosen_.clear();
  if (execution.phase != PHASE_TURN_START || !stream) return;
  uint32_t count = 0;
  // A count the record cannot hold is refused before anything is read or changed.
  if (stream->ReadU32Array(&count, 1) != 1 || int64_t(count) * 4 > DskRecord::BytesLeft(stream)) {
    return Vyr::Fail<void>("DskModifyRandomMonsterStrengthInfluence::DecodeExecution -> bad target count");
  }
  std::vector<uint32_t> ids(count);
  if (count && stream->ReadU32Array(ids.data(), static_cast<int>(count)) != static_cast<int>(count)) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  for (uint32_t id : ids) {
    DskMonsterObj* monster = FindMonster(arena, id);
    if (!monster) {
      Vyr::Log(Vyr::LOG_WARNING, "DskModifyRandomMonsterStrengthInfluence::DecodeExecution -> no monster %u", id);
      continue;
    }
    chosen_.push_back(id);
    QueueStrength(monster, GetCounter(), true);
  }
}
