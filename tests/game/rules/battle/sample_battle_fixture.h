#pragma once
// A test with the sample content built into a scratch folder and loaded as the game loads it, for
// battles of the sample hero.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dungeon/gui/lightning_presets.h"
#include "dungeon/scene/sound_output.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/rules/battle/sample_battle.h"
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
    // The spell bolts' looks, stored as the game stores them as it starts.
    EmwLightningPresets::Register();
  }
  void TearDown() override {
    // Erased while the textures they hold still live.
    EmwLightningPresets::Unregister();
    RenderFixture::TearDown();
    std::filesystem::current_path(previous_);
  }
  // A card of that class from any pile of the hero, put into its hand.
  static DskCardInstance* IntoHand(DskCharacterDungeonComponent* piles, const std::string& cls) {
    for (uint8_t pile : {PILE_HAND, PILE_DRAW, PILE_DISCARD})
      for (DskCardInstance* card : piles->Pile(pile))
        if (card->GetCardClass() && card->GetCardClass()->GetName() == cls) {
          piles->MoveCardFromAnyPile(card, PILE_HAND, INSERT_BOTTOM, Vyr::SharedRandomEngine());
          return card;
        }
    return nullptr;
  }

 private:
  std::filesystem::path previous_;
  Content content_;
};

// A sample battle whose sounds are recorded.
class SampleBattleWithSoundsTest : public SampleBattleTest {
 protected:
  void SetUp() override {
    SampleBattleTest::SetUp();
    EmwSoundOutput::Set(&sounds);
  }
  void TearDown() override {
    EmwSoundOutput::Set(nullptr);
    SampleBattleTest::TearDown();
  }

  DungeonTest::RecordingSoundOutput sounds;
};

}  // namespace SampleBattle
