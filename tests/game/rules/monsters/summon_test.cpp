/*
 * Checks how a summon travels from its settings to monsters on the board: validation, picking
 * classes, finding free spots, queueing the spark controller, and the torment modifiers that
 * rewrite a spawn. The tests call the summon action, the on-death feature or the placement search
 * directly, then inspect the summoner's controller queue, the other monsters on the board and the
 * log. Summoned monsters are already on the board while their controller still waits in the queue,
 * which is why both places are checked. Two further tests write settings to a byte record and read
 * them back.
 */
#include <cmath>

#include "engine/storage/random_engine.h"
#include "game/rules/coop_net/battle_placements.h"
#include "game/rules/monsters/monster_action_summon.h"
#include "game/rules/monsters/monster_appear_controller.h"
#include "game/rules/monsters/monster_death_controller.h"
#include "game/rules/monsters/monster_feature_on_death_summon.h"
#include "game/rules/monsters/monster_summon.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/monsters/monster_spark_summon_controller.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/modify_monsters_modifier_base.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "tests/game/rules/monsters/summon_fixture.h"

namespace MonsterBehaviourTest {
namespace {

using Vyr::StrongRef;

// Adds ten HP to every spawn and records what it was given.
class TestSpawnModifier : public DskModifyMonstersModifierBase {
  VYR_DECLARE_CLASS(TestSpawnModifier)
 public:
  using DskModifyMonstersModifierBase::DskModifyMonstersModifierBase;
  DskMonsterPlacement ModifyMonsterEntry(const DskMonsterPlacement&, const DskMonsterPlacement& current,
                                         DskMonsterClass*, DskCharacterInstanceBase*, DskCharacterInstanceBase*,
                                         DskTormentInstance*, Vyr::RandomEngine&) override {
    return current;
  }
  DskMonsterSpawn ModifyMonsterSpawn(const DskMonsterSpawn& original, const DskMonsterSpawn& current,
                                     DskMonsterObj* summoner, DskCharacterInstanceBase* owner,
                                     DskCharacterInstanceBase* holder, DskTormentInstance* torment) override {
    // The call is recorded before the ten HP are added, so currentHp shows what earlier modifiers
    // left behind, while originalHp shows the spawn before any of them.
    seen.push_back({original.hitPoints, current.hitPoints, summoner, owner, holder, torment});
    DskMonsterSpawn changed = current;
    changed.hitPoints += 10;
    return changed;
  }
  int32_t ComputeChange(int32_t baseValue, DskCharacterInstanceBase*, int32_t) override { return baseValue; }
  struct Call {
    int32_t originalHp, currentHp;
    DskMonsterObj* summoner;
    DskCharacterInstanceBase* owner;
    DskCharacterInstanceBase* holder;
    DskTormentInstance* torment;
  };
  std::vector<Call> seen;
};

VYR_IMPLEMENT_CLASS(TestSpawnModifier, "MonsterSummonTestSpawnModifier", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(TestSpawnModifier, DskModifyMonstersModifierBase))

// Passes a point only for the classes it does not name.
std::shared_ptr<DskDungeonSpaceFilter> Refuse(DskMonsterClass* refused, DskMonsterClass* cls) {
  // Both pointers are captured by value because the filter outlives this call. The 4 is the
  // filter's priority, which decides its place among the query's filters.
  return std::make_shared<DskSpaceFilters::LambdaTest>(
      [refused, cls](Vyr::Point2D<float>, DskDungeon*) { return cls != refused; }, 4);
}

// Places the summoner off the centre in sector 0 and registers an "imp" with fixed values, so the
// tests can predict the HP, strength and sector of what it summons.
class SummonTest : public SummonFixture {
 protected:
  void SetUp() override {
    SummonFixture::SetUp();
    imp = AddClass("imp", 10, 3);
    monster->SetPos(PointInSector(0, 250).x, PointInSector(0, 250).y);
  }
  // Returns the first spark summon in the monster's queue, skipping controllers of other types, or
  // an empty reference when there is none. Tests that go on to use the result assert that it is
  // not null first.
  StrongRef<DskMonsterSparkSummonController> QueuedSummon() {
    for (auto& queued : monster->queuedControllers)
      if (auto* summon = Vyr::Cast<DskMonsterSparkSummonController>(queued.Get()))
        return StrongRef<DskMonsterSparkSummonController>(summon);
    return {};
  }
  // Clears the floor of the cells 0 to 3 in both directions, which leaves a spot search nothing to
  // accept.
  void RemoveFloor() {
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = 0;
  }
  DskMonsterClass* imp = nullptr;
};

TEST_F(SummonTest, ValidationWantsOneMonsterTypeAndASparkSpeedRangeFromATenth) {
  struct Case {
    const char* what;
    std::set<std::string> types;
    Vyr::Point2D<float> speed;
    bool valid;
    const char* message;
  };
  // A null message marks the valid case, for which the log is not looked at. Equal ends such as
  // {1, 1} are a valid speed range, while {2, 1} is refused for its order and 0.05 for lying below
  // a tenth.
  const Case cases[] = {
      {"one type", {"imp"}, {1, 1}, true, nullptr},
      {"two types", {"imp", "rat"}, {1, 1}, false, "Object 'summon': Summon action must have exactly one monster type, 2 given"},
      {"no type", {}, {1, 1}, false, "Object 'summon': Summon action must have exactly one monster type, 0 given"},
      {"too slow", {"imp"}, {0.05f, 1}, false, "Object 'summon': Spark spped multiplier can only be in range"},
      {"max below min", {"imp"}, {2, 1}, false,
       "Object 'summon': Spark spped multiplier max range must be larger or equal to min"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log carries over from case to case, so each one compares against the count taken before
    // its own Validate call.
    const size_t logged = c.message ? log->Count(c.message) : 0;
    StrongRef<DskMonsterActionSummon> summon(new DskMonsterActionSummon("summon"));
    summon->monsterTypes = c.types;
    summon->sparkSpeed = c.speed;
    EXPECT_EQ(summon->Validate(), c.valid);
    if (c.message) { EXPECT_EQ(log->Count(c.message), logged + 1); }
  }
}

TEST_F(SummonTest, PerHeroMultipliesOnlyTheShownNumber) {
  const Vyr::Point2D<float> elsewhere = PointInSector(1, 300);
  AddHero(elsewhere.x, elsewhere.y);
  AddHero(elsewhere.x, elsewhere.y);
  AddHero(elsewhere.x, elsewhere.y)->state = DskCharacterObj::STATE_DEAD;
  auto* summon = AddIntent(new DskMonsterActionSummon("summon"));
  summon->monsterTypes = {"imp"};
  summon->SetAmount(2);
  EXPECT_EQ(summon->GetIntentValue(arena.Get(), monster.Get()), 2);
  // The intent value rises from 2 to 6, a factor of three heroes, yet PerformAction below still
  // puts just 2 monsters on the board and 2 entries in the queue.
  summon->perHero = true;
  EXPECT_EQ(summon->GetIntentValue(arena.Get(), monster.Get()), 6);
  summon->PerformAction(arena.Get(), monster.Get());
  EXPECT_EQ(OtherMonsters().size(), 2u);
  StrongRef<DskMonsterSparkSummonController> queued = QueuedSummon();
  ASSERT_NE(queued.Get(), nullptr);
  EXPECT_EQ(queued->entries.size(), 2u);
  EXPECT_EQ(log->Count("DskMonsterActionSummon::PerformAction -> Scope closed"), 1u);
  // Entries not yet spawned still arrive when their controller is dropped, which the test of the
  // dying monster relies on. Marking them as spawned keeps that from happening while this test is
  // cleaned up.
  for (auto& entry : queued->entries) entry.spawned = true;
}

TEST_F(SummonTest, FailedSpotSearchesAreLoggedPerMonsterAndQueueNothing) {
  RemoveFloor();
  StrongRef<DskMonsterActionSummon> summon(new DskMonsterActionSummon("summon"));
  summon->monsterTypes = {"imp"};
  summon->SetAmount(2);
  summon->PerformAction(arena.Get(), monster.Get());
  // Both numbers are logged, so a failure for monster 0 does not end the search for monster 1.
  EXPECT_EQ(log->Count("DskMonsterSummon -> Cannot find position for monster number: 0"), 1u);
  EXPECT_EQ(log->Count("DskMonsterSummon -> Cannot find position for monster number: 1"), 1u);
  EXPECT_FALSE(monster->HasControllers());
  EXPECT_TRUE(OtherMonsters().empty());
}

TEST_F(SummonTest, FindPositionsSkipsClassesWithoutASpotAndLeavesNoReservation) {
  DskMonsterClass* a = AddClass("a");
  DskMonsterClass* b = AddClass("b");
  DskMonsterClass* c = AddClass("c");
  // The query is built per class, which lets the collision filter use that class's own radius and
  // lets Refuse turn down b alone. All three classes compete for spots within 60 of the arena
  // centre.
  DskMonsterSummon placement(arena.Get(), {a, b, c}, [&](DskMonsterClass* cls) {
    DskDungeonSpaceQuery query;
    query.AddFilter(std::make_shared<DskSpaceFilters::FloorTest>());
    query.AddFilter(std::make_shared<DskSpaceFilters::Collision>(cls->monsterRadius));
    query.AddFilter(std::make_shared<DskSpaceFilters::Circle>(800, 800, 60));
    query.AddFilter(Refuse(b, cls));
    return query;
  });
  auto found = placement.FindPositions();
  ASSERT_EQ(found.size(), 2u);
  // The second member is the index in the list of classes, not in the result. With b refused at
  // index 1, the two results carry 0 and 2, so a caller can still tell which class each spot
  // belongs to.
  EXPECT_EQ(found[0].second, 0);
  EXPECT_EQ(found[1].second, 2);
  EXPECT_EQ(log->Count("DskMonsterSummon -> Cannot find position for monster number: 1"), 1u);
  // The first spot was held while the third class searched.
  const float apart = std::hypot(found[0].first.x - found[1].first.x, found[0].first.y - found[1].first.y);
  // Each class has a radius of 20, so two that do not overlap are at least 20 + 20 = 40 apart.
  EXPECT_GE(apart, 40.0f);
  // The placement object is still in scope here, so the hold on a spot must end with FindPositions
  // and not with the object's destruction.
  for (auto& [spot, index] : found) EXPECT_FALSE(arena->FindBlockingObj(20, spot.x, spot.y));
}

TEST_F(SummonTest, FiltersGoInOrderOfPriorityTheNewestOfEqualsFirst) {
  DskDungeonSpaceQuery query;
  std::vector<std::shared_ptr<DskDungeonSpaceFilter>> added;
  for (int32_t priority : {3, 1, 3, 2}) {
    added.push_back(std::make_shared<DskSpaceFilters::LambdaTest>([](Vyr::Point2D<float>, DskDungeon*) { return true; },
                                                                  priority));
    query.AddFilter(added.back());
  }
  // Lower numbers come first. The priorities 3, 1, 3, 2 sort to 1, 2, 3, 3, and of the two with
  // priority 3 the one added later, added[2], goes ahead of added[0].
  const std::vector<std::shared_ptr<DskDungeonSpaceFilter>> expected = {added[1], added[3], added[2], added[0]};
  EXPECT_EQ(query.Filters(), expected);
}

TEST_F(SummonTest, ThePickGivesUpAfterFiveAttemptsPerMonsterAndEmptyTypesLog) {
  StrongRef<DskMonsterActionSummon> summon(new DskMonsterActionSummon("summon"));
  summon->monsterTypes.clear();
  summon->Summon(arena.Get(), monster.Get(), nullptr);
  EXPECT_EQ(log->Count("DskSummonProperties::Summon -> Monster type is not set!"), 1u);

  // The manager has no class of either name, so every pick fails and all attempts are used up.
  summon->monsterTypes = {"ghost", "phantom"};
  summon->SetAmount(3);
  Vyr::SharedRandomEngine().seed(99);
  Vyr::RandomEngine expected(99);
  // Three monsters with five attempts each make 15 draws. The twin engine has the same seed and
  // skips 15 values, so the next values agree only if the summon drew exactly that many, and any
  // change in the number of draws shows up here.
  expected.discard(15);
  EXPECT_FALSE(summon->Summon(arena.Get(), monster.Get(), nullptr));
  EXPECT_EQ(Vyr::SharedRandomEngine().Next(), expected.Next());
  EXPECT_FALSE(monster->HasControllers());
}

TEST_F(SummonTest, TwoMonstersOfOneSummonStandApartWithSpeedsInTheirRange) {
  StrongRef<DskMonsterActionSummon> summon(new DskMonsterActionSummon("summon"));
  summon->monsterTypes = {"imp"};
  summon->SetAmount(2);
  summon->SetBlock(6);
  summon->sparkSpeed = {0.5f, 2.0f};
  summon->sparkStyle = 4;
  ASSERT_TRUE(summon->Summon(arena.Get(), monster.Get(), summon.Get()));
  StrongRef<DskMonsterSparkSummonController> queued = QueuedSummon();
  ASSERT_NE(queued.Get(), nullptr);
  ASSERT_EQ(queued->entries.size(), 2u);
  const auto& first = queued->entries[0].spawn;
  const auto& second = queued->entries[1].spawn;
  // Two imps of radius 20 need 40 between their centres, so the second search must have respected
  // the spot given to the first.
  EXPECT_GE(std::hypot(first.end.x - second.end.x, first.end.y - second.end.y), 40.0f);
  for (auto& entry : queued->entries) {
    const DskMonsterSpawn& spawn = entry.spawn;
    EXPECT_GE(spawn.speedMultiplier, 0.5f);
    // The upper end is exclusive: a multiplier may be 0.5 but never 2.0.
    EXPECT_LT(spawn.speedMultiplier, 2.0f);
    EXPECT_EQ(spawn.sparkStyle, 4u);
    EXPECT_EQ(spawn.block, 6);
    // HP and strength come from the imp class, whose ranges have equal ends, while block and spark
    // style come from the summon itself.
    EXPECT_EQ(spawn.hitPoints, 10);
    EXPECT_EQ(spawn.strength, 3);
    EXPECT_EQ(spawn.start.x, monster->x);
    // Spots lie in the summoner's sector.
    EXPECT_EQ(arena->GetSpace().GetSectorIndex(spawn.end.x, spawn.end.y),
              arena->GetSpace().GetSectorIndex(monster->x, monster->y));
    entry.spawned = true;
  }
  // The observer belongs to the controller as a whole, so two entries still leave just one.
  EXPECT_EQ(queued->Observers().size(), 1u);
}

TEST_F(SummonTest, SettersKeepAmountAndBlockInRangeAndTheDeathSummonDropsItsSparkRange) {
  DskMonsterFeatureOnDeath_Summon feature("split");
  // The setters clamp instead of refusing: an amount of 0 becomes 1 and a block of -3 becomes 0.
  feature.SetAmount(0);
  EXPECT_EQ(feature.GetAmount(), 1);
  feature.SetBlock(-3);
  EXPECT_EQ(feature.GetBlock(), 0);
  feature.monsterTypes = {"imp", "rat"};
  feature.sparkSpeed = {2, 3};
  feature.sparkStyle = 5;
  feature.rangeMode = 2;
  feature.circleMode = 1;
  const std::vector<uint8_t> bytes = WriteObjectRecord(feature);
  // The base part (version, prefix), the own version byte, then amount, "imp,rat", reserved, block,
  // range, circle and the sector flag.
  const size_t base = 1 + 4 + feature.utfPrefix.size();
  // After the base part come 1 + 4 + 11 + 16 + 1 = 33 bytes. The type list takes a 4-byte length
  // and the 7 characters of "imp,rat", and the 16 bytes are the four numbers from reserved to
  // circle. Spark speed and style have no place in this sum.
  EXPECT_EQ(bytes.size(), base + 1 + 4 + (4 + 7) + 4 * 4 + 1);
  DskMonsterFeatureOnDeath_Summon read("read");
  ASSERT_TRUE(ReadObjectRecord(read, bytes));
  EXPECT_EQ(read.monsterTypes, feature.monsterTypes);
  // The range {2, 3} and style 5 were never written, so the object read back has 1 for all of
  // them.
  EXPECT_EQ(read.sparkSpeed.x, 1.0f);
  EXPECT_EQ(read.sparkSpeed.y, 1.0f);
  EXPECT_EQ(read.sparkStyle, 1);
  EXPECT_EQ(read.rangeMode, 2);
  EXPECT_EQ(read.circleMode, 1);
  // A record of a later version is refused.
  std::vector<uint8_t> later = bytes;
  // The base part fills the indices 0 to base - 1, which makes this the feature's own version
  // byte.
  later[base] = 2;
  DskMonsterFeatureOnDeath_Summon refused("refused");
  EXPECT_FALSE(ReadObjectRecord(refused, later));
}

TEST_F(SummonTest, ADyingMonsterSummonsBehindItsDeathAndItsSummonOutlivesIt) {
  auto* court = new DskMonsterFeatureOnDeath_Summon("court");
  court->monsterTypes = {"imp"};
  court->SetAmount(2);
  // The fixture gave this class to the monster in SetUp, so a feature added now is found when the
  // monster is killed.
  monsterClass->InsertObject(court, DskMonsterClass::FEATURES, 1);
  monster->hitPoints = 0;
  monster->OnKilled(arena.Get(), nullptr, nullptr, "");
  EXPECT_EQ(log->Count("DskMonsterFeatureOnDeath_Summon::Execute -> Scope closed"), 1u);
  // The order in the queue matters: the death controller has to stand at index 0, with the summon
  // waiting behind it.
  ASSERT_EQ(monster->queuedControllers.size(), 2u);
  EXPECT_NE(Vyr::Cast<DskMonsterDeathController>(monster->queuedControllers[0].Get()), nullptr);
  EXPECT_NE(Vyr::Cast<DskMonsterSparkSummonController>(monster->queuedControllers[1].Get()), nullptr);
  // The monsters are collected before the queue is cleared, because they must exist on the board
  // from the moment the summon is queued.
  std::vector<DskMonsterObj*> summoned = OtherMonsters();
  ASSERT_EQ(summoned.size(), 2u);
  // The dying monster leaves the board before its summon ran: the monsters still arrive.
  monster->queuedControllers.clear();
  for (DskMonsterObj* m : summoned) {
    ASSERT_EQ(m->queuedControllers.size(), 1u);
    EXPECT_NE(Vyr::Cast<DskMonsterAppearController>(m->queuedControllers[0].Get()), nullptr);
    // The id of the summoner stays with each monster even though the controller that linked them
    // is gone.
    EXPECT_EQ(m->summonerId, monster->id);
  }
}

TEST_F(SummonTest, TheActionReadsItsOlderRecordsAndWritesVersionThree) {
  StrongRef<DskMonsterActionSummon> summon(new DskMonsterActionSummon("summon"));
  summon->monsterTypes = {"imp"};
  summon->SetAmount(4);
  summon->sparkSpeed = {0.5f, 1.5f};
  summon->perHero = true;
  summon->waitInFirstTurn = false;
  const std::vector<uint8_t> bytes = WriteObjectRecord(*summon);
  StrongRef<DskMonsterActionSummon> read(new DskMonsterActionSummon("read"));
  ASSERT_TRUE(ReadObjectRecord(*read, bytes));
  EXPECT_EQ(read->GetAmount(), 4);
  EXPECT_EQ(read->sparkSpeed.y, 1.5f);
  EXPECT_TRUE(read->perHero);
  EXPECT_FALSE(read->waitInFirstTurn);
  // Writing the copy again covers every written field, including those not compared one by one
  // above. The two objects have different names, so equal bytes also show that the name is not
  // part of the record.
  EXPECT_EQ(WriteObjectRecord(*read), bytes);
}

TEST_F(SummonTest, EveryHerosTormentsRewriteTheSpawnInOrder) {
  StrongRef<DskTormentClass> torment(new DskTormentClass("swarm"));
  auto* modifier = new TestSpawnModifier("more_hp");
  torment->InsertObject(modifier, DskTormentClass::MODIFIERS, 1);
  StrongRef<DskCharacterInstanceSingle> holder(new DskCharacterInstanceSingle("holder"));
  auto* taken = new DskTormentInstance(torment.Get(), 1);
  holder->InsertObject(taken, DskCharacterInstanceBase::TORMENTS, 1);
  // The same torment class is taken twice, once in each list, so its single modifier is called
  // once for each instance.
  holder->InsertObject(new DskTormentInstance(torment.Get(), 2), DskCharacterInstanceBase::BATTLE_TORMENTS, 1);
  StrongRef<DskCharacterObj> holderFigure = arena->CreateCharacterObj(holder.Get());
  // The owner is looked up through this id, which is how the holder's instance comes to be passed
  // as owner as well.
  monster->ownerCharacterId = holderFigure->id;

  DskMonsterSpawn spawn;
  spawn.hitPoints = 5;
  DskMonsterSpawn result = DskMonsterSpawn::ApplyCharacterModifiers(arena.Get(), spawn, monster.Get());
  // Each call adds ten to the result of the one before: 5 becomes 15, then 25. The original stays
  // at 5 in both calls.
  EXPECT_EQ(result.hitPoints, 25);
  ASSERT_EQ(modifier->seen.size(), 2u);
  EXPECT_EQ(modifier->seen[0].originalHp, 5);
  EXPECT_EQ(modifier->seen[0].currentHp, 5);
  EXPECT_EQ(modifier->seen[1].originalHp, 5);
  EXPECT_EQ(modifier->seen[1].currentHp, 15);
  EXPECT_EQ(modifier->seen[0].holder, holder.Get());
  EXPECT_EQ(modifier->seen[0].owner, holder.Get());
  // The instance from TORMENTS is applied first, ahead of the one from BATTLE_TORMENTS.
  EXPECT_EQ(modifier->seen[0].torment, taken);
  EXPECT_EQ(modifier->seen[0].summoner, monster.Get());
}

}  // namespace
}  // namespace MonsterBehaviourTest
