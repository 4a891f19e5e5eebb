#include "launcher/services/side_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/app/app.h"

#include "engine/gui/events.h"
#include "engine/anim/easing.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/gui/gui_param_object.h"
#include "launcher/gui/settings.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/window_newsletter.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

class SideButtonTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    GetOrvServicesHooks() = OrvServicesHooks{};
    // The tab's size follows the large-interface flag of real settings on a scratch registry.
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(VyrTest::MakeScratchFolder("side_button").string());
    app = new Vyr::App("app");
    GetOrvLauncherHooks().application = [this] { return app.Get(); };
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  }
  void TearDown() override {
    GetOrvLauncherHooks().application = nullptr;
    app.Reset();
    GetOrvServicesHooks() = OrvServicesHooks{};
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    FreshRootTest::TearDown();
  }
  void MoveCursor(int x, int y) { root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, x, y); }
  static void Step(OrvSideButton* b, int frames, float dt = 0.05f) {
    for (int i = 0; i < frames; ++i) b->Update(dt);
  }

  // The application's windows of that class.
  template <class W>
  size_t Windows() {
    std::vector<Vyr::Object*> children;
    app->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
    return std::count_if(children.begin(), children.end(), [](Vyr::Object* o) { return Vyr::Cast<W>(o) != nullptr; });
  }
  Vyr::StrongRef<Vyr::App> app;
};

TEST_F(SideButtonTest, TabSizeAndTuckedFootprint) {
  struct Case {
    bool big;
    float w, h;
  };
  for (Case c : {Case{false, 240, 32}, Case{true, 320, 48}}) {
    OrvSettings::Instance()->SetBigUI(c.big);
    Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("feedback_button", 1));
    EXPECT_EQ(tab->GetButton()->GetSize().x, c.w);
    EXPECT_EQ(tab->GetButton()->GetSize().y, c.h);
    EXPECT_EQ(tab->GetButton()->GetLabel(), "feedback");
    auto* style = Vyr::Cast<OrvGUIParamObject>(tab->GetButton()->FindObject("style"));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetButtonType(), 4);
    tab->Update(0.0f);
    Vyr::GUIRect r = tab->GetRect({});
    // Three quarters of the footprint's width lie off screen; centred on the 720-high screen.
    EXPECT_FLOAT_EQ(r.left, 3 - 0.75f * c.h);
    EXPECT_FLOAT_EQ(r.right - r.left, c.h);
    EXPECT_FLOAT_EQ(r.bottom - r.top, c.w);
    EXPECT_FLOAT_EQ((r.top + r.bottom) / 2, 360.0f);
    EXPECT_FLOAT_EQ(tab->GetHoverRect().right, c.h);
    EXPECT_EQ(tab->GetButton()->GetFilterColor().argb, 0x00FFFFFFu);
  }
  Vyr::StrongRef<OrvSideButton> news(new OrvSideButton("newsletter_button", 2));
  EXPECT_EQ(news->GetButton()->GetLabel(), "newsletter");
}

TEST_F(SideButtonTest, OnlyTheStripAsWideAsTheTabsFootprintCallsItOut) {
  struct Case {
    int x, y;
    bool out;
  } cases[] = {{10, 360, true}, {31, 360, true}, {40, 360, false}, {200, 360, false}, {10, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
    Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("feedback_button", 1));
    MoveCursor(c.x, c.y);
    tab->Update(0.05f);
    EXPECT_EQ(tab->shownTime > 0.0f, c.out);
  }
}

TEST_F(SideButtonTest, HoverSlidesOutAndTwoSecondsLaterBackIn) {
  Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("feedback_button", 1));
  tab->verticalOffset = 100.0f;
  MoveCursor(10, 460);  // inside the strip, centred 100 px lower
  tab->Update(0.05f);
  EXPECT_FLOAT_EQ(tab->shownTime, 2.0f);
  Step(tab.Get(), 4);
  EXPECT_FLOAT_EQ(tab->GetSlide(), 0.8f);
  Step(tab.Get(), 1);
  EXPECT_FLOAT_EQ(tab->GetSlide(), 1.0f);  // out in 0.25 s
  EXPECT_FLOAT_EQ(tab->GetRect({}).left, 3.0f);
  EXPECT_EQ(tab->GetButton()->GetFilterColor().argb, 0xFFFFFFFFu);

  MoveCursor(600, 300);
  Step(tab.Get(), 39);  // 1.95 s of the 2 s
  EXPECT_FLOAT_EQ(tab->GetSlide(), 1.0f);
  Step(tab.Get(), 3);
  EXPECT_LT(tab->GetSlide(), 1.0f);
  Step(tab.Get(), 10);  // back in 0.5 s
  EXPECT_FLOAT_EQ(tab->GetSlide(), 0.0f);
  EXPECT_FLOAT_EQ(tab->shownTime, -1.0f);
}

TEST_F(SideButtonTest, HideCountFadesTheTabAndBlocksInput) {
  Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("feedback_button", 1));
  Step(tab.Get(), 7);
  EXPECT_FLOAT_EQ(tab->GetFade(), 1.0f);
  tab->hideCount = 1;
  MoveCursor(10, 360);
  Step(tab.Get(), 7);  // a third of a second
  EXPECT_FLOAT_EQ(tab->GetFade(), 0.0f);
  EXPECT_FLOAT_EQ(tab->shownTime, -1.0f);  // hovering a hidden tab does nothing
  tab->hideCount = 0;
  tab->Update(0.05f);
  EXPECT_FLOAT_EQ(tab->shownTime, 2.0f);
}

TEST_F(SideButtonTest, ActivationOpensTheWindowOfItsKindAndConsumesEvents) {
  Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("newsletter_button", 2));
  Vyr::Event activated(&Vyr::GUIEventActivated, 2, tab->GetButton());
  EXPECT_EQ(tab->ProcessEvent(&activated), 0);
  Vyr::Event other(&Vyr::GUIEventActivated, 7, tab->GetButton());
  EXPECT_EQ(tab->ProcessEvent(&other), 0);
  EXPECT_EQ(Windows<OrvWindowNewsletter>(), 1u);
  EXPECT_EQ(Windows<OrvFeedbackWindow>(), 0u);
  // No check for an open window: a second activation opens a second one.
  EXPECT_EQ(tab->ProcessEvent(&activated), 0);
  EXPECT_EQ(Windows<OrvWindowNewsletter>(), 2u);
  OrvSideButton::OpenWindow(1);
  EXPECT_EQ(Windows<OrvFeedbackWindow>(), 1u);
}

}  // namespace

namespace {

// Notes the transform and the colour a button is drawn with.
class ButtonRecorder : public Vyr::GUIProtoDrawer {
 public:
  ButtonRecorder() : Vyr::GUIProtoDrawer(0.5f) {}
  int DrawButton(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    transform = DX8::GetTransform();
    if (auto* button = Vyr::Cast<Vyr::GUIButton>(widget)) colour = button->GetFilterColor().argb;
    ++draws;
    return 1;
  }
  d3d9::D3DXMATRIX transform;
  uint32_t colour = 0;
  int draws = 0;
};

// The tab drawn on the recording device: turned a quarter about its centre so that its label reads
// from the bottom up, its colour's alpha scaled by the fade, and the pad glyph of its kind fading in
// over the second half of the slide.
class SideButtonDrawingTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    GetOrvServicesHooks() = OrvServicesHooks{};
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(VyrTest::MakeScratchFolder("side_button_drawing").string());
    recorder = new ButtonRecorder;
    Vyr::IGUIDrawer::Register(recorder.Get());
    Vyr::IGUIDrawer::SetCurrent(recorder.Get());
    atlas = new Vyr::Texture("textures\\launcher_gui.tex");
    ASSERT_TRUE(atlas->CreateEmpty(1024, 1024));
    for (uint32_t i = atlas->GetSpriteCount(); i <= 272; ++i) {
      const int x = static_cast<int>(i % 32) * 32, y = static_cast<int>(i / 32 % 32) * 32;
      atlas->AddSprite(x, y, x + 16, y + 16);
    }
    Vyr::TextureManager::Get()->InsertObject(atlas.Get());
  }
  void TearDown() override {
    Vyr::IGUIDrawer::UnregisterAll();
    recorder.Reset();
    atlas.Reset();
    GetOrvServicesHooks() = OrvServicesHooks{};
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    RenderFixture::TearDown();
  }
  Vyr::StrongRef<ButtonRecorder> recorder;
  Vyr::StrongRef<Vyr::Texture> atlas;
};

TEST_F(SideButtonDrawingTest, TheTabTurnsToReadUpwardsFadesAndShowsItsPadGlyph) {
  struct Case {
    int32_t kind;
    bool pad;
    float fade;  // after fading in for fade / 3 s
    int glyph;   // -1: none
  };
  const Case cases[] = {{1, false, 1.0f, -1}, {1, true, 1.0f, 272}, {2, true, 1.0f, 267}, {1, false, 0.5f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.pad ? " by pad" : "") << " fade " << c.fade);
    Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("tab", c.kind));
    // The pad alone drives the game, as when the pad's input took over.
    root->GetInputState().padMode = c.pad ? 1 : 0;
    // Out in full, then faded in for the case's share.
    tab->shownTime = 2.0f;
    for (int i = 0; i < 10; ++i) tab->Update(0.05f);
    tab->hideCount = 1;
    for (int i = 0; i < 10; ++i) tab->Update(0.05f);
    tab->hideCount = 0;
    tab->shownTime = 2.0f;
    tab->Update(c.fade / 3.0f);
    ASSERT_NEAR(tab->GetFade(), c.fade, 1e-4f);
    ASSERT_FLOAT_EQ(tab->GetSlide(), 1.0f);
    const uint32_t before = tab->GetButton()->GetFilterColor().argb;
    const d3d9::D3DXMATRIX outside = DX8::GetTransform();
    DrawnSheetQuads(atlas.Get());
    device->ClearLog();
    recorder->draws = 0;
    tab->Render(0);
    ASSERT_EQ(recorder->draws, 1);
    const Vyr::Point3D<float> at = tab->GetButton()->GetPosition();
    const Vyr::Point2D<float> size = tab->GetButton()->GetSize();
    const float cx = at.x + size.x / 2, cy = at.y + size.y / 2;
    const d3d9::D3DXMATRIX& m = recorder->transform;
    auto map = [&m](float x, float y) {
      return Vyr::Point2D<float>{x * m._11 + y * m._21 + m._41, x * m._12 + y * m._22 + m._42};
    };
    // The centre stays; the label's start (the button's left end) lies below it, its end above.
    EXPECT_NEAR(map(cx, cy).x, cx, 1e-3f);
    EXPECT_NEAR(map(cx, cy).y, cy, 1e-3f);
    EXPECT_NEAR(map(at.x, cy).x, cx, 1e-3f);
    EXPECT_NEAR(map(at.x, cy).y, cy + size.x / 2, 1e-3f) << "the label reads from the bottom up";
    EXPECT_EQ(recorder->colour >> 24, static_cast<uint32_t>((before >> 24) * Vyr::EaseInOutQuad(c.fade)));
    EXPECT_EQ(tab->GetButton()->GetFilterColor().argb, before) << "the colour is given back";
    const d3d9::D3DXMATRIX after = DX8::GetTransform();
    EXPECT_EQ(std::memcmp(&after, &outside, sizeof outside), 0) << "the transform is given back";
    const std::vector<SheetQuad> glyphs = DrawnSheetQuads(atlas.Get(), 267);
    if (c.glyph < 0) {
      EXPECT_TRUE(glyphs.empty());
      continue;
    }
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].sprite, c.glyph);
    EXPECT_EQ(glyphs[0].corners[0].color >> 24, 255u) << "fully out: the glyph is opaque";
  }
}

// Tucked away, the tab is drawn not at all: a button's body is painted in its state colour, whatever
// the tab's own colour, so the quarter left on screen would stay in sight over the game. Out, or on its
// way back in, it is drawn.
TEST_F(SideButtonDrawingTest, ATuckedAwayTabDrawsNothing) {
  Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("tab", 1));
  struct Step {
    const char* state;
    float shownTime;  // set before the updates; 0 leaves the tab's own count
    int updates;
    int draws;
  };
  const Step steps[] = {{"fresh, tucked away", 0, 20, 0},
                        {"called out", 2.0f, 10, 1},
                        {"sliding back in", -1.0f, 2, 1},
                        {"tucked away again", 0, 20, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.state);
    if (step.shownTime != 0) tab->shownTime = step.shownTime;
    for (int i = 0; i < step.updates; ++i) tab->Update(0.05f);
    ASSERT_FLOAT_EQ(tab->GetFade(), 1.0f);
    recorder->draws = 0;
    tab->Render(0);
    EXPECT_EQ(recorder->draws, step.draws) << "slide " << tab->GetSlide();
  }
}

}  // namespace
