// The tooltip system: winning requests, stacking entries, placement beside the anchor with flips
// at the screen edges, the other placements, height limits and the fade.
#include <gtest/gtest.h>

#include "engine/gui/tooltip_system.h"
#include "engine/render/transform.h"
#include "tests/engine/gui/frames_fixture.h"

using Vyr::ToolTip;
using Vyr::TooltipSystem;

namespace {

// Each test requests a tooltip, fills it, and lets Render place and draw it; the drawer records
// the layers, whose positions are compared with the expected ones. Positions are computed from the
// drawer's own offsets and margins, so the expectations follow its metrics.
class TooltipTest : public FramesTest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The transform is global graphics state, and one test expects it to be back at zero after
    // drawing.
    DX8::ResetTransform();
    const auto& m = drawer->GetMetrics().records[6];
    // A tooltip's top and bottom margins together: an empty one is exactly this high, and a filled
    // one is its content plus this.
    marginsTB = m.top + m.bottom;
  }
  // Requests a tooltip of the given size and renders it fully faded in.
  Vyr::Point2D<int> Show(int x, int y, int width, int16_t contentHeight, uint8_t placement) {
    // The final 128 is the priority. A repeated call at the same priority replaces the earlier
    // tooltip, so Show can be called again and again in one test.
    ToolTip* tip = tooltips->BeginTooltip(x, y, width, 120, nullptr, 0, placement, 128);
    if (contentHeight) tip->AddEmpty(contentHeight);
    tooltips->visible = true;
    // A fade time equal to the duration means fully faded in.
    tooltips->fadeTime = tooltips->fadeDuration;
    // Cleared so that layer 0 below is the back layer of this render and not of an earlier one.
    drawer->layers.clear();
    tooltips->Render();
    return {static_cast<int>(drawer->layers.at(0).x), static_cast<int>(drawer->layers.at(0).y)};
  }
  int marginsTB = 0;
};

TEST_F(TooltipTest, LaterRequestsWinUnlessTheirPriorityIsLower) {
  ToolTip* first = tooltips->BeginTooltip(10, 10, 200, 50, nullptr, 0, 0x80, 128);
  EXPECT_EQ(tooltips->GetTooltip(), first);
  ToolTip* second = tooltips->BeginTooltip(20, 20, 250, 50, nullptr, 0, 0x80, 128);
  EXPECT_EQ(tooltips->GetTooltip(), second);
  EXPECT_EQ(tooltips->width, 250);
  // A request that loses still gets a tooltip object, just not the current one, and the winner's
  // anchor and width stay as they were. Callers can therefore fill what they get without asking
  // whether it won.
  ToolTip* lower = tooltips->BeginTooltip(30, 30, 300, 50, nullptr, 0, 0x80, 100);
  EXPECT_NE(lower, tooltips->GetTooltip());
  EXPECT_EQ(tooltips->GetTooltip(), second);
  EXPECT_EQ(tooltips->anchorX, 20);
  ToolTip* none = tooltips->BeginTooltip(40, 40, 300, 50, nullptr, 0, 0x80, 0);
  EXPECT_NE(none, tooltips->GetTooltip()) << "priority 0 never shows";
  none->AddText("still fillable", 0, 0, 0xFFFFFFFFu, nullptr, -10000, -10000, -10000, -10000, 1.2f);
}

TEST_F(TooltipTest, EntriesStackBelowEachOther) {
  ToolTip* tip = tooltips->BeginTooltip(0, 0, 300, 0, nullptr, 0, 0x80, 128);
  const int d = Vyr::ToolTipContainer::kDefaultMargin;
  auto* text = tip->AddText(std::string(60, 'x'), 0, 0, 0xFFFFFFFFu, nullptr, d, d, d, d, 1.2f);
  // The default margin is a marker: AddText replaces it with the margins of the drawer's record 0.
  EXPECT_EQ(text->marginLeft, drawer->GetMetrics().records[0].left);
  EXPECT_EQ(text->marginBottom, drawer->GetMetrics().records[0].bottom);
  int innerWidth = 300 - tip->marginLeft - tip->marginRight - text->marginLeft - text->marginRight;
  EXPECT_EQ(text->width, innerWidth);
  auto* gap = tip->AddEmpty(7);
  EXPECT_EQ(gap->y, text->GetHeight());
  EXPECT_EQ(gap->GetHeight(), 7);
  auto* line = tip->AddDelimiter(0, 0, 1, 2, 3, 4);
  EXPECT_EQ(line->y, text->GetHeight() + 7);
  EXPECT_EQ(line->GetHeight(), 4 + 2 + 4);
  // The columns lie side by side, the second starting at the first one's width, 100. The tallest
  // sets the height, and each column carries its own top and bottom margins.
  auto* columns = tip->AddColumns({100, 120});
  ASSERT_EQ(columns->columns.size(), 2u);
  EXPECT_EQ(columns->columns[1]->x, 100);
  columns->columns[1]->AddEmpty(30);
  EXPECT_EQ(columns->GetHeight(), 30 + marginsTB);
  EXPECT_EQ(tip->GetContentHeight(), text->GetHeight() + 7 + 10 + 30 + marginsTB);
  EXPECT_EQ(tip->GetHeight(false), tip->GetContentHeight() + marginsTB);
  // A fixed height of 0 is a real height and not "unset"; passing true ignores it and measures the
  // content.
  tip->fixedHeight = 0;
  EXPECT_EQ(tip->GetHeight(false), 0);
  EXPECT_EQ(tip->GetHeight(true), tip->GetContentHeight() + marginsTB);
}

TEST_F(TooltipTest, BesidePlacementFlipsAtTheRightEdgeAndLiftsAtTheBottom) {
  const int ox = drawer->GetTooltipOffsetX(), oy = drawer->GetTooltipOffsetY();
  // Placement 0x80 puts the tooltip 15 pixels to the right of the anchor at the anchor's own
  // height.
  EXPECT_EQ(Show(100, 100, 300, 0, 0x80), (Vyr::Point2D<int>{115, 100}));
  EXPECT_EQ(Show(1700, 100, 300, 0, 0x80), (Vyr::Point2D<int>{1700 - (300 + 2 * ox) - 15, 100}));
  EXPECT_EQ(tooltips->anchorX, 1700) << "the horizontal flip does not move the anchor";
  // Just fits on the right: width + 2 ox equals the room.
  int edge = 1920 - 15 - (300 + 2 * ox);
  EXPECT_EQ(Show(edge, 100, 300, 0, 0x80).x, edge + 15);
  EXPECT_LT(Show(edge + 1, 100, 300, 0, 0x80).x, edge);
  // 200 pixels of content near the bottom: lifted to keep 2 oy above the edge.
  int height = 200 + marginsTB;
  Vyr::Point2D<int> lifted = Show(100, 1000, 300, 200, 0x80);
  // The vertical correction writes the new position back into the anchor, unlike the horizontal
  // flip. The next request sets the anchor afresh.
  EXPECT_EQ(lifted.y, 1080 - 2 * oy - height);
  EXPECT_EQ(tooltips->anchorY, lifted.y) << "a lifted anchor stays";
  // The minimum also serves as a border at the bottom, so the tooltip is lifted 30 pixels more.
  tooltips->minimumY = 30;
  EXPECT_EQ(Show(100, 1000, 300, 200, 0x80).y, 1080 - 30 - 2 * oy - height);
  EXPECT_EQ(drawer->layers.at(0).height, static_cast<float>(height));
}

TEST_F(TooltipTest, OtherPlacementsUseTheDrawerOffsets) {
  const int ox = drawer->GetTooltipOffsetX(), oy = drawer->GetTooltipOffsetY();
  const int h = 50 + marginsTB;
  struct Case {
    uint8_t placement;
    int x, y;
  } cases[] = {{0x00, 500 + ox, 400 + oy},           {0x01, 500 - 150, 400 + oy},
               {0x02, 500 - 300 - ox, 400 + oy},     {0x04, 500 + ox, 400 - h / 2},
               {0x08, 500 + ox, 400 - h - oy},       {0x0A, 500 - 300 - ox, 400 - h - oy}};
  for (const Case& c : cases) {
    EXPECT_EQ(Show(500, 400, 300, 50, c.placement), (Vyr::Point2D<int>{c.x, c.y})) << int(c.placement);
    EXPECT_EQ(tooltips->anchorX, 500);
    // The resolved position goes into the tooltip while the anchor keeps the requested point.
    EXPECT_EQ(tooltips->GetTooltip()->x, c.x);
  }
}

TEST_F(TooltipTest, OtherPlacementsLiftATooltipThatGrewPastTheBottomAndLeaveOneThatFits) {
  const int oy = drawer->GetTooltipOffsetY();
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Vyr::GraphicsSettings screen = root->GetSettings();
    screen.width = w;
    screen.height = h;
    // Placement works against the current screen size, so the root is initialised again for each
    // resolution.
    ASSERT_TRUE(root->VyrInit(screen));
    struct Case {
      uint8_t placement;
      int anchorY;
      int16_t first, later;  // content when placed, and what comes in afterwards
      int y;                 // -1: lifted to keep 2 oy above the bottom
    };
    const Case cases[] = {
        {0x00, h - 200, 100, 0, h - 200 + oy},   // fits, placed below the anchor as ever
        {0x01, h - 200, 100, 300, -1},           // grew past the bottom
        {0x04, h - 100, 50, 0, h - 100 - (50 + marginsTB) / 2},
        {0x04, h - 100, 50, 200, -1},
        {0x08, h - 10, 100, 0, h - 10 - (100 + marginsTB) - oy},
        {0x00, 300, 100, 30000, oy},             // taller than the screen: its top stays on it
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << int(c.placement) << " " << c.later);
      ToolTip* tip = tooltips->BeginTooltip(400, c.anchorY, 300, 120, nullptr, 0, c.placement, 128);
      tip->AddEmpty(c.first);
      if (c.later) tip->AddEmpty(c.later);
      tooltips->visible = true;
      tooltips->fadeTime = tooltips->fadeDuration;
      drawer->layers.clear();
      tooltips->Render();
      ASSERT_FALSE(drawer->layers.empty());
      const int height = c.first + c.later + marginsTB;
      const int y = static_cast<int>(drawer->layers.at(0).y);
      // With h = 1080 and 100 + 300 of content, the second row expects 1080 - 2 oy - (400 +
      // marginsTB).
      EXPECT_EQ(y, c.y >= 0 ? c.y : h - 2 * oy - height);
      EXPECT_GE(y - oy, 0);
      // A tooltip of 30000 cannot fit, so for it only the top edge is checked.
      if (height + 2 * oy <= h) { EXPECT_LE(y + height + oy, h) << "the frame stays on the screen"; }
      // Unlike placement 0x80, lifting leaves the anchor alone here.
      EXPECT_EQ(tooltips->anchorY, c.anchorY);
    }
  }
}

TEST_F(TooltipTest, HeightLimitsAndMinimumAnchor) {
  tooltips->minimumHeight = 50;
  Show(100, 100, 300, 0, 0x00);
  // Empty, the tooltip would be only marginsTB high; the minimum raises it if that is less than
  // 50. Setting -1 afterwards switches the limit off again.
  EXPECT_EQ(tooltips->height, std::max(50, marginsTB));
  tooltips->minimumHeight = -1;
  tooltips->maximumHeight = 100;
  Show(100, 100, 300, 500, 0x00);
  EXPECT_EQ(tooltips->height, 100);
  tooltips->minimumX = 40;
  tooltips->minimumY = 60;
  Show(10, 10, 300, 0, 0x00);
  EXPECT_EQ(tooltips->anchorX, 40);
  EXPECT_EQ(tooltips->anchorY, 60);
}

TEST_F(TooltipTest, FadesInAndDrawsNothingWhenHiddenOrSuppressed) {
  ToolTip* tip = tooltips->BeginTooltip(100, 100, 300, 0, nullptr, 0, 0x00, 128);
  const int d = Vyr::ToolTipContainer::kDefaultMargin;
  tip->AddText("hello", 0, 0, 0xFF00FF00u, nullptr, d, d, d, d, 1.2f);
  tooltips->Render();
  EXPECT_TRUE(drawer->layers.empty()) << "not visible";
  tooltips->visible = true;
  // Suppression overrides visibility, so nothing is drawn although the tooltip is marked visible.
  tooltips->suppressed = true;
  tooltips->Render();
  EXPECT_TRUE(drawer->layers.empty());
  tooltips->suppressed = false;
  tooltips->fadeTime = 0.05f;
  tooltips->Render();
  ASSERT_EQ(drawer->layers.size(), 2u);
  EXPECT_EQ(drawer->layers[0].which, "back");
  EXPECT_EQ(drawer->layers[1].which, "front");
  // A fade time of 0.05 gives a quarter of full strength. The text's alpha follows: 255 x 0.25 =
  // 63.75, cut to 63 = 0x3F.
  EXPECT_FLOAT_EQ(drawer->layers[0].fade, 0.25f);
  ASSERT_EQ(font->drawn.size(), 1u);
  EXPECT_EQ(font->drawn[0].text, "hello");
  EXPECT_EQ(font->drawn[0].colour, 0x3F00FF00u) << "alpha scaled by the fade";
  const auto& text = *static_cast<Vyr::ToolTipText*>(tip->entries[0]);
  // The text is drawn at its margins, not at screen coordinates: the tooltip's position comes in
  // through the transform, which is why that has to be put back afterwards.
  EXPECT_FLOAT_EQ(font->drawn[0].rect.left, static_cast<float>(text.marginLeft));
  EXPECT_FLOAT_EQ(font->drawn[0].rect.top, static_cast<float>(text.marginTop));
  EXPECT_EQ(DX8::GetTransform()._41, 0.0f) << "the transform is restored";
}

}  // namespace
