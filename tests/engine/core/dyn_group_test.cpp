/*
 * Checks how an owner object keeps members in numbered groups. Inserting through the owner puts
 * the member in a group and gives it a parent link, and the group's reference can be the only
 * thing that keeps the member alive; removal undoes both. Most tests share a fixture with one Box,
 * whose group 0 takes only leaves and whose group 1 also takes boxes. They follow insertion order,
 * the special group values, updates that stop early, and searches by path. The last two tests
 * cover resizing the group table and a group with a single slot.
 */
#include "engine/core/dyn_group.h"

#include <gtest/gtest.h>

#include "tests/engine/core/test_classes.h"
#include "tests/support/log_capture.h"

namespace {

using namespace CoreTest;
using Vyr::VYR_GROUP_DEFAULT;
using Vyr::VYR_GROUP_MULTIPLE;
using Vyr::VYR_GROUP_NONE;

// Returns member names in the order EnumObjects delivers them, so tests can compare contents and
// order at once. The group may be an index or one of the special values.
std::vector<std::string> Names(Vyr::Object& owner, Vyr::VyrGroup group) {
  std::vector<Vyr::Object*> members;
  owner.EnumObjects(group, members);
  std::vector<std::string> names;
  for (auto* m : members) names.push_back(m->GetName());
  return names;
}

class DynGroupTest : public ::testing::Test {
 protected:
  // Members made with new and held only by the box are destroyed here, when their groups let go of
  // them.
  void TearDown() override { box.RemoveAllGroups(true); }
  Box box;
};

TEST_F(DynGroupTest, InsertFlagsChooseFrontOrBack) {
  // A last argument of 0 inserts at the front and 1 at the back: a, then b a, then b a c.
  box.InsertObject(new Leaf("a"), 0, 0);
  box.InsertObject(new Leaf("b"), 0, 0);
  box.InsertObject(new Leaf("c"), 0, 1);
  EXPECT_EQ(Names(box, 0), (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(DynGroupTest, DefaultGroupIsFirstThatAccepts) {
  Box other("other");
  // This box lives on the stack, so the test holds a reference of its own; otherwise the group's
  // release would bring the count to 0 and destroy it.
  other.AddRef();
  EXPECT_EQ(box.InsertObject(&other), 1);  // group 0 only takes leaves
  ASSERT_NE(other.FirstParentLink(), nullptr);
  EXPECT_EQ(other.FirstParentLink()->group, 1);
  EXPECT_EQ(other.FirstParentLink()->holdsReference, 1u);
  // One reference belongs to the test and one to the group.
  EXPECT_EQ(other.GetRefCount(), 2);
  box.RemoveAllGroups(true);
  EXPECT_EQ(other.GetRefCount(), 1);
}

TEST_F(DynGroupTest, MultipleInsertAndRemove) {
  auto* leaf = new Leaf("leaf");
  EXPECT_EQ(box.InsertObject(leaf, VYR_GROUP_MULTIPLE), VYR_GROUP_MULTIPLE);
  EXPECT_EQ(leaf->GetParentCount(), 2u);
  Box other("other");
  other.AddRef();
  // Only group 1 accepts a box, and with a single match the plain index comes back instead of
  // VYR_GROUP_MULTIPLE. RemoveObject, in contrast, returns how many groups the object was taken
  // out of.
  EXPECT_EQ(box.InsertObject(&other, VYR_GROUP_MULTIPLE), 1);
  EXPECT_EQ(box.RemoveObject(&other, VYR_GROUP_MULTIPLE), 1);
  // Removing from both groups destroys the leaf only after the loop.
  EXPECT_EQ(box.RemoveObject(leaf, VYR_GROUP_MULTIPLE), 2);
  Vyr::Object empty;
  EXPECT_EQ(empty.InsertObject(leaf, VYR_GROUP_MULTIPLE), VYR_GROUP_NONE);
}

TEST_F(DynGroupTest, FailedInsertsWarn) {
  VyrTest::LogCapture log;
  Box other("other");
  // No AddRef is needed for this stack box, since a refused insert takes no reference.
  EXPECT_EQ(box.InsertObject(&other, 0), VYR_GROUP_NONE);
  EXPECT_TRUE(log.Contains("1:DynGroupHelper::InsertObject failed..."));
  EXPECT_EQ(box.InsertObject(&other, 5), VYR_GROUP_NONE);
  Box groupless("none");
  groupless.SetGroupCount(0);
  log.Clear();
  EXPECT_EQ(groupless.InsertObject(&other), VYR_GROUP_NONE);
  EXPECT_TRUE(log.Contains("1:DynGroupHelper::InsertObject into default group failed..."));
}

TEST_F(DynGroupTest, MemberRemovingItselfEndsTheFramesWalk) {
  auto* first = new Leaf("first");
  auto* second = new Leaf("second");
  auto* third = new Leaf("third");
  box.InsertObject(third, 0, 1);
  box.InsertObject(second, 0, 1);
  box.InsertObject(first, 0, 1);
  // List order: third, second, first. "second" leaves during its update.
  second->AddRef();
  // The callback drops the group's reference to the very object being updated. The AddRef above
  // keeps it alive until the test releases it.
  second->onUpdate = [this](Leaf& self) {
    box.RemoveObject(&self, 0);
    return 1;
  };
  // Ending the walk early is not reported as a stop: the result is still 1, and "first" just
  // misses this frame.
  EXPECT_EQ(box.Update(0.1f), 1);
  EXPECT_EQ(third->updates, 1);
  EXPECT_EQ(second->updates, 1);
  EXPECT_EQ(first->updates, 0);
  // The next update starts over with third and first, so the skipped member gets its turn.
  EXPECT_EQ(box.Update(0.1f), 1);
  EXPECT_EQ(first->updates, 1);
  EXPECT_EQ(second->updates, 1);
  second->Release();
}

TEST_F(DynGroupTest, UpdateStopsOnZeroAndSkipsUnflaggedGroups) {
  auto* a = new Leaf("a");
  auto* b = new Leaf("b");
  box.InsertObject(a, 0, 1);
  box.InsertObject(b, 0, 1);
  a->onUpdate = [](Leaf&) { return 0; };
  // A member's 0 ends the update and is passed on to the caller, so b is not reached.
  EXPECT_EQ(box.Update(0.1f), 0);
  EXPECT_EQ(b->updates, 0);
  box.leaves.flags &= ~Vyr::IDynGroup::FLAG_UPDATE;
  EXPECT_EQ(box.Update(0.1f), 1);
  // Still 1 from the first update, because the owner passes over a group without the update flag.
  EXPECT_EQ(a->updates, 1);
}

TEST_F(DynGroupTest, EnumObjectsIndices) {
  VyrTest::LogCapture log;
  box.InsertObject(new Leaf("a"), 0);
  box.InsertObject(new Box("b"), 1);
  // VYR_GROUP_MULTIPLE collects from the groups in index order, while VYR_GROUP_DEFAULT reads
  // group 0 alone.
  EXPECT_EQ(Names(box, VYR_GROUP_MULTIPLE), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Names(box, VYR_GROUP_DEFAULT), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Names(box, 1), (std::vector<std::string>{"b"}));
  EXPECT_TRUE(Names(box, 2).empty());
  EXPECT_TRUE(log.Contains("1:DynGroupTable::Enum -> Improper call"));
  std::list<Vyr::Object*> list;
  EXPECT_EQ(box.EnumObjects(VYR_GROUP_MULTIPLE, list), 2u);
}

TEST_F(DynGroupTest, FindObjectByPath) {
  auto* inner = new Box("in/ner");
  box.InsertObject(inner, 1);
  auto* leaf = new Leaf("leaf");
  inner->InsertObject(leaf, 0);
  // A doubled separator stands for one literal separator inside a name, so this path has two
  // parts, "in/ner" and "leaf".
  EXPECT_EQ(box.FindObjectByPath("in//ner/leaf", '/', nullptr), leaf);
  // The class filter applies to the object at the end of the path, which is a Leaf and not a Box.
  EXPECT_EQ(box.FindObjectByPath("in//ner/leaf", '/', Box::StaticClass()), nullptr);
  // An empty path names the starting object itself.
  EXPECT_EQ(box.FindObjectByPath("", '/', nullptr), &box);
  EXPECT_EQ(box.FindObjectByPath("in//ner/", '/', nullptr), nullptr);  // trailing empty name
  EXPECT_EQ(box.FindObjectByPath("missing/leaf", '/', nullptr), nullptr);
  // TearDown clears only the outer box, so the leaf is let go here.
  inner->RemoveAllGroups(true);
}

// Tables of a few groups and of many: growing and shrinking the table unlinks the members of the
// groups it drops, and every index stays addressable.
TEST(DynGroupTable, GroupCountsSmallAndLarge) {
  for (uint32_t count : {1u, 3u, 4u, 9u}) {
    SCOPED_TRACE(count);
    std::vector<Vyr::StdListDynGroup<Vyr::Object>> groups(count);  // outlive the owner
    Box owner("owner");
    owner.SetGroupCount(count);
    for (uint32_t i = 0; i < count; ++i) owner.SetGroup(static_cast<Vyr::VyrGroup>(i), &groups[i]);
    std::vector<Leaf*> leaves;
    for (uint32_t i = 0; i < count; ++i) {
      leaves.push_back(new Leaf("leaf" + std::to_string(i)));
      // The test's own reference lets it inspect each leaf after the group has dropped it.
      leaves.back()->AddRef();
      EXPECT_EQ(owner.InsertObject(leaves.back(), static_cast<Vyr::VyrGroup>(i)), static_cast<Vyr::VyrGroup>(i));
    }
    EXPECT_EQ(owner.GetGroupCount(), count);
    for (uint32_t i = 0; i < count; ++i) {
      EXPECT_EQ(owner.GetGroup(static_cast<Vyr::VyrGroup>(i)), &groups[i]);
      EXPECT_EQ(Names(owner, static_cast<Vyr::VyrGroup>(i)), std::vector<std::string>{"leaf" + std::to_string(i)});
      EXPECT_EQ(leaves[i]->GetRefCount(), 2);
    }
    EXPECT_EQ(owner.GetGroup(static_cast<Vyr::VyrGroup>(count)), nullptr);
    // A new count drops every group: members are unlinked and released, new groups start empty.
    owner.SetGroupCount(count == 1 ? 5 : 1);
    // A count of 1 has grown to 5, while 3, 4 and 9 have shrunk to 1. Group 0 is not carried over
    // in either case, so its leaf is released like the rest.
    for (Leaf* leaf : leaves) {
      EXPECT_EQ(leaf->GetParentCount(), 0u);
      EXPECT_EQ(leaf->GetRefCount(), 1);
      leaf->Release();
    }
    for (uint32_t i = 0; i < owner.GetGroupCount(); ++i) EXPECT_EQ(owner.GetGroup(static_cast<Vyr::VyrGroup>(i)), nullptr);
    owner.RemoveAllGroups(true);
    EXPECT_EQ(owner.GetGroupCount(), 0u);
  }
}

TEST(SingleObjectDynGroup, HoldsOneMember) {
  Vyr::SingleObjectDynGroup<Leaf> group;
  Leaf a("a"), b("b");
  EXPECT_TRUE(group.Insert(&a, 0));
  // An occupied slot refuses a second member and does not replace the first.
  EXPECT_FALSE(group.Insert(&b, 0));
  EXPECT_EQ(group.Find("a", nullptr), &a);
  // A null name matches any name, which leaves the class as the only filter.
  EXPECT_EQ(group.Find(nullptr, Leaf::StaticClass()), &a);
  EXPECT_FALSE(group.Remove(&b));
  EXPECT_TRUE(group.Remove(&a));
  EXPECT_FALSE(group.HasFlag(Vyr::IDynGroup::FLAG_CHANGED));
  // An empty group answers 1, the value that lets an update go on.
  EXPECT_EQ(group.Update(0.f), 1);
  Box box;
  // The slot is free again by now, so it is the class of the object that is refused.
  EXPECT_FALSE(group.Insert(&box, 0));
}

}  // namespace
