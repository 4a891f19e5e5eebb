/*
 * Checks how the controller glyphs get into the sprite table and when their texture is built. The
 * fixture fills a table with a marker sprite, so a test can tell entries that were written from
 * those left alone. One glyph set writes either the fixed pad sprites or the origins bound on the
 * platform, the latter chosen by its timer. The initializer is driven by hand through update,
 * render and update, after which it has to be gone.
 */
#include "game/gamepad/controller_glyphs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/simple_group_object.h"
#include "engine/render/sprite_info.h"
#include "engine/render/texture.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

using Vyr::StrongRef;

class ControllerGlyphsTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    table = new Vyr::SpriteInfoArray;
    table->Resize(DskSpriteInfoManager::kGlyphTableSize);
    // Sprite 5 is the marker for an untouched entry.
    for (uint32_t i = 0; i < table->GetCount(); ++i) (*table)[i].sprite = 5;
  }
  // Counts from the first glyph entry, so tests use glyph numbers and not table positions.
  Vyr::SpriteInfo& Entry(uint32_t k) { return (*table)[DskControllerGlyphSet::kFirstEntry + k]; }
  // A texture with `count` sprites.
  static StrongRef<Vyr::Texture> TextureWith(const char* name, int count) {
    StrongRef<Vyr::Texture> texture(new Vyr::Texture(name));
    // Drops whatever sprites the new texture starts with, so that the count is exact.
    texture->Sprites().clear();
    for (int i = 0; i < count; ++i) texture->AddSprite(0, 0, 1, 1);
    return texture;
  }
  StrongRef<Vyr::SpriteInfoArray> table;
};

TEST_F(ControllerGlyphsTest, APadShowsTheFixedSpritesOfTheAtlas) {
  DskControllerGlyphSet glyphs;
  glyphs.FillPadGlyphs(*table);
  const std::pair<uint32_t, uint32_t> expected[] = {{0, 1074}, {7, 175}, {11, 185}, {13, 1155}, {14, 1055},
                                                    {20, 1069}, {22, 1059}, {30, 1070}, {31, 727}, {33, 1153}};
  for (const auto& [entry, sprite] : expected) EXPECT_EQ(Entry(entry).sprite, sprite) << entry;
  EXPECT_EQ(Entry(21).sprite, 5u);  // no fixed sprite: it keeps the one it had
  EXPECT_EQ(Entry(0).padAfter, 2.0f);
  EXPECT_EQ(Entry(0).offsetY, 3.0f);
  EXPECT_EQ(Entry(7).offsetY, 2.0f);
  EXPECT_EQ(Entry(5).offsetY, 4.0f);
  EXPECT_EQ((*table)[DskControllerGlyphSet::kFirstEntry - 1].sprite, 5u);  // entries before the glyphs stay
}

TEST_F(ControllerGlyphsTest, SteamGlyphsAlternateBetweenTheBoundOriginsOverSixSeconds) {
  DskControllerGlyphSet glyphs;
  const int32_t bound[] = {41, 57};
  glyphs.SetOrigins(2, bound, 2);  // the A button: entries 0 and 14
  struct Case {
    float time;
    uint32_t origin;
  };
  // Each of the two origins holds for three seconds. Time 6.5 is 0.5 into the second round and
  // shows 41 again; 9.5 is 3.5 into it and shows 57.
  for (const Case& c : {Case{0.0f, 41}, Case{2.9f, 41}, Case{3.1f, 57}, Case{6.5f, 41}, Case{9.5f, 57}}) {
    glyphs.SetTimer(c.time);
    glyphs.FillPlatformInputGlyphs(*table);
    EXPECT_EQ(Entry(0).sprite, c.origin) << c.time;
    EXPECT_EQ(Entry(14).sprite, c.origin) << c.time;
  }
  EXPECT_EQ(Entry(1).sprite, DskControllerGlyphSet::kNoOrigin);  // nothing bound to Y
  EXPECT_EQ(Entry(0).scale, 0.625f);
  EXPECT_EQ(Entry(2).scale, 1.0f);
  EXPECT_EQ(Entry(2).padBefore, 2.0f);
}

TEST_F(ControllerGlyphsTest, TheInitializerBuildsOnlyWhenTheShippedGlyphsFallShort) {
  struct Case {
    int storedSprites;  // -1: no shipped texture
    bool warns, builds;
  };
  // With 406 stored sprites nothing is built. With 300 there is a warning and a build, and without
  // a stored texture a build with no warning.
  for (const Case& c : {Case{406, false, false}, Case{300, true, true}, Case{-1, false, true}}) {
    SCOPED_TRACE(c.storedSprites);
    // The log is shared by the cases, so the warning of one would otherwise count for the next.
    log->lines.clear();
    // The target starts with one sprite; a count still at 1 shows that nothing was built.
    StrongRef<Vyr::Texture> target = TextureWith("z_controller_glyphs", 1);
    StrongRef<Vyr::Texture> stored;
    if (c.storedSprites >= 0) stored = TextureWith("textures\\controller_glyphs.tex", c.storedSprites);
    StrongRef<Vyr::SimpleGroupObject> parent(new Vyr::SimpleGroupObject("app"));
    auto* initializer = new DskControllerGlyphInitializer("glyph_initializer", target.Get(), stored.Get());
    // Lets the test see the object's end without keeping it alive. The raw pointer must not be
    // used after the second update, which returns 0 and leaves the object destroyed.
    Vyr::WeakRef alive(initializer);
    parent->InsertObject(initializer);
    EXPECT_EQ(initializer->Update(0.016f), 1);  // waits for its render
    initializer->Render(0.016f);
    EXPECT_EQ(log->Contains("stored glyph texture insufficient -> 300 vs 406"), c.warns);
    // Without pictures every origin keeps a 1 x 1 sprite, so sprite ids equal origin ids.
    EXPECT_EQ(target->GetSpriteCount(), c.builds ? 407u : 1u);
    EXPECT_EQ(initializer->Update(0.016f), 0);
    EXPECT_EQ(alive.GetAs<Vyr::Object>(), nullptr);
  }
}

TEST_F(ControllerGlyphsTest, OnlyAPngFileGivesAGlyphPicture) {
  EXPECT_EQ(LoadGlyphPNG(""), nullptr);
  std::filesystem::path folder = VyrTest::MakeScratchFolder("glyphs");
  std::filesystem::path text = folder / "not_a_picture.png";
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // loaded.
  std::ofstream(text) << "plain text, no picture";
  EXPECT_EQ(LoadGlyphPNG(text.string()), nullptr);
  EXPECT_EQ(LoadGlyphPNG((folder / "missing.png").string()), nullptr);
}

}  // namespace
