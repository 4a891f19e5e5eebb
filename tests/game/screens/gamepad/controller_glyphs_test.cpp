#include "game/screens/pad_input/controller_glyph_initializer.h"
#include "game/screens/pad_input/controller_glyphs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/app/simple_group_object.h"
#include "engine/app/steam_controller.h"
#include "engine/render/render_state.h"
#include "engine/render/rgba_image.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "game/rules/content/sprite_info_manager.h"
#include "platform/xinput/steam_input.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

using Vyr::StrongRef;

// The glyph tables, and the initializer on the recording device with the Steam Input feed naming
// the pictures of the origins.
class ControllerGlyphsTest : public RenderTest::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Steam::SetSteamInput(&feed);
    table = new Vyr::SpriteInfoArray;
    table->Resize(DskSpriteInfoManager::kGlyphTableSize);
    for (uint32_t i = 0; i < table->GetCount(); ++i) (*table)[i].sprite = 5;
  }
  void TearDown() override {
    Steam::SetSteamInput(nullptr);
    RendererTest::TearDown();
  }
  Vyr::SpriteInfo& Entry(uint32_t k) { return (*table)[DskControllerGlyphSet::kFirstEntry + k]; }
  // A texture with `count` sprites.
  static StrongRef<Vyr::Texture> TextureWith(const char* name, int count) {
    StrongRef<Vyr::Texture> texture(new Vyr::Texture(name));
    texture->Sprites().clear();
    for (int i = 0; i < count; ++i) texture->AddSprite(0, 0, 1, 1);
    return texture;
  }
  // A PNG of one colour in the scratch folder; its path.
  std::string Picture(const std::string& name, uint32_t width, uint32_t height, uint32_t colour = 0xFF40C080u) {
    if (folder.empty()) folder = VyrTest::MakeScratchFolder("glyphs");
    Vyr::RgbaImage image(width, height);
    image.Fill(colour);
    std::string path = (folder / name).string();
    EXPECT_TRUE(RenderTest::WritePng(path, image));
    return path;
  }
  // The device started and a frame begun, as the initializer's render finds it.
  void StartFrame() {
    ASSERT_TRUE(Start());
    BeginFrame2D();
  }

  Steam::SteamInputFeed feed;
  std::filesystem::path folder;
  StrongRef<Vyr::SpriteInfoArray> table;
};

TEST_F(ControllerGlyphsTest, APadShowsTheFixedSpritesOfTheAtlas) {
  DskControllerGlyphSet glyphs;
  const int32_t steam[] = {57};
  glyphs.SetOrigins(11, steam, 1);  // pad down, last shown as a Steam glyph
  glyphs.FillPlatformInputGlyphs(*table);
  ASSERT_EQ(Entry(21).sprite, 57u);
  glyphs.FillPadGlyphs(*table);
  const std::pair<uint32_t, uint32_t> expected[] = {{0, 1074}, {7, 175}, {11, 185}, {13, 1155}, {14, 1055},
                                                    {20, 1069}, {22, 1059}, {30, 1070}, {31, 727}, {33, 1153}};
  for (const auto& [entry, sprite] : expected) EXPECT_EQ(Entry(entry).sprite, sprite) << entry;
  EXPECT_EQ(Entry(21).sprite, 1070u) << "the pad-down entry shows pad down like entry 30";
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

// The cycle advances by the sprite manager's frame time, however long the frames took on the wall.
TEST_F(ControllerGlyphsTest, TheCycleRunsOnTheSpriteManagersFrameTime) {
  Vyr::StrongRef<DskSpriteInfoManager> manager(new DskSpriteInfoManager("sprites"));
  auto owned = std::make_unique<DskControllerGlyphSet>();
  DskControllerGlyphSet* glyphs = owned.get();
  manager->SetGlyphSprites(std::move(owned));
  const int32_t bound[] = {41, 57};
  glyphs->SetOrigins(2, bound, 2);
  struct Step {
    float dt;
    uint32_t origin;
  };
  for (const Step& step : {Step{2.9f, 41}, Step{0.2f, 57}, Step{2.8f, 57}, Step{0.2f, 41}}) {
    manager->Update(step.dt);
    EXPECT_EQ(glyphs->CurrentOrigin(2), step.origin) << "after " << step.dt;
  }
}

TEST_F(ControllerGlyphsTest, TheInitializerBuildsOnlyWhenTheShippedGlyphsFallShort) {
  StartFrame();
  struct Case {
    int storedSprites;  // -1: no shipped texture
    bool warns, builds;
  };
  for (const Case& c : {Case{406, false, false}, Case{300, true, true}, Case{-1, false, true}}) {
    SCOPED_TRACE(c.storedSprites);
    // The set's texture, which holds no pixels until the glyphs are built into it.
    DskControllerGlyphSet set;
    StrongRef<Vyr::Texture> target(set.GetGeneratedGlyphs());
    ASSERT_EQ(target->GetDeviceTexture(), nullptr);
    log->Clear();
    device->ClearLog();
    StrongRef<Vyr::Texture> stored;
    if (c.storedSprites >= 0) stored = TextureWith("textures\\controller_glyphs.tex", c.storedSprites);
    StrongRef<Vyr::SimpleGroupObject> parent(new Vyr::SimpleGroupObject("app"));
    auto* initializer = new DskControllerGlyphInitializer("glyph_initializer", target.Get(), stored.Get());
    Vyr::WeakRef alive(initializer);
    parent->InsertObject(initializer);
    EXPECT_EQ(initializer->Update(0.016f), 1);  // waits for its render
    initializer->Render(0.016f);
    initializer->Render(0.016f);  // once only
    EXPECT_EQ(log->Contains("stored glyph texture insufficient -> 300 vs 406 supported action origins"), c.warns);
    EXPECT_EQ(log->lines.empty(), !c.warns) << "a complete shipped texture or a plain build logs nothing";
    // Without pictures every origin keeps a 1 x 1 sprite, so sprite ids equal origin ids.
    EXPECT_EQ(target->GetSpriteCount(), c.builds ? 407u : 1u);
    EXPECT_EQ(target->GetDeviceTexture() != nullptr, c.builds);
    if (c.builds) {
      EXPECT_EQ(target->GetWidth(), 1024u);
    }
    EXPECT_EQ(device->CountOf(d3d9::CallKind::SetRenderTarget), c.builds ? 2u : 0u) << "into the target and back";
    EXPECT_EQ(feed.glyphRequests, c.builds ? 406 : 0);
    feed.glyphRequests = 0;
    EXPECT_EQ(initializer->Update(0.016f), 0);
    EXPECT_EQ(alive.GetAs<Vyr::Object>(), nullptr);
  }
}

// Pictures larger than 32 pixels shrink into their cell, smaller ones keep their size; an origin
// without a usable picture keeps a 1 x 1 sprite and no cell. The renderer's target, projection and
// transform are what they were.
TEST_F(ControllerGlyphsTest, PicturesAreLaidOutInCellsOfThirtyFourPixels) {
  StartFrame();
  feed.glyphPaths[1] = Picture("wide.png", 64, 32);
  feed.glyphPaths[2] = Picture("square.png", 24, 24);
  feed.glyphPaths[3] = (folder / "missing.png").string();
  std::ofstream(folder / "text.png") << "plain text, no picture";
  feed.glyphPaths[4] = (folder / "text.png").string();
  feed.glyphPaths[5] = Picture("tall.png", 20, 40);
  StrongRef<Vyr::Texture> target(new Vyr::Texture("z_controller_glyphs"));
  ASSERT_TRUE(target->CreateEmpty(1024, 1024));
  DskControllerGlyphInitializer initializer("glyph_initializer", target.Get(), nullptr);
  ASSERT_NE(initializer.GetRenderTarget(), nullptr);
  const DX8::IntRect projection = DX8::GraphicsState.projection2DRect;
  device->ClearLog();
  initializer.SetupGlyphTexture();

  ASSERT_EQ(target->GetSpriteCount(), 407u);
  EXPECT_EQ(target->GetSprite(0).width, 1024u);
  struct Cell {
    uint32_t sprite, width, height;
    float left, top;
  };
  for (const Cell& c : {Cell{1, 32, 16, 2, 2}, Cell{2, 24, 24, 36, 2}, Cell{3, 1, 1, 0, 0}, Cell{4, 1, 1, 0, 0},
                        Cell{5, 16, 32, 70, 2}, Cell{6, 1, 1, 0, 0}}) {
    SCOPED_TRACE(c.sprite);
    const Vyr::SpriteRecord& sprite = target->GetSprite(c.sprite);
    EXPECT_EQ(sprite.width, c.width);
    EXPECT_EQ(sprite.height, c.height);
    EXPECT_FLOAT_EQ(sprite.left * 1024, c.left);
    EXPECT_FLOAT_EQ(sprite.top * 1024, c.top);
  }
  // Three pictures drawn, each over its sprite's cell: 64 x 32 at scale 0.5, 24 x 24 at scale 1.
  std::vector<d3d9::RecordedVertex> corners;
  for (const auto* draw : device->Draws()) {
    EXPECT_EQ(draw->state->renderTarget, initializer.GetRenderTarget()->surface);
    for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
      corners.push_back(draw->vertices[i]);
      corners.push_back(draw->vertices[i + 2]);
    }
  }
  ASSERT_EQ(corners.size(), 6u);
  const float expected[3][4] = {{2, 2, 34, 18}, {36, 2, 60, 26}, {70, 2, 86, 34}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(corners[2 * i].x, expected[i][0], 0.51f);
    EXPECT_NEAR(corners[2 * i].y, expected[i][1], 0.51f);
    EXPECT_NEAR(corners[2 * i + 1].x, expected[i][2], 0.51f);
    EXPECT_NEAR(corners[2 * i + 1].y, expected[i][3], 0.51f);
  }
  EXPECT_EQ(DX8::GraphicsState.currentRenderTarget, nullptr) << "the back buffer again";
  EXPECT_EQ(DX8::GraphicsState.projection2DRect.right, projection.right);
  EXPECT_EQ(DX8::GraphicsState.projection2DRect.bottom, projection.bottom);
  EXPECT_EQ(DX8::GraphicsState.alphaBlendEnable, 1);
}

// The initializer's render target is one of the renderer's: a device started or reset after it was
// made gives it its surface. Before that, and without a texture to fill, nothing is built.
TEST_F(ControllerGlyphsTest, TheRenderTargetComesWithTheDeviceAndAfterItsReset) {
  StrongRef<Vyr::Texture> target = TextureWith("z_controller_glyphs", 1);
  DskControllerGlyphInitializer initializer("glyph_initializer", target.Get(), nullptr);  // no device yet
  initializer.SetupGlyphTexture();
  EXPECT_TRUE(log->Contains("DskControllerGlyphInitializer::SetupGlyphTexture -> failed to create render target"));
  EXPECT_EQ(target->GetSpriteCount(), 1u);
  ASSERT_EQ(DX8::GraphicsState.renderTargetList, initializer.GetRenderTarget());

  StartFrame();
  ASSERT_TRUE(initializer.GetRenderTarget()->valid);
  EXPECT_EQ(initializer.GetRenderTarget()->width, 1024u);
  Vyr::GraphicsSettings larger = Settings();
  larger.width = 1600;
  larger.height = 900;
  ASSERT_TRUE(root->VyrInit(larger));
  EXPECT_TRUE(initializer.GetRenderTarget()->valid) << "re-created after the reset";
  StrongRef<Vyr::Texture> fresh(new Vyr::Texture("z_controller_glyphs"));
  ASSERT_TRUE(fresh->CreateEmpty(1024, 1024));
  DskControllerGlyphInitializer other("glyph_initializer", fresh.Get(), nullptr);
  fresh.Reset();
  log->Clear();
  other.SetupGlyphTexture();
  EXPECT_TRUE(log->Contains("DskControllerGlyphInitializer::SetupGlyphTexture -> texture not set"));
}

// The origins of the active Steam pad's buttons and sticks come from Steam Input every frame.
TEST_F(ControllerGlyphsTest, TheSteamPadsBindingsAreReadForButtonsAndSticks) {
  Vyr::VyrSteamController pad("pad");
  pad.handle = 9;
  feed.SetDigitalOrigins(9, feed.GetDigitalActionHandle("PAD_A"), {41, 57});
  feed.SetAnalogOrigins(9, feed.GetAnalogActionHandle("Move"), {120});
  DskControllerGlyphSet glyphs;
  root->GetInputState().activePad = &pad;
  glyphs.RefreshOrigins(3.5f);
  root->GetInputState().activePad = nullptr;
  glyphs.FillPlatformInputGlyphs(*table);
  EXPECT_EQ(Entry(0).sprite, 57u) << "the second binding in the second half of the cycle";
  EXPECT_EQ(Entry(9).sprite, 120u) << "Move";
  EXPECT_EQ(Entry(10).sprite, DskControllerGlyphSet::kNoOrigin) << "Camera has none";
}

TEST_F(ControllerGlyphsTest, OnlyAPngFileOfAUsableSizeGivesAGlyphPicture) {
  EXPECT_EQ(LoadGlyphPNG(""), nullptr);
  folder = VyrTest::MakeScratchFolder("glyphs");
  std::filesystem::path text = folder / "not_a_picture.png";
  std::ofstream(text) << "plain text, no picture";
  EXPECT_EQ(LoadGlyphPNG(text.string()), nullptr);
  EXPECT_EQ(LoadGlyphPNG((folder / "missing.png").string()), nullptr);
  ASSERT_TRUE(Start());
  const std::string good = Picture("good.png", 64, 32);
  StrongRef<Vyr::Texture> picture;
  Vyr::Texture* loaded = LoadGlyphPNG(good);
  ASSERT_NE(loaded, nullptr);
  picture = loaded;
  loaded->Release();
  EXPECT_EQ(picture->GetSprite(0).width, 64u);
  EXPECT_EQ(picture->GetSprite(0).height, 32u);
  EXPECT_EQ(picture->GetSprite(0).hotX, 0);
  // The same file with its header's size changed: a width of 0 or one past 15 bits, and a cut file.
  std::vector<char> bytes((std::istreambuf_iterator<char>(std::ifstream(good, std::ios::binary).rdbuf())),
                          std::istreambuf_iterator<char>());
  auto variant = [&](const char* name, uint32_t width, size_t keep) {
    std::vector<char> copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(keep, bytes.size())));
    if (copy.size() >= 20)
      for (int i = 0; i < 4; ++i) copy[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    std::ofstream((folder / name).string(), std::ios::binary)
        .write(copy.data(), static_cast<std::streamsize>(copy.size()));
    return (folder / name).string();
  };
  EXPECT_EQ(LoadGlyphPNG(variant("zero.png", 0, bytes.size())), nullptr);
  EXPECT_EQ(LoadGlyphPNG(variant("huge.png", 0x8000, bytes.size())), nullptr);
  EXPECT_EQ(LoadGlyphPNG(variant("cut.png", 64, 20)), nullptr);
}

}  // namespace
