// What the run's screens show from the built packages: the gemstone the location prices show through
// the sprite table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "game/artifacts/location_widgets.h"
#include "game/content/sprite_info_manager.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tools/content_builder/dsk_sprite_infos.h"

namespace {

using Vyr::StrongRef;

class DskRunScreenPicturesTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskRunScreenPicturesTest() : BuiltPackageFixture("dsk_run_screen_pictures") {}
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
  EXPECT_EQ(gem.texture->GetName(), "textures\\dsk_gui.tex");
  EXPECT_LT(gem.sprite, gem.texture->GetSpriteCount());
  EXPECT_EQ(gem.sprite, 428u) << "the gemstone of the bottom bar";
}

}  // namespace
