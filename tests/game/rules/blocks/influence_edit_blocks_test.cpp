// Influence remove, activate and move blocks: which influences are taken, stacks, play checks,
// activation order and reordering of the hero's group.
#include <gtest/gtest.h>

#include "game/rules/blocks/activate_influence_card_block.h"
#include "game/rules/blocks/influence_move_card_block.h"
#include "game/rules/blocks/remove_influence_card_block.h"
#include "game/rules/content/influence_events.h"
#include "tests/game/rules/blocks/influence_blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

using Strings = std::vector<std::string>;

// Counts the group-changed events that reach it.
class GroupListener : public Vyr::DynGroupHelper<Vyr::Object> {
 public:
  // The group count has to be set before slot 0 can be filled. The group is a member of this
  // object, so the base class only points at it.
  GroupListener() : DynGroupHelper("listener") {
    SetGroupCount(1);
    members_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroup(0, &members_);
  }
  // Members are destroyed before the base class, so the groups are detached here, while members_
  // still exists.
  ~GroupListener() override { RemoveAllGroups(true); }
  // Event kinds are compared by address, so only the one InfluenceGroupChanged object counts. The
  // result is 1 whether or not the event was counted.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &InfluenceGroupChanged) ++changes;
    return 1;
  }
  int changes = 0;

 private:
  Vyr::StdVectorDynGroup<Vyr::Object> members_;
};

// Sets up four classes, A to D, that share the tag "gear", so selection by name, by tag and by
// position can be told apart, and "stack", whose influences lose one from the counter where the
// others are removed whole. The tests run the remove, activate and move blocks on the hero's group
// and look at removal marks, highlights and order.
class InfluenceEditBlocksTest : public InfluenceBlocksFixture {
 protected:
  void SetUp() override {
    InfluenceBlocksFixture::SetUp();
    for (const char* name : {"A", "B", "C", "D"}) AddClass(name, "BlocksTestFigureInfluence", 2, 1, "gear");
    AddClass("stack", "BlocksTestFigureInfluence", 1, 1);
  }

  // The names of the influences whose removal is due.
  std::vector<std::string> Removed() {
    // Walks all groups, not just the hero's, so a mark set in the wrong place shows up too. Names
    // come out in group order, whatever order the block took them in.
    std::vector<std::string> names;
    for (DskInfluenceGroup* group : influences->Groups().Members())
      for (DskInfluenceInstanceBase* influence : group->Influences())
        if (influence->IsMarkedForRemoval()) names.push_back(influence->GetInfluenceClassName());
    return names;
  }

  // The block's count is a channel index, so the required number goes into values[4] on the played
  // card, and count points there.
  Vyr::StrongRef<DskRemoveInfluenceCardBlock> RemoveBlock(int16_t required) {
    auto block = Numbered(new DskRemoveInfluenceCardBlock("remove"));
    block->count = 4;
    played->Params().values[4] = required;
    return block;
  }
};

// A name that is empty or "Use Tag" selects by tag alone; otherwise name and tag both have to
// match, so "B" with "rust" finds nothing. Order 0 takes from the front (A, B) and 1 from the back
// (B, C). The play is allowed when the number taken fits the required one: 3 against 2 or against
// 4 is refused, while removeAll drops the requirement.
TEST_F(InfluenceEditBlocksTest, RemoveSelectsByNameTagOrderAndCount) {
  auto monster = AddMonster(200);
  // This influence stays through all rows. If the block ignored the link, the lists would show a
  // second "A".
  Push("A", 1, monster->id);  // the same group, another figure
  struct Case {
    const char* name;
    const char* tag;
    uint8_t order;
    int16_t required;
    bool removeAll;
    bool playable;
    Strings removed;
  } cases[] = {
      {"Use Tag", "gear", 1, 2, false, true, {"B", "C"}},
      {"Use Tag", "gear", 0, 2, false, true, {"A", "B"}},
      {"", "gear", 7, 2, false, false, {"A", "B", "C"}},  // another order keeps them all
      {"Use Tag", "gear", 0, 4, false, false, {"A", "B", "C"}},
      {"Use Tag", "gear", 0, 4, true, true, {"A", "B", "C"}},
      {"B", "", 0, 1, false, true, {"B"}},
      {"B", "rust", 0, 1, false, false, {}},
      {"Use Tag", "gear", 0, -3, false, true, {}},  // a negative count removes nothing
  };
  for (const Case& c : cases) {
    // The loop runs over a copy because RemoveInfluence changes the list. Only the hero's own
    // influences go, so the monster's "A" survives, and the new ones start without highlight or
    // removal mark.
    for (DskInfluenceInstanceBase* influence : std::vector<DskInfluenceInstanceBase*>(HeroGroup()->Influences()))
      if (influence->GetLinkedCharacterId() == figure->id) HeroGroup()->RemoveInfluence(influence);
    Push("A");
    Push("B");
    Push("C");
    auto block = RemoveBlock(c.required);
    block->influenceName = c.name;
    block->influenceTag = c.tag;
    block->order = c.order;
    block->removeAll = c.removeAll;
    EXPECT_EQ(block->Prepare(Context(), 0), c.playable) << c.name << " " << c.required;
    // Prepare highlights what it would take.
    Strings lit;
    for (DskInfluenceInstanceBase* influence : HeroGroup()->Influences())
      if (influence->GetActive()) lit.push_back(influence->GetInfluenceClassName());
    EXPECT_EQ(lit, c.removed) << c.name << " " << c.required;

    // Execute runs even where Prepare refused and still takes what it can: with 4 required and 3
    // present, all three are marked.
    block->Execute(Context(), std::nullopt);
    EXPECT_EQ(Removed(), c.removed) << c.name << " " << c.required;
  }
}

// Follows one influence through three stages: 3 goes down to 2 without a mark, an emptied stack is
// passed over, and removeStack marks the whole influence.
TEST_F(InfluenceEditBlocksTest, RemoveTakesOneStackUnlessWholeInfluencesGo) {
  DskInfluenceInstanceBase* stack = Push("stack", 3);
  auto block = RemoveBlock(1);
  block->influenceName = "stack";
  EXPECT_TRUE(block->Prepare(Context(), 0));
  block->Execute(Context(), std::nullopt);
  EXPECT_EQ(stack->GetCounter(), 2);
  EXPECT_FALSE(stack->IsMarkedForRemoval());

  // An emptied stack is not even selected.
  stack->SetCounter(0);
  // One influence is required and the empty stack doesn't count, so the card can't be played.
  EXPECT_FALSE(block->Prepare(Context(), 0));
  block->Execute(Context(), std::nullopt);
  EXPECT_EQ(stack->GetCounter(), 0);

  // Whole influences, whatever the counter.
  block->removeStack = true;
  EXPECT_TRUE(block->Prepare(Context(), 0));
  block->Execute(Context(), std::nullopt);
  EXPECT_TRUE(stack->IsMarkedForRemoval());
  // Removing the whole influence leaves the counter as it was; taking off a stack as well would
  // give -1.
  EXPECT_EQ(stack->GetCounter(), 0);
}

// With removeAll the required 0 doesn't matter, so each influence that is left out has its own
// reason: one is run by another machine and one is already marked. Only the stack changes, from 2
// to 1.
TEST_F(InfluenceEditBlocksTest, RemoveSkipsOtherMachinesInfluencesAndFinishedOnes) {
  DskInfluenceInstanceBase* remote = Push("A");
  DskInfluenceInstanceBase* done = Push("B");
  DskInfluenceInstanceBase* stack = Push("stack", 2);
  remote->SetExecutedLocally(false);
  done->MarkForRemoval();
  auto block = RemoveBlock(0);
  block->removeAll = true;
  block->Execute(Context(), std::nullopt);
  EXPECT_FALSE(remote->IsMarkedForRemoval());  // its owner's machine removes it
  EXPECT_EQ(stack->GetCounter(), 1);

  // Receivers: none (a hero target list that is empty) changes nothing, with the error line.
  block->receivers = RECEIVERS_TARGETS;
  VyrTest::LogCapture log;
  // As with the modify block, an empty target list doesn't refuse the play; the error line comes
  // from Execute.
  EXPECT_TRUE(block->Prepare(Context(), 0));
  block->Execute(Context(), std::nullopt);
  EXPECT_TRUE(log.Contains("DskRemoveInfluenceCardBlock::Execute -> Should have single target"));
  EXPECT_EQ(stack->GetCounter(), 1);
}

// The name is put right before the receivers are spoiled, so each failure has a single cause.
TEST_F(InfluenceEditBlocksTest, RemoveValidationChecksTheNameAndTheReceivers) {
  Vyr::StrongRef<DskRemoveInfluenceCardBlock> block(new DskRemoveInfluenceCardBlock("remove"));
  EXPECT_TRUE(block->Validate());
  VyrTest::LogCapture log;
  block->influenceName = "Z";
  EXPECT_FALSE(block->Validate());
  block->influenceName = "A";
  EXPECT_TRUE(block->Validate());
  block->receivers = RECEIVERS_EVERYONE;
  EXPECT_FALSE(block->Validate());
}

// Five influences are pushed, and three have to be passed over: lamp has another tag, crate has
// the tag but isn't a gadget, and press is already marked for removal. Position 0 works from the
// front and 1 from the back, so a count of 1 at position 1 sets off drill alone.
TEST_F(InfluenceEditBlocksTest, ActivateSetsOffTaggedActivatableInfluencesInOrder) {
  AddClass("saw", "BlocksTestGadgetInfluence", 2, 1, "contraption");
  AddClass("drill", "BlocksTestGadgetInfluence", 2, 1, "contraption");
  AddClass("lamp", "BlocksTestGadgetInfluence", 2, 1, "light");
  AddClass("crate", "BlocksTestFigureInfluence", 2, 1, "contraption");
  AddClass("press", "BlocksTestGadgetInfluence", 2, 1, "contraption");
  Push("saw");
  Push("lamp");
  Push("crate");
  Push("drill");
  Push("press")->MarkForRemoval();
  struct Case {
    uint8_t position;
    int16_t count;
    Strings activated;
  } cases[] = {
      {0, 5, {"saw", "drill"}},
      {1, 5, {"drill", "saw"}},
      {1, 1, {"drill"}},
      {0, 0, {}},
      {0, -1, {}},  // a negative count takes none
  };
  for (const Case& c : cases) {
    // The list of activations is static and would otherwise carry over from the previous row.
    GadgetInfluence::Activations().clear();
    auto block = Numbered(new DskActivateInfluenceCardBlock("activate"));
    block->targetPosition = c.position;
    // Unlike in the remove block, this is the number itself and not a channel index, and it may be
    // negative.
    block->count = c.count;
    EXPECT_TRUE(block->Prepare(Context(), 0));
    block->Execute(Context(), std::nullopt);
    EXPECT_EQ(GadgetInfluence::Activations(), c.activated) << int(c.position) << " " << c.count;
  }

  // The preview lights the chosen ones up, unless asked not to.
  auto block = Numbered(new DskActivateInfluenceCardBlock("activate"));
  block->count = 1;
  block->Prepare(Context(), 0);
  // Without the preview flag nothing lights up. The remove block differs: its Prepare highlights
  // even when the flags are 0.
  EXPECT_FALSE(HeroGroup()->Influences().front()->GetActive());
  block->Prepare(Context(), DskCardBlockBase::kPreview);
  EXPECT_TRUE(HeroGroup()->Influences().front()->GetActive());
  // Index 3 is drill. It could be activated too, but a count of 1 is used up by saw.
  EXPECT_FALSE(HeroGroup()->Influences()[3]->GetActive());
}

// Matching influences move to the front (position 0) or the back (1) and keep their order among
// themselves: with B and D shiny, ABCD becomes BDAC or ACBD. A count of 1 moves only B, and a
// count above the number of matches moves what there is.
TEST_F(InfluenceEditBlocksTest, MoveReordersTheHerosGroupAndAnnouncesIt) {
  struct Case {
    const char* text;
    uint8_t mode;
    uint8_t position;
    int16_t count;
    Strings order;
  } cases[] = {
      {"shiny", 1, 0, 2, {"B", "D", "A", "C"}},
      {"shiny", 1, 1, 2, {"A", "C", "B", "D"}},
      {"shiny", 1, 0, 1, {"B", "A", "C", "D"}},
      {"D", 0, 0, 5, {"D", "A", "B", "C"}},
      {"shiny", 1, 0, 0, {"A", "B", "C", "D"}},
      {"shiny", 3, 0, 2, {"A", "B", "C", "D"}},  // an unknown mode matches nothing
  };
  Vyr::StrongRef<GroupListener> listener(new GroupListener());
  // Makes the listener a parent of the influence manager, so that the group's change event reaches
  // it on the way up.
  listener->InsertObject(influences.Get(), 0, 1);
  for (const Case& c : cases) {
    for (DskInfluenceInstanceBase* influence : std::vector<DskInfluenceInstanceBase*>(HeroGroup()->Influences()))
      HeroGroup()->RemoveInfluence(influence);
    for (const char* name : {"A", "B", "C", "D"}) Push(name);
    // Tags belong to the class and not to the pushed influence, so changing them after the push
    // still affects what the block finds. They are set back to "gear" at the end of the loop.
    manager->FindByName("B")->SetTags("shiny");
    manager->FindByName("D")->SetTags("shiny");
    // Both are reset after the pushes, so the single event and the full sync checked below come
    // from the block.
    listener->changes = 0;
    HeroGroup()->SetFullSync(false);
    auto block = Numbered(new DskInfluenceMoveCardBlock("move"));
    block->influenceIdOrTag = c.text;
    block->mode = c.mode;
    block->targetPosition = c.position;
    block->count = c.count;
    EXPECT_TRUE(block->Prepare(Context(), 0));
    block->Execute(Context(), std::nullopt);
    EXPECT_EQ(Names(HeroGroup()), c.order) << c.text << " " << int(c.position) << " " << c.count;
    EXPECT_EQ(listener->changes, 1) << c.text;  // sent even when nothing moved
    EXPECT_TRUE(HeroGroup()->IsFullSync());
    manager->FindByName("B")->SetTags("gear");
    manager->FindByName("D")->SetTags("gear");
  }
  // Taken out by hand, so that the shared influences no longer have the listener as a parent when
  // it goes away.
  listener->RemoveObject(influences.Get(), Vyr::VYR_GROUP_MULTIPLE);
}

// Execute needs a figure that this machine decides, but the highlight doesn't: the preview lights
// up C although the hero is run elsewhere.
TEST_F(InfluenceEditBlocksTest, MoveWaitsForTheHerosOwnMachineAndHighlightsInThePreview) {
  for (const char* name : {"A", "B", "C"}) Push(name);
  auto block = Numbered(new DskInfluenceMoveCardBlock("move"));
  block->influenceIdOrTag = "C";
  figure->authoritative = false;
  block->Execute(Context(), std::nullopt);
  EXPECT_EQ(Names(HeroGroup()), (Strings{"A", "B", "C"}));
  block->Prepare(Context(), DskCardBlockBase::kPreview);
  EXPECT_TRUE(HeroGroup()->Influences()[2]->GetActive());
  EXPECT_FALSE(HeroGroup()->Influences()[0]->GetActive());
}

// Covers the three blocks in turn, then the versions they refuse. The remove block also reads its
// older version 1 and starts removeStack as false there.
TEST_F(InfluenceEditBlocksTest, RecordsRoundTripAndRefuseOtherVersions) {
  Vyr::StrongRef<DskRemoveInfluenceCardBlock> remove(new DskRemoveInfluenceCardBlock("remove"));
  remove->removeAll = true;
  remove->countMultiplier = 0.5f;
  remove->influenceName = "A";
  remove->influenceTag = "gear";
  remove->order = 1;
  remove->removeStack = true;
  auto removed = ContentTest::Adopt<DskRemoveInfluenceCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(remove.Get())));
  ASSERT_TRUE(removed);
  EXPECT_TRUE(removed->removeAll);
  EXPECT_EQ(removed->countMultiplier, 0.5f);
  EXPECT_EQ(removed->influenceTag, "gear");
  EXPECT_EQ(removed->order, 1);
  EXPECT_TRUE(removed->removeStack);

  // Version 1 has no "Remove stack".
  auto old = ContentTest::Adopt<DskRemoveInfluenceCardBlock>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskRemoveInfluenceCardBlock", "r", [](ContentTest::FieldWriter& w) {
        w.Byte(1).Byte(0).Byte(4).Float(1.0f).Byte(0).Text("A").Text("").Byte(0).Byte(1);
      })));
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->removeStack);

  Vyr::StrongRef<DskActivateInfluenceCardBlock> activate(new DskActivateInfluenceCardBlock("activate"));
  activate->influenceTag = "lamp";
  // A negative count has to come back with its sign, since Execute treats it as "take none".
  activate->count = -2;
  activate->highlight = false;
  auto activated =
      ContentTest::Adopt<DskActivateInfluenceCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(activate.Get())));
  ASSERT_TRUE(activated);
  EXPECT_EQ(activated->influenceTag, "lamp");
  EXPECT_EQ(activated->count, -2);
  EXPECT_FALSE(activated->highlight);

  Vyr::StrongRef<DskInfluenceMoveCardBlock> move(new DskInfluenceMoveCardBlock("move"));
  move->mode = 1;
  move->targetPosition = 1;
  move->count = 3;
  auto moved = ContentTest::Adopt<DskInfluenceMoveCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(move.Get())));
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->mode, 1);
  EXPECT_EQ(moved->targetPosition, 1);
  EXPECT_EQ(moved->count, 3);

  VyrTest::LogCapture log;
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskRemoveInfluenceCardBlock", "r", [](ContentTest::FieldWriter& w) {
    // Has one byte more than the version 1 record above, the place of removeStack, but the stated
    // version 3 is refused.
    w.Byte(3).Byte(0).Byte(4).Float(1.0f).Byte(0).Text("A").Text("").Byte(0).Byte(1).Byte(0);
  })));
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskInfluenceMoveCardBlock", "m", [](ContentTest::FieldWriter& w) {
    w.Byte(2).Text("A").Byte(0).Byte(0).U16(1);
  })));
}

}  // namespace
}  // namespace BlocksTest
