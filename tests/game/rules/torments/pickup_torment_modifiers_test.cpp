// The torment modifiers that act when the torment is taken: a hero parameter change and random
// cards for the deck, reached through the torment pick-up hook.
#include "game/rules/torments/change_param_torment_modifier.h"
#include "game/rules/torments/give_status_torment_modifier.h"

#include <set>

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/stream_serializator.h"
#include "tests/game/rules/artifacts/gained_cards_fixture.h"
#include "tests/support/object_records.h"

namespace GainedCardsTest {
namespace {

using Vyr::StrongRef;
using Bytes = std::vector<uint8_t>;

// Take goes through DskRunHooks rather than calling the modifier, so the tests also cover how the
// hook finds the modifier in the torment's class. The caller keeps its own StrongRef to the
// modifier, which is why the modifier can outlive the class built here.
class PickupTormentModifiersTest : public Fixture {
 protected:
  // The hero takes a torment whose only modifier is `modifier`, with that parameter.
  void Take(DskTormentModifier* modifier, int32_t param) {
    StrongRef<DskTormentClass> cls(new DskTormentClass("torment_test"));
    cls->hasParam = true;
    cls->InsertObject(modifier, DskTormentClass::MODIFIERS, 1);
    // The amount is a value of the torment instance. The modifier's own fields say what to change
    // or which cards may be given, and the instance says how much or how many.
    StrongRef<DskTormentInstance> torment(new DskTormentInstance(cls.Get(), 1, param, true));
    DskRunHooks::OnTormentPickup(torment.Get(), hero.Get());
  }
};

TEST_F(PickupTormentModifiersTest, MaximumHpOnlyFallsAndNeverBelowOneOtherParametersChangeByTheParameter) {
  struct Case {
    const char* name;
    uint8_t param;
    int32_t amount;
    int32_t hp, maxHp;
    // The expected changes as pairs of parameter and difference, in the order they are made. The
    // comparison is between vectors, so a swapped order fails as well.
    std::vector<std::pair<int, int>> pushed;
  };
  // A maximum HP change takes the amount away and stops at 1, and current HP is lowered first when
  // it would end above the new maximum. With 50 at 20 of 30 the maximum falls by 29 to 1, so
  // current HP falls by 19 to 1. With 10 at 20 of 30 the new maximum is 20, current HP still fits,
  // and a single change is made. Other parameters take the amount with its sign as given.
  const Case cases[] = {
      {"max HP 10 at 30 of 30", CP_MAX_HP, 10, 30, 30, {{CP_CURRENT_HP, -10}, {CP_MAX_HP, -10}}},
      {"max HP 10 at 20 of 30", CP_MAX_HP, 10, 20, 30, {{CP_MAX_HP, -10}}},
      {"max HP 50 of 30 stops at 1", CP_MAX_HP, 50, 20, 30, {{CP_CURRENT_HP, -19}, {CP_MAX_HP, -29}}},
      {"gemstones -40", CP_GEMSTONES, -40, 30, 30, {{CP_GEMSTONES, -40}}},
      {"floor 2", CP_FLOOR, 2, 30, 30, {{CP_FLOOR, 2}}},
      {"no such parameter", 5, 10, 30, 30, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new hero for each case keeps the events of one case out of the next, as the loop below
    // walks the hero's whole event log.
    hero = NewSingle();
    hero->SetCharParam(CP_MAX_HP, c.maxHp);
    hero->SetCharParam(CP_CURRENT_HP, c.hp);
    StrongRef<DskChangeParamTormentModifier> modifier(new DskChangeParamTormentModifier("param"));
    modifier->param = c.param;
    // The log is emptied before the pick-up so that the message looked for below can come from
    // this case alone.
    log->Clear();
    Take(modifier.Get(), c.amount);
    EXPECT_EQ(ParamChanges(), c.pushed);
    for (const auto& event : hero->GetEventLog()) {
      auto* param = Vyr::Cast<DskCharParamEvent>(event.Get());
      ASSERT_NE(param, nullptr);
      EXPECT_TRUE(param->shown);
      EXPECT_FALSE(param->starting);
    }
    // Both directions are checked: the message must appear for parameter 5, where nothing is
    // pushed, and must be absent in the cases that change something.
    EXPECT_EQ(log->Contains("DskChangeParamTormentModifier::OnTormentPickup (param) -> hero parameter 5 does not exist"),
              c.pushed.empty());
    if (c.param == CP_MAX_HP) { EXPECT_LE(hero->GetCharParam(CP_CURRENT_HP), hero->GetCharParam(CP_MAX_HP)); }
  }
}

// The draw is random, so the cases pin the pool, the number given and the number of different
// cards instead of exact names. Five cards from a pool of two must still show both, so a card
// repeats only after the passing cards have run out.
TEST_F(PickupTormentModifiersTest, GivenCardsComeFromThoseThatPassAndRepeatWhenTooFewPass) {
  PoolCard("slash", DskCardClass::TYPE_ATTACK, 0, 1);
  PoolCard("guard", DskCardClass::TYPE_SKILL, 0, 1);
  PoolCard("lunge", DskCardClass::TYPE_SKILL, 1, 2);
  PoolCard("vow", DskCardClass::TYPE_SKILL, 2, 0);
  PoolCard("feint", DskCardClass::TYPE_SKILL, 4, 0);
  PoolCard("parry", DskCardClass::TYPE_SKILL, 0, 3);
  PoolCard("wound", DskCardClass::TYPE_STATUS, 0, 0);
  struct Case {
    const char* name;
    int32_t n;
    std::set<std::string> names;
    uint8_t costMode;
    // The cards the gift may hold, how many it holds and how many of them are different.
    std::set<std::string> pool;
    size_t given, distinct;
  };
  const std::set<std::string> skills = {"guard", "lunge", "vow", "feint", "parry"};
  // In the cheapest cases the pool shrinks to vow and feint, the two skills whose last PoolCard
  // number is 0. The wound has 0 there too but is a status card, and the expected pool leaves it
  // out.
  const Case cases[] = {
      {"one passing card given three times", 3, {"slash"}, DskCardFilter::COST_ANY, {"slash"}, 3, 1},
      {"two of five skills", 2, {}, DskCardFilter::COST_ANY, skills, 2, 2},
      {"the cheapest skills only", 2, {}, DskCardFilter::COST_CHEAPEST, {"vow", "feint"}, 2, 2},
      {"the cheapest skills repeated", 5, {}, DskCardFilter::COST_CHEAPEST, {"vow", "feint"}, 5, 2},
      {"parameter 0", 0, {}, DskCardFilter::COST_ANY, {}, 0, 0},
      {"a negative parameter", -4, {}, DskCardFilter::COST_ANY, {}, 0, 0},
      {"nothing passes", 2, {"missing"}, DskCardFilter::COST_ANY, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskGiveStatusTormentModifier> modifier(new DskGiveStatusTormentModifier("give"));
    // The attack card slash can pass only where a case lists names. The cases without names leave
    // type 0 off, so the five skills are all that remains for them.
    modifier->allowType0 = !c.names.empty();
    modifier->allowType3 = false;
    modifier->cardNames = c.names;
    modifier->costMode = c.costMode;
    Take(modifier.Get(), c.n);
    const Names given = AddedCards();
    EXPECT_EQ(given.size(), c.given);
    EXPECT_EQ(std::set<std::string>(given.begin(), given.end()).size(), c.distinct);
    for (const std::string& name : given) EXPECT_TRUE(c.pool.count(name)) << name;
    EXPECT_EQ(Notices(), Names{}) << "a torment's cards are not announced";
    // One window is expected in each case, even when no card is given: the list then holds a
    // single empty entry, which differs from having no window at all.
    EXPECT_EQ(Windows(), std::vector<Names>{given}) << "every given card is shown, the window opens empty";
    // The window of this case has to go before the next one, or Windows() would find two.
    gui->GetGroup(DskGameCommonGUI::GUI_ELEMENTS)->Clear(gui.Get(), DskGameCommonGUI::GUI_ELEMENTS);
  }
}

TEST_F(PickupTormentModifiersTest, RecordsOfVersionZeroAndOneReadAndVersionTwoFails) {
  StrongRef<DskChangeParamTormentModifier> param(new DskChangeParamTormentModifier());
  EXPECT_EQ(param->GetName(), "unnamed");
  EXPECT_EQ(param->param, CP_MAX_HP);
  param->param = CP_XP;
  EXPECT_EQ(VyrTest::WriteObjectRecord(*param), (Bytes{1, CP_XP}));

  StrongRef<DskGiveStatusTormentModifier> give(new DskGiveStatusTormentModifier());
  give->allowType1 = false;
  give->costMode = DskCardFilter::COST_FIXED;
  give->fixedCost = 2;
  give->rarity = 0;
  give->requiredTags = {"curse"};
  const Bytes giveBody = {0, 1, 1, 1, 3, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 'c', 'u', 'r', 's', 'e'};
  Bytes giveRecord = {1};
  giveRecord.insert(giveRecord.end(), giveBody.begin(), giveBody.end());
  EXPECT_EQ(VyrTest::WriteObjectRecord(*give), giveRecord);

  // The bytes after the version are the same for all three versions, so the outcome depends on the
  // version byte alone: 0 and 1 share one layout, and 2 is refused.
  for (uint8_t version : {0, 1, 2}) {
    SCOPED_TRACE(int(version));
    StrongRef<DskChangeParamTormentModifier> readParam(new DskChangeParamTormentModifier("read"));
    EXPECT_EQ(VyrTest::ReadObjectRecord(*readParam, {version, CP_GEMSTONES}), version <= 1);
    if (version <= 1) { EXPECT_EQ(readParam->param, CP_GEMSTONES); }

    Bytes record = {version};
    record.insert(record.end(), giveBody.begin(), giveBody.end());
    StrongRef<DskGiveStatusTormentModifier> readGive(new DskGiveStatusTormentModifier("read"));
    EXPECT_EQ(VyrTest::ReadObjectRecord(*readGive, record), version <= 1);
    if (version > 1) continue;
    EXPECT_FALSE(readGive->allowType1);
    EXPECT_TRUE(readGive->allowType0 && readGive->allowType2 && readGive->allowType3);
    EXPECT_EQ(readGive->costMode, DskCardFilter::COST_FIXED);
    EXPECT_EQ(readGive->fixedCost, 2);
    EXPECT_EQ(readGive->rarity, 0);
    EXPECT_TRUE(readGive->cardNames.empty());
    EXPECT_EQ(readGive->requiredTags, (std::set<std::string>{"curse"}));
  }
  // A count of texts the bytes left cannot hold fails.
  Bytes overlong = {1, 1, 1, 1, 1, 0, 0, 0, 5, 0xFF, 0xFF, 0xFF, 0x0F};
  StrongRef<DskGiveStatusTormentModifier> readGive(new DskGiveStatusTormentModifier("read"));
  // The last four bytes read as 0x0FFFFFFF in little-endian order and nothing follows them, so the
  // read has to give up instead of collecting that many texts.
  EXPECT_FALSE(VyrTest::ReadObjectRecord(*readGive, overlong));
}

TEST_F(PickupTormentModifiersTest, BothAnswerForThePickupHookAndOnlyTheParameterOneHasAProperty) {
  StrongRef<DskChangeParamTormentModifier> param(new DskChangeParamTormentModifier());
  StrongRef<DskGiveStatusTormentModifier> give(new DskGiveStatusTormentModifier());
  // The casts to Vyr::Object give the list one element type, and they make the casts below start
  // from the base class, where the answer must come from the object's real class.
  for (Vyr::Object* modifier : {static_cast<Vyr::Object*>(param.Get()), static_cast<Vyr::Object*>(give.Get())}) {
    EXPECT_NE(Vyr::Cast<IDskOnTormentPickup>(modifier), nullptr);
    EXPECT_EQ(Vyr::Cast<IDskOnBattleStart>(modifier), nullptr);
  }
  std::vector<std::string> names;
  for (Vyr::ValueProperty* property : DskChangeParamTormentModifier::StaticClass()->ValueProperties())
    names.push_back(property->GetName());
  EXPECT_EQ(names, std::vector<std::string>{"Param"});
  EXPECT_TRUE(DskGiveStatusTormentModifier::StaticClass()->ValueProperties().empty());
}

}  // namespace
}  // namespace GainedCardsTest
