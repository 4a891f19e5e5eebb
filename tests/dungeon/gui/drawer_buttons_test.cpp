// Buttons as the dungeon drawer submits them to the recording device: geometry and colours of each
// type, the caption, the press offset, the progress split, the glow rules, the children and the
// parchment overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/gui/gui_button.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/text_utils.h"
#include "tests/dungeon/gui/drawer_fixture.h"
#include "tests/engine/gui/byte_record.h"
#include "tests/engine/text/recording_font.h"

namespace DrawerTest {
namespace {

using Vyr::StrongRef;

// A button whose hover amount the test sets.
class HoverButton : public Vyr::GUIButton {
 public:
  using GUIButton::GUIButton;
  // Replaces the button's own hover value with a plain number, so a case does not depend on cursor
  // movement or elapsed time to reach a given glow.
  float GetHighlight() override { return hover; }
  float hover = 0;
};

// A widget that notes the position it is rendered at and the clip planes in force.
class Probe : public Vyr::GUIWidget {
 public:
  using GUIWidget::GUIWidget;
  // The clip state has to be copied during the call: the drawer puts the previous clip back once
  // the children are done, so reading it after Draw would show the wrong rectangle.
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float> offset, int) override {
    at = offset;
    clipping = DX8::GraphicsState.clipInScreenSpace != 0;
    clip = {DX8::GraphicsState.clipX1, DX8::GraphicsState.clipY1, DX8::GraphicsState.clipX2,
            DX8::GraphicsState.clipY2};
    ++renders;
    return 1;
  }
  Vyr::Point3D<float> at;
  bool clipping = false;
  Vyr::GUIRect clip;
  int renders = 0;
};

// Expected colours are written as products even where the filter is white, so whatever rounding
// Modulate does is part of the expected value.
uint32_t Mod(uint32_t a, uint32_t b) { return Vyr::Color::Modulate(Vyr::Color(a), Vyr::Color(b)).argb; }

struct Fill {
  float x0, y0, x1, y1;
  uint32_t colour;
  bool clipped;
  float clipRight, clipLeft;  // the x bounds of the first two clip planes when clipped
};

// The helpers are public because the setup lambdas in the case table reach them through a
// ButtonDrawTest pointer; the test bodies are classes derived from this one, and C++ refuses them
// protected members through a base pointer.
class ButtonDrawTest : public DrawerFixture {
 public:
  void SetUp() override {
    DrawerFixture::SetUp();
    if (HasFatalFailure()) return;
    font = new TextTest::RecordingFont("fonts\\caption.vyr_fnt");
    NewButton();
    // Puts the cursor over the window but at 5, 5, well off the button at 100 to 300 by 200 to
    // 260, so a test starts without the cursor inside it.
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, 5, 5);
  }
  void TearDown() override {
    // The button and its font are released before the base fixture takes down what they were
    // created on.
    button.Reset();
    font.Reset();
    DrawerFixture::TearDown();
  }
  // Replaces the button with a fresh one, which also leaves behind any parameter and flags of the
  // previous case. Its rectangle is 100, 200 to 300, 260 with the centre at 200, 230, the numbers
  // that the expected positions in these tests come from.
  void NewButton() {
    button = new HoverButton("button", {100, 200, 0}, 0, 1.0f, true, false, {200, 60});
    button->SetFont(font.Get());
    button->SetLabel("Go");
  }
  // Inserts a new parameter into the current button and hands back a bare pointer to it, to be
  // used while that button lives. A second call would insert another parameter, so tests that
  // change several fields keep the pointer.
  EmwGUIButtonParam* Param() {
    auto* param = new EmwGUIButtonParam("look");
    button->InsertObject(param, Vyr::GUIWidget::WIDGETS);
    return param;
  }
  // Draws the button at time 0 with no offset. The logs are cleared first so that the checks see
  // this draw alone, and the batch is flushed afterwards because quads still waiting in it would
  // be missing from the device's log.
  void Draw() {
    device->ClearLog();
    font->texts.clear();
    drawer->DrawButton(button.Get(), 0, {}, 0);
    DX8::FlushBatch(false);
  }
  // The untextured quads: the bodies of the passes.
  std::vector<Fill> Fills() {
    std::vector<Fill> out;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      // Quads arrive as groups of four vertices. A draw whose count is not a multiple of four,
      // such as the triangles of the pointed ends, is not a body and is skipped.
      if (draw->state->textures[0] != nullptr || draw->vertices.size() % 4 != 0) continue;
      const bool clipped = draw->state->RenderState(d3d9::D3DRS_CLIPPLANEENABLE) != 0;
      // The x bounds among the clip planes: a plane x >= l is (1, 0, 0, -l), x <= r is (-1, 0, 0, r).
      float left = -1e9f, right = 1e9f;
      // For example, a plane (1, 0, 0, -150) gives a left bound of 150. Planes that bound y have 0
      // as their first component and change neither value.
      for (const auto& plane : draw->state->clipPlanes) {
        if (plane[0] > 0.5f) left = -plane[3];
        if (plane[0] < -0.5f) right = plane[3];
      }
      for (size_t q = 0; q < draw->vertices.size(); q += 4) {
        const auto& v = draw->vertices;
        // Vertices 0 and 2 of a quad are opposite corners, which is enough for its rectangle. The
        // right bound goes in before the left one because Fill declares them in that order.
        out.push_back({v[q].x, v[q].y, v[q + 2].x, v[q + 2].y, v[q].color, clipped, right, left});
      }
    }
    return out;
  }
  // The quads of atlas sprites in the range, with their colours, drawn under additive blending or not.
  std::vector<Quad> SpriteQuads(int first, int last, bool additive) {
    std::vector<Quad> out;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      if (draw->state->textures[0] == nullptr || draw->vertices.size() % 4 != 0) continue;
      // A destination factor of one adds the sprite to what is already there, which tells the glow
      // from the button's ordinary sprites.
      const bool isAdditive = draw->state->RenderState(d3d9::D3DRS_DESTBLEND) == d3d9::D3DBLEND_ONE;
      if (isAdditive != additive) continue;
      for (size_t q = 0; q < draw->vertices.size(); q += 4) {
        Quad quad;
        for (int k = 0; k < 4; ++k) quad.v[k] = draw->vertices[q + k];
        // The sprite is worked out from the texture coordinates alone, whichever texture is bound,
        // so it is the id range together with the blend mode that picks out the wanted quads.
        int id = SpriteOf(quad);
        if (id >= first && id <= last) out.push_back(quad);
      }
    }
    return out;
  }
  StrongRef<TextTest::RecordingFont> font;
  StrongRef<HoverButton> button;
};

TEST_F(ButtonDrawTest, EachTypeHasItsRectangleEndsAndColours) {
  struct Case {
    const char* name;
    std::function<void(HoverButton*, ButtonDrawTest*)> setup;
    float x0, y0, x1, y1;  // the body between the pointed ends
    uint32_t background, caption;
    bool hasCaption;
  };
  const uint32_t white = 0xFFFFFFFFu;
  // Heights are centred on y = 230 and widths on x = 200. A normal body is 47 high, so 230 - 23.5
  // = 206.5 to 253.5, and each pointed end takes 26 from the width: 126 to 274. A height of 31
  // gives 214.5 to 245.5, and the 31 square 184.5 to 215.5. At an appear timer of 0.5 the
  // caption's alpha is 0.5 × 255 = 127, or 0x7F, while the body keeps its colour.
  const Case cases[] = {
      {"default", [](HoverButton*, ButtonDrawTest*) {}, 126, 206.5f, 274, 253.5f, Mod(0xFF32353E, white),
       Mod(0xFFCDBA92, white), true},
      {"disabled", [](HoverButton* b, ButtonDrawTest*) { b->SetEnabled(false); }, 126, 206.5f, 274, 253.5f,
       Mod(0xFF424242, white), Mod(0xFFB4B4B4, white), true},
      {"pressed drops 5", [](HoverButton* b, ButtonDrawTest*) { b->down = true; }, 126, 211.5f, 274, 258.5f,
       Mod(0xFF32353E, white), Mod(0xFFCDBA92, white), true},
      {"filter colour", [](HoverButton* b, ButtonDrawTest*) { b->SetFilterColor(Vyr::Color(0x80FF8040u)); }, 126,
       206.5f, 274, 253.5f, Mod(0xFF32353E, 0x80FF8040u), Mod(0xFFCDBA92, 0x80FF8040u), true},
      {"half appeared", [](HoverButton* b, ButtonDrawTest*) { b->SetAnimTimer(0.5f); }, 126, 206.5f, 274, 253.5f,
       Mod(0xFF32353E, white), (Mod(0xFFCDBA92, white) & 0xFFFFFFu) | 0x7F000000u, true},
      {"type 3 is 31 high without ends", [](HoverButton*, ButtonDrawTest* t) { t->Param()->buttonType = 3; }, 100,
       214.5f, 300, 245.5f, Mod(0xFF32353E, white), Mod(0xFFCDBA92, white), true},
      {"type 4 is a 31 square with a picture",
       [](HoverButton*, ButtonDrawTest* t) { t->Param()->buttonType = 4; }, 184.5f, 214.5f, 215.5f, 245.5f,
       Mod(0xFF32353E, white), 0, false},
      {"type 13 keeps its size", [](HoverButton*, ButtonDrawTest* t) { t->Param()->buttonType = 13; }, 100, 200,
       300, 260, Mod(0xFF32353E, white), Mod(0xFFCDBA92, white), true},
      {"unknown type 7 is a normal height without ends",
       [](HoverButton*, ButtonDrawTest* t) { t->Param()->buttonType = 7; }, 100, 206.5f, 300, 253.5f,
       Mod(0xFF32353E, white), Mod(0xFFCDBA92, white), true},
      {"left end off", [](HoverButton*, ButtonDrawTest* t) { t->Param()->sharpLeftEnd = false; }, 100, 206.5f, 274,
       253.5f, Mod(0xFF32353E, white), Mod(0xFFCDBA92, white), true},
      {"inactive", [](HoverButton*, ButtonDrawTest* t) { t->Param()->active = false; }, 126, 206.5f, 274, 253.5f,
       Mod(0xFF47272A, white), Mod(0xFFC7A29A, white), true},
      {"parameter's disabled colours",
       [](HoverButton* b, ButtonDrawTest* t) {
         // The button has to be disabled as well: the parameter's two colours then take the place
         // of the 0xFF424242 and 0xFFB4B4B4 expected in the plain disabled case.
         b->SetEnabled(false);
         EmwGUIButtonParam* p = t->Param();
         p->disabledBackground = 0xFF102030;
         p->disabledCaption = 0xFF405060;
       },
       126, 206.5f, 274, 253.5f, Mod(0xFF102030, white), Mod(0xFF405060, white), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewButton();
    c.setup(button.Get(), this);
    Draw();
    std::vector<Fill> fills = Fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_FLOAT_EQ(fills[0].x0, c.x0);
    EXPECT_FLOAT_EQ(fills[0].y0, c.y0);
    EXPECT_FLOAT_EQ(fills[0].x1, c.x1);
    EXPECT_FLOAT_EQ(fills[0].y1, c.y1);
    EXPECT_EQ(fills[0].colour, c.background);
    if (c.hasCaption) {
      ASSERT_EQ(font->texts.size(), 1u);
      const auto& text = font->texts[0];
      EXPECT_EQ(text.text, "Go");
      EXPECT_EQ(text.colour, c.caption);
      EXPECT_EQ(text.scale, 1.0f);
      EXPECT_EQ(text.flags, static_cast<uint32_t>(Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER));
      // c.y1 already includes the press offset, so in the pressed case the bottom is 258.5 + 2 =
      // 260.5: the caption moves down with the body.
      EXPECT_FLOAT_EQ(text.rect.bottom, c.y1 + 2) << "the caption's rectangle reaches 2 px lower";
    } else {
      EXPECT_TRUE(font->texts.empty());
    }
  }
}

TEST_F(ButtonDrawTest, AHiddenButtonDrawsNothingNotEvenItsChildren) {
  auto* probe = new Probe("probe");
  button->InsertObject(probe, Vyr::GUIWidget::WIDGETS);
  button->SetAnimTimer(-0.5f);
  // The clip is set only to be found unchanged below, which shows that a hidden button leaves it
  // as it was.
  DX8::SetClipRect(10, 10, 500, 500);
  Draw();
  EXPECT_TRUE(device->Draws().empty());
  EXPECT_TRUE(font->texts.empty());
  EXPECT_EQ(probe->renders, 0);
  EXPECT_FLOAT_EQ(DX8::GraphicsState.clipX2, 500);
}

TEST_F(ButtonDrawTest, ProgressSplitsTheBodyBetweenInactiveAndStateColours) {
  EmwGUIButtonParam* param = Param();
  param->SetProgress(0.25f);
  param->inactiveBackground = 0xFF111111;
  param->activeBackground = 0xFF222222;
  Draw();
  std::vector<Fill> fills = Fills();
  // The button is drawn in two passes, the finished part with the inactive colours and the rest
  // with those of its state. The body and the caption are submitted in both, and the clip planes
  // decide which part of them shows.
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].colour, Mod(0xFF111111, 0xFFFFFFFF));
  EXPECT_EQ(fills[1].colour, Mod(0xFF222222, 0xFFFFFFFF));
  // The split lies a quarter along the rectangle: 100 + 200 / 4.
  ASSERT_TRUE(fills[0].clipped);
  ASSERT_TRUE(fills[1].clipped);
  // The split is measured on the whole rectangle from 100 to 300, not on the body between the
  // ends; a quarter of 126 to 274 would put it at 163 instead of 150.
  EXPECT_FLOAT_EQ(fills[0].clipLeft, 100);
  EXPECT_FLOAT_EQ(fills[0].clipRight, 150);
  EXPECT_FLOAT_EQ(fills[1].clipLeft, 150);
  EXPECT_FLOAT_EQ(fills[1].clipRight, 300);
  ASSERT_EQ(font->texts.size(), 2u);
  EXPECT_EQ(font->texts[0].colour, Mod(0xFFC7A29A, 0xFFFFFFFF));
  // Without a clip before, none after.
  EXPECT_EQ(DX8::GraphicsState.clipX2, 0);
  EXPECT_EQ(DX8::GraphicsState.clipInScreenSpace, 0);

  // A progress of 0 counts as no progress at all: the button goes back to a single pass without
  // clip planes, not to two passes with an empty first part.
  param->SetProgress(0);
  Draw();
  fills = Fills();
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_FALSE(fills[0].clipped);
}

TEST_F(ButtonDrawTest, GlowFollowsPressToggleHoverAndTheGamepad) {
  struct Case {
    const char* name;
    bool enabled, pressed, toggle;
    float appear, hover;
    bool cursorInside, gamepad;
    int glowAlpha;  // -1: no glow drawn
  };
  // The alphas are a strength times 255, cut to a whole number. A press gives 0.5 times the appear
  // timer: 0.5 × 0.4 = 0.2, or 51, but a toggle ignores the timer and stays at 127. Hover counts
  // 0.6 of its amount: 0.5 gives 0.3, or 76. The cursor inside or the gamepad doubles that, so
  // hover 0.25 on the gamepad also gives 76. Full hover with the cursor inside would be 1.2 and is
  // capped at 255.
  const Case cases[] = {
      {"idle", true, false, false, 1, 0, false, false, -1},
      {"pressed", true, true, false, 1, 0, false, false, 127},
      {"pressed while appearing", true, true, false, 0.4f, 0, false, false, 51},
      {"toggle glows at half whatever the timer", true, true, true, 0.4f, 0, false, false, 127},
      {"hovered, cursor elsewhere", true, false, false, 1, 0.5f, false, false, 76},
      {"hovered, cursor inside doubles", true, false, false, 1, 0.5f, true, false, 153},
      {"pressed and hovered is capped", true, true, false, 1, 1, true, false, 255},
      {"gamepad doubles", true, false, false, 1, 0.25f, false, true, 76},
      {"disabled never glows", false, true, false, 1, 1, true, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one button, so every property that affects the glow is set again here,
    // including those a case leaves at rest.
    button->SetEnabled(c.enabled);
    button->down = c.pressed;
    button->SetToggle(c.toggle);
    button->SetAnimTimer(c.appear);
    button->hover = c.hover;
    // 200, 230 is the button's centre and 5, 5 lies outside it. The last case has no gamepad,
    // which leaves padMode at 0 when the loop ends.
    root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, c.cursorInside ? 200 : 5, c.cursorInside ? 230 : 5);
    root->GetInputState().padMode = c.gamepad ? 1 : 0;
    Draw();
    // The glow is the pointed banner of DrawSpriteEx (sprites 114 to 121) drawn additively.
    std::vector<Quad> glow = SpriteQuads(114, 121, true);
    if (c.glowAlpha < 0) {
      EXPECT_TRUE(glow.empty());
      continue;
    }
    ASSERT_FALSE(glow.empty());
    EXPECT_EQ(static_cast<int>(glow[0].v[0].color >> 24), c.glowAlpha);
    EXPECT_EQ(SpriteOf(glow[0]), 114) << "the ends are pointed";
  }
}

TEST_F(ButtonDrawTest, ChildrenSitOnTheBodyAndOnlyAGenericButtonCutsThem) {
  auto* probe = new Probe("probe");
  button->InsertObject(probe, Vyr::GUIWidget::OBJECTS);
  button->down = true;
  Draw();
  EXPECT_EQ(probe->renders, 1);
  // The origin is that of the button's rectangle, so x is 100 and not the 126 where the body
  // starts after its pointed end; y is 206.5 plus the press offset of 5.
  EXPECT_FLOAT_EQ(probe->at.x, 100);
  EXPECT_FLOAT_EQ(probe->at.y, 211.5f) << "at the pressed rectangle's origin";
  EXPECT_FALSE(probe->clipping);

  EmwGUIButtonParam* param = Param();
  // Type 13 keeps the full height of 60, so the pressed rectangle runs from 200 + 5 = 205 to 265.
  param->buttonType = 13;
  DX8::SetClipping(true);
  DX8::SetClipRect(0, 0, 250, 1000);
  Draw();
  EXPECT_FLOAT_EQ(probe->at.y, 205);
  EXPECT_TRUE(probe->clipping);
  EXPECT_EQ(probe->clip, (Vyr::GUIRect{100, 205, 250, 265})) << "the button's rectangle inside the clip before";
  // Cutting the children must not leak out: after the draw the clip is the one set before it, not
  // the button's smaller rectangle.
  EXPECT_FLOAT_EQ(DX8::GraphicsState.clipX2, 250);
  EXPECT_FLOAT_EQ(DX8::GraphicsState.clipY2, 1000);

  // A frame drawn through a moved transform (into its picture while it comes in): the cut is the button's
  // rectangle where it lands on the screen, inside the screen clip in force.
  DX8::Translate(-60, -150);
  Draw();
  EXPECT_TRUE(probe->clipping);
  // The rectangle 100, 205 to 300, 265 moved by -60, -150 lands at 40, 55 to 240, 115. The clip is
  // in screen units and does not move with the transform, so its right bound of 250 no longer cuts
  // anything. The narrower clip that follows does cut, at 50 and 200.
  EXPECT_EQ(probe->clip, (Vyr::GUIRect{40, 55, 240, 115}));
  DX8::SetClipRect(50, 0, 200, 1000);
  Draw();
  EXPECT_EQ(probe->clip, (Vyr::GUIRect{50, 55, 200, 115}));
  // The transform is shared drawing state and not the button's, so it is reset before the test
  // ends.
  DX8::ResetTransform();
}

TEST_F(ButtonDrawTest, ChildrenAreDrawnUnderTheParchmentOutlineAndGlow) {
  // A child that draws an untextured quad, to place it among the button's draws.
  class Marker : public Vyr::GUIWidget {
   public:
    using GUIWidget::GUIWidget;
    int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float>, int) override {
      DX8::SetTexture(nullptr);
      DX8::Quad q{};
      // All four corners lie at the origin, so the quad covers nothing; it is found in the log
      // only by this colour.
      for (auto& v : q.v) v = DX8::Vertex{0, 0, 0, 0x12345678u, 0, 0};
      DX8::AddQuad(q);
      return 1;
    }
  };
  button->InsertObject(new Marker("marker"), Vyr::GUIWidget::WIDGETS);
  // An idle button has no glow, so it is pressed to give the order check something to find.
  button->down = true;
  Draw();
  std::vector<const d3d9::RecordedCall*> draws = device->Draws();
  int marker = -1, overlay = -1, lastGlow = -1;
  for (size_t i = 0; i < draws.size(); ++i) {
    for (const auto& v : draws[i]->vertices)
      if (v.color == 0x12345678u) marker = static_cast<int>(i);
    // The first draw with the paper and the last additive draw are kept. An index left at -1 fails
    // the comparisons below, so a missing overlay or glow is caught too.
    if (draws[i]->state->textures[0] == paper->GetDeviceTexture() && overlay < 0) overlay = static_cast<int>(i);
    if (draws[i]->state->RenderState(d3d9::D3DRS_DESTBLEND) == d3d9::D3DBLEND_ONE) lastGlow = static_cast<int>(i);
  }
  ASSERT_GE(marker, 0);
  EXPECT_GT(overlay, marker);
  EXPECT_GT(lastGlow, overlay);
}

TEST_F(ButtonDrawTest, TheParchmentShowsTheButtonsOwnPartOfThePaper) {
  Draw();
  std::vector<d3d9::RecordedVertex> quad, triangles;
  for (const d3d9::RecordedCall* draw : device->Draws()) {
    if (draw->state->textures[0] != paper->GetDeviceTexture()) continue;
    EXPECT_EQ(draw->state->RenderState(d3d9::D3DRS_SRCBLEND), static_cast<d3d9::DWORD>(d3d9::D3DBLEND_DESTCOLOR))
        << "multiplied over the button";
    auto& into = draw->vertices.size() == 4 ? quad : triangles;
    into.insert(into.end(), draw->vertices.begin(), draw->vertices.end());
  }
  ASSERT_EQ(quad.size(), 4u);
  // The phase comes from the button's name, so the same button shows the same piece of paper at
  // every draw. The paper is 64 by 32 and the button 200 by 47. At phase 0 the body would start at
  // u = 26 / 64 and v = -15 / 32, at phase 1 at u = -110 / 64 and v = 0.
  ASSERT_EQ(triangles.size(), 6u) << "a triangle for each pointed end";
  // u = (x - x0 + (64 - 200) * phase) / 64: the body starts 26 in.
  const float phase = Vyr::StringToUnitFloat("button");
  EXPECT_FLOAT_EQ(quad[0].x, 126);
  EXPECT_NEAR(quad[0].u, (26 + (64 - 200) * phase) / 64, 1e-5f);
  EXPECT_NEAR(quad[0].v, ((32 - 47) * (1 - phase)) / 32, 1e-5f);
  EXPECT_EQ(quad[0].color, 0xFFFFFFFFu);

  // No overlay without paper treatment or with a transparent filter.
  Param()->paperTreatment = false;
  Draw();
  for (const d3d9::RecordedCall* draw : device->Draws()) EXPECT_NE(draw->state->textures[0], paper->GetDeviceTexture());
}

TEST_F(ButtonDrawTest, AThemedButtonIsItsPictureAndIsNotMovedWhenPressed) {
  StrongRef<Vyr::Texture> pictures(new Vyr::Texture("textures\\themes.tex"));
  ASSERT_TRUE(pictures->CreateEmpty(40, 20));
  EmwGUIButtonParam* param = Param();
  param->buttonType = 11;
  param->SetTexture(pictures.Get());
  param->filterColour = 0xFF00FF00u;
  EXPECT_EQ(button->GetSize().x, 40) << "the parameter sized its button";
  // Setting the parameter's texture shrank the button to the picture's 40 by 20. The larger size
  // is put back so that centring the picture can be told from drawing it at the button's corner.
  button->SetSize({200, 60});
  button->down = true;
  button->hover = 0;
  Draw();
  EXPECT_TRUE(Fills().empty()) << "no box";
  EXPECT_TRUE(font->texts.empty()) << "no caption";
  std::vector<d3d9::RecordedVertex> picture;
  std::vector<d3d9::RecordedVertex> glow;
  for (const d3d9::RecordedCall* draw : device->Draws()) {
    if (draw->state->textures[0] != pictures->GetDeviceTexture()) continue;
    // The picture and its glow use the same texture, so only the blend mode separates them.
    auto& into = draw->state->RenderState(d3d9::D3DRS_DESTBLEND) == d3d9::D3DBLEND_ONE ? glow : picture;
    into.insert(into.end(), draw->vertices.begin(), draw->vertices.end());
  }
  ASSERT_EQ(picture.size(), 4u);
  EXPECT_EQ(picture[0].color, 0xFF00FF00u);
  // Centred on the unmoved rectangle: sprite 0's hot spot is its middle.
  EXPECT_FLOAT_EQ(picture[0].x, 180);
  EXPECT_FLOAT_EQ(picture[0].y, 220);
  ASSERT_EQ(glow.size(), 4u) << "pressed: the picture again at full glow";
  EXPECT_EQ(glow[0].color >> 24, static_cast<uint32_t>(0.34f * 255));
  // The button and its parameter live until TearDown, longer than the local texture reference, so
  // the parameter lets go of the picture here.
  param->SetTexture(nullptr);
}

TEST_F(ButtonDrawTest, APictureIdOutsideItsTextureDrawsNoPicture) {
  StrongRef<Vyr::Texture> pictures(new Vyr::Texture("textures\\themes.tex"));
  ASSERT_TRUE(pictures->CreateEmpty(40, 20));
  // A record carries the texture's name and not the texture itself, so the texture is registered
  // for reading the record to find it.
  Vyr::TextureManager::Get()->InsertObject(pictures.Get());
  // A record may carry any id; the drawing checks it against the texture.
  StrongRef<EmwGUIButtonParam> written(new EmwGUIButtonParam);
  written->buttonType = 4;
  written->SetTexture(pictures.Get());
  // A valid parameter is written out once, and the loop then changes only the id inside those
  // bytes, so the three records differ in nothing else.
  std::vector<uint8_t> record = RecordTest::WrittenRecord(written.Get());
  const std::string name = "textures\\themes.tex";
  auto at = std::search(record.begin(), record.end(), name.begin(), name.end());
  ASSERT_NE(at, record.end());
  // The id comes before two scale floats, the filter colour and the name's length.
  const size_t idAt = static_cast<size_t>(at - record.begin()) - 20;
  // The empty texture has only sprite 0. Id 1 is the first one past the end, and 0xFFFFFFFF would
  // be -1 if read as signed, so it would slip past a check of the upper bound alone.
  for (uint32_t id : {0u, 1u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(id);
    std::memcpy(&record[idAt], &id, 4);
    auto* param = new EmwGUIButtonParam;
    ASSERT_TRUE(RecordTest::ReadRecord(param, record));
    // This button gets neither font nor label; type 4 draws no caption, so none is needed.
    StrongRef<HoverButton> mini(new HoverButton("mini", {100, 200, 0}, 0, 1.0f, true, false, {200, 60}));
    mini->InsertObject(param, Vyr::GUIWidget::WIDGETS);
    device->ClearLog();
    drawer->DrawButton(mini.Get(), 0, {}, 0);
    DX8::FlushBatch(false);
    size_t withPicture = 0;
    for (const d3d9::RecordedCall* draw : device->Draws())
      if (draw->state->textures[0] == pictures->GetDeviceTexture()) ++withPicture;
    EXPECT_EQ(withPicture, id == 0 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace DrawerTest
