// The sample hero as the game's loader reads it: its class, look, companion and artifacts load on
// the loader thread without a warning, the companion validates against the loaded cards, and every
// text is found.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/app_loader_layer.h"
#include "game/content/artifact_class.h"
#include "game/content/card_manager.h"
#include "game/content/character_class.h"
#include "game/content/character_look.h"
#include "game/content/companion_class.h"
#include "game/content/manager_helper.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;
using Vyr::StrongRef;

// Builds the sample content into a scratch folder, makes that folder the working directory and
// loads it through five managers that share one loader layer. The test queues each manager's
// tasks, runs them between Start and Join, then follows the links between the loaded objects:
// class to look, companion to cards, artifacts and look. The fixture's log gathers what loading
// reports; Problems() filters it, and the last check expects nothing left. The working directory
// belongs to the whole process, so SetUp saves it and TearDown puts it back.
class DskHeroContentTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    // Saved before anything can fail: GoogleTest calls TearDown even when the assertion below ends
    // SetUp early, and TearDown needs a path to return to.
    previous_ = fs::current_path();
    FreshRootTest::SetUp();
    folder_ = VyrTest::MakeScratchFolder("dsk_hero_content");
    std::string error;
    // A failed ASSERT in SetUp also makes GoogleTest skip the test body, so no check runs against
    // a half-built folder.
    ASSERT_TRUE(Vyr::Content::BuildDskContent(folder_.string(), error)) << error;
    fs::current_path(folder_);
    // Drops what the root and the build logged, so Problems() reports on the test's own steps.
    log->lines.clear();
  }
  void TearDown() override {
    // The base cleans up while the scratch folder is still current; the old directory comes back
    // last.
    FreshRootTest::TearDown();
    fs::current_path(previous_);
  }
  // Picks the log lines that hold a warning or error mark anywhere in them. Returning the lines
  // rather than a count lets a failed comparison print them.
  Names Problems() const {
    Names out;
    for (const std::string& line : log->lines)
      if (line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) out.push_back(line);
    return out;
  }
  // A text counts as found when it lacks the table's "String not found:" marker and is not empty.
  // Both are EXPECTs, so one missing text does not hide the next.
  static void ExpectText(const std::string& text) {
    EXPECT_EQ(text.find("String not found:"), std::string::npos) << text;
    EXPECT_FALSE(text.empty());
  }

  fs::path folder_;
  fs::path previous_;
};

TEST_F(DskHeroContentTest, TheLoaderReadsTheHeroItsLookCompanionAndArtifacts) {
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
  StrongRef<DskCharacterManager> characters(new DskCharacterManager("Characters"));
  StrongRef<DskCharacterLookManager> looks(new DskCharacterLookManager("Outfits"));
  StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  StrongRef<DskCompanionManager> companions(new DskCompanionManager("Companions"));
  StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  // The rows' order is the order of queueing. The cards have no row because their manager queues
  // its tasks through its own method.
  const std::pair<Vyr::Object*, const char*> folders[] = {{characters.Get(), DskCharacterManager::kFolder},
                                                          {looks.Get(), DskCharacterLookManager::kFolder},
                                                          {artifacts.Get(), DskArtifactManager::kFolder},
                                                          {companions.Get(), DskCompanionManager::kFolder}};
  for (const auto& [manager, folder] : folders)
    DskManagerHelper::QueueLoadTasks(manager, layer.Get(), folder, Vyr::VYR_GROUP_DEFAULT, &resources);
  // Listing the first folder mounted the content package, which the card manager's file is read from.
  cards->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  // Waits for the queued tasks to end; the lookups below read what they filled in, so they must
  // stay after this line.
  layer->Join();
  // Equal counts mean that no task was left over. Zero of zero would pass too, so the size checks
  // below are what prove that something loaded.
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());

  ASSERT_EQ(characters->GetCharacterClassCount(), 1u);
  DskCharacterClass* hero = DskCharacterManager::FindByName(Vyr::Content::kSampleHeroClass);
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->IsUnlockedFromStart());
  ExpectText(hero->GetDisplayName());
  ExpectText(root->GetStringTable().GetString(hero->utfPrefix + "_desc_fluff"));

  auto heroLooks = looks->GetLooksOfClass(Vyr::Content::kSampleHeroClass);
  ASSERT_EQ(heroLooks.size(), 1u);
  EXPECT_EQ(heroLooks[0]->rarity, DskCharacterLook::kRarityStarter);

  DskArtifactClass* innate = DskArtifactManager::FindArtifactClass(Vyr::Content::kSampleInnateArtifact);
  DskArtifactClass* reward = DskArtifactManager::FindArtifactClass(Vyr::Content::kSampleRewardArtifact);
  ASSERT_TRUE(innate && reward);
  EXPECT_EQ(artifacts->Artifacts().Size(), 2u);
  EXPECT_EQ(innate->type, DskArtifactClass::TYPE_INNATE);
  EXPECT_FALSE(innate->isVisible);
  EXPECT_EQ(innate->className, Vyr::Content::kSampleHeroClass);
  EXPECT_TRUE(reward->isVisible);
  // Just the difference from the innate type is checked, so the reward may move to another type
  // without a change here.
  EXPECT_NE(reward->type, DskArtifactClass::TYPE_INNATE);
  for (DskArtifactClass* artifact : {innate, reward}) {
    ExpectText(artifact->GetLocalizedName());
    ExpectText(artifact->GetDescription());
  }

  DskCompanionClass* companion = companions->FindByName(Vyr::Content::kSampleCompanion);
  ASSERT_NE(companion, nullptr);
  EXPECT_EQ(companion->Floors().Size(), 12u);
  // Both validations need the other managers' content, so they come after the shared layer has
  // finished.
  EXPECT_TRUE(companion->ValidateCharacters());
  EXPECT_TRUE(companion->ValidateFloorConfigs());
  std::vector<DskCardClass*> start = companion->GetStartCards();
  EXPECT_EQ(start.size(), 4u);
  for (DskCardClass* card : start) EXPECT_EQ(card->GetGroupClass(), Vyr::Content::kSampleHeroClass);
  std::vector<DskArtifactClass*> held = companion->GetArtifactsUpToFloor(12);
  // The vectors compare pointers: the companion must hold the very class object found by name
  // above. With the empty result for floor 5 below, this places the reward's floor between 6 and
  // 12.
  EXPECT_EQ(held, std::vector<DskArtifactClass*>{reward});
  EXPECT_TRUE(companion->GetArtifactsUpToFloor(5).empty());
  ExpectText(companion->GetLocalizedName());
  ExpectText(companion->GetDescription());
  EXPECT_EQ(companion->GetCharacterLook(), heroLooks[0]);
  // Kept last so that it also covers lines logged by the validations and text lookups, not just by
  // loading.
  EXPECT_EQ(Problems(), Names{});
}

}  // namespace
