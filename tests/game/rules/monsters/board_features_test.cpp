// The incoming-damage cap and the floor's starting tile.
#include "dungeon/scene/board_records.h"
#include "game/rules/monsters/monster_feature_alter_dungeon_tile_type.h"
#include "game/rules/monsters/monster_feature_limit_incoming_damage.h"
#include "game/rules/monsters/dummy_operand.h"
#include "tests/game/rules/monsters/summon_fixture.h"

namespace MonsterBehaviourTest {
namespace {

using Vyr::StrongRef;

// Caps are features of the monster's class, not of the monster, so one inserted after the monster
// was created still applies at the next Damage call.
class DamageCapTest : public SummonFixture {
 protected:
  // Returns the inserted cap so that a test can go on to set its band, scaling mode or operands in
  // place.
  DskMonsterFeatureLimitIncomingDamage* Cap(int32_t limit, const char* name = "cap") {
    auto* cap = new DskMonsterFeatureLimitIncomingDamage(name);
    cap->upperLimit = limit;
    monsterClass->InsertObject(cap, DskMonsterClass::FEATURES, 1);
    return cap;
  }
  int32_t Damage(int32_t dealt) {
    return DskMonsterFeatureAlterIncomingDamage::ApplyAll(monster.Get(), arena.Get(), dealt);
  }
};

// The result is the minimum of the damage dealt and all caps, whatever order they were inserted
// in: 20 against 8 and 5 gives 5 both ways round. A limit of 0 is a real cap that lets nothing
// through, not a sign for "no cap".
TEST_F(DamageCapTest, TheSmallestApplyingCapWins) {
  struct Case {
    const char* what;
    std::vector<int32_t> caps;
    int32_t dealt, taken;
  };
  const Case cases[] = {
      {"5 caps 12", {5}, 12, 5},       {"5 leaves 3", {5}, 3, 3},        {"0 caps everything", {0}, 9, 0},
      {"8 then 5", {8, 5}, 20, 5},     {"5 then 8", {5, 8}, 20, 5},      {"no cap", {}, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cap only ever adds, so each row needs an empty class. With a shared one the cap of 0 from
    // the third row would turn the later results into 0.
    StrongRef<DskMonsterClass> fresh(new DskMonsterClass("capped"));
    monsterClass = fresh;
    // Both references have to move to the new class: Cap inserts through the fixture's, while
    // ApplyAll starts from the monster.
    monster->SetMonsterClass(fresh.Get());
    for (int32_t limit : c.caps) Cap(limit);
    EXPECT_EQ(Damage(c.dealt), c.taken);
  }
}

TEST_F(DamageCapTest, AnOperandThatFailsLeavesTheDamage) {
  DskMonsterFeatureLimitIncomingDamage* cap = Cap(2);
  auto* operand = new DskDummyOperand("never");
  cap->InsertObject(operand, DskMonsterFeatureAlterIncomingDamage::OPERANDS, 1);
  // The operand does not hold until its value is set, and until then the cap of 2 is ignored and
  // all 10 points pass.
  EXPECT_EQ(Damage(10), 10);
  operand->value = true;
  EXPECT_EQ(Damage(10), 2);
}

// With hasBand set, the cap holds while the monster stands in that band. Band 0 includes distance
// 200, but 50 is too near and 500 too far, and there the full 10 is taken.
TEST_F(DamageCapTest, TheBandRestrictsWhereTheCapHolds) {
  DskMonsterFeatureLimitIncomingDamage* cap = Cap(4);
  cap->hasBand = true;
  cap->band = 0;
  struct Case {
    float distance;
    int32_t taken;
  };
  for (const Case& c : {Case{500, 10}, Case{200, 4}, Case{50, 10}}) {
    // The distance runs along the x axis from (800, 800). The band is judged at the time of the
    // call, so moving the monster is enough.
    monster->SetPos(800 + c.distance, 800);
    EXPECT_EQ(Damage(10), c.taken) << c.distance;
  }
}

TEST_F(DamageCapTest, TheCapGrowsPastFloorTwelveAndIsShown) {
  DskMonsterFeatureLimitIncomingDamage* cap = Cap(10);
  cap->scalingMode = 1;
  monsterClass->maxHp = 20;
  struct Case {
    int32_t floor, shown;
  };
  for (const Case& c : {Case{12, 10}, Case{15, 13}}) {
    // Floor 12 still gives the plain limit of 10; three floors further, with a class max HP of 20,
    // it has grown by 3 to 13.
    hero->floor = c.floor;
    int32_t value = 0;
    EXPECT_TRUE(cap->GetDisplayValue(arena.Get(), monster.Get(), value));
    EXPECT_EQ(value, c.shown);
    // 50 is above both caps, so the damage taken equals the cap itself and must agree with the
    // number shown to the player.
    EXPECT_EQ(Damage(50), c.shown);
  }
}

TEST_F(DamageCapTest, TheRecordKeepsTheBandOnlyWhenUsedAndRefusesLaterVersions) {
  DskMonsterFeatureLimitIncomingDamage cap("cap");
  cap.upperLimit = 7;
  cap.scalingMode = 2;
  const std::vector<uint8_t> without = WriteObjectRecord(cap);
  cap.hasBand = true;
  cap.band = 1;
  const std::vector<uint8_t> with = WriteObjectRecord(cap);
  // The band takes one byte and is written only when hasBand is set, so a reader has to look at
  // the flag before it expects a band.
  EXPECT_EQ(with.size(), without.size() + 1);
  DskMonsterFeatureLimitIncomingDamage read("read");
  ASSERT_TRUE(ReadObjectRecord(read, with));
  EXPECT_EQ(read.upperLimit, 7);
  EXPECT_TRUE(read.hasBand);
  EXPECT_EQ(read.band, 1);
  EXPECT_EQ(read.scalingMode, 2);
  // The own version byte follows the base part: 0 and 1 are read, 2 is refused.
  const size_t versionAt = with.size() - (1 + 4 + 1 + 1 + 1);
  for (uint8_t version : {0, 1, 2}) {
    std::vector<uint8_t> bytes = with;
    // The position is counted back from the end: version 1 byte, limit 4, then three single bytes,
    // 8 in all. It fits the record with a band; in the one without, the version sits 7 bytes from
    // the end.
    bytes[versionAt] = version;
    // A new object for each version, so nothing read in an earlier pass can affect the outcome.
    DskMonsterFeatureLimitIncomingDamage again("again");
    EXPECT_EQ(ReadObjectRecord(again, bytes), version < 2) << int(version);
  }
}

// The values from 1000000 to 1000002 are selectors rather than floor numbers; a small number such
// as 3 means exactly that floor.
TEST(TileTypeFeature, ActsOnItsFloorAndTheLaterFeatureWins) {
  struct Case {
    const char* what;
    uint32_t floor;
    std::vector<uint32_t> actsOn;
  };
  const Case cases[] = {
      {"every floor", 1000000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"the first floor", 1000001, {1}},
      {"the last regular floor", 1000002, {12}},
      {"floor 3", 3, {3}},
      {"floor 0", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DskMonsterFeatureAlterDungeonTileType feature("tile");
    feature.floor = c.floor;
    feature.tileType = 7;
    // Floor numbers start at 1, so a feature for floor 0 never acts.
    for (uint32_t floor = 1; floor <= 15; ++floor) {
      // Options start anew for each floor, since a 7 left from the floor before would hide a
      // feature that did not act. An untouched field reads 0.
      EmwGenerationOptions options;
      feature.Execute(floor, options);
      const bool acts = std::count(c.actsOn.begin(), c.actsOn.end(), floor) > 0;
      EXPECT_EQ(options.startFunction, acts ? 7 : 0) << floor;
      EXPECT_EQ(options.endFunction, acts ? 7 : 0) << floor;
    }
  }
  // Two features acting on floor 3: whichever runs later decides.
  DskMonsterFeatureAlterDungeonTileType onThree("three"), everywhere("every");
  onThree.floor = 3;
  onThree.tileType = 5;
  everywhere.floor = 1000000;
  everywhere.tileType = 9;
  EmwGenerationOptions options;
  // Execute overwrites what is already there, so the same options can be used for both orders: 5
  // then 9 leaves 9, and 9 then 5 leaves 5.
  onThree.Execute(3, options);
  everywhere.Execute(3, options);
  EXPECT_EQ(options.startFunction, 9);
  everywhere.Execute(3, options);
  onThree.Execute(3, options);
  EXPECT_EQ(options.startFunction, 5);

  DskMonsterFeatureAlterDungeonTileType read("read");
  onThree.floor = 1000002;
  ASSERT_TRUE(ReadObjectRecord(read, WriteObjectRecord(onThree)));
  // The selector is stored as it is and not resolved to floor 12 on writing.
  EXPECT_EQ(read.floor, 1000002u);
  EXPECT_EQ(read.tileType, 5);
}

}  // namespace
}  // namespace MonsterBehaviourTest
