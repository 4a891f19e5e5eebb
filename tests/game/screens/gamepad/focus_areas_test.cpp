// The focus areas' searches from the pointer: the cone, the nearest fallback, priority points, rows
// of a layered area, the battle cards' boxes, the pointer placement, the debug drawing and the
// scrolling that keeps the focused row in view.
#include "game/screens/pad_input/focus_areas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/controller.h"
#include "launcher/app/visualisation_layer.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

// Areas do not keep their widgets alive, so the fixture holds the strong references and the tests
// compare points by widget name.
class FocusAreaTest : public VyrTest::FreshRootTest {
 protected:
  // A 20 × 20 widget centred on (x, y).
  Vyr::GUIWidget* At(const std::string& name, float x, float y) {
    // A widget's position is its top left corner: At("right", 700, 500) starts at (690, 490), and
    // its size of 20 puts the centre on (700, 500).
    StrongRef<Vyr::GUIWidget> widget(new Vyr::GUIWidget(name, {x - 10, y - 10, 0}));
    widget->SetSize({20, 20});
    widgets.push_back(widget);
    return widget.Get();
  }
  // The searches take their starting place from the input state's cursor, so a test must set it
  // before it calls FindNext.
  void Pointer(int x, int y) {
    root->GetInputState().cursorX = x;
    root->GetInputState().cursorY = y;
  }
  // Keeps two failures apart: "none" means the search gave no point, "dead" that it gave a point
  // whose widget has been destroyed.
  static std::string Name(const std::optional<GamepadFocusPoint>& point) {
    if (!point) return "none";
    auto* widget = point->widget.GetAs<Vyr::GUIWidget>();
    return widget ? widget->GetName() : "dead";
  }
  // Erasing an entry here destroys its widget while the area still has the point, which is how the
  // dead point below is made.
  std::vector<StrongRef<Vyr::GUIWidget>> widgets;
};

TEST_F(FocusAreaTest, TheStickGivesAUnitScreenDirectionFromHalfADeflection) {
  // The length of the deflection decides, not either axis: (0.35, 0.35) is 0.495 long and gives
  // nothing, while (0.5, 0) just reaches a half and is scaled up to 1. The sign of y turns round
  // because screen y grows downwards.
  struct Case {
    float x, y, outX, outY;
  } cases[] = {{0.3f, 0.3f, 0, 0}, {0.35f, 0.35f, 0, 0}, {0.5f, 0, 1, 0}, {0, 1, 0, -1}, {-0.6f, -0.8f, -0.6f, 0.8f}};
  for (const Case& c : cases) {
    Vyr::VyrController pad;
    pad.leftStickX = c.x, pad.leftStickY = c.y;
    const auto [x, y] = GetStickDirection(pad);
    EXPECT_NEAR(x, c.outX, 1e-6f) << c.x << "," << c.y;
    EXPECT_NEAR(y, c.outY, 1e-6f) << c.x << "," << c.y;
  }
}

TEST_F(FocusAreaTest, ThePushFindsTheNearestCentreInsideTheConeElseKeepsOrFallsBack) {
  GamepadAreaOfInterestComponent area;
  area.AddWidget(At("right", 700, 500));
  area.AddWidget(At("edge", 700, 700));  // exactly 45 degrees below the push to the right
  area.AddWidget(At("up", 500, 250));
  area.AddWidget(At("far right", 900, 500));
  Pointer(500, 500);
  const float d = std::sqrt(0.5f);
  // Distances from the pointer are 200 for "right", 250 for "up", 283 for "edge" and 400 for "far
  // right". The last case therefore falls back to "right", although it lies opposite to the push.
  struct Case {
    const char* label;
    float dirX, dirY;
    const char* current;
    const char* expected;
  } cases[] = {
      {"the nearer of two inside the cone", 1, 0, nullptr, "right"},
      {"the cone's edge is inside", d, d, "right", "edge"},
      {"up", 0, -1, nullptr, "up"},
      {"nothing to the left keeps the current point", -1, 0, "up", "up"},
      {"nothing to the left and no current: the nearest anywhere", -1, 0, nullptr, "right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Without this reset the "up" set for the fourth case would still be current in the fifth,
    // which would then keep it instead of falling back.
    area.SetCurrent(std::nullopt);
    if (c.current)
      for (const GamepadFocusPoint& p : area.points)
        if (Name(p) == c.current) area.SetCurrent(p);
    EXPECT_EQ(Name(area.FindNext(c.dirX, c.dirY)), c.expected);
  }
  // Only the edge below: at exactly 45 degrees it is still taken for a push to the right.
  GamepadAreaOfInterestComponent edgeOnly;
  edgeOnly.AddWidget(At("edge", 700, 700));
  EXPECT_EQ(Name(edgeOnly.FindNext(1, 0)), "edge");

  // A destroyed widget is never chosen, nor is a dead current point kept.
  GamepadAreaOfInterestComponent withDead;
  Vyr::GUIWidget* doomed = At("doomed", 600, 500);
  withDead.AddWidget(doomed);
  withDead.AddWidget(At("behind", 800, 500));
  // Drops the last strong reference. After this, doomed is only an address and must not be
  // dereferenced.
  std::erase_if(widgets, [doomed](const auto& w) { return w.Get() == doomed; });
  EXPECT_EQ(Name(withDead.FindNext(1, 0)), "behind") << "the dead point is nearer inside the cone";
  // Nothing lies to the left, where a live current point would be kept. This one is dead, so the
  // search goes on to the fallback.
  withDead.SetCurrent(withDead.points[0]);
  EXPECT_EQ(Name(withDead.FindNext(-1, 0)), "behind") << "no live current: the nearest live point";
  // Removes "behind" and leaves the dead point alone in the list, so even the fallback has nothing
  // to give.
  withDead.points.pop_back();
  EXPECT_EQ(Name(withDead.FindNext(1, 0)), "none");

  GamepadAreaOfInterestComponent empty;
  EXPECT_FALSE(empty.FindNext(1, 0));
  // Focusing the first of no points must leave the area without a current point.
  empty.FocusFirst();
  EXPECT_FALSE(empty.GetCurrent());
}

TEST_F(FocusAreaTest, APriorityCurrentPointPrefersPriorityPointsInsideTheCone) {
  GamepadAreaOfInterestComponent area;
  // All three lie on the line of the push, "near" 100 away and "far priority" 400, so only the
  // flags can change the result.
  area.AddWidget(At("from", 500, 500));
  area.AddWidget(At("near", 600, 500));
  area.AddWidget(At("far priority", 900, 500));
  area.points[2].priority = true;
  Pointer(500, 500);
  area.SetCurrent(area.points[0]);
  EXPECT_EQ(Name(area.FindNext(1, 0)), "near") << "an ordinary current point takes the nearest";
  area.points[0].priority = true;
  // Set again after the flag has changed, so that the result does not depend on whether the
  // current point follows later edits of the list.
  area.SetCurrent(area.points[0]);
  EXPECT_EQ(Name(area.FindNext(1, 0)), "far priority");
}

TEST_F(FocusAreaTest, ALayeredAreaMovesBetweenRowsAndKeepsSidewaysMovesInItsRow) {
  GamepadAreaOfInterestLayeredComponent area;
  // Row 1 is left empty on purpose: the push up has to pass over it to reach row 0.
  area.layerCount = 3;
  auto add = [&](const char* name, float x, float y, uint8_t layer) {
    area.AddWidget(At(name, x, y));
    // AddWidget appends, so the new point is the last one and can be given its row here.
    area.points.back().layer = layer;
  };
  add("top", 520, 100, 0);
  add("here", 500, 500, 2);
  add("beside", 800, 500, 2);
  Pointer(500, 500);
  area.SetCurrent(area.points[1]);
  const float d = std::sqrt(0.5f);
  struct Case {
    const char* label;
    float dirX, dirY;
    const char* expected;
  } cases[] = {
      {"sideways inside the row", 1, 0, "beside"},
      {"sideways with nothing there stays, though a row above is near", -1, 0, "here"},
      {"up over the empty row 1 to the nearest of row 0", 0, -1, "top"},
      {"an even diagonal counts as vertical", -d, -d, "top"},
      {"down from the last row stays", 0, 1, "here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Name(area.FindNext(c.dirX, c.dirY)), c.expected);
  }

  // With the layers off it is the plain area on the same points.
  GamepadAreaOfInterestComponent plain;
  plain.points = area.points;
  plain.SetCurrent(area.GetCurrent());
  area.layersOff = true;
  // The diagonal is where the two areas would differ. "top" is at (20, -400) from the pointer,
  // about 48 degrees off that push and so outside the cone: the plain search keeps "here", while
  // the layered one above went to "top".
  for (const auto& [x, y] : std::vector<std::pair<float, float>>{{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {-d, -d}})
    EXPECT_EQ(Name(area.FindNext(x, y)), Name(plain.FindNext(x, y))) << x << "," << y;
}

TEST_F(FocusAreaTest, ABattleCardsPointIsABoxAroundTheCardsMiddle) {
  // The expected boxes are 60 percent of the card, held to 500 by 200: a width of 1000 would give
  // 600 and is cut to 500, a height of 600 would give 360 and is cut to 200, and the 100 by 100
  // card stays under both limits.
  struct Case {
    float width, height, boxWidth, boxHeight;
  } cases[] = {{400, 600, 240, 200}, {1000, 600, 500, 200}, {100, 100, 60, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    GamepadAreaOfInterestBattleCardsComponent area;
    StrongRef<Vyr::GUIWidget> card(new Vyr::GUIWidget("card", {100, 50, 0}));
    card->SetSize({c.width, c.height});
    area.AddWidget(card.Get());
    const GamepadFocusPoint& p = area.points.at(0);
    EXPECT_FLOAT_EQ(p.right - p.left, c.boxWidth);
    EXPECT_FLOAT_EQ(p.bottom - p.top, c.boxHeight);
    EXPECT_FLOAT_EQ(p.X(), 100 + c.width / 2);
    EXPECT_FLOAT_EQ(p.Y(), 50 + c.height / 2);
  }
}

TEST_F(FocusAreaTest, ThePointerGoesToTheCurrentPointsTruncatedCentreAndTheDebugLayerShowsTheSearch) {
  GamepadAreaOfInterestComponent area;
  Pointer(3, 4);
  area.MovePointerToCurrent();
  EXPECT_EQ(root->GetInputState().cursorX, 3) << "no current point, no move";
  // The centre is (15.4, 25.5). Centre and offset are truncated separately: 15 + 2 is 17, where
  // truncating the sum 18.1 would give 18. The offset of -1.5 goes towards zero, to -1.
  StrongRef<Vyr::GUIWidget> widget(new Vyr::GUIWidget("w", {10.6f, 20.0f, 0}));
  widget->SetSize({9.6f, 11.0f});
  area.AddWidget(widget.Get());
  area.AddWidget(At("other", 300, 300));
  area.FocusFirst();
  area.SetPointerOffset(2.7f, -1.5f);
  area.MovePointerToCurrent();
  EXPECT_EQ(root->GetInputState().cursorX, 15 + 2);
  EXPECT_EQ(root->GetInputState().cursorY, 25 - 1);
  // The offset is given to the whole list, not just to the current point.
  EXPECT_EQ(area.points[1].offsetX, 2.7f);
  EXPECT_EQ(Name(area.FindPoint(widget.Get())), "w");
  EXPECT_FALSE(area.FindPoint(nullptr));

  StrongRef<OrvVisualisationLayer> layer(new OrvVisualisationLayer("debug"));
  area.DrawDebug(1, 0);  // no layer: nothing
  area.debugLayer = layer.Get();
  // An old shape of a kind the search does not draw, to show that DrawDebug empties the layer
  // first.
  layer->Shapes().insert(OrvDebugShape::Ring(0, 0, 5, true, 0xFFFFFFFFu, 0));
  area.DrawDebug(1, 0);
  std::vector<uint32_t> rects;
  int wedges = 0;
  for (const OrvDebugShape& s : layer->Shapes()) {
    if (s.kind == OrvDebugShape::RECT) rects.push_back(s.colour);
    if (s.kind == OrvDebugShape::WEDGE) {
      ++wedges;
      EXPECT_EQ(s.colour, 0x18FFFF00u);
      EXPECT_FLOAT_EQ(s.e, area.coneAngle);
      EXPECT_FLOAT_EQ(s.f, 1000);
    }
    EXPECT_NE(s.kind, OrvDebugShape::RING) << "the layer's old shapes are gone";
  }
  // One rectangle for each of the two points, in the order in which the layer keeps its shapes.
  EXPECT_EQ(rects, (std::vector<uint32_t>{0xFF00FF00u, 0xFFFF0000u}));
  EXPECT_EQ(wedges, 1);
}

// A 100-high visible area at the top of the screen over 20-high rows; the bar runs over `range`.
TEST_F(FocusAreaTest, AFocusedRowScrollsOneRowOnceItsCentreComesWithinTheReachOfAnEdge) {
  // The reach is counted in row heights and measured from the row's centre as shown. A row at 80
  // has its centre at 90: a reach of 1 gives 110, past the edge at 100, and scrolls by 20, while a
  // quarter gives 95 and does not. Exactly 100, as with a top of 60 and a reach of 1.5, is not
  // past. Upwards, 10 less 20 must stop at 0, since the position is unsigned.
  struct Case {
    const char* name;
    float reach;
    float rowTop;  // without the scroll
    uint32_t start, range, expected;
  };
  const Case cases[] = {
      {"near the bottom, reach 1", 1.0f, 80, 0, 100, 20},
      {"near the bottom, reach a quarter", 0.25f, 80, 0, 100, 0},
      {"reach 1.5 touching the bottom only", 1.5f, 60, 0, 100, 0},
      {"reach 1.5 past the bottom", 1.5f, 61, 0, 100, 20},
      {"near the top, reach 1", 1.0f, 40, 40, 100, 20},
      {"near the top, reach a quarter", 0.25f, 40, 40, 100, 40},
      {"held to the range", 1.0f, 100, 20, 30, 30},
      {"held to the top", 1.0f, 10, 10, 100, 0},
  };
  StrongRef<Vyr::GUIWidget> visible(new Vyr::GUIWidget("visible", {0, 0, 0}));
  visible->SetSize({200, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<Vyr::GUIScrollbar> bar(new Vyr::GUIScrollbar("bar"));
    bar->SetDisplayed(100);
    // The last position is the resolution less the displayed part, so this makes it equal to the
    // range.
    bar->SetResolution(100 + c.range);
    bar->SetStoredPos(c.start);
    GamepadFocusPoint row;
    row.top = c.rowTop;
    row.bottom = c.rowTop + 20;
    ScrollTowardsPoint(row, *bar, *visible, c.reach);
    EXPECT_EQ(bar->GetStoredPos(), c.expected);
  }
}

TEST_F(FocusAreaTest, ScrollingToTheFocusMovesThePointerWithTheShownOrTheSettledContent) {
  StrongRef<Vyr::GUIWidget> visible(new Vyr::GUIWidget("visible", {0, 0, 0}));
  visible->SetSize({200, 100});
  StrongRef<Vyr::GUIWidget> row(new Vyr::GUIWidget("row", {0, 80, 0}));
  row->SetSize({200, 20});
  for (GamepadScrollFollow follow : {GamepadScrollFollow::SHOWN, GamepadScrollFollow::SETTLED}) {
    const bool shown = follow == GamepadScrollFollow::SHOWN;
    SCOPED_TRACE(shown ? "shown" : "settled");
    // A smooth bar starts its glide at 0 when the focus moves it to 20.
    StrongRef<Vyr::GUIScrollbar> bar(new Vyr::GUIScrollbar("bar"));
    bar->SetDisplayed(100);
    bar->SetResolution(200);
    // The two ways of following differ only while the shown position lags behind the stored one,
    // so a bar that jumped would prove nothing here.
    ASSERT_TRUE(bar->IsSmooth());
    GamepadAreaOfInterestComponent area;
    area.AddWidget(row.Get());
    // A marker: if it is still 7 after a call, that call left the points' offsets alone.
    area.SetPointerOffset(0, 7);
    EXPECT_FALSE(ScrollToFocus(area, bar.Get(), visible.Get(), 1.0f, follow)) << "no current point";
    EXPECT_EQ(bar->GetStoredPos(), 0u);
    EXPECT_EQ(area.points[0].offsetY, 7.0f) << "nothing moves without a current point";
    area.FocusFirst();
    EXPECT_FALSE(ScrollToFocus(area, nullptr, visible.Get(), 1.0f, follow));
    EXPECT_FALSE(ScrollToFocus(area, bar.Get(), nullptr, 1.0f, follow));
    EXPECT_EQ(area.points[0].offsetY, 7.0f);

    const std::optional<float> offset = ScrollToFocus(area, bar.Get(), visible.Get(), 1.0f, follow);
    EXPECT_EQ(bar->GetStoredPos(), 20u);
    EXPECT_EQ(bar->GetScrollPos(), 0u) << "the glide has not moved yet";
    ASSERT_TRUE(offset);
    // The offset is the negated scroll position: the shown content is still at 0, the settled
    // content will be at 20.
    EXPECT_FLOAT_EQ(*offset, shown ? 0.0f : -20.0f);
    EXPECT_FLOAT_EQ(area.points[0].offsetY, *offset);
    EXPECT_FLOAT_EQ(area.GetCurrent()->offsetY, *offset);
  }
}

}  // namespace
