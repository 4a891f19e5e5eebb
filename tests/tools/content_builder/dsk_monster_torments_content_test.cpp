// The sample monster torments in the built game packages: each loads with its modifier and texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/root.h"
#include "game/content/manager_helper.h"
#include "game/torments/monster_torment_modifiers.h"
#include "engine/storage/string_table.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"

namespace {

namespace fs = std::filesystem;

class DskMonsterTormentsContentTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    folder_ = VyrTest::MakeScratchFolder("dsk_monster_torments");
    fs::create_directories(folder_ / "lang_en");
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildDskContent(folder_.string(), error)) << error;
    fs::current_path(folder_);
    ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
    ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
    ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
    ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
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

  fs::path folder_, previous_;
};

TEST_F(DskMonsterTormentsContentTest, EveryMonsterTormentLoadsWithItsModifierWithoutAWarning) {
  Vyr::StrongRef<DskTormentManager> torments(new DskTormentManager("Torments"));
  DskManagerHelper::ReloadAll(torments.Get(), DskTormentManager::REGULAR, DskTormentManager::kRegularFolder);
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  struct Case {
    const char* torment;
    const Vyr::Class* modifier;
    const char* description;
  };
  const Case cases[] = {
      {"torment_monster_health", DskModifyMonstersModifier::StaticClass(), "Monsters have 25% more health."},
      {"torment_endless_monster_strength", DskModifyMonstersEndlessModifier::StaticClass(),
       "Past the twelfth floor, monsters gain 10% more strength per floor."},
      {"torment_immune_monsters", DskImmuneMonstersTormentModifier::StaticClass(),
       "Your monsters have a 30% chance to be immune to stun and to freeze."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.torment);
    DskTormentClass* torment = torments->FindTormentClass(c.torment, true);
    ASSERT_NE(torment, nullptr);
    ASSERT_EQ(torment->Modifiers().Size(), 1u);
    DskTormentModifier* modifier = torment->Modifiers().Members().front();
    EXPECT_EQ(modifier->GetClass(), c.modifier);
    Vyr::StringTable& strings = root->GetStringTable();
    EXPECT_TRUE(strings.HasString(torment->utfPrefix + "_name"));
    EXPECT_EQ(Vyr::FormatString(strings.GetString(torment->utfPrefix + "_desc"), 1,
                                std::to_string(torment->paramDefault)),
              c.description);
  }
  auto* strength = Vyr::Cast<DskModifyMonstersEndlessModifier>(
      torments->FindTormentClass("torment_endless_monster_strength", true)->Modifiers().Members().front());
  ASSERT_NE(strength, nullptr);
  EXPECT_EQ(strength->param, DskModifyMonstersModifier::PARAM_STRENGTH);
  EXPECT_EQ(strength->monsters, 2);
}

}  // namespace
