// The final-torment victory frame over a profile's saved heroes: the dead heroes of save-slot kinds
// 2 (co-op) and 4 (single player) are what the prompts look at, and a profile that has done every
// feat shows no prompt and keeps the layout's sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/torment_screens/final_torment_victory_frame.h"
#include "launcher/gui/gui_utils.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/run/persistence_fixture.h"
#include "tools/content_builder/dsk_torment_victory_frames.h"

namespace {

using Vyr::StrongRef;
using Frame = DskFinalTormentVictoryFrame;

class FinalTormentSavedHeroesTest : public RunTest::PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    package = new VyrTest::MemoryPackage();
    root->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildFinalTormentVictoryFrame(false, bytes));
    package->Put(Frame::kFrameFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildToDoPromptWidget(false, bytes));
    package->Put(Frame::kPromptFile, bytes);
  }
  // A hero of the knight class whose finished run is saved in its dead heroes' slot.
  template <class Hero>
  void Finished(const std::string& name, int32_t creation) {
    StrongRef<Hero> hero(new Hero(name));
    hero->SetCharacterClass(knight.Get());
    ASSERT_TRUE(hero->ReInit());
    hero->creationTime = creation;
    hero->SaveFinishedRun();
  }
  std::vector<DskCharacterInstanceBase*> Loaded(Frame* frame) {
    std::vector<Vyr::Object*> objects;
    frame->EnumObjects(Frame::kCharacterGroup, objects);
    std::vector<DskCharacterInstanceBase*> out;
    for (Vyr::Object* object : objects) out.push_back(Vyr::Cast<DskCharacterInstanceBase>(object));
    return out;
  }

  VyrTest::MemoryPackage* package = nullptr;
};

TEST_F(FinalTormentSavedHeroesTest, EveryFeatDoneShowsNoPromptAndKeepsTheLayout) {
  Finished<DskCharacterInstanceSingle>("solo", 1700000000);
  Finished<DskCharacterInstanceMultiLocal>("duo", 1700000100);
  ASSERT_FALSE(DskLoaderSaver::ListFiles(2).empty());
  ASSERT_FALSE(DskLoaderSaver::ListFiles(4).empty());
  StrongRef<Vyr::GUIFrame> bare(new Vyr::GUIFrame("bare"));
  {
    StrongRef<Vyr::File> file(root->OpenFile(Frame::kFrameFile, true));
    ASSERT_TRUE(file);
    ASSERT_TRUE(bare->Import(0, file.Get()));
  }
  StrongRef<Frame> frame(new Frame("Final torment victory frame"));
  const std::vector<DskCharacterInstanceBase*> heroes = Loaded(frame.Get());
  ASSERT_EQ(heroes.size(), 2u);
  EXPECT_TRUE(Vyr::Cast<DskCharacterInstanceMulti>(heroes[0]) || Vyr::Cast<DskCharacterInstanceMulti>(heroes[1]));
  EXPECT_TRUE(Vyr::Cast<DskCharacterInstanceSingle>(heroes[0]) || Vyr::Cast<DskCharacterInstanceSingle>(heroes[1]));
  EXPECT_TRUE(frame->GetPrompts().empty());
  EXPECT_EQ(frame->GetSize().y, bare->GetSize().y);
  // Not centred again: the frame stands where its file puts it, in the middle of the design screen.
  EXPECT_EQ(frame->GetPosition().x, bare->GetPosition().x);
  EXPECT_EQ(frame->GetPosition().y, bare->GetPosition().y);
  EXPECT_NEAR(frame->GetPosition().x + frame->GetSize().x / 2, 960, 1);
  EXPECT_NEAR(frame->GetPosition().y + frame->GetSize().y / 2, 540, 1);
  auto* bottom = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(frame.Get(), "Bottom"));
  auto* bareBottom = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(bare.Get(), "Bottom"));
  ASSERT_TRUE(bottom && bareBottom);
  EXPECT_EQ(bottom->GetPosition().y, bareBottom->GetPosition().y);
}

TEST_F(FinalTormentSavedHeroesTest, OnlyDeadHeroesOfKindsTwoAndFourCount) {
  // A living co-op hero sits in slot 1 and does not count.
  StrongRef<DskCharacterInstanceMultiLocal> living(new DskCharacterInstanceMultiLocal("living"));
  living->SetCharacterClass(knight.Get());
  ASSERT_TRUE(living->ReInit());
  living->SaveContinuingRun();
  Finished<DskCharacterInstanceSingle>("solo", 1700000000);
  StrongRef<Frame> frame(new Frame("Final torment victory frame"));
  EXPECT_EQ(Loaded(frame.Get()).size(), 1u);
  EXPECT_EQ(frame->GetPrompts(), std::vector<int32_t>{Frame::MULTIPLAYER});
}

}  // namespace
