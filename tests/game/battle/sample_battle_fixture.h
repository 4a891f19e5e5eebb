#pragma once
// A test with the sample content built into a scratch folder and loaded as the game loads it, for
// battles of the sample hero.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/render/texture_fixture.h"
#include "tests/game/battle/sample_battle.h"
#include "tests/support/scratch_folder.h"

namespace SampleBattle {

class SampleBattleTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    RenderFixture::SetUp();
    const std::filesystem::path folder = VyrTest::MakeScratchFolder("sample_battle");
    std::filesystem::create_directories(folder / "lang_en");
    std::string error;
    ASSERT_TRUE(content_.Load(folder.string(), error)) << error;
  }
  void TearDown() override {
    RenderFixture::TearDown();
    std::filesystem::current_path(previous_);
  }

 private:
  std::filesystem::path previous_;
  Content content_;
};

}  // namespace SampleBattle
