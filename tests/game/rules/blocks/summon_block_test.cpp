// The summon block: how many and which monsters, where they may land, who summons them and what
// the spark summon carries.
#include <gtest/gtest.h>

#include <limits>

#include "game/rules/blocks/summon_monsters_card_block.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/monsters/monster_spark_summon_controller.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

using S = DskSummonMonstersCardBlock;

// Shared board for the block's tests. Block() puts the amount into the play's parameters, Execute
// reads it with the play's context, and the outcome is not returned but queued as a spark
// controller on the summoning monster, where Sparks() and Classes() pick it up.
class SummonBlockTest : public BlocksFixture {
 protected:
  void SetUp() override {
    BlocksFixture::SetUp();
    arena->SetServer(true);
    // Four sectors around (800, 800): 0 below the centre, 1 left, 2 above, 3 right.
    arena->GetSpace().Init(4, arena.Get(), 7, 800.0f, 800.0f);
    // The classes go in as cook, B, rat, A, which is not alphabetical. The block's own type names
    // sit in a sorted std::set, so a spawn list in manager order can be told from one in set
    // order.
    manager = new DskMonsterManager("Monsters");
    for (const char* name : {"cook", "B", "rat", "A"}) {
      auto* cls = new DskMonsterClass(name);
      cls->strength = {2, 4};
      cls->startingHp = {10, 12};
      cls->monsterRadius = 10.0f;
      cls->colliderSize = {20.0f, 20.0f, 10.0f};
      manager->InsertObject(cls, DskMonsterManager::MONSTERS, 1);
    }
  }
  void TearDown() override {
    manager.Reset();
    BlocksFixture::TearDown();
  }

  // Summoners take ids far above the board's own counter, which numbers the newcomers.
  Vyr::StrongRef<DskMonsterObj> Summoner(uint32_t id, const char* cls = "cook") {
    // Each summoner stands on this one spot. The expected spark start of (1300, 780) is derived
    // from it, 20 below in y.
    auto monster = AddMonster(id, 1300.0f, 800.0f);
    monster->SetMonsterClass(manager->FindByName(cls));
    // Above zero means living. Tests set it to 0 to take a monster out of the choice of summoner.
    monster->hitPoints = 20;
    return monster;
  }

  // The amount is stored in channel 5 of the shared play, not in the block, so a second call
  // within one test also changes what an earlier block would summon.
  Vyr::StrongRef<S> Block(std::set<std::string> types, int16_t amount, float multiplier = 1.0f) {
    auto block = Numbered(new S("summon"));
    block->monsterTypes = std::move(types);
    block->amountMultiplier = multiplier;
    played->Params().values[5] = amount;
    return block;
  }

  // The spark summon queued on the monster, or null.
  static DskMonsterSparkSummonController* Sparks(DskMonsterObj* monster) {
    // Only the controller at the back of the queue is examined; a spark summon with another
    // controller behind it would not be found.
    if (monster->queuedControllers.empty()) return nullptr;
    return Vyr::Cast<DskMonsterSparkSummonController>(monster->queuedControllers.back().Get());
  }
  // Null gives an empty list, so a monster without a spark summon counts as zero newcomers. The
  // amount test relies on this for its cases of 0.
  static std::vector<std::string> Classes(DskMonsterSparkSummonController* sparks) {
    std::vector<std::string> names;
    if (sparks)
      for (const auto& entry : sparks->entries) names.push_back(entry.spawn.monsterClass->GetName());
    return names;
  }

  Vyr::StrongRef<DskMonsterManager> manager;
};

TEST_F(SummonBlockTest, AmountComesFromTheScaledChannelTruncated) {
  struct Case {
    int16_t channel;
    float multiplier;
    size_t summoned;
  } cases[] = {
      {3, 0.5f, 1},  // 1.5
      {3, 0.2f, 0},  // 0.6: nothing, with the warning
      {-2, 1.0f, 0},
      {2, 1.0f, 2},
  };
  // Ids climb from case to case and the lowest living id summons, so a former summoner left alive
  // would receive the next case's sparks and the new one would look empty.
  uint32_t id = 900;
  for (const Case& c : cases) {
    auto summoner = Summoner(id++);
    auto block = Block({"rat"}, c.channel, c.multiplier);
    VyrTest::LogCapture log;
    block->Execute(Context(), std::nullopt);
    EXPECT_EQ(Classes(Sparks(summoner.Get())).size(), c.summoned) << c.channel << " x " << c.multiplier;
    // The same warning covers a negative amount and one that truncates to zero, and it must stay
    // absent as soon as one monster is summoned.
    EXPECT_EQ(log.Contains("DskSummonMonstersCardBlock::SpawnMonsters -> negative value of spawn amount"),
              c.summoned == 0)
        << c.channel << " x " << c.multiplier;
    summoner->hitPoints = 0;  // the next case's summoner takes over
  }
}

// 32767 x 1e6 is about 3.3e10, more than a 32-bit integer holds, so the product has to be limited
// while it is still a float. NaN passes through ordinary comparisons as false and has no defined
// integer conversion, so it needs its own way to 0.
TEST_F(SummonBlockTest, AmountNeverAsksForMoreMonstersThanTheBoardHasCells) {
  auto block = Block({"rat"}, 32767, 1e6f);
  EXPECT_EQ(block->GetSummonedAmount(Context()), DskDungeonSpace::kCellCount);
  block->amountMultiplier = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(block->GetSummonedAmount(Context()), 0);
}

TEST_F(SummonBlockTest, SpawnListTakesEachTypeOrRandomPicksInTheManagersOrder) {
  auto summoner = Summoner(900);
  auto block = Block({"A", "B", "C"}, 2);  // C is no class
  block->summonedCount = S::COUNT_EACH_TYPE;
  // Listed in the order the manager holds them. CreateMonsterSpawnVector keeps the order it is
  // given and does not sort.
  const std::vector<DskMonsterClass*> candidates = {manager->FindByName("B"), manager->FindByName("A")};
  // In this mode the amount counts per type: 2 for each of 2 candidates makes 4 entries, with
  // equal types side by side. In the random mode below it is the total, so 3 gives 3.
  const std::vector<DskMonsterClass*> each = block->CreateMonsterSpawnVector(2, candidates);
  EXPECT_EQ(each, (std::vector<DskMonsterClass*>{candidates[0], candidates[0], candidates[1], candidates[1]}));

  block->Execute(Context(), std::nullopt);
  // The manager holds B before A.
  EXPECT_EQ(Classes(Sparks(summoner.Get())), (std::vector<std::string>{"B", "B", "A", "A"}));

  block->summonedCount = S::COUNT_RANDOM_TYPES;
  // Copying the engine before the call lets the test replay the same draws. Each pick takes
  // exactly one draw, reduced modulo the candidate count, so an extra draw in the block would
  // shift the later picks.
  Vyr::RandomEngine copy = Vyr::SharedRandomEngine();
  const std::vector<DskMonsterClass*> picks = block->CreateMonsterSpawnVector(3, candidates);
  ASSERT_EQ(picks.size(), 3u);
  for (DskMonsterClass* pick : picks) EXPECT_EQ(pick, candidates[copy.Next() % 2]);

  VyrTest::LogCapture log;
  // 2 is neither of the two modes, so the result is an empty list and a log line, not a fallback
  // to one of them.
  block->summonedCount = 2;
  EXPECT_TRUE(block->CreateMonsterSpawnVector(2, candidates).empty());
  EXPECT_TRUE(log.Contains("DskSummonMonstersCardBlock::CreateMonsterSpawnVector -> unexpected summoned count"));
}

TEST_F(SummonBlockTest, SectorsAndRingsFollowTheChoices) {
  auto block = Block({"rat"}, 1);
  // A subsector number is sector times ten plus ring: 31 means sector 3, ring 1.
  played->Params().values[4] = 31;
  DskCardContext context = Context();  // the hero stands at (300, 300): sector 1
  struct Case {
    uint8_t sector, range;
    std::vector<int32_t> sectors;
    std::vector<uint8_t> rings;
  } cases[] = {
      {S::SECTOR_OWN, S::RANGE_INNER, {1}, {0}},
      {S::SECTOR_OTHERS, S::RANGE_OUTER, {0, 2, 3}, {1}},
      {S::SECTOR_ALL, S::RANGE_BOTH, {0, 1, 2, 3}, {1, 0}},
      {S::SECTOR_FROM_CHANNEL, S::RANGE_FROM_CHANNEL, {3}, {1}},
      {9, 9, {}, {1, 0}},
  };
  // The two settings treat an unknown value differently. Sector 9 gives no sector at all, while
  // range 9 gives both rings, outer first, as RANGE_BOTH does; both are logged.
  for (const Case& c : cases) {
    block->sector = c.sector;
    block->range = c.range;
    VyrTest::LogCapture log;
    EXPECT_EQ(block->GetDesiredSector(context), c.sectors) << int(c.sector);
    EXPECT_EQ(block->GetDesiredRange(context), c.rings) << int(c.range);
    EXPECT_EQ(log.Contains("unexpected sector"), c.sector == 9);
    EXPECT_EQ(log.Contains("unexpected range"), c.range == 9);
  }

  // One sector on the board: "other sectors" falls back to the hero's own.
  arena->GetSpace().Init(1, arena.Get(), 7, 800.0f, 800.0f);
  // Leaving out the hero's sector would empty the list on a board with a single sector, and
  // nothing could land.
  block->sector = S::SECTOR_OTHERS;
  EXPECT_EQ(block->GetDesiredSector(context), (std::vector<int32_t>{0}));
}

TEST_F(SummonBlockTest, NewcomersLandOnlyInTheChosenSubsectorWithRolledNumbers) {
  auto summoner = Summoner(900);
  auto block = Block({"rat"}, 3);
  block->sector = S::SECTOR_FROM_CHANNEL;
  block->range = S::RANGE_FROM_CHANNEL;
  block->sparkType = 4;
  played->Params().values[4] = 31;
  // Execute takes the sector and the ring from the same channel value, 31, so the landing spots
  // must satisfy both at once.
  block->Execute(Context(), std::nullopt);
  DskMonsterSparkSummonController* sparks = Sparks(summoner.Get());
  ASSERT_NE(sparks, nullptr);
  ASSERT_EQ(sparks->entries.size(), 3u);
  EXPECT_EQ(sparks->startTime, 0u);
  for (const auto& entry : sparks->entries) {
    const DskMonsterSpawn& spawn = entry.spawn;
    EXPECT_EQ(arena->GetSpace().GetSectorIndex(spawn.end.x, spawn.end.y), 3);
    EXPECT_EQ(arena->GetSpace().GetRangeRing(spawn.end.x, spawn.end.y), 1);
    // The bounds are those given to the classes in SetUp, 2 to 4 and 10 to 12, with both ends
    // allowed.
    EXPECT_GE(spawn.strength, 2);
    EXPECT_LE(spawn.strength, 4);
    EXPECT_GE(spawn.hitPoints, 10);
    EXPECT_LE(spawn.hitPoints, 12);
    EXPECT_EQ(spawn.start, (Vyr::Point2D<float>{1300.0f, 780.0f}));
    EXPECT_EQ(spawn.sparkStyle, 4u);
    EXPECT_EQ(spawn.speedMultiplier, 1.0f);
    // Each newcomer is a figure of its own, carrying the rolled numbers.
    ASSERT_NE(entry.monster.Get(), nullptr);
    EXPECT_NE(entry.monster.Get(), summoner.Get());
    // The roll happens once: the figure must hold the same number as the spawn entry, not a second
    // roll from the same range.
    EXPECT_EQ(entry.monster->hitPoints, spawn.hitPoints);
  }
  // No two share a spot.
  EXPECT_NE(sparks->entries[0].spawn.end, sparks->entries[1].spawn.end);
  EXPECT_NE(sparks->entries[1].spawn.end, sparks->entries[2].spawn.end);
  // The first and the third are compared too, since checking neighbours alone would miss a spot
  // reused after one step.
  EXPECT_NE(sparks->entries[0].spawn.end, sparks->entries[2].spawn.end);
}

TEST_F(SummonBlockTest, RangesWithTheMaximumBelowTheMinimumRollTheMinimum) {
  DskMonsterClass* rat = manager->FindByName("rat");
  // A span computed as maximum - minimum + 1 would be -3 here and -10 for the hit points, so the
  // roll has to settle on the minimum before using it. SetUp builds new classes for each test, so
  // the change does not leak.
  rat->strength = {5, 1};
  rat->startingHp = {8, -3};
  auto summoner = Summoner(900);
  auto block = Block({"rat"}, 2);
  block->sparkSpeedMultiplier = {0.5f, 1.5f};
  block->Execute(Context(), std::nullopt);
  DskMonsterSparkSummonController* sparks = Sparks(summoner.Get());
  ASSERT_NE(sparks, nullptr);
  for (const auto& entry : sparks->entries) {
    EXPECT_EQ(entry.spawn.strength, 5);
    EXPECT_EQ(entry.spawn.hitPoints, 8);
    EXPECT_GE(entry.spawn.speedMultiplier, 0.5f);
    // The speed is a float roll that excludes its upper end, unlike the whole-number rolls for
    // strength and hit points.
    EXPECT_LT(entry.spawn.speedMultiplier, 1.5f);
  }
}

TEST_F(SummonBlockTest, TheLivingSummonerWithTheLowestIdSummons) {
  auto dead = Summoner(900);
  dead->hitPoints = 0;
  auto other = Summoner(901, "rat");
  // 903 is added before 902, so taking the first match in order of creation would choose the wrong
  // one. 900 is dead and 901 is of another class, which leaves the id to decide.
  auto second = Summoner(903);
  auto first = Summoner(902);
  auto block = Block({"rat"}, 1);
  EXPECT_EQ(block->FindSummoner(arena.Get()), first.Get());
  block->Execute(Context(), std::nullopt);
  EXPECT_NE(Sparks(first.Get()), nullptr);
  EXPECT_EQ(Sparks(second.Get()), nullptr);
  EXPECT_EQ(Sparks(other.Get()), nullptr);

  // No summoner: nothing, and no log line.
  block->summonerName = "nobody";
  // A missing summoner is silent, whereas missing types or places are logged. The capture starts
  // here so that it holds only this run.
  VyrTest::LogCapture log;
  block->Execute(Context(), std::nullopt);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SummonBlockTest, NothingIsSummonedOnAClientOrWithoutTypesOrPlaces) {
  auto summoner = Summoner(900);
  auto block = Block({"rat"}, 1);
  // Only the server summons; on a client the same call leaves the monster's queue untouched.
  arena->SetServer(false);
  block->Execute(Context(), std::nullopt);
  EXPECT_EQ(Sparks(summoner.Get()), nullptr);
  arena->SetServer(true);

  VyrTest::LogCapture log;
  // A name without a class is dropped from the candidates, so a set of unknown names ends in the
  // same message as an empty set.
  block->monsterTypes = {"ghost"};
  block->Execute(Context(), std::nullopt);
  EXPECT_TRUE(log.Contains("DskSummonMonstersCardBlock::SpawnMonsters -> no monster types provided"));
  block->monsterTypes.clear();
  // Without clearing, the line from the run before would satisfy the next check.
  log.Clear();
  block->Execute(Context(), std::nullopt);
  EXPECT_TRUE(log.Contains("DskSummonMonstersCardBlock::SpawnMonsters -> no monster types provided"));

  // A subsector off the board.
  block->monsterTypes = {"rat"};
  block->sector = S::SECTOR_FROM_CHANNEL;
  // 91 asks for sector 9, but this board has sectors 0 to 3, so no cell qualifies.
  played->Params().values[4] = 91;
  log.Clear();
  block->Execute(Context(), std::nullopt);
  EXPECT_TRUE(log.Contains("DskSummonMonstersCardBlock::SpawnMonsters -> didn't find any position"));
  EXPECT_EQ(Sparks(summoner.Get()), nullptr);
}

TEST_F(SummonBlockTest, RecordRoundTripsAndRefusesOtherVersions) {
  Vyr::StrongRef<S> block(new S("summon"));
  // Neighbouring numeric fields get different values, so two fields read back in swapped order
  // would show.
  block->range = 3;
  block->sector = 0;
  block->subsectorChannel = 6;
  block->monsterTypes = {"A", "B"};
  block->sparkType = 3;
  block->sparkSpeedMultiplier = {0.5f, 2.0f};
  block->amountChannel = 2;
  block->amountMultiplier = 1.5f;
  block->summonedCount = 0;
  block->summonerName = "rat";
  auto loaded = ContentTest::Adopt<S>(ContentTest::LoadTree(ContentTest::SaveTree(block.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->range, 3);
  EXPECT_EQ(loaded->sector, 0);
  EXPECT_EQ(loaded->subsectorChannel, 6);
  EXPECT_EQ(loaded->monsterTypes, (std::set<std::string>{"A", "B"}));
  EXPECT_EQ(loaded->sparkType, 3);
  EXPECT_EQ(loaded->sparkSpeedMultiplier, (Vyr::Point2D<float>{0.5f, 2.0f}));
  EXPECT_EQ(loaded->amountChannel, 2);
  EXPECT_EQ(loaded->amountMultiplier, 1.5f);
  EXPECT_EQ(loaded->summonedCount, 0);
  EXPECT_EQ(loaded->summonerName, "rat");

  VyrTest::LogCapture log;
  // The leading byte is the record's version. With 2 there the load yields no object at all, not a
  // block filled with defaults.
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskSummonMonstersCardBlock", "s", [](ContentTest::FieldWriter& w) {
    w.Byte(2).Byte(2).Byte(2).Byte(4).U32(0).U32(1).Float(1.0f).Float(1.0f).Byte(5).Float(1.0f).Byte(1).Text("cook");
  })));
}

}  // namespace
}  // namespace BlocksTest
