// CardSelect and HandNeighbourSelect: which cards they pick and how their children see them.
#include <gtest/gtest.h>

#include "engine/core/property.h"
#include "game/rules/blocks/card_select_card_block.h"
#include "game/rules/blocks/hand_neighbour_select_card_block.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

using Seen = std::vector<std::string>;

// Children of the tested blocks are probes that write to a shared log, and the helpers turn that
// log into the ids seen in each pass. Because the log is shared, a test that runs several cases
// has to clear it between them.
class CardSelectTest : public BlocksFixture {
 protected:
  // Cards go in one by one in the order given. Hand positions are brought up to date once, after
  // the last card is in.
  void Put(uint8_t pile, std::initializer_list<uint16_t> ids) {
    for (uint16_t id : ids) hero->piles->InsertObject(MakeCard(id).Get(), pile, 1);
    hero->piles->UpdateHandPositions();
  }
  // A CardSelect whose child logs the picked card's instance id in both passes.
  Vyr::StrongRef<DskCardSelectCardBlock> Select() {
    auto select = Numbered(new DskCardSelectCardBlock("select"));
    // Channel 8 of the picked card is its instance id, so the log shows which card the child was
    // run for.
    select->InsertObject(new ValueProbe("pick", 8, true), DskCardSelectCardBlock::BLOCKS, 1);
    int32_t counter = 1;
    // The child was added after Numbered had returned, so ids are given out again from 1 with the
    // child in place.
    select->AssignIds(counter);
    return select;
  }
  // The ids the children were executed with.
  static Seen Executed() {
    Seen out;
    for (const std::string& line : ValueProbe::Log())
      if (line.rfind("pick=", 0) == 0) out.push_back(line.substr(5));
    return out;
  }
  static Seen Prepared() {
    Seen out;
    for (const std::string& line : ValueProbe::Log())
      if (line.rfind("pick prepare=", 0) == 0) out.push_back(line.substr(13));
    return out;
  }
};

// Cards 20 and 21 join the card that the fixture already has in the played pile. The default count
// picks one card, and from the back that is 21.
TEST_F(CardSelectTest, DefaultsPickTheLastCardOfThePlayedPileAndSpawnTheSourceEffects) {
  Put(PILE_PLAYED, {20, 21});
  auto select = Select();
  select->InsertObject(new RecordingEffect("spark"), DskCardSelectCardBlock::EFFECTS_ON_SOURCE, 1);
  EXPECT_EQ(select->sourcePile, DskCardFilter::SOURCE_PLAYED);
  EXPECT_EQ(select->count, 0);
  EXPECT_EQ(select->placement, DskCardSelectCardBlock::FROM_BACK);
  DskCardContext context = Context();
  EXPECT_TRUE(select->Prepare(context, 0));
  select->Execute(context, std::nullopt);
  EXPECT_EQ(Prepared(), (Seen{"21"}));
  EXPECT_EQ(Executed(), (Seen{"21"}));
  // Both passes have run and there is one spawn, on the hero's own figure and not on the picked
  // card.
  EXPECT_EQ(RecordingEffect::Spawns(), (Seen{"spark on #" + std::to_string(figure->id)}));
}

// The number of picks is the candidate count times the multiplier. Four cards times 0.5 gives two,
// times 2.0 gives eight, which is cut to the four there are, and times 0 gives none. From the back
// the order is reversed too, so 33 comes before 32.
TEST_F(CardSelectTest, PlacementsOrderThePicks) {
  Put(PILE_DISCARD, {30, 31, 32, 33});
  struct Case {
    uint8_t placement;
    float multiplier;  // of the candidate count
    Seen picked;
  } cases[] = {
      {DskCardSelectCardBlock::FROM_FRONT, 0.5f, {"30", "31"}},
      {DskCardSelectCardBlock::FROM_BACK, 0.5f, {"33", "32"}},
      {DskCardSelectCardBlock::FROM_FRONT, 2.0f, {"30", "31", "32", "33"}},
      {DskCardSelectCardBlock::FROM_BACK, 1.0f, {"33", "32", "31", "30"}},
      {DskCardSelectCardBlock::FROM_BACK, 0.0f, {}},
      // Not a placement: nothing is picked.
      {3, 1.0f, {}},
      {255, 0.5f, {}},
  };
  for (const Case& c : cases) {
    // The log outlives each block, so ids of the previous case would otherwise be counted here.
    ValueProbe::Log().clear();
    auto select = Select();
    select->sourcePile = DskCardFilter::SOURCE_DISCARD;
    select->count = 2;  // the candidate count
    select->countMultiplier = c.multiplier;
    select->placement = c.placement;
    select->Execute(Context(), std::nullopt);
    EXPECT_EQ(Executed(), c.picked) << "placement " << int(c.placement) << " x" << c.multiplier;
  }
}

// Prepare must draw the same cards as the Execute after it, or the play would be checked against
// other cards than it then acts on. Execute then stores a new number for this block, which makes
// the next play draw afresh.
TEST_F(CardSelectTest, RandomPicksAgreeBetweenPrepareAndExecuteAndChangeWithTheNextPlay) {
  Put(PILE_DISCARD, {30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
  auto select = Select();
  select->sourcePile = DskCardFilter::SOURCE_DISCARD;
  select->count = 1;  // channel 4
  select->channel = 4;
  select->placement = DskCardSelectCardBlock::AT_RANDOM;
  DskCardContext context = Context();
  // Channel 4 holds 3 and the multiplier is at its default, so three of the ten cards are picked.
  context.params->values[4] = 3;
  ASSERT_TRUE(select->Prepare(context, 0));
  select->Execute(context, std::nullopt);
  const Seen first = Executed();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(Prepared(), first);
  // The number kept under the block's id is 1 after the first Execute. The second Execute below
  // draws with it.
  EXPECT_EQ(context.params->GetCachedValue(select->GetId()), std::optional<int16_t>(1));

  ValueProbe::Log().clear();
  select->Execute(context, std::nullopt);
  const Seen second = Executed();
  // Nothing obliges two draws to differ, so this check rests on the cards and values set up here.
  // Changing them may bring the same picks twice.
  EXPECT_NE(second, first);
  // Repeats the second draw by hand. An engine seeded with the stored 1 must give the same cards
  // in the same order.
  Vyr::RandomEngine engine = DskCardSelectCardBlock::SeededEngine(context, 1);
  Seen expected;
  for (DskCardInstance* card : select->SelectCards(context, engine))
    expected.push_back(std::to_string(card->GetInstanceId()));
  EXPECT_EQ(second, expected);
}

// An empty pile and an unknown source are treated alike. The refusing child is not asked, so
// Prepare succeeds.
TEST_F(CardSelectTest, NothingToPickRunsNoChildAndDoesNotRefuseThePlay) {
  auto select = Select();
  select->InsertObject(new ProbeBlock("refuser", true), DskCardSelectCardBlock::BLOCKS, 1);
  // Both entries are cast because a braced list in a range loop must have a single element type.
  for (uint8_t source : {uint8_t(DskCardFilter::SOURCE_EXHAUST), uint8_t(200)}) {
    select->sourcePile = source;
    EXPECT_TRUE(select->Prepare(Context(), 0)) << int(source);
    select->Execute(Context(), std::nullopt);
  }
  // Checked after both sources and both passes, so one stray child call in any of them would show.
  EXPECT_TRUE(ValueProbe::Log().empty());
  EXPECT_TRUE(ProbeBlock::Calls().empty());
  // With a pick, the refusing child refuses the play.
  select->sourcePile = DskCardFilter::SOURCE_PLAYED;
  // The fixture's played card is now a candidate, so the children are prepared and the refusal
  // comes through.
  EXPECT_FALSE(select->Prepare(Context(), 0));
}

TEST_F(CardSelectTest, APeerWithoutTheHeroShowsTheEffectsButPicksNothing) {
  auto select = Select();
  select->InsertObject(new RecordingEffect("spark"), DskCardSelectCardBlock::EFFECTS_ON_SOURCE, 1);
  // From here on this machine does not run the hero, which is the only difference from a normal
  // play.
  figure->authoritative = false;
  DskCardContext context = Context();
  select->Execute(context, std::nullopt);
  EXPECT_TRUE(Executed().empty());
  EXPECT_EQ(RecordingEffect::Spawns().size(), 1u);
  // No number is stored either, so a peer does not move the random draw on.
  EXPECT_FALSE(context.params->GetCachedValue(select->GetId()).has_value());
}

// The position is the slot the played card left. At position 2 the cards 3 and 4 have moved up
// into slots 2 and 3, so direction 0 starts at the position itself and direction 1 one slot below
// it. Position 7 lies past the end: upwards there is nothing, downwards the walk starts at the
// last card, 4. A negative position picks nothing, and direction 9 acts like 0.
TEST_F(CardSelectTest, HandNeighboursArePickedNearestFirst) {
  Put(PILE_HAND, {1, 2, 3, 4});  // the played card has left a hand of 5
  struct Case {
    int32_t position;
    int32_t count;
    uint8_t direction;
    Seen picked;
  } cases[] = {
      {2, 2, 0, {"3", "4"}},
      {2, 2, 1, {"2", "1"}},
      {2, 10, 0, {"3", "4"}},
      {2, 10, 1, {"2", "1"}},
      {0, 1, 1, {}},
      {0, 1, 0, {"1"}},
      {4, 1, 0, {}},
      {7, 3, 0, {}},
      {7, 2, 1, {"4", "3"}},
      {-1, 2, 0, {}},
      {-1, 2, 1, {}},
      {2, 1, 9, {"3"}},
  };
  for (const Case& c : cases) {
    ValueProbe::Log().clear();
    auto neighbours = Numbered(new DskHandNeighbourSelectCardBlock("neighbours"));
    neighbours->InsertObject(new ValueProbe("pick", 8, true), DskHandNeighbourSelectCardBlock::BLOCKS, 1);
    neighbours->SetCount(c.count);
    neighbours->direction = c.direction;
    DskCardContext context = Context();
    context.params->handPosition = c.position;
    // Prepare succeeds in each row, also in those that pick no card.
    EXPECT_TRUE(neighbours->Prepare(context, 0));
    neighbours->Execute(context, std::nullopt);
    SCOPED_TRACE(testing::Message() << "position " << c.position << " count " << c.count << " direction "
                                    << int(c.direction));
    EXPECT_EQ(Prepared(), c.picked);
    EXPECT_EQ(Executed(), c.picked);
  }
}

TEST_F(CardSelectTest, HandNeighboursNeedAPositionAndTheHero) {
  Put(PILE_HAND, {1, 2});
  auto neighbours = Numbered(new DskHandNeighbourSelectCardBlock("neighbours"));
  neighbours->InsertObject(new ValueProbe("pick", 8), DskHandNeighbourSelectCardBlock::BLOCKS, 1);
  {
    // The inner scope ends the log capture before the second half of the test begins.
    VyrTest::LogCapture log;
    neighbours->Execute(Context(), std::nullopt);
    EXPECT_TRUE(log.Contains("DskHandNeighbourSelectCardBlock::SelectNeighbours -> Played card has no position set"));
  }
  // With a valid position set, the hero not being run here is the only reason left to pick
  // nothing.
  played->Params().handPosition = 0;
  figure->authoritative = false;
  neighbours->Execute(Context(), std::nullopt);
  // The log was not cleared in between, so this covers both calls of Execute.
  EXPECT_TRUE(ValueProbe::Log().empty());
}

// Goes through the property's text setter, which raises 0 and -5 to 1 and leaves 2 and 7 alone.
TEST_F(CardSelectTest, HandNeighbourCountBelowTwoIsOne) {
  Vyr::StrongRef<DskHandNeighbourSelectCardBlock> neighbours(new DskHandNeighbourSelectCardBlock("n"));
  Vyr::ValueProperty* property = DskHandNeighbourSelectCardBlock::StaticClass()->FindValueProperty("Count");
  ASSERT_NE(property, nullptr);
  // The texts differ in length, but std::pair turns each into a plain character pointer, so the
  // entries share one type.
  for (auto [text, stored] : {std::pair{"0", 1}, std::pair{"-5", 1}, std::pair{"1", 1}, std::pair{"2", 2},
                              std::pair{"7", 7}}) {
    property->SetText(neighbours.Get(), text);
    EXPECT_EQ(neighbours->count, stored) << text;
  }
}

TEST_F(CardSelectTest, RecordsRoundTripAndRefuseNewerVersions) {
  Vyr::StrongRef<DskCardSelectCardBlock> select(new DskCardSelectCardBlock("select"));
  select->sourcePile = 4;
  select->count = 1;
  select->channel = 6;
  select->placement = 2;
  select->countMultiplier = 1.5f;
  select->allowType2 = false;
  select->requiredTags = {"fire"};
  // A block of the same class as child checks that nested records are read back into the right
  // list.
  select->InsertObject(new DskCardSelectCardBlock("inner"), DskCardSelectCardBlock::BLOCKS, 1);
  auto loaded = ContentTest::Adopt<DskCardSelectCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(select.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->sourcePile, 4);
  EXPECT_EQ(loaded->count, 1);
  EXPECT_EQ(loaded->channel, 6);
  EXPECT_EQ(loaded->placement, 2);
  EXPECT_EQ(loaded->countMultiplier, 1.5f);
  EXPECT_FALSE(loaded->allowType2);
  EXPECT_EQ(loaded->requiredTags, (std::set<std::string>{"fire"}));
  EXPECT_EQ(loaded->Blocks().Size(), 1u);

  Vyr::StrongRef<DskHandNeighbourSelectCardBlock> neighbours(new DskHandNeighbourSelectCardBlock("n"));
  neighbours->SetCount(3);
  neighbours->direction = 1;
  auto reloaded =
      ContentTest::Adopt<DskHandNeighbourSelectCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(neighbours.Get())));
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->count, 3);
  EXPECT_EQ(reloaded->direction, 1);
  // A stored count below 2 reads as 1, as the setter stores it.
  auto negative = ContentTest::Adopt<DskHandNeighbourSelectCardBlock>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskHandNeighbourSelectCardBlock", "n", [](ContentTest::FieldWriter& w) { w.Byte(1).U32(0xFFFFFFF0u).Byte(0); })));
  // The stored 0xFFFFFFF0 is -16 as a signed 32-bit number, and loading must not let it through.
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->count, 1);

  VyrTest::LogCapture log;
  // The record starts with version 4, which this class refuses.
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskCardSelectCardBlock", "s", [](ContentTest::FieldWriter& w) { w.Byte(4).Byte(0).Byte(0).Byte(4).Byte(1).Float(1.0f); })));
  // The record above with version 1 in front was loaded, and here the version byte is 2.
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskHandNeighbourSelectCardBlock", "n", [](ContentTest::FieldWriter& w) { w.Byte(2).U32(1).Byte(0); })));
}

}  // namespace
}  // namespace BlocksTest
