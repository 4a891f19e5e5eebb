// The drawer's frames as submitted to the recording device: the body, the animated path through the
// shared screen picture, and the backdrop.
#include <string>
#include <vector>

#include "dungeon/gui/widgets/gui_frame_param.h"
#include "dungeon/scene/shared_render_target.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/render/graphics_state.h"
#include "tests/dungeon/gui/drawer_fixture.h"
#include "tests/dungeon/gui/measured_text_font.h"

namespace {

using DrawerTest::Quad;
using DungeonGuiTest::MeasuredTextFont;
using Vyr::StrongRef;

// Without a parameter the body takes the drawer's colours 8 and 9 times a white filter.
constexpr uint32_t kDefaultOuter = 0xFE575757u, kDefaultInner = 0xFE343530u;

class FrameTest : public DrawerTest::DrawerFixture {
 protected:
  void SetUp() override {
    DrawerFixture::SetUp();
    if (HasFatalFailure()) return;
    font = new MeasuredTextFont;
    // Children draw through the current drawer.
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  }
  void TearDown() override {
    Vyr::IGUIDrawer::SetCurrent(nullptr);
    if (auto* picture = Vyr::Singleton<OrvSharedRenderTarget<2>>::Instance()) picture->ReleaseTarget();
    font.Reset();
    DrawerFixture::TearDown();
  }
  StrongRef<Vyr::GUIFrame> Frame(int state, float progress, Vyr::Point2D<float> size = {300, 200}) {
    StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("window", {100, 50, 0}));
    frame->SetSize(size);
    frame->SetState(state);
    frame->SetProgress(progress);
    return frame;
  }
  // Whether the log holds a switch of render target.
  bool SwitchedTarget() const {
    for (const d3d9::RecordedCall& call : device->Calls())
      if (call.kind == d3d9::CallKind::SetRenderTarget) return true;
    return false;
  }
  static int IndexOf(const std::vector<Quad>& quads, float left, float top, uint32_t colour) {
    for (size_t i = 0; i < quads.size(); ++i)
      if (quads[i].Left() == left && quads[i].Top() == top && quads[i].v[0].color == colour) return int(i);
    return -1;
  }
  StrongRef<MeasuredTextFont> font;
};

TEST_F(FrameTest, AShownFrameIsDrawnStraightToTheScreenInTheDrawersColours) {
  StrongRef<Vyr::GUIFrame> frame = Frame(Vyr::GUIFrame::OPEN, 1);
  frame->SetLabel("");
  drawer->DrawFrame(frame.Get(), 0, {10, 20, 0}, 0);
  DX8::FlushBatch(false);
  EXPECT_FALSE(SwitchedTarget());
  std::vector<Quad> quads = Quads();
  // The 10-unit outline outside the rectangle in the outer colour, then the fill in the inner colour.
  const int outline = IndexOf(quads, 100, 60, kDefaultOuter);
  const int fill = IndexOf(quads, 110, 70, kDefaultInner);
  ASSERT_GE(outline, 0);
  ASSERT_GE(fill, 0);
  EXPECT_LT(outline, fill);
  EXPECT_FLOAT_EQ(quads[size_t(fill)].Right(), 410);
  EXPECT_FLOAT_EQ(quads[size_t(fill)].Bottom(), 270);
  // Style 0: the scaled corner frame 9 outside, the paper border and the decoration frame.
  ASSERT_EQ(QuadsOf(quads, 13).size(), 1u);
  EXPECT_FLOAT_EQ(QuadsOf(quads, 13)[0].Left(), 110 - 9 + 1);
  EXPECT_EQ(QuadsOf(quads, 29).size(), 1u);
  EXPECT_EQ(QuadsOf(quads, 1).size(), 1u);
  // No corner decoration without a parameter that asks for it.
  EXPECT_TRUE(QuadsOf(quads, 5).empty());
}

TEST_F(FrameTest, AnAnimatedFrameIsDrawnThroughThePictureAtItsStatesAlpha) {
  struct Case {
    int state;
    float t;
    uint32_t alpha;
  };
  const Case cases[] = {
      {Vyr::GUIFrame::DISAPPEARING, 0.2f, 204},  // from 0.25 down: 4t
      {Vyr::GUIFrame::DISAPPEARING, 0.5f, 255},
      {Vyr::GUIFrame::APPEARING, 0.2f, 102},     // 2t
      {Vyr::GUIFrame::APPEARING, 0.7f, 255},
      {Vyr::GUIFrame::SWAPPED_IN, 0.2f, 102},
      {Vyr::GUIFrame::SWAPPING_OUT, 0.1f, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " at " << c.t);
    StrongRef<Vyr::GUIFrame> frame = Frame(c.state, c.t);
    device->ClearLog();
    drawer->DrawFrame(frame.Get(), 0, {}, 0);
    DX8::FlushBatch(false);
    EXPECT_TRUE(SwitchedTarget());
    DX8::RenderTarget* target = OrvSharedRenderTarget<2>::GetInstance()->renderTarget;
    ASSERT_NE(target, nullptr);
    // The picture comes back as two halves, each one quad in white at the alpha.
    std::vector<uint32_t> colours;
    for (const d3d9::RecordedCall* draw : device->Draws())
      if (draw->state->textures[0] == target->texture)
        for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) colours.push_back(draw->vertices[i].color);
    device->ClearLog();
    ASSERT_EQ(colours.size(), 2u);
    for (uint32_t colour : colours) EXPECT_EQ(colour, (c.alpha << 24) | 0xFFFFFFu);
    EXPECT_FLOAT_EQ(DX8::GetTransform()._11, 1) << "the transform is put back";
  }
}

// A frame as large as the screen (a full-screen veil) keeps its right and bottom edges while it
// appears: the picture holds the body at its margin with the room the quad drawn back reads.
TEST_F(FrameTest, AnAppearingFrameAsLargeAsTheScreenFitsItsPicture) {
  const Vyr::GraphicsSettings& screen = root->GetSettings();
  const Vyr::Point2D<float> whole{static_cast<float>(screen.DesignWidth()), static_cast<float>(screen.DesignHeight())};
  for (const Vyr::Point2D<float> size : {Vyr::Point2D<float>{300, 200}, whole}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    StrongRef<Vyr::GUIFrame> frame = Frame(Vyr::GUIFrame::APPEARING, 0.5f, size);
    drawer->DrawFrame(frame.Get(), 0, {}, 0);
    DX8::FlushBatch(false);
    DX8::RenderTarget* target = OrvSharedRenderTarget<2>::GetInstance()->renderTarget;
    ASSERT_NE(target, nullptr);
    EXPECT_GE(static_cast<float>(target->width), size.x + 150);
    EXPECT_GE(static_cast<float>(target->height), size.y + 150);
  }
}

TEST_F(FrameTest, ACustomBackgroundCoversTheFillInItsOwnFilterColour) {
  StrongRef<Vyr::Texture> picture(new Vyr::Texture("textures\\custom_back.tex"));
  ASSERT_TRUE(picture->CreateEmpty(64, 64));
  const int sprite = picture->AddSpriteEx(0, 0, 10, 10, 0, 0);
  StrongRef<Vyr::GUIFrame> frame = Frame(Vyr::GUIFrame::OPEN, 1);
  auto* param = new EmwGUIFrameParam("style");
  param->frameStyle = 2;
  param->innerBackground = 0xFF102030u;
  param->backgroundFilter = 0xC0FFEEDDu;
  param->SetBackgroundTexture(picture.Get());
  param->SetBackgroundSprite(sprite);
  frame->InsertObject(param, Vyr::GUIWidget::OBJECTS);
  frame->SetFilterColor(Vyr::Color(0xFFFFFFFFu));
  drawer->DrawFrame(frame.Get(), 0, {}, 0);
  std::vector<Quad> quads = Quads();
  const int fill = IndexOf(quads, 100, 50, 0xFE0F1F2Fu);
  ASSERT_GE(fill, 0);
  // 300 by 200 covered by a 10-unit sprite: scale 30 about the middle (250, 150).
  const int custom = IndexOf(quads, 100, 0, 0xC0FFEEDDu);
  ASSERT_GE(custom, 0);
  EXPECT_LT(fill, custom);
  EXPECT_FLOAT_EQ(quads[size_t(custom)].Right(), 400);
  EXPECT_FLOAT_EQ(quads[size_t(custom)].Bottom(), 300);
  picture.Reset();
}

TEST_F(FrameTest, TheTitleIsCentredInItsBoxWithFlourishesOnlyWhenItFits) {
  struct Case {
    float width;
    bool flourishes;
    float leftFlourish;
  };
  // "Quest" is 40 wide; the flourishes are 10 wide: 400 leaves 105 on each side.
  for (const Case& c : {Case{400, true, 100 + 60 + 105 + 5 - 12}, Case{150, false, 0}}) {
    SCOPED_TRACE(c.width);
    StrongRef<Vyr::GUIFrame> frame = Frame(Vyr::GUIFrame::OPEN, 1, {c.width, 200});
    frame->SetLabel("Quest");
    frame->SetFont(font.Get());
    font->texts.clear();
    drawer->DrawFrame(frame.Get(), 0, {}, 0);
    std::vector<Quad> quads = Quads();
    ASSERT_EQ(font->texts.size(), 1u);
    const MeasuredTextFont::Text& title = font->texts[0];
    EXPECT_EQ(title.text, "Quest");
    EXPECT_FLOAT_EQ(title.rect.left, 160);
    EXPECT_FLOAT_EQ(title.rect.right, 100 + c.width - 60);
    EXPECT_FLOAT_EQ(title.rect.top, 70);
    EXPECT_FLOAT_EQ(title.rect.bottom, 134);
    EXPECT_EQ(title.flags, 6u);
    EXPECT_EQ(title.colour, 0xFECCB991u);
    EXPECT_EQ(QuadsOf(quads, 43).size(), c.flourishes ? 1u : 0u);
    EXPECT_EQ(QuadsOf(quads, 44).size(), c.flourishes ? 1u : 0u);
    if (c.flourishes) { EXPECT_FLOAT_EQ(QuadsOf(quads, 43)[0].Left(), c.leftFlourish); }
  }
  // An empty label draws no title.
  StrongRef<Vyr::GUIFrame> untitled = Frame(Vyr::GUIFrame::OPEN, 1);
  untitled->SetFont(font.Get());
  untitled->SetLabel("");
  font->texts.clear();
  drawer->DrawFrame(untitled.Get(), 0, {}, 0);
  Quads();
  EXPECT_TRUE(font->texts.empty());
}

TEST_F(FrameTest, AFrameOfNegativeSizeDrawsOnlyItsChildrenAndDrainsTheQueue) {
  StrongRef<Vyr::GUIFrame> frame = Frame(Vyr::GUIFrame::OPEN, 1, {-300, 200});
  auto* inner = new Vyr::GUIInnerFrame("inner");
  inner->SetSize({40, 30});
  frame->InsertObject(inner);
  frame->InsertObject(new Vyr::GUIButton("button"));
  drawer->DrawFrame(frame.Get(), 0, {}, 0);
  std::vector<Quad> quads = Quads();
  EXPECT_EQ(QuadsOf(quads, 138).size(), 1u) << "the inner frame";
  EXPECT_EQ(IndexOf(quads, -200, 50, kDefaultInner), -1);
  EXPECT_TRUE(QuadsOf(quads, 13).empty());
  EXPECT_EQ(drawer->GetDeferredCount(), 0u);
}

// A frame swapping out draws the frame it swaps to in the same pass, through the drawer current then,
// which stays current after; a frame that only disappears draws no other.
TEST_F(FrameTest, AFrameSwappingOutDrawsTheFrameItSwapsTo) {
  for (bool swapping : {true, false}) {
    SCOPED_TRACE(swapping ? "swapping out" : "disappearing");
    StrongRef<Vyr::GUIFrame> leaving = Frame(Vyr::GUIFrame::OPEN, 1);
    StrongRef<Vyr::GUIFrame> coming(new Vyr::GUIFrame("next", {600, 400, 0}));
    coming->SetSize({200, 100});
    coming->SetLabel("");
    if (swapping)
      ASSERT_TRUE(leaving->SwapFrame(coming.Get(), false, 0, false));
    else
      leaving->SetState(Vyr::GUIFrame::DISAPPEARING);
    leaving->SetProgress(0.4f);
    // The frame coming in is drawn straight, so its fill shows where it stands.
    coming->SetState(Vyr::GUIFrame::OPEN);
    coming->SetProgress(1);
    device->ClearLog();
    drawer->DrawFrame(leaving.Get(), 0, {}, 0);
    DX8::FlushBatch(false);
    const std::vector<Quad> quads = Quads();
    EXPECT_EQ(IndexOf(quads, 600, 400, kDefaultInner) >= 0, swapping);
    EXPECT_EQ(Vyr::IGUIDrawer::GetCurrent(), drawer.Get());
  }
}

TEST_F(FrameTest, TheBackdropFadesTheScreenOnlyWhenTheFrameAsksForIt) {
  struct Case {
    const char* what;
    bool fade;
    float blur, desaturate;
    bool drawn;
  };
  const Case cases[] = {
      {"off, with blur and desaturation", false, 0.8f, 0.6f, false},
      {"off", false, 0, 0, false},
      {"on, no post-process", true, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrongRef<Vyr::GUIFrame> frame = Frame(Vyr::GUIFrame::APPEARING, 0.5f);
    frame->SetBlur(c.blur);
    frame->SetDesaturate(c.desaturate);
    frame->SetFadeBackground(c.fade);
    frame->SetNoShaderFadeColor(Vyr::Color(0x80102030u));
    const uint32_t flags = DX8::GraphicsState.postProcessFlags;
    drawer->DrawFrameBackdrop(frame.Get());
    std::vector<Quad> quads = Quads();
    EXPECT_EQ(DX8::GraphicsState.postProcessFlags, flags);
    if (!c.drawn) {
      EXPECT_TRUE(quads.empty());
      continue;
    }
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].v[0].color, 0x40102030u);
    EXPECT_FLOAT_EQ(quads[0].Right(), 1280);
    EXPECT_FLOAT_EQ(quads[0].Bottom(), 720);
  }
}

}  // namespace
