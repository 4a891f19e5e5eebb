/*
 * Supplies the base class with its kill threshold, its filter for summoned monsters and the
 * reward. The steps reach PerformAction already counted, and here they only scale the healing.
 */
#include "game/rules/influences/heal_for_kill_count_after_battle_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kKillThreshold = "Monster killed threshold";
constexpr const char* kNonSummonedOnly = "Non-summoned only";
constexpr const char* kHealMultiplier = "Heal multiplier";
}  // namespace

VYR_CLASS(DskHealForKillCountAfterBattleInfluence, DskOnMonsterKillCountAfterBattleInfluence)

void DskHealForKillCountAfterBattleInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kKillThreshold));
  DeclareParam(influenceClass, new ParamObjectBool(kNonSummonedOnly));
  DeclareParam(influenceClass, new ParamObjectInt(kHealMultiplier));
}

int32_t DskHealForKillCountAfterBattleInfluence::KillsPerStep() { return GetParamInt(kKillThreshold, 10); }

bool DskHealForKillCountAfterBattleInfluence::NonSummonedOnly() { return GetParamBool(kNonSummonedOnly, true); }

void DskHealForKillCountAfterBattleInfluence::PerformAction(DskDungeon* arena, int32_t steps) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  // A dead hero stays dead, and one that is not authoritative is skipped so that machines sharing
  // the battle do not each heal it.
  if (!IsLiving(hero) || !hero->authoritative) return;
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles) {
    // A living hero without piles is reported as a failure instead of being passed over in
    // silence.
    return Vyr::Fail<void>("DskHealForKillCountAfterBattleInfluence::PerformAction -> missing character component");
  }
  // Widened to 64 bits before multiplying, so large values cannot overflow the product. Three
  // steps with a multiplier of 4 ask for 12 HP.
  HealDirectly(piles, int64_t(steps) * GetParamInt(kHealMultiplier, 1));
}
