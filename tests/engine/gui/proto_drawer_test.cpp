// The prototype look on the recording device: the quads of buttons, check boxes, text widgets,
// inner frames and the frame look, and the drawer's colours and speeds.
#include <algorithm>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/transform.h"
#include "engine/text/font_manager.h"
#include "tests/engine/gui/gui_fixture.h"

namespace GuiTest {
namespace {

using Vyr::Point3D;
using Vyr::StrongRef;
using Q = GuiFixture::Quad;

// The four bars of an outline of thickness t around (x1, y1, x2, y2).
std::vector<Q> OutlineBars(float x1, float y1, float x2, float y2, float t, uint32_t c) {
  // The side bars run t past the top and bottom and so own the corners; the other two only fill
  // the space between, and no pixel is covered twice. For (12, 12, 208, 48) and t = 4 the left bar
  // is (8, 8, 12, 52). The order left, right, top, bottom matters, as the tests compare lists
  // element by element.
  return {{x1 - t, y1 - t, x1, y2 + t, c}, {x2, y1 - t, x2 + t, y2 + t, c}, {x1, y1 - t, x2, y1, c}, {x1, y2, x2, y2 + t, c}};
}

std::vector<Q> Join(std::initializer_list<std::vector<Q>> parts) {
  std::vector<Q> out;
  // Parts stay in the order given, which has to be the order of drawing.
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class ProtoDrawerTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    font = new RecordingFont();
    font->AddRef();
  }
  void TearDown() override {
    // Released before the fixture goes down, matching the reference taken in SetUp.
    font->Release();
    GuiFixture::TearDown();
  }
  RecordingFont* font = nullptr;
};

TEST_F(ProtoDrawerTest, AButtonIsARimAFaceAndItsCentredLabel) {
  StrongRef<Vyr::GUIButton> b(new Vyr::GUIButton("OK"));
  b->SetFont(font);
  // Far outside the button, because a cursor over it would lighten the face.
  MoveCursor(600, 600);
  b->RenderWidget(0, {}, 0);
  // The face is drawn after the rim and overlaps it by two pixels: the left bar covers x from 8 to
  // 12 and the face begins at 10, so two pixels of rim stay visible.
  const std::vector<Q> expected =
      Join({OutlineBars(12, 12, 208, 48, 4, 0xFF333333u), {{10, 10, 210, 50, 0xFF8C8C8Cu}}});
  EXPECT_EQ(DrawnQuads(), expected);
  ASSERT_EQ(font->calls.size(), 1u);
  EXPECT_EQ(font->calls[0].text, "OK");
  EXPECT_EQ(font->calls[0].flags, 6u);
  EXPECT_EQ(font->calls[0].colour, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(font->calls[0].rect.top, 8);
  EXPECT_FLOAT_EQ(font->calls[0].lineSpacing, 1.2f);
  EXPECT_EQ(DX8::GraphicsState.currentTexture, nullptr) << "shapes are untextured";
}

TEST_F(ProtoDrawerTest, ButtonStatesChangeTheFaceTheRimAndTheLabel) {
  struct Case {
    const char* name;
    bool hot, down, toggle, enabled;
    // Scales the alpha of quads and label: 0.5 turns 0xFF into 127, which is 0x7F, and leaves the
    // colour alone. Below zero nothing is drawn.
    float anim;
    std::vector<Q> quads;
    uint32_t label;
  };
  // Being down moves every edge in by one pixel, as 12 to 13 and 208 to 207, and keeps the colours
  // unless the button is a toggle; then the rim turns light and the face dark. Being disabled wins
  // over the cursor: the face is 0x59 and not the hot 0xB2.
  const Case cases[] = {
      {"hot", true, false, false, true, 1.0f,
       Join({OutlineBars(12, 12, 208, 48, 4, 0xFF333333u), {{10, 10, 210, 50, 0xFFB2B2B2u}}}), 0xFFFFFFFFu},
      {"held one pixel smaller", false, true, false, true, 1.0f,
       Join({OutlineBars(13, 13, 207, 47, 4, 0xFF333333u), {{11, 11, 209, 49, 0xFF8C8C8Cu}}}), 0xFFFFFFFFu},
      {"toggled on: light rim, dark face", false, true, true, true, 1.0f,
       Join({OutlineBars(13, 13, 207, 47, 4, 0xFF8C8C8Cu), {{11, 11, 209, 49, 0xFF4C4C4Cu}}}), 0xFFFFFFFFu},
      {"disabled under the cursor", true, false, false, false, 1.0f,
       Join({OutlineBars(12, 12, 208, 48, 4, 0xFF333333u), {{10, 10, 210, 50, 0xFF595959u}}}), 0xFF808080u},
      {"half appeared", false, false, false, true, 0.5f,
       Join({OutlineBars(12, 12, 208, 48, 4, 0x7F333333u), {{10, 10, 210, 50, 0x7F8C8C8Cu}}}), 0x7FFFFFFFu},
      {"appear delay running", true, false, false, true, -0.1f, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new button for each case, so no state carries over from the one before.
    StrongRef<Vyr::GUIButton> b(new Vyr::GUIButton("b"));
    b->SetFont(font);
    b->down = c.down;
    b->SetToggle(c.toggle);
    b->SetEnabled(c.enabled);
    b->SetAnimTimer(c.anim);
    // (100, 30) lies inside the face, which spans 10 to 210 and 10 to 50.
    MoveCursor(c.hot ? 100 : 600, c.hot ? 30 : 600);
    font->calls.clear();
    b->RenderWidget(0, {}, 0);
    EXPECT_EQ(DrawnQuads(), c.quads);
    if (c.quads.empty()) {
      EXPECT_TRUE(font->calls.empty()) << "not even the label";
    } else {
      ASSERT_EQ(font->calls.size(), 1u);
      EXPECT_EQ(font->calls[0].colour, c.label);
    }
  }
}

TEST_F(ProtoDrawerTest, ACheckBoxIsABoxAtItsLeftWithTheLabelBesideAndATickWhenChecked) {
  StrongRef<Vyr::GUICheckbox> box(new Vyr::GUICheckbox("Agree"));
  box->SetFont(font);
  box->SetPosition({50, 100, 0});
  MoveCursor(600, 600);
  box->RenderWidget(0, {}, 0);
  // From the inside out: a half-transparent fill of 15 by 15, a dark ring and a light ring, each
  // ring two pixels thick. The fill starts 3 pixels right of the widget's position, and the outer
  // ring reaches one pixel left of it, to 49.
  const std::vector<Q> expected = Join({{{53, 100, 68, 115, 0x80000000u}},
                                        OutlineBars(54, 101, 67, 114, 2, 0xFF333333u),
                                        OutlineBars(51, 98, 70, 117, 2, 0xFF8C8C8Cu)});
  EXPECT_EQ(DrawnQuads(), expected);
  ASSERT_EQ(font->calls.size(), 1u);
  // The label starts 28 pixels right of the widget's position at 50, clear of the outer ring,
  // which ends at 72.
  EXPECT_FLOAT_EQ(font->calls[0].rect.left, 78);
  EXPECT_EQ(font->calls[0].flags, 0x14u);
  EXPECT_EQ(font->calls[0].colour, 0xFFFFFFFFu);

  box->SetChecked(true);
  box->SetEnabled(false);
  font->calls.clear();
  box->RenderWidget(0, {}, 0);
  // Pending batched drawing has to reach the device before its calls are read. The tick comes as
  // DrawPrimitive calls, so it is collected here and not through DrawnQuads.
  DX8::FlushBatch(false);
  std::vector<d3d9::RecordedVertex> triangles;
  for (const d3d9::RecordedCall* draw : device->Draws())
    if (draw->kind == d3d9::CallKind::DrawPrimitive)
      triangles.insert(triangles.end(), draw->vertices.begin(), draw->vertices.end());
  ASSERT_EQ(triangles.size(), 6u) << "a tick of two triangles";
  // Measured from the widget at (50, 100), the tick goes from (0, 4.875) down to (7.875, 10.125)
  // and up to (21, -3), so its tip rises above the box.
  EXPECT_FLOAT_EQ(triangles[0].x, 50);
  EXPECT_FLOAT_EQ(triangles[0].y, 104.875f);
  EXPECT_FLOAT_EQ(triangles[1].x, 57.875f);
  EXPECT_FLOAT_EQ(triangles[1].y, 110.125f);
  EXPECT_FLOAT_EQ(triangles[4].x, 71);
  EXPECT_FLOAT_EQ(triangles[4].y, 97);
  // The tick stays white although the box is disabled; only the label and the rim change.
  EXPECT_EQ(triangles[0].color, 0xFFFFFFFFu);
  EXPECT_EQ(font->calls[0].colour, 0xFF808080u) << "a disabled label is grey";
  const std::vector<Q> quads = DrawnQuads();
  // The same four bars as the light ring above, with the colour alone changed. The search needs
  // them side by side but accepts them anywhere in the list.
  const std::vector<Q> disabledRim = OutlineBars(51, 98, 70, 117, 2, 0xFF595959u);
  EXPECT_TRUE(std::search(quads.begin(), quads.end(), disabledRim.begin(), disabledRim.end()) != quads.end())
      << "a disabled box has a dark rim";
}

TEST_F(ProtoDrawerTest, ATextWidgetDrawsOneGlyphQuadPerCharacterInsideItsRectangle) {
  StrongRef<Vyr::GUITextWidget> text(
      new Vyr::GUITextWidget("t", "Hi there", false, nullptr, {100, 50, 0}, Vyr::Color(0xFF20C040u), 0, 300, 40));
  // The widget supplies a font by itself when the test sets none.
  ASSERT_NE(text->GetFont(), nullptr);
  EXPECT_EQ(text->GetFont()->GetName(), "debugfont.vyr");
  text->RenderWidget(0, {}, 0);
  std::vector<Q> glyphs = DrawnQuads();
  ASSERT_EQ(glyphs.size(), 7u) << "the blank draws nothing";
  for (const Q& g : glyphs) {
    EXPECT_EQ(g.colour, 0xFF20C040u);
    // The bounds are the position (100, 50) plus the size 300 by 40, so right is 400 and bottom is
    // 90.
    EXPECT_GE(g.x1, 100);
    EXPECT_LE(g.x2, 400);
    EXPECT_GE(g.y1, 50);
    EXPECT_LE(g.y2, 90);
  }
  EXPECT_LT(glyphs[0].x1, glyphs[1].x1) << "left to right";

  text->SetShadowAlpha(0.5f);
  text->SetShadowOffset({-2, 2});
  text->RenderWidget(0, {}, 0);
  std::vector<Q> both = DrawnQuads();
  // DrawnQuads gives only what was drawn since it was last read, so these are seven shadows
  // followed by seven glyphs of this one call.
  ASSERT_EQ(both.size(), 14u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(both[i].colour, 0x7F000000u) << "the shadow first, black at half the alpha";
    // Each shadow is its glyph moved by the offset (-2, 2), so adding 2 to x and taking 2 from y
    // gives the glyph at the same place in the second half.
    EXPECT_FLOAT_EQ(both[i].x1 + 2, both[i + 7].x1);
    EXPECT_FLOAT_EQ(both[i].y1 - 2, both[i + 7].y1);
  }
}

TEST_F(ProtoDrawerTest, AnInnerFrameIsAnOutlineInItsOwnColour) {
  StrongRef<Vyr::GUIInnerFrame> inner(new Vyr::GUIInnerFrame("inner"));
  EXPECT_EQ(inner->GetSize(), (Vyr::Point2D<float>{100, 50}));
  EXPECT_EQ(inner->colour, Vyr::Color(0xFFFFFFFFu));
  inner->colour = Vyr::Color(0x80123456u);
  inner->SetPosition({10, 20, 0});
  // The offset is added to the widget's position: (10, 20) and (5, 5) give (15, 25), and the size
  // of 100 by 50 gives (115, 75). The bars lie outside that rectangle.
  inner->RenderWidget(0, {5, 5, 0}, 0);
  EXPECT_EQ(DrawnQuads(), OutlineBars(15, 25, 115, 75, 2, 0x80123456u));
  inner->SetSize({0, 50});
  inner->RenderWidget(0, {}, 0);
  EXPECT_TRUE(DrawnQuads().empty()) << "nothing without width";
}

TEST_F(ProtoDrawerTest, TheFrameLookClipsItsBodyAndRestoresTheClip) {
  StrongRef<Vyr::GUIWidget> frame(new Vyr::GUIWidget("frame", Point3D<float>{100, 100, 0}, "Title"));
  frame->SetSize({200, 100});
  Vyr::GUIFrameLook look;
  look.font = font;
  look.filter = Vyr::Color(0xFFFFFFFFu);
  look.title = "Title";
  look.progress = 0.5f;
  Vyr::GUIRect seenClip;
  // Called in the middle of drawing, so the checks inside see the state that a frame's contents
  // meet; the clip is copied out because it is restored before the call returns.
  look.renderContents = [&](Vyr::VyrTime, Point3D<float>, const Vyr::GUIRect& clip) {
    seenClip = clip;
    EXPECT_EQ(DX8::GraphicsState.clipY2, clip.bottom);
    EXPECT_FALSE(Input().blocked) << "the frame's own widgets see this frame's input";
    return 1;
  };
  // The right edge at 250 cuts into the frame, which reaches 300, while the bottom at 1000 cuts
  // nothing.
  DX8::SetClipRect(0, 0, 250, 1000);
  proto->DrawFrameLook(frame.Get(), look, 0, {});
  // At half open the body is 75 % of its height.
  EXPECT_EQ(seenClip, (Vyr::GUIRect{100, 100, 250, 175})) << "cut to the enclosing clip";
  std::vector<Q> quads = DrawnQuads();
  ASSERT_GE(quads.size(), 1u);
  EXPECT_EQ(quads[0], (Q{100, 100, 300, 175, 0xFF3F3F3Fu})) << "a dark body";
  // After the body come its own rim, then a second rim that also encloses the title bar, then the
  // title bar itself from y 60 to 95.
  const std::vector<Q> rims = Join({OutlineBars(100, 100, 300, 175, 5, 0xFF8C8C8Cu),
                                    OutlineBars(95, 60, 305, 180, 3, 0xFF333333u), {{95, 60, 305, 95, 0xFF8C8C8Cu}}});
  EXPECT_EQ(std::vector<Q>(quads.begin() + 1, quads.end()), rims);
  EXPECT_EQ(DX8::GraphicsState.clipX2, 250) << "the enclosing clip is back";
  EXPECT_TRUE(Input().blocked) << "widgets drawn later see the input as taken";
  ASSERT_EQ(font->calls.size(), 1u);
  EXPECT_EQ(font->calls[0].text, "Title");

  // A closing frame keeps its bottom edge.
  look.disappearing = true;
  // All zeros mean no clip: the contents now get the body's full width up to 300.
  DX8::SetClipRect(0, 0, 0, 0);
  proto->DrawFrameLook(frame.Get(), look, 0, {});
  // The body is 75 high as before, but measured up from the bottom edge at 200, so it starts at
  // 125.
  EXPECT_EQ(seenClip, (Vyr::GUIRect{100, 125, 300, 200}));
  EXPECT_EQ(DX8::GraphicsState.clipX2, 0);
}

TEST_F(ProtoDrawerTest, AFrameDrawsWithItsOwnColourProgressStateAndContents) {
  StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("frame", Point3D<float>{100, 100, 0}));
  frame->SetSize({200, 100});
  // The body comes out as 0x30 under this grey, against 0x3F under white in the test above. The
  // title takes the grey as it is, and the inner frame keeps its own white.
  frame->SetFilterColor(Vyr::Color(0xFF808080u));
  frame->SetFont(font);
  frame->SetLabel("Options");
  frame->SetProgress(0.5f);
  frame->SetState(Vyr::GUIFrame::DISAPPEARING);
  auto* child = new Vyr::GUIInnerFrame("inside");
  child->SetPosition({10, 40, 0});
  frame->InsertObject(child);
  DX8::SetClipRect(0, 0, 0, 0);
  proto->DrawFrame(frame.Get(), 0, {}, 0);
  std::vector<Q> quads = DrawnQuads();
  ASSERT_GE(quads.size(), 5u);
  EXPECT_EQ(quads[0], (Q{100, 125, 300, 200, 0xFF303030u})) << "a closing frame keeps its bottom edge";
  // The child's y of 140 is the frame's 100 plus its own 40. It does not follow the body's top,
  // which the closing has moved to 125. Its bars come directly after the body and before the rims.
  EXPECT_EQ(std::vector<Q>(quads.begin() + 1, quads.begin() + 5), OutlineBars(110, 140, 210, 190, 2, 0xFFFFFFFFu))
      << "the contents are drawn inside the body";
  ASSERT_EQ(font->calls.size(), 1u);
  EXPECT_EQ(font->calls[0].text, "Options");
  EXPECT_EQ(font->calls[0].colour, 0xFF808080u);
}

TEST_F(ProtoDrawerTest, ACapturedBackgroundSelectsThePassesScaledByTheOpenProgress) {
  StrongRef<Vyr::GUIWidget> frame(new Vyr::GUIWidget("frame"));
  Vyr::GUIFrameBackgroundLook look;
  look.fadeBackground = true;
  look.capturing = true;
  look.desaturate = 0.8f;
  look.blur = 0.5f;
  look.progress = 0.5f;
  look.postProcessColor = Vyr::Color(0xFF112233u);
  DX8::GraphicsState.postProcessCounter = 0;  // nothing captured: the passes stay selected
  proto->DrawFrameBackgroundLook(frame.Get(), look);
  EXPECT_TRUE(DX8::GraphicsState.postProcessFlags & DX8::PP_SATURATION);
  EXPECT_TRUE(DX8::GraphicsState.postProcessFlags & DX8::PP_SEPARABLE_BLUR);
  // Both strengths are multiplied by the progress of 0.5: 0.8 becomes 0.4, and 0.5 becomes 0.25.
  EXPECT_FLOAT_EQ(DX8::GraphicsState.saturation, 0.4f);
  EXPECT_FLOAT_EQ(DX8::GraphicsState.blurStrength, 0.25f);
  EXPECT_EQ(DX8::GraphicsState.postProcessColor, 0xFF112233u);
  EXPECT_TRUE(DrawnQuads().empty()) << "no fade rectangle with a capture";
  // The flags are global and would stay selected for whatever draws next.
  DX8::GraphicsState.postProcessFlags = 0;
}

TEST_F(ProtoDrawerTest, AFadingBackgroundWithoutACaptureCoversTheScreen) {
  StrongRef<Vyr::GUIWidget> frame(new Vyr::GUIWidget("frame"));
  Vyr::GUIFrameBackgroundLook look;
  proto->DrawFrameBackgroundLook(frame.Get(), look);
  EXPECT_TRUE(DrawnQuads().empty()) << "no fade asked";
  look.fadeBackground = true;
  look.progress = 0.5f;
  proto->DrawFrameBackgroundLook(frame.Get(), look);
  // One black rectangle over the whole 1280 by 720 screen, with alpha 0x40 at half progress.
  EXPECT_EQ(DrawnQuads(), (std::vector<Q>{{0, 0, 1280, 720, 0x40000000u}}));
}

TEST_F(ProtoDrawerTest, ColoursSpeedsAndFontsOfThePrototypeLook) {
  const std::pair<int, uint32_t> colours[] = {{0, 0xFFFFFFFFu}, {1, 0xFFFFFFFFu}, {2, 0xFFB9B9B9u},
                                               {3, 0x80000000u}, {4, 0xFFFFFFFFu}, {7, 0xFFFFFFFFu}};
  for (auto [kind, argb] : colours) EXPECT_EQ(proto->GetColor(kind).argb, argb) << kind;
  const std::pair<int, float> scales[] = {{0, 1.5f}, {1, 2.2f}, {2, 1.5f}, {3, 1.0f}, {4, 1.0f}, {5, 0.0f}};
  for (auto [kind, value] : scales) EXPECT_FLOAT_EQ(proto->GetScale(kind), value) << kind;
  EXPECT_EQ(proto->GetTooltipOffsetX(), 2);
  EXPECT_EQ(proto->GetTooltipOffsetY(), 2);
  // Compares pointers: the manager has to return the same object for the same name.
  EXPECT_EQ(proto->GetFont(3), Vyr::FontManager::Get()->GetFont("debugfont.vyr", false));
  EXPECT_EQ(proto->GetMetrics().records[6].bottom, 20);
  // The four factors apply to one channel each and the results are cut, not rounded: 0xFF halves
  // to 127.5 and becomes 0x7F, while 0x80, 0x40 and 0xC0 halve exactly.
  EXPECT_EQ(Vyr::ScaleColor(Vyr::Color(0xFF8040C0u), 0.5f, 0.5f, 0.5f, 0.5f).argb, 0x7F402060u);
}

}  // namespace
}  // namespace GuiTest
