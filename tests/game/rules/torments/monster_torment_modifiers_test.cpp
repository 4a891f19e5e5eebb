// The torment modifiers that strengthen monsters: their records, which monsters they act on, the
// changes they compute and the immunity draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/property.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/coop_net/battle_placements.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_spawn.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/torments/immune_monsters_torment_modifier.h"
#include "game/rules/torments/modify_monsters_endless_modifier.h"
#include "game/rules/torments/modify_monsters_modifier.h"
#include "tests/support/fresh_root.h"
#include "tests/support/object_records.h"

namespace {

using Vyr::StrongRef;
using Bytes = std::vector<uint8_t>;
// Stands both for a change range with no upper limit of its own and for the ceiling that large
// health results are held to.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Shared cast for the tests: one ordinary monster, two bosses and two heroes. In the modifier
// calls `me` is passed as the holder of the torment, while the hero passed just before it says
// whose share the monster belongs to. Passing `me` twice therefore means the holder's own share,
// and passing `other` first means somebody else's.
class MonsterTormentTest : public VyrTest::FreshRootTest {
 protected:
  // The base fixture's set-up runs before any object here is created. Apart from their names, the
  // two bosses differ just in their floors: `ogre` sits on floor 6 and `lich` on floor 12, and it
  // is `lich` that the tests expect to be treated as the final boss.
  void SetUp() override {
    FreshRootTest::SetUp();
    imp = Class("imp", false, {1, 3});
    ogre = Class("ogre", true, {6, 6});
    lich = Class("lich", true, {12, 12});
    me = Hero("me");
    other = Hero("other");
  }
  StrongRef<DskMonsterClass> Class(const std::string& name, bool boss, Vyr::Point2D<uint16_t> floors) {
    StrongRef<DskMonsterClass> cls(new DskMonsterClass(name));
    cls->boss = boss;
    cls->floorRange = floors;
    return cls;
  }
  StrongRef<DskCharacterInstanceSingle> Hero(const std::string& name) {
    return StrongRef<DskCharacterInstanceSingle>(new DskCharacterInstanceSingle(name));
  }
  // A torment of that parameter holding the modifier.
  StrongRef<DskTormentInstance> Torment(DskTormentModifier* modifier, int32_t param) {
    StrongRef<DskTormentClass> cls(new DskTormentClass("torment"));
    cls->hasParam = true;
    cls->InsertObject(modifier, DskTormentClass::MODIFIERS, 1);
    // The fixture keeps a strong reference to the class after the local one goes out of scope.
    // Tests go on using the raw modifier pointer they passed in, so the class holding that
    // modifier has to stay referenced until the test ends.
    classes.push_back(cls);
    return StrongRef<DskTormentInstance>(new DskTormentInstance(cls.Get(), 1, param, true));
  }
  static DskMonsterPlacement Placement(uint32_t maxHP, uint32_t startingHP, uint32_t strength) {
    DskMonsterPlacement placement;
    placement.maxHP = maxHP;
    placement.startingHP = startingHP;
    // Both strengths start equal, so the expected results do not depend on which of the two a
    // modifier takes its percentage from.
    placement.strength = placement.drawnStrength = strength;
    return placement;
  }
  StrongRef<DskMonsterClass> imp, ogre, lich;
  StrongRef<DskCharacterInstanceSingle> me, other;
  std::vector<StrongRef<DskTormentClass>> classes;
  // The fixed seed makes runs repeatable. The tests that pass this generator expect results that
  // do not hang on a particular draw: plain health, strength and block changes, or immunity
  // chances of 0 and 100.
  Vyr::RandomEngine random{7u};
};

TEST_F(MonsterTormentTest, RecordsReadTheirFieldsInOrderAndRefuseEveryVersionButOne) {
  StrongRef<DskModifyMonstersModifier> modify(new DskModifyMonstersModifier);
  // Little-endian layout: byte 0 is the version, 1 the param, 2 the monster kind, 3 to 6 the
  // absolute change (fb ff ff ff is -5), 7 to 10 the range's minimum, 11 to 14 its maximum, 15 the
  // torment-param flag and 16 to 19 the percent.
  const Bytes record = {1, 1, 0, 0xfb, 0xff, 0xff, 0xff, 2, 0, 0, 0, 9, 0, 0, 0, 0, 40, 0, 0, 0};
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*modify, record));
  EXPECT_EQ(modify->param, 1);
  EXPECT_EQ(modify->monsters, 0);
  EXPECT_EQ(modify->absoluteChange, -5);
  EXPECT_EQ(modify->GetChangeRange(), (Vyr::Point2D<int32_t>{2, 9}));
  EXPECT_FALSE(modify->useTormentParam);
  EXPECT_EQ(modify->percentChange, 40);
  // Writing has to give back the same bytes, so a field added, dropped or moved on just one side
  // of the serialization shows up here.
  EXPECT_EQ(VyrTest::WriteObjectRecord(*modify), record);

  StrongRef<DskModifyMonstersEndlessModifier> endless(new DskModifyMonstersEndlessModifier);
  // The endless modifier reads and writes the very same record, so it stores nothing beyond its
  // base's fields.
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*endless, record));
  EXPECT_EQ(VyrTest::WriteObjectRecord(*endless), record);

  // A minimum above the maximum comes down to it, from the record as from the setter.
  Bytes crossed = record;
  // Byte 7 is the low byte of the minimum, which makes the stored range 20 to 9. The maximum wins,
  // and both ends read back as 9.
  crossed[7] = 20;
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*modify, crossed));
  EXPECT_EQ(modify->GetChangeRange(), (Vyr::Point2D<int32_t>{9, 9}));
  modify->SetChangeRange({4, -3});
  EXPECT_EQ(modify->GetChangeRange(), (Vyr::Point2D<int32_t>{-3, -3}));

  StrongRef<DskImmuneMonstersTormentModifier> immune(new DskImmuneMonstersTormentModifier);
  // The stun flag comes before the freeze flag in the record, the reverse of their order in the
  // property list. Giving them different values is what would expose a swap.
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*immune, {1, 0, 1}));
  EXPECT_FALSE(immune->immuneToStun);
  EXPECT_TRUE(immune->immuneToFreeze);
  EXPECT_EQ(VyrTest::WriteObjectRecord(*immune), (Bytes{1, 0, 1}));

  // These versions lie just below the accepted 1, just above it and at the top of the byte. The
  // rest of each record stays well formed, so a refusal can come from the version alone.
  for (uint8_t version : {0, 2, 255}) {
    Bytes wrong = record;
    wrong[0] = version;
    // The version is printed as an int because a uint8_t would be streamed as a character.
    EXPECT_FALSE(VyrTest::ReadObjectRecord(*StrongRef<DskModifyMonstersModifier>(new DskModifyMonstersModifier), wrong)) << int(version);
    EXPECT_FALSE(VyrTest::ReadObjectRecord(*StrongRef<DskModifyMonstersEndlessModifier>(new DskModifyMonstersEndlessModifier), wrong))
        << int(version);
    EXPECT_FALSE(VyrTest::ReadObjectRecord(*StrongRef<DskImmuneMonstersTormentModifier>(new DskImmuneMonstersTormentModifier),
                      {version, 1, 1}))
        << int(version);
  }
}

TEST_F(MonsterTormentTest, DefaultsAndFactoriesGiveTheDocumentedModifier) {
  // The classes are looked up by name and created through the reflection factories, so this also
  // fails if one of them is not registered or does not derive from the common modifier base.
  for (const char* name : {"DskModifyMonstersModifier", "DskModifyMonstersEndlessModifier",
                           "DskImmuneMonstersTormentModifier"}) {
    Vyr::Class* cls = Vyr::Class::FindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_TRUE(cls->IsKindOf(DskModifyMonstersModifierBase::StaticClass())) << name;
    StrongRef<Vyr::Object> named(cls->CreateObjInstance("named"));
    EXPECT_EQ(named->GetName(), "named");
    StrongRef<Vyr::Object> unnamed(Vyr::Cast<Vyr::Object>(cls->CreateRefInstance()));
    EXPECT_EQ(unnamed->GetName(), "unnamed");
  }
  StrongRef<DskModifyMonstersModifier> modify(new DskModifyMonstersModifier);
  EXPECT_EQ(modify->GetName(), "unnamed");
  EXPECT_EQ(modify->param, 0);
  EXPECT_EQ(modify->monsters, 1);
  EXPECT_EQ(modify->absoluteChange, 0);
  EXPECT_TRUE(modify->useTormentParam);
  EXPECT_EQ(modify->percentChange, 100);
  // The default minimum of 1 matters for play: a percent too small to yield a whole point still
  // adds one, unless the range is lowered explicitly.
  EXPECT_EQ(modify->GetChangeRange(), (Vyr::Point2D<int32_t>{1, kMax}));
  StrongRef<DskImmuneMonstersTormentModifier> immune(new DskImmuneMonstersTormentModifier);
  EXPECT_TRUE(immune->immuneToFreeze);
  EXPECT_TRUE(immune->immuneToStun);

  // The properties in their order; the endless modifier shows its base's. "Change range" goes
  // through the setter's rule.
  const auto Names = [](const Vyr::Class* cls) {
    std::vector<std::string> out;
    for (Vyr::ValueProperty* property : cls->ValueProperties()) out.push_back(property->GetName());
    return out;
  };
  const std::vector<std::string> modifyOrder = {"Param", "Monsters", "Absolute change", "Use torment param",
                                                "Percent change", "Change range"};
  EXPECT_EQ(Names(DskModifyMonstersModifier::StaticClass()), modifyOrder);
  // ValueProperties() lists what a class declares itself, hence the empty list for the endless
  // modifier. FindValueProperty() also searches the base classes, so the same names are still
  // found through it.
  EXPECT_EQ(Names(DskModifyMonstersEndlessModifier::StaticClass()), std::vector<std::string>{});
  for (const std::string& name : modifyOrder)
    EXPECT_NE(DskModifyMonstersEndlessModifier::StaticClass()->FindValueProperty(name), nullptr) << name;
  EXPECT_EQ(Names(DskImmuneMonstersTormentModifier::StaticClass()),
            (std::vector<std::string>{"Immune to Freeze", "Immune to Stun"}));
  // The static_cast does not check the property's type, so the template argument must match the
  // type of "Change range" exactly. A failed lookup stays null through the cast and is caught by
  // the assertion that follows.
  auto* range = static_cast<Vyr::TypedValueProperty<Vyr::Point2D<int32_t>>*>(
      DskModifyMonstersModifier::StaticClass()->FindValueProperty("Change range"));
  ASSERT_NE(range, nullptr);
  // The pair 8 to 5 is accepted, not refused, and comes out as 5 to 5. Editing through the
  // property thus cannot leave a minimum above the maximum.
  EXPECT_TRUE(range->SetValue(modify.Get(), {8, 5}));
  EXPECT_EQ(range->GetValue(modify.Get()), (Vyr::Point2D<int32_t>{5, 5}));
}

// Which monsters of which share a modifier changes, and by how much.
TEST_F(MonsterTormentTest, PlacementsChangeByShareVariantKindAndParam) {
  enum Share { OWN, OTHERS };
  // One row sets the game variant, whose monster it is, the monster's class, the modifier's kind
  // filter and param, and the torment's percent, followed by the four values expected afterwards.
  // For the filter, 0 takes bosses, 1 non-bosses and 2 both. For the param, 0 is health, 1
  // strength and 2 starting block.
  struct Case {
    const char* what;
    int32_t variant;
    Share share;
    DskMonsterClass* monster;
    uint8_t monsters;
    uint8_t param;
    int32_t percent;
    uint32_t maxHP, startingHP, strength, block;
  };
  // Each row starts from 30 maximum health, 20 starting health and 6 strength. At 50 percent the
  // health change is 15, taken from the maximum and added to both values, giving 45 and 35 and not
  // 45 and 30. At 1 percent the 0.3 drops to 0 and the range lifts it to 1, giving 31 and 21.
  // Share and kind must both agree: another share's `lich` changes in the standard variant under
  // filter 2 but not under filter 1.
  const Case cases[] = {
      {"half again the health", GAME_VARIANT_STANDARD, OWN, imp.Get(), 1, 0, 50, 45, 35, 6, 0},
      {"a small percent still adds one", GAME_VARIANT_STANDARD, OWN, imp.Get(), 1, 0, 1, 31, 21, 6, 0},
      {"strength from the base strength", GAME_VARIANT_STANDARD, OWN, imp.Get(), 1, 1, 50, 30, 20, 9, 0},
      {"starting block is the percent itself", GAME_VARIANT_STANDARD, OWN, imp.Get(), 1, 2, 5, 30, 20, 6, 5},
      {"an unknown param changes nothing", GAME_VARIANT_STANDARD, OWN, imp.Get(), 1, 3, 50, 30, 20, 6, 0},
      {"bosses only leaves a monster", GAME_VARIANT_STANDARD, OWN, imp.Get(), 0, 0, 50, 30, 20, 6, 0},
      {"bosses only takes a boss", GAME_VARIANT_STANDARD, OWN, ogre.Get(), 0, 0, 50, 45, 35, 6, 0},
      {"non-bosses leaves a boss", GAME_VARIANT_STANDARD, OWN, ogre.Get(), 1, 0, 50, 30, 20, 6, 0},
      {"non-bosses leaves the final boss", GAME_VARIANT_STANDARD, OTHERS, lich.Get(), 1, 0, 50, 30, 20, 6, 0},
      {"all monsters takes a boss", GAME_VARIANT_STANDARD, OWN, ogre.Get(), 2, 0, 50, 45, 35, 6, 0},
      {"standard: not another share's monster", GAME_VARIANT_STANDARD, OTHERS, imp.Get(), 2, 0, 50, 30, 20, 6, 0},
      {"standard: another share's boss neither", GAME_VARIANT_STANDARD, OTHERS, ogre.Get(), 2, 0, 50, 30, 20, 6, 0},
      {"standard: every share's final boss", GAME_VARIANT_STANDARD, OTHERS, lich.Get(), 2, 0, 50, 45, 35, 6, 0},
      {"endless: not another share's final boss", GAME_VARIANT_ENDLESS, OTHERS, lich.Get(), 2, 0, 50, 30, 20, 6, 0},
      {"endless: its own share", GAME_VARIANT_ENDLESS, OWN, imp.Get(), 1, 0, 50, 45, 35, 6, 0},
      {"another variant: every share", 5, OTHERS, imp.Get(), 1, 0, 50, 45, 35, 6, 0},
      {"a negative block holds at none", GAME_VARIANT_STANDARD, OWN, imp.Get(), 1, 2, -5, 30, 20, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The variant is set on the torment's holder, even in the rows where the monster belongs to
    // the other hero.
    me->gameVariant = c.variant;
    auto* modifier = new DskModifyMonstersModifier("m");
    modifier->monsters = c.monsters;
    modifier->param = c.param;
    // The modifier keeps useTormentParam at its default of true, so the percent passed to the
    // torment is the one that counts, not the modifier's own percentChange of 100.
    StrongRef<DskTormentInstance> torment = Torment(modifier, c.percent);
    const DskMonsterPlacement base = Placement(30, 20, 6);
    DskCharacterInstanceBase* heroA = c.share == OWN ? me.Get() : other.Get();
    const DskMonsterPlacement changed =
        modifier->ModifyMonsterEntry(base, base, c.monster, heroA, me.Get(), torment.Get(), random);
    EXPECT_EQ(changed.maxHP, c.maxHP);
    EXPECT_EQ(changed.startingHP, c.startingHP);
    EXPECT_EQ(changed.strength, c.strength);
    EXPECT_EQ(changed.block, c.block);
  }
}

// Several modifiers can act on one monster in turn, so each change is measured on the untouched
// base and then added to what earlier ones left. This keeps percentages from compounding.
TEST_F(MonsterTormentTest, ChangesComeFromTheBasePlacementAndAddToTheCurrentOne) {
  auto* modifier = new DskModifyMonstersModifier("m");
  modifier->useTormentParam = false;
  modifier->percentChange = 50;
  // With useTormentParam off, the modifier's own 50 percent applies. The 999 is there to make a
  // wrong choice of source obvious.
  StrongRef<DskTormentInstance> torment = Torment(modifier, 999);
  const DskMonsterPlacement base = Placement(30, 20, 6);
  DskMonsterPlacement current = Placement(100, 90, 6);
  current.block = 4;
  const DskMonsterPlacement changed =
      modifier->ModifyMonsterEntry(base, current, imp.Get(), me.Get(), me.Get(), torment.Get(), random);
  // Half of the base's 30 is 15, so 100 becomes 115 and 90 becomes 105. Working from the current
  // 100 would have given 150. The block of 4 set earlier is carried over.
  EXPECT_EQ(changed.maxHP, 115u);
  EXPECT_EQ(changed.startingHP, 105u);
  EXPECT_EQ(changed.block, 4u);
}

TEST_F(MonsterTormentTest, SpawnsChangeLikePlacementsButGetNoBlockAndFollowTheFinalBoss) {
  // Two summoners, both bosses, tell the final boss apart from an ordinary one: what `lich`
  // summons counts for every share, what `ogre` summons stays with its own.
  StrongRef<DskMonsterObj> boss(new DskMonsterObj);
  boss->Init(lich.Get());
  StrongRef<DskMonsterObj> captain(new DskMonsterObj);
  captain->Init(ogre.Get());
  struct Case {
    const char* what;
    uint8_t param;
    DskMonsterObj* summoner;
    bool ownShare;
    int32_t hitPoints, strength;
  };
  // The spawn starts with 10 hit points and 4 strength, so 50 percent adds 5 or 2. In the last two
  // rows the monster belongs to the other hero and the summoner alone decides.
  const Case cases[] = {
      {"health of its own share", 0, nullptr, true, 15, 4},
      {"strength of its own share", 1, nullptr, true, 10, 6},
      {"no block for a spawn", 2, nullptr, true, 10, 4},
      {"not another share's summon", 0, captain.Get(), false, 10, 4},
      {"the final boss's minions in every share", 0, boss.Get(), false, 15, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* modifier = new DskModifyMonstersModifier("m");
    modifier->param = c.param;
    StrongRef<DskTormentInstance> torment = Torment(modifier, 50);
    DskMonsterSpawn spawn;
    // The spawned class is an ordinary monster in every row, so the default non-boss filter lets
    // it through and the outcome rests on share, summoner and param.
    spawn.monsterClass = imp;
    spawn.hitPoints = 10;
    spawn.strength = 4;
    const DskMonsterSpawn changed = modifier->ModifyMonsterSpawn(spawn, spawn, c.summoner,
                                                                 c.ownShare ? me.Get() : other.Get(), me.Get(),
                                                                 torment.Get());
    EXPECT_EQ(changed.hitPoints, c.hitPoints);
    EXPECT_EQ(changed.strength, c.strength);
    EXPECT_EQ(changed.block, 0);
  }
  // The battle's tooltip asks the same of the live monster.
  auto* modifier = new DskModifyMonstersModifier("m");
  StrongRef<DskTormentInstance> torment = Torment(modifier, 50);
  StrongRef<DskMonsterObj> minion(new DskMonsterObj);
  minion->Init(imp.Get());
  // A minion of the final boss counts in another share although the filter is for non-bosses: the
  // filter looks at the minion, the summoner just widens the share. The boss itself, checked last,
  // is turned away as a boss.
  EXPECT_TRUE(modifier->AffectsMonster(minion.Get(), other.Get(), me.Get(), boss.Get()));
  EXPECT_FALSE(modifier->AffectsMonster(minion.Get(), other.Get(), me.Get(), captain.Get()));
  EXPECT_TRUE(modifier->AffectsMonster(minion.Get(), me.Get(), me.Get(), nullptr));
  EXPECT_FALSE(modifier->AffectsMonster(boss.Get(), other.Get(), me.Get(), nullptr));
}

// Large percents and bases are computed in 64 bits and held to 32 before the range: they no longer
// wrap to a negative change.
TEST_F(MonsterTormentTest, ComputeChangeOfBothKinds) {
  // `floor` matters to the endless rows, where the percent grows with the floors past the twelfth.
  // The plain rows leave it at 1. `absolute` is added before the range is applied.
  struct Case {
    const char* what;
    bool endless;
    int32_t floor;
    int32_t base, percent, absolute;
    Vyr::Point2D<int32_t> range;
    int32_t change;
  };
  // Plain: 40 at 25 percent is 10, plus 3 is 13. The "floored" row lowers the minimum to -100, as
  // the default of 1 would hide the 0. Endless: on floor 15, 7 at 10 percent over three floors is
  // 2.1 and gives 3. Floor 12 leaves no floors to count, so just the absolute 5 remains. In the
  // last row three factors near 2^31 multiply to more than 64 bits can hold, so the product has to
  // be limited before it is complete.
  const Case cases[] = {
      {"a quarter of 40", false, 1, 40, 25, 0, {1, kMax}, 10},
      {"floored", false, 1, 30, 1, 0, {-100, kMax}, 0},
      {"absolute change added", false, 1, 40, 25, 3, {1, kMax}, 13},
      {"clamped to the maximum", false, 1, 40, 25, 0, {1, 7}, 7},
      {"a large percent holds at the maximum", false, 1, 1000, 2000000000, 0, {1, kMax}, kMax},
      {"a large negative percent holds at the minimum", false, 1, 1000, -2000000000, 0, {-kMax, kMax}, -kMax},
      {"a large change plus the absolute change", false, 1, 100, kMax, kMax, {1, kMax}, kMax},
      {"endless: three floors past the twelfth", true, 15, 7, 10, 0, {1, kMax}, 3},
      {"endless: rounded up", true, 15, 10, 10, 0, {1, kMax}, 3},
      {"endless: floor 12 gives the absolute change", true, 12, 1000, 50, 5, {1, kMax}, 5},
      {"endless: below 12 the range's minimum", true, 4, 1000, 50, 0, {1, kMax}, 1},
      {"endless: a large product holds at the maximum", true, 40, 1000000, 1000000, 0, {1, kMax}, kMax},
      {"endless: the largest product holds too", true, kMax, kMax, kMax, kMax, {1, kMax}, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The floor is read from the hero passed to ComputeChange, so it has to be set before the
    // call.
    me->SetCharParam(CP_FLOOR, c.floor);
    // Both kinds are called through the plain modifier's type, so the endless rows also rely on
    // ComputeChange being dispatched to the derived class.
    StrongRef<DskModifyMonstersModifier> modifier(c.endless ? new DskModifyMonstersEndlessModifier
                                                            : new DskModifyMonstersModifier);
    modifier->absoluteChange = c.absolute;
    modifier->SetChangeRange(c.range);
    EXPECT_EQ(modifier->ComputeChange(c.base, me.Get(), c.percent), c.change);
  }
  // The added health itself stays within a monster's 32 bits.
  auto* modifier = new DskModifyMonstersModifier("m");
  StrongRef<DskTormentInstance> torment = Torment(modifier, 2000000000);
  const DskMonsterPlacement base = Placement(1000, 900, 1);
  const DskMonsterPlacement changed =
      modifier->ModifyMonsterEntry(base, base, imp.Get(), me.Get(), me.Get(), torment.Get(), random);
  // The change alone already reaches kMax, and adding the base's 1000 would still fit an unsigned
  // 32-bit field but turn negative once read as signed. The sum is therefore held at the signed
  // maximum, for starting health as well.
  EXPECT_EQ(changed.maxHP, uint32_t(kMax));
  EXPECT_EQ(changed.startingHP, uint32_t(kMax));
}

TEST_F(MonsterTormentTest, ImmunityDrawsFromTheGivenGeneratorAndTheLastDrawDecides) {
  // For immunity the torment's parameter is a chance in percent, so 100 and 0 give certain results
  // whatever the generator yields.
  auto* sure = new DskImmuneMonstersTormentModifier("sure");
  auto* never = new DskImmuneMonstersTormentModifier("never");
  StrongRef<DskTormentInstance> always = Torment(sure, 100);
  StrongRef<DskTormentInstance> none = Torment(never, 0);
  const DskMonsterPlacement base = Placement(30, 20, 6);

  // A placement draws from the arena's generator only: a seeded one repeats, the shared one is left.
  Vyr::SharedRandomEngine().seed(99u);
  // A separate engine with the same seed tells what the shared one must return next. One stray
  // draw from the shared engine during the placements would shift its sequence and fail the
  // comparison below.
  const uint32_t sharedNext = Vyr::RandomEngine(99u).Next();
  auto* halfModifier = new DskImmuneMonstersTormentModifier("half");
  StrongRef<DskTormentInstance> half = Torment(halfModifier, 50);
  std::vector<std::pair<bool, bool>> first, second;
  for (auto* flags : {&first, &second}) {
    // The arena generator is built anew with the same seed for each of the two passes, so equal
    // lists show that the flags follow from the generator's state alone.
    Vyr::RandomEngine arena(1234u);
    for (int i = 0; i < 16; ++i) {
      const DskMonsterPlacement p =
          halfModifier->ModifyMonsterEntry(base, base, imp.Get(), me.Get(), me.Get(), half.Get(), arena);
      flags->emplace_back(p.stunImmune, p.freezeImmune);
    }
  }
  EXPECT_EQ(first, second);
  // Equal lists would also come from a modifier that grants immunity regardless of the chance, so
  // sixteen full hits out of sixteen are ruled out.
  EXPECT_NE(std::count(first.begin(), first.end(), std::make_pair(true, true)), 16);
  EXPECT_EQ(Vyr::SharedRandomEngine().Next(), sharedNext);

  // Two torments on one hero: the second draw sets the flags, it does not add to them.
  DskMonsterPlacement p = sure->ModifyMonsterEntry(base, base, imp.Get(), me.Get(), me.Get(), always.Get(), random);
  EXPECT_TRUE(p.stunImmune && p.freezeImmune);
  // The current placement passed in already carries both flags from the first modifier, so a zero
  // chance has to clear them and not merely leave them unset.
  p = never->ModifyMonsterEntry(base, p, imp.Get(), me.Get(), me.Get(), none.Get(), random);
  EXPECT_FALSE(p.stunImmune || p.freezeImmune);

  // Only the holder's own share; each flag only when asked for.
  p = sure->ModifyMonsterEntry(base, base, imp.Get(), other.Get(), me.Get(), always.Get(), random);
  EXPECT_FALSE(p.stunImmune || p.freezeImmune);
  // This setting stays in force for the rest of the test: the spawn and live-monster checks below
  // also run with a modifier that grants freeze immunity but no stun immunity.
  sure->immuneToStun = false;
  p = sure->ModifyMonsterEntry(base, base, imp.Get(), me.Get(), me.Get(), always.Get(), random);
  EXPECT_FALSE(p.stunImmune);
  EXPECT_TRUE(p.freezeImmune);

  // Spawns draw from the shared generator.
  DskMonsterSpawn spawn;
  spawn.monsterClass = imp;
  // Spawns are given no generator argument. The chance of 100 keeps the result fixed whatever
  // state the shared generator is in by now.
  const DskMonsterSpawn immuneSpawn =
      sure->ModifyMonsterSpawn(spawn, spawn, nullptr, me.Get(), me.Get(), always.Get());
  EXPECT_EQ(immuneSpawn.freezeImmune, 1);
  EXPECT_EQ(immuneSpawn.stunImmune, 0);
  const DskMonsterSpawn otherSpawn =
      sure->ModifyMonsterSpawn(spawn, spawn, nullptr, other.Get(), me.Get(), always.Get());
  EXPECT_EQ(otherSpawn.freezeImmune, 0);

  StrongRef<DskMonsterObj> monster(new DskMonsterObj);
  monster->Init(imp.Get());
  // For a live monster the answer comes from the flags it carries, not from a new draw. Stun
  // immunity does not count here because this modifier no longer grants it, while freeze immunity
  // does, and even then just in the holder's own share.
  monster->stunImmune = true;
  EXPECT_FALSE(sure->AffectsMonster(monster.Get(), me.Get(), me.Get(), nullptr));
  monster->freezeImmune = true;
  EXPECT_TRUE(sure->AffectsMonster(monster.Get(), me.Get(), me.Get(), nullptr));
  EXPECT_FALSE(sure->AffectsMonster(monster.Get(), other.Get(), me.Get(), nullptr));
}

}  // namespace
