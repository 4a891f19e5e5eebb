// The list's stacking with margins, spacing and stretching, the scroll offset for drawing and
// hit-testing, culling while clipped, and the record.
#include "launcher/gui/widget_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/gui/byte_record.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using Vyr::Point3D;

// Drives an OrvWidgetList by its public calls and reads back positions, sizes, content height and
// the spots where items were drawn. The layout tests fill one 200 by 100 list with probes of known
// height, whose RenderWidget records a position instead of painting. The fixture owns the list,
// while its items vector holds bare pointers in the order of insertion, so an entry is good only
// while the list or a test's own reference keeps that probe alive. The lookup and record tests
// build further lists of their own.
class DrawnProbe : public Vyr::GUIWidget {
 public:
  DrawnProbe(const char* name, float height) : GUIWidget(name) { SetSize({40, height}); }
  // The incoming offset already holds the parent's place and scroll, so adding the probe's own
  // position gives the spot on screen.
  int RenderWidget(Vyr::VyrTime, Point3D<float> offset, int) override {
    drawnAt = {offset.x + GetPosition().x, offset.y + GetPosition().y, 0};
    ++draws;
    return 1;
  }
  Point3D<float> drawnAt{-1, -1, -1};
  int draws = 0;
};

class WidgetListTest : public GuiTest::GuiFixture {
 protected:
  void TearDown() override {
    // Members are destroyed only after TearDown has returned, so the list is released here, while
    // the base fixture is still set up.
    list.Reset();
    GuiFixture::TearDown();
  }
  DrawnProbe* Add(float height) {
    Vyr::StrongRef<DrawnProbe> item(new DrawnProbe("item", height));
    // The local reference ends with this method; from then on the list's reference keeps the probe
    // alive.
    list->InsertObject(item.Get(), Vyr::GUIWidget::WIDGETS, 1);
    items.push_back(item.Get());
    return item.Get();
  }
  Vyr::StrongRef<OrvWidgetList> list{new OrvWidgetList("list", {0, 0, 0}, 200, 100)};
  std::vector<DrawnProbe*> items;
};

TEST_F(WidgetListTest, ItemsStackInsideTheMarginsWithTheSpacing) {
  EXPECT_EQ(list->GetContentHeight(), 0.0f);
  Add(30);
  Add(50);
  Add(20);
  // Margins and spacing are set after the items went in, so both setters have to move items that
  // are already placed.
  list->SetMargins(5, 7);
  list->SetSpacing(3);
  EXPECT_EQ(items[0]->GetPosition(), (Point3D<float>{5, 7, 0}));
  // Top margin 7, the first item's 30 and the spacing 3 make 40; the next top is 40 + 50 + 3 = 93.
  EXPECT_EQ(items[1]->GetPosition(), (Point3D<float>{5, 40, 0}));
  EXPECT_EQ(items[2]->GetPosition(), (Point3D<float>{5, 93, 0}));
  // 2 x 7 + 100 + 2 x 3.
  EXPECT_EQ(list->GetContentHeight(), 120.0f);
  EXPECT_EQ(items[0]->GetSize().x, 40.0f);
  list->SetStretchItems(true);
  // The width left between the margins: 200 - 2 x 5 = 190. Heights stay as they were.
  for (DrawnProbe* item : items) EXPECT_EQ(item->GetSize().x, 190.0f);
  EXPECT_EQ(items[1]->GetSize().y, 50.0f);

  // Every arrangement scrolls back to the top; removing closes the gap.
  list->SetContentOffset(-40);
  // Keeps the removed probe alive after the list lets it go, since items still points to it.
  Vyr::StrongRef<DrawnProbe> held(items[1]);
  list->RemoveObject(items[1]);
  EXPECT_EQ(list->GetContentOffset(), 0.0f);
  EXPECT_EQ(items[2]->GetPosition().y, 40.0f);
  // Two items remain: 2 x 7 + 30 + 20 + one spacing of 3 = 67.
  EXPECT_EQ(list->GetContentHeight(), 67.0f);
}

TEST_F(WidgetListTest, ThreeItemsOf20And30And40SitAt10And34And68) {
  Add(20);
  Add(30);
  Add(40);
  list->SetMargins(5, 10);
  list->SetSpacing(4);
  EXPECT_EQ(items[0]->GetPosition().y, 10.0f);
  // 10 + 20 + 4 = 34, then 34 + 30 + 4 = 68; the content ends at 68 + 40 + 10 = 118.
  EXPECT_EQ(items[1]->GetPosition().y, 34.0f);
  EXPECT_EQ(items[2]->GetPosition().y, 68.0f);
  EXPECT_EQ(list->GetContentHeight(), 118.0f);
}

TEST_F(WidgetListTest, EveryChangeOfTheLayoutScrollsBackToTheTop) {
  Add(20);
  // Held by the test because one case inserts it and the next removes it; those two must stay in
  // this order.
  Vyr::StrongRef<DrawnProbe> spare(new DrawnProbe("spare", 10));
  struct Case {
    const char* label;
    std::function<void()> change;
  } cases[] = {
      {"insert", [&] { list->InsertObject(spare.Get(), Vyr::GUIWidget::WIDGETS, 1); }},
      {"remove", [&] { list->RemoveObject(spare.Get()); }},
      {"resize", [&] { list->SetSize({180, 90}); }},
      {"margins", [&] { list->SetMargins(2, 2); }},
      {"spacing", [&] { list->SetSpacing(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Scrolled away again before each change, so a zero left by the case before can't pass for a
    // reset.
    list->SetContentOffset(-25);
    c.change();
    EXPECT_EQ(list->GetContentOffset(), 0.0f);
  }
  // Only the offset's own setter and the clip switch leave the layout alone.
  list->SetContentOffset(-25);
  list->SetClipContent(true);
  EXPECT_EQ(list->GetContentOffset(), -25.0f);
  // Emptied, the list takes no height at all, margins included.
  list->RemoveObject(items[0]);
  EXPECT_EQ(list->GetContentHeight(), 0.0f);
}

TEST_F(WidgetListTest, TheLookupFindsAListOrMakesADetachedOne) {
  Vyr::StrongRef<Vyr::GUIWidget> root(new Vyr::GUIWidget("window"));
  Vyr::StrongRef<OrvWidgetList> inner(new OrvWidgetList("Scores"));
  Vyr::StrongRef<Vyr::GUIWidget> box(new Vyr::GUIWidget("Box"));
  box->InsertObject(inner.Get());
  root->InsertObject(box.Get());
  // AdoptRef takes over the reference the lookup returns without adding one, which the count of 1
  // further down relies on.
  Vyr::StrongRef<OrvWidgetList> found = Vyr::AdoptRef(GetWidgetOrCreateList(root.Get(), "Box/Scores"));
  EXPECT_EQ(found.Get(), inner.Get());
  EXPECT_FALSE(log->Contains("not found"));
  Vyr::StrongRef<OrvWidgetList> made = Vyr::AdoptRef(GetWidgetOrCreateList(root.Get(), "Box/Missing"));
  // The new list is named after the last part of the path only.
  EXPECT_EQ(made->GetName(), "Missing");
  EXPECT_EQ(made->GetSize().x, 250.0f);
  EXPECT_EQ(made->GetRefCount(), 1) << "detached";
  EXPECT_TRUE(log->Contains("GetWidgetOrCreate<OrvWidgetList>('window', 'Box/Missing') -> not found, creating"));
}

TEST_F(WidgetListTest, TheOffsetShiftsDrawingAndHitTestingAndClippingCullsHiddenItems) {
  for (int i = 0; i < 5; ++i) Add(40);
  list->SetPosition({100, 50, 0});
  list->SetContentOffset(-60);
  list->RenderWidget(0, {10, 10, 0}, 0);
  // Caller's 10 + list's 50 - scroll 60 + item's 0 = 0; the fifth item, at 160 in the list, lands
  // on 160.
  EXPECT_EQ(items[0]->drawnAt.y, 0.0f);
  EXPECT_EQ(items[4]->drawnAt.y, 160.0f);
  for (DrawnProbe* item : items) EXPECT_EQ(item->draws, 1);

  // Clipped: only items overlapping the 100-high rectangle: tops at -60, -20, 20, 60, 100.
  list->SetClipContent(true);
  list->RenderWidget(0, {10, 10, 0}, 0);
  // Item 0 ends at -20 and item 4 starts at 100, the lower edge, so neither overlaps and both keep
  // their one draw. Item 1 is half visible and still drawn.
  const int expected[] = {1, 2, 2, 2, 1};
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->draws, expected[i]) << i;

  // The second item shows at y 40..80 on screen (list at 60, offset -60, item at 40).
  MoveCursor(115, 65);
  // Without the scroll the first item would lie at 60..100 and take the cursor at 65.
  list->UpdateWidget(0.1, {10, 10, 0});
  EXPECT_GT(items[1]->GetHoverTime(), 0.0f);
  EXPECT_EQ(items[2]->GetHoverTime(), 0.0f);
}

TEST_F(WidgetListTest, TheRecordKeepsTheSettingsAndRefusesNewerVersions) {
  Vyr::Class* cls = Vyr::Class::FindClass("OrvWidgetList");
  ASSERT_NE(cls, nullptr);
  Vyr::StrongRef<Vyr::Object> made(cls->CreateObjInstance("made"));
  auto* madeList = Vyr::Cast<OrvWidgetList>(made.Get());
  ASSERT_NE(madeList, nullptr);
  EXPECT_EQ(madeList->GetSize().x, 250.0f);

  list->SetMargins(3, 4);
  list->SetSpacing(6);
  list->SetClipContent(true);
  list->SetStretchItems(true);
  RecordTest::ByteRecord out(false);
  ASSERT_TRUE(list->Serialize(&out));
  constexpr size_t kOwn = 1 + 12 + 2;
  // The list's own fields come last, so counting back from the end finds its version byte whatever
  // the base class wrote before it.
  const size_t base = out.bytes.size() - kOwn;
  EXPECT_EQ(out.bytes[base], 2);
  auto load = [](std::vector<uint8_t> bytes, OrvWidgetList& into) {
    RecordTest::ByteRecord in(true);
    in.bytes = std::move(bytes);
    return into.Serialize(&in);
  };
  Vyr::StrongRef<OrvWidgetList> copy(new OrvWidgetList("copy"));
  ASSERT_TRUE(load(out.bytes, *copy));
  EXPECT_EQ(copy->GetMargins().y, 4.0f);
  EXPECT_EQ(copy->GetSpacing(), 6.0f);
  EXPECT_TRUE(copy->GetClipContent());
  EXPECT_TRUE(copy->GetStretchItems());
  std::vector<uint8_t> newer = out.bytes;
  // One above the version just written; Serialize must report failure for it.
  newer[base] = 3;
  EXPECT_FALSE(load(newer, *copy));
}

}  // namespace
