// Features in the class's numbering, their validation and record, the immunity features and the
// monster's stun and freeze tests, and the floor multiplier.
#include <gtest/gtest.h>

#include <cmath>

#include "game/rules/monsters/monster_action_group.h"
#include "game/rules/monsters/monster_feature_immune.h"
#include "game/rules/monsters/monster_feature_immune_to_freeze.h"
#include "game/rules/monsters/monster_feature_immune_to_stun.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/distance_operand.h"
#include "game/rules/monsters/dummy_operand.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"
#include "tests/game/rules/monsters/monster_fixture.h"

namespace {

using Vyr::StrongRef;

// Each test starts with a monster that has no class yet: the base fixture builds class and monster
// apart, and AddFeature or AddIntent joins them.
class MonsterFeaturesTest : public MonsterBehaviourTest::MonsterFixture {
 protected:
  template <class T>
  T* AddFeature(T* feature) {
    // The feature goes into the class before the class is handed to the monster, so the monster is
    // set up from a class that already holds it. The returned pointer is a plain one; the class
    // tree holds the object.
    monsterClass->InsertObject(feature, DskMonsterClass::FEATURES, 1);
    monster->SetMonsterClass(monsterClass.Get());
    return feature;
  }
};

// Ids run through the intent tree first and the features after it: the group gets 3, its leaf "b"
// gets 5 and the feature follows with 6. Sequence counter indices are a separate numbering, which
// is why the feature's first one is 1 and not 6.
TEST_F(MonsterFeaturesTest, FeatureIdsFollowTheIntents) {
  auto* group = AddIntent(new DskMonsterActionGroup("group"));
  for (const char* name : {"a", "b"}) Leaf(group, name);
  auto* immune = AddFeature(new DskMonsterFeatureImmuneToStun("steady"));
  monsterClass->AssignBlockIds();
  EXPECT_EQ(group->GetId(), 3);
  EXPECT_EQ(immune->GetId(), 6);
  EXPECT_EQ(immune->GetFirstSequenceCounterIndex(), 1);
  EXPECT_EQ(monsterClass->FindAction(5)->GetName(), "b");
}

// The first two checks run before the monster has a class, so with no features at all both effects
// are allowed.
TEST_F(MonsterFeaturesTest, ImmunitiesWithoutOperandAlwaysApplyAndWithOneFollowIt) {
  EXPECT_TRUE(monster->CanBeStunned(arena.Get()));
  EXPECT_TRUE(monster->CanBeFrozen(arena.Get()));

  auto* stunImmunity = AddFeature(new DskMonsterFeatureImmuneToStun("steady"));
  EXPECT_FALSE(monster->CanBeStunned(arena.Get()));
  EXPECT_TRUE(monster->CanBeFrozen(arena.Get()));
  // The operand joins a feature that the monster's class already contains, and SetMonsterClass is
  // not called again. The changed answers show that the condition is evaluated on each question
  // and not stored when the class is set. A new dummy operand is false, which suspends the
  // immunity.
  auto* flag = new DskDummyOperand("flag");
  stunImmunity->InsertObject(flag, DskMonsterFeatureImmune::OPERANDS);
  EXPECT_TRUE(monster->CanBeStunned(arena.Get()));
  flag->value = true;
  EXPECT_FALSE(monster->CanBeStunned(arena.Get()));

  AddFeature(new DskMonsterFeatureImmuneToFreeze("warm"));
  EXPECT_FALSE(monster->CanBeFrozen(arena.Get()));
}

// The turn count and the monster's own flag are tested without a class, so no feature can
// influence the result. Two turns is the lowest count that passes, and the flag still refuses the
// stun at that count.
TEST_F(MonsterFeaturesTest, StunNeedsTwoTurnsSinceTheLastAndNoOwnImmunity) {
  struct Case {
    int32_t turnsSinceStun;
    bool stunImmune;
    bool canBeStunned;
  };
  const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, true}, {DskMonsterObj::kNeverStunned, false, true},
                        {2, true, false}};
  for (const Case& c : cases) {
    monster->turnsSinceStun = c.turnsSinceStun;
    monster->stunImmune = c.stunImmune;
    EXPECT_EQ(monster->CanBeStunned(arena.Get()), c.canBeStunned) << c.turnsSinceStun;
  }
  // Freezing has its own flag. No turn count has to be arranged for it.
  monster->freezeImmune = true;
  EXPECT_FALSE(monster->CanBeFrozen(arena.Get()));
}

TEST_F(MonsterFeaturesTest, ImmunityRecordsKeepTheirOperandAndCheckTheVersion) {
  StrongRef<DskMonsterFeatureImmuneToFreeze> feature(new DskMonsterFeatureImmuneToFreeze("warm"));
  feature->utfPrefix = "warm_fur";
  auto* band = new DskDistanceOperand("near");
  band->band = 1;
  feature->InsertObject(band, DskMonsterFeatureImmune::OPERANDS);
  // Saving and loading the whole tree covers the nested operand as well as the feature's own
  // prefix, and the casts prove that both come back as their own types.
  StrongRef<DskMonsterFeatureImmuneToFreeze> loaded = ContentTest::Adopt<DskMonsterFeatureImmuneToFreeze>(
      ContentTest::LoadTree(ContentTest::SaveTree(feature.Get())));
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_EQ(loaded->utfPrefix, "warm_fur");
  auto* operand = Vyr::Cast<DskDistanceOperand>(loaded->GetOperand());
  ASSERT_NE(operand, nullptr);
  EXPECT_EQ(operand->band, 1);

  // Version 1 is the one accepted; both neighbours, 0 and 2, must make the load return null
  // instead of a half-read feature.
  for (uint8_t version : {0, 1, 2}) {
    auto bytes = ContentTest::OneRecordTree("DskMonsterFeatureImmuneToStun", "steady",
                                            [&](ContentTest::FieldWriter& w) { w.Byte(version).Text("steady"); });
    EXPECT_EQ(ContentTest::Adopt<Vyr::Object>(ContentTest::LoadTree(bytes)).Get() != nullptr, version == 1);
  }
  // Operand records check theirs too.
  for (uint8_t version : {0, 1, 2}) {
    auto bytes = ContentTest::OneRecordTree("DskTurnOperand", "turn",
                                            [&](ContentTest::FieldWriter& w) { w.Byte(version).U32(1).U32(3); });
    EXPECT_EQ(ContentTest::Adopt<Vyr::Object>(ContentTest::LoadTree(bytes)).Get() != nullptr, version == 1);
  }
}

// A newly made feature validates, so its default prefix is acceptable. Emptying the prefix is the
// one change before the failure, and the log line must name the object.
TEST_F(MonsterFeaturesTest, ValidationNamesTheEmptyPrefix) {
  StrongRef<DskMonsterFeatureImmuneToStun> feature(new DskMonsterFeatureImmuneToStun("steady"));
  EXPECT_TRUE(feature->Validate());
  feature->utfPrefix = "";
  EXPECT_FALSE(feature->Validate());
  EXPECT_EQ(log->Count("Object 'steady': Prefix <> can contain only alphanumeric and '_' characters!"), 1u);
}

// The numbers fit a growth of a tenth of the base for each floor past 12, rounded up, then divided
// by the base. Floor 15 with base 7 gives 9.1, rounded to 10, hence 10/7, and 14 becomes 20.
// Floors up to 12 leave the factor at 1.
TEST_F(MonsterFeaturesTest, FloorMultiplier) {
  EXPECT_FLOAT_EQ(DskMonsterObj::GetFloorMultiplier(12, 7), 1.0f);
  EXPECT_FLOAT_EQ(DskMonsterObj::GetFloorMultiplier(15, 7), 10.0f / 7.0f);
  EXPECT_EQ(static_cast<int32_t>(std::floor(14 * DskMonsterObj::GetFloorMultiplier(15, 7))), 20);
  // A base of 0 would be 0/0: it gives 1.
  EXPECT_FLOAT_EQ(DskMonsterObj::GetFloorMultiplier(30, 0), 1.0f);
  EXPECT_FLOAT_EQ(DskMonsterObj::GetFloorMultiplier(1, 50), 1.0f);

  // Mode 1 takes maxHp as the base and mode 2 the 70 in strength: 91/70 is 1.3, so 100 becomes
  // 130. The other modes, 0 and 9, return the value unscaled even on floor 40.
  monsterClass->maxHp = 7;
  monsterClass->strength = {1, 70};
  struct Case {
    uint8_t mode;
    int32_t floor, value, scaled;
  };
  const Case cases[] = {{1, 15, 14, 20}, {1, 12, 14, 14}, {2, 15, 100, 130}, {0, 40, 14, 14}, {9, 40, 14, 14}};
  for (const Case& c : cases)
    EXPECT_EQ(DskFloorScaling::Scale(c.mode, c.value, monsterClass.Get(), c.floor), c.scaled) << int(c.mode);
}

}  // namespace
