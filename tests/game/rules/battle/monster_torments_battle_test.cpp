// Monster torments on a sample battle: the placement loop hands every placed monster to the hero's
// monster modifiers, and immunity draws come from the arena's own generator.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/torments/immune_monsters_torment_modifier.h"
#include "game/rules/torments/modify_monsters_modifier.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

namespace {

using Vyr::StrongRef;
constexpr uint32_t kSeed = 20261215;
constexpr int32_t kMaxFrames = 4000;

class MonsterTormentsBattleTest : public SampleBattle::SampleBattleTest {
 protected:
  using Monster = std::tuple<std::string, int32_t, int32_t, bool, bool>;
  // Every placed monster's class, maximum and current health and immunities once the heroes may act,
  // for the sample hero holding a torment of half again the health and, when asked, a half chance of
  // immunity.
  std::vector<Monster> PlacedMonsters(bool immune) {
    StrongRef<DskTormentClass> torment(new DskTormentClass("torment_test"));
    torment->hasParam = true;
    torment->InsertObject(new DskModifyMonstersModifier("health"), DskTormentClass::MODIFIERS, 1);
    if (immune)
      torment->InsertObject(new DskImmuneMonstersTormentModifier("immune"), DskTormentClass::MODIFIERS, 1);
    auto hero = SampleBattle::MakeHero(1);
    hero->InsertObject(new DskTormentInstance(torment.Get(), 1, 50, true), DskCharacterInstanceBase::TORMENTS, 1);
    SampleBattle::Battle battle(hero.Get(), kSeed);
    EXPECT_TRUE(battle.RunUntil(SampleBattle::Player::Idle, [&] { return battle.IsHeroTurn(); }, kMaxFrames));
    std::vector<Monster> monsters;
    for (DskMonsterObj* monster : battle.LivingMonsters()) {
      DskMonsterClass* cls = monster->GetMonsterClass();
      // The base maximum health, and half of it again.
      EXPECT_EQ(monster->maxHitPoints, cls->maxHp + cls->maxHp / 2) << cls->GetName();
      monsters.emplace_back(cls->GetName(), monster->maxHitPoints, monster->hitPoints, monster->stunImmune,
                            monster->freezeImmune);
    }
    return monsters;
  }
};

// The immunity draws come from the arena's generator: the shared one rolls the same monsters and
// numbers with them as without them.
TEST_F(MonsterTormentsBattleTest, ASeededPlacementRepeatsAndImmunityLeavesTheSharedDrawsAlone) {
  const std::vector<Monster> first = PlacedMonsters(true);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(PlacedMonsters(true), first);
  const std::vector<Monster> plain = PlacedMonsters(false);
  ASSERT_EQ(plain.size(), first.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(std::get<0>(plain[i]), std::get<0>(first[i]));
    EXPECT_EQ(std::get<1>(plain[i]), std::get<1>(first[i]));
    EXPECT_EQ(std::get<2>(plain[i]), std::get<2>(first[i]));
    EXPECT_FALSE(std::get<3>(plain[i]) || std::get<4>(plain[i]));
  }
}

}  // namespace
