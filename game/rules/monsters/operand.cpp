#include "game/rules/monsters/operand.h"

#include <cstdint>
#include <vector>

#include "engine/core/property.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/param_check_operand.h"

namespace {
// The battle values of the hero in the monster's sector, or null.
DskCharacterDungeonComponent* HeroPilesInSector(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  DskCharacterObj* hero = DskOperand::FindHeroInSector(dungeon, monster);
  return hero ? hero->GetBattleComponent() : nullptr;
}
}  // namespace

VYR_IMPLEMENT_INTERFACE(IDskTormentSource, "IDskTormentSource", nullptr)
VYR_CLASS(DskOperand, Vyr::Object)
VYR_CLASS(DskMonsterHPPercentOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterHPPercentOperand)
VYR_CLASS(DskMonsterBlockOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterBlockOperand)
VYR_CLASS(DskMonsterStrengthOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterStrengthOperand)
VYR_CLASS(DskMonsterBossOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterBossOperand)
VYR_CLASS(DskHeroHPOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskHeroHPOperand)
VYR_CLASS(DskHeroHPPercOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskHeroHPPercOperand)
VYR_CLASS(DskHeroBlockOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskHeroBlockOperand)
VYR_CLASS(DskHeroManaOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskHeroManaOperand)

// ---- shared rules ----

bool DskOperand::EvaluateAll(const std::vector<DskOperand*>& operands, int32_t combineMode, EmwDungeonBase* dungeon,
                             DskMonsterObj* monster) {
  if (operands.empty()) return true;
  bool result = operands.front()->Evaluate(dungeon, monster);
  for (size_t i = 1; i < operands.size(); ++i) {
    bool next = operands[i]->Evaluate(dungeon, monster);
    switch (combineMode) {
      case COMBINE_ALL: result = result && next; break;
      case COMBINE_ANY: result = result || next; break;
      default: result = false; break;
    }
  }
  return result;
}

bool DskOperand::Compare(int32_t comparison, int32_t measured, int32_t configured) {
  switch (comparison) {
    case LESS: return measured < configured;
    case EQUAL: return measured == configured;
    case NOT_EQUAL: return measured != configured;
    case GREATER: return measured > configured;
    default: return false;
  }
}

uint8_t DskOperand::GetDistanceBand(DskDungeon* dungeon, Vyr::Point2D<float> position) {
  if (!dungeon) return 2;
  return static_cast<uint8_t>(dungeon->GetSpace().GetRangeRing(position.x, position.y));
}

DskCharacterObj* DskOperand::FindHeroInSector(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  return DskDungeonHelpers::FindCharacterInSameSector(Vyr::Cast<DskDungeon>(dungeon), monster);
}

// ---- parameter checks ----

bool DskMonsterHPPercentOperand::GetMeasuredValue(EmwDungeonBase*, DskMonsterObj* monster, int32_t& value) {
  if (!monster) return false;
  value = Percent(monster->hitPoints, monster->maxHitPoints);
  return true;
}

Vyr::Point2D<int32_t> DskMonsterHPPercentOperand::GetValueRange() { return {0, 100}; }

bool DskMonsterBlockOperand::GetMeasuredValue(EmwDungeonBase*, DskMonsterObj* monster, int32_t& value) {
  if (!monster) return false;
  value = monster->block;
  return true;
}

Vyr::Point2D<int32_t> DskMonsterBlockOperand::GetValueRange() { return {0, 1000000000}; }

bool DskMonsterStrengthOperand::GetMeasuredValue(EmwDungeonBase*, DskMonsterObj* monster, int32_t& value) {
  if (!monster) return false;
  value = monster->strength;
  return true;
}

Vyr::Point2D<int32_t> DskMonsterStrengthOperand::GetValueRange() { return {0, 1000000000}; }

bool DskMonsterBossOperand::GetMeasuredValue(EmwDungeonBase*, DskMonsterObj* monster, int32_t& value) {
  if (!monster) return false;
  value = monster->IsBoss() ? 1 : 0;
  return true;
}

Vyr::Point2D<int32_t> DskMonsterBossOperand::GetValueRange() { return {0, 1}; }

bool DskHeroHPOperand::GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) {
  DskCharacterDungeonComponent* hero = HeroPilesInSector(dungeon, monster);
  if (!hero) return false;
  value = hero->hitPoints;
  return true;
}

Vyr::Point2D<int32_t> DskHeroHPOperand::GetValueRange() { return {0, 65000}; }

bool DskHeroHPPercOperand::GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) {
  DskCharacterDungeonComponent* hero = HeroPilesInSector(dungeon, monster);
  if (!hero) return false;
  value = Percent(hero->hitPoints, hero->maxHitPoints);
  return true;
}

Vyr::Point2D<int32_t> DskHeroHPPercOperand::GetValueRange() { return {0, 100}; }

bool DskHeroBlockOperand::GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) {
  DskCharacterDungeonComponent* hero = HeroPilesInSector(dungeon, monster);
  if (!hero) return false;
  value = hero->block;
  return true;
}

Vyr::Point2D<int32_t> DskHeroBlockOperand::GetValueRange() { return {0, 65000}; }

bool DskHeroManaOperand::GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) {
  DskCharacterDungeonComponent* hero = HeroPilesInSector(dungeon, monster);
  if (!hero) return false;
  value = hero->mana;
  return true;
}

Vyr::Point2D<int32_t> DskHeroManaOperand::GetValueRange() { return {0, 65000}; }
