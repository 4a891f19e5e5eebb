// What the run's screens show from the built packages: the gemstone the location prices show through
// the sprite table, the pad's button glyphs, the floor nodes' location, marker and monster pictures at
// the sprite the sample classes name, and the run map's title where the map's frame would draw a
// title of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/storage/file.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/rules/run/location_class.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/content/sprite_info_object.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/pad_input/controller_glyphs.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tools/content_builder/dsk_progress_bar_frames.h"
#include "tools/content_builder/dsk_sprite_infos.h"
#include "tools/content_builder/emw_gui_atlas.h"
#include "tools/content_builder/pad_glyph_art.h"

namespace {

using Vyr::StrongRef;

class DskRunScreenPicturesTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskRunScreenPicturesTest() : BuiltPackageFixture("dsk_run_screen_pictures") {}
  StrongRef<Vyr::Texture> Texture(const std::string& name) {
    return Vyr::AdoptRef(Vyr::TextureManager::Get()->GetTexture(name, true));
  }
};

TEST_F(DskRunScreenPicturesTest, ThePriceCodeNamesTheBottomBarsGemstoneInTheSpriteTable) {
  StrongRef<DskSpriteInfoManager> sprites(new DskSpriteInfoManager("Sprites Info"));
  sprites->Load();
  ASSERT_EQ(Problems(), std::vector<std::string>{});
  EXPECT_EQ(DskSpriteInfoObject::GetIdText(Vyr::Content::kGemstoneSpriteIndex),
            DskLocationOptionButton::kPriceIconCode);
  Vyr::SpriteInfoArray* table = sprites->GetSpriteTable();
  ASSERT_GT(table->GetCount(), static_cast<uint32_t>(Vyr::Content::kGemstoneSpriteIndex));
  const Vyr::SpriteInfo& gem = table->GetElements()[Vyr::Content::kGemstoneSpriteIndex];
  ASSERT_NE(gem.texture, nullptr);
  EXPECT_EQ(gem.texture->GetName(), Vyr::Content::kTextIconsTexture);
  ASSERT_LT(gem.sprite, gem.texture->GetSpriteCount());
  EXPECT_EQ(static_cast<unsigned>(gem.texture->GetSprite(gem.sprite).width), 24u);
  // The game loads the table before its loader mounts the interface atlas: the texture must come with
  // the content package, which is mounted first.
  std::string relative = std::string(Vyr::Content::kTextIconsTexture);
  for (char& c : relative)
    if (c == '\\') c = '/';
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path("dsk") / relative)) << relative;
}

// The pad's glyph escapes ("\\sz" and a character) name the table's controller entries: the table
// reaches them, and each shows a pad button of the drawer's atlas until a pad refills it.
TEST_F(DskRunScreenPicturesTest, TheSpriteTableHoldsEveryControllerEntryWithAPadButtonPicture) {
  StrongRef<DskSpriteInfoManager> sprites(new DskSpriteInfoManager("Sprites Info"));
  sprites->Load();
  ASSERT_EQ(Problems(), std::vector<std::string>{});
  Vyr::SpriteInfoArray* table = sprites->GetSpriteTable();
  ASSERT_GE(table->GetCount(), DskSpriteInfoManager::kGlyphTableSize);
  StrongRef<Vyr::Texture> atlas = Texture(Vyr::Content::kEmwGuiTexture);
  ASSERT_TRUE(atlas);
  for (int k = 0; k < DskControllerGlyphSet::kEntryCount; ++k) {
    const Vyr::SpriteInfo& entry = table->GetElements()[DskControllerGlyphSet::kFirstEntry + uint32_t(k)];
    ASSERT_NE(entry.texture, nullptr) << k;
    EXPECT_EQ(entry.texture->GetName(), Vyr::Content::kEmwGuiTexture) << k;
    EXPECT_EQ(entry.sprite, DskControllerGlyphSet::kFixedSprites[size_t(k)]) << k;
    ASSERT_LT(entry.sprite, atlas->GetSpriteCount()) << k;
    // The atlas's placeholder is a small square; every glyph has a picture of its own.
    EXPECT_EQ(static_cast<int>(atlas->GetSprite(entry.sprite).width), Vyr::Content::kPadGlyphSide) << k;
  }
}

TEST_F(DskRunScreenPicturesTest, TheFloorNodesPicturesLieAtTheSpriteTheClassesNameByDefault) {
  EXPECT_EQ(DskLocationClass("any").miniatureSpriteId, Vyr::Content::kNodeSprite);
  EXPECT_EQ(DskLocationClass("any").iconSpriteId, Vyr::Content::kNodeSprite);
  EXPECT_EQ(DskMonsterClass("any").iconSprite, Vyr::Content::kNodeSprite);
  for (const char* name : {Vyr::Content::kNodeMiniatures, Vyr::Content::kNodeMarkers, Vyr::Content::kNodeMonsters}) {
    SCOPED_TRACE(name);
    StrongRef<Vyr::Texture> texture = Texture(std::string(name) + ".tex");
    ASSERT_NE(texture.Get(), Vyr::Texture::PeekNullTexture());
    ASSERT_GT(texture->GetSpriteCount(), Vyr::Content::kNodeSprite);
    EXPECT_GT(static_cast<unsigned>(texture->GetSprite(Vyr::Content::kNodeSprite).width), 20u);
  }
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The map's frame keeps its own title empty; a frame's title is centred across it and 52 below its
// top, between its two ornament lines. The screen puts the title's file at the frame's top (a quarter
// of the frame's y, which is 0) and keeps its x.
TEST_F(DskRunScreenPicturesTest, TheRunMapsTitleStandsWhereItsFrameDrawsATitleBetweenItsOrnaments) {
  StrongRef<Vyr::GUIWidget> title = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(DskGameLobbyGUI::kProgressBarTitleFile));
  ASSERT_TRUE(title);
  StrongRef<Vyr::GUIFrame> bar(new Vyr::GUIFrame("bar", {0, 0, 0}, true, false, false));
  StrongRef<Vyr::File> layout(DskGUIHelpers::LoadFrameFile(DskProgressBarFrame::kLayoutFile));
  ASSERT_TRUE(layout);
  ASSERT_TRUE(bar->ImportLayout(layout.Get()));
  const Vyr::GUIRect rect = title->GetRect({0, 0, 0});
  EXPECT_FLOAT_EQ((rect.left + rect.right) / 2, bar->GetSize().x / 2) << "centred over the bar";
  EXPECT_FLOAT_EQ((rect.top + rect.bottom) / 2 - title->GetPosition().y, 52) << "between the ornaments";
}

}  // namespace
