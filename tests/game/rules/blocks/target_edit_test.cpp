// Hold, remove, set-origin, subsector and highlight blocks.
#include <gtest/gtest.h>

#include "engine/storage/random_engine.h"
#include "game/rules/board/sector_colors.h"
#include "game/rules/blocks/get_subsector_id_card_block.h"
#include "game/rules/blocks/highlight_targets_card_block.h"
#include "game/rules/blocks/hold_target_card_block.h"
#include "game/rules/blocks/remove_target_card_block.h"
#include "game/rules/blocks/set_origin_card_block.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/blocks/target_probe.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

using Seen = std::vector<std::string>;
using Point = Vyr::Point2D<float>;

// The edited context is observed from below: a TargetProbe is inserted as a child of the block,
// and it records the target ids, position and origin handed to it on each Execute. Tests compare
// these records with what they put into the context.
class TargetEditTest : public BlocksFixture {
 protected:
  template <class B>
  TargetProbe* Probe(B& block, Vyr::VyrGroup group = 0) {
    // The raw pointer is returned for reading the records, and the tests use it only while the
    // block exists.
    auto* probe = new TargetProbe();
    block.InsertObject(probe, group, 1);
    return probe;
  }
};

// ---- Hold ----

TEST_F(TargetEditTest, HoldKeepsTheFirstPlaysTargetsAndPosition) {
  auto held = AddMonster(201), other = AddMonster(202);
  auto hold = Numbered(new DskHoldTargetCardBlock("hold"));
  TargetProbe* probe = Probe(*hold);
  DskCardContext first = Context();
  first.targets = {held.Get()};
  // The memo stores whole numbers, so the fractions are cut toward zero: 123.7 becomes 123 and
  // -45.2 becomes -45, not -46.
  first.targetPosition = Point{123.7f, -45.2f};
  ASSERT_TRUE(hold->Prepare(first, DskCardBlockBase::kPreview));
  hold->Execute(first, std::nullopt);
  // The memo is a flat list of pairs. Key -1 carries x, key -2 carries y, and a target is its id
  // written twice; the negative keys keep the position apart from the ids.
  EXPECT_EQ(first.params->GetMemo(hold->GetId()), (std::vector<int32_t>{-1, 123, -2, -45, 201, 201}));

  DskCardContext later = Context();
  later.targets = {other.Get()};
  later.targetPosition = Point{9.0f, 9.0f};
  // The memo belongs to the play's parameters, not to the context, so this second context finds
  // what the first stored and its own target and position are ignored.
  hold->Execute(later, std::nullopt);
  EXPECT_EQ(probe->executed, (Seen{"201", "201"}));
  EXPECT_EQ(probe->positions.back(), (std::optional<Point>{Point{123.0f, -45.0f}}));

  // Dead but still there: no target, the held position.
  held->hitPoints = 0;
  // A dead target is filtered out when the children run but still counts as held. The children
  // therefore run with an empty target list, and nothing new is stored.
  hold->Execute(later, std::nullopt);
  EXPECT_EQ(probe->executed.back(), "");
  EXPECT_EQ(probe->positions.back(), (std::optional<Point>{Point{123.0f, -45.0f}}));

  // Gone: the new context runs and is stored after the old pairs; the first position stays the one read.
  arena->RemoveObject(held.Get());
  // The fixture's list and the local reference hold the monster as well, so both are let go along
  // with the arena's entry. It was the first one added, hence begin().
  monsters.erase(monsters.begin());
  held.Reset();
  hold->Execute(later, std::nullopt);
  EXPECT_EQ(probe->executed.back(), "202");
  EXPECT_EQ(probe->positions.back(), (std::optional<Point>{Point{9.0f, 9.0f}}));
  EXPECT_EQ(later.params->GetMemo(hold->GetId()),
            (std::vector<int32_t>{-1, 123, -2, -45, 201, 201, -1, 9, -2, 9, 202, 202}));
  DskCardContext third = Context();
  // This context brings no target. Id 201 no longer resolves but 202 does, so 202 is used. The
  // position comes from the first -1 and -2 pairs, (123, -45), although 202 was stored together
  // with (9, 9).
  hold->Execute(third, std::nullopt);
  EXPECT_EQ(probe->executed.back(), "202");
  EXPECT_EQ(probe->positions.back(), (std::optional<Point>{Point{123.0f, -45.0f}}));

  // A preview pass forgets; a plain prepare does not.
  ASSERT_TRUE(hold->Prepare(third, 0));
  EXPECT_FALSE(third.params->GetMemo(hold->GetId()).empty());
  // The preview flag is what starts a new hold. If a plain prepare cleared the memo too, the
  // targets would be lost between two executions of one play.
  ASSERT_TRUE(hold->Prepare(third, DskCardBlockBase::kPreview));
  EXPECT_TRUE(third.params->GetMemo(hold->GetId()).empty());
}

TEST_F(TargetEditTest, HoldWithoutPositionStoresZeroesAndHoldsHeroes) {
  auto hold = Numbered(new DskHoldTargetCardBlock("hold"));
  TargetProbe* probe = Probe(*hold);
  DskCardContext context = Context();
  context.targets = {figure.Get()};
  // No position is set here, so zeroes are stored, and the second run hands them on as a real
  // position (0, 0) and not as an absent one.
  hold->Execute(context, std::nullopt);
  const auto id = int32_t(figure->id);
  EXPECT_EQ(context.params->GetMemo(hold->GetId()), (std::vector<int32_t>{-1, 0, -2, 0, id, id}));
  context.targets.clear();
  hold->Execute(context, std::nullopt);
  EXPECT_EQ(probe->executed.back(), std::to_string(id));
  EXPECT_EQ(probe->positions.back(), (std::optional<Point>{Point{0.0f, 0.0f}}));
}

// ---- Remove ----

TEST_F(TargetEditTest, RemoveDropsCountedTargetsFromEitherEnd) {
  DskCardContext context = Context();
  for (uint32_t id = 201; id <= 203; ++id) context.targets.push_back(AddMonster(id).Get());
  // The number removed is the channel's value times the multiplier. In these cases channel 8
  // counts as 1 and channel 9 as 0: {8, 0, 2, 7} drops two from the front and leaves 203, while
  // {9, 0, 5, 0} drops none. Other channels read the parameter, so {2, -4, 1, 0} gives -4.
  struct Case {
    uint8_t channel;
    int16_t value;
    int32_t multiplier;
    uint8_t from;
    std::string left;  // "(none)" when the children do not run
  } cases[] = {
      {8, 0, 1, 0, "202,203"},
      {8, 0, 1, 1, "201,202"},
      {8, 0, 2, 7, "203"},  // any value but 1 removes from the front
      {8, 0, 3, 0, "(none)"},
      {8, 0, 40, 1, "(none)"},
      {9, 0, 5, 0, "201,202,203"},
      {2, -4, 1, 0, "201,202,203"},  // a negative count removes nothing
      {2, 2, -1, 0, "201,202,203"},
      {2, 32767, 2147483647, 0, "(none)"},  // no 32-bit overflow
  };
  for (const Case& c : cases) {
    // The block is new for each case but the context is shared. Execute must leave context.targets
    // with all three monsters, or the later cases would start from a shortened list.
    Vyr::StrongRef<DskRemoveTargetCardBlock> remove(new DskRemoveTargetCardBlock("remove"));
    TargetProbe* probe = Probe(*remove);
    // A refusing child makes Prepare's result telling: false means the child was asked, true means
    // the block had no targets left and skipped it.
    probe->refuse = true;
    remove->countChannel = c.channel;
    remove->countMultiplier = c.multiplier;
    remove->removeFrom = c.from;
    context.params->values[2] = c.value;
    const bool runs = c.left != "(none)";
    EXPECT_EQ(remove->Prepare(context, 0), !runs) << c.left;
    remove->Execute(context, std::nullopt);
    EXPECT_EQ(probe->executed, runs ? Seen{c.left} : Seen{}) << int(c.value) << " x " << c.multiplier;
  }
}

// ---- SetOrigin ----

TEST_F(TargetEditTest, SetOriginNeedsExactlyOneReceiver) {
  auto a = AddMonster(201, 400, 420), b = AddMonster(202);
  Vyr::StrongRef<DskSetOriginCardBlock> block(new DskSetOriginCardBlock("origin"));
  TargetProbe* probe = Probe(*block);
  DskCardContext context = Context();
  context.targets = {a.Get()};
  // With exactly one target its position (400, 420) replaces the origin passed in.
  block->Execute(context, Point{1.0f, 2.0f});
  EXPECT_EQ(probe->origins.back(), (std::optional<Point>{Point{400.0f, 420.0f}}));

  VyrTest::LogCapture log;
  context.targets = {a.Get(), b.Get()};
  // With two targets the choice would be ambiguous, so the incoming origin goes on unchanged and a
  // line is logged.
  block->Execute(context, Point{1.0f, 2.0f});
  EXPECT_EQ(probe->origins.back(), (std::optional<Point>{Point{1.0f, 2.0f}}));
  EXPECT_TRUE(log.Contains("DskSetOriginCardBlock::Execute -> 2 targets, expected 1 to change origin"));
  context.targets.clear();
  // With no target and no incoming origin, the absence itself is passed on; no (0, 0) is made up.
  block->Execute(context, std::nullopt);
  EXPECT_EQ(probe->origins.back(), std::nullopt);
  EXPECT_TRUE(log.Contains("-> 0 targets"));
  // The wrong number of targets only costs the new origin. The children still ran in all three
  // calls.
  EXPECT_EQ(probe->executed.size(), 3u);
}

// ---- GetSubsectorId ----

class SubsectorTest : public TargetEditTest {
 protected:
  void SetUp() override {
    TargetEditTest::SetUp();
    // Eight sectors with two rings each: this is where the % 8 in the expected draws and the 16
    // highlight bits of the tests below come from.
    arena->GetSpace().Init(8, arena.Get(), 7, 800, 800);
  }
  Vyr::StrongRef<DskGetSubsectorIdCardBlock> Block(uint8_t mode) {
    auto block = Numbered(new DskGetSubsectorIdCardBlock("subsector"));
    block->mode = mode;
    return block;
  }
};

TEST_F(SubsectorTest, RandomModeChoosesOncePerContextAndPass) {
  auto block = Block(DskGetSubsectorIdCardBlock::MODE_RANDOM);
  EXPECT_EQ(block->channel, 6);
  DskCardContext context = Context();
  Vyr::RandomEngine copy = Vyr::SharedRandomEngine();
  // The order of the draws matters: the first decides the ring, the second the sector. Swapping
  // them in the block would change results for the same engine state.
  const uint32_t r1 = copy.Next(), r2 = copy.Next();
  ASSERT_TRUE(block->Prepare(context, 0));
  // With r1 = 5 and r2 = 13, for example, the sector is 13 % 8 = 5 and the ring 5 % 2 = 1, so the
  // number is 51.
  const int16_t chosen = int16_t((r2 % 8) * 10 + r1 % 2);
  EXPECT_EQ(context.params->values[6], chosen);

  // The play's Execute writes it again without drawing.
  Vyr::RandomEngine before = Vyr::SharedRandomEngine();
  // Spoiling the output shows that Execute writes the remembered number again. It also shows that
  // the output channel is no part of what identifies a context, or this change would cause a new
  // draw.
  context.params->values[6] = -7;
  block->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->values[6], chosen);
  EXPECT_EQ(Vyr::SharedRandomEngine().Next(), before.Next());

  // Another channel value is another context: a second pair.
  context.params->values[1] = 3;
  block->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->GetMemo(block->GetId()).size(), 4u);
}

TEST_F(SubsectorTest, OtherRingModeTakesTheTargetsOtherRingInARandomSector) {
  // The ring listed is the expected result, not the monster's own: at 200 it stands in ring 0 and
  // gets 1, at 500 the reverse. 40 is nearer the centre than 200 and still gives 0, so the result
  // is not simply a flip at one distance.
  struct Case {
    float distance;  // from the centre
    int ring;
  } cases[] = {{200, 1}, {500, 0}, {40, 0}, {900, 0}};
  for (const Case& c : cases) {
    auto monster = AddMonster(0, 800 + c.distance, 800);
    DskCardContext context = Context();
    context.targets = {monster.Get()};
    auto block = Block(DskGetSubsectorIdCardBlock::MODE_OTHER_RING);
    Vyr::RandomEngine copy = Vyr::SharedRandomEngine();
    block->Execute(context, std::nullopt);
    // The target settles the ring, so only the sector is drawn, and it takes the first draw. In
    // the random mode the sector takes the second.
    EXPECT_EQ(context.params->values[6], int16_t((copy.Next() % 8) * 10 + c.ring)) << c.distance;
  }
  // Without a target it draws as the random mode.
  auto block = Block(DskGetSubsectorIdCardBlock::MODE_OTHER_RING);
  DskCardContext context = Context();
  Vyr::RandomEngine copy = Vyr::SharedRandomEngine();
  // Two draws again, ring first, since there is no target to take a ring from.
  const uint32_t r1 = copy.Next(), r2 = copy.Next();
  block->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->values[6], int16_t((r2 % 8) * 10 + r1 % 2));
}

TEST_F(SubsectorTest, ModeZeroWritesZeroWithItsErrorAndDrawsNothing) {
  for (uint8_t mode : {0, 4, 255}) {
    auto block = Block(mode);
    auto monster = AddMonster(0, 1000, 800);
    DskCardContext context = Context();
    // A valid target is supplied, so the failure comes from the mode alone.
    context.targets = {monster.Get()};
    context.params->values[6] = 55;
    Vyr::RandomEngine before = Vyr::SharedRandomEngine();
    VyrTest::LogCapture log;
    block->Execute(context, std::nullopt);
    // 0 is also the number of sector 0, ring 0, so the value alone does not reveal the failure;
    // the log line and the empty memo do. With nothing remembered, a failed attempt cannot be
    // taken for a choice later.
    EXPECT_EQ(context.params->values[6], 0);
    EXPECT_TRUE(log.Contains("DskGetSubsectorIdCardBlock::GetCachedValue -> couldn't get subsector hash"));
    EXPECT_TRUE(context.params->GetMemo(block->GetId()).empty());
    EXPECT_EQ(Vyr::SharedRandomEngine().Next(), before.Next()) << int(mode);
  }
}

TEST_F(SubsectorTest, OutputChannelsAboveSevenAreIgnored) {
  auto block = Block(DskGetSubsectorIdCardBlock::MODE_RANDOM);
  block->channel = 8;
  DskCardContext context = Context();
  // Index 8 exists in the parameters and already holds a value that the block must not overwrite,
  // so the limit is on the output channels, not on the size of the array.
  const int16_t id = context.params->values[8];
  block->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->values[8], id);
}

// ---- Highlight ----

class HighlightTest : public SubsectorTest {};

TEST_F(HighlightTest, SubsectorNumbersLightTheirBitOnlyInThePreview) {
  // The bit is sector times two plus ring: 71 gives 7 * 2 + 1 = 15 and 40 gives 4 * 2 = 8. 32 and
  // 35 name rings that do not exist and 81 names sector 8 of a board that ends at 7, so these
  // light nothing. Without the ring check 32 would light bit 8, which belongs to sector 4.
  struct Case {
    int16_t value;
    int bit;  // -1: nothing lit
  } cases[] = {{71, 15}, {0, 0}, {1, 1}, {40, 8}, {32, -1}, {-1, -1}, {81, -1}, {35, -1}, {32767, -1}};
  for (const Case& c : cases) {
    // Lit bits stay until they are reset, so each case starts from a dark board.
    arena->sectorHighlights.assign(16, false);
    Vyr::StrongRef<DskHighlightTargetsCardBlock> block(new DskHighlightTargetsCardBlock("h"));
    block->highlightSubsector = true;
    block->subsectorChannel = 5;
    DskCardContext context = Context();
    context.params->values[5] = c.value;
    // A prepare without the preview flag succeeds but must not touch the board.
    EXPECT_TRUE(block->Prepare(context, 0));
    EXPECT_EQ(std::count(arena->sectorHighlights.begin(), arena->sectorHighlights.end(), true), 0);
    EXPECT_TRUE(block->Prepare(context, DskCardBlockBase::kPreview));
    for (int bit = 0; bit < 16; ++bit)
      EXPECT_EQ(arena->sectorHighlights[size_t(bit)], bit == c.bit) << c.value << " bit " << bit;
  }
  // The arena's bits are sized from its sector count when first lit.
  arena->sectorHighlights.clear();
  // The empty list grows to 8 sectors x 2 rings = 16 bits before bit 15 is set.
  EXPECT_TRUE(arena->HighlightSubsector(7, 1));
  EXPECT_EQ(arena->sectorHighlights.size(), 16u);
}

TEST_F(HighlightTest, TargetsAreOutlinedInTheHerosHighlightColourAndRingsRequested) {
  auto monster = AddMonster(201);
  DskCardContext context = Context();
  context.targets = {monster.Get(), figure.Get()};
  Vyr::StrongRef<DskHighlightTargetsCardBlock> block(new DskHighlightTargetsCardBlock("h"));
  // Only the far flag is switched on, so ring 1 alone may be requested and ring 0 must stay
  // untouched.
  block->highlightFarRange = true;
  EXPECT_TRUE(block->Prepare(context, 0));
  EXPECT_TRUE(monster->outlines.Entries().empty());
  EXPECT_FALSE(arena->IsRangeRingRequested(1));

  EXPECT_TRUE(block->Prepare(context, DskCardBlockBase::kPreview));
  EXPECT_FALSE(arena->IsRangeRingRequested(0));
  EXPECT_TRUE(arena->IsRangeRingRequested(1));
  for (DskMultiplayerObj* target : context.targets) {
    // Outlines are filed under the id of the hero's figure, so several heroes can mark one target
    // without replacing each other. The figure is a target here too and carries an outline under
    // its own id.
    DskOutlineSet::Entry* entry = target->outlines.Find(figure->id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->color.argb, DskSectorColorHelper::GetHighlightColor(hero->sectorColor));
    EXPECT_TRUE(entry->pulse);
    EXPECT_FLOAT_EQ(entry->time, DskHighlightTargetsCardBlock::kOutlineTime);
  }
  // The outline lasts a tenth of a second unless a later preview renews it.
  monster->outlines.Update(0.06f, nullptr);
  EXPECT_NE(monster->outlines.Find(figure->id), nullptr);
  // The first step leaves 0.1 - 0.06 = 0.04 seconds, the second uses that up and the entry is
  // removed.
  monster->outlines.Update(0.06f, nullptr);
  EXPECT_EQ(monster->outlines.Find(figure->id), nullptr);
}

TEST_F(HighlightTest, RecordsCarryTheSubsectorChannelOnlyWhenUsed) {
  Vyr::StrongRef<DskHighlightTargetsCardBlock> block(new DskHighlightTargetsCardBlock("h"));
  block->highlightTargets = false;
  block->highlightSubsector = true;
  // The channel is written because the subsector flag is on; the record with the flag off below
  // has no such byte.
  block->subsectorChannel = 6;
  auto loaded =
      ContentTest::Adopt<DskHighlightTargetsCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(block.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->highlightTargets);
  EXPECT_TRUE(loaded->highlightSubsector);
  EXPECT_EQ(loaded->subsectorChannel, 6);

  // Version 1 ends after three flags. It has no subsector flag, so that has to load as false and
  // not be read from beyond the record.
  auto v1 = ContentTest::Adopt<DskHighlightTargetsCardBlock>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskHighlightTargetsCardBlock", "h", [](ContentTest::FieldWriter& w) { w.Byte(1).Byte(1).Byte(0).Byte(1); })));
  ASSERT_TRUE(v1);
  EXPECT_TRUE(v1->highlightFarRange);
  EXPECT_FALSE(v1->highlightSubsector);
  // In version 2 the last byte here is the subsector flag. As it is 0, no channel follows, and the
  // reader must not expect one; the channel loads as 0.
  auto off = ContentTest::Adopt<DskHighlightTargetsCardBlock>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskHighlightTargetsCardBlock", "h",
      [](ContentTest::FieldWriter& w) { w.Byte(2).Byte(1).Byte(0).Byte(0).Byte(0); })));
  ASSERT_TRUE(off);
  EXPECT_EQ(off->subsectorChannel, 0);
  // Versions 1 and 2 load, 3 is refused outright.
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskHighlightTargetsCardBlock", "h", [](ContentTest::FieldWriter& w) { w.Byte(3).Byte(1).Byte(0).Byte(0); })));
}

TEST(OutlineSetTest, EntriesByRequester) {
  DskOutlineSet set;
  // The pulsing entry comes first although it was added last, while the others keep the order in
  // which they were set: 30, 10, 20.
  set.Set(Vyr::Color(1u), 10, false, 0.0f);
  set.Set(Vyr::Color(2u), 20, false, 0.5f);
  set.Set(Vyr::Color(3u), 30, true, 0.0f);
  EXPECT_TRUE(set.changed);
  std::vector<uint32_t> order;
  for (const auto& e : set.Entries()) order.push_back(e.requester);
  EXPECT_EQ(order, (std::vector<uint32_t>{30, 10, 20}));
  // A known requester keeps its place and pulse mark.
  set.changed = false;
  // Only the colour is taken over. If the new pulse mark counted as well, 10 would no longer fit
  // its place behind the pulsing 30.
  set.Set(Vyr::Color(9u), 10, true, 0.0f);
  EXPECT_EQ(set.Entries()[1].color.argb, 9u);
  EXPECT_FALSE(set.Entries()[1].pulse);
  EXPECT_TRUE(set.changed);
  // Requester 20 has 0.5 - 0.3 = 0.2 seconds left after this step and runs out in the next. A time
  // of 0 means no limit: 30 is still there to be removed afterwards.
  EXPECT_TRUE(set.Update(0.3f, nullptr));
  EXPECT_NE(set.Find(20), nullptr);
  EXPECT_TRUE(set.Update(0.3f, nullptr));
  EXPECT_EQ(set.Find(20), nullptr);
  set.changed = false;
  // 10 stands behind 30, so removing it does not raise the changed mark; removing 30, the entry in
  // front, does.
  set.Remove(10);
  EXPECT_FALSE(set.changed);
  set.Remove(30);
  EXPECT_TRUE(set.changed);
  // Update reports false once the set is empty. Removing an unknown requester after that has no
  // effect.
  EXPECT_FALSE(set.Update(0.1f, nullptr));
  set.Remove(99);
  EXPECT_TRUE(set.Entries().empty());
}

}  // namespace
}  // namespace BlocksTest
