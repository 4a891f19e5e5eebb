// The sample monsters of the built game packages on a battle board.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/monsters/monster_class_rules.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/tools/content_builder/built_package_fixture.h"

namespace {

using Vyr::StrongRef;

class DskMonstersContentTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskMonstersContentTest() : BuiltPackageFixture("dsk_monsters") {}
};

// A boss never moves. Where no living hero stands in its sector (a fallen companion's, or a sector a
// second boss of a torment stands in alone), it still takes an intent of its own turn after turn:
// the class's fallback wait, with its error line, is for content that leaves the boss nothing to do.
TEST_F(DskMonstersContentTest, EveryBossActsWithNoLivingHeroInItsSector) {
  StrongRef<DskMonsterManager> monsters(new DskMonsterManager("Monsters"));
  DskManagerHelper::ReloadAll(monsters.Get(), DskMonsterManager::MONSTERS, DskMonsterManager::kFolder);
  ASSERT_EQ(Problems(), std::vector<std::string>{});

  StrongRef<DskDungeon> arena(new DskDungeon());
  arena->AllocateGrid(4, 4);
  for (int cx = 0; cx < 4; ++cx)
    for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = arena->GetCell(cx, cy)->savedFloor = 1;
  arena->GetSpace().Init(3, arena.Get(), 7, 800, 800);
  // A point in each of the first two sectors, near the centre.
  Vyr::Point2D<float> inSector[2];
  for (int i = 0; i < 2; ++i)
    for (float angle = 0; angle < 6.3f; angle += 0.1f) {
      const float x = 800 + 200 * std::cos(angle), y = 800 + 200 * std::sin(angle);
      if (arena->GetSpace().GetSectorIndex(x, y) == i) {
        inSector[i] = {x, y};
        break;
      }
    }
  StrongRef<BattleTest::TestHero> hero(new BattleTest::TestHero("hero")), fallen(new BattleTest::TestHero("fallen"));
  StrongRef<DskCharacterObj> heroFigure = arena->CreateCharacterObj(hero.Get());
  StrongRef<DskCharacterObj> fallenFigure = arena->CreateCharacterObj(fallen.Get());
  heroFigure->SetPos(inSector[0].x, inSector[0].y);
  fallenFigure->SetPos(inSector[1].x, inSector[1].y);
  fallenFigure->state = DskCharacterObj::STATE_DEAD;

  int bosses = 0;
  uint32_t id = 100;
  for (DskMonsterClass* cls : monsters->Monsters().Members()) {
    if (!cls->boss) continue;
    SCOPED_TRACE(cls->GetName());
    ++bosses;
    StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, id++);
    monster->SetMonsterClass(cls);
    monster->SetPos(inSector[1].x, inSector[1].y);
    for (int turn = 0; turn < 4; ++turn) {
      DskMonsterActionBase* action = DskMonsterClassRules::GetMonsterAction(*cls, arena.Get(), monster.Get());
      ASSERT_NE(action, nullptr) << "turn " << turn;
      EXPECT_NE(action, cls->GetFallbackWait()) << "turn " << turn;
    }
  }
  EXPECT_EQ(bosses, 4);
  // The figures warn of the fonts of their labels, which these packages leave to the interface's.
  std::vector<std::string> errors;
  for (const std::string& line : Problems())
    if (line.find(" E. ") != std::string::npos) errors.push_back(line);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
