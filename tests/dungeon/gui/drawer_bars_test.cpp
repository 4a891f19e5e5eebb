// The drawer's scroll bars, sliders, list boxes, separators and inner frames as submitted to the
// recording device, and the sounds of widget events.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dungeon/gui/widgets/gui_inner_frame_param.h"
#include "dungeon/gui/widgets/gui_separator_param.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_slider.h"
#include "engine/render/transform.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/dungeon/gui/drawer_fixture.h"
#include "tests/dungeon/gui/measured_text_font.h"

namespace {

using DrawerTest::Quad;
using DungeonGuiTest::MeasuredTextFont;
using Vyr::StrongRef;

// Checks the drawer one call at a time: a test builds a widget, passes it to a Draw method, then
// reads the submitted quads back and compares their sprite ids, edges and colours with worked-out
// values. Quads() yields what was drawn since it was last called, so loops can reuse one drawer,
// while the font's text record has to be cleared by hand. The separator and sound fixtures build
// on this one, adding a widget builder and a recording sound output. Sprites are named by their
// number in the atlas.
class BarTest : public DrawerTest::DrawerFixture {
 protected:
  void SetUp() override {
    DrawerFixture::SetUp();
    if (HasFatalFailure()) return;
    font = new MeasuredTextFont;
  }
  void TearDown() override {
    font.Reset();
    DrawerFixture::TearDown();
  }
  // Gives the least and greatest edge along one axis, since a stretch of bar or line may be made
  // of several quads. An empty list yields 1e9 and -1e9, which matches no expected span, so
  // missing quads fail the comparison.
  static std::pair<float, float> Span(const std::vector<Quad>& quads, bool vertical) {
    std::pair<float, float> span{1e9f, -1e9f};
    for (const Quad& q : quads) {
      span.first = std::min(span.first, vertical ? q.Top() : q.Left());
      span.second = std::max(span.second, vertical ? q.Bottom() : q.Right());
    }
    return span;
  }
  // Finds a plain fill by its exact corner and by texture coordinates that run from 0 to 1, which
  // sets it apart from a sprite cut out of the atlas. The result points into the caller's vector,
  // so that must outlive it; null means no such quad.
  static const Quad* FillAt(const std::vector<Quad>& quads, float left, float top) {
    for (const Quad& q : quads)
      if (q.Left() == left && q.Top() == top && q.v[0].u == 0 && q.v[2].u == 1) return &q;
    return nullptr;
  }
  StrongRef<MeasuredTextFont> font;
};

TEST_F(BarTest, TheTrackIsFainterOnADisabledBarAndLiesAcrossAVerticalOne) {
  // The black fill fades in the same proportion as the border: its alpha drops from 0x4D (77) to
  // 0x26 (38) on a disabled bar.
  struct Case {
    bool vertical, enabled;
    float right, bottom;
    uint32_t fill, border;
  };
  // The border is the filter times the decoration colour (FFCDBA92) at half alpha, a quarter when
  // the bar is disabled.
  const Case cases[] = {
      {true, true, 26, 120, 0x4D000000u, 0x7FCCB991u},
      {true, false, 26, 120, 0x26000000u, 0x3FCCB991u},
      {false, true, 110, 36, 0x4D000000u, 0x7FCCB991u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vertical << c.enabled);
    // The size is length and then thickness, whichever way the bar lies. At (10, 20) the upright
    // bar ends at 10 + 16 = 26 and 20 + 100 = 120, the level one at 110 and 36.
    StrongRef<Vyr::GUIScrollbar> bar(new Vyr::GUIScrollbar("bar", {10, 20, 0}, {100, 16}));
    bar->SetVertical(c.vertical);
    bar->SetEnabled(c.enabled);
    drawer->DrawScrollbarTrack(bar.Get(), 0, {}, 0);
    std::vector<Quad> quads = Quads();
    const Quad* fill = FillAt(quads, 10, 20);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->v[0].color, c.fill);
    EXPECT_FLOAT_EQ(fill->Right(), c.right);
    EXPECT_FLOAT_EQ(fill->Bottom(), c.bottom);
    // This corner piece starts where the fill ends, so its left and top give the fill's right and
    // bottom.
    std::vector<Quad> far = QuadsOf(quads, 140);
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far[0].v[0].color, c.border);
    EXPECT_FLOAT_EQ(far[0].Left(), c.right);
    EXPECT_FLOAT_EQ(far[0].Top(), c.bottom);
  }
}

TEST_F(BarTest, AShortThumbIsDrawnTwentyLongAboutItsOwnMiddle) {
  struct Case {
    const char* what;
    bool vertical;
    uint32_t count;
    // The short thumb from 1 to 7 has its middle at 4. Ten to each side gives -6 and 14, so it may
    // reach past the end of the bar. The long one spans 30 and keeps its own ends.
    std::pair<float, float> caps;  // where the two caps sit along the bar
  };
  // 62 long: the thumb is a tenth of the 60 usable units, from 1 to 7, or half of them, 1 to 31.
  const Case cases[] = {
      {"short, vertical", true, 10, {-6, 14}},
      {"long, vertical", true, 2, {1, 31}},
      {"short, horizontal", false, 10, {-6, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrongRef<Vyr::GUIScrollbar> bar(new Vyr::GUIScrollbar("bar", {0, 0, 0}, {62, 16}));
    bar->SetVertical(c.vertical);
    // The thumb's share of the bar is one over this count: 60 / 10 = 6 units, or 60 / 2 = 30.
    bar->SetResolution(c.count);
    bar->SetFilterColor(Vyr::Color(0x00FFFFFFu));  // no glow pass
    drawer->DrawScrollbarThumb(bar.Get(), 0, {}, 0);
    std::vector<Quad> quads = Quads();
    // Upright and level bars use separate sprites for the first cap, the last cap and the stretch
    // between them.
    const int first = c.vertical ? 149 : 852, last = c.vertical ? 150 : 854, run = c.vertical ? 151 : 853;
    std::vector<Quad> a = QuadsOf(quads, first), b = QuadsOf(quads, last);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FLOAT_EQ(c.vertical ? a[0].Top() : a[0].Left(), c.caps.first);
    EXPECT_FLOAT_EQ(c.vertical ? b[0].Top() : b[0].Left(), c.caps.second);
    // Across the bar the thumb sits on its middle line.
    EXPECT_FLOAT_EQ(c.vertical ? a[0].Left() : a[0].Top(), 8);
    // The stretch begins 10 units in, where the first cap ends, and stops where the last cap
    // begins: from 4 to 14 for the short thumb.
    EXPECT_EQ(Span(QuadsOf(quads, run), c.vertical), std::make_pair(c.caps.first + 10, c.caps.second));
  }
}

TEST_F(BarTest, TheThumbGlowsAdditivelyWithItsHighlightAndADisabledBarHasNone) {
  // With a clear filter the ordinary pass is still submitted and just the glow is dropped, while a
  // disabled bar gets no thumb at all. The glow's alpha is 0.35 x 255 = 89, or 0x59.
  struct Case {
    bool enabled;
    uint32_t filter;
    size_t passes;
    uint32_t glow;
  };
  // The bar's highlight rests at 1: the glow alpha is 0.35 of the filter's.
  const Case cases[] = {
      {true, 0xFFFFFFFFu, 2, 0x59FFFFFFu},
      {true, 0x00FFFFFFu, 1, 0},
      {false, 0xFFFFFFFFu, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enabled << std::hex << c.filter);
    StrongRef<Vyr::GUIScrollbar> bar(new Vyr::GUIScrollbar("bar", {0, 0, 0}, {62, 16}));
    bar->SetEnabled(c.enabled);
    bar->SetFilterColor(Vyr::Color(c.filter));
    drawer->DrawScrollbarThumb(bar.Get(), 0, {}, 0);
    // Quads wait in a batch until it is flushed, so without this the device might not have the
    // draws yet. The blends are gathered before Quads() takes the recorded output.
    DX8::FlushBatch(false);
    std::vector<uint32_t> blends;
    for (const d3d9::RecordedCall* draw : device->Draws())
      blends.push_back(draw->state->RenderState(d3d9::D3DRS_DESTBLEND));
    std::vector<Quad> caps = QuadsOf(Quads(), 149);
    ASSERT_EQ(caps.size(), c.passes);
    if (c.passes == 2) {
      EXPECT_EQ(caps[0].v[0].color, c.filter);
      EXPECT_EQ(caps[1].v[0].color, c.glow);
      // A change of blend cannot happen inside one draw call, so two passes need at least two
      // draws.
      ASSERT_GE(blends.size(), 2u);
      EXPECT_NE(blends.front(), blends.back()) << "the glow is drawn with another blend";
    }
  }
}

TEST_F(BarTest, TheSliderKnobTravelsOverItsStepsAndResolutionsZeroAndOneDivideByOne) {
  // The knob's left edge is 10 + 180 x position / (resolution - 1), with a divisor of at least 1.
  // Position 1 of 4 steps gives 10 + 180 / 3 = 70, and position 2 of 5 gives 10 + 180 x 2 / 4 =
  // 100.
  struct Case {
    uint32_t resolution, position;
    float knobLeft;
  };
  // 200 wide, knob 20, at x 10: the knob travels 180. The slider keeps at least one step and its
  // position below the step count, so resolutions 0 and 1 hold the knob at the start.
  const Case cases[] = {{0, 1, 10}, {1, 1, 10}, {2, 0, 10}, {2, 1, 190}, {4, 1, 70}, {5, 2, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.resolution << "/" << c.position);
    StrongRef<Vyr::GUISlider> slider(new Vyr::GUISlider("volume", {10, 5, 0}, {200, 16}));
    slider->SetVertical(false);
    slider->SetKnobSize(20);
    // The resolution goes first because the position is held below it.
    slider->SetResolution(c.resolution);
    slider->SetScrollPos(c.position);
    // Three different channels show that each is scaled and cut to a whole number while alpha
    // stays full. For the knob, 0x40 is 64 x 0.48 = 30.72, giving 0x1E; for the track, 64 x 0.4 =
    // 25.6, giving 0x19.
    slider->SetFilterColor(Vyr::Color(0xFF204060u));
    drawer->DrawSlider(slider.Get(), 0, {}, 0);
    std::vector<Quad> quads = Quads();
    // Knob: the fill inset by 4 at 0.48 of the colour, the thin frame over the whole knob.
    const Quad* fill = FillAt(quads, c.knobLeft + 4, 9);
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->Right(), c.knobLeft + 16);
    // The slider runs from y = 5 to 21, so an inset of 4 leaves a fill from 9 to 17.
    EXPECT_FLOAT_EQ(fill->Bottom(), 17);
    EXPECT_EQ(fill->v[0].color, 0xFF0F1E2Eu);
    std::vector<Quad> corner = QuadsOf(quads, 138);
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_FLOAT_EQ(corner[0].Left(), c.knobLeft);
    // Track: twice as high as its sprite, centred on the slider, at 0.4 of the colour.
    std::vector<Quad> track = QuadsOf(quads, 60);
    ASSERT_FALSE(track.empty());
    EXPECT_EQ(Span(track, false), std::make_pair(10.0f, 210.0f));
    // The slider's middle is at 5 + 8 = 13, and a track 20 high reaches 10 to either side of it.
    EXPECT_FLOAT_EQ(track[0].Top(), 3);
    EXPECT_FLOAT_EQ(track[0].Bottom(), 23);
    EXPECT_EQ(track[0].v[0].color, 0xFF0C1926u);
  }
  // An upright slider is left undrawn, knob and track alike.
  StrongRef<Vyr::GUISlider> upright(new Vyr::GUISlider("upright"));
  upright->SetVertical(true);
  drawer->DrawSlider(upright.Get(), 0, {}, 0);
  EXPECT_TRUE(Quads().empty());
}

TEST_F(BarTest, AListBoxScalesItsCornerFrameByTheNumberInItsLabel) {
  struct Case {
    const char* label;
    float scale;
  };
  // A label that holds no number, or nothing, gives a scale of 1. With 2.5 the corner of 10 units
  // becomes 25 wide.
  for (const Case& c : {Case{"2.5", 2.5f}, Case{"not a number", 1}, Case{"", 1}}) {
    SCOPED_TRACE(c.label);
    StrongRef<Vyr::GUIListbox> list(new Vyr::GUIListbox("list", {50, 60, 0}, {100, 80}));
    list->SetLabel(c.label);
    drawer->DrawListbox(list.Get(), 0, {}, 0);
    std::vector<Quad> quads = Quads();
    // Every corner has its own colour, so a swapped pair of corners would show in the colour as
    // well as in the sprite.
    const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF00FFu};
    for (int i = 0; i < 4; ++i) {
      std::vector<Quad> corner = QuadsOf(quads, 319 + i);
      ASSERT_EQ(corner.size(), 1u) << i;
      EXPECT_FLOAT_EQ(corner[0].Right() - corner[0].Left(), 10 * c.scale) << i;
      EXPECT_EQ(corner[0].v[0].color, colours[i]);
    }
  }
}

// Adds a builder for separators that carry a style parameter, so that a case can be given as a
// label, a style and an alignment.
class SeparatorTest : public BarTest {
 protected:
  // A horizontal separator 200 by 20 at the origin: centre (100, 10).
  StrongRef<Vyr::GUISeparator> Separator(const std::string& label, int style, int align, bool middle = true) {
    StrongRef<Vyr::GUISeparator> separator(new Vyr::GUISeparator("line", {0, 0, 0}, {200, 20}));
    separator->SetVertical(false);
    // The measuring font records each text with its rectangle and transform, which the tests below
    // read instead of glyph quads.
    separator->SetFont(font.Get());
    separator->SetLabel(label);
    // The parameter is a child object of the separator, and the drawer takes the style from there.
    // A separator without one falls back to a default.
    auto* param = new EmwGUISeparatorParam("style");
    param->separatorStyle = style;
    param->textAlign = align;
    param->middleDecoration = middle;
    separator->InsertObject(param, Vyr::GUIWidget::WIDGETS);
    return separator;
  }
};

TEST_F(SeparatorTest, EachStyleTakesItsOwnEndAndMiddleSprites) {
  // Styles 3 and 5 share their sprites, and 6 and 7 differ only in their ends. For style 8 the
  // middle switch adds 134 to 136 and leaves the rest as it was.
  struct Case {
    int style;
    bool middle;
    std::vector<int> drawn;
  };
  const Case cases[] = {
      {5, true, {126, 127, 128}},
      {3, true, {126, 127, 128}},
      {6, true, {129, 130, 131}},
      {7, true, {263, 130, 264}},
      {8, false, {132, 133, 137}},
      {8, true, {132, 133, 134, 135, 136, 137}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << c.middle);
    StrongRef<Vyr::GUISeparator> separator = Separator("", c.style, 2, c.middle);
    drawer->DrawSeparator(separator.Get(), 0, {}, 0);
    std::vector<Quad> quads = Quads();
    // The line sprite may repeat along the length, so ids are gathered once each. Both lists are
    // then sorted, because the order of drawing is not under test.
    std::vector<int> drawn;
    for (const Quad& q : quads)
      if (std::find(drawn.begin(), drawn.end(), SpriteOf(q)) == drawn.end()) drawn.push_back(SpriteOf(q));
    std::vector<int> expected = c.drawn;
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);
  }
  // Without a parameter: style 5.
  StrongRef<Vyr::GUISeparator> plain(new Vyr::GUISeparator("plain", {0, 0, 0}, {200, 20}));
  plain->SetVertical(false);
  drawer->DrawSeparator(plain.Get(), 0, {}, 0);
  std::vector<Quad> quads = Quads();
  EXPECT_EQ(QuadsOf(quads, 126).size(), 1u);
  EXPECT_FLOAT_EQ(QuadsOf(quads, 126)[0].Left(), 10);
  EXPECT_EQ(Span(QuadsOf(quads, 127), false), std::make_pair(10.0f, 190.0f));
}

TEST_F(SeparatorTest, TheOrnateStyleOpensAroundItsTextOrFallsBackToThePlainLine) {
  // Halves: left 87 (to 3 short of the centre), right 77 (from 13 past it to the end piece).
  struct Case {
    // A letter is 8 wide and the ornaments stand 3 clear of the text. For "ab" that is 100 - 8 - 3
    // = 89 and 100 + 8 + 3 = 111. Nineteen letters take 152, within twice the shorter half (154),
    // while twenty take 160 and do not fit.
    std::string text;
    bool decorated;
    float ornamentLeft, ornamentRight;
  };
  const Case cases[] = {
      {"ab", true, 89, 111},
      {std::string(19, 'x'), true, 21, 179},
      {std::string(20, 'x'), false, 0, 0},  // 160 wide: more than twice the shorter half
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    StrongRef<Vyr::GUISeparator> separator = Separator(c.text, 8, 0);
    // The font adds to its list at every draw, so the count of one below holds only if the list
    // starts empty.
    font->texts.clear();
    drawer->DrawSeparator(separator.Get(), 0, {}, 0);
    std::vector<Quad> quads = Quads();
    // The text is drawn in both outcomes; what the fallback gives up is the ornament.
    ASSERT_EQ(font->texts.size(), 1u);
    if (!c.decorated) {
      EXPECT_TRUE(QuadsOf(quads, 134).empty());
      EXPECT_TRUE(QuadsOf(quads, 135).empty());
      continue;
    }
    ASSERT_EQ(QuadsOf(quads, 134).size(), 1u);
    EXPECT_FLOAT_EQ(QuadsOf(quads, 134)[0].Left(), c.ornamentLeft);
    EXPECT_FLOAT_EQ(QuadsOf(quads, 135)[0].Left(), c.ornamentRight);
    // The text is centred whatever the alignment asked, 3 units into its box, 1 below the line.
    EXPECT_FLOAT_EQ(font->texts[0].rect.left, c.ornamentLeft + 3);
    EXPECT_FLOAT_EQ(font->texts[0].rect.top, 11);
  }
}

TEST_F(SeparatorTest, ThePlainLineLeavesRoomForItsTextOnTheAlignedSide) {
  // The text replaces the end piece on its own side and the line keeps 3 units away from it. At
  // the left, 32 + 3 = 35 starts the line; at the right, the text begins at 200 - 32 = 168 and the
  // line stops at 165.
  struct Case {
    int align;
    float textX;
    bool leftEnd, rightEnd;
    std::pair<float, float> run;
  };
  // "abcd" is 32 wide; centred its box runs from 81 to 119.
  const Case cases[] = {
      {0, 0, false, true, {35, 190}},
      {1, 168, true, false, {10, 165}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    StrongRef<Vyr::GUISeparator> separator = Separator("abcd", 5, c.align);
    font->texts.clear();
    drawer->DrawSeparator(separator.Get(), 0, {}, 0);
    std::vector<Quad> quads = Quads();
    ASSERT_EQ(font->texts.size(), 1u);
    EXPECT_FLOAT_EQ(font->texts[0].rect.left, c.textX);
    EXPECT_EQ(QuadsOf(quads, 126).size(), c.leftEnd ? 1u : 0u);
    EXPECT_EQ(QuadsOf(quads, 128).size(), c.rightEnd ? 1u : 0u);
    EXPECT_EQ(Span(QuadsOf(quads, 127), false), c.run);
  }
  StrongRef<Vyr::GUISeparator> centred = Separator("abcd", 5, 2);
  font->texts.clear();
  drawer->DrawSeparator(centred.Get(), 0, {}, 0);
  std::vector<Quad> quads = Quads();
  ASSERT_EQ(font->texts.size(), 1u);
  // The text starts at 100 - 16 = 84, which is 3 units inside the box that begins at 81.
  EXPECT_FLOAT_EQ(font->texts[0].rect.left, 84);
  EXPECT_EQ(QuadsOf(quads, 126).size(), 1u);
  EXPECT_EQ(QuadsOf(quads, 128).size(), 1u);
  std::vector<Quad> runs = QuadsOf(quads, 127);
  // A single span would hide the gap, so each quad is checked by itself: it must end before the
  // box or begin after it.
  for (const Quad& q : runs) EXPECT_TRUE(q.Right() <= 81 || q.Left() >= 119) << q.Left() << "-" << q.Right();
}

TEST_F(SeparatorTest, AVerticalSeparatorHasNoTextAndAFlippedOneKeepsItsTextUpright) {
  StrongRef<Vyr::GUISeparator> vertical = Separator("label", 5, 2);
  // Turned upright after it was built with a label, so the missing text is due to the direction
  // and not to an empty label.
  vertical->SetVertical(true);
  drawer->DrawSeparator(vertical.Get(), 0, {}, 0);
  EXPECT_FALSE(Quads().empty());
  EXPECT_TRUE(font->texts.empty());

  StrongRef<Vyr::GUISeparator> flipped = Separator("label", 6, 2);
  // The builder has already inserted a parameter, so the lookup finds one.
  EmwGUISeparatorParam::Of(flipped.Get())->flip = true;
  const d3d9::D3DXMATRIX before = DX8::GetTransform();
  drawer->DrawSeparator(flipped.Get(), 0, {}, 0);
  DX8::FlushBatch(false);
  // A negative _22 in the recorded view matrix mirrors the y axis. One such draw is enough, since
  // other draws may use the plain view.
  bool sawFlippedLine = false;
  for (const d3d9::RecordedCall* draw : device->Draws())
    if (draw->state->view._22 < 0) sawFlippedLine = true;
  // This half of the test reads the draws directly and not through Quads(), so it empties the log
  // itself.
  device->ClearLog();
  EXPECT_TRUE(sawFlippedLine) << "the line is drawn upside down";
  ASSERT_EQ(font->texts.size(), 1u);
  EXPECT_FLOAT_EQ(font->texts[0].transform._22, 1) << "the text is flipped back";
  // Styles 6 and 7 lift a flipped text by 6 instead of dropping it by 10.
  EXPECT_FLOAT_EQ(font->texts[0].rect.top, 10 - 6);
  const d3d9::D3DXMATRIX after = DX8::GetTransform();
  // A comparison of bytes asks for the very same matrix back. Undoing the flip by arithmetic could
  // leave a rounding difference and fail here.
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the transform is put back";
}

TEST_F(BarTest, AnInnerFrameTakesItsStyleFromItsParameter) {
  // Style 10 has a corner sprite of its own, while style 9 and a frame without a parameter share
  // sprite 138.
  struct Case {
    int style;  // -1: no parameter
    int topLeft;
  };
  for (const Case& c : {Case{-1, 138}, Case{10, 142}, Case{9, 138}}) {
    SCOPED_TRACE(c.style);
    StrongRef<Vyr::GUIInnerFrame> frame(new Vyr::GUIInnerFrame("inner"));
    frame->SetPosition({30, 40, 0});
    frame->SetSize({100, 60});
    frame->SetColor(Vyr::Color(0x80FF8040u));
    if (c.style >= 0) {
      auto* param = new EmwGUIInnerFrameParam("p");
      param->style = c.style;
      frame->InsertObject(param, Vyr::GUIWidget::OBJECTS);
    }
    drawer->DrawInnerFrame(frame.Get(), 0, {5, 5, 0}, 0);
    std::vector<Quad> corner = QuadsOf(Quads(), c.topLeft);
    ASSERT_EQ(corner.size(), 1u);
    // The parent offset of 5 is added to the frame's position, 30 + 5 and 40 + 5, and the frame's
    // colour reaches the vertices unchanged, alpha included.
    EXPECT_FLOAT_EQ(corner[0].Left(), 35);
    EXPECT_FLOAT_EQ(corner[0].Top(), 45);
    EXPECT_EQ(corner[0].v[0].color, 0x80FF8040u);
  }
}

class EventSoundTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    EmwSoundOutput::Set(&output);
  }
  // The output is detached while it still exists, then the sounds are released, and the base
  // fixture goes last.
  void TearDown() override {
    EmwSoundOutput::Set(nullptr);
    sounds.clear();
    BarTest::TearDown();
  }
  DungeonTest::RecordingSoundOutput output;
  std::vector<StrongRef<Vyr::Sound>> sounds;
};

TEST_F(EventSoundTest, EachEventWithASoundPlaysItOnceAtFullVolumeAndOthersPlayNothing) {
  // The silent ids include gaps between events that have sounds, one past the last of them, and
  // -1, so an id without an entry must be harmless.
  struct Case {
    int id;
    const char* file;  // null: silent
  };
  const Case cases[] = {
      {0, "sound_emw\\btn_hilight.ogg"},   {1, "sound_emw\\btn_click.ogg"},
      {2, nullptr},                        {4, nullptr},
      {5, "sound_emw\\frm_open.ogg"},      {7, "sound_emw\\frm_closing.ogg"},
      {8, "sound_emw\\frm_swap.ogg"},      {14, nullptr},
      {15, nullptr},                       {17, "sound_emw\\ttip_show.ogg"},
      {20, "sound_emw\\crd_ass_art.ogg"},  {21, "sound_emw\\crd_ass_itm.ogg"},
      {22, "sound_emw\\crd_ass_spl.ogg"},  {23, "sound_emw\\crd_ass_magic.ogg"},
      {24, "sound_emw\\crd_ass_leg.ogg"},  {25, "sound_emw\\crd_flying.ogg"},
      {26, "sound_emw\\crd_picked.ogg"},   {27, "sound_emw\\other_click.ogg"},
      {28, "sound_emw\\crd_un_assigned.ogg"}, {29, nullptr},
      {-1, nullptr},
  };
  // The sounds are made known beforehand and kept in the fixture. Without them even an event that
  // has a file would stay silent, as the last test shows.
  for (const Case& c : cases)
    if (c.file) sounds.push_back(DungeonTest::ManagedSound(c.file));
  StrongRef<Vyr::GUIWidget> widget(new Vyr::GUIWidget("w"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Cleared for each case, so that a count of one means one sound for this event.
    output.plays.clear();
    int code = c.id;
    drawer->NotifyWidget(widget.Get(), code, {}, 0);
    if (!c.file) {
      EXPECT_TRUE(output.plays.empty());
      continue;
    }
    ASSERT_EQ(output.plays.size(), 1u);
    EXPECT_EQ(output.plays[0].sound->GetName(), c.file);
    EXPECT_FLOAT_EQ(output.plays[0].volume, 1.0f);
    EXPECT_FALSE(output.plays[0].loop);
  }
}

TEST_F(EventSoundTest, AnEventWhoseSoundCannotBeLoadedPlaysNothing) {
  // Event 1 has a click sound in the table above, but this test registers none, so the lookup
  // comes back without a sound and the event must pass quietly.
  drawer->OnGUIEvent(1);
  EXPECT_TRUE(output.plays.empty());
}

}  // namespace
