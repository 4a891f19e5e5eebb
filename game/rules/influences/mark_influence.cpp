/*
 * Adds flat damage to card hits on one linked monster and keeps a ground effect following it. The
 * DskMarks helpers find a mark, pick a monster and hand a new mark to the global group. Relinking
 * only clears the stacks and raises refreshVisual_; the next Tick, which has the battle at hand,
 * rebuilds the effect. The effect ends on the removal event or, failing that, in the destructor.
 */
#include "game/rules/influences/mark_influence.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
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
}  // namespace

VYR_CLASS(DskMarkInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

// ---- shared steps ----

namespace DskMarks {

DskInfluenceInstanceBase* FindMark(DskDungeon* arena, const std::string& markName) {
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  return influences ? influences->FindInfluence(markName) : nullptr;
}

DskMonsterObj* RandomMonster(DskDungeon* arena, DskMonsterObj* excluded) {
  std::vector<DskMonsterObj*> monsters = LivingMonsters(arena);
  // The empty test has to follow this erase, since filtering may remove the last candidate and
  // leave no valid index.
  std::erase_if(monsters, [&](DskMonsterObj* monster) { return monster == excluded || monster->IsDying(); });
  if (monsters.empty()) return nullptr;
  return monsters[Vyr::UniformBelow(Vyr::SharedRandomEngine(), static_cast<uint32_t>(monsters.size()))];
}

bool CreateMark(DskDungeon* arena, const std::string& markName, DskMonsterObj* monster, int32_t counter) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(markName.c_str()) : nullptr;
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  // A null monster or arena also gives false, so callers that log an unknown class test the
  // monster as well.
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
    // Without the parameter each stack counts as 1: 3 stacks turn a hit of 5 into 8.
    return damage + GetCounter();
  }
  // With 2 per stack and 3 stacks, 6 goes through Amount; if it comes back unchanged, a hit of 5
  // becomes 11. Multiplying in 64 bits keeps large content values from overflowing before Amount
  // sees them.
  return damage + DskContentBounds::Amount(int64_t(perStack->value) * GetCounter(), GetInfluenceClassName(), kDamagePerStack);
}

void DskMarkInfluence::SetLinkedCharacterId(uint32_t id) {
  // Must run before the base stores the new id. Linking to the same monster keeps the stacks.
  // After a move the counter is 0, which makes ShouldBeRemoved true, so new stacks have to be
  // added before the next removal check.
  if (id != GetLinkedCharacterId()) {
    refreshVisual_ = true;
    SetCounter(0);
  }
  DskInfluenceInstanceBase::SetLinkedCharacterId(id);
}

void DskMarkInfluence::SetCounter(int32_t value) {
  // Setting the value it already has does not count as a use.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskMarkInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int DskMarkInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // The effect is an arena object of its own, so it is finished explicitly. A later call finds the
  // reference empty and does nothing.
  if (event->kind == &InfluenceInstanceRemoved) FinishGroundEffect();
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskMarkInfluence::Tick(IDskRunningBattle* controller) {
  // The flag starts out true, so the first Tick builds the effect of a new mark. If the monster is
  // not found then, nothing is retried until the link changes.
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
  // Ending the old effect first means that none is left behind when the new monster cannot be
  // found.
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
