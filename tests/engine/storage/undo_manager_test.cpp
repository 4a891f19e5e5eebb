/*
 * Captures an object's state in an UndoManager, changes the object and checks what undo and redo
 * bring back. CaptureUndo stores a serialized state and moves the index to it; RestoreUndo(false)
 * loads the entry at the index and steps back, while RestoreUndo(true) steps forward and loads. An
 * index of -1 means nothing is left to undo. Entries hold their object weakly, so the tests'
 * strong references keep it alive.
 */
#include "engine/storage/undo_manager.h"

#include <gtest/gtest.h>

#include "tests/engine/storage/tree_test_classes.h"
#include "tests/support/fresh_root.h"

namespace {

using SerialTest::FailNode;
using SerialTest::Node;
using Vyr::StrongRef;

class UndoTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    undo = new Vyr::UndoManager;
    node = new Node("edited");
  }
  StrongRef<Vyr::UndoManager> undo;
  StrongRef<Node> node;
};

TEST_F(UndoTest, UndoAndRedoWalkTheHistory) {
  node->value = 1;
  node->text = "one";
  undo->CaptureUndo(node.Get());
  node->value = 2;
  node->text = "two";
  undo->CaptureUndo(node.Get());
  node->value = 3;
  EXPECT_EQ(undo->GetCurrentIndex(), 1);

  EXPECT_EQ(undo->RestoreUndo(false), node.Get());
  EXPECT_EQ(node->value, 2);
  // The count includes the entry just restored.
  EXPECT_TRUE(log->Contains("Undo restored (remaining undo history = 2)"));
  EXPECT_EQ(undo->RestoreUndo(false), node.Get());
  EXPECT_EQ(node->value, 1);
  EXPECT_EQ(node->text, "one");
  EXPECT_EQ(undo->GetCurrentIndex(), -1);

  EXPECT_EQ(undo->RestoreUndo(false), nullptr);
  EXPECT_TRUE(log->Contains("Undo history is empty"));
  EXPECT_EQ(undo->GetCurrentIndex(), -1);

  // Redo steps from -1 to entry 0, which again holds 1. The live value 3 was never captured, so
  // redo ends at 2.
  EXPECT_EQ(undo->RestoreUndo(true), node.Get());
  EXPECT_EQ(node->value, 1);
  EXPECT_TRUE(log->Contains("Redo restored (remaining redo history = 2)"));
  EXPECT_EQ(undo->RestoreUndo(true), node.Get());
  EXPECT_EQ(node->value, 2);
  EXPECT_EQ(node->text, "two");
  EXPECT_EQ(undo->RestoreUndo(true), nullptr);
  EXPECT_TRUE(log->Contains("Redo history is empty"));
  EXPECT_EQ(SerialTest::g_afterLoads.back(), "edited");
}

TEST_F(UndoTest, HistoryKeepsThirtyEntries) {
  for (int i = 1; i <= 31; ++i) {
    node->value = i;
    undo->CaptureUndo(node.Get());
  }
  // The 31st capture pushes out the oldest, so the entries hold the values 2 to 31.
  EXPECT_EQ(undo->GetHistorySize(), 30);
  EXPECT_EQ(undo->GetCurrentIndex(), 29);
  int restores = 0;
  while (undo->RestoreUndo(false)) ++restores;
  EXPECT_EQ(restores, 30);
  EXPECT_EQ(node->value, 2) << "the first capture was dropped";
}

TEST_F(UndoTest, CaptureAfterUndoDropsTheRedoBranch) {
  undo->CaptureUndo(node.Get());
  undo->CaptureUndo(node.Get());
  undo->RestoreUndo(false);
  // The undo left index 0, so this capture replaces entry 1 and the size stays 2.
  undo->CaptureUndo(node.Get());
  EXPECT_EQ(undo->GetHistorySize(), 2);
  EXPECT_EQ(undo->GetCurrentIndex(), 1);
  EXPECT_EQ(undo->RestoreUndo(true), nullptr);
}

TEST_F(UndoTest, EmptyHistoryAndFailedCaptures) {
  EXPECT_EQ(undo->RestoreUndo(false), nullptr);
  // This message is for a history with no entries; one that has entries but none left to undo logs
  // "Undo history is empty".
  EXPECT_TRUE(log->Contains("Undo/redo history is empty"));
  undo->CaptureUndo(nullptr);
  EXPECT_EQ(undo->GetHistorySize(), 0);

  StrongRef<FailNode> failing(new FailNode("failing"));
  failing->failSave = true;
  undo->CaptureUndo(failing.Get());
  EXPECT_EQ(undo->GetHistorySize(), 0);
  EXPECT_EQ(undo->GetCurrentIndex(), -1);
  EXPECT_TRUE(log->Contains("UndoManager::CaptureUndo -> failing serialization failed"));
}

TEST_F(UndoTest, AnEntryWhoseObjectDiedIsDropped) {
  StrongRef<Node> other(new Node("other"));
  undo->CaptureUndo(node.Get());
  undo->CaptureUndo(other.Get());
  other.Reset();
  // A dead object's entry gives nullptr and is removed; the call does not go on to the next entry.
  EXPECT_EQ(undo->RestoreUndo(false), nullptr);
  EXPECT_TRUE(log->Contains("Undo not possible (object no longer available). Remaining history: 1"));
  EXPECT_EQ(undo->GetHistorySize(), 1);
  EXPECT_EQ(undo->RestoreUndo(false), node.Get());
}

TEST_F(UndoTest, ReferencesAreKeptWeakly) {
  StrongRef<Node> target(new Node("target"));
  node->ref = target.Get();
  undo->CaptureUndo(node.Get());
  node->ref = nullptr;
  undo->RestoreUndo(false);
  EXPECT_EQ(node->ref, target.Get());

  undo->CaptureUndo(node.Get());
  target.Reset();
  // A value other than nullptr, so that the check below can pass only if the restore cleared it.
  node->ref = node.Get();
  undo->RestoreUndo(false);
  EXPECT_EQ(node->ref, nullptr) << "the referenced object is gone";
}

TEST(UndoManagerClass, IsRegisteredWithADefaultFactory) {
  Vyr::Class* cls = Vyr::Class::FindClass("UndoManager");
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(cls->IsKindOf(Vyr::ObjectSerializator::StaticClass()));
  Vyr::RefObj* made = cls->CreateRefInstance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Vyr::Cast<Vyr::UndoManager>(made)->GetHistorySize(), 0);
  made->Release();
}

}  // namespace
