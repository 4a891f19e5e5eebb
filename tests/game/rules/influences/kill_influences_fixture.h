#pragma once
// The turn-rule fixture with what the kill and hit rules need: monsters killed and heroes hit
// through the figures' own damage paths, the arena split into two sections, and a class for the
// influences other influences add or raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/monsters/monster_value_controller.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"

namespace InfluenceTest {

class KillFixture : public TurnRuleFixture {
 protected:
  void SetUp() override;

  // Deals lethal damage to the monster as the killer's card would; the monster dies through its
  // own path, which asks the kill hooks.
  void Kill(DskMonsterObj* monster, EmwDungObj* killer);
  // A monster at the point that was summoned by another monster.
  Vyr::StrongRef<DskMonsterObj> AddSummoned(float x, float y);
  // A hit on the hero figure from the source, applied as the hit controller applies it.
  int Hit(DskCharacterObj* hero, EmwDungObj* source, int16_t amount, bool piercing = false);
  // The damage of the hit controllers queued on the monster, in order.
  static std::vector<int32_t> HitsOn(DskMonsterObj* monster);
  static std::vector<int32_t> StrengthOn(DskMonsterObj* monster);
  // The counter of the hero's influence of that class, or -1 without one.
  int32_t CounterOf(const std::string& className);
  // Whether the instance is still listed in a group.
  bool Listed(DskInfluenceInstanceBase* influence);
};

}  // namespace InfluenceTest
