// The sample endless modifiers in the built package: both load without a warning and apply the
// sample torments they name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/root.h"
#include "game/content/artifact_class.h"
#include "game/content/influence_class.h"
#include "game/torments/endless.h"
#include "game/torments/torments.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_torment_content.h"

namespace {

namespace fs = std::filesystem;

class DskEndlessTormentsTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    folder_ = VyrTest::MakeScratchFolder("dsk_endless_torments");
    fs::create_directories(folder_ / "lang_en");
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildDskContent(folder_.string(), error)) << error;
    fs::current_path(folder_);
    ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
    ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
    log->lines.clear();
  }
  void TearDown() override {
    RenderFixture::TearDown();
    fs::current_path(previous_);
  }
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const std::string& line : log->lines)
      if (line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) out.push_back(line);
    return out;
  }

  fs::path folder_;
  fs::path previous_;
};

TEST_F(DskEndlessTormentsTest, ThePermanentAndTheExclusiveModifierApplyTheirSampleTorments) {
  // The influences that sample artifacts name come first, as in the game.
  Vyr::StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  influences->ReloadAll();
  Vyr::StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  artifacts->ReloadAll();
  Vyr::StrongRef<DskTormentManager> torments(new DskTormentManager("Torments"));
  torments->ReloadAll();
  Vyr::StrongRef<DskEndlessManager> endless(new DskEndlessManager("Endless"));
  endless->ReloadAll();
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  DskEndlessModifierClass* exhaust = endless->FindByName(Vyr::Content::kSampleEndlessExhaust);
  ASSERT_NE(exhaust, nullptr);
  ASSERT_NE(exhaust->GetTormentClass(), nullptr);
  EXPECT_EQ(exhaust->GetTormentClass()->GetName(), "torment_exhaust_cards");
  EXPECT_TRUE(exhaust->isPermanent);
  EXPECT_FALSE(exhaust->hasDuration);

  DskEndlessModifierClass* limit = endless->FindByName(Vyr::Content::kSampleEndlessLimitBlock);
  ASSERT_NE(limit, nullptr);
  ASSERT_NE(limit->GetTormentClass(), nullptr);
  EXPECT_EQ(limit->GetTormentClass()->GetName(), "torment_limit_block");
  EXPECT_TRUE(limit->isExclusive);
  EXPECT_FALSE(limit->isPermanent);
  EXPECT_EQ(limit->GetTormentClass(), torments->FindTormentClass("torment_limit_block", false));
}

}  // namespace
