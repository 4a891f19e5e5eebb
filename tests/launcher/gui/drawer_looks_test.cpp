// What the launcher drawer submits to the (recording) graphics device, with an atlas built in code.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_progressbar.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/gui_param_object.h"
#include "launcher/gui/loading_progress.h"
#include "launcher/gui/settings.h"
#include "tests/engine/gui/gui_fixture.h"

namespace LauncherGuiTest {
namespace {

// Every atlas sprite is 10 x 20 with its hot spot in the middle, 50 sprites to a row.
constexpr int kSpriteW = 10, kSpriteH = 20;

class DrawerLooksTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    GetOrvGuiHooks() = OrvGuiHooks{};
    auto* atlas = new Vyr::Texture(OrvGUIDrawer::kAtlasName);
    ASSERT_TRUE(atlas->CreateEmpty(512, 256));
    for (int i = 0; i < 500; ++i) {
      int x = (i % 50) * kSpriteW, y = (i / 50) * kSpriteH;
      atlas->AddSpriteEx(x, y, x + kSpriteW, y + kSpriteH, kSpriteW / 2, kSpriteH / 2);
    }
    Vyr::TextureManager::Get()->InsertObject(atlas);
    drawer = new OrvGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer);
    Vyr::IGUIDrawer::SetCurrent(drawer);
    ASSERT_EQ(drawer->GetAtlas(), atlas);
    Drawn();
  }
  void TearDown() override {
    GetOrvGuiHooks() = OrvGuiHooks{};
    OrvSettings::DestroyCurrent();
    GuiFixture::TearDown();
  }

  struct Rect {
    float x1, y1, x2, y2, u2;
  };
  // The quads drawn since the last call whose top-left texture coordinate is that of the sprite.
  std::vector<Rect> QuadsOf(const std::vector<d3d9::RecordedVertex>& vertices, int sprite) {
    const Vyr::SpriteRecord& s = drawer->GetAtlas()->GetSprite(static_cast<uint32_t>(sprite));
    std::vector<Rect> out;
    for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
      const auto& a = vertices[i];
      const auto& c = vertices[i + 2];
      if (std::fabs(a.u - s.left) < 1e-5f && std::fabs(a.v - s.top) < 1e-5f)
        out.push_back({std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y), c.u});
    }
    return out;
  }
  // Quads of the sprite in any mirroring (texture coordinates swapped).
  size_t CountMirrored(const std::vector<d3d9::RecordedVertex>& vertices, int sprite) {
    const Vyr::SpriteRecord& s = drawer->GetAtlas()->GetSprite(static_cast<uint32_t>(sprite));
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-5f; };
    size_t n = 0;
    for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
      const auto& a = vertices[i];
      const auto& c = vertices[i + 2];
      bool us = (near(a.u, s.left) && near(c.u, s.right)) || (near(a.u, s.right) && near(c.u, s.left));
      bool vs = (near(a.v, s.top) && near(c.v, s.bottom)) || (near(a.v, s.bottom) && near(c.v, s.top));
      if (us && vs) ++n;
    }
    return n;
  }
  float SpriteRight(int sprite) { return drawer->GetAtlas()->GetSprite(static_cast<uint32_t>(sprite)).right; }
  float SpriteLeft(int sprite) { return drawer->GetAtlas()->GetSprite(static_cast<uint32_t>(sprite)).left; }

  OrvGUIDrawer* drawer = nullptr;
};

TEST_F(DrawerLooksTest, PressedButtonMovesDownByOneAndAHalf) {
  Vyr::StrongRef<Vyr::GUIButton> button(new Vyr::GUIButton("b", {100, 100, 0}, 0, 1.0f, true, false, {200, 40}));
  drawer->DrawButton(button.Get(), 0, {}, 0);
  std::vector<Rect> released = QuadsOf(Drawn(), 5);
  button->down = true;
  drawer->DrawButton(button.Get(), 0, {}, 0);
  std::vector<Rect> pressed = QuadsOf(Drawn(), 5);
  ASSERT_EQ(released.size(), 1u);
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_FLOAT_EQ((pressed[0].y1 + pressed[0].y2) / 2 - (released[0].y1 + released[0].y2) / 2, 1.5f);
  EXPECT_FLOAT_EQ(released[0].x1, 115);  // the left piece starts 15 inside
}

TEST_F(DrawerLooksTest, ButtonStyleComesFromTheParamObject) {
  Vyr::StrongRef<Vyr::GUIButton> button(new Vyr::GUIButton("b", {100, 100, 0}, 0, 1.0f, true, false, {200, 40}));
  auto* style = new OrvGUIParamObject("style");
  button->InsertObject(style);
  style->SetButtonType(7);
  drawer->DrawButton(button.Get(), 0, {}, 0);
  EXPECT_TRUE(Drawn().empty());

  style->SetButtonType(5);
  drawer->DrawButton(button.Get(), 0, {}, 0);
  std::vector<d3d9::RecordedVertex> drawn = Drawn();
  std::vector<Rect> icon = QuadsOf(drawn, 100);
  ASSERT_EQ(icon.size(), 1u);
  EXPECT_FLOAT_EQ(icon[0].x1, 100);  // hot spot at x0 + width / 2
  EXPECT_FLOAT_EQ(icon[0].y1, 101);  // and at top + height / 2 + 1
  EXPECT_TRUE(QuadsOf(drawn, 5).empty());

  // A hidden button (appear value below 0) draws nothing.
  style->SetButtonType(3);
  button->SetAnimTimer(-0.5f);
  drawer->DrawButton(button.Get(), 0, {}, 0);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(DrawerLooksTest, BoxStyleIsClamped) {
  drawer->DrawBox(10, 10, 100, 50, 5, 1.0f);
  std::vector<d3d9::RecordedVertex> drawn = Drawn();
  EXPECT_EQ(QuadsOf(drawn, 47).size(), 1u);
  EXPECT_TRUE(QuadsOf(drawn, 40).empty());
  drawer->DrawBox(10, 10, 100, 50, -1, 0.5f);
  drawn = Drawn();
  std::vector<Rect> corner = QuadsOf(drawn, 40);
  ASSERT_EQ(corner.size(), 1u);
  EXPECT_FLOAT_EQ(corner[0].x1, 5);  // hot spot on the corner point
  EXPECT_FLOAT_EQ(corner[0].y1, 0);
  EXPECT_EQ(drawn[0].color >> 24, 127u);
}

TEST_F(DrawerLooksTest, StripsNarrowerThanASpriteAreCut) {
  // Left and right pieces take 10 each: 5 pixels of middle remain, half a sprite.
  drawer->DrawTooltipDelimiter("", 0, 0, {0, 0, 25, 20}, Vyr::Color(0xFFFFFFFFu), 1, false);
  std::vector<Rect> middle = QuadsOf(Drawn(), 150);
  ASSERT_EQ(middle.size(), 1u);
  EXPECT_FLOAT_EQ(middle[0].x2 - middle[0].x1, 5);
  EXPECT_NEAR(middle[0].u2, SpriteLeft(150) + 0.5f * (SpriteRight(150) - SpriteLeft(150)), 1e-5);
  // No room at all for the middle: nothing of it is drawn.
  drawer->DrawTooltipDelimiter("", 0, 0, {0, 0, 20, 20}, Vyr::Color(0xFFFFFFFFu), 1, false);
  EXPECT_TRUE(QuadsOf(Drawn(), 150).empty());
  // A wide strip is whole sprites and one last piece.
  drawer->DrawTooltipDelimiter("", 0, 0, {0, 0, 55, 20}, Vyr::Color(0xFFFFFFFFu), 1, false);
  EXPECT_EQ(QuadsOf(Drawn(), 150).size(), 4u);
}

TEST_F(DrawerLooksTest, FrameBodyAndBorderOnlyPastHalfway) {
  Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("f", {100, 100, 0}));
  frame->SetSize({300, 200});
  frame->SetState(Vyr::GUIFrame::APPEARING);
  frame->SetProgress(0.5f);
  drawer->DrawFrame(frame.Get(), 0, {}, 0);
  std::vector<d3d9::RecordedVertex> drawn = Drawn();
  EXPECT_TRUE(QuadsOf(drawn, 31).empty());
  // Only the sweep: its band over the inner area and the glow outline's four corners.
  EXPECT_EQ(CountMirrored(drawn, 138), 4u);
  bool inner = false;
  for (size_t i = 0; i + 3 < drawn.size(); i += 4)
    inner = inner || (drawn[i].x == 106 && drawn[i].y == 104 && drawn[i + 2].x == 394 && drawn[i + 2].y == 292);
  EXPECT_TRUE(inner);

  frame->SetState(Vyr::GUIFrame::OPEN);
  frame->SetProgress(1);
  drawer->DrawFrame(frame.Get(), 0, {}, 0);
  drawn = Drawn();
  EXPECT_EQ(CountMirrored(drawn, 138), 0u);
  std::vector<Rect> corner = QuadsOf(drawn, 31);
  ASSERT_EQ(corner.size(), 1u);
  EXPECT_FLOAT_EQ(corner[0].x1, 95);
  EXPECT_FLOAT_EQ(corner[0].y1, 90);
}

// A frame that would blur the scene behind it, drawn in a frame no pass captures: it darkens the
// scene as without shaders, or nothing would cover what lies under it.
TEST_F(DrawerLooksTest, ABlurringFrameDarkensTheSceneWhenNoPassCapturesIt) {
  Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("f", {100, 100, 0}));
  frame->SetNoShaderFadeColor(Vyr::Color(0x80000000u));
  frame->SetBlur(2.6f);
  frame->SetState(Vyr::GUIFrame::OPEN);
  frame->SetProgress(1);
  ASSERT_TRUE(frame->IsPostProcessActive());
  ASSERT_EQ(DX8::GraphicsState.postProcessCounter, 0);
  drawer->DrawFrameBackground(frame.Get(), 0, {}, 0);
  std::vector<GuiFixture::Quad> quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].colour, 0x80000000u);
  EXPECT_LE(quads[0].x1, 0);
  EXPECT_LE(quads[0].y1, 0);
  EXPECT_GE(quads[0].x2, static_cast<float>(root->GetSettings().DesignWidth()));
  EXPECT_GE(quads[0].y2, static_cast<float>(root->GetSettings().DesignHeight()));
}

TEST_F(DrawerLooksTest, CheckBoxMarks) {
  Vyr::StrongRef<Vyr::GUICheckbox> box(new Vyr::GUICheckbox("c", {100, 100, 0}));
  box->SetSize({200, 30});
  struct Case {
    bool enabled, checked;
    std::vector<int> marks;
    uint32_t colour;
  };
  for (const Case& c : {Case{true, false, {11}, 0xFEFEFEFEu}, Case{true, true, {11, 12}, 0xFEFEFEFEu},
                        Case{false, true, {11, 13}, 0xFEFEFEFEu}, Case{false, false, {98}, 0xFEC7C7C7u}}) {
    SCOPED_TRACE(std::to_string(c.enabled) + std::to_string(c.checked));
    box->SetEnabled(c.enabled);
    box->SetChecked(c.checked);
    drawer->DrawCheckbox(box.Get(), 0, {}, 0);
    std::vector<d3d9::RecordedVertex> drawn = Drawn();
    for (int sprite : {11, 12, 13, 98}) {
      bool expected = std::find(c.marks.begin(), c.marks.end(), sprite) != c.marks.end();
      std::vector<Rect> quads = QuadsOf(drawn, sprite);
      EXPECT_EQ(quads.size(), expected ? 1u : 0u) << sprite;
      if (expected && !quads.empty()) {
        EXPECT_FLOAT_EQ(quads[0].x1, 108);  // hot spot 13 pixels in
        EXPECT_FLOAT_EQ(quads[0].y1, 105);  // and at the vertical middle
      }
    }
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().color, c.colour);
  }
}

TEST_F(DrawerLooksTest, ProgressBarFillAndGlow) {
  Vyr::StrongRef<Vyr::GUIProgressbar> bar(new Vyr::GUIProgressbar("p", {100, 100, 0}, {242, 20}));
  bar->SetVertical(false);
  bar->SetMaxProgress(10);
  bar->SetProgress(0);
  drawer->DrawProgressbar(bar.Get(), 0, {}, 0);
  std::vector<d3d9::RecordedVertex> drawn = Drawn();
  EXPECT_TRUE(QuadsOf(drawn, 88).empty());
  EXPECT_EQ(QuadsOf(drawn, 1).size(), 1u);
  EXPECT_EQ(QuadsOf(drawn, 95).size(), 1u);

  bar->SetProgress(5);  // half of the inner 200 pixels
  drawer->DrawProgressbar(bar.Get(), 0, {}, 0);
  std::vector<Rect> fill = QuadsOf(Drawn(), 88);
  ASSERT_FALSE(fill.empty());
  EXPECT_FLOAT_EQ(fill.front().x1, 107);  // half the left cap plus 2
  EXPECT_FLOAT_EQ(fill.back().x2, 207);

  bar->SetGlowEnabled(true);
  drawer->UpdateProgressbar(bar.Get(), 0.1f, {});
  EXPECT_NEAR(bar->GetGlowValue(), 0.3f, 1e-5);
  drawer->DrawProgressbar(bar.Get(), 0, {}, 0);
  EXPECT_GT(QuadsOf(Drawn(), 88).size(), fill.size());  // the glow pass repeats the fill
}

TEST_F(DrawerLooksTest, TooltipBackground) {
  drawer->DrawTooltipBack(100, 50, Vyr::Color(0x80FFFFFFu), 0.5f);
  std::vector<GuiFixture::Quad> quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0], (GuiFixture::Quad{-2, -2, 104, 52, 0x40FFFFFFu}));
}

// A text that the recording font was asked to draw, or null.
const GuiTest::RecordingFont::Call* TextCall(const GuiTest::RecordingFont& font, const std::string& part) {
  for (const auto& call : font.calls)
    if (call.text.find(part) != std::string::npos) return &call;
  return nullptr;
}

TEST_F(DrawerLooksTest, MultiLineInputBoxShowsTheCaretOnlyWithFocus) {
  Vyr::StrongRef<GuiTest::RecordingFont> font(new GuiTest::RecordingFont());
  Vyr::StrongRef<Vyr::GUIInputbox> box(new Vyr::GUIInputbox("text", {100, 100, 0}, {300, 120}));
  box->SetFont(font.Get());
  box->SetMultiLine(true);
  box->SetMaxLabelLength(100);
  box->SetLabel("hello brave world");
  box->SetCursorOffset(-14);  // the caret after "hel"
  struct Case {
    bool focused, enabled;
    float blink;
    const char* text;
    uint32_t colour;
  };
  for (const Case& c : {Case{false, true, 0.9f, "hello brave world", 0xFFFFFFFFu},
                        Case{true, true, 0.9f, "hello\\s6 brave world", 0xFFFFFFFFu},
                        Case{true, true, 0.5f, "hello brave world", 0xFFFFFFFFu},
                        Case{true, false, 0.9f, "hello brave world", 0xFF808080u}}) {
    SCOPED_TRACE(c.text);
    Vyr::GUIWidget::SetFocus(c.focused ? box.Get() : nullptr);
    box->SetEnabled(c.enabled);
    box->SetBlinkTime(c.blink);
    font->calls.clear();
    drawer->DrawInputbox(box.Get(), 0, {}, 0);
    ASSERT_EQ(font->calls.size(), 1u);
    EXPECT_EQ(font->calls[0].text, c.text);
    EXPECT_EQ(font->calls[0].colour, c.colour);
    EXPECT_EQ(font->calls[0].flags, 16u);
    EXPECT_FLOAT_EQ(font->calls[0].rect.left, 110);  // 10 inside the box
    EXPECT_FLOAT_EQ(font->calls[0].lineSpacing, 1.2f);
    const std::vector<Rect> corner = QuadsOf(Drawn(), 47);  // the style-1 box around it
    ASSERT_EQ(corner.size(), 1u);
  }
  Vyr::GUIWidget::SetFocus(nullptr);
}

TEST_F(DrawerLooksTest, ListBoxRowsSelectionHoverAndScrollBar) {
  Vyr::StrongRef<GuiTest::RecordingFont> font(new GuiTest::RecordingFont());
  Vyr::StrongRef<Vyr::GUIListbox> list(new Vyr::GUIListbox("list", {100, 50, 0}));
  list->SetFont(font.Get());
  list->SetSize({300, 96});  // four rows of 24
  for (const char* row : {"first", "second", "third", "fourth", "fifth", "sixth"}) list->AddItem(row, "", 0);
  list->Rows()[1].secondText = "note";
  list->SetSelected(1);
  drawer->DrawListbox(list.Get(), 0, {10, 20, 0}, 0);
  std::vector<GuiFixture::Quad> quads = DrawnQuads();
  const GuiFixture::Quad selected{110, 94, 410, 118, drawer->GetColor(5).argb};
  EXPECT_NE(std::find(quads.begin(), quads.end(), selected), quads.end()) << "the selected row's fill";
  const GuiFixture::Quad fill{110, 70, 410, 166, drawer->UntexturedFill()};
  const auto fillAt = std::find(quads.begin(), quads.end(), fill);
  ASSERT_NE(fillAt, quads.end());
  EXPECT_GT(fillAt - quads.begin(), std::find(quads.begin(), quads.end(), selected) - quads.begin())
      << "the list is filled over the row highlights";
  // Rows from the first visible one, inset 5 and 25, the second text right aligned.
  ASSERT_NE(TextCall(*font, "first"), nullptr);
  EXPECT_FLOAT_EQ(TextCall(*font, "first")->rect.left, 115);
  EXPECT_FLOAT_EQ(TextCall(*font, "first")->rect.right, 385);
  EXPECT_EQ(TextCall(*font, "first")->flags, 4u);
  ASSERT_NE(TextCall(*font, "note"), nullptr);
  EXPECT_EQ(TextCall(*font, "note")->flags, 5u);
  EXPECT_FLOAT_EQ(TextCall(*font, "note")->rect.top, 94);
  // The scroll bar sits 20 right of the list, 3 down, as tall as the list less 6.
  Vyr::GUIScrollbar* bar = list->GetScrollbar();
  EXPECT_EQ(bar->GetPosition(), (Vyr::Point3D<float>{420, 53, 0}));
  EXPECT_EQ(bar->GetSize(), (Vyr::Point2D<float>{90, 20}));

  // Scrolled by one row (five rows show, the last one cut): the second row is drawn first; in pad
  // mode the row under the pointer glows.
  bar->SetSmooth(false);
  bar->SetScrollPos(1);
  font->calls.clear();
  MoveCursor(200, 100);  // over the second shown row
  Input().padMode = 1;
  drawer->DrawListbox(list.Get(), 0, {10, 20, 0}, 0);
  quads = DrawnQuads();
  EXPECT_EQ(font->calls.front().text, "second");
  EXPECT_EQ(TextCall(*font, "first"), nullptr);
  const GuiFixture::Quad hover{110, 94, 410, 118, (drawer->GetColor(5).argb & 0xFFFFFFu) | (40u << 24)};
  EXPECT_NE(std::find(quads.begin(), quads.end(), hover), quads.end());
  Input().padMode = 0;
}

TEST_F(DrawerLooksTest, FillSliderIsHalfFullAtFiveOfTen) {
  Vyr::StrongRef<Vyr::GUISlider> slider(new Vyr::GUISlider("volume", {100, 100, 0}, {200, 20}));
  slider->SetVertical(false);
  slider->SetKnobSize(0);
  slider->SetResolution(10);
  slider->SetScrollPos(5);
  slider->SetFilterColor(Vyr::Color(0xFF40C0FFu));
  Drawn();
  drawer->DrawSlider(slider.Get(), 0, {}, 0);
  DX8::FlushBatch(false);
  bool black = false, filled = false;
  for (const d3d9::RecordedCall* draw : device->Draws()) {
    const uint32_t colour = draw->vertices.front().color;
    if (colour == 0xFF000000u) {
      black = true;
      EXPECT_FLOAT_EQ(draw->vertices.front().y, 96) << "from 4 pixels above the slider";
      EXPECT_EQ(draw->state->RenderState(d3d9::D3DRS_CLIPPLANEENABLE), 0u) << "the whole track";
    }
    if (colour == 0xFF40C0FFu) {
      filled = true;
      ASSERT_NE(draw->state->RenderState(d3d9::D3DRS_CLIPPLANEENABLE), 0u);
      // The clip plane facing left holds the right edge of the clip rectangle.
      float right = -1;
      for (const auto& plane : draw->state->clipPlanes)
        if (std::fabs(plane[0] + 1) < 1e-4f && std::fabs(plane[1]) < 1e-4f) right = plane[3];
      EXPECT_NEAR(right, 200, 1e-3) << "clipped at half of the 200 pixels";
    }
  }
  EXPECT_TRUE(black);
  EXPECT_TRUE(filled);
  device->ClearLog();
}

TEST_F(DrawerLooksTest, KnobSliderFaces) {
  Vyr::StrongRef<Vyr::GUISlider> slider(new Vyr::GUISlider("volume", {100, 100, 0}, {220, 20}));
  slider->SetVertical(false);
  slider->SetKnobSize(20);
  slider->SetResolution(11);
  slider->SetScrollPos(5);
  Drawn();
  drawer->DrawSlider(slider.Get(), 0, {}, 0);
  std::vector<d3d9::RecordedVertex> drawn = Drawn();
  std::vector<Rect> shadow = QuadsOf(drawn, 17);
  ASSERT_EQ(shadow.size(), 1u);
  // The knob at int(5 / 10 x (220 - 20)) = 100, its centre 10 further: hot spot (5, 10) on (210, 110).
  EXPECT_FLOAT_EQ(shadow[0].x1, 205);
  EXPECT_FLOAT_EQ(shadow[0].y1, 100);
  EXPECT_EQ(QuadsOf(drawn, 19).size(), 1u);
  EXPECT_TRUE(QuadsOf(drawn, 18).empty());
  EXPECT_EQ(QuadsOf(drawn, 16).size(), 1u) << "the track frame";
  // Held under the pad's focus, the face is the held one.
  slider->SetRequireFocusUnderPad(true);
  MoveCursor(150, 110);
  drawer->DrawSlider(slider.Get(), 0, {}, 0);
  drawn = Drawn();
  EXPECT_EQ(QuadsOf(drawn, 18).size(), 1u);
  EXPECT_TRUE(QuadsOf(drawn, 19).empty());
}

TEST_F(DrawerLooksTest, VerticalProgressBarFillsFromTheOtherEnd) {
  Vyr::StrongRef<Vyr::GUIProgressbar> bar(new Vyr::GUIProgressbar("p", {100, 100, 0}, {242, 20}));
  bar->SetVertical(true);
  bar->SetMaxProgress(10);
  bar->SetProgress(5);
  drawer->DrawProgressbar(bar.Get(), 0, {}, 0);
  std::vector<Rect> fill = QuadsOf(Drawn(), 88);
  ASSERT_FALSE(fill.empty());
  // Half of the inner 200 pixels, ending half the left cap plus 2 before the right end.
  EXPECT_FLOAT_EQ(fill.front().x1, 342 - 7 - 100);
  EXPECT_FLOAT_EQ(fill.back().x2, 342 - 7);
}

TEST_F(DrawerLooksTest, LoadingSpinnerDrawsItsSpriteTurnedAndFaded) {
  Vyr::StrongRef<OrvLoadingProgress> spinner(new OrvLoadingProgress("Loading"));
  spinner->Update(0.1f);
  Drawn();
  spinner->Render(0);
  std::vector<d3d9::RecordedVertex> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].color, spinner->GetColour());
  // Centred on the middle of the screen, 20 above it, at half size.
  float cx = 0, cy = 0;
  for (const auto& v : drawn) {
    cx += v.x / 4;
    cy += v.y / 4;
  }
  EXPECT_NEAR(cx, 1280 * 0.5f, 0.01f);
  EXPECT_NEAR(cy, 720 * 0.5f - 20, 0.01f);
}

}  // namespace
}  // namespace LauncherGuiTest
