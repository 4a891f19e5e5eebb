// The list box: its scrollbar while rows fit and while they overflow, the wheel, page keys and
// touch, the striped rows it draws, a disabled box, and its record.
#include "launcher/gui/widget_listbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/touch_input_source.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/text/font_manager.h"
#include "launcher/gui/gui_drawer.h"
#include "tests/engine/gui/byte_record.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using Vyr::Point3D;

// Runs a 200 by 300 list box at (100, 50) through update and draw, and checks the stored scroll
// position, the quads on the recording device and what its rows noted down. Rows are widgets that
// count updates and log the height they were drawn at, which shows which of them the box treats as
// in view. Input is set on the shared input state before an update and closed by EndFrame, so the
// scroll tests work frame by frame, each step starting where the last one stopped. The four
// colours differ so that a fill can be told by its colour alone.
constexpr uint32_t kFirst = 0xFF010101u, kOdd = 0xFF020202u, kEven = 0xFF030303u, kBackground = 0xFF040404u;
// Windows virtual-key codes, as handed to Press and Release.
constexpr int kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23, kHome = 0x24;

// Counts its updates and writes down where it was drawn.
class Row : public Vyr::GUIWidget {
 public:
  Row(const std::string& name, float height) : GUIWidget(name) { SetSize({100, height}); }
  int UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) override {
    ++updates;
    // Passes the update on after counting, so a row still behaves as an ordinary widget.
    return GUIWidget::UpdateWidget(dt, offset);
  }
  int RenderWidget(Vyr::VyrTime, Point3D<float> offset, int) override {
    // Appends rather than overwrites: an empty vector means never drawn, and back() is the latest
    // draw.
    drawnAt.push_back(offset.y + GetPosition().y);
    return 1;
  }
  int updates = 0;
  std::vector<float> drawnAt;
};

class WidgetListboxTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // On screen the box covers x 100..300 and y 50..350; the expected quads and cursor positions
    // below follow from this.
    box = new OrvWidgetListbox("box", {100, 50, 0}, 200, 300);
    box->firstRowColour = Vyr::Color(kFirst);
    box->oddRowColour = Vyr::Color(kOdd);
    box->evenRowColour = Vyr::Color(kEven);
    box->backgroundColour = Vyr::Color(kBackground);
  }
  void TearDown() override {
    // The row pointers don't own anything, so they are dropped before the box that keeps the rows
    // alive.
    rows.clear();
    box.Reset();
    GuiFixture::TearDown();
  }
  // Rows of that height, each 10 below the row before.
  void AddRows(int count, float height) {
    for (int i = 0; i < count; ++i) {
      // Numbered by the rows already present, so a second call goes on counting instead of
      // repeating names.
      auto* row = new Row("row" + std::to_string(rows.size()), height);
      rows.push_back(row);
      // The 10 is the gap above the row, so a row of height h takes up a strip of h + 10.
      box->AddItem(row, 5, 10);
    }
  }
  uint32_t Position() { return box->GetScrollbar()->GetStoredPos(); }
  void Frame(float wheel = 0, int key = 0) {
    Input().wheel = wheel;
    if (key) Press(key);
    box->UpdateWidget(0.1f, {});
    // Released within the same frame, so that the next call with the same key is a new press.
    if (key) Release(key);
    EndFrame();
  }
  // Over the rows, away from the scrollbar's strip.
  void PointAtRows() { MoveCursor(150, 100); }

  Vyr::StrongRef<OrvWidgetListbox> box;
  std::vector<Row*> rows;
};

TEST_F(WidgetListboxTest, RowsThatFitHideTheScrollbarAndNothingMovesThem) {
  AddRows(4, 60);  // 4 x 70 = 280, below 300 - 4
  EXPECT_EQ(box->GetTotalHeight(), 280.0f);
  EXPECT_FALSE(box->IsScrollbarShown());
  EXPECT_EQ(box->GetScrollbar()->GetDisplayed(), 0u);
  // The scrollbar sits beside the box, a bar of length 294 and thickness 20.
  EXPECT_EQ(box->GetScrollbar()->GetPosition(), (Point3D<float>{320, 53, 0}));
  // Length comes first, although the bar runs downwards: 300 less 3 at either end is 294, and the
  // top of 53 is the box's 50 plus 3.
  EXPECT_EQ(box->GetScrollbar()->GetSize(), (Vyr::Point2D<float>{294, 20}));

  // The cursor rests on the rows, so a wheel step fails to scroll because there is nothing to
  // scroll and not because it missed the box.
  PointAtRows();
  auto* touch = new Vyr::VyrTouchInputSource("touch");
  root->InsertObject(touch, Vyr::Root::INPUT_SOURCES);
  Input().touchSource = touch;
  touch->mouseEmulation = 0;
  touch->QueueTouch({Vyr::TOUCH_PRIMARY, 150, 100});
  touch->Poll();
  struct Case {
    const char* label;
    float wheel;
    int key;
    float touchScroll;
  } cases[] = {{"wheel", -1, 0, 0},           {"page down", 0, kPageDown, 0}, {"end", 0, kEnd, 0},
               {"touch", 0, 0, -3000},        {"home", 0, kHome, 0},          {"page up", 0, kPageUp, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Written for every case, so the -3000 of the touch case is back to 0 for the keys after it.
    touch->scrollY = c.touchScroll;
    Frame(c.wheel, c.key);
    EXPECT_EQ(Position(), 0u);
    EXPECT_EQ(box->GetScrollAmount(), 0u);
    EXPECT_FALSE(box->IsScrollbarShown()) << "a wheel step lays the scrollbar out again";
  }
  device->ClearLog();
  box->RenderWidget(0, {}, 0);
  // Box top 50 plus the row's gap of 10.
  EXPECT_EQ(rows[0]->drawnAt.back(), 60.0f) << "the first row stays at the top";
}

TEST_F(WidgetListboxTest, TheWheelScrollsAnOverflowingBoxBy150PixelsANotch) {
  AddRows(10, 90);  // 1000 high: element count 1010, 300 shown, the last page at 710
  ASSERT_TRUE(box->IsScrollbarShown());
  EXPECT_EQ(box->GetScrollbar()->GetResolution(), 1010u);
  EXPECT_EQ(box->GetScrollbar()->GetDisplayed(), 300u);
  PointAtRows();
  // The cases run on from one another. Each whole notch moves 150 and the result is held within
  // 0..710: 2 notches up from 150 stop at 0, and 9 down (1350) stop at 710. Fractions such as -0.6
  // and 0.9 count as no notch.
  struct Case {
    float wheel;
    uint32_t position;
    bool consumed;
  } cases[] = {{-1, 150, true}, {-1, 300, true}, {-0.6f, 300, false}, {1, 150, true},
               {2, 0, true},    {1, 0, true},    {-9, 710, true},     {0.9f, 710, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wheel);
    // Spelled out instead of calling Frame, because the blocked flags have to be read between the
    // update and EndFrame.
    Input().wheel = c.wheel;
    box->UpdateWidget(0.1f, {});
    EXPECT_EQ(Position(), c.position);
    // A whole notch is consumed even when the box is already at its end, as with the 1 at position
    // 0; a fraction is left for others.
    EXPECT_EQ(Input().blocked != 0, c.consumed);
    EndFrame();
  }
  // Beside the box (over the scrollbar's strip) the wheel does nothing.
  MoveCursor(295, 100);
  Frame(1);
  EXPECT_EQ(Position(), 710u);
}

TEST_F(WidgetListboxTest, PageKeysStepByTheShownHeightLessTwenty) {
  AddRows(10, 90);
  // A page is 300 - 20 = 280. The third page down would reach 840 and is held at 710; one page up
  // from there gives 430. Home and End go straight to the two ends.
  struct Case {
    int key;
    uint32_t position;
  } cases[] = {{kPageDown, 280}, {kPageDown, 560}, {kPageDown, 710}, {kPageUp, 430},
               {kHome, 0},       {kPageUp, 0},     {kEnd, 710}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Frame(0, c.key);
    EXPECT_EQ(Position(), c.position);
  }
  // With 20 pixels or fewer shown a page is nothing.
  box->SetSize({200, 20});
  // Makes sure the bar is in use, so the key is not ignored merely because everything fits.
  ASSERT_TRUE(box->IsScrollbarShown());
  Frame(0, kPageDown);
  // The step is 20 - 20 = 0, so the zero also shows that the resize took the position back from
  // 710.
  EXPECT_EQ(Position(), 0u);
}

TEST_F(WidgetListboxTest, RowsDrawOverStripesAndTheRestOverTheBackground) {
  AddRows(3, 40);  // strips of 50 at 50, 100, 150; background from 200 to 350
  device->ClearLog();
  box->RenderWidget(0, {}, 0);
  // Only quads in the four fill colours are kept, which leaves out anything else the box draws,
  // such as its frame.
  std::vector<Quad> fills;
  for (const Quad& q : DrawnQuads())
    if (q.colour == kFirst || q.colour == kOdd || q.colour == kEven || q.colour == kBackground) fills.push_back(q);
  const std::vector<Quad> expected = {
      {100, 50, 300, 100, kFirst}, {100, 100, 300, 150, kOdd}, {100, 150, 300, 200, kEven},
      {100, 200, 300, 350, kBackground}};
  // Compares the order as well: stripes from the top down, the background last.
  EXPECT_EQ(fills, expected);
  // Each row at its strip's top plus its gap.
  EXPECT_EQ(rows[1]->drawnAt.back(), 110.0f);

  // Six rows scrolled by 75 (the view 300 high shows 75..375): row 0 is off the view, the stripes
  // alternate odd and even from row 1 on.
  box->Clear();
  rows.clear();
  AddRows(8, 40);
  // With smoothing off the position is 75 at the very next draw, with no updates in between.
  box->GetScrollbar()->SetSmooth(false);
  box->GetScrollbar()->SetScrollPos(75);
  device->ClearLog();
  box->RenderWidget(0, {}, 0);
  std::vector<uint32_t> stripes;
  for (const Quad& q : DrawnQuads())
    if (q.colour == kFirst || q.colour == kOdd || q.colour == kEven) stripes.push_back(q.colour);
  // Seven stripes for rows 1 to 7. The last strip, 350..400, is only partly in the view and is
  // painted all the same. The first-row colour belongs to row 0 alone, so it is missing here.
  EXPECT_EQ(stripes, (std::vector<uint32_t>{kOdd, kEven, kOdd, kEven, kOdd, kEven, kOdd}));
  EXPECT_TRUE(rows[0]->drawnAt.empty());
  // Box top, less the scroll, plus the strip's top, plus the gap: 35, above the box's own top of
  // 50, since the view cuts through this strip.
  EXPECT_EQ(rows[1]->drawnAt.back(), 50.0f - 75 + 50 + 10);

  // An empty box is background all over.
  box->Clear();
  rows.clear();
  device->ClearLog();
  box->RenderWidget(0, {}, 0);
  std::vector<Quad> empty;
  for (const Quad& q : DrawnQuads())
    if (q.colour == kBackground) empty.push_back(q);
  EXPECT_EQ(empty, (std::vector<Quad>{{100, 50, 300, 350, kBackground}}));
}

TEST_F(WidgetListboxTest, ADisabledBoxDrawsButNeitherUpdatesItsRowsNorScrolls) {
  AddRows(10, 90);
  box->SetEnabled(false);
  EXPECT_FALSE(box->IsScrollbarShown());
  // Page down would give 280 in an enabled box, so staying at 0 is the effect of disabling it.
  Frame(0, kPageDown);
  EXPECT_EQ(Position(), 0u);
  EXPECT_EQ(rows[0]->updates, 0);
  device->ClearLog();
  box->RenderWidget(0, {}, 0);
  EXPECT_FALSE(rows[0]->drawnAt.empty());
  EXPECT_TRUE(rows[5]->drawnAt.empty()) << "rows below the view are not drawn";

  box->SetEnabled(true);
  ASSERT_TRUE(box->IsScrollbarShown());
  Frame();
  // Rows of 100 in a view of 300: the first three.
  EXPECT_EQ(rows[0]->updates, 1) << "only the rows in view update";
  EXPECT_EQ(rows[2]->updates, 1);
  // The fourth strip begins at 300, exactly where the view ends, and that doesn't count as in
  // view.
  EXPECT_EQ(rows[3]->updates, 0);
  Frame(0, kPageDown);
  EXPECT_EQ(Position(), 280u);
}

TEST_F(WidgetListboxTest, TheFrameIsTheLauncherDrawersBox) {
  auto* atlas = new Vyr::Texture(OrvGUIDrawer::kAtlasName);
  ASSERT_TRUE(atlas->CreateEmpty(512, 256));
  // 100 cells of 10 by 20, fifty to a row, so each sprite has its own texture corner: number 47
  // starts at x 470, y 0.
  for (int i = 0; i < 100; ++i) atlas->AddSpriteEx((i % 50) * 10, (i / 50) * 20, (i % 50) * 10 + 10, (i / 50) * 20 + 20, 5, 10);
  Vyr::TextureManager::Get()->InsertObject(atlas);
  Vyr::StrongRef<OrvGUIDrawer> drawer(new OrvGUIDrawer());
  const Vyr::SpriteRecord& corner = atlas->GetSprite(47);  // style 1's top-left corner
  auto corners = [&] {
    size_t n = 0;
    // The comparison adds 1 for each vertex whose texture coordinates are that sprite's top-left
    // corner, which shows whether the frame was drawn.
    for (const d3d9::RecordedVertex& v : Drawn()) n += v.u == corner.left && v.v == corner.top;
    return n;
  };
  box->RenderWidget(0, {}, 0);
  EXPECT_GT(corners(), 0u);
  box->SetShowFrame(false);
  box->RenderWidget(0, {}, 0);
  EXPECT_EQ(corners(), 0u);
}

TEST_F(WidgetListboxTest, TheRecordRoundTripsAndRefusesUnknownVersions) {
  Vyr::Class* cls = Vyr::Class::FindClass("OrvWidgetListbox");
  ASSERT_NE(cls, nullptr);
  Vyr::StrongRef<Vyr::Object> made(cls->CreateObjInstance("made"));
  auto* madeBox = Vyr::Cast<OrvWidgetListbox>(made.Get());
  ASSERT_NE(madeBox, nullptr);
  EXPECT_EQ(madeBox->GetPosition(), (Point3D<float>{10, 10, 0}));
  EXPECT_EQ(madeBox->GetSize().x, 250.0f);
  EXPECT_EQ(madeBox->GetFont(), Vyr::FontManager::Get()->GetFont(Vyr::FontManager::kDebugFontName, false));

  box->SetShowFrame(false);
  RecordTest::ByteRecord out(false);
  ASSERT_TRUE(box->Serialize(&out));
  // The record stores the font by name, so the length of the box's own part depends on it.
  const std::string fontName = box->GetFont() ? box->GetFont()->GetName() : std::string();
  ASSERT_FALSE(fontName.empty());
  // Version, enabled, four colours, the font flag and its name (length and bytes), show frame.
  const size_t own = 1 + 1 + 16 + 1 + 4 + fontName.size() + 1;
  ASSERT_GT(out.bytes.size(), own);
  const size_t base = out.bytes.size() - own;
  EXPECT_EQ(out.bytes[base], 2);
  auto load = [](std::vector<uint8_t> bytes, OrvWidgetListbox& into) {
    RecordTest::ByteRecord in(true);
    in.bytes = std::move(bytes);
    return into.Serialize(&in);
  };
  // The copy never gets the fixture's colours, so the values checked have to come from the record.
  Vyr::StrongRef<OrvWidgetListbox> copy(new OrvWidgetListbox("copy"));
  ASSERT_TRUE(load(out.bytes, *copy));
  EXPECT_EQ(copy->firstRowColour.argb, kFirst);
  EXPECT_EQ(copy->oddRowColour.argb, kOdd);
  EXPECT_EQ(copy->evenRowColour.argb, kEven);
  EXPECT_EQ(copy->backgroundColour.argb, kBackground);
  EXPECT_FALSE(copy->GetShowFrame());
  EXPECT_EQ(copy->GetFont(), box->GetFont());

  // Version 1 ends before the frame switch, which keeps its value.
  std::vector<uint8_t> v1(out.bytes.begin(), out.bytes.end() - 1);
  v1[base] = 1;
  // A new box, because copy already had its frame switch turned off by the full record. The
  // default of true has to survive the load.
  Vyr::StrongRef<OrvWidgetListbox> old(new OrvWidgetListbox("old"));
  ASSERT_TRUE(load(v1, *old));
  EXPECT_TRUE(old->GetShowFrame());
  // The values just outside the accepted 1 and 2.
  for (uint8_t version : {0, 3}) {
    std::vector<uint8_t> bad = out.bytes;
    bad[base] = version;
    EXPECT_FALSE(load(bad, *old)) << int(version);
  }
}

}  // namespace
