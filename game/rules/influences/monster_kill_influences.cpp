#include "game/rules/influences/monster_kill_influences.h"

#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

Vyr::Object* CreateBlockAndDraw(const char* name) {
  return new DskBlockAndDrawOnNonSummondKillInfluence(name ? name : "");
}
Vyr::RefObj* CreateBlockAndDrawDefault() { return new DskBlockAndDrawOnNonSummondKillInfluence("unnamed"); }
Vyr::Object* CreateHeal(const char* name) { return new DskHealOnMonsterKillNonPersistentInfluence(name ? name : ""); }
Vyr::RefObj* CreateHealDefault() { return new DskHealOnMonsterKillNonPersistentInfluence("unnamed"); }

constexpr const char* kDrawCount = "Draw count";
constexpr const char* kHealAmount = "Heal amount";
constexpr const char* kIncludeSummoned = "Include summoned";

// The killer when it is the hero figure the influence belongs to.
DskCharacterObj* LinkedKiller(EmwDungObj* killer, uint32_t linkedId) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  return hero && hero->id == linkedId ? hero : nullptr;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskBlockAndDrawOnNonSummondKillInfluence, "DskBlockAndDrawOnNonSummondKillInfluence",
                    &CreateBlockAndDraw, &CreateBlockAndDrawDefault, nullptr, nullptr,
                    VYR_BASE(DskBlockAndDrawOnNonSummondKillInfluence, DskInfluenceInstanceBase),
                    VYR_BASE(DskBlockAndDrawOnNonSummondKillInfluence, IOnMonsterKilledInfluence))
VYR_IMPLEMENT_CLASS(DskHealOnMonsterKillNonPersistentInfluence, "DskHealOnMonsterKillNonPersistentInfluence",
                    &CreateHeal, &CreateHealDefault, nullptr, nullptr,
                    VYR_BASE(DskHealOnMonsterKillNonPersistentInfluence, DskInfluenceInstanceBase),
                    VYR_BASE(DskHealOnMonsterKillNonPersistentInfluence, IOnMonsterKilledInfluence))

void DskBlockAndDrawOnNonSummondKillInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskInfluenceInstanceBase::DeclareParams(influenceClass);
  auto* draw = new ParamObjectInt(kDrawCount);
  draw->value = 1;
  DeclareParam(influenceClass, draw);
}

void DskBlockAndDrawOnNonSummondKillInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                                                               DskCardContextCache*) {
  if ((monster && monster->IsSummoned()) || !killer) return;
  DskCharacterObj* hero = LinkedKiller(killer, GetLinkedCharacterId());
  if (!hero) return;
  Vyr::StrongRef<DskBlockAndDrawOnNonSummondKillInfluence> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  if (!hero->authoritative) return;
  Vyr::StrongRef<DskCharacterBlockController> block(new DskCharacterBlockController());
  block->Setup(GetCounter(), true, nullptr, false);
  block->startTime = hero->GetControllersEndTime();
  block->sourceId = hero->id;
  hero->PushController(block.Get());
  const int32_t draw = GetParamInt(kDrawCount, 1);
  if (draw > 0)
    if (DskCharacterDungeonComponent* piles = hero->GetBattleComponent()) piles->DrawCards(draw);
}

// Told while the killing card's damage is computed, before the monster dies.
void DskBlockAndDrawOnNonSummondKillInfluence::OnCardKillsMonster(DskCharacterObj* killer, DskMonsterObj* monster,
                                                                  DskCardContext) {
  if (monster && monster->IsSummoned()) return;
  if (DskCharacterObj* hero = LinkedKiller(killer, GetLinkedCharacterId()); hero && hero->authoritative)
    SetActive(true);
}

// ---- heal on kill, for a few turns ----

void DskHealOnMonsterKillNonPersistentInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskHealOnMonsterKillNonPersistentInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskInfluenceInstanceBase::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kHealAmount));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeSummoned));
}

void DskHealOnMonsterKillNonPersistentInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_MONSTERS_TURN_END) SetCounter(GetCounter() - 1);
}

bool DskHealOnMonsterKillNonPersistentInfluence::Counts(DskMonsterObj* monster) {
  return GetParamBool(kIncludeSummoned, true) || !(monster && monster->IsSummoned());
}

void DskHealOnMonsterKillNonPersistentInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster,
                                                                 EmwDungObj* killer, DskCardContextCache*) {
  DskCharacterObj* hero = LinkedKiller(killer, GetLinkedCharacterId());
  if (!hero || !Counts(monster)) return;
  Vyr::StrongRef<DskHealOnMonsterKillNonPersistentInfluence> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  if (!hero->authoritative) return;
  Vyr::StrongRef<DskCharacterHPController> heal(new DskCharacterHPController());
  heal->change = GetParamInt(kHealAmount, 1);
  heal->defaultEffect = true;
  heal->startTime = hero->GetControllersEndTime();
  hero->PushController(heal.Get());
}

void DskHealOnMonsterKillNonPersistentInfluence::OnCardKillsMonster(DskCharacterObj* killer, DskMonsterObj* monster,
                                                                    DskCardContext) {
  if (LinkedKiller(killer, GetLinkedCharacterId()) && Counts(monster)) SetActive(true);
}
