// The sample monsters' visual scripts in a battle of the sample content: each monster wears its
// family's figure through its script, and the battle, deaths included, logs no error.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_script.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

namespace {

using MonsterScriptsBattleTest = SampleBattle::SampleBattleTest;

// Runs one seeded battle in two legs: an idle player carries it to the first hero turn, where the
// living monsters are inspected, and then a player who plays every card takes it to the end. The
// script and figure checks sit between the legs because they need the monsters alive, and the
// fight may kill them.
TEST_F(MonsterScriptsBattleTest, SampleMonstersWearTheirFiguresThroughTheirScriptsAndDieWithoutAnError) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::Battle battle(hero.Get(), 20261215);
  ASSERT_TRUE(battle.RunUntil(SampleBattle::Player::Idle, [&] { return battle.IsHeroTurn(); }, 4000));
  const std::vector<DskMonsterObj*> monsters = battle.LivingMonsters();
  ASSERT_FALSE(monsters.empty());
  for (DskMonsterObj* monster : monsters) {
    const DskMonsterClass* cls = monster->GetMonsterClass();
    ASSERT_NE(cls, nullptr);
    SCOPED_TRACE(cls->GetName());
    EXPECT_EQ(cls->visualScriptPath, "scripts\\monsters\\" + cls->familyName + ".as");
    EXPECT_TRUE(monster->HasScript());
    // An assertion, since the next statement goes through the instance to its hierarchy.
    ASSERT_NE(monster->GetInstance(), nullptr);
    const std::string figure = monster->GetInstance()->GetHierarchy()->GetName();
    // Searching back from position 0 can match at the start alone, so this is a prefix test: 0
    // means the name begins with the folder.
    EXPECT_EQ(figure.rfind("hier\\", 0), 0u) << figure;
  }
  // Monsters of one family share their module.
  for (DskMonsterObj* monster : monsters)
    if (monster->GetMonsterClass()->familyName == monsters.front()->GetMonsterClass()->familyName) {
      EXPECT_EQ(monster->script->GetModule(), monsters.front()->script->GetModule());
    }

  // Naming the end state makes a run that stops in any other state fail.
  const SampleBattle::Result result = battle.Run(SampleBattle::Player::PlayEveryCard, 40000);
  EXPECT_EQ(result.endState, "DskEndBattleState");
  for (const auto* lines : {&result.log, &result.workerLog})
    for (const std::string& line : *lines) EXPECT_NE(line.rfind(" E. ", 0), 0u) << line;
}

}  // namespace
