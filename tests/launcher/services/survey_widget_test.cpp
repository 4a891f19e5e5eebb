/*
 * Drives a survey panel from outside, first as a plain object and then as something drawn. The
 * first fixture steps UpdateWidget with fixed time slices, sends button events through
 * ProcessEvent and reads back the position, the slide progress and the gamepad stack. The second
 * puts a launcher drawer and a generated atlas on a recording device, renders the panel, flushes
 * the batch and inspects the recorded draws in order. Both fixtures reset the process-wide service
 * hooks before and after each test, so no test sees hooks set by another.
 */
#include "launcher/services/survey_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/app/pad_emulator.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/render/texture_manager.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/services/services_hooks.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/fresh_root.h"

namespace {

// Supplies the state for tests that need no rendering. The hooks are reset after the base SetUp
// and again before the base TearDown, so the two functions undo each other in reverse order.
class SurveyWidgetTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    GetOrvServicesHooks() = OrvServicesHooks{};
  }
  void TearDown() override {
    GetOrvServicesHooks() = OrvServicesHooks{};
    FreshRootTest::TearDown();
  }
};

// Follows one full slide in and out. showCount decides the direction: the panel starts out wanting
// to be shown, and setting the count to 0 turns it round.
TEST_F(SurveyWidgetTest, PanelSlidesInAndOutWithItsShowCount) {
  Vyr::StrongRef<OrvSurveyWidget> panel(new OrvSurveyWidget("survey_widget"));
  EXPECT_EQ(OrvSurveyWidget::Instance(), panel.Get());
  EXPECT_EQ(panel->GetSize().x, 300.0f);
  EXPECT_FALSE(panel->GetFadeBackground());
  EXPECT_FALSE(panel->GetBlockInput());
  EXPECT_NE(panel->FindObject("btn_survey_show"), nullptr);
  EXPECT_NE(panel->FindObject("btn_survey_hide"), nullptr);
  // The layout is 720 high and the panel 160, which leaves 30 below it: 720 - 160 - 30 = 530.
  EXPECT_FLOAT_EQ(panel->GetPosition().y, 720.0f - 160.0f - 30.0f);

  // A step of no time puts the panel at the start of its slide, x = 40 - 350 = -310. Being 300
  // wide, it then ends at -10, wholly left of the screen.
  panel->UpdateWidget(0.0f, {});
  EXPECT_FLOAT_EQ(panel->GetPosition().x, 40.0f - 350.0f);
  for (int i = 0; i < 10; ++i) panel->UpdateWidget(0.05f, {});  // in over half a second
  EXPECT_FLOAT_EQ(panel->GetPosition().x, 40.0f);
  // From here the same ten steps must bring the progress back to exactly 0, so it has to stop at
  // the end rather than run below it.
  panel->showCount = 0;
  for (int i = 0; i < 10; ++i) panel->UpdateWidget(0.05f, {});
  EXPECT_FLOAT_EQ(panel->GetSlideProgress(), 0.0f);
  // Hidden, it ignores its buttons.
  Vyr::Event show(&Vyr::GUIEventActivated, 1, panel.Get());
  // A result of 1 means the event was left alone; the hide test below gets 0 for one that was
  // handled.
  EXPECT_EQ(panel->ProcessEvent(&show), 1);
}

// The test pushes a navigation context of its own and expects it to stay on top both while the
// panel lives and after it is gone.
TEST_F(SurveyWidgetTest, ThePanelLeavesTheGamepadToTheScreenBeneath) {
  Vyr::PadNavigationList* beneath = Vyr::VyrPadEmulator::Get()->PushContext(0);
  {
    // The inner block ends the only reference to the panel, so its destructor has run before the
    // stack is looked at again.
    Vyr::StrongRef<OrvSurveyWidget> panel(new OrvSurveyWidget("survey_widget"));
    EXPECT_EQ(panel->GetNavigation(), nullptr);
    EXPECT_EQ(Vyr::VyrPadEmulator::Get()->Top(), beneath);
  }
  EXPECT_EQ(Vyr::VyrPadEmulator::Get()->Top(), beneath) << "its end takes nothing from the screen beneath";
  Vyr::VyrPadEmulator::Get()->PopContext(beneath);
}

// The layer holds the panel here, not the test. Once the event is handled the panel may be gone,
// so the raw pointer must not be used afterwards and the weak reference answers instead.
TEST_F(SurveyWidgetTest, HideButtonRemovesThePanel) {
  Vyr::StrongRef<Vyr::AppObject> layer(new Vyr::AppObject("GUILayer"));
  Vyr::AppObjectList windows(3);
  layer->SetGroupCount(1);
  layer->SetGroup(0, &windows);
  auto* panel = new OrvSurveyWidget("survey_widget");
  layer->InsertObject(panel);
  Vyr::WeakRef watch(panel);
  Vyr::Event hide(&Vyr::GUIEventActivated, 2, panel);
  EXPECT_EQ(panel->ProcessEvent(&hide), 0);
  EXPECT_FALSE(watch.IsAlive());
  EXPECT_EQ(OrvSurveyWidget::Instance(), nullptr);
  // The list of windows is declared after the layer and so is destroyed before it. Detaching the
  // groups first keeps the layer from ending with a pointer to a list that no longer exists.
  layer->RemoveAllGroups(false);
}

}  // namespace

namespace {

// The panel drawn on the recording device with the launcher drawer and an atlas made in code.
class SurveyWidgetDrawingTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so the failure is asked
    // for here before the texture manager is used.
    if (HasFatalFailure()) return;
    GetOrvServicesHooks() = OrvServicesHooks{};
    auto* atlas = new Vyr::Texture(OrvGUIDrawer::kAtlasName);
    ASSERT_TRUE(atlas->CreateEmpty(512, 256));
    // Lays out 500 sprites of 10 by 20 in rows of 50, filling 500 by 200 of the 512 by 256
    // texture. Sprite 40, used below, starts at x = 400, y = 0. The hot spot 5, 10 is each
    // sprite's centre.
    for (int i = 0; i < 500; ++i) {
      const int x = (i % 50) * 10, y = (i / 50) * 20;
      atlas->AddSpriteEx(x, y, x + 10, y + 20, 5, 10);
    }
    Vyr::TextureManager::Get()->InsertObject(atlas);
    drawer = new OrvGUIDrawer();
    // The panel finds its custom drawer by class name among the registered ones.
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  }
  void TearDown() override {
    // The registrations were made with raw pointers, so they go before the reference that keeps
    // the drawer alive.
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    GetOrvServicesHooks() = OrvServicesHooks{};
    RenderFixture::TearDown();
  }
  // The screen rectangle a draw was clipped to (left, top, right, bottom), or none.
  static std::optional<std::array<float, 4>> ClipOf(const d3d9::RecordedCall* draw) {
    if (draw->state->RenderState(d3d9::D3DRS_CLIPPLANEENABLE) == 0) return std::nullopt;
    // The fourth number of each plane holds the distance. The left plane for x = 40 reads x - 40
    // >= 0 and stores -40, hence the sign change; the right plane for 340 reads 340 - x >= 0 and
    // stores 340 as it is.
    const float(*p)[4] = draw->state->clipPlanes;
    return std::array<float, 4>{-p[0][3], -p[1][3], p[2][3], p[3][3]};
  }
  Vyr::StrongRef<OrvGUIDrawer> drawer;
};

// Checks the order of one rendering: fill, clipped children, unclipped outline. The loops share
// the index i, so each part begins at the draw where the one before it ended.
TEST_F(SurveyWidgetDrawingTest, ChildrenAreClippedToThePanelAndTheOutlineIsDrawnAroundIt) {
  Vyr::StrongRef<OrvSurveyWidget> panel(new OrvSurveyWidget("survey_widget"));
  ASSERT_EQ(panel->GetCustomDrawerObject(), drawer.Get());
  // A child reaching past the panel's lower right corner.
  auto* wide = new Vyr::GUIButton("wide", {250, 140, 0}, 3, 1.0f, true, true, {200, 60});
  // A child of 200 by 60 placed at 250, 140 cannot fit into 300 by 160, so without a clip some of
  // it would show outside the panel.
  panel->InsertObject(wide, Vyr::VYR_GROUP_DEFAULT);
  for (int i = 0; i < 10; ++i) panel->UpdateWidget(0.05f, {});  // slid in
  const Vyr::Point3D<float> at = panel->GetPosition();
  const float left = at.x, top = at.y, right = at.x + 300, bottom = at.y + 160;
  ASSERT_FLOAT_EQ(left, 40.0f);
  device->ClearLog();

  panel->RenderWidget(0, {}, 0);
  // Drawing is batched; without the flush the last quads would not have reached the device's log.
  DX8::FlushBatch(false);
  const std::vector<const d3d9::RecordedCall*> draws = device->Draws();
  ASSERT_GE(draws.size(), 3u);
  // First the fill, unclipped and in the background colour over the panel's rectangle.
  const d3d9::RecordedCall* fill = draws.front();
  EXPECT_FALSE(ClipOf(fill));
  ASSERT_FALSE(fill->vertices.empty());
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const d3d9::RecordedVertex& v : fill->vertices) {
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    EXPECT_EQ(v.color, drawer->GetColor(1).argb);
  }
  EXPECT_EQ((std::array<float, 4>{x0, y0, x1, y1}), (std::array<float, 4>{left, top, right, bottom}));
  // Then the buttons, every one clipped to the panel; then the outline, unclipped.
  size_t clipped = 0, i = 1;
  // Stops at the first draw without a clip, which leaves i on the first piece of the outline.
  for (; i < draws.size() && ClipOf(draws[i]); ++i, ++clipped)
    EXPECT_EQ(*ClipOf(draws[i]), (std::array<float, 4>{left, top, right, bottom})) << "draw " << i;
  EXPECT_GE(clipped, 1u) << "the buttons are drawn inside the clip";
  ASSERT_LT(i, draws.size()) << "the outline follows the children";
  const Vyr::Texture* atlas = drawer->GetAtlas();
  const Vyr::SpriteRecord& corner = atlas->GetSprite(40);
  bool cornerAtTopLeft = false;
  for (; i < draws.size(); ++i) {
    EXPECT_FALSE(ClipOf(draws[i])) << "draw " << i << " after the children";
    const auto& v = draws[i]->vertices;
    // Vertices come in fours, one quad each, and the first of the four is compared as the quad's
    // upper left corner. With the panel at x = 40 the matching piece starts at 35.
    for (size_t q = 0; q + 3 < v.size(); q += 4)
      if (std::fabs(v[q].u - corner.left) < 1e-5f && std::fabs(v[q].v - corner.top) < 1e-5f) {
        // The corner's hot spot (5, 10) sits on the panel's corner, fully opaque.
        EXPECT_FLOAT_EQ(v[q].x, left - 5);
        EXPECT_FLOAT_EQ(v[q].y, top - 10);
        EXPECT_EQ(v[q].color >> 24, 255u);
        cornerAtTopLeft = true;
      }
  }
  EXPECT_TRUE(cornerAtTopLeft) << "the outline's top-left corner piece";
  EXPECT_EQ(DX8::GraphicsState.clipX1, 0) << "the clip is cleared afterwards";
  EXPECT_EQ(DX8::GraphicsState.clipX2, 0);
  EXPECT_EQ(Vyr::IGUIDrawer::GetCurrent(), drawer.Get());
}

// With a show count of 0 from the start and no update step, the slide progress has never left its
// beginning, so rendering must add no draw at all.
TEST_F(SurveyWidgetDrawingTest, AHiddenPanelDrawsNothingOnceSlidOut) {
  Vyr::StrongRef<OrvSurveyWidget> panel(new OrvSurveyWidget("survey_widget"));
  panel->showCount = 0;
  device->ClearLog();
  panel->RenderWidget(0, {}, 0);
  DX8::FlushBatch(false);
  EXPECT_TRUE(device->Draws().empty());
}

}  // namespace
