// The pick-up behaviours that add filtered random cards to the deck or change a hero parameter,
// and their records.
#include "game/rules/run/add_cards_behaviour.h"
#include "game/rules/run/artifact_on_pickup_behaviour.h"
#include "game/rules/run/change_char_param_behaviour.h"

#include <algorithm>
#include <set>

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/stream_serializator.h"
#include "tests/game/rules/artifacts/gained_cards_fixture.h"
#include "tests/support/object_records.h"

namespace GainedCardsTest {
namespace {

using Vyr::StrongRef;

// The fixed start of the shortage warning. Rows that expect none look for this part alone, so a
// warning with other counts is caught too.
constexpr const char* kNotEnough = "DskAddCardsBehaviour::OnPickup -> Not enough cards";

// Writes the lowest byte first, whatever the machine's own byte order: 2 becomes 2, 0, 0, 0.
void PutU32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Strings in a record are a 4-byte length followed by the letters, without an end mark, so "a"
// takes 5 bytes.
void PutString(std::vector<uint8_t>& bytes, const std::string& text) {
  PutU32(bytes, static_cast<uint32_t>(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
}

// Each test acts on the fixture's hero with the same eight cards to draw from. The tests set a
// behaviour's fields, run its pick-up and read the result from the deck, the notices and the
// windows, or write the behaviour to a record and read it back.
class PickupBehavioursTest : public Fixture {
 protected:
  // The knight's pool: attacks, skills, an influence and a status card over the rarities.
  void SetUp() override {
    Fixture::SetUp();
    PoolCard("slash");
    PoolCard("guard", DskCardClass::TYPE_SKILL);
    PoolCard("rally", DskCardClass::TYPE_INFLUENCE, 1);
    PoolCard("wound", DskCardClass::TYPE_STATUS);
    // The two numbers are the rarity and the cost. "smite" is the one card given a cost of 2,
    // which the cost rule test relies on.
    PoolCard("smite", DskCardClass::TYPE_ATTACK, 2, 2, "holy");
    PoolCard("vow", DskCardClass::TYPE_SKILL, 2, 1, "holy");
    PoolCard("cleave", DskCardClass::TYPE_ATTACK, 2);
    PoolCard("bless", DskCardClass::TYPE_SKILL, 1, 1, "holy");
  }
  void Pickup(DskArtifactOnPickupBehaviour* behaviour) { behaviour->OnPickup(hero.Get()); }
};

TEST_F(PickupBehavioursTest, AddedCardsAreDrawnFromThoseThatPassTheFilterAnnouncedAndShown) {
  struct Case {
    const char* name;
    int32_t count;
    bool allowAll;
    uint8_t rarity;
    std::set<std::string> tags;
    std::set<std::string> cardNames;
    // The cards the draw may take from, and how many it takes.
    std::set<std::string> pool;
    size_t added;
    const char* warning;
  };
  // Names the whole pool set up above. A card added there must be added here too, or a draw that
  // takes it will look like a card from outside the pool.
  const std::set<std::string> all = {"slash", "guard", "rally", "wound", "smite", "vow", "cleave", "bless"};
  // In these rows a rarity of 5 leaves the rarity open, and empty sets of tags or names set no
  // condition. Rarity 2 with "holy" passes "smite" and "vow": "cleave" has the rarity but no tag,
  // "bless" the tag but rarity 1. A name that fits no card, such as "missing", is ignored. When
  // fewer pass than asked for, all of them are added and the shortage is logged with both numbers.
  const Case cases[] = {
      {"count 0 adds nothing and opens an empty window", 0, true, 5, {}, {}, all, 0, nullptr},
      {"a negative count adds nothing", -3, true, 5, {}, {}, all, 0, nullptr},
      {"no type allowed", 1, false, 5, {}, {}, {}, 0, "Not enough cards (0) to satisfy the given count (1)"},
      {"rarity 2 with one tag", 2, true, 2, {"holy"}, {}, {"smite", "vow"}, 2, nullptr},
      {"more asked for than pass", 5, true, 2, {"holy"}, {}, {"smite", "vow"}, 2,
       "Not enough cards (2) to satisfy the given count (5)"},
      {"named cards only", 1, true, 5, {}, {"rally", "missing"}, {"rally"}, 1, nullptr},
      {"three of the whole pool", 3, true, 5, {}, {}, all, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskAddCardsBehaviour> behaviour(new DskAddCardsBehaviour("cards"));
    behaviour->count = c.count;
    behaviour->allowType0 = behaviour->allowType1 = behaviour->allowType2 = behaviour->allowType3 = c.allowAll;
    behaviour->rarity = c.rarity;
    behaviour->requiredTags = c.tags;
    behaviour->cardNames = c.cardNames;
    log->Clear();
    Pickup(behaviour.Get());

    const Names added = AddedCards();
    EXPECT_EQ(added.size(), c.added);
    // One gain takes a card out of its own draw, so no card comes twice; a set of the names must
    // be as large as the list.
    EXPECT_EQ(std::set<std::string>(added.begin(), added.end()).size(), added.size()) << "distinct cards";
    for (const std::string& name : added) EXPECT_TRUE(c.pool.count(name)) << name;
    EXPECT_EQ(Notices(), added) << "one notice per card, in draw order";
    // There is one window per pick-up even when the list is empty, so a count of 0 or less still
    // opens one.
    EXPECT_EQ(Windows(), std::vector<Names>{added});
    // The hero and the screen are shared by all rows. Closing the windows here lets the next row
    // see its own window only.
    gui->GetGroup(DskGameCommonGUI::GUI_ELEMENTS)->Clear(gui.Get(), DskGameCommonGUI::GUI_ELEMENTS);
    if (c.warning)
      EXPECT_TRUE(log->Contains(std::string("DskAddCardsBehaviour::OnPickup -> ") + c.warning));
    else
      EXPECT_FALSE(log->Contains(kNotEnough));
  }
}

TEST_F(PickupBehavioursTest, TheCostRuleKeepsTheCheapestOfThePassingCardsAndEachGainIsItsOwnDraw) {
  StrongRef<DskAddCardsBehaviour> behaviour(new DskAddCardsBehaviour("cheap"));
  behaviour->count = 4;
  // This switch covers the status cards, so "wound" cannot pass even though its cost does not rule
  // it out.
  behaviour->allowType3 = false;
  behaviour->costMode = DskCardFilter::COST_CHEAPEST;
  // Among the passing cards only "smite" costs 2; without the status card "wound" there are five
  // of cost 1.
  Pickup(behaviour.Get());
  Names first = AddedCards();
  Pickup(behaviour.Get());
  Names second = AddedCards();
  for (Names* draw : {&first, &second}) {
    EXPECT_EQ(draw->size(), 4u);
    for (const std::string& name : *draw) EXPECT_TRUE(name != "smite" && name != "wound") << name;
  }
  // Fewer than eight different names can pass, so two gains of four must share some. A card drawn
  // by the first gain stays open to the second, and each gain opens a window of its own.
  EXPECT_EQ(hero->GetDeckCards().size(), 8u) << "two gains, two draws";
  EXPECT_EQ(Windows().size(), 2u);
}

TEST_F(PickupBehavioursTest, AddCardsRecordsHoldCountAndFilterAndRefuseLaterVersionsAndOverlongSets) {
  StrongRef<DskAddCardsBehaviour> behaviour(new DskAddCardsBehaviour("cards"));
  behaviour->count = 4;
  behaviour->allowType2 = false;
  behaviour->costMode = DskCardFilter::COST_BELOW_FIXED;
  behaviour->fixedCost = -2;
  behaviour->rarity = 1;
  // The names are given as b, a, but the set keeps them sorted, so the record below holds "a"
  // first. The order of insertion cannot be seen in the file.
  behaviour->cardNames = {"b", "a"};
  behaviour->requiredTags = {"holy"};
  std::vector<uint8_t> expected = {3, 4, 0, 0, 0, 1, 1, 0, 1, 5, 0xFE, 0xFF, 1};
  PutU32(expected, 2);
  PutString(expected, "a");
  PutString(expected, "b");
  PutU32(expected, 1);
  PutString(expected, "holy");
  EXPECT_EQ(VyrTest::WriteObjectRecord(*behaviour), expected);

  StrongRef<DskAddCardsBehaviour> read(new DskAddCardsBehaviour("read"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*read, expected));
  EXPECT_EQ(read->count, 4);
  EXPECT_FALSE(read->allowType2);
  EXPECT_TRUE(read->allowType0 && read->allowType1 && read->allowType3);
  EXPECT_EQ(read->costMode, DskCardFilter::COST_BELOW_FIXED);
  EXPECT_EQ(read->fixedCost, -2);
  EXPECT_EQ(read->rarity, 1);
  EXPECT_EQ(read->cardNames, (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(read->requiredTags, (std::set<std::string>{"holy"}));

  // Duplicates collapse on reading.
  std::vector<uint8_t> twice = {2, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 5};
  // The record announces two names and both must be read, though the set ends up with one.
  // Skipping the second would leave the reader in the middle of the data and spoil the tag count
  // after it.
  PutU32(twice, 2);
  PutString(twice, "a");
  PutString(twice, "a");
  PutU32(twice, 0);
  StrongRef<DskAddCardsBehaviour> fresh(new DskAddCardsBehaviour("fresh"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*fresh, twice));
  EXPECT_EQ(fresh->cardNames, (std::set<std::string>{"a"}));

  std::vector<uint8_t> later = expected;
  // Only the version is changed and the rest stays a good record, so the refusal can have no other
  // cause.
  later[0] = 4;
  EXPECT_FALSE(VyrTest::ReadObjectRecord(*read, later));
  // A count the bytes left cannot hold fails before anything is reserved.
  std::vector<uint8_t> overlong = {3, 4, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 5};
  // More than two thousand million names are announced and 5 bytes follow. The reader has to
  // compare the count with what is left before trusting it, or it would ask for memory it cannot
  // get.
  PutU32(overlong, 0x7FFFFFFF);
  PutString(overlong, "a");
  EXPECT_FALSE(VyrTest::ReadObjectRecord(*read, overlong));
}

TEST_F(PickupBehavioursTest, AParameterChangeIsOneEventAndAnUnknownParameterIsRefused) {
  struct Case {
    uint8_t param;
    int16_t change;
    bool starting;
    bool pushed;
  };
  for (const Case& c : {Case{CP_MAX_HP, -5, false, true}, Case{CP_GEMSTONES, 12, true, true},
                        Case{CP_XP, 3, false, true}, Case{5, 7, false, false}, Case{200, 7, false, false}}) {
    SCOPED_TRACE(int(c.param));
    // One hero serves all rows and its log keeps growing, so each row measures from its own
    // starting length.
    const size_t before = hero->GetEventLog().size();
    const int32_t maxHp = hero->GetCharParam(CP_MAX_HP), hp = hero->GetCharParam(CP_CURRENT_HP);
    StrongRef<DskChangeCharParamBehaviour> behaviour(new DskChangeCharParamBehaviour("param"));
    behaviour->param = c.param;
    behaviour->change = c.change;
    behaviour->isStarting = c.starting;
    log->Clear();
    Pickup(behaviour.Get());
    // This must stop the test when it fails: the last event is read below, and with no new event
    // that would be one left by an earlier row.
    ASSERT_EQ(hero->GetEventLog().size(), before + (c.pushed ? 1 : 0));
    EXPECT_EQ(log->Contains("DskChangeCharParamBehaviour::OnPickup (param) -> hero parameter " +
                            std::to_string(c.param) + " does not exist"),
              !c.pushed);
    // A refused parameter pushes no event and has nothing further to check; the logged line above
    // is its only trace.
    if (!c.pushed) continue;
    auto* event = Vyr::Cast<DskCharParamEvent>(hero->GetEventLog().back().Get());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->param, c.param);
    EXPECT_EQ(event->change, c.change);
    EXPECT_TRUE(event->shown);
    EXPECT_EQ(event->starting, c.starting);
    if (c.param == CP_MAX_HP) {
      EXPECT_EQ(hero->GetCharParam(CP_MAX_HP), maxHp + c.change);
      EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), hp) << "current HP is left alone";
    }
  }
}

TEST_F(PickupBehavioursTest, ParameterRecordsOfVersionOneLeaveTheStartingFlagAndLaterVersionsFail) {
  StrongRef<DskChangeCharParamBehaviour> behaviour(new DskChangeCharParamBehaviour("param"));
  behaviour->param = CP_MAX_HP;
  behaviour->change = -5;
  behaviour->isStarting = true;
  const std::vector<uint8_t> current = {2, 2, 0xFB, 0xFF, 1};
  EXPECT_EQ(VyrTest::WriteObjectRecord(*behaviour), current);

  StrongRef<DskChangeCharParamBehaviour> read(new DskChangeCharParamBehaviour("read"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*read, current));
  EXPECT_EQ(read->param, CP_MAX_HP);
  EXPECT_EQ(read->change, -5);
  EXPECT_TRUE(read->isStarting);
  // The same object is read a second time while its starting flag is still true from the record
  // before. A version 1 record has no such flag, so the false expected below shows that reading
  // sets it to false and does not keep the old value.
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*read, {1, 0, 40, 0}));
  EXPECT_EQ(read->param, CP_GEMSTONES);
  EXPECT_EQ(read->change, 40);
  EXPECT_FALSE(read->isStarting);
  EXPECT_FALSE(VyrTest::ReadObjectRecord(*read, {3, 2, 0xFB, 0xFF, 1}));
}

TEST_F(PickupBehavioursTest, ThePropertiesAreCountAndTheParameterFields) {
  // Collects the names in the order the class lists them, so the comparisons below also fix the
  // order of the properties.
  auto names = [](Vyr::Class* cls) {
    std::vector<std::string> out;
    for (Vyr::ValueProperty* property : cls->ValueProperties()) out.push_back(property->GetName());
    return out;
  };
  StrongRef<DskAddCardsBehaviour> cards(new DskAddCardsBehaviour());
  StrongRef<DskChangeCharParamBehaviour> param(new DskChangeCharParamBehaviour());
  EXPECT_EQ(cards->GetName(), "unnamed");
  EXPECT_EQ(cards->count, 1);
  EXPECT_EQ(param->param, CP_CURRENT_HP);
  // The filter's fields are part of the record but not of this list, so "Count" is the one value
  // offered as a property.
  EXPECT_EQ(names(DskAddCardsBehaviour::StaticClass()), (std::vector<std::string>{"Count"}));
  EXPECT_EQ(names(DskChangeCharParamBehaviour::StaticClass()), (std::vector<std::string>{"Param", "Change", "Is starting"}));
}

}  // namespace
}  // namespace GainedCardsTest
