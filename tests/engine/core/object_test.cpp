/*
 * Checks the links between an object and its parents. An object has one link per group it was
 * inserted into, and detaching, parent searches and events all go through those links from the
 * newest to the oldest. Recorder is a Box that writes its calls to a list shared between several
 * parents, which makes that order visible. Stack objects and leaves held by the test get an extra
 * AddRef so that a group letting go does not destroy them too early. The last test reads and
 * writes the properties that Object itself provides.
 */
#include "engine/core/object.h"

#include <gtest/gtest.h>

#include "engine/core/property.h"
#include "tests/engine/core/test_classes.h"
#include "tests/support/log_capture.h"

namespace {

using CoreTest::Box;
using CoreTest::Grand;
using CoreTest::Leaf;

// Records the order in which it is asked to remove children; optionally refuses.
class Recorder : public Box {
 public:
  // The call list belongs to the test and is only pointed to, so it must be declared before the
  // recorders that use it.
  Recorder(std::string name, std::vector<std::string>* calls, bool refuse = false)
      : Box(std::move(name)), calls_(calls), refuse_(refuse) {}
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) override {
    calls_->push_back(GetName());
    // A refusal returns 0 without reaching Box, so the group keeps its pointer to the child. The
    // call has already been recorded by then.
    return refuse_ ? 0 : Box::RemoveObject(object, group, flags);
  }
  int ProcessEvent(Vyr::VyrEvent*) override {
    // The prefix tells events apart from removals, which are recorded under the bare name.
    calls_->push_back("event:" + GetName());
    return answer;
  }
  int answer = 1;

 private:
  std::vector<std::string>* calls_;
  bool refuse_;
};

TEST(Object, InsertedIntoTwoGroupsHasTwoLinksAndRemovingOneKeepsTheOther) {
  Box box;
  box.AddRef();
  auto* leaf = new Leaf("leaf");
  leaf->AddRef();
  EXPECT_EQ(box.InsertObject(leaf, 0), 0);
  EXPECT_EQ(box.InsertObject(leaf, 1), 1);
  EXPECT_EQ(leaf->GetParentCount(), 2u);
  // One reference is held by the test and one by each of the two groups.
  EXPECT_EQ(leaf->GetRefCount(), 3);
  EXPECT_EQ(box.RemoveObject(leaf, 0), 1);
  EXPECT_EQ(leaf->GetParentCount(), 1u);
  EXPECT_EQ(box.FindObject("leaf", nullptr, 1), leaf);
  // Group 1 now holds the last reference, so clearing the groups below destroys the leaf.
  leaf->Release();
  box.RemoveAllGroups(true);
}

TEST(Object, DeleteThisAsksEveryParentNewestFirst) {
  std::vector<std::string> calls;
  Recorder a("a", &calls), b("b", &calls), c("c", &calls);
  auto* leaf = new Leaf("leaf");
  a.InsertObject(leaf, 1);
  b.InsertObject(leaf, 1);
  c.InsertObject(leaf, 1);
  leaf->AddRef();
  leaf->Release();  // three parents still hold it
  ASSERT_EQ(leaf->GetParentCount(), 3u);
  // Cleared so that the list holds only the calls made while detaching.
  calls.clear();
  leaf->DetachFromParents();  // parents held the only references: this destroys it
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(a.any.Size() + b.any.Size() + c.any.Size(), 0u);
}

TEST(Object, ParentThatDoesNotRemoveCausesOneWarningPerLink) {
  VyrTest::LogCapture log;
  std::vector<std::string> calls;
  Recorder stubborn("stubborn", &calls, /*refuse=*/true);
  int destroyed = 0;
  struct Counted : Leaf {
    explicit Counted(int* d) : Leaf("counted"), d_(d) {}
    // Counting in the destructor lets the test see the destruction without touching the object
    // afterwards.
    ~Counted() override { ++*d_; }
    int* d_;
  };
  auto* leaf = new Counted(&destroyed);
  stubborn.InsertObject(leaf, 1);
  stubborn.InsertObject(leaf, 0);
  leaf->AddRef();
  // DeleteThis does not wait for the count to reach 0: three references are still outstanding
  // here, and the object is destroyed all the same.
  leaf->DeleteThis();
  // The leaf sits in both groups of the same parent, which makes two links and so two warnings.
  EXPECT_EQ(log.Count("Parent failed to remove itself from parent list"), 2u);
  EXPECT_EQ(destroyed, 1);
  // The stubborn parent still lists the dead pointer; drop it without touching it.
  stubborn.any.Members().clear();
  stubborn.leaves.Members().clear();
}

TEST(Object, FindParentRules) {
  Box top("top");
  Box mid("named");
  Box anotherNamed("named");
  mid.AddRef();  // stack objects: the containers' references must not destroy them
  auto* leaf = new Leaf("leaf");
  leaf->AddRef();
  anotherNamed.InsertObject(leaf, 1);
  mid.InsertObject(leaf, 1);  // newest first: mid is the first parent named "named"
  top.InsertObject(&mid, 1);
  // The first parent with the name is a Box, not a Grand: the search stops there.
  EXPECT_EQ(leaf->FindParent("named", Grand::StaticClass(), false), nullptr);
  EXPECT_EQ(leaf->FindParent("named", nullptr, false), &mid);
  // Without a name the newest parent of the class is taken, which is mid again and not
  // anotherNamed.
  EXPECT_EQ(leaf->FindParent(nullptr, Box::StaticClass(), false), &mid);
  // A grandparent is found only when searching recursively.
  EXPECT_EQ(leaf->FindParent("top", nullptr, false), nullptr);
  // The leaf is not in top directly; the search gets there through mid.
  EXPECT_EQ(leaf->FindParent("top", nullptr, true), &top);
  // With neither a name nor a class there is nothing to match, so even a recursive search finds no
  // parent.
  EXPECT_EQ(leaf->FindParent(nullptr, nullptr, true), nullptr);
  top.RemoveAllGroups(true);
  mid.RemoveAllGroups(true);
  anotherNamed.RemoveAllGroups(true);
  // The groups have let go by now, so this is the last reference and it destroys the leaf.
  leaf->Release();
}

TEST(Object, SendEventToParentsStopsAtFirstZero) {
  std::vector<std::string> calls;
  Recorder a("a", &calls), b("b", &calls), c("c", &calls);
  auto* leaf = new Leaf("leaf");
  leaf->AddRef();
  a.InsertObject(leaf, 1);
  b.InsertObject(leaf, 1);
  c.InsertObject(leaf, 1);
  // The middle parent answers 0: c is asked first, b ends the round, and a does not see the event.
  b.answer = 0;
  Vyr::VyrEvent event;
  EXPECT_EQ(leaf->SendEventToParents(&event), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"event:c", "event:b"}));
  Leaf orphan("orphan");
  // With no parents nobody can stop the event, so the result is 1.
  EXPECT_EQ(orphan.SendEventToParents(&event), 1);
  a.RemoveAllGroups(true);
  b.RemoveAllGroups(true);
  c.RemoveAllGroups(true);
  leaf->Release();
}

TEST(Object, BuiltInPropertiesOfANewObject) {
  Leaf leaf("fresh");
  Vyr::Class* cls = Vyr::Object::StaticClass();
  EXPECT_EQ(cls->FindValueProperty("Reference count")->GetText(&leaf), "0");
  EXPECT_EQ(cls->FindValueProperty("Parent Count")->GetText(&leaf), "0");
  // Asked through the leaf's class, although Object is where the property is listed: the search by
  // name covers base classes too.
  EXPECT_EQ(leaf.GetClass()->FindValueProperty("Class name")->GetText(&leaf), "TestLeaf");
  Vyr::ValueProperty* name = cls->FindValueProperty("Name");
  EXPECT_TRUE(name->SetText(&leaf, "renamed"));
  EXPECT_EQ(leaf.GetName(), "renamed");
  // This property can be read but not written, so SetText reports failure and the class name
  // stays.
  EXPECT_FALSE(cls->FindValueProperty("Class name")->SetText(&leaf, "Other"));
  EXPECT_EQ(leaf.GetClassName(), "TestLeaf");
  std::vector<std::string> order;
  for (auto* p : cls->ValueProperties()) order.push_back(p->GetName());
  EXPECT_EQ(order, (std::vector<std::string>{"Reference count", "Parent Count", "Name", "Class name"}));
}

}  // namespace
