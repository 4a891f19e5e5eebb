/*
 * Heals the linked hero by a fixed parameter for each kill that counts, while the counter serves
 * as the remaining duration and not as the heal size. BeginExecute lowers the counter through
 * SetCounter until ShouldBeRemoved answers true. Both kill hooks apply the same two tests,
 * LinkedKiller and Counts: one marks the influence active, the other pushes the heal onto the
 * hero's controllers.
 */
#include "game/rules/influences/heal_on_monster_kill_non_persistent_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/monster_kill_influences.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterKillInfluencesShared;

namespace {
// A null name is turned into an empty string because std::string cannot be built from a null
// pointer.
Vyr::Object* CreateHeal(const char* name) { return new DskHealOnMonsterKillNonPersistentInfluence(name ? name : ""); }

Vyr::RefObj* CreateHealDefault() { return new DskHealOnMonsterKillNonPersistentInfluence("unnamed"); }
constexpr const char* kHealAmount = "Heal amount";
constexpr const char* kIncludeSummoned = "Include summoned";
}  // namespace

VYR_IMPLEMENT_CLASS(DskHealOnMonsterKillNonPersistentInfluence, "DskHealOnMonsterKillNonPersistentInfluence",
                    &CreateHeal, &CreateHealDefault, nullptr, nullptr,
                    VYR_BASE(DskHealOnMonsterKillNonPersistentInfluence, DskInfluenceInstanceBase),
                    VYR_BASE(DskHealOnMonsterKillNonPersistentInfluence, IOnMonsterKilledInfluence))

void DskHealOnMonsterKillNonPersistentInfluence::SetCounter(int32_t value) {
  // An unchanged value leaves early, so only a real change signals use.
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
  // A counter of 2 goes to 1 at the first monsters' turn end and to 0 at the second, where
  // ShouldBeRemoved becomes true.
  if (execution.phase == PHASE_MONSTERS_TURN_END) SetCounter(GetCounter() - 1);
}

bool DskHealOnMonsterKillNonPersistentInfluence::Counts(DskMonsterObj* monster) {
  // The fallback is true, so summoned monsters are left out only when the parameter says so. A
  // null monster counts in either case.
  return GetParamBool(kIncludeSummoned, true) || !(monster && monster->IsSummoned());
}

void DskHealOnMonsterKillNonPersistentInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster,
                                                                 EmwDungObj* killer, DskCardContextCache*) {
  DskCharacterObj* hero = LinkedKiller(killer, GetLinkedCharacterId());
  if (!hero || !Counts(monster)) return;
  // Keeps this influence alive to the end of the method, even if one of the calls below drops the
  // last other reference to it.
  Vyr::StrongRef<DskHealOnMonsterKillNonPersistentInfluence> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  if (!hero->authoritative) return;
  Vyr::StrongRef<DskCharacterHPController> heal(new DskCharacterHPController());
  heal->change = GetParamInt(kHealAmount, 1);
  heal->defaultEffect = true;
  // The heal starts when the controllers already on the hero end, so it follows them instead of
  // overlapping.
  heal->startTime = hero->GetControllersEndTime();
  hero->PushController(heal.Get());
}

void DskHealOnMonsterKillNonPersistentInfluence::OnCardKillsMonster(DskCharacterObj* killer, DskMonsterObj* monster,
                                                                    DskCardContext) {
  if (LinkedKiller(killer, GetLinkedCharacterId()) && Counts(monster)) SetActive(true);
}
