#include "game/rules/influences/mark_influence.h"

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kDamagePerStack = "Damage per stack";
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kAtEndRound = "At end round";
constexpr const char* kDefaultMarkName = "mark";

DskMonsterObj* LivingMonster(DskDungeon* arena, uint32_t id) {
  auto* monster = arena && id != 0 ? Vyr::Cast<DskMonsterObj>(arena->GetObjectById(id)) : nullptr;
  return monster && !monster->IsDead() ? monster : nullptr;
}
}  // namespace

VYR_CLASS(DskModifyMarkAtTurnBeginInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskMarkInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)
VYR_CLASS(DskIncrementMarkInfluence, DskModifyMarkAtTurnBeginInfluence)
VYR_CLASS(DskMarkRandomMonsterInfluence, DskModifyMarkAtTurnBeginInfluence)
VYR_CLASS(DskMarkOrIncrementMarkInfluence, DskMarkRandomMonsterInfluence)
VYR_CLASS(DskTransferMarkOnMonsterDeathInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

// ---- shared steps ----

namespace DskMarks {

DskInfluenceInstanceBase* FindMark(DskDungeon* arena, const std::string& markName) {
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  return influences ? influences->FindInfluence(markName) : nullptr;
}

DskMonsterObj* RandomMonster(DskDungeon* arena, DskMonsterObj* excluded) {
  std::vector<DskMonsterObj*> monsters = LivingMonsters(arena);
  std::erase_if(monsters, [&](DskMonsterObj* monster) { return monster == excluded || monster->IsDying(); });
  if (monsters.empty()) return nullptr;
  return monsters[Vyr::UniformBelow(Vyr::SharedRandomEngine(), static_cast<uint32_t>(monsters.size()))];
}

bool CreateMark(DskDungeon* arena, const std::string& markName, DskMonsterObj* monster, int32_t counter) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(markName.c_str()) : nullptr;
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  if (!cls || !monster || !influences) return false;
  Vyr::StrongRef<DskInfluenceInstanceBase> mark = DskInfluenceSupport::NewInfluence(cls, monster->id, counter);
  if (!mark) return false;
  if (DskInfluenceGroup* global = influences->GetGlobalGroup()) global->AddInfluence(mark.Get(), 1);
  return true;
}

}  // namespace DskMarks

// ---- DskMarkInfluence ----

DskMarkInfluence::~DskMarkInfluence() { FinishGroundEffect(); }

void DskMarkInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamagePerStack));
}

int32_t DskMarkInfluence::GetModifiedDamage_Additive(DskCardContext, EmwDungObj* target, int32_t damage) {
  auto* figure = Vyr::Cast<DskMultiplayerObj>(target);
  if (!figure || figure->id != GetLinkedCharacterId()) return damage;
  DskInfluenceClass* cls = GetInfluenceClass();
  auto* perStack = cls ? cls->FindParam<ParamObjectInt>(kDamagePerStack) : nullptr;
  if (!perStack) {
    Vyr::Log(Vyr::LOG_ERROR, "DskMarkInfluence::GetModifiedDamage_Additive -> missing param '%s'", kDamagePerStack);
    return damage + GetCounter();
  }
  return damage + DskContentBounds::Amount(int64_t(perStack->value) * GetCounter(), GetInfluenceClassName(), kDamagePerStack);
}

void DskMarkInfluence::SetLinkedCharacterId(uint32_t id) {
  if (id != GetLinkedCharacterId()) {
    refreshVisual_ = true;
    SetCounter(0);
  }
  DskInfluenceInstanceBase::SetLinkedCharacterId(id);
}

void DskMarkInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskMarkInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int DskMarkInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &InfluenceInstanceRemoved) FinishGroundEffect();
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskMarkInfluence::Tick(IDskRunningBattle* controller) {
  if (refreshVisual_) {
    refreshVisual_ = false;
    RebuildGroundEffect(ArenaOf(controller));
  }
  DskInfluenceInstanceBase::Tick(controller);
}

void DskMarkInfluence::FinishGroundEffect() {
  if (groundEffect_) groundEffect_->Finish();
  groundEffect_.Reset();
}

void DskMarkInfluence::RebuildGroundEffect(DskDungeon* arena) {
  FinishGroundEffect();
  DskMonsterObj* monster = arena ? Vyr::Cast<DskMonsterObj>(arena->GetObjectById(GetLinkedCharacterId())) : nullptr;
  if (!monster) return;
  groundEffect_ = Vyr::StrongRef<DskOnGroundPartFXObj>(new DskOnGroundPartFXObj());
  groundEffect_->SetEffect(kEffectFile);
  groundEffect_->Follow(monster);
  groundEffect_->verticalOffset = kEffectHeight;
  groundEffect_->SetPos(monster->x, monster->y);
  arena->InsertDungObj(groundEffect_.Get(), false);
  TriggerTargetEffects(arena, {monster});
}

// ---- DskModifyMarkAtTurnBeginInfluence ----

void DskModifyMarkAtTurnBeginInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectBool(kAtEndRound));
}

void DskModifyMarkAtTurnBeginInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

int32_t DskModifyMarkAtTurnBeginInfluence::ActingPhase() const {
  return GetParamBool(kAtEndRound, false) ? PHASE_MONSTERS_TURN_END : PHASE_TURN_START;
}

std::string DskModifyMarkAtTurnBeginInfluence::MarkName() const {
  return GetParamString(kInfluenceName, kDefaultMarkName);
}

void DskModifyMarkAtTurnBeginInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != ActingPhase()) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  if (!ModifyMark(arena)) return;
  presentationTimer_.Set(kPresentationTime);
  NotifyUsed();
  TriggerOwnerEffects(arena);
}

bool DskModifyMarkAtTurnBeginInfluence::IncrementMark(DskDungeon* arena, DskInfluenceInstanceBase** found) {
  const std::string name = MarkName();
  DskInfluenceInstanceBase* mark = DskMarks::FindMark(arena, name);
  DskMonsterObj* monster = mark ? LivingMonster(arena, mark->GetLinkedCharacterId()) : nullptr;
  if (!monster) return false;
  if (found) *found = mark;
  TriggerTargetEffects(arena, {monster});
  if (arena->IsServer() && !DskMarks::CreateMark(arena, name, monster, GetCounter())) {
    return Vyr::Fail("DskModifyMarkAtTurnBeginInfluence::IncrementMark -> cannot find %s", name.c_str());
  }
  return true;
}

void DskIncrementMarkInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == ActingPhase()) ModifyMark(ArenaOf(execution.controller));
}

// ---- DskMarkRandomMonsterInfluence ----

bool DskMarkRandomMonsterInfluence::MarkRandomMonster(DskDungeon* arena) {
  const std::string name = MarkName();
  if (DskMarks::FindMark(arena, name)) return false;
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  if (!manager || !manager->FindByName(name.c_str())) {
    return Vyr::Fail("DskMarkRandomMonsterInfluence::MarkRandomMonster -> cannot find %s", name.c_str());
  }
  DskMonsterObj* monster = DskMarks::RandomMonster(arena, nullptr);
  if (!monster) return false;
  markedMonsterId_ = monster->id;
  TriggerTargetEffects(arena, {monster});
  if (arena->IsServer()) DskMarks::CreateMark(arena, name, monster, GetCounter());
  return true;
}

void DskMarkRandomMonsterInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase == ActingPhase()) WriteI32(stream, static_cast<int32_t>(markedMonsterId_));
}

void DskMarkRandomMonsterInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != ActingPhase()) return;
  int32_t id = 0;
  if (!ReadI32(stream, id)) {
    return Vyr::Fail<void>("DskMarkRandomMonsterInfluence::DecodeExecution -> short record");
  }
  markedMonsterId_ = static_cast<uint32_t>(id);
  DecodeRemote_Impl(ArenaOf(execution.controller));
}

void DskMarkRandomMonsterInfluence::DecodeRemote_Impl(DskDungeon* arena) {
  NotifyUsed();
  TriggerOwnerEffects(arena);
  auto* monster = arena ? Vyr::Cast<DskMonsterObj>(arena->GetObjectById(markedMonsterId_)) : nullptr;
  if (monster) TriggerTargetEffects(arena, {monster});
  const std::string name = MarkName();
  if (!arena || !arena->IsServer() || DskMarks::FindMark(arena, name)) return;
  if (!DskMarks::CreateMark(arena, name, monster, GetCounter()) && monster)
    Vyr::Log(Vyr::LOG_ERROR, "DskMarkRandomMonsterInfluence::DecodeRemote_Impl -> cannot find %s", name.c_str());
}

// ---- DskMarkOrIncrementMarkInfluence ----

bool DskMarkOrIncrementMarkInfluence::ModifyMark(DskDungeon* arena) {
  DskInfluenceInstanceBase* mark = nullptr;
  if (IncrementMark(arena, &mark)) {
    markedMonsterId_ = mark->GetLinkedCharacterId();
    return true;
  }
  return MarkRandomMonster(arena);
}

void DskMarkOrIncrementMarkInfluence::DecodeRemote_Impl(DskDungeon* arena) {
  NotifyUsed();
  TriggerOwnerEffects(arena);
  auto* monster = arena ? Vyr::Cast<DskMonsterObj>(arena->GetObjectById(markedMonsterId_)) : nullptr;
  if (monster) TriggerTargetEffects(arena, {monster});
  const std::string name = MarkName();
  if (!arena || !arena->IsServer()) return;
  if (!DskMarks::CreateMark(arena, name, monster, GetCounter()) && monster)
    Vyr::Log(Vyr::LOG_ERROR, "DskMarkOrIncrementMarkInfluence::DecodeRemote_Impl -> cannot find %s", name.c_str());
}

// ---- DskTransferMarkOnMonsterDeathInfluence ----

void DskTransferMarkOnMonsterDeathInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
}

void DskTransferMarkOnMonsterDeathInfluence::OnCardKillsMonster(DskCharacterObj*, DskMonsterObj* monster,
                                                                DskCardContext context) {
  DskInfluenceInstanceBase* mark =
      DskMarks::FindMark(context.dungeon, GetParamString(kInfluenceName, kDefaultMarkName));
  SetActive(mark && monster && mark->GetLinkedCharacterId() == monster->id);
}

void DskTransferMarkOnMonsterDeathInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj*,
                                                             DskCardContextCache*) {
  const std::string name = GetParamString(kInfluenceName, kDefaultMarkName);
  DskInfluenceInstanceBase* mark = DskMarks::FindMark(arena, name);
  if (!mark || !monster || mark->GetLinkedCharacterId() != monster->id) return;
  NotifyUsed();
  TriggerOwnerEffects(arena);
  if (!arena->IsServer()) return;
  DskMonsterObj* next = DskMarks::RandomMonster(arena, monster);
  if (!next) return;
  int32_t transfers = 0;
  for (DskInfluenceGroup* group : arena->GetInfluenceController()->Groups().Members())
    for (DskInfluenceInstanceBase* influence : group->Influences())
      if (Vyr::Cast<DskTransferMarkOnMonsterDeathInfluence>(static_cast<Vyr::Object*>(influence))) ++transfers;
  if (!DskMarks::CreateMark(arena, name, next, mark->GetCounter() + transfers))
    Vyr::Log(Vyr::LOG_ERROR, "DskTransferMarkOnMonsterDeathInfluence::OnMonsterKilled -> cannot find %s",
             name.c_str());
}
