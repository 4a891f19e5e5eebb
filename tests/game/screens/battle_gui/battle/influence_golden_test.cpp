// A bar of five influence tiles and a paper panel drawn for real on the OpenGL device (SDL's
// offscreen driver, Mesa's llvmpipe) from the built atlases, against a golden image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/gui/gui_drawer_base.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/battle/influence_widget.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "tests/dungeon/gui/built_drawer_package.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tools/content_builder/dsk_content.h"

namespace {

// Turns a widget into the bytes of a package file; they are returned by value and do not depend on
// the local file.
std::vector<uint8_t> TreeBytes(Vyr::Object* object) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::BasicSerializator writer(file.Get());
  EXPECT_TRUE(writer.SaveHierarchy(object));
  return file->Bytes();
}

// SetUp mounts the built textures and the widget files once, and Draw then builds the whole scene
// anew at each call. Two pictures from one test therefore differ only by the argument given to
// Draw.
class InfluenceGoldenTest : public RenderTest::OpenGlFrameTest<480, 160> {
 protected:
  void SetUp() override {
    OpenGlFrameTest::SetUp();
    if (HasFatalFailure()) return;
    DrawerTest::MountBuiltDrawerTextures(root);
    // Mounting can fail fatally inside the helper, which ends only the helper, so the failure is
    // checked for again here.
    if (HasFatalFailure()) return;
    Vyr::Content::AtlasFiles gui;
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildGuiTexture(gui, error)) << error;
    auto* package = new VyrTest::MemoryPackage();
    package->Put(Vyr::Content::kGuiTexture, gui.descriptor);
    package->Put(Vyr::Content::kGuiImage, gui.image);
    package->Put(Vyr::Content::kGuiTable, gui.spriteTable);
    // The root gets the package here, but the pointer is used further on to add the paper and
    // counter files, which must be in place before Draw creates tiles.
    root->InsertObject(package, Vyr::Root::PACKAGES);
    drawer = new EmwGUIDrawerBase;
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    // The tile's paper card as the sample content makes it.
    Vyr::StrongRef<DskPaperWidget> card(new DskPaperWidget("influence_paper"));
    card->style = 3;
    card->shadowColour = Vyr::Color(0x00FFFFFFu);
    card->paperTreatment = false;
    card->innerColour = Vyr::Color(0xFFE8D8B0u);
    card->borderColour = Vyr::Color(0xFFC88C28u);
    package->Put(DskInfluenceWidget::kPaperFile, TreeBytes(card.Get()));
    Vyr::StrongRef<Vyr::GUITextWidget> counter(new Vyr::GUITextWidget("counter", ""));
    package->Put(DskInfluenceWidget::kCounterFile, TreeBytes(counter.Get()));
  }
  void TearDown() override {
    // Closes a frame that is still open, so that the drawer is not released in the middle of one.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    Vyr::IGUIDrawer::SetCurrent(nullptr);
    drawer.Reset();
    RendererTest::TearDown();
  }
  // Draws the scene into an image of the frame's size. Only the panel moves with paperX; the bar
  // stays where it is. At 340 the panel covers x 340 to 450, clear of the bar, which ends at 316.
  Vyr::RgbaImage Draw(float paperX) {
    // Five tiles in a row: heart, shield, star, snowflake and a badge; the third one on paper.
    Vyr::StrongRef<DskInfluenceBar> bar(new DskInfluenceBar("bar"));
    bar->SetPosition({16, 16, 0});
    bar->SetSize({300, 56});
    // Five cells of 56 with four gaps of 0.15 * 56 = 8.4 would need 313.6, more than the bar's
    // width of 300, so the row cannot have both full cells and full gaps.
    bar->SetMaxCellSize(56);
    bar->SetSpacingFactors(0.15f, 0.15f, true);
    Vyr::Texture* gui = Vyr::TextureManager::Get()->GetTexture(DskInfluenceWidget::kGuiTexture, false);
    const uint32_t icons[] = {292, 312, 428, 765, 249};
    for (int i = 0; i < 5; ++i) {
      Vyr::StrongRef<DskInfluenceWidget> tile(new DskInfluenceWidget("tile" + std::to_string(i)));
      // The tiles get their texture and sprite directly, without influences or a group, so the
      // picture depends on the layout and drawing alone.
      tile->SetIconTexture(gui);
      tile->iconSprite = icons[i];
      tile->paperStyle = i == 2;
      tile->index = i;
      bar->InsertObject(tile.Get(), Vyr::GUIWidget::WIDGETS, 1);
    }
    // The update passes no time, so the tiles are laid out without any animation moving on and
    // each run gives the same picture.
    bar->UpdateWidget(0, {});
    Vyr::StrongRef<DskPaperWidget> panel(new DskPaperWidget("panel"));
    panel->SetPosition({paperX, 40, 0});
    panel->SetSize({110, 80});
    panel->cornerDecoration = 2;
    panel->innerColour = Vyr::Color(0xFFEADCB8u);

    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, 0xFF3C4650u);
    DX8::ResetTransform();
    bar->RenderWidget(0, {}, 0);
    panel->RenderWidget(0, {}, 0);
    // Quads still waiting in the batch would be absent from the copy, so they are drawn before the
    // render target is read, and the frame ends only after that.
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(kWidth, kHeight);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
    DX8::EndRendering();
    return image;
  }

  Vyr::StrongRef<EmwGUIDrawerBase> drawer;
};

TEST_F(InfluenceGoldenTest, ABarOfFiveTilesAndAPaperPanelMatchTheGoldenImage) {
  const std::string golden = std::string(VYR_INFLUENCE_GOLDEN_DIR) + "/influence_bar.png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(Draw(340), golden);
  ASSERT_TRUE(compared.matched) << golden;
  // Up to 20 pixels may be off by more than 12 levels, which leaves room for small differences in
  // rasterising, but none by more than 48.
  EXPECT_LE(compared.off, 20) << "pixels that differ from the golden image by more than 12 levels";
  EXPECT_LE(compared.worst, 48);
  // When golden images are being updated the test ends here, so the shifted picture is never
  // passed on under the golden image's name.
  if (RenderTest::UpdatingGolden()) return;
  // The tolerance still tells a panel one pixel off its place.
  const RenderTest::GoldenComparison shifted = RenderTest::CompareWithGolden(Draw(341), golden);
  // The panel's vertical edges are 80 units high, so a shift by one pixel changes far more than
  // the 20 pixels allowed above.
  EXPECT_GT(shifted.off, 20);
}

}  // namespace
