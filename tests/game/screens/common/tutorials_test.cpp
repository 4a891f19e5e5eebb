/*
 * Checks the tutorial records and the manager that holds them. Records are saved to bytes and read
 * back, once with the version byte altered, and the skippable switch is set through its text
 * property. The manager test writes record files to disk through the fixture, queues the load
 * tasks on a loader layer, starts and joins it, and only then looks tutorials up by name and kind.
 * A new file followed by a reload then shows that the groups follow the folders.
 */
#include "game/screens/common/tutorial_class.h"
#include "game/screens/common/tutorial_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/app_loader_layer.h"
#include "engine/core/property.h"
#include "tests/game/rules/content/content_fixture.h"

namespace {

using ContentTest::LoadTree;
using ContentTest::SaveTree;
using Vyr::StrongRef;

class TutorialsTest : public ContentTest::ContentFixture {
 protected:
  void WriteTutorial(const std::string& folder, const std::string& name, const std::string& content,
                     const std::string& followUp = "") {
    // The record's own name and its file name are the same, so a lookup by name later finds the
    // file written here.
    StrongRef<DskTutorialClass> tutorial(new DskTutorialClass(name));
    tutorial->contentPath = content;
    tutorial->followUp = followUp;
    ContentTest::WriteDiskFile(ContentTest::fs::path("dsk") / folder / (name + ".vyr"), SaveTree(tutorial.Get()));
  }
};

TEST_F(TutorialsTest, ARecordKeepsItsFieldsAndOnlyVersionOneLoads) {
  StrongRef<DskTutorialClass> tutorial(new DskTutorialClass("battle"));
  tutorial->contentPath = "frames\\tutorials\\battle.vyr";
  tutorial->followUp = "monster_features";
  tutorial->skippable = false;
  std::vector<uint8_t> bytes = SaveTree(tutorial.Get());
  // Every field was given a value other than its default where that matters: skippable starts on,
  // so reading false back proves it was stored.
  auto loaded = ContentTest::Adopt<DskTutorialClass>(LoadTree(bytes));
  DskTutorialClass* copy = loaded.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "battle");
  EXPECT_EQ(copy->contentPath, tutorial->contentPath);
  EXPECT_EQ(copy->followUp, "monster_features");
  EXPECT_FALSE(copy->skippable);

  // The record opens with its version byte, the skippable byte and the content path's length.
  std::vector<uint8_t> record = {1, 0, static_cast<uint8_t>(tutorial->contentPath.size()), 0, 0, 0};
  // The path is 27 characters long, so the bytes looked for are 1, 0, 27, 0, 0, 0, and the match
  // starts on the version byte.
  auto at = std::search(bytes.begin(), bytes.end(), record.begin(), record.end());
  ASSERT_NE(at, bytes.end());
  for (uint8_t version : {0, 2}) {
    // Each round alters a new copy, so one byte alone differs from the bytes that loaded above.
    std::vector<uint8_t> changed = bytes;
    changed[static_cast<size_t>(at - bytes.begin())] = version;
    auto refused = ContentTest::Adopt<Vyr::Object>(LoadTree(changed));
    EXPECT_EQ(refused.Get(), nullptr) << int(version);
  }
}

TEST_F(TutorialsTest, SkippableReadsAnyNumberAboveZeroAsOn) {
  StrongRef<DskTutorialClass> tutorial(new DskTutorialClass("t"));
  Vyr::ValueProperty* property = tutorial->GetClass()->FindValueProperty("Skippable");
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->GetText(tutorial.Get()), "1");
  // The text is read as a signed number: -1 gives off, not on.
  const std::pair<const char*, bool> cases[] = {{"0", false}, {"7", true}, {"-1", false}, {"1", true}};
  for (const auto& [text, on] : cases) {
    EXPECT_TRUE(property->SetText(tutorial.Get(), text));
    EXPECT_EQ(tutorial->skippable, on) << text;
    // The number itself is not kept, so 7 reads back as 1.
    EXPECT_EQ(property->GetText(tutorial.Get()), on ? "1" : "0");
  }
}

TEST_F(TutorialsTest, TheManagerLoadsBothFoldersOnTheWorkerAndLooksUpByKind) {
  WriteTutorial("tutorials/full", "battle", "frames\\tutorial_battle.vyr", "communication");
  WriteTutorial("tutorials/full", "torments", "frames\\tutorial_torments.vyr");
  WriteTutorial("tutorials/contextual", "influence", "objects\\influence_tip.vyr");
  EXPECT_EQ(DskTutorialManager::GetFolder(DskTutorialManager::FULL), "tutorials\\full");
  EXPECT_EQ(DskTutorialManager::GetFolder(DskTutorialManager::CONTEXTUAL), "tutorials\\contextual");

  StrongRef<DskTutorialManager> manager(new DskTutorialManager("Tutorials"));
  EXPECT_EQ(DskTutorialManager::Instance(), manager.Get());
  StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  manager->QueueLoadTasks(layer.Get());
  // One task for each file: two full tutorials and one contextual.
  EXPECT_EQ(layer->GetTaskCount(), 3);
  layer->Start();
  // The groups are filled by the worker, so they are read only after the join.
  layer->Join();
  EXPECT_EQ(manager->Full().Members().size(), 2u);
  EXPECT_EQ(manager->Contextual().Members().size(), 1u);

  DskTutorialClass* battle = manager->FindTutorial("battle", DskTutorialManager::FULL);
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->followUp, "communication");
  EXPECT_EQ(manager->FindTutorial("battle", DskTutorialManager::CONTEXTUAL), nullptr);
  EXPECT_NE(manager->FindTutorial("influence", DskTutorialManager::CONTEXTUAL), nullptr);
  EXPECT_EQ(manager->FindTutorial("influence", DskTutorialManager::FULL), nullptr);
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  // A reload reads the folders again into emptied groups.
  WriteTutorial("tutorials/contextual", "locations", "objects\\locations_tip.vyr");
  manager->ReloadAll();
  // Still 2, not 4: the files already loaded are not added a second time.
  EXPECT_EQ(manager->Full().Members().size(), 2u);
  EXPECT_EQ(manager->Contextual().Members().size(), 2u);
}

}  // namespace
