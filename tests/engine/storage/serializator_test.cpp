/*
 * Checks that object trees survive a trip through BasicSerializator: a tree is saved into an
 * in-memory VectorFile, loaded back and compared by names, values, references and reference
 * counts. Other tests change the saved bytes or build a stream with PutU32 and PutString, then
 * check what the reader keeps, skips and logs. A stream is a four-byte header and the root's
 * record. After a record come its child count and child entries, and an entry that names an id for
 * the first time is followed by that child's record. The TreeTest fixture clears the shared
 * AfterLoad list and compares live node counts around each of its tests.
 */
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/stream_serializator.h"
#include "engine/storage/vector_file.h"
#include "tests/engine/storage/tree_test_classes.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

using SerialTest::FailNode;
using SerialTest::Node;
using SerialTest::OtherNode;
using SerialTest::ShortNode;
using SerialTest::SingleBox;
using Vyr::BasicSerializator;
using Vyr::StrongRef;
using Vyr::VectorFile;
using Bytes = std::vector<uint8_t>;

// A node made with plain new is left to the groups it is inserted into, and holders are locals of
// the test body, which ends before TearDown runs. By then the live count must be back at the value
// noted in SetUp, so a test that keeps a node elsewhere fails here.
class TreeTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // The list is a global that every load appends to; entries left by an earlier test would break
    // the tests that compare it whole.
    SerialTest::g_afterLoads.clear();
    liveAtStart_ = SerialTest::g_liveNodes;
  }
  void TearDown() override {
    EXPECT_EQ(SerialTest::g_liveNodes, liveAtStart_) << "nodes leaked or destroyed twice";
    FreshRootTest::TearDown();
  }

  // Returns whatever the file holds, even when saving failed. A test that passes false for
  // expectOk should therefore look at the log and not at the result.
  static Bytes Save(Vyr::Object* root, bool expectOk = true) {
    StrongRef<VectorFile> file(new VectorFile);
    BasicSerializator writer(file.Get());
    EXPECT_EQ(writer.SaveHierarchy(root), expectOk);
    return file->Bytes();
  }
  // Loads with one reference for the caller, held by the returned holder.
  // `after`, when given, looks at the file once the load is done.
  static StrongRef<Vyr::Object> Load(const Bytes& bytes, bool quiet = false,
                                     const std::function<void(VectorFile&)>& after = nullptr) {
    StrongRef<VectorFile> file(new VectorFile);
    file->Bytes() = bytes;
    BasicSerializator reader(file.Get());
    StrongRef<Vyr::Object> root;
    // The second argument asks for a reference on the caller's behalf. Assigning to the holder
    // adds another, so a new root briefly has two until the Release below; without that Release
    // the root would outlive the test and the live count would be off.
    Vyr::Object* loaded = reader.LoadHierarchy(nullptr, true, quiet);
    root = loaded;
    if (loaded) loaded->Release();  // the holder keeps the one reference
    if (after) after(*file.Get());
    return root;
  }
  // Loads a tree that other data follows in its file; the file must stand at that data after.
  static StrongRef<Vyr::Object> LoadBeforeMoreData(Bytes bytes) {
    // Bytes is taken by value, so the four extra bytes never reach the caller's copy. They show
    // whether a reader that buffers ahead puts the file back at the end of the tree.
    const std::string more = "more";
    bytes.insert(bytes.end(), more.begin(), more.end());
    StrongRef<Vyr::Object> root = Load(bytes, false, [&](VectorFile& file) {
      char next[4] = {};
      EXPECT_EQ(file.Read(next, 4), 4);
      EXPECT_EQ(std::string(next, 4), more) << "the file stands right after the tree";
    });
    return root;
  }
  static Node* AsNode(Vyr::Object* object) { return Vyr::Cast<Node>(object); }
  // Members come in list order. A member that is not a Node becomes a null entry, so groups that
  // hold a SingleBox are read with EnumObjects instead.
  static std::vector<Node*> Kids(Node* node, Vyr::VyrGroup group) {
    std::vector<Vyr::Object*> members;
    node->EnumObjects(group, members);
    std::vector<Node*> out;
    for (Vyr::Object* m : members) out.push_back(AsNode(m));
    return out;
  }
  // Overwrites the first match only. Both texts must have the same length, because the length
  // prefix before a string and the size fields of the records are left as they were. A failed
  // ASSERT leaves just this helper, and the test itself runs on.
  static void Patch(Bytes& bytes, const std::string& from, const std::string& to) {
    ASSERT_EQ(from.size(), to.size());
    auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_NE(it, bytes.end()) << from;
    std::copy(to.begin(), to.end(), it);
  }

 private:
  int liveAtStart_ = 0;
};

// Lowest byte first: 19 becomes the bytes 19, 0, 0, 0.
void PutU32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The length comes before the characters and nothing ends them: "hi" takes 4 + 2 = 6 bytes, and an
// empty string takes the four length bytes alone.
void PutString(Bytes& out, const std::string& s) {
  PutU32(out, static_cast<uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// A size field counts itself and the record's own fields, but not the class name, id, name or
// children. The root has 4 + 1 + 4 + (4 + 2) + 4 = 19 bytes, and the kid with its empty text has
// 17. Ids follow the writing order from 1, and 0 stands for no reference.
TEST_F(TreeTest, WritesTheExactBytesOfTheFormat) {
  StrongRef<Node> root(new Node("root"));
  root->value = 5;
  root->text = "hi";
  auto* kid = new Node("kid");
  kid->value = -1;
  kid->ref = root.Get();
  root->InsertObject(kid, 1);

  Bytes expected = {'v', 'Y', 'r', 1};
  PutString(expected, "SerialNode");
  PutU32(expected, 1);
  PutString(expected, "root");
  PutU32(expected, 19);  // the size field, version, value, "hi", a null reference
  expected.push_back(1);
  PutU32(expected, 5);
  PutString(expected, "hi");
  PutU32(expected, 0);
  PutU32(expected, 1);  // one child entry: id 2 in group 1, its record right after it
  PutU32(expected, 2);
  PutU32(expected, 1);
  PutString(expected, "SerialNode");
  PutU32(expected, 2);
  PutString(expected, "kid");
  PutU32(expected, 17);
  expected.push_back(1);
  PutU32(expected, 0xFFFFFFFFu);
  PutString(expected, "");
  PutU32(expected, 1);  // the reference to the root
  PutU32(expected, 0);
  EXPECT_EQ(Save(root.Get()), expected);
}

TEST_F(TreeTest, TreeRoundTripsWithASharedChildAsOneObject) {
  // The shared node hangs under both a and b, so it is met twice while saving. Only the first
  // meeting may write a record; the second child entry has just the id and the group.
  StrongRef<Node> root(new Node("root"));
  root->value = 42;
  root->text = "top";
  auto* a = new Node("a");
  auto* b = new Node("b");
  auto* shared = new Node("shared");
  shared->value = -7;
  root->InsertObject(a, 1);
  root->InsertObject(b, 1);
  a->InsertObject(shared, 0);
  b->InsertObject(shared, 1);
  a->ref = b;  // inside the tree
  b->ref = root.Get();
  Bytes bytes = Save(root.Get());
  // Counting one letter is enough here: the class name has a capital S, and no other name, text,
  // size or value in this tree contains the byte for a small s.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 's'), 1) << "the shared child's record is written once";

  StrongRef<Vyr::Object> loaded = Load(bytes);
  Node* copy = AsNode(loaded.Get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "root");
  EXPECT_EQ(copy->value, 42);
  EXPECT_EQ(copy->text, "top");
  std::vector<Node*> kids = Kids(copy, 1);
  ASSERT_EQ(kids.size(), 2u);
  // Written b then a (front insertion); each read child goes to the front again.
  EXPECT_EQ(kids[0]->GetName(), "a");
  Node* ca = kids[0];
  Node* cb = kids[1];
  ASSERT_EQ(Kids(ca, 0).size(), 1u);
  ASSERT_EQ(Kids(cb, 1).size(), 1u);
  Node* sharedCopy = Kids(ca, 0)[0];
  EXPECT_EQ(sharedCopy, Kids(cb, 1)[0]);
  EXPECT_EQ(sharedCopy->value, -7);
  // One reference for each of the two parents. A third would mean that the reader kept its own
  // after the load.
  EXPECT_EQ(sharedCopy->GetRefCount(), 2);
  EXPECT_EQ(ca->ref, cb);
  EXPECT_EQ(cb->ref, copy);
  // AfterLoad: every object in ascending id order (ids follow the writing order: b went first, its
  // child "shared" with it), the root last.
  EXPECT_EQ(SerialTest::g_afterLoads, (std::vector<std::string>{"b", "shared", "a", "root"}));
}

TEST_F(TreeTest, UnnamedObjectsRoundTripWithTheirSubtrees) {
  // The stream links objects by id, so empty names must not matter, neither for the root, nor for
  // a child with children, nor for the target of a reference.
  StrongRef<Node> root(new Node(""));
  auto* unnamed = new Node("");
  unnamed->value = 17;
  auto* grandChild = new Node("grandchild");
  unnamed->InsertObject(grandChild, 1);
  auto* sibling = new Node("sibling");
  sibling->ref = unnamed;
  root->InsertObject(sibling, 1);
  root->InsertObject(unnamed, 1);

  StrongRef<Vyr::Object> loaded = Load(Save(root.Get()));
  Node* copy = AsNode(loaded.Get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "");
  std::vector<Node*> kids = Kids(copy, 1);
  ASSERT_EQ(kids.size(), 2u);
  // Inserted last, the unnamed node stands first in the source list and is written first. Front
  // insertion on loading turns the order around, which puts it at index 1.
  Node* unnamedCopy = kids[1];
  EXPECT_EQ(unnamedCopy->GetName(), "");
  EXPECT_EQ(unnamedCopy->value, 17);
  ASSERT_EQ(Kids(unnamedCopy, 1).size(), 1u);
  EXPECT_EQ(Kids(unnamedCopy, 1)[0]->GetName(), "grandchild");
  EXPECT_EQ(kids[0]->ref, unnamedCopy);
  EXPECT_FALSE(log->Contains("Could not find class"));
}

TEST_F(TreeTest, EachChildIsInsertedAtTheFrontOfItsListGroup) {
  StrongRef<Node> root(new Node("root"));
  // With the third argument the source list reads first, second, third. The load puts each new
  // child in front of the one before it, so the copy is reversed.
  for (const char* name : {"first", "second", "third"}) root->InsertObject(new Node(name), 1, 1);
  StrongRef<Vyr::Object> loaded = Load(Save(root.Get()));
  ASSERT_NE(loaded.Get(), nullptr);
  std::vector<std::string> names;
  for (Node* kid : Kids(AsNode(loaded.Get()), 1)) names.push_back(kid->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(TreeTest, ReferencesOutsideTheTreeComeBackAsNoneOrAsTheSameObjectWhenDuplicating) {
  StrongRef<Node> outside(new Node("outside"));
  StrongRef<Node> root(new Node("root"));
  auto* kid = new Node("kid");
  root->InsertObject(kid, 1);
  kid->ref = outside.Get();
  root->ref = kid;

  StrongRef<Vyr::Object> loaded = Load(Save(root.Get()));
  Node* copy = AsNode(loaded.Get());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(Kids(copy, 1).size(), 1u);
  // The root's reference names an id with a record in the stream and leads to the copied kid. The
  // kid's reference names an object without a record, so a normal load has nothing to point it at.
  EXPECT_EQ(copy->ref, Kids(copy, 1)[0]);
  EXPECT_EQ(Kids(copy, 1)[0]->ref, nullptr);

  // Duplication keeps raw ids: the outside reference leads to the very same object.
  StrongRef<Vyr::Object> duplicate = root->Duplicate("twin");
  Node* twin = AsNode(duplicate.Get());
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->GetName(), "twin");
  EXPECT_NE(twin, root.Get());
  ASSERT_EQ(Kids(twin, 1).size(), 1u);
  Node* twinKid = Kids(twin, 1)[0];
  EXPECT_NE(twinKid, kid);
  // The two rules meet in one duplicate: a reference to a member of the tree moves to the new
  // member, while one that leaves the tree keeps its old target.
  EXPECT_EQ(twin->ref, twinKid);
  EXPECT_EQ(twinKid->ref, outside.Get());
  EXPECT_EQ(root->GetName(), "root");
}

TEST_F(TreeTest, DuplicatingAnObjectThatFailsToSaveGivesNull) {
  StrongRef<Node> root(new Node("root"));
  auto* bad = new FailNode("bad");
  // Duplicate goes through a save, so a single child that cannot be written is enough to make the
  // whole copy fail. The caller gets null and not a partial tree.
  bad->failSave = true;
  root->InsertObject(bad, 1);
  EXPECT_EQ(root->Duplicate("copy"), nullptr);
}

TEST_F(TreeTest, RecordOfAnUnknownClassIsSkippedWithItsSubtree) {
  StrongRef<Node> root(new Node("root"));
  auto* gone = new OtherNode("gone");
  auto* grandChild = new Node("grandchild");
  gone->InsertObject(grandChild, 1);
  auto* next = new Node("next");
  next->value = 99;
  next->ref = grandChild;  // a reference into the dropped subtree
  // Front insertion: "gone" is written before "next".
  root->InsertObject(next, 1);
  root->InsertObject(gone, 1);
  Bytes bytes = Save(root.Get());
  // Both names have 15 letters, so the stream stays well formed and only the class lookup fails. A
  // record's size covers its own fields alone, so the reader must also walk the child entries of
  // the dropped record to find where next begins.
  Patch(bytes, "SerialOtherNode", "SerialOtherNoda");

  StrongRef<Vyr::Object> loaded = Load(bytes);
  Node* copy = AsNode(loaded.Get());
  ASSERT_NE(copy, nullptr);
  std::vector<Node*> kids = Kids(copy, 1);
  ASSERT_EQ(kids.size(), 1u);
  EXPECT_EQ(kids[0]->GetName(), "next");
  EXPECT_EQ(kids[0]->value, 99);
  EXPECT_EQ(kids[0]->ref, nullptr);
  EXPECT_TRUE(log->Contains("Could not find class <SerialOtherNoda> defined in stream"));
}

TEST_F(TreeTest, ARecordOfAClassFilesMayNotBuildIsSkippedUnmade) {
  StrongRef<Node> root(new Node("root"));
  auto* unlisted = new SerialTest::UnlistedNode("unlisted");
  unlisted->InsertObject(new Node("grandchild"), 1);
  auto* next = new Node("next");
  next->value = 5;
  root->InsertObject(next, 1);
  root->InsertObject(unlisted, 1);
  Bytes bytes = Save(root.Get());
  // Taken after the test has made its own instance, so a later difference can come only from the
  // reader.
  int made = SerialTest::g_unlistedMade;

  StrongRef<Vyr::Object> loaded = Load(bytes);
  ASSERT_NE(loaded.Get(), nullptr);
  std::vector<Node*> kids = Kids(AsNode(loaded.Get()), 1);
  ASSERT_EQ(kids.size(), 1u);
  EXPECT_EQ(kids[0]->GetName(), "next");
  EXPECT_EQ(kids[0]->value, 5);
  EXPECT_EQ(SerialTest::g_unlistedMade, made) << "the refused class was never constructed";
  EXPECT_TRUE(log->Contains("Class <SerialUnlistedNode> may not be built from a stream"));

  // As the root, the whole load fails.
  EXPECT_EQ(Load(Save(unlisted)).Get(), nullptr);
  EXPECT_EQ(SerialTest::g_unlistedMade, made);
}

TEST_F(TreeTest, AStreamNamingAClassThatWritesFilesTouchesNoFile) {
  // A log output opens its name for writing when it is made: a stream must never reach it.
  std::filesystem::path target = VyrTest::MakeScratchFolder("storage") / "victim.txt";
  // Builds the same record in two places: as the root with id 1, or as child 2 in group 0 of an
  // ordinary node. The record's name field holds the path, since that is the name the class would
  // open.
  auto stream = [&](bool asChild) {
    Bytes bytes = {'v', 'Y', 'r', 1};
    if (asChild) {
      PutString(bytes, "SerialNode");
      PutU32(bytes, 1);
      PutString(bytes, "root");
      PutU32(bytes, 4 + 1 + 4 + 4 + 4);  // version, value, empty text, no reference
      bytes.push_back(1);
      PutU32(bytes, 0);
      PutU32(bytes, 0);
      PutU32(bytes, 0);
      PutU32(bytes, 1);  // one child: id 2 in group 0
      PutU32(bytes, 2);
      PutU32(bytes, 0);
    }
    PutString(bytes, "FileLogOutput");
    PutU32(bytes, asChild ? 2 : 1);
    PutString(bytes, target.string());
    // A size of 4 covers just the size field, so the record has no fields; the zero after it is
    // its child count.
    PutU32(bytes, 4);
    PutU32(bytes, 0);
    return bytes;
  };
  EXPECT_EQ(Load(stream(false)).Get(), nullptr);
  StrongRef<Vyr::Object> loaded = Load(stream(true));
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_TRUE(Kids(AsNode(loaded.Get()), 0).empty());
  EXPECT_FALSE(std::filesystem::exists(target));
  // One refusal for each of the two loads, so both the root path and the child path checked the
  // class.
  EXPECT_EQ(log->Count("Class <FileLogOutput> may not be built from a stream"), 2u);
}

TEST_F(TreeTest, TheRootMustBeOfTheKindTheCallerExpects) {
  StrongRef<SingleBox> box(new SingleBox("box"));
  box->InsertObject(new Node("inside"), 0);
  Bytes boxBytes = Save(box.Get());
  StrongRef<Node> node(new Node("node"));
  node->InsertObject(new SingleBox("child box"), 0);  // children may be of any buildable kind
  Bytes nodeBytes = Save(node.Get());
  // Counted once both source trees exist, since their nodes stay alive to the end of the test.
  int live = SerialTest::g_liveNodes;

  // Load cannot be used here, because the expected class has to be set on the reader between
  // making it and loading. The reference handling is the same as in Load.
  auto loadExpectingNode = [](const Bytes& bytes) {
    StrongRef<VectorFile> file(new VectorFile);
    file->Bytes() = bytes;
    BasicSerializator reader(file.Get());
    reader.SetExpectedRootClass(Node::StaticClass());
    StrongRef<Vyr::Object> root;
    if (Vyr::Object* loaded = reader.LoadHierarchy(nullptr, true, false)) {
      root = loaded;
      loaded->Release();
    }
    return root;
  };
  EXPECT_EQ(loadExpectingNode(boxBytes).Get(), nullptr);
  EXPECT_TRUE(log->Contains("Class <SerialSingleBox> defined in stream is not a SerialNode"));
  EXPECT_EQ(SerialTest::g_liveNodes, live) << "nothing of the refused tree survives";
  // The expectation covers the root alone: the same SingleBox class that was refused as a root is
  // accepted here as a child.
  StrongRef<Vyr::Object> loaded = loadExpectingNode(nodeBytes);
  ASSERT_NE(AsNode(loaded.Get()), nullptr);
  std::vector<Vyr::Object*> members;
  loaded->EnumObjects(0, members);
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0]->GetName(), "child box");
}

TEST_F(TreeTest, AGroupNamingItsMemberClassRefusesAnotherKindBeforeMakingIt) {
  StrongRef<Node> root(new Node("root"));
  auto* box = new SingleBox("box");
  box->InsertObject(new Node("in the box"), 0);
  root->InsertObject(box, 0);  // group 0 names no member class
  root->InsertObject(new Node("kid"), 1);
  Bytes bytes = Save(root.Get());
  // The same stream with the box moved into group 1, whose member class is the node.
  const std::string name = "SerialSingleBox";
  auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  ASSERT_NE(at, bytes.end());
  // The match starts at the letters of the class name. Before them lie the 4-byte name length and,
  // before that, the 4-byte group of the child entry, so the group's lowest byte is 8 bytes back.
  // Writing 1 there turns group 0 into group 1.
  const size_t group = size_t(at - bytes.begin()) - 4 - 4;
  ASSERT_EQ(bytes[group], 0u);
  Bytes moved = bytes;
  moved[group] = 1;
  // Taken after the source tree is built, so the one box made by the test is already in the count.
  int boxes = SerialTest::g_boxesMade, live = SerialTest::g_liveNodes;

  StrongRef<Vyr::Object> loaded = Load(moved);
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_EQ(SerialTest::g_boxesMade, boxes) << "the refused box is never constructed";
  EXPECT_TRUE(log->Contains("Class <SerialSingleBox> defined in stream is not a SerialNode"));
  std::vector<Node*> kids = Kids(AsNode(loaded.Get()), 1);
  ASSERT_EQ(kids.size(), 1u) << "the record after the refused one still loads";
  EXPECT_EQ(kids[0]->GetName(), "kid");
  EXPECT_TRUE(Kids(AsNode(loaded.Get()), 0).empty());
  EXPECT_EQ(SerialTest::g_liveNodes, live + 2) << "the box's own child is skipped with it";

  loaded = Load(bytes);  // in group 0 it is taken as before
  EXPECT_EQ(SerialTest::g_boxesMade, boxes + 1);
}

TEST_F(TreeTest, MemberKindsAreLookedUpPerParentClassAndGroupThroughoutALoad) {
  // Group 0 of a node names no kind and its group 1 does: the box that follows a node's group-1
  // child in the stream is still taken into group 0, and the box's own group names no kind either.
  StrongRef<Node> root(new Node("root"));
  auto* box = new SingleBox("box");
  box->InsertObject(new Node("in the box"), 0);
  root->InsertObject(box, 0);
  // The kinds asked for change from record to record: first goes into group 0 of the root, its kid
  // into group 1 of a node, the box into group 0 of the root again, and its content into the box's
  // own group. An answer reused without its parent class and group would refuse the box.
  auto* first = new Node("first");
  first->InsertObject(new Node("first's kid"), 1);
  root->InsertObject(first, 0);  // at the front: its record comes before the box's
  auto* other = new OtherNode("other");  // its group 1 is named by its base
  other->InsertObject(new Node("other's kid"), 1);
  root->InsertObject(other, 1);
  int boxes = SerialTest::g_boxesMade;

  StrongRef<Vyr::Object> loaded = Load(Save(root.Get()));
  ASSERT_NE(AsNode(loaded.Get()), nullptr);
  std::vector<Vyr::Object*> any;
  loaded->EnumObjects(0, any);
  ASSERT_EQ(any.size(), 2u);  // each read child goes to the front: the box, read last, is first
  EXPECT_EQ(any[0]->GetName(), "box");
  EXPECT_EQ(any[1]->GetName(), "first");
  EXPECT_EQ(SerialTest::g_boxesMade, boxes + 1);
  std::vector<Vyr::Object*> inBox;
  any[0]->EnumObjects(0, inBox);
  ASSERT_EQ(inBox.size(), 1u);
  EXPECT_EQ(inBox[0]->GetName(), "in the box");
  ASSERT_EQ(Kids(AsNode(any[1]), 1).size(), 1u);
  std::vector<Node*> nodes = Kids(AsNode(loaded.Get()), 1);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->GetName(), "other");
  ASSERT_EQ(Kids(nodes[0], 1).size(), 1u);
  // This fragment is part of every wrong-kind message checked above, whatever the classes in it,
  // so its absence shows that no child was refused for its kind.
  EXPECT_FALSE(log->Contains("is not a"));
}

TEST_F(TreeTest, AFailedRecordIsReleasedAndItsSubtreeSkipped) {
  StrongRef<Node> root(new Node("root"));
  auto* failing = new FailNode("failing");
  failing->InsertObject(new Node("lost"), 1);
  failing->ref = root.Get();
  auto* next = new Node("next");
  root->InsertObject(next, 1);
  root->InsertObject(failing, 1);
  // The source tree already accounts for four nodes. The load may add only the copies of root and
  // next; the failing node is made, fails to read and must be freed again.
  int live = SerialTest::g_liveNodes;

  StrongRef<Vyr::Object> loaded = Load(Save(root.Get()));
  ASSERT_NE(loaded.Get(), nullptr);
  std::vector<Node*> kids = Kids(AsNode(loaded.Get()), 1);
  ASSERT_EQ(kids.size(), 1u);
  EXPECT_EQ(kids[0]->GetName(), "next");
  EXPECT_EQ(SerialTest::g_liveNodes, live + 2) << "only the root and next survive";
  EXPECT_TRUE(log->Contains("Object (failing/SerialFailNode) load failed -> object and children will be skipped"));
}

TEST_F(TreeTest, ShortReadWarnsAndTheNextRecordStillReads) {
  StrongRef<Node> root(new Node("root"));
  // A ShortNode reads less than it saved: 8 bytes, the size field and the value, out of 12. The
  // reader must go on from the end given by the size field. If it went on from where the node
  // stopped, the 4 bytes left over would be taken for the child count.
  auto* shortNode = new ShortNode("short");
  shortNode->value = 3;
  auto* next = new Node("next");
  next->text = "after";
  root->InsertObject(next, 1);
  root->InsertObject(shortNode, 1);

  StrongRef<Vyr::Object> loaded = Load(Save(root.Get()));
  ASSERT_NE(loaded.Get(), nullptr);
  std::vector<Node*> kids = Kids(AsNode(loaded.Get()), 1);
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_EQ(kids[1]->GetName(), "short");
  EXPECT_EQ(kids[1]->value, 3);
  EXPECT_EQ(kids[0]->text, "after");
  EXPECT_TRUE(log->Contains(
      "Object short of class SerialShortNode loaded properly, BUT read number of bytes (8) is not equal to what was "
      "saved in object header (12)"));
}

TEST_F(TreeTest, HeaderFailures) {
  StrongRef<Node> root(new Node("root"));
  Bytes good = Save(root.Get());

  Bytes version2 = good;
  // The fourth header byte is the version; the first three are the marker.
  version2[3] = 2;
  EXPECT_EQ(Load(version2).Get(), nullptr);
  EXPECT_TRUE(log->Contains("BasicSerializator::ReadWriteVYRHeader() -> Unsupported vyr file version"));

  Bytes wrongMagic = good;
  wrongMagic[0] = 'V';
  EXPECT_EQ(Load(wrongMagic).Get(), nullptr);
  EXPECT_TRUE(log->Contains("Vyr file header incorrect"));

  // The first load above has already logged the version message, so without clearing the check
  // below could not tell the quiet load from the loud one.
  log->Clear();
  EXPECT_EQ(Load(version2, true).Get(), nullptr);
  EXPECT_FALSE(log->Contains("Unsupported vyr file version")) << "quiet loads log nothing of their own";
}

TEST_F(TreeTest, SaveFailsWhenAChildCannotBeWritten) {
  StrongRef<Node> root(new Node("root"));
  auto* bad = new FailNode("bad");
  bad->failSave = true;
  root->InsertObject(bad, 1);
  Save(root.Get(), false);
  EXPECT_TRUE(log->Contains("Object bad of class SerialFailNode failed to serialize(save)"));
  EXPECT_TRUE(log->Contains("BasicSerializator::SaveHierarchy(root/SerialNode) -> Failed"));

  // Without a root or without a file there is nothing to save, and both cases report failure
  // instead of reaching for the missing object.
  StrongRef<VectorFile> file(new VectorFile);
  BasicSerializator writer(file.Get());
  EXPECT_FALSE(writer.SaveHierarchy(nullptr));
  BasicSerializator noFile(nullptr);
  EXPECT_FALSE(noFile.SaveHierarchy(root.Get()));
}

TEST_F(TreeTest, LoadsIntoAnExistingObjectAndNeverReleasesItOnFailure) {
  StrongRef<Node> source(new Node("saved"));
  source->value = 11;
  source->InsertObject(new Node("kid"), 1);
  Bytes bytes = Save(source.Get());

  StrongRef<Node> target(new Node("target"));
  StrongRef<VectorFile> file(new VectorFile);
  file->Bytes() = bytes;
  BasicSerializator reader(file.Get());
  // With false as the second argument no reference is added for the caller, so the holder's count
  // stays at 1. The record overwrites the target's own state, its name included.
  EXPECT_EQ(reader.LoadHierarchy(target.Get(), false, false), target.Get());
  EXPECT_EQ(target->GetName(), "saved");
  EXPECT_EQ(target->value, 11);
  EXPECT_EQ(Kids(target.Get(), 1).size(), 1u);
  EXPECT_EQ(target->GetRefCount(), 1);

  // A record the existing object cannot read: the caller's object survives, its count unchanged.
  StrongRef<FailNode> failing(new FailNode("failing"));
  StrongRef<VectorFile> file2(new VectorFile);
  file2->Bytes() = bytes;
  BasicSerializator reader2(file2.Get());
  // A reference is asked for here, but a failed load must not add one, and it must not drop the
  // holder's either: the object was the caller's before the load.
  EXPECT_EQ(reader2.LoadHierarchy(failing.Get(), true, false), nullptr);
  EXPECT_EQ(failing->GetRefCount(), 1);

  // An existing object of an unrelated class still gets the record, with a warning.
  StrongRef<SingleBox> box(new SingleBox("box"));
  // The file was already read from by reader2, so it has to go back to the header before another
  // reader starts.
  file2->Seek(0, Vyr::File::SEEK_FROM_START);
  BasicSerializator reader3(file2.Get());
  EXPECT_EQ(reader3.LoadHierarchy(box.Get(), false, false), box.Get());
  EXPECT_TRUE(log->Contains("Reloading object into a possibly unrelated class SerialNode"));
}

TEST_F(TreeTest, RootClassIsPeekedWithoutMovingThePosition) {
  StrongRef<Node> root(new Node("root"));
  Bytes bytes = Save(root.Get());
  StrongRef<VectorFile> file(new VectorFile);
  file->Bytes() = bytes;
  BasicSerializator reader(file.Get());
  EXPECT_EQ(reader.GetLoadHierarchyRootClass(), Node::StaticClass());
  EXPECT_EQ(file->Seek(0, Vyr::File::SEEK_FROM_CURRENT), 0);

  // The change is made in the file under the same reader, so the second peek has to read the name
  // again. The position must also be restored on this failing path.
  Patch(file->Bytes(), "SerialNode", "SerialNodX");
  EXPECT_EQ(reader.GetLoadHierarchyRootClass(), nullptr);
  EXPECT_TRUE(log->Contains("BasicSerializator::GetLoadHierarchyRootClass -> Could not find class <SerialNodX>"));
  EXPECT_EQ(file->Seek(0, Vyr::File::SEEK_FROM_CURRENT), 0);
}

// ---- damaged input ----

TEST_F(TreeTest, EveryTruncationLoadsSafely) {
  // The tree has nested groups, a node shared by two parents, a reference and a ShortNode, so that
  // the cuts fall inside many kinds of fields and also between records.
  StrongRef<Node> root(new Node("root"));
  auto* a = new Node("a");
  auto* b = new ShortNode("b");
  a->InsertObject(b, 1);
  a->InsertObject(new Node("c"), 0);
  root->InsertObject(a, 1);
  root->InsertObject(b, 0);
  a->ref = b;
  Bytes bytes = Save(root.Get());
  // Tries each proper prefix, from no bytes at all to a stream that lacks only its last byte. The
  // full stream is loaded separately below.
  for (size_t n = 0; n < bytes.size(); ++n) {
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    StrongRef<VectorFile> file(new VectorFile);
    file->Bytes() = cut;
    BasicSerializator reader(file.Get());
    StrongRef<Vyr::Object> loaded;
    if (Vyr::Object* root = reader.LoadHierarchy(nullptr, true, true)) {
      loaded = root;
      root->Release();
    }
    // Only a cut inside the root's own fields or child count loses the whole tree; a root that does
    // come back says that its tree ended early.
    if (loaded.Get()) {
      EXPECT_EQ(loaded->GetName(), "root");
    }
    EXPECT_TRUE(reader.EndedEarly()) << n;
  }
  StrongRef<VectorFile> file(new VectorFile);
  file->Bytes() = bytes;
  BasicSerializator reader(file.Get());
  Vyr::Object* whole = reader.LoadHierarchy(nullptr, true, false);
  ASSERT_NE(whole, nullptr);
  // EndedEarly is kept by the reader and not by the tree, so it can still be asked after the only
  // reference to the root is gone.
  whole->Release();
  EXPECT_FALSE(reader.EndedEarly());
}

// Counts read inside a record are bounded by the record's end, not the file's: the bytes after a
// record belong to other records.
TEST_F(TreeTest, BytesLeftFollowTheSerializatorsOwnBounds) {
  StrongRef<VectorFile> file(new VectorFile);
  file->Bytes().assign(100, 0);
  // From position 60 of 100 there are 40 bytes left: ten counts of 4 bytes fit exactly, while
  // eleven would need 44.
  file->Seek(60, Vyr::File::SEEK_FROM_START);
  EXPECT_EQ(file->BytesLeft(), 40);
  EXPECT_TRUE(file->CountFits(10, 4));
  EXPECT_FALSE(file->CountFits(11, 4));
  // Elements of no size need no bytes, so even the largest count fits. A check that divides by the
  // element size has to handle this case first.
  EXPECT_TRUE(file->CountFits(UINT64_MAX, 0));
  file->Seek(0, Vyr::File::SEEK_FROM_END);
  EXPECT_EQ(file->BytesLeft(), 0);

  file->Seek(60, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator limited(file.Get(), true);
  EXPECT_EQ(Vyr::BytesLeft(&limited), 40);
  // The limit is a position in the file and not a number of bytes: 70 - 60 leaves 10, too few for
  // 3 * 4 = 12. A limit of 50 lies behind the position, and the answer stops at 0.
  limited.SetReadLimit(70);
  EXPECT_EQ(Vyr::BytesLeft(&limited), 10);
  EXPECT_FALSE(Vyr::CountFits(&limited, 3, 4));
  limited.SetReadLimit(50);
  EXPECT_EQ(Vyr::BytesLeft(&limited), 0) << "never negative";

  // A record's Serialize sees the bytes up to its own end.
  struct Probe : Node {
    using Node::Node;
    // The bound is noted before any field is read. Probe is never looked up by name; the test
    // loads into an existing one, so the reader calls this override for the root's record.
    bool Serialize(Vyr::ObjectSerializator* s) override {
      if (s->IsLoading()) seen = Vyr::BytesLeft(s);
      return Node::Serialize(s);
    }
    int64_t seen = -1;
  };
  StrongRef<Node> root(new Node("root"));
  root->InsertObject(new Node("child"), 1);
  Bytes bytes = Save(root.Get());
  StrongRef<VectorFile> tree(new VectorFile);
  tree->Bytes() = bytes;
  StrongRef<Probe> probe(new Probe("root"));
  BasicSerializator reader(tree.Get());
  ASSERT_NE(reader.LoadHierarchy(probe.Get(), false, false), nullptr);
  // The root's record: the class name and id and name before it, its children after it.
  const int64_t before = 4 + 4 + 10 + 4 + 4 + 4 + 4;
  // The 34 bytes in front are the header, the class name with its length, the id, the name with
  // its length, and the size field. The root's fields take 13 bytes, while 73 remain up to the end
  // of the file, so a bound taken from the file would not pass the second check.
  EXPECT_GT(probe->seen, 0);
  EXPECT_LT(probe->seen, static_cast<int64_t>(bytes.size()) - before) << "the children's bytes are not the root's";

  // Without a file a serializator bounds its reads itself.
  struct NoFile : Vyr::ObjectSerializator {
    bool AddChild(Vyr::Object*, Vyr::VyrGroup) override { return false; }
    void DetachChildList() override {}
    bool IsLoading() override { return true; }
    uint8_t GetVersion() override { return 1; }
    // This is the answer that matters to the test; the other overrides are here because the class
    // could not be instantiated without them.
    Vyr::File* GetFile() override { return nullptr; }
    bool SerializeBytes(void*, uint32_t) override { return false; }
    bool SerializeBools(bool*, uint32_t) override { return false; }
    bool Serialize16(uint16_t*, uint32_t) override { return false; }
    bool Serialize32(uint32_t*, uint32_t) override { return false; }
    bool Serialize64(uint64_t*, uint32_t) override { return false; }
    bool SerializeString(std::string&) override { return false; }
    bool WriteObjectRef(Vyr::Object*) override { return false; }
    bool ReadObjectRef(Vyr::Object**) override { return false; }
  };
  StrongRef<NoFile> none(new NoFile);
  // The count stands for 8,000,000 bytes and still passes. With such a serializator a caller
  // cannot count on CountFits to turn away a large number.
  EXPECT_TRUE(Vyr::CountFits(none.Get(), 1000000, 8));
}

TEST(CrcTrailer, FoundByItsMarkerInTheLastSevenBytes) {
  // A trailer is the three letters CRC and four checksum bytes. With one present the payload is
  // the size minus 7, so 14 bytes give 7; without one the whole size counts as payload. The
  // checksum bytes here are filler, because the search goes by the marker alone.
  struct Case {
    const char* label;
    std::string bytes;
    bool present;
    int64_t payload;
  } cases[] = {
      {"empty", "", false, 0},
      {"six bytes", "abcdef", false, 6},
      {"only a trailer", std::string("CRC") + std::string(4, '\0'), true, 0},
      {"payload and trailer", std::string("vYr\1xyz") + "CRC" + std::string(4, '\7'), true, 7},
      {"marker one byte early", std::string("vYr\1xyzCRC") + std::string(5, '\7'), false, 15},
      {"no marker", "vYr\1 plain tree", false, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StrongRef<VectorFile> file(new VectorFile);
    file->Bytes().assign(c.bytes.begin(), c.bytes.end());
    // Starting in the middle shows that the search neither depends on the position nor moves it: a
    // file of 14 bytes is left at 7.
    file->Seek(static_cast<int>(c.bytes.size() / 2), Vyr::File::SEEK_FROM_START);
    Vyr::CrcTrailer trailer = Vyr::FindCrcTrailer(file.Get());
    EXPECT_EQ(trailer.present, c.present);
    EXPECT_EQ(trailer.payloadSize, c.payload);
    EXPECT_EQ(file->Seek(0, Vyr::File::SEEK_FROM_CURRENT), static_cast<int>(c.bytes.size() / 2));
  }
  EXPECT_FALSE(Vyr::FindCrcTrailer(nullptr).present);
}

TEST_F(TreeTest, HugeLengthsAndCountsAreBoundedByTheBytesLeft) {
  Bytes bytes = {'v', 'Y', 'r', 1};
  PutString(bytes, "SerialNode");
  PutU32(bytes, 1);
  PutString(bytes, "root");
  // The declared 9 bytes end right after the value, so the text length already lies outside the
  // record. Neither that length nor the child count after it may be used to size anything.
  PutU32(bytes, 4 + 1 + 4);  // version, value; the text length below claims 2 GB
  bytes.push_back(1);
  PutU32(bytes, 0);
  PutU32(bytes, 0x7FFFFFF0u);
  PutU32(bytes, 0xFFFFFFFFu);  // child count
  EXPECT_EQ(Load(bytes, true).Get(), nullptr);

  Bytes hugeRecord = {'v', 'Y', 'r', 1};
  PutString(hugeRecord, "SerialNode");
  PutU32(hugeRecord, 1);
  PutString(hugeRecord, "root");
  // The size field promises almost 4 GB, but the stream ends with it.
  PutU32(hugeRecord, 0xFFFFFFF0u);
  EXPECT_EQ(Load(hugeRecord, true).Get(), nullptr);

  // Here the very first length, that of the root's class name, is the largest a 32-bit field can
  // hold.
  Bytes hugeName = {'v', 'Y', 'r', 1};
  PutU32(hugeName, 0xFFFFFFFFu);
  EXPECT_EQ(Load(hugeName, true).Get(), nullptr);
}

TEST_F(TreeTest, ChildEntriesThatWouldMakeACycleAreIgnored) {
  // root -> kid, and kid's child entry names the root again (id 1): an object cannot hold its holder.
  auto record = [](Bytes& out, const std::string& name, uint32_t id) {
    PutString(out, "SerialShortNode");
    PutU32(out, id);
    PutString(out, name);
    PutU32(out, 8);
    PutU32(out, id * 10);
  };
  Bytes bytes = {'v', 'Y', 'r', 1};
  record(bytes, "root", 1);
  PutU32(bytes, 2);  // two entries: the kid, then the root itself
  PutU32(bytes, 2);
  PutU32(bytes, 1);
  record(bytes, "kid", 2);
  // Ids 1 and 2 have been read by now, so these entries have no record after them. Taking either
  // one would make a ring of references that could never fall to zero.
  PutU32(bytes, 2);  // the kid names the root and itself
  PutU32(bytes, 1);
  PutU32(bytes, 1);
  PutU32(bytes, 2);
  PutU32(bytes, 1);
  PutU32(bytes, 1);
  PutU32(bytes, 1);

  StrongRef<Vyr::Object> loaded = Load(bytes);
  Node* root = AsNode(loaded.Get());
  ASSERT_NE(root, nullptr);
  std::vector<Node*> kids = Kids(root, 1);
  ASSERT_EQ(kids.size(), 1u);
  EXPECT_EQ(kids[0]->GetName(), "kid");
  EXPECT_TRUE(Kids(kids[0], 1).empty());
  // Only the holder's reference is left, so neither the kid nor the root itself has taken hold of
  // the root.
  EXPECT_EQ(root->GetRefCount(), 1);
  EXPECT_TRUE(log->Contains("cannot be its own descendant"));
}

TEST_F(TreeTest, AChildThatNoGroupTakesIsDestroyed) {
  Bytes bytes = {'v', 'Y', 'r', 1};
  auto record = [](Bytes& out, const std::string& cls, const std::string& name, uint32_t id, uint32_t size) {
    PutString(out, cls);
    PutU32(out, id);
    PutString(out, name);
    PutU32(out, size);
    // The count starts at 4 because the size field is part of the size: a box with size 4 gets no
    // field bytes, a node with size 8 gets four zeros for its value.
    for (uint32_t i = 4; i < size; ++i) out.push_back(0);
  };
  record(bytes, "SerialSingleBox", "box", 1, 4);
  PutU32(bytes, 2);
  PutU32(bytes, 2);
  PutU32(bytes, 0);
  record(bytes, "SerialShortNode", "first", 2, 8);
  PutU32(bytes, 0);
  PutU32(bytes, 3);
  PutU32(bytes, 0);  // the single group is full: this one is refused
  record(bytes, "SerialShortNode", "second", 3, 8);
  PutU32(bytes, 0);

  int live = SerialTest::g_liveNodes;
  StrongRef<Vyr::Object> loaded = Load(bytes);
  auto* box = Vyr::Cast<SingleBox>(loaded.Get());
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->one.Get(), nullptr);
  EXPECT_EQ(box->one.Get()->GetName(), "first");
  // A box is not part of this count, so the one extra node is first. The refused second node has
  // no holder and must be gone.
  EXPECT_EQ(SerialTest::g_liveNodes, live + 1);
}

TEST_F(TreeTest, ARecordReusingAnIdAlreadyReadIsSkippedAndTheFirstIsStillFreed) {
  // The box's single group takes "first"; "second" is refused and so orphaned; a damaged record
  // then claims the orphan's id. The orphan must still be found and freed.
  Bytes bytes = {'v', 'Y', 'r', 1};
  auto record = [](Bytes& out, const std::string& cls, const std::string& name, uint32_t id, uint32_t size) {
    PutString(out, cls);
    PutU32(out, id);
    PutString(out, name);
    PutU32(out, size);
    for (uint32_t i = 4; i < size; ++i) out.push_back(0);
  };
  record(bytes, "SerialSingleBox", "box", 1, 4);
  PutU32(bytes, 3);
  for (uint32_t entry : {2u, 3u, 4u}) {
    PutU32(bytes, entry);
    PutU32(bytes, 0);
    // The third entry announces id 4, so the reader expects a record after it, but that record
    // claims id 3. If it replaced the earlier object in the reader's table, nothing would lead to
    // second any more.
    record(bytes, "SerialShortNode", entry == 2 ? "first" : entry == 3 ? "second" : "again", entry == 4 ? 3 : entry, 8);
    PutU32(bytes, 0);
  }

  int live = SerialTest::g_liveNodes;
  StrongRef<Vyr::Object> loaded = Load(bytes);
  auto* box = Vyr::Cast<SingleBox>(loaded.Get());
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->one.Get(), nullptr);
  EXPECT_EQ(box->one.Get()->GetName(), "first");
  EXPECT_EQ(SerialTest::g_liveNodes, live + 1);
  EXPECT_TRUE(log->Contains("a second record with id 3 is skipped"));
}

TEST_F(TreeTest, DeepNestingEndsTheLoadInsteadOfTheStack) {
  // Each record has one child, the next id, up to 3000 levels. The last entry names id 3001 and
  // the stream ends there, but the depth limit has to stop the reader long before that.
  Bytes bytes = {'v', 'Y', 'r', 1};
  for (uint32_t id = 1; id <= 3000; ++id) {
    PutString(bytes, "SerialShortNode");
    PutU32(bytes, id);
    PutString(bytes, "n");
    PutU32(bytes, 8);
    PutU32(bytes, 0);
    PutU32(bytes, 1);
    PutU32(bytes, id + 1);
    PutU32(bytes, 1);
  }
  StrongRef<Vyr::Object> loaded = Load(bytes, true);
  ASSERT_NE(loaded.Get(), nullptr);
  int depth = 0;
  for (Node* node = AsNode(loaded.Get()); node && !Kids(node, 1).empty(); node = Kids(node, 1)[0]) ++depth;
  // The loop counts the steps from parent to child, and a chain of kMaxDepth nodes has one step
  // fewer. What was read above the limit is kept, so the load does not return null.
  EXPECT_EQ(depth, BasicSerializator::kMaxDepth - 1);
}

TEST_F(TreeTest, ATreeTheReaderCouldNotReadWholeFailsToSave) {
  // A chain as deep as the reader goes comes back whole; one record more and nothing is saved.
  StrongRef<Node> root(new Node("level1"));
  // The root is level 1, so the loop ends with exactly kMaxDepth nodes in the chain. An error of
  // one in either the writer's limit or the reader's would show here.
  Node* deepest = root.Get();
  for (int level = 2; level <= BasicSerializator::kMaxDepth; ++level) {
    auto* next = new Node("level" + std::to_string(level));
    deepest->InsertObject(next, 1);
    deepest = next;
  }
  StrongRef<Vyr::Object> loaded = Load(Save(root.Get()));
  ASSERT_NE(loaded.Get(), nullptr);
  int levels = 1;
  Node* node = AsNode(loaded.Get());
  for (; !Kids(node, 1).empty(); node = Kids(node, 1)[0]) ++levels;
  EXPECT_EQ(levels, BasicSerializator::kMaxDepth);
  EXPECT_EQ(node->GetName(), "level" + std::to_string(BasicSerializator::kMaxDepth));
  loaded.Reset();

  // The writer has to refuse what the reader would cut off; otherwise a save would report success
  // and lose the deepest node. Duplicate saves first, so it fails in the same way.
  deepest->InsertObject(new Node("one too many"), 1);
  Save(root.Get(), false);
  EXPECT_TRUE(log->Contains("BasicSerializator::SaveObjectRecursive(one too many/SerialNode) -> Object tree nested "
                            "too deeply"));
  EXPECT_TRUE(log->Contains("BasicSerializator::SaveHierarchy(level1/SerialNode) -> Failed"));
  EXPECT_EQ(root->Duplicate("copy"), nullptr);
}

// Thousands of records, strings across the reader's buffer boundaries and a block larger than it:
// every field and reference comes back, and the file is left right after the tree.
TEST_F(TreeTest, LargeTreesKeepEveryFieldAndReference) {
  // Makes 60 branches and 60 * 50 = 3000 leaves, 3060 nodes without the root. Each branch stands
  // in the list directly before its own leaves.
  constexpr int kBranches = 60, kLeaves = 50;
  StrongRef<Node> root(new Node("root"));
  std::vector<Node*> all;
  for (int b = 0; b < kBranches; ++b) {
    auto* branch = new Node("b" + std::to_string(b));
    root->InsertObject(branch, 1);
    all.push_back(branch);
    for (int l = 0; l < kLeaves; ++l) {
      auto* leaf = new Node("b" + std::to_string(b) + "l" + std::to_string(l));
      branch->InsertObject(leaf, 1);
      all.push_back(leaf);
    }
  }
  // Values and texts depend on the index, so records that change places are noticed. The highest
  // value is 3059 * 7919 = 24224221, well within 32 bits. Text lengths run from 0 to 96, which
  // moves the strings to ever different offsets in the reader's buffer.
  for (size_t i = 0; i < all.size(); ++i) {
    all[i]->value = static_cast<int32_t>(i * 7919);
    all[i]->text = std::string(i % 97, static_cast<char>('a' + i % 26));
    // Every third refers ahead, to a record not read yet; the rest back, or to the root.
    all[i]->ref = i % 3 == 0 ? all[(i + 101) % all.size()] : i % 3 == 1 ? all[i / 2] : root.Get();
  }
  all[1234]->text.assign(100000, 'z');
  StrongRef<Vyr::Object> loaded = LoadBeforeMoreData(Save(root.Get()));
  ASSERT_NE(loaded.Get(), nullptr);

  // Loading turns the order within each group around, so originals and copies are matched by their
  // unique names and not by index. The size check below fails if a record got lost.
  std::map<std::string, Node*> byName;
  for (Node* branch : Kids(AsNode(loaded.Get()), 1)) {
    byName[branch->GetName()] = branch;
    for (Node* leaf : Kids(branch, 1)) byName[leaf->GetName()] = leaf;
  }
  ASSERT_EQ(byName.size(), all.size());
  for (Node* original : all) {
    SCOPED_TRACE(original->GetName());
    Node* copy = byName[original->GetName()];
    EXPECT_EQ(copy->value, original->value);
    EXPECT_EQ(copy->text, original->text);
    ASSERT_NE(copy->ref, nullptr);
    std::string target = original->ref == root.Get() ? "root" : original->ref->GetName();
    EXPECT_EQ(copy->ref->GetName(), target);
  }
  EXPECT_EQ(SerialTest::g_afterLoads.size(), all.size() + 1);
  EXPECT_EQ(SerialTest::g_afterLoads.back(), "root");
}

TEST_F(TreeTest, AfterLoadFollowsAscendingIdsWhateverTheOrderOfTheRecords) {
  auto record = [](Bytes& out, const std::string& name, uint32_t id) {
    PutString(out, "SerialShortNode");
    PutU32(out, id);
    PutString(out, name);
    PutU32(out, 8);
    PutU32(out, id);
  };
  Bytes bytes = {'v', 'Y', 'r', 1};
  // The root's id 5 lies between those of its children, while the records come as 9, 2, 7. Calls
  // in stream order would begin with nine, and calls by id alone would put the root second; the
  // rule is ascending ids with the root held back.
  record(bytes, "root", 5);
  PutU32(bytes, 3);
  for (auto [id, name] : {std::pair<uint32_t, const char*>{9, "nine"}, {2, "two"}, {7, "seven"}}) {
    PutU32(bytes, id);
    PutU32(bytes, 1);
    record(bytes, name, id);
    PutU32(bytes, 0);
  }
  StrongRef<Vyr::Object> loaded = Load(bytes);
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_EQ(SerialTest::g_afterLoads, (std::vector<std::string>{"two", "seven", "nine", "root"}));
}

// Ids need not be counters: streams of the original writer use aligned addresses, in descending
// order, and a stream may mix small and large ids. Many records refer to one another.
TEST_F(TreeTest, AnyIdsResolveEveryReference) {
  // In the mixed case k = 1 gives 4 and k = 3 gives 10, while even numbers give ids just below
  // 0x0A000000. The last case runs from 1047076 to 1050076 and so crosses 1048576. Within each
  // case no id occurs twice.
  constexpr uint32_t kKids = 3000;
  struct Case {
    const char* what;
    uint32_t (*id)(uint32_t k);
  };
  const Case cases[] = {
      {"aligned addresses", [](uint32_t k) { return 0x0A000000u - 16 * k; }},
      {"small and large mixed", [](uint32_t k) { return k % 2 ? 3 * k + 1 : 0x0A000000u - 16 * k; }},
      {"either side of a million", [](uint32_t k) { return (1u << 20) - kKids / 2 + k; }},
  };
  auto node = [](Bytes& out, const std::string& name, uint32_t own, uint32_t ref) {
    PutString(out, "SerialNode");
    PutU32(out, own);
    PutString(out, name);
    PutU32(out, 4 + 1 + 4 + 4 + 4);
    out.push_back(1);
    // With its own id as its value, a node can be recognised after loading, when ids are no longer
    // visible. Following a reference and reading the value there shows which record it was
    // resolved to.
    PutU32(out, own);  // the value: the node's own id
    PutString(out, "");
    PutU32(out, ref);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SerialTest::g_afterLoads.clear();
    Bytes bytes = {'v', 'Y', 'r', 1};
    node(bytes, "root", c.id(0), 0);
    // One entry more than there are kids, for the repeated first child at the end.
    PutU32(bytes, kKids + 1);
    std::map<uint32_t, std::string> byId = {{c.id(0), "root"}};
    for (uint32_t k = 1; k <= kKids; ++k) {
      PutU32(bytes, c.id(k));
      PutU32(bytes, 1);
      // Each refers to the next one, not read yet, the last one to the root.
      node(bytes, "k" + std::to_string(k), c.id(k), k == kKids ? c.id(0) : c.id(k + 1));
      PutU32(bytes, 0);
      byId[c.id(k)] = "k" + std::to_string(k);
    }
    // The first child listed again: the same object, not a second record.
    PutU32(bytes, c.id(1));
    // The repeat names group 0, so k1 ends up in two groups of the same parent, and group 1 still
    // has exactly 3000 members.
    PutU32(bytes, 0);
    StrongRef<Vyr::Object> loaded = Load(bytes);
    Node* root = AsNode(loaded.Get());
    ASSERT_NE(root, nullptr);
    std::vector<Node*> kids = Kids(root, 1);
    ASSERT_EQ(kids.size(), kKids);
    for (Node* kid : kids) {
      // The number is taken back out of the name: k17 gives 17.
      uint32_t k = static_cast<uint32_t>(std::stoul(kid->GetName().substr(1)));
      ASSERT_NE(AsNode(kid->ref), nullptr) << kid->GetName();
      EXPECT_EQ(static_cast<uint32_t>(AsNode(kid->ref)->value), k == kKids ? c.id(0) : c.id(k + 1)) << kid->GetName();
    }
    std::vector<Node*> any = Kids(root, 0);
    ASSERT_EQ(any.size(), 1u);
    EXPECT_EQ(any[0]->GetName(), "k1");
    // AfterLoad in ascending id order, the root last.
    std::vector<std::string> expected;
    // The map is sorted by id, which gives the expected order directly. The root is added last
    // even in the third case, where its id is the smallest of all.
    for (const auto& [id, name] : byId)
      if (name != "root") expected.push_back(name);
    expected.push_back("root");
    EXPECT_EQ(SerialTest::g_afterLoads, expected);
  }
}

// Records of several classes in a row and two of a class the reader does not know, one after the
// other: each record is made of its own class, and each unknown one is reported.
TEST_F(TreeTest, ConsecutiveRecordsOfDifferentClassesKeepTheirClasses) {
  StrongRef<Node> root(new Node("root"));
  const char* classes[] = {"node", "other", "other", "gone", "gone", "node", "other"};
  // Counting down while inserting at the front makes the list, and so the stream, follow the array
  // from node0 to other6.
  for (int i = 6; i >= 0; --i) {
    std::string kind = classes[i];
    Node* child = kind == "node" ? new Node(kind + std::to_string(i)) : new OtherNode(kind + std::to_string(i));
    root->InsertObject(child, 1);
  }
  Bytes bytes = Save(root.Get());
  // Both "gone" records stand for a class the reader does not know: the last letter of the class
  // name before each (then the id and the name's length) is changed.
  for (const std::string name : {"gone3", "gone4"}) {
    // Patch would change the first SerialOtherNode, which belongs to other1, so the search goes by
    // the node's name. Before that name lie its 4-byte length and the 4-byte id, which puts the
    // last letter of the class name 9 bytes back.
    auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    ASSERT_EQ(*(at - 9), 'e');
    *(at - 9) = 'a';
  }
  StrongRef<Vyr::Object> loaded = Load(bytes);
  Node* copy = AsNode(loaded.Get());
  ASSERT_NE(copy, nullptr);
  std::vector<std::string> got;
  for (Node* kid : Kids(copy, 1))
    got.push_back(kid->GetName() + (Vyr::Cast<OtherNode>(kid) ? ":other" : ":node"));
  // Read in list order, each taken at the front of the group.
  EXPECT_EQ(got, (std::vector<std::string>{"other6:other", "node5:node", "other2:other", "other1:other", "node0:node"}));
  EXPECT_EQ(log->Count("Could not find class <SerialOtherNoda> defined in stream"), 2u);
}

TEST_F(TreeTest, AnObjectThatReadsTheFileItselfFindsItAtItsFields) {
  StrongRef<SerialTest::FileNode> root(new SerialTest::FileNode("root"));
  // The four bytes of this value all differ, so a read that starts at the wrong place or in the
  // wrong byte order cannot give the same number.
  root->value = 0x01020304;
  root->text = "outer";
  auto* kid = new SerialTest::FileNode("kid");
  kid->value = -9;
  kid->text = "inner";
  root->InsertObject(kid, 1);
  auto* plain = new Node("plain");
  plain->text = "after";
  root->InsertObject(plain, 1);
  // The nodes take their fields from the file directly, so a reader that buffers must set the file
  // position before each one and pick it up again afterwards. The kid, the plain node behind it
  // and the data after the tree show whether it does.
  StrongRef<Vyr::Object> loaded = LoadBeforeMoreData(Save(root.Get()));
  auto* copy = Vyr::Cast<SerialTest::FileNode>(loaded.Get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->value, 0x01020304);
  EXPECT_EQ(copy->text, "outer");
  std::vector<Node*> kids = Kids(copy, 1);
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_EQ(kids[0]->GetName(), "kid");  // front insertion: the last written comes first
  EXPECT_EQ(kids[0]->value, -9);
  EXPECT_EQ(kids[0]->text, "inner");
  EXPECT_EQ(kids[1]->text, "after");
}

// A growing file that counts the reads asked of it.
class CountingFile : public VectorFile {
 public:
  int Read(void* buffer, int count) override {
    // Each call counts once, however many bytes it brings, so the count tells how often the reader
    // went to the file.
    ++reads;
    return VectorFile::Read(buffer, count);
  }
  int reads = 0;
};

TEST_F(TreeTest, BytesLeftAreTheRecordsOwnAndAskingKeepsTheReadsInTheWindow) {
  StrongRef<SerialTest::LeftNode> root(new SerialTest::LeftNode("root"));
  root->text = "twelve bytes";
  auto* kid = new SerialTest::LeftNode("kid");
  kid->text = "four";
  root->InsertObject(kid, 1);
  Bytes bytes = Save(root.Get());
  StrongRef<CountingFile> file(new CountingFile);
  file->Bytes() = bytes;
  // With 100 bytes more in the file, an answer taken from the file's end would be far above the
  // expected 25 for the root and 17 for the kid.
  file->Bytes().resize(bytes.size() + 100, 0);  // more data after the tree
  SerialTest::g_bytesLeft.clear();
  BasicSerializator reader(file.Get());
  // No reference is requested for the caller this time, so the holder takes the object without a
  // Release after it.
  StrongRef<Vyr::Object> loaded(reader.LoadHierarchy(nullptr, false, false));
  ASSERT_NE(loaded.Get(), nullptr);
  // Each record's fields: version 1, value 4, text 4 + length, reference 4; its group writes nothing.
  EXPECT_EQ(SerialTest::g_bytesLeft, (std::vector<int64_t>{1 + 4 + 4 + 12 + 4, 0, 1 + 4 + 4 + 4 + 4, 0}));
  EXPECT_EQ(file->reads, 1) << "the whole tree came through one fill of the window";
}

// ---- the checksum trailer ----

TEST(Crc, CheckValueAndRunningForm) {
  const char digits[] = "123456789";
  // 0xCBF43926 is the well-known CRC-32 check value for these nine digits.
  EXPECT_EQ(Vyr::CRC32(digits, 9, 0xFFFFFFFFu, true), 0xCBF43926u);
  // With false as the last argument the final inversion is left out, so the result can be the
  // starting value for the next piece. Cutting the digits into 4 and 5 must give the same end
  // value, whether the last call inverts it or the caller does.
  uint32_t running = Vyr::CRC32(digits, 4, 0xFFFFFFFFu, false);
  EXPECT_EQ(Vyr::CRC32(digits + 4, 5, running, true), 0xCBF43926u);
  EXPECT_EQ(~Vyr::CRC32(digits + 4, 5, running, false), 0xCBF43926u);

  StrongRef<VectorFile> file(new VectorFile);
  file->Write(digits, 9);
  EXPECT_EQ(file->CalcCRC(), 0xCBF43926u);
  // Writing left the position at 9, the end of the data. CalcCRC still covers the file from its
  // start and puts the position back.
  EXPECT_EQ(file->Seek(0, Vyr::File::SEEK_FROM_CURRENT), 9);
}

TEST_F(TreeTest, CheckCrcCases) {
  StrongRef<VectorFile> file(new VectorFile);
  BasicSerializator serializator(file.Get());

  file->Write("abcdef", 6);
  EXPECT_FALSE(serializator.CheckCRC()) << "six bytes or fewer";
  file->Write("ghij", 4);
  file->Seek(2, Vyr::File::SEEK_FROM_START);
  // Ten bytes are enough for a trailer, but the last seven do not begin with the marker. The file
  // is accepted with a note in the log, so a true result alone does not prove that a checksum was
  // compared.
  EXPECT_TRUE(serializator.CheckCRC()) << "no trailer is accepted";
  EXPECT_TRUE(log->Contains("NO MARKER"));
  EXPECT_EQ(file->Seek(0, Vyr::File::SEEK_FROM_CURRENT), 2);

  file->Seek(0, Vyr::File::SEEK_FROM_END);
  serializator.WriteCRC();
  // 10 bytes of payload, 3 of marker and 4 of checksum. The position is left behind the trailer.
  EXPECT_EQ(file->Seek(0, Vyr::File::SEEK_FROM_CURRENT), 17);
  ASSERT_EQ(file->Bytes().size(), 17u);
  EXPECT_EQ(std::memcmp(file->Bytes().data() + 10, "CRC", 3), 0);
  EXPECT_TRUE(serializator.CheckCRC());
  // Changes one bit of the payload, turning e into d, while the trailer stays intact, so only the
  // comparison of checksums can notice it.
  file->Bytes()[4] ^= 1;
  EXPECT_FALSE(serializator.CheckCRC());

  BasicSerializator none(nullptr);
  none.WriteCRC();
  EXPECT_TRUE(log->Contains("Could not wrire CRC"));
  EXPECT_FALSE(none.CheckCRC());
}

TEST(BasicSerializatorClass, IsRegisteredWithADefaultFactoryOnly) {
  Vyr::Class* cls = Vyr::Class::FindClass("BasicSerializator");
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(cls->IsKindOf(Vyr::ObjectSerializator::StaticClass()));
  // The class is known by name but cannot be made with an object name; only the factory without
  // arguments gives an instance. That instance comes with a reference of its own, which the
  // Release at the end drops.
  EXPECT_EQ(cls->CreateObjInstance("x"), nullptr);
  Vyr::RefObj* made = cls->CreateRefInstance();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(Vyr::Cast<Vyr::ObjectSerializator>(made), nullptr);
  made->Release();
}

}  // namespace
