// Split damage: how a total spreads over the living monsters' HP plus block, the cap on the number
// of monsters, the glass caltrops' block, the hits on the server and the replay of the split from
// the execute message.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/rules/board/character_block_controller.h"
#include "game/rules/influences/glass_caltrops_influence.h"
#include "game/rules/influences/split_damage_on_battle_begin_influence.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;
using Split = std::map<uint32_t, uint16_t>;

// Checks how a damage total becomes hits on monsters, both where the split is decided and where it
// arrives as a message. The tests place monsters through the fixture's helper, start an
// influence's phase and compare the split it reports with the hits it queued. Draining those hits
// matters as much as reading them, because the queues outlive a single run or case and leftovers
// would count towards the next comparison. Random choices are handled by listing the allowed
// outcomes or by setups that leave only one.
class SplitDamageTest : public TurnRuleFixture {
 protected:
  StrongRef<DskMonsterObj> Monster(int32_t hp, int32_t block) {
    StrongRef<DskMonsterObj> monster = AddMonster(300.0f + 40.0f * float(monsters.size()), 200.0f);
    monster->hitPoints = hp;
    monster->block = block;
    monsters.push_back(monster);
    return monster;
  }
  // The damage of the hits queued on the monsters, by monster id; the queues are emptied.
  Split TakeHits() {
    Split hits;
    for (auto& monster : monsters) {
      for (auto& controller : monster->queuedControllers)
        if (auto* hit = Vyr::Cast<DskMonsterHitController>(controller.Get())) {
          EXPECT_EQ(hit->sourceObjectId, figure->id);
          EXPECT_EQ(hit->swooshKind, 1u);
          EXPECT_EQ(hit->damageFlags, 0);
          // Indexing creates the entry even for a hit of 0, so such a hit makes the result differ
          // from an empty split instead of passing unnoticed.
          hits[monster->id] += hit->damage;
        }
      monster->queuedControllers.clear();
    }
    return hits;
  }
  // Only monsters listed here are searched for hits; one added straight through AddMonster would
  // be missed.
  std::vector<StrongRef<DskMonsterObj>> monsters;
};

TEST_F(SplitDamageTest, ATotalSpreadsOverRandomMonstersUpToTheirHPPlusBlock) {
  DskInfluenceClass* shards = AddClass("opening_shards", "DskSplitDamageOnBattleBeginInfluence", 2, 1);
  StrongRef<DskMonsterObj> small = Monster(5, 3);   // takes 8
  StrongRef<DskMonsterObj> large = Monster(30, 0);  // takes 30
  // With 0 HP its block of 40 must not count as room: no outcome below lists its id, though it
  // could absorb the whole 20.
  StrongRef<DskMonsterObj> dead = Monster(0, 40);
  const uint32_t s = small->id, l = large->id;
  struct Case {
    const char* name;
    int32_t damage;
    int32_t monsterCount;
    std::set<Split> outcomes;
  };
  // A total of 20 either fills the small monster with 8 and leaves 12 for the large one, or goes
  // whole to the large one, and the small one then gets no entry. Of 100 only 8 + 30 = 38 can
  // land. A monster count of 0 sets no cap, as that case hits both.
  const Case cases[] = {
      {"both orders", 20, 0, {{{s, 8}, {l, 12}}, {{l, 20}}}},
      {"the excess stays undealt", 100, 0, {{{s, 8}, {l, 30}}}},
      {"one monster at most", 20, 1, {{{s, 8}}, {{l, 20}}}},
      {"nothing to deal", 0, 0, {Split{}}},
      // Held to what a hit carries: a negative total must not wrap into a huge one.
      {"a negative total deals nothing", -5, 0, {Split{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set<ParamObjectInt>(shards, "Damage", c.damage);
    Set<ParamObjectInt>(shards, "Monster count", c.monsterCount);
    std::set<Split> seen;
    // Each run may pick either order. Were both equally likely, 24 runs would miss one of them
    // about once in eight million times.
    for (int run = 0; run < 24; ++run) {
      auto* influence = Push<DskSplitDamageOnBattleBeginInfluence>("opening_shards");
      StrongRef<DskSplitDamageOnBattleBeginInfluence> held(influence);
      // Other phases deal nothing.
      influence->BeginExecute({Phase::PHASE_MONSTERS_TURN_END, battle.Get(), figure->id});
      EXPECT_TRUE(influence->GetSplit().empty());
      influence->BeginExecute({Phase::PHASE_TURN_START, battle.Get(), figure->id});
      const Split split = influence->GetSplit();
      EXPECT_TRUE(c.outcomes.count(split)) << run;
      seen.insert(split);
      // The hits keep the phase busy until they have played.
      EXPECT_EQ(influence->ExecuteStep({{Phase::PHASE_TURN_START, battle.Get(), figure->id}, 0.1f}), split.empty());
      EXPECT_EQ(TakeHits(), split);
      EXPECT_TRUE(influence->ExecuteStep({{Phase::PHASE_TURN_START, battle.Get(), figure->id}, 0.1f}));
      // It acts once: its counter is spent and the next sweep removes it.
      EXPECT_EQ(influence->GetCounter(), 0);
      Frame(0.01f);
      EXPECT_EQ(HeroGroup()->Influences().size(), 0u);
    }
    // The check inside the loop rejects unlisted splits; this one fails when a listed split never
    // came up.
    EXPECT_EQ(seen, c.outcomes);
  }
}

TEST_F(SplitDamageTest, GlassCaltropsSpendTheHerosBlockAtTheEndOfTheMonstersTurn) {
  AddClass("glass_caltrops", "DskGlassCaltropsInfluence", 1, 1);
  StrongRef<DskMonsterObj> monster = Monster(40, 0);
  struct Case {
    int16_t block;
    int32_t phase;
    std::vector<int32_t> blockChanges;
    Split split;
  };
  // Only the last case deals: zero or negative block gives nothing to spend, and a block of 7 is
  // kept in the wrong phase. With one living monster of 40 HP the 7 can go nowhere else, so the
  // split is fixed.
  const Case cases[] = {
      {0, Phase::PHASE_MONSTERS_TURN_END, {}, {}},
      {-3, Phase::PHASE_MONSTERS_TURN_END, {}, {}},
      {7, Phase::PHASE_TURN_START, {}, {}},
      {7, Phase::PHASE_MONSTERS_TURN_END, {-7}, {{monster->id, 7}}},
  };
  auto* caltrops = Push<DskGlassCaltropsInfluence>("glass_caltrops");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.block << " in phase " << c.phase);
    hero->piles->block = c.block;
    // TakeHits drains only the monsters, so block changes queued on the figure are cleared here.
    figure->queuedControllers.clear();
    caltrops->BeginExecute({c.phase, battle.Get(), figure->id});
    EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()), c.blockChanges);
    EXPECT_EQ(caltrops->GetSplit(), c.split);
    EXPECT_EQ(TakeHits(), c.split);
  }
  // It stays for every turn.
  Frame(0.01f);
  EXPECT_EQ(HeroGroup()->Influences().size(), 1u);
}

TEST_F(SplitDamageTest, AnotherPeerDealsTheSplitOfTheMessageToTheMonstersItStillHas) {
  Set<ParamObjectInt>(AddClass("opening_shards", "DskSplitDamageOnBattleBeginInfluence", 2, 1), "Damage", 20);
  StrongRef<DskMonsterObj> first = Monster(10, 0);
  StrongRef<DskMonsterObj> second = Monster(10, 0);
  StrongRef<DskMonsterObj> fallen = Monster(0, 0);
  StrongRef<DskSplitDamageOnBattleBeginInfluence> sender =
      Make<DskSplitDamageOnBattleBeginInfluence>("opening_shards");
  sender->BeginExecute({Phase::PHASE_TURN_START, battle.Get(), figure->id});
  const Split sent = sender->GetSplit();
  // Two monsters with room for 10 each absorb 20 exactly, so the random order can't change the
  // split.
  ASSERT_EQ(sent, (Split{{first->id, 10}, {second->id, 10}}));
  // Drops the sender's own hits, which would otherwise be added to the first receiver's and give
  // 20 per monster instead of 10.
  TakeHits();
  Vyr::VectorFile message;
  sender->EncodeExecution(&message, {Phase::PHASE_TURN_START, battle.Get(), figure->id});
  EXPECT_EQ(message.Bytes().size(), 4u + 2u * 6u);

  // A forged message: the count, then id and 16-bit damage pairs.
  auto forge = [](uint32_t count, const std::vector<std::pair<uint32_t, uint16_t>>& entries) {
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(&count), reinterpret_cast<uint8_t*>(&count) + 4);
    // Binding by value gives non-const copies; with a const reference the casts below would not
    // compile.
    for (auto [id, damage] : entries) {
      bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&id), reinterpret_cast<uint8_t*>(&id) + 4);
      bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&damage), reinterpret_cast<uint8_t*>(&damage) + 2);
    }
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t phase;
    Split hits;
  };
  // The damage of 256 goes to a monster with 10 HP, so the receiver queues the sent amount without
  // capping it again, and the value needs both bytes of its field. The cut message has 15 of 16
  // bytes: its first entry is whole, yet that one isn't dealt either.
  const Case cases[] = {
      {"as sent", message.Bytes(), Phase::PHASE_TURN_START, sent},
      {"in another phase nothing is read", message.Bytes(), Phase::PHASE_HEROES_TURN_END, {}},
      {"ids of a dead monster, a hero and no figure are skipped",
       forge(4, {{fallen->id, 5}, {figure->id, 5}, {9999, 5}, {second->id, 256}}), Phase::PHASE_TURN_START,
       {{second->id, 256}}},
      {"a count beyond the message deals nothing", forge(70000, {{first->id, 3}}), Phase::PHASE_TURN_START, {}},
      {"a cut entry deals nothing", std::vector<uint8_t>(message.Bytes().begin(), message.Bytes().end() - 1),
       Phase::PHASE_TURN_START, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::VectorFile received;
    received.Bytes() = c.bytes;
    StrongRef<DskSplitDamageOnBattleBeginInfluence> receiver =
        Make<DskSplitDamageOnBattleBeginInfluence>("opening_shards");
    receiver->DecodeExecution(&received, {c.phase, battle.Get(), figure->id});
    EXPECT_EQ(TakeHits(), c.hits);
  }
}

}  // namespace
}  // namespace InfluenceTest
