// TargetSelect, TargetSort and proximity selection: which figures the children get, in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/rules/blocks/block_support.h"
#include "game/rules/board/card_target_types.h"
#include "game/rules/blocks/get_targets_in_proximity_select_card_block.h"
#include "game/rules/blocks/target_select_blocks.h"
#include "game/rules/blocks/target_select_card_block.h"
#include "game/rules/blocks/target_sort_card_block.h"
#include "game/rules/monsters/dummy_operand.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/blocks/target_probe.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

using Seen = std::vector<std::string>;

// Plays select blocks whose children are TargetProbes and compares, as id strings, the targets
// those probes were handed with what each setting should give. Select builds a block with one
// probe in each of two child groups, a test then adjusts the block and a context, and Chosen runs
// it and returns what the changed-context probe saw last. The two probe pointers are shared by the
// fixture, so they belong to the block built last. The sort and proximity tests further down build
// their own blocks and read their probes directly.
class TargetSelectTest : public BlocksFixture {
 protected:
  // A select block whose two groups each hold a probe.
  Vyr::StrongRef<DskTargetSelectCardBlock> Select() {
    auto select = Numbered(new DskTargetSelectCardBlock("select"));
    // Both pointers are overwritten on each call. After a second Select, the probes of the first
    // block can no longer be reached through the fixture.
    each = new TargetProbe("each");
    changed = new TargetProbe("changed");
    select->InsertObject(each, DskTargetSelectCardBlock::FOR_EACH_TARGET, 1);
    select->InsertObject(changed, DskTargetSelectCardBlock::ON_CHANGED_CONTEXT, 1);
    return select;
  }
  // The ids a play executes on the changed context.
  std::string Chosen(DskTargetSelectCardBlock& select, const DskCardContext& context) {
    // Clearing first makes back() below a record of this play and not of an earlier one. The block
    // passed in must be the one built last, or changed belongs to another block and the result is
    // "(not run)".
    changed->executed.clear();
    select.Execute(context, std::nullopt);
    // "(not run)" means the group was not executed at all, while "" means it was executed with an
    // empty target list. Tests that expect "" therefore also prove that the group still runs when
    // nothing is chosen.
    return changed->executed.empty() ? "(not run)" : changed->executed.back();
  }
  Vyr::Point2D<float> PointIn(int32_t sector, float distance) {
    return PointInSector(arena->GetSpace(), sector, distance);
  }
  // Neither pointer owns its probe. They stay usable while the block that received the probes in
  // Select is alive.
  TargetProbe* each = nullptr;
  TargetProbe* changed = nullptr;
};

// The default count is the constant one times a multiplier of 100, so up to 100 targets pass and
// the three monsters here are not cut. The first half checks how the two child groups differ: one
// gets a call per target, the other a single call with the whole list.
TEST_F(TargetSelectTest, DefaultsKeepUpToAHundredTargetsAndCountNineKeepsNone) {
  auto select = Select();
  EXPECT_EQ(select->targets, RECEIVERS_TARGETS);
  EXPECT_EQ(select->count, DskCardParams::kSelectOne);
  EXPECT_EQ(select->countMultiplier, 100.0f);
  EXPECT_EQ(select->selectionOrder, 0);
  EXPECT_EQ(select->filterChannel, 4);
  EXPECT_FALSE(select->includeDead);
  for (uint8_t filter : {select->rangeRingFilter, select->frozenFilter, select->stunnedFilter, select->damagedFilter,
                         select->blockFilter, select->summonedFilter, select->sectorFilter, select->bossFilter})
    EXPECT_EQ(filter, DskTargetSelectFilters::kAny);

  DskCardContext context = Context();
  for (uint32_t id = 201; id <= 203; ++id) context.targets.push_back(AddMonster(id).Get());
  EXPECT_TRUE(select->Prepare(context, 0));
  EXPECT_EQ(each->prepared, (Seen{"201", "202", "203"}));
  EXPECT_EQ(changed->prepared, (Seen{"201,202,203"}));
  EXPECT_EQ(Chosen(*select, context), "201,202,203");

  // A count of zero empties the list but does not stop the play: the changed-context group still
  // runs once, with no targets, and the per-target group does not run.
  select->count = DskCardParams::kSelectZero;
  // The play before this left three records in the per-target probe, and Chosen clears just the
  // other one, so the emptiness check below needs this.
  each->executed.clear();
  EXPECT_EQ(Chosen(*select, context), "");
  EXPECT_TRUE(each->executed.empty());
}

// The number kept is floor(channel value * multiplier), and a negative result means no cut. The
// row {-1, 0.5} pins the rounding: floor(-0.5) is -1, so all five stay, whereas rounding toward
// zero would give 0 and keep none.
TEST_F(TargetSelectTest, CountComesFromAChannelTimesTheMultiplierAndNegativeCutsNothing) {
  auto select = Select();
  DskCardContext context = Context();
  for (uint32_t id = 201; id <= 205; ++id) context.targets.push_back(AddMonster(id).Get());
  // A count below the special constants names a channel, here 5, which is the one the loop fills.
  select->count = 5;
  struct Case {
    int16_t channel;
    float multiplier;
    std::string chosen;
  } cases[] = {
      {2, 1.0f, "201,202"},       {3, 0.5f, "201"},  // floor(1.5)
      {0, 1.0f, ""},              {9, 1.0f, "201,202,203,204,205"},
      {-3, 1.0f, "201,202,203,204,205"},  // a negative count cuts nothing
      {-1, 0.5f, "201,202,203,204,205"},
      {4, -2.0f, ""},             // a multiplier not above 0 is stored as 0
  };
  for (const Case& c : cases) {
    context.params->values[5] = c.channel;
    select->SetCountMultiplier(c.multiplier);
    EXPECT_EQ(Chosen(*select, context), c.chosen) << c.channel << " x " << c.multiplier;
  }
  // This relies on the row with multiplier -2 being the last one, since it looks at what the
  // setter stored in that pass.
  EXPECT_EQ(select->countMultiplier, 0.0f);
}

TEST_F(TargetSelectTest, SavedCountGoesToItsChannelAndChannelsAboveSevenAreIgnored) {
  auto select = Select();
  DskCardContext context = Context();
  for (uint32_t id = 201; id <= 203; ++id) context.targets.push_back(AddMonster(id).Get());
  select->saveCount = true;
  select->countChannel = 6;
  // 40 is a value the block cannot produce from three targets, so reading 3 afterwards proves that
  // Prepare wrote the channel.
  context.params->values[6] = 40;
  EXPECT_TRUE(select->Prepare(context, 0));
  EXPECT_EQ(context.params->values[6], 3);

  select->countChannel = 8;  // the card instance id lives there
  // The value is read just before the call, so the comparison below shows that Prepare left
  // channel 8 alone and did not store the count 3 there.
  const int16_t id = context.params->values[8];
  EXPECT_TRUE(select->Prepare(context, 0));
  EXPECT_EQ(context.params->values[8], id);
}

// Prepare and Execute are separate calls, possibly on different block instances, and must agree on
// the order. The shuffle is therefore seeded from a hash of the context and keeps no state in the
// block.
TEST_F(TargetSelectTest, ShuffleDependsOnlyOnTheContext) {
  auto select = Select();
  select->selectionOrder = DskTargetSelectCardBlock::ORDER_SHUFFLED;
  DskCardContext context = Context();
  for (uint32_t id = 201; id <= 208; ++id) context.targets.push_back(AddMonster(id).Get());
  ASSERT_TRUE(select->Prepare(context, 0));
  // The order is kept as a string because the next Select call replaces the probe it was read
  // from.
  const std::string first = changed->prepared.back();
  EXPECT_EQ(Chosen(*select, context), first);
  EXPECT_EQ(Chosen(*select, context), first);

  // A second block instance, as on a peer, shuffles alike.
  auto peer = Select();
  peer->selectionOrder = DskTargetSelectCardBlock::ORDER_SHUFFLED;
  EXPECT_EQ(Chosen(*peer, context), first);

  // Repeats the block's own steps by hand: seed an engine from the context hash with 0 as second
  // argument, then shuffle a copy of the targets. If the block drew from its engine before
  // ordering, or used another seed, the two orders would part.
  Vyr::RandomEngine engine(DskBlockSupport::ContextHash(context, 0));
  std::vector<DskMultiplayerObj*> expected = context.targets;
  DskTargetSelectCardBlock::OrderTargets(expected, context, DskTargetSelectCardBlock::ORDER_SHUFFLED, engine);
  DskCardContext shown = context;
  shown.targets = expected;
  EXPECT_EQ(TargetProbe::Ids(shown), first);

  // Other channel values give other orders, mostly; the cost channel does not count.
  context.params->values[DskCardParams::kCostChannel] = 9;
  EXPECT_EQ(Chosen(*peer, context), first);
  int differing = 0;
  // Eight targets have 40320 orders, but two hashes may still lead to the same one. Asking for
  // four differing results out of six leaves room for that.
  for (int16_t v = 1; v <= 6; ++v) {
    context.params->values[1] = v;
    differing += Chosen(*peer, context) != first;
  }
  EXPECT_GE(differing, 4);
}

// The mean of the three context targets is ((900 + 800 + 500) / 3, (800 + 1300 + 800) / 3) =
// (733.3, 966.7), and the mean and angle rows are worked out from it. Order value 8 has no name
// and leaves the list as it was.
TEST_F(TargetSelectTest, DistanceAndAngleOrders) {
  // Centre (800, 800); the context's own targets average to the mean point (800, 1000).
  auto near = AddMonster(201, 900, 800);    // 100 from the centre
  auto far = AddMonster(202, 800, 1300);    // 500
  auto middle = AddMonster(203, 500, 800);  // 300
  DskCardContext context = Context();
  context.targets = {near.Get(), far.Get(), middle.Get()};
  // Not among the context's targets, so it has no part in the mean. It is used in the last check
  // alone.
  auto pivot = AddMonster(204, 800, 1000);
  struct Case {
    uint8_t order;
    std::string ids;
  } cases[] = {
      {DskTargetSelectCardBlock::ORDER_NONE, "201,202,203"},
      {DskTargetSelectCardBlock::ORDER_NEAR_CENTRE, "201,203,202"},
      {DskTargetSelectCardBlock::ORDER_FAR_CENTRE, "202,203,201"},
      // Mean (733.3, 966.7): 201 at 236, 203 at 287, 202 at 340.
      {DskTargetSelectCardBlock::ORDER_NEAR_MEAN, "201,203,202"},
      {DskTargetSelectCardBlock::ORDER_FAR_MEAN, "202,203,201"},
      // Angles from the mean's direction (about 111 degrees): 202 at 339, 201 at 249, 203 at 69.
      {DskTargetSelectCardBlock::ORDER_ANGLE_UP, "203,201,202"},
      {DskTargetSelectCardBlock::ORDER_ANGLE_DOWN, "202,201,203"},
      {8, "201,202,203"},
  };
  for (const Case& c : cases) {
    // OrderTargets reorders the list in place but takes the mean from context.targets. Sorting a
    // copy keeps that mean, and the starting order, the same for the next row.
    std::vector<DskMultiplayerObj*> list = context.targets;
    Vyr::RandomEngine engine(1);
    DskTargetSelectCardBlock::OrderTargets(list, context, c.order, engine);
    DskCardContext shown = context;
    shown.targets = list;
    EXPECT_EQ(TargetProbe::Ids(shown), c.ids) << "order " << int(c.order);
  }
  // Without targets of its own the mean point is the centre.
  DskCardContext empty = Context();
  // Distances from the centre are 500, 200 and 100, which gives 201, 204, 202. Measured from the
  // earlier mean (733.3, 966.7), 204 would come first at about 75, so the result tells the two
  // reference points apart.
  std::vector<DskMultiplayerObj*> list = {far.Get(), pivot.Get(), near.Get()};
  Vyr::RandomEngine engine(1);
  DskTargetSelectCardBlock::OrderTargets(list, empty, DskTargetSelectCardBlock::ORDER_NEAR_MEAN, engine);
  empty.targets = list;
  EXPECT_EQ(TargetProbe::Ids(empty), "201,204,202");
}

// Value 0 keeps figures that have the state and 1 keeps those without it. Other values depend on
// the filter: 7 acts as 1 for frozen but lets everyone through for stunned. Each state is given to
// a single monster, so a row with 0 should yield one id, or none for the boss filter.
TEST_F(TargetSelectTest, StateFiltersOnMonsters) {
  auto plain = AddMonster(201);
  auto frozen = AddMonster(202);
  frozen->SetFrozen(true);
  auto stunned = AddMonster(203);
  stunned->SetStunned(true);
  auto hurt = AddMonster(204);
  // Hit points of 4 out of 10 make this the one damaged monster. It is left out of the loop below,
  // which would heal it.
  hurt->maxHitPoints = 10;
  hurt->hitPoints = 4;
  auto blocking = AddMonster(205);
  blocking->block = 3;
  auto summoned = AddMonster(206);
  summoned->SetSummoned(201);
  auto dead = AddMonster(207);
  dead->hitPoints = 0;
  // Gives the five others full hit points, so that they count as living and undamaged. 207 is left
  // out too and stays at 0, which is why it is missing from the table's results.
  for (auto* m : {plain.Get(), frozen.Get(), stunned.Get(), blocking.Get(), summoned.Get()}) m->hitPoints = m->maxHitPoints = 5;

  DskCardContext context = Context();
  struct Case {
    // A pointer to member picks the filter, so one loop can cover different fields. It points into
    // the filter base class and is applied to the select block.
    uint8_t DskTargetSelectFilters::*filter;
    uint8_t value;
    std::string chosen;
  } cases[] = {
      {&DskTargetSelectFilters::frozenFilter, 0, "202"},
      {&DskTargetSelectFilters::frozenFilter, 1, "201,203,204,205,206"},
      {&DskTargetSelectFilters::frozenFilter, 7, "201,203,204,205,206"},  // unnamed values act as 1
      {&DskTargetSelectFilters::stunnedFilter, 0, "203"},
      {&DskTargetSelectFilters::stunnedFilter, 1, "201,202,204,205,206"},
      {&DskTargetSelectFilters::stunnedFilter, 7, "201,202,203,204,205,206"},  // unnamed values pass
      {&DskTargetSelectFilters::damagedFilter, 0, "204"},
      {&DskTargetSelectFilters::damagedFilter, 1, "201,202,203,205,206"},
      {&DskTargetSelectFilters::blockFilter, 0, "205"},
      {&DskTargetSelectFilters::blockFilter, 1, "201,202,203,204,206"},
      {&DskTargetSelectFilters::summonedFilter, 0, "206"},
      {&DskTargetSelectFilters::summonedFilter, 1, "201,202,203,204,205"},
      {&DskTargetSelectFilters::bossFilter, 0, ""},
      {&DskTargetSelectFilters::bossFilter, 1, "201,202,203,204,205,206"},
  };
  for (const Case& c : cases) {
    // A fresh block per row keeps the filter set by one row from still applying in the next.
    auto probe = Select();
    // With this receiver type the block finds the monsters itself; the context's own targets are
    // not filled in here.
    probe->targets = RECEIVERS_MONSTERS;
    (*probe).*(c.filter) = c.value;
    EXPECT_EQ(Chosen(*probe, context), c.chosen) << "filter value " << int(c.value);
  }
  auto select = Select();
  select->targets = RECEIVERS_MONSTERS;
  // With dead figures included 207 joins the list. The intent filter below then still removes all
  // seven, so the two settings work independently.
  select->includeDead = true;
  EXPECT_EQ(Chosen(*select, context), "201,202,203,204,205,206,207");
  select->intentFilter = "DskMonsterAttackAction";  // no monster has an intent
  EXPECT_EQ(Chosen(*select, context), "");
}

// The filter channel, 4 by default, holds sector * 10 + ring: 41 splits into 41 / 10 = sector 4
// and 41 % 10 = ring 1. A ring or sector filter of 3 compares with that number, ring values 0 and
// 1 name a ring directly, and 2 accepts any.
TEST_F(TargetSelectTest, ChannelFiltersReadASubsectorNumber) {
  // The space has to be set up before PointIn is called, because that helper searches the current
  // sector layout for a matching point.
  arena->GetSpace().Init(8, arena.Get(), 7, 800, 800);
  // Distance 200 lies in ring 0 and 500 in ring 1. The pair in sector 4 tests the ring filter, and
  // the third point, in sector 2, tests the sector filter.
  const Vyr::Point2D<float> inner4 = PointIn(4, 200), outer4 = PointIn(4, 500), inner2 = PointIn(2, 200);
  AddMonster(201, inner4.x, inner4.y);
  AddMonster(202, outer4.x, outer4.y);
  AddMonster(203, inner2.x, inner2.y);
  AddMonster(204, 800, 800);  // the centre: ring 2
  DskCardContext context = Context();
  context.params->values[4] = 41;
  struct Case {
    uint8_t ring, sector;
    std::string chosen;
  } cases[] = {
      {3, 2, "202"},        // ring 1 from the channel
      {2, 3, "201,202"},    // sector 4 from the channel
      {3, 3, "202"},
      {0, 2, "201,203"},
      {1, 2, "202"},
      {4, 2, "201,202,203,204"},  // unnamed ring values pass
  };
  for (const Case& c : cases) {
    auto select = Select();
    select->targets = RECEIVERS_MONSTERS;
    select->rangeRingFilter = c.ring;
    select->sectorFilter = c.sector;
    EXPECT_EQ(Chosen(*select, context), c.chosen) << int(c.ring) << "/" << int(c.sector);
  }
  // Negative channel values keep the sign of the dividend: -41 names ring -1 and sector -4.
  context.params->values[4] = -41;
  auto select = Select();
  select->targets = RECEIVERS_MONSTERS;
  // The sector filter stays at its default, so the ring alone decides. No figure stands in ring
  // -1, so nothing is chosen.
  select->rangeRingFilter = 3;
  EXPECT_EQ(Chosen(*select, context), "");
}

// Value 0 keeps figures in the sector of the playing hero's figure and 1 keeps those in other
// sectors; the unnamed value 9 acts as 1.
TEST_F(TargetSelectTest, SectorFilterComparesWithThePlayingHerosSector) {
  arena->GetSpace().Init(8, arena.Get(), 7, 800, 800);
  const int32_t own = arena->GetSpace().GetSectorIndex(figure->x, figure->y);
  // Adding 3 modulo 8 gives a sector that differs from the hero's and still lies in 0 to 7: from 6
  // it wraps to 1. Both points have the same distance from the centre, so only the sector tells
  // them apart.
  const Vyr::Point2D<float> same = PointIn(own, 200), other = PointIn((own + 3) % 8, 200);
  AddMonster(201, same.x, same.y);
  AddMonster(202, other.x, other.y);
  DskCardContext context = Context();
  for (auto [value, chosen] : {std::pair<uint8_t, std::string>{0, "201"}, {1, "202"}, {9, "202"}}) {
    auto select = Select();
    select->targets = RECEIVERS_MONSTERS;
    select->sectorFilter = value;
    EXPECT_EQ(Chosen(*select, context), chosen) << int(value);
  }
}

// The first block sets filters that a monster without boss rank, summoner or intent fails, yet the
// hero's figure stays, since these filters do not apply to it. Operands work the other way round:
// the hero is dropped even when the operand is true, and the monster follows the operand's value.
TEST_F(TargetSelectTest, HeroesPassTheMonsterOnlyFiltersButNeverTheOperands) {
  auto monster = AddMonster(201);
  // The monster needs hit points above 0, or it would be dropped as dead and the operand case
  // could not return it.
  monster->hitPoints = monster->maxHitPoints = 5;
  DskCardContext context = Context();
  context.targets = {figure.Get(), monster.Get()};
  const std::string hero = std::to_string(figure->id);

  auto select = Select();
  select->bossFilter = 0;
  select->summonedFilter = 0;
  select->stunnedFilter = 3;
  select->intentFilter = "DskMonsterAttackAction";
  EXPECT_EQ(Chosen(*select, context), hero);

  auto withOperand = Select();
  // The raw pointer is kept so that the value can be flipped after insertion. The block evaluates
  // the operand again on the next play.
  auto* operand = new DskDummyOperand("yes");
  operand->value = true;
  withOperand->InsertObject(operand, DskTargetSelectCardBlock::OPERANDS, 1);
  EXPECT_EQ(Chosen(*withOperand, context), "201");
  operand->value = false;
  EXPECT_EQ(Chosen(*withOperand, context), "");
}

// The values written differ from the defaults, so a field that is skipped in saving or loading
// comes back visibly wrong.
TEST_F(TargetSelectTest, RecordsRoundTripAndOlderVersionsKeepDefaults) {
  auto select = Select();
  select->count = 5;
  select->countMultiplier = 2.5f;
  select->selectionOrder = 3;
  // The count channel is part of the record only when this flag is set, so comparing countChannel
  // below depends on it.
  select->saveCount = true;
  select->countChannel = 6;
  select->rangeRingFilter = 1;
  select->intentFilter = "DskMonsterAttackAction";
  select->filterChannel = 7;
  select->includeDead = true;
  select->bossFilter = 0;
  select->InsertObject(new DskDummyOperand("op"), DskTargetSelectCardBlock::OPERANDS, 1);
  auto loaded =
      ContentTest::Adopt<DskTargetSelectCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(select.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->count, 5);
  EXPECT_EQ(loaded->countMultiplier, 2.5f);
  EXPECT_EQ(loaded->selectionOrder, 3);
  EXPECT_TRUE(loaded->saveCount);
  EXPECT_EQ(loaded->countChannel, 6);
  EXPECT_EQ(loaded->rangeRingFilter, 1);
  EXPECT_EQ(loaded->intentFilter, "DskMonsterAttackAction");
  EXPECT_EQ(loaded->filterChannel, 7);
  EXPECT_TRUE(loaded->includeDead);
  EXPECT_EQ(loaded->bossFilter, 0);
  EXPECT_EQ(loaded->Operands().Size(), 1u);

  // Version 1 without save count: no count channel, no filter channel, dead flag or boss filter;
  // a stored negative multiplier passes the setter.
  auto old = ContentTest::Adopt<DskTargetSelectCardBlock>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskTargetSelectCardBlock", "s", [](ContentTest::FieldWriter& w) {
        // The leading byte is the version and the next one, 5, returns as the target type. The
        // multiplier -1 ends up as 0. On the next line, the first two bytes return as range ring 0
        // and frozen filter 1.
        w.Byte(1).Byte(5).Byte(2).Float(-1.0f).Byte(1).Byte(0);
        w.Byte(0).Byte(1).Byte(2).Byte(2).Byte(2).Text("").Byte(2).Byte(2);
      })));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->targets, 5);
  EXPECT_EQ(old->countMultiplier, 0.0f);
  EXPECT_EQ(old->rangeRingFilter, 0);
  EXPECT_EQ(old->frozenFilter, 1);
  EXPECT_EQ(old->filterChannel, 4);
  EXPECT_FALSE(old->includeDead);
  EXPECT_EQ(old->bossFilter, 2);

  // A record that starts with version 5 gives no object at all, not one filled with defaults.
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskTargetSelectCardBlock", "s",
                                                                [](ContentTest::FieldWriter& w) { w.Byte(5); })));
}

// ---- TargetSort ----

class TargetSortTest : public BlocksFixture {};

// Order 0 sorts upward and 1 downward, and equal keys keep their incoming order both ways. 201 and
// 203 both have 5 hit points, so downward gives 201, 203, 202 and not the reverse of the upward
// result. Missing hit points are 4, 6 and 1, hence 202, 201, 203. The cut comes after sorting, so
// a maximum of 2 keeps the two lowest.
TEST_F(TargetSortTest, SortsStablyByTheStatAndCuts) {
  auto a = AddMonster(201), b = AddMonster(202), c = AddMonster(203);
  a->hitPoints = 5;
  b->hitPoints = 3;
  c->hitPoints = 5;
  a->maxHitPoints = 9;
  b->maxHitPoints = 9;
  c->maxHitPoints = 6;
  a->strength = 1;
  b->strength = 7;
  c->strength = 4;
  a->block = 2;
  DskCardContext context = Context();
  context.targets = {a.Get(), b.Get(), c.Get()};
  struct Case {
    uint8_t sortBy, order;
    float multiplier;
    std::string ids;
  } cases[] = {
      {DskTargetSortCardBlock::SORT_HP, 0, 256.0f, "202,201,203"},
      {DskTargetSortCardBlock::SORT_HP, 0, 2.0f, "202,201"},
      {DskTargetSortCardBlock::SORT_HP, 1, 256.0f, "201,203,202"},
      {DskTargetSortCardBlock::SORT_STRENGTH, 1, 256.0f, "202,203,201"},
      {DskTargetSortCardBlock::SORT_MAX_HP, 0, 256.0f, "203,201,202"},
      {DskTargetSortCardBlock::SORT_BLOCK, 1, 1.0f, "201"},
      {DskTargetSortCardBlock::SORT_MISSING_HP, 1, 256.0f, "202,201,203"},
      {6, 0, 2.0f, "201,202"},  // no key: order kept, still cut
      {DskTargetSortCardBlock::SORT_NONE, 0, 1.0f, "201,202,203"},
      {DskTargetSortCardBlock::SORT_HP, 0, 0.0f, "201,202,203"},  // a maximum of 0 changes nothing
  };
  for (const Case& k : cases) {
    // New block and probe per row: the probe's lists start empty, so comparing with a one-element
    // list also proves that each phase reached the child exactly once.
    Vyr::StrongRef<DskTargetSortCardBlock> sort(new DskTargetSortCardBlock("sort"));
    auto* probe = new TargetProbe();
    sort->InsertObject(probe, DskTargetSortCardBlock::BLOCKS, 1);
    sort->sortBy = k.sortBy;
    sort->order = k.order;
    sort->SetMaxTargetsMultiplier(k.multiplier);
    EXPECT_TRUE(sort->Prepare(context, 0));
    sort->Execute(context, std::nullopt);
    EXPECT_EQ(probe->prepared, (Seen{k.ids})) << int(k.sortBy) << "/" << int(k.order) << " x" << k.multiplier;
    EXPECT_EQ(probe->executed, (Seen{k.ids}));
  }
}

// A hero's hit points come from the piles object and not from the figure, so 12 is set there. It
// sorts before the monster's 30 although the figure stands second in the context.
TEST_F(TargetSortTest, HeroesSortByTheirBattleValues) {
  auto monster = AddMonster(201);
  monster->hitPoints = 30;
  monster->strength = 5;
  hero->piles->hitPoints = 12;
  DskCardContext context = Context();
  context.targets = {monster.Get(), figure.Get()};
  EXPECT_EQ(DskTargetSortCardBlock::SortKeyOf(figure.Get(), DskTargetSortCardBlock::SORT_HP), 12);
  EXPECT_EQ(DskTargetSortCardBlock::SortKeyOf(figure.Get(), DskTargetSortCardBlock::SORT_STRENGTH), 0);
  Vyr::StrongRef<DskTargetSortCardBlock> sort(new DskTargetSortCardBlock("sort"));
  sort->sortBy = DskTargetSortCardBlock::SORT_HP;
  EXPECT_EQ(TargetProbe::Ids(sort->SortTargets(context)), std::to_string(figure->id) + ",201");
}

// ---- proximity ----

TEST(CardTargettingTest, AreaRadiiByTargetType) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int type = 0; type < 256; ++type) {
    float expected = 0.0f;
    if (type == 5 || type == 9) expected = 160.0f;
    if (type == 6 || type == 10) expected = 240.0f;
    if (type == 7 || type == 11) expected = 320.0f;
    EXPECT_EQ(DskCardTargetTypes::GetAreaRadius(uint8_t(type)), expected) << type;
  }
}

class ProximityTest : public BlocksFixture {};

// A monster is chosen when its distance to the first target is at most the area radius plus its
// own radius. 202 at 180 = 160 + 20 is in and 203 at 181 is out. 206, at 300 with radius 100,
// misses 160 + 100 = 260 but is within 240 + 100 = 340. The result comes in id order, although 205
// was added first.
TEST_F(ProximityTest, ChoosesLivingMonstersWhoseCircleReachesTheRadius) {
  auto first = AddMonster(205, 500, 500);
  auto close = AddMonster(201, 500 + 170, 500);  // 170 away, radius 20: within 160 + 20
  auto edge = AddMonster(202, 500, 500 - 180);   // exactly at 160 + 20
  auto out = AddMonster(203, 500 + 181, 500);
  auto dead = AddMonster(204, 510, 500);
  dead->hitPoints = 0;
  auto wide = AddMonster(206, 500 + 300, 500);
  wide->radius = 100.0f;
  DskCardContext context = Context();
  // Only the first target is the centre. 203 is a target as well but is not chosen for size 0, so
  // being in the incoming list does not help a monster.
  context.targets = {first.Get(), out.Get()};
  struct Case {
    uint8_t size;
    std::string chosen;
  } cases[] = {
      {0, "201,202,205"},
      {1, "201,202,203,205,206"},  // 240
      {2, "201,202,203,205,206"},  // 320
      // Radius 0: the first target and every monster whose own radius reaches its centre.
      {3, "205,206"},
      {250, "205,206"},
  };
  for (const Case& c : cases) {
    Vyr::StrongRef<DskGetTargetsInProximitySelectCardBlock> block(new DskGetTargetsInProximitySelectCardBlock("p"));
    auto* each = new TargetProbe("each");
    auto* changed = new TargetProbe("changed");
    block->InsertObject(each, DskGetTargetsInProximitySelectCardBlock::FOR_EACH_TARGET, 1);
    block->InsertObject(changed, DskGetTargetsInProximitySelectCardBlock::ON_CHANGED_CONTEXT, 1);
    block->proximitySize = c.size;
    // For the rows with radius 0 the wide monster moves to distance 100, exactly its own radius,
    // to test the boundary. In the other rows it goes back to 300.
    wide->SetPos(500 + (c.size == 3 || c.size == 250 ? 100.0f : 300.0f), 500);
    EXPECT_TRUE(block->Prepare(context, 0));
    block->Execute(context, std::nullopt);
    EXPECT_EQ(changed->executed, (Seen{c.chosen})) << int(c.size);
    // The expected number of per-target runs is the number of commas plus one: "201,202,205" has
    // two commas and so three runs. The empty string is handled apart because it would count as
    // one.
    EXPECT_EQ(each->executed.size(), changed->executed.back().empty() ? 0u : size_t(std::count(c.chosen.begin(), c.chosen.end(), ',') + 1));
  }
  // A first target that is not a monster chooses nothing.
  context.targets = {figure.Get(), first.Get()};
  // The monster in second place is not used as a substitute centre, so the selection stays empty.
  Vyr::StrongRef<DskGetTargetsInProximitySelectCardBlock> block(new DskGetTargetsInProximitySelectCardBlock("p"));
  EXPECT_TRUE(block->SelectTargets(context).empty());
}

TEST_F(ProximityTest, ARefusingChildRefusesThePlay) {
  // The monster lies at distance 0 from itself and is chosen, which gives the refusing child a
  // target to be prepared for.
  auto first = AddMonster(201, 500, 500);
  DskCardContext context = Context();
  context.targets = {first.Get()};
  Vyr::StrongRef<DskGetTargetsInProximitySelectCardBlock> block(new DskGetTargetsInProximitySelectCardBlock("p"));
  block->InsertObject(new TargetProbe("each", true), DskGetTargetsInProximitySelectCardBlock::FOR_EACH_TARGET, 1);
  EXPECT_FALSE(block->Prepare(context, 0));
}

}  // namespace
}  // namespace BlocksTest
