// The grid's cell size, placement by rows and by columns with their alignments, the lock, the
// record, and drawing and hit-testing shifted by the content offset.
#include "launcher/gui/widget_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/render/graphics_state.h"
#include "tests/engine/gui/byte_record.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using Vyr::Point2D;
using Vyr::Point3D;

// Writes down where it was drawn and the clip rectangle in force then.
class ProbeWidget : public Vyr::GUIWidget {
 public:
  using GUIWidget::GUIWidget;
  // Paints nothing. It adds its own position to the offset it is given, which yields its place on
  // the screen, and reads the clip from the global graphics state, so a clip the grid sets must be
  // in force before its items are drawn.
  int RenderWidget(Vyr::VyrTime, Point3D<float> offset, int) override {
    drawnAt = {offset.x + GetPosition().x, offset.y + GetPosition().y, 0};
    const auto& g = DX8::GraphicsState;
    clipAtDraw = {g.clipX1, g.clipY1, g.clipX2, g.clipY2};
    return 1;
  }
  // Stays at -1 until the first draw.
  Point3D<float> drawnAt{-1, -1, -1};
  Vyr::GUIRect clipAtDraw{};
};

class WidgetGridTest : public GuiTest::GuiFixture {
 protected:
  void TearDown() override {
    grid.Reset();
    GuiFixture::TearDown();
  }
  OrvWidgetGrid& MakeGrid(float w, float h, int items) {
    // Assigning releases the previous grid, so a loop may call this again, but references and item
    // pointers from the call before are then no longer valid.
    grid = new OrvWidgetGrid("grid", {0, 0, 0}, w, h);
    for (int i = 0; i < items; ++i) Add();
    return *grid;
  }
  ProbeWidget* Add() {
    Vyr::StrongRef<ProbeWidget> item(new ProbeWidget("item"));
    grid->InsertObject(item.Get(), Vyr::GUIWidget::WIDGETS, 1);  // appended
    // The local reference ends here. The pointer stays good because the grid holds the item.
    return item.Get();
  }
  // A snapshot in member order, so places[i] belongs to the item added as number i, and later
  // layouts do not change it.
  std::vector<Point2D<float>> Places() {
    std::vector<Point2D<float>> out;
    for (Vyr::GUIWidget* item : grid->Widgets().Members()) out.push_back({item->GetPosition().x, item->GetPosition().y});
    return out;
  }
  Vyr::StrongRef<OrvWidgetGrid> grid;
};

TEST_F(WidgetGridTest, TenItemsShrinkTheCellUntilFourByFourFit) {
  OrvWidgetGrid& g = MakeGrid(250, 250, 10);
  // A cell of 63 fits only 3 times into 250, and 3 by 3 gives 9 places, too few for 10 items. At
  // 60 it fits 4 times each way. Ten items then fill 3 rows of 4 columns, so the content is 4 * 60
  // = 240 wide and 3 * 60 = 180 high.
  EXPECT_EQ(g.GetCellSize(), 60.0f);
  EXPECT_EQ(g.GetGridDimensions().x, 4);
  EXPECT_EQ(g.GetGridDimensions().y, 3);
  EXPECT_EQ(g.GetContentSize().x, 240.0f);
  EXPECT_EQ(g.GetContentSize().y, 180.0f);
  // Left aligned, centred vertically: (250 - 180) / 2 = 35.
  const std::vector<Point2D<float>> places = Places();
  EXPECT_EQ(places[0], (Point2D<float>{0, 35}));
  // Item 3 ends the first row at 3 * 60 = 180 and item 4 starts the second at 35 + 60 = 95. Item 9
  // is the second in the third row: x 60, y 35 + 120 = 155.
  EXPECT_EQ(places[3], (Point2D<float>{180, 35}));
  EXPECT_EQ(places[4], (Point2D<float>{0, 95}));
  EXPECT_EQ(places[9], (Point2D<float>{60, 155}));
  for (Vyr::GUIWidget* item : g.Widgets().Members()) EXPECT_EQ(item->GetSize().x, 60.0f);
  EXPECT_EQ(g.GetColumnCount(), 4);
}

TEST_F(WidgetGridTest, CentredRowsCentreFullRowsByTheirWidthAndTheLastByItsOwn) {
  struct Case {
    int items;
    std::vector<float> xs;  // x of every item
  } cases[] = {
      {2, {65, 125}},                                              // one partial row, centred by itself
      {6, {5, 65, 125, 185, 65, 125}},                             // four full, the last two centred
  };
  for (const Case& c : cases) {
    OrvWidgetGrid& g = MakeGrid(250, 250, 0);
    // Equal limits pin the cell to 60, whatever the number of items.
    g.SetMaxCellSize(60);
    g.SetMinCellSize(60);
    // Centred, a full row of four leaves 250 - 240 = 10 and starts at 5. A row of two leaves 250 -
    // 120 = 130 and starts at 65, even below a full row.
    g.SetHorizontalAlignment(1);
    for (int i = 0; i < c.items; ++i) Add();
    std::vector<float> xs;
    for (auto p : Places()) xs.push_back(p.x);
    EXPECT_EQ(xs, c.xs) << c.items;
  }
}

TEST_F(WidgetGridTest, ColumnsFirstRunDownAndAlignTheBlockAcross) {
  OrvWidgetGrid& g = MakeGrid(250, 130, 0);
  g.SetMinCellSize(60);
  g.SetMaxCellSize(60);
  // A height of 130 holds two cells of 60, so the third item opens a second column. Right
  // alignment starts the block at 250 - 120 = 130, and the second column follows at 190.
  g.SetDirection(OrvWidgetGrid::COLUMNS_FIRST);
  g.SetHorizontalAlignment(2);
  g.SetVerticalAlignment(0);
  for (int i = 0; i < 3; ++i) Add();
  // Two per column, two columns: the block (120 wide) sits at the right edge.
  const std::vector<Point2D<float>> places = Places();
  EXPECT_EQ(places[0], (Point2D<float>{130, 0}));
  EXPECT_EQ(places[1], (Point2D<float>{130, 60}));
  EXPECT_EQ(places[2], (Point2D<float>{190, 0}));
  EXPECT_EQ(g.GetGridDimensions().x, 2);
  EXPECT_EQ(g.GetGridDimensions().y, 2);
  EXPECT_EQ(g.GetColumnCount(), 2);
}

TEST_F(WidgetGridTest, SettingsLimitsLockAndEmptyGrids) {
  OrvWidgetGrid& g = MakeGrid(250, 250, 10);
  g.SetMinCellSize(230.7f);
  // A smallest size above the largest raises the largest with it, so the limits never cross. The
  // cell itself is cut to a whole number, 230. The next call shows the same the other way: a
  // largest size of 5 pulls the smallest down.
  EXPECT_EQ(g.maxCellSize, 230.7f);
  EXPECT_EQ(g.GetCellSize(), 230.0f);
  g.SetMaxCellSize(5);
  EXPECT_EQ(g.minCellSize, 5.0f);

  g.SetMinCellSize(10);
  g.SetMaxCellSize(200);
  const auto before = Places();
  // While locked, neither new margins nor a new item move anything. Unlocking arranges at once,
  // which is why the first item then stands at the margin of 20 without another call.
  g.SetLockControls(true);
  g.SetMargins(20, 20);
  Add();
  // Compares the ten places from before. The eleventh item, added under the lock, is left out.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), Places().begin()));
  g.SetLockControls(false);
  EXPECT_EQ(Places()[0].x, 20.0f);

  // Emptied, the grid keeps the results of its last arrangement, the one with a single item.
  g.RemoveAllWidgets();
  EXPECT_TRUE(g.Widgets().Members().empty());
  EXPECT_EQ(g.GetCellSize(), 200.0f);
  EXPECT_EQ(g.GetGridDimensions().x, 1);
  EXPECT_EQ(g.GetContentSize().x, 200.0f);

  // A direction that is neither rows nor columns moves nothing.
  ProbeWidget* item = Add();
  // Set by hand after Add has arranged the item, so any new arrangement by SetDirection would
  // overwrite it and show.
  item->SetPosition({7, 8, 0});
  g.SetDirection(2);
  EXPECT_EQ(item->GetPosition().x, 7.0f);
}

TEST_F(WidgetGridTest, FramesMakeItByNameAt250By250) {
  Vyr::Class* cls = Vyr::Class::FindClass("OrvWidgetGrid");
  ASSERT_NE(cls, nullptr);
  Vyr::StrongRef<Vyr::Object> made(cls->CreateObjInstance("made"));
  auto* madeGrid = Vyr::Cast<OrvWidgetGrid>(made.Get());
  ASSERT_NE(madeGrid, nullptr);
  EXPECT_EQ(madeGrid->GetSize().x, 250.0f);
  EXPECT_EQ(madeGrid->GetSize().y, 250.0f);
  EXPECT_EQ(madeGrid->verticalAlignment, 1);
}

TEST_F(WidgetGridTest, TheLookupFindsAGridOrMakesADetached250By250One) {
  // Hides the fixture's root inside this test.
  Vyr::StrongRef<Vyr::GUIWidget> root(new Vyr::GUIWidget("window"));
  Vyr::StrongRef<OrvWidgetGrid> inner(new OrvWidgetGrid("Items"));
  root->InsertObject(inner.Get());
  // The lookup hands its caller a reference in both cases, found or made, so the result is adopted
  // and not counted again.
  Vyr::StrongRef<OrvWidgetGrid> found = Vyr::AdoptRef(GetWidgetOrCreateGrid(root.Get(), "Items"));
  EXPECT_EQ(found.Get(), inner.Get());
  // A child of that name that is no grid does not count.
  root->InsertObject(new Vyr::GUIWidget("Plain"));
  Vyr::StrongRef<OrvWidgetGrid> made = Vyr::AdoptRef(GetWidgetOrCreateGrid(root.Get(), "Plain"));
  EXPECT_NE(made.Get(), nullptr);
  EXPECT_EQ(made->GetName(), "Plain");
  EXPECT_EQ(made->GetSize().y, 250.0f);
  // The one reference is the caller's own, so the new grid hangs in no tree, not even under the
  // window that was searched.
  EXPECT_EQ(made->GetRefCount(), 1) << "detached";
  EXPECT_TRUE(log->Contains("GetWidgetOrCreate<OrvWidgetGrid>('window', 'Plain') -> not found, creating"));
}

TEST_F(WidgetGridTest, AnAreaTooLowForOneCellStillPlacesOneRowPerColumn) {
  // A height of 4 holds no whole cell of 10, which would give 0 rows per column. It counts as one,
  // so three items need three columns.
  OrvWidgetGrid& g = MakeGrid(250, 4, 0);
  g.SetDirection(OrvWidgetGrid::COLUMNS_FIRST);
  for (int i = 0; i < 3; ++i) Add();
  EXPECT_EQ(g.GetCellSize(), 10.0f);
  EXPECT_EQ(g.GetGridDimensions().x, 3);
  EXPECT_EQ(g.GetGridDimensions().y, 1);
  EXPECT_EQ(g.GetColumnCount(), 3);
}

TEST_F(WidgetGridTest, AnAreaTooSmallForOneCellStillPlacesOneColumn) {
  // The same case by rows: a width of 4 counts as one column, and three items take three rows.
  OrvWidgetGrid& g = MakeGrid(4, 250, 3);
  EXPECT_EQ(g.GetCellSize(), 10.0f);
  EXPECT_EQ(g.GetGridDimensions().x, 1);
  EXPECT_EQ(g.GetGridDimensions().y, 3);
}

TEST_F(WidgetGridTest, TheContentOffsetShiftsItemsButNotTheClip) {
  OrvWidgetGrid& g = MakeGrid(250, 250, 1);
  g.SetMinCellSize(50);
  g.SetMaxCellSize(50);
  g.SetVerticalAlignment(0);
  g.SetPosition({100, 200, 0});
  g.SetClipContent(true);
  g.SetContentOffset(0, -30);
  // The cast holds because MakeGrid adds ProbeWidgets only.
  auto* item = static_cast<ProbeWidget*>(*g.Widgets().Members().begin());
  g.RenderWidget(0, {10, 10, 0}, 0);
  // The sum is offset 10 + grid 100 = 110 across, and 10 + 200 - 30 = 180 down. The clip starts at
  // 210, without the -30, and spans the grid's 250 by 250.
  EXPECT_EQ(item->drawnAt.x, 110.0f);
  EXPECT_EQ(item->drawnAt.y, 180.0f);
  EXPECT_EQ(item->clipAtDraw, (Vyr::GUIRect{110, 210, 360, 460}));

  // The item is under the cursor where it is drawn, not where it sits unshifted.
  MoveCursor(115, 185);
  g.UpdateWidget(0.1, {10, 10, 0});
  EXPECT_GT(item->GetHoverTime(), 0.0f);
  // Drawn, the item covers y 180 to 230. 235 lies in its unshifted place, 210 to 260, but below
  // the drawn one, so the hover ends.
  MoveCursor(115, 235);
  g.UpdateWidget(0.1, {10, 10, 0});
  EXPECT_EQ(item->GetHoverTime(), 0.0f);
}

TEST_F(WidgetGridTest, TheRecordKeepsTheSettingsAndOldRecordsHoldOneAlignment) {
  OrvWidgetGrid& g = MakeGrid(250, 250, 0);
  g.SetMargins(3, 4);
  g.SetSpacing(5, 6);
  g.SetDirection(1);
  g.SetHorizontalAlignment(2);
  g.SetVerticalAlignment(0);
  g.SetClipContent(true);
  RecordTest::ByteRecord out(false);
  ASSERT_TRUE(g.Serialize(&out));
  // The grid's own part: version, six floats, direction, two alignments, clip.
  constexpr size_t kOwn = 1 + 24 + 1 + 2 + 1;
  ASSERT_GT(out.bytes.size(), kOwn);
  // The base class writes its part first, so the grid's own 29 bytes are found by counting back
  // from the end.
  const size_t base = out.bytes.size() - kOwn;
  EXPECT_EQ(out.bytes[base], 2);

  // Takes the bytes by value, so the caller's record stays intact for the next case.
  auto load = [](std::vector<uint8_t> bytes, OrvWidgetGrid& into) {
    RecordTest::ByteRecord in(true);
    in.bytes = std::move(bytes);
    return into.Serialize(&in);
  };
  Vyr::StrongRef<OrvWidgetGrid> copy(new OrvWidgetGrid("copy"));
  ASSERT_TRUE(load(out.bytes, *copy));
  EXPECT_EQ(copy->margins.y, 4.0f);
  EXPECT_EQ(copy->spacing.x, 5.0f);
  EXPECT_EQ(copy->direction, 1);
  EXPECT_EQ(copy->horizontalAlignment, 2);
  EXPECT_EQ(copy->verticalAlignment, 0);
  EXPECT_TRUE(copy->GetClipContent());

  // Version 1: one alignment byte, across the lines' direction; no clip flag.
  struct Old {
    // For rows, direction 0, the single value 2 becomes the horizontal alignment. For columns it
    // becomes the vertical one. The alignment that an old record does not hold is set to 1,
    // centred.
    uint8_t direction, alignment, horizontal, vertical;
  } olds[] = {{0, 2, 2, 1}, {1, 2, 1, 2}};
  for (const Old& o : olds) {
    // Keeps the version byte and the six floats, 1 + 24 = 25 bytes. With the two bytes added
    // below, the old record's part is 27 long.
    std::vector<uint8_t> bytes(out.bytes.begin(), out.bytes.begin() + static_cast<long>(base) + 25);
    bytes[base] = 1;
    bytes.push_back(o.direction);
    bytes.push_back(o.alignment);
    Vyr::StrongRef<OrvWidgetGrid> old(new OrvWidgetGrid("old"));
    ASSERT_TRUE(load(bytes, *old));
    EXPECT_EQ(old->horizontalAlignment, o.horizontal);
    EXPECT_EQ(old->verticalAlignment, o.vertical);
    EXPECT_FALSE(old->GetClipContent());
  }

  std::vector<uint8_t> newer = out.bytes;
  // One above the current version 2.
  newer[base] = 3;
  Vyr::StrongRef<OrvWidgetGrid> refused(new OrvWidgetGrid("refused"));
  EXPECT_FALSE(load(newer, *refused));
}

TEST_F(WidgetGridTest, SizesThatDivideByZeroOrAreTooFineToStepStillLayOut) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    // Spacing of -40 with a cell of 40 makes the distance from one cell to the next 0, so counting
    // how many fit would divide by zero.
    float spacing, minCell, maxCell, width;
  };
  const Case cases[] = {
      {"spacing that cancels the cell", -40, 40, 40, 250},
      {"a huge largest cell", 0, 0, 1e30f, 250},
      // A 64th of this range is below a float's step at 1e30: the candidates never move.
      {"a range too fine to step", 0, 1e30f, 1.0000001e30f, 250},
      {"an infinite area", 5, 10, 60, inf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrvWidgetGrid& g = MakeGrid(c.width, 250, 10);
    g.SetSpacing(c.spacing, c.spacing);
    g.SetMaxCellSize(c.maxCell);
    g.SetMinCellSize(c.minCell);
    const Point2D<int32_t> dimensions = g.GetGridDimensions();
    EXPECT_GE(dimensions.x, 1);
    EXPECT_GE(dimensions.y, 1);
    // Multiplied in 64 bits, because two large dimensions could overflow 32. Whatever the sizes,
    // there must be a place for each of the ten items.
    EXPECT_GE(static_cast<int64_t>(dimensions.x) * dimensions.y, 10);
    EXPECT_GE(g.GetColumnCount(), 0);
  }
}

TEST_F(WidgetGridTest, ARecordWithASizeThatIsNoNumberIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (float bad : {nan, inf, -inf}) {
    SCOPED_TRACE(bad);
    OrvWidgetGrid& g = MakeGrid(250, 250, 0);
    // The setter takes the value and writing succeeds, so the refusal below comes from reading
    // alone.
    g.SetSpacing(5, bad);
    RecordTest::ByteRecord out(false);
    ASSERT_TRUE(g.Serialize(&out));
    RecordTest::ByteRecord in(true);
    in.bytes = out.bytes;
    Vyr::StrongRef<OrvWidgetGrid> copy(new OrvWidgetGrid("copy"));
    EXPECT_FALSE(copy->Serialize(&in));
  }
}

}  // namespace
