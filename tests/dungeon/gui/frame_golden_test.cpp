// Frames of the dungeon drawer drawn for real on the OpenGL device (SDL's offscreen driver, Mesa's
// llvmpipe) from the built GUI atlas and paper overlay, against golden images: a frame halfway
// through opening, and a shown window holding one widget of every kind. Set VYR_UPDATE_GOLDEN to
// write the images anew after a change of look.
#include <string>

#include "dungeon/gui/gui_drawer_base.h"
#include "dungeon/scene/shared_render_target.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_key_select_box.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/render/device_texture.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/rgba_image.h"
#include "engine/render/transform.h"
#include "tests/engine/render/golden_image.h"
#include "tests/dungeon/gui/built_drawer_package.h"
#include "tests/engine/render/render_fixture.h"

namespace {

// Owns the drawer and the frame under test, and turns a rendered frame into an image that is
// compared with a file.
class FrameGoldenTest : public RenderTest::OpenGlFrameTest<480, 360> {
 protected:
  void SetUp() override {
    OpenGlFrameTest::SetUp();
    // Checked after both setup steps, since a failed ASSERT inside either one returns just from
    // that step and the drawer needs both.
    if (HasFatalFailure()) return;
    DrawerTest::MountBuiltDrawerTextures(root);
    if (HasFatalFailure()) return;
    drawer = new EmwGUIDrawerBase;
    // Widgets are rendered through RenderWidget, without being handed a drawer, so this one has to
    // be made current first.
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  }
  void TearDown() override {
    // Closes a frame that a test left open before the objects it draws with are released.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    // The drawer is taken out of the global registration before the fixture lets go of its own
    // reference.
    Vyr::IGUIDrawer::SetCurrent(nullptr);
    Vyr::IGUIDrawer::UnregisterAll();
    frame.Reset();
    drawer.Reset();
    // The picture is a singleton that outlasts the test, so its target is released by hand while
    // the base fixture has yet to tear down. It may not exist, hence the check.
    if (auto* picture = Vyr::Singleton<OrvSharedRenderTarget<2>>::Instance()) picture->ReleaseTarget();
    RendererTest::TearDown();
  }
  Vyr::RgbaImage Draw() {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, 0xFF3C4650u);
    DX8::ResetTransform();
    frame->RenderWidget(0, {}, 0);
    // Quads are batched, so they must be flushed before the copy or the image would lack the last
    // of them. The copy in turn comes before the frame is ended.
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(kWidth, kHeight);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
    DX8::EndRendering();
    return image;
  }
  void ExpectGolden(const char* file) {
    const std::string golden = std::string(VYR_DUNGEON_GUI_GOLDEN_DIR) + "/" + file;
    const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(Draw(), golden);
    // Stops here when the comparison failed, as the pixel figures below mean something just for a
    // matched pair. ASSERT needs a void function, which is why Draw(), returning an image, uses
    // EXPECT.
    ASSERT_TRUE(compared.matched) << golden;
    // Leaves room for small rasterizing differences: up to 40 pixels may be off, but no pixel by
    // more than 64 levels.
    EXPECT_LE(compared.off, 40) << "pixels that differ from the golden image by more than 12 levels";
    EXPECT_LE(compared.worst, 64);
  }

  Vyr::StrongRef<EmwGUIDrawerBase> drawer;
  Vyr::StrongRef<Vyr::GUIFrame> frame;
};

TEST_F(FrameGoldenTest, AFrameHalfwayThroughOpeningMatchesTheGoldenImage) {
  frame = new Vyr::GUIFrame("opening", {60, 40, 0});
  frame->SetSize({360, 260});
  frame->SetFadeBackground(false);
  frame->SetState(Vyr::GUIFrame::APPEARING);
  // The progress is set by hand and the frame is rendered at time 0, so the picture does not
  // depend on how fast the test runs.
  frame->SetProgress(0.5f);
  ExpectGolden("frame_opening.png");
}

// The lead's merge adds the widget kinds other branches draw; the image is then written anew.
TEST_F(FrameGoldenTest, AWindowWithEveryWidgetKindMatchesTheGoldenImage) {
  frame = new Vyr::GUIFrame("widgets", {20, 20, 0});
  frame->SetSize({440, 320});
  frame->SetFadeBackground(false);
  frame->SetState(Vyr::GUIFrame::OPEN);
  frame->SetProgress(1);
  // Takes a freshly made widget straight into the frame, the one object here that keeps it.
  // Pointers such as bar and slider are used for settings before they are handed over.
  auto add = [&](Vyr::GUIWidget* widget) { frame->InsertObject(widget); };
  add(new Vyr::GUIButton("button", {20, 90, 0}, 0, 1, true, false, {120, 36}));
  add(new Vyr::GUITextWidget("text", "text", false, nullptr, {160, 90, 0}));
  add(new Vyr::GUICheckbox("check", {300, 90, 0}));
  add(new Vyr::GUIInputbox("input", {20, 140, 0}, {180, 24}));
  add(new Vyr::GUIKeySelectBox("key", {220, 140, 0}, {120, 24}));
  auto* bar = new Vyr::GUIScrollbar("bar", {400, 90, 0}, {200, 16});
  bar->SetResolution(5);
  add(bar);
  auto* slider = new Vyr::GUISlider("slider", {20, 190, 0}, {200, 16});
  slider->SetVertical(false);
  slider->SetResolution(5);
  slider->SetScrollPos(2);
  add(slider);
  auto* separator = new Vyr::GUISeparator("separator", {20, 225, 0}, {360, 16});
  separator->SetVertical(false);
  separator->SetFilterColor(Vyr::Color(0xFFCDBA92u));
  add(separator);
  auto* inner = new Vyr::GUIInnerFrame("inner");
  inner->SetPosition({240, 180, 0});
  inner->SetSize({140, 36});
  add(inner);
  add(new Vyr::GUIListbox("list", {20, 250, 0}, {360, 50}));
  ExpectGolden("widget_window.png");
}

// A shadow left out under the opaque sheet drawn over it shows the same pixels as the whole shadow,
// whether its edges fall on pixels or between them.
TEST_F(FrameGoldenTest, AShadowLeftOutUnderAnOpaqueSheetShowsTheSamePixels) {
  // The sheet lies 9 inside the shadow on each side, for instance 31.5 + 9 = 40.5, so a rim of
  // shadow stays visible around it. The fractions put edges between pixels at scale 1.
  const Vyr::GUIRect shadow{31.5f, 27.25f, 291.0f, 170.75f}, sheet{40.5f, 36.25f, 282.0f, 161.75f};
  // One unit smaller than the sheet on each side, so the sheet also covers the edge of the part
  // left out.
  const Vyr::GUIRect under{sheet.left + 1, sheet.top + 1, sheet.right - 1, sheet.bottom - 1};
  // The scales move the edges differently: 40.5 becomes 27 at two thirds, on a pixel boundary, but
  // 55.485 at 1.37.
  for (const float scale : {1.0f, 2.0f / 3.0f, 1.37f}) {
    Vyr::RgbaImage pictures[2];
    // The first pass draws the whole shadow, the second leaves out the part under the sheet.
    for (int leftOut = 0; leftOut < 2; ++leftOut) {
      EXPECT_TRUE(DX8::BeginRendering());
      DX8::SetRenderMode(DX8::RENDER_2D);
      DX8::Clear(false, 1, 0xFF8C96A0u);
      DX8::ResetTransform();
      DX8::Scale(scale, scale);
      drawer->DrawPaperShadow(shadow, 0xFF000000u, leftOut ? &under : nullptr);
      // Without a texture the sheet is a plain colour, and its alpha of 0xFF hides whatever shadow
      // lies below.
      DX8::SetTexture(nullptr);
      Vyr::DrawRect(sheet.left, sheet.top, sheet.right, sheet.bottom, 0, 0xFFE0D0B0u);
      DX8::FlushBatch(false);
      pictures[leftOut] = Vyr::RgbaImage(kWidth, kHeight);
      EXPECT_TRUE(DX8::CopyImageFromRenderTarget(pictures[leftOut], kWidth, kHeight));
      DX8::EndRendering();
    }
    // Both pictures come from the same device in the same run, so unlike with the golden files not
    // one pixel may differ.
    const RenderTest::GoldenComparison compared = RenderTest::CompareImages(pictures[0], pictures[1], 0);
    EXPECT_TRUE(compared.matched) << scale;
    EXPECT_EQ(compared.off, 0) << scale;
  }
}

}  // namespace
