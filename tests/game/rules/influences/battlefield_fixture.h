#pragma once
// The turn-rule fixture on a deciding board with a floor: three sectors around (800, 800), a
// monster manager, monsters of named classes placed by sector and distance from the centre, and the
// monsters' queued controllers played out on the battle clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"

namespace InfluenceTest {

class BattlefieldFixture : public TurnRuleFixture {
 protected:
  static constexpr float kCentre = 800.0f;

  void SetUp() override;
  void TearDown() override;

  // A class in the monster manager with fixed HP and strength.
  DskMonsterClass* AddMonsterClass(const std::string& name, int32_t hp = 20, int32_t strength = 3);
  // A monster of the class standing at the point, on the board.
  DskMonsterObj* Place(DskMonsterClass* cls, Vyr::Point2D<float> at);
  // A point of the sector at that distance from the centre (the first found going round).
  Vyr::Point2D<float> InSector(int32_t sector, float distance, float startAngle = 0.0f);
  int32_t SectorOf(EmwDungObj* object);
  float DistanceOf(EmwDungObj* object);
  // Advances the battle clock in 50 ms steps, running every figure's controllers, until nothing is
  // queued or running (or 60 s passed).
  void PlayOut();
  // The monsters on the board, living or not, in id order.
  std::vector<DskMonsterObj*> Monsters();

  Vyr::StrongRef<DskMonsterManager> monsters;
  std::vector<Vyr::StrongRef<DskMonsterObj>> placed;
};

}  // namespace InfluenceTest
