// The drawer base's tooltip look, as submitted to the recording device.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/tooltip_system.h"
#include "engine/storage/vector_file.h"
#include "engine/text/font.h"
#include "tests/dungeon/gui/drawer_fixture.h"

namespace {

using DrawerTest::Quad;

// A font 20 units wide and 10 high for any text, recording where it was drawn.
class MeasuredFont : public Vyr::Font {
 public:
  // The height of 17 differs from the 10 of the text rectangle below, so a result shows which of
  // the two a drawer method used: the labelled delimiter's 19 can come from 17 + 2 but not from
  // 10.
  MeasuredFont() : Font("measured") { SetFontHeight(17); }
  void GetTextRect(Vyr::TextRect& out, float x, float y, const char*, uint32_t, uint32_t,
                   const Vyr::SpriteInfo*) override {
    // Ignores the text and its length, which keeps label positions easy to work out: centred in a
    // rectangle from 10 to 110, a label 20 wide starts at 60 - 10 = 50.
    out.left = x, out.top = y, out.right = x + 20, out.bottom = y + 10;
  }
  void RenderText(float x, float y, float, const char* text, uint32_t colour, uint32_t, uint32_t,
                  const Vyr::SpriteInfo*) override {
    // Emits no quads, so the device log holds nothing of the label and the delimiter test can
    // demand that every quad belongs to the line.
    drawn.push_back({x, y, text, colour});
  }
  struct Text {
    float x, y;
    std::string text;
    uint32_t colour;
  };
  std::vector<Text> drawn;
};

// The drawer with that font at every index.
class FontDrawer : public EmwGUIDrawerBase {
 public:
  // Keeps a bare pointer without a reference. The fixture's own reference must therefore outlive
  // the drawer.
  explicit FontDrawer(Vyr::Font* font) : font_(font) {}
  Vyr::Font* GetFont(int) override { return font_; }

 private:
  Vyr::Font* font_;
};

class TooltipLookTest : public DrawerTest::DrawerFixture {
 protected:
  TooltipLookTest() {
    // Filled in the constructor because GoogleTest runs it before SetUp, so the sizes are in place
    // when the base fixture's SetUp starts.
    sizes[315] = {4, 20, 0, 0};
    sizes[316] = {20, 4, 0, 0};
    for (int id = 298; id <= 301; ++id) sizes[id] = {6, 6, 0, 0};
    sizes[302] = {16, 2, 0, 1};
    sizes[305] = {2, 16, 1, 0};
  }
  void SetUp() override {
    DrawerFixture::SetUp();
    // A failed ASSERT in the base SetUp leaves just that function, so the failure has to be looked
    // up here before its results are used.
    if (HasFatalFailure()) return;
    font = new MeasuredFont;
    drawer = new FontDrawer(font.Get());
    Vyr::StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile);
    // The one entry lets the caption key "tip_heading" come out as "Heading", which proves that a
    // caption is looked up and not drawn as written.
    const std::string text = "tip_heading = \"Heading\"\n";
    strings->Bytes().assign(text.begin(), text.end());
    root->GetStringTable().Load(strings.Get());
  }
  void TearDown() override {
    // The drawer goes first, while the font it points to is still alive.
    drawer.Reset();
    font.Reset();
    DrawerFixture::TearDown();
  }
  std::vector<Quad> Untextured() {
    std::vector<Quad> out;
    // Pushes quads still waiting in the batch to the device; without it the log could lack the
    // latest ones.
    DX8::FlushBatch(false);
    for (const d3d9::RecordedCall* draw : device->Draws())
      if (!draw->state->textures[0])
        for (size_t i = 0; i + 4 <= draw->vertices.size(); i += 4)
          out.push_back({{draw->vertices[i], draw->vertices[i + 1], draw->vertices[i + 2], draw->vertices[i + 3]}});
    // Drops the textured draws too. A test that wants to look at those as well has to draw again.
    device->ClearLog();
    return out;
  }
  Vyr::StrongRef<MeasuredFont> font;
};

// Growth is measured per axis and clamped. In the last case a height of 100 is (100 - 50) / 125 =
// 0.4 of the way, and 0.4 * 64 = 25.6 is cut to 25, while the width of 300 is past the end and
// counts as 1.
TEST_F(TooltipLookTest, TheShadowGrowsWithTheTooltipFromFiftyToOneHundredSeventyFive) {
  struct Case {
    float width, height, alpha;
    uint32_t full, alongY, alongX;  // shadow alphas: the corner, the right strip's top, the bottom strip's left
  };
  const Case cases[] = {
      {50, 50, 1, 64, 0, 0},        // no growth: half the base alpha, both strips fade to nothing
      {30, 20, 1, 64, 0, 0},        // smaller: the same
      {175, 50, 1, 128, 0, 128},    // full across: the bottom strip is uniform
      {300, 100, 0.5f, 64, 25, 64}, // base 64; 0.4 of it along y
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    drawer->DrawTooltipBack(c.width, c.height, Vyr::Color(0xFF00FF00u), c.alpha);
    std::vector<Quad> quads = Quads();
    std::vector<Quad> corner = QuadsOf(quads, 314), right = QuadsOf(quads, 315), bottom = QuadsOf(quads, 316);
    ASSERT_EQ(corner.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    ASSERT_EQ(bottom.size(), 1u);
    // The green passed in must not show: the shadow's colour stays white and just its alpha
    // varies.
    EXPECT_EQ(corner[0].v[0].color, (c.full << 24) | 0xFFFFFFu);
    EXPECT_FLOAT_EQ(corner[0].Left(), c.width + 8);
    EXPECT_FLOAT_EQ(corner[0].Right() - corner[0].Left(), 35);
    // The right strip fades towards its top, the bottom one towards its left.
    EXPECT_EQ(right[0].v[0].color >> 24, c.alongY);
    // The corners run clockwise from the top left: 0 and 1 are the top edge, 0 and 3 the left one.
    // The fade checks depend on this order.
    EXPECT_EQ(right[0].v[1].color >> 24, c.alongY);
    EXPECT_EQ(right[0].v[2].color >> 24, c.full);
    // The strip is as long as the outlined panel: 3 of inset growth and 5 of outline at both ends
    // make 16.
    EXPECT_FLOAT_EQ(right[0].Bottom() - right[0].Top(), c.height + 16);
    EXPECT_EQ(bottom[0].v[0].color >> 24, c.alongX);
    EXPECT_EQ(bottom[0].v[3].color >> 24, c.alongX);
    EXPECT_EQ(bottom[0].v[1].color >> 24, c.full);
    EXPECT_FLOAT_EQ(bottom[0].Right() - bottom[0].Left(), c.width + 16);
  }
}

TEST_F(TooltipLookTest, ThePanelIsOutlinedFilledAndBordered) {
  drawer->DrawTooltipBack(100, 60, Vyr::Color(0xFF00FF00u), 0.5f);
  std::vector<Quad> panel = Untextured();
  // Four sides of the outline and one fill, in that drawing order, which the indices below rely
  // on.
  ASSERT_EQ(panel.size(), 5u);
  // Outline 5 thick around the panel inset 5 into the gaps, in kind 18; then the fill in kind 4.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(panel[i].v[0].color, 0x7F353631u);
  // The fill starts at -3 and the outline lies 5 outside it, hence -8. The alpha of 0.5 gives
  // 127.5, cut to 0x7F.
  EXPECT_FLOAT_EQ(panel[0].Left(), -8);
  EXPECT_EQ(panel[4].v[0].color, 0x7F262729u);
  EXPECT_FLOAT_EQ(panel[4].Left(), -3);
  EXPECT_FLOAT_EQ(panel[4].Top(), -3);
  EXPECT_FLOAT_EQ(panel[4].Right(), 103);
  EXPECT_FLOAT_EQ(panel[4].Bottom(), 63);
  // Drawn a second time because Untextured() has emptied the log.
  drawer->DrawTooltipBack(100, 60, Vyr::Color(0xFF00FF00u), 0.5f);
  std::vector<Quad> quads = Quads();
  std::vector<Quad> corner = QuadsOf(quads, 298);
  ASSERT_EQ(corner.size(), 1u);
  // The corner is 6 wide, so from -4 it ends at 2, exactly where the top border has to begin.
  EXPECT_FLOAT_EQ(corner[0].Left(), -4);
  EXPECT_EQ(corner[0].v[0].color, 0x7FCDBA92u);
  // The top border between its corners.
  std::vector<Quad> top = QuadsOf(quads, 302);
  ASSERT_FALSE(top.empty());
  EXPECT_FLOAT_EQ(top.front().Left(), 2);
  EXPECT_FLOAT_EQ(top.back().Right(), 98);
}

TEST_F(TooltipLookTest, TheFrontLaysPaperThenTheFadedFrameInWhite) {
  drawer->DrawTooltipFront(100, 60, Vyr::Color(0xFF00FF00u), 0.5f);
  DX8::FlushBatch(false);
  std::vector<const d3d9::RecordedCall*> draws = device->Draws();
  ASSERT_GE(draws.size(), 2u);
  // The paper must be the first draw, or it would cover the frame.
  EXPECT_EQ(draws[0]->state->textures[0], paper->GetDeviceTexture());
  EXPECT_EQ(draws[0]->vertices[0].color, 0x7FFFFFFFu);
  std::vector<Quad> quads = Quads();
  std::vector<Quad> corner = QuadsOf(quads, 309);
  ASSERT_EQ(corner.size(), 1u);
  // The frame's alpha is halved once more: 255 * 0.5 * 0.5 = 63.75, cut to 0x3F.
  EXPECT_EQ(corner[0].v[0].color, 0x3FFFFFFFu);
}

TEST_F(TooltipLookTest, DelimitersDrawALineAroundTheirLabel) {
  const Vyr::GUIRect rect{10, 20, 110, 30};
  // The line: the delimiter colour times kind 10, at half the delimiter's alpha.
  const uint32_t line = 0x7FCCB991u;
  struct Case {
    const char* name;
    std::string caption;
    float position;
    bool vertical;
    std::vector<std::pair<float, float>> lines;  // spans of the line's runs
    float labelX;                                // -1: no label
    float firstPiece;                            // width of the second run's first piece
  };
  const Case cases[] = {
      {"no label", "", 0.5f, false, {{10, 110}}, -1, 0},
      {"centred label, 5 units clear", "tip_heading", 0.5f, false, {{10, 45}, {75, 110}}, 50, 2},
      {"label at the left", "tip_heading", 0, false, {{35, 110}}, 10, 0},
      {"vertical ignores its label", "tip_heading", 0.5f, true, {{20, 30}}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The font collects over the whole test, so each case starts with an empty list.
    font->drawn.clear();
    drawer->DrawTooltipDelimiter(c.caption, 3, c.position, rect, Vyr::Color(0xFFFFFFFFu), 1, c.vertical);
    std::vector<Quad> quads = Quads();
    std::vector<Quad> runs = QuadsOf(quads, c.vertical ? 305 : 302);
    EXPECT_EQ(runs.size(), quads.size());
    std::vector<std::pair<float, float>> spans;
    for (const Quad& q : runs) {
      const float from = c.vertical ? q.Top() : q.Left(), to = c.vertical ? q.Bottom() : q.Right();
      // Joins pieces that meet exactly into one span, so the check sees where the line breaks and
      // not how many pieces it is tiled from.
      if (!spans.empty() && spans.back().second == from)
        spans.back().second = to;
      else
        spans.push_back({from, to});
      EXPECT_EQ(q.v[0].color, line);
    }
    EXPECT_EQ(spans, c.lines);
    // The piece is 2 wide and centred on the rectangle's middle, 60.
    if (c.vertical) { EXPECT_FLOAT_EQ(runs[0].Left(), 59); }
    if (c.firstPiece > 0) {
      // The line after a centred label continues the pattern tw + 10 units in.
      auto after = std::find_if(runs.begin(), runs.end(), [](const Quad& q) { return q.Left() >= 75; });
      ASSERT_NE(after, runs.end());
      // The label's 20 and the two gaps of 5 put the pattern 30 units in. With pieces 16 wide that
      // is 14 into the second one, which leaves 2.
      EXPECT_FLOAT_EQ(after->Right() - after->Left(), c.firstPiece);
    }
    if (c.labelX < 0) {
      EXPECT_TRUE(font->drawn.empty());
      continue;
    }
    ASSERT_EQ(font->drawn.size(), 1u);
    EXPECT_FLOAT_EQ(font->drawn[0].x, c.labelX);
    EXPECT_FLOAT_EQ(font->drawn[0].y, 25 + 5 - 4);
    EXPECT_EQ(font->drawn[0].text, "Heading");
    // The label keeps the full alpha, unlike the line, whose alpha is halved.
    EXPECT_EQ(font->drawn[0].colour, 0xFFCDBA92u);
  }
}

TEST_F(TooltipLookTest, ADelimiterIsFourHighWithoutLabelElseItsFontsLineAndTwo) {
  Vyr::ToolTipDelimiter plain, labelled;
  labelled.caption = "tip_heading";
  EXPECT_FLOAT_EQ(drawer->GetTooltipDelimiterHeight(&plain), 4);
  // A null delimiter is a valid argument and counts as one without a label.
  EXPECT_FLOAT_EQ(drawer->GetTooltipDelimiterHeight(nullptr), 4);
  EXPECT_FLOAT_EQ(drawer->GetTooltipDelimiterHeight(&labelled), 19);
}

}  // namespace
