// The scrollable grid, list and card grid over their layout files in a memory package: the parts'
// sizes, the scrollbar coming and going with the content, the wheel, a locked grid, the list's
// receivers, locked and undraggable cards, the gamepad's focus; and the scalable widget and the
// horizontal layout.
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/common/scrollable_widget_base.h"
#include "game/screens/common/scrollable_widget_card_grid.h"
#include "game/screens/common/scrollable_widget_grid.h"
#include "game/screens/common/scrollable_widget_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/screens/common/horizontal_layout.h"
#include "game/screens/common/scalable_widget.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using Vyr::Point2D;
using Vyr::Point3D;
using Vyr::StrongRef;

// An item of a list that writes down what the list tells it.
class Receiver : public Vyr::GUIWidget, public IListOffsetReceiver, public IListMouseReceiver {
  VYR_DECLARE_CLASS(Receiver)
 public:
  // The fixed height of 50 gives the scrolling tests round sums: four items fill a view of 200,
  // twenty make 1000 pixels of content.
  explicit Receiver(std::string name = "receiver") : GUIWidget(std::move(name)) { SetSize({100, 50}); }
  void SetListOffset(float value) override { offset = value; }
  void SetMouseOverList(bool value) override { over = value; }
  // It starts at 1, a value no test expects from the list, since the expected offsets are 0 or
  // negative. An item still at 1 was not told.
  float offset = 1;
  bool over = false;
};

}  // namespace

// The unnamed namespace is closed before this macro and reopened after it, so the macro expands at
// global scope. Receiver can still be named here because the members of an unnamed namespace are
// visible in the scope around it.
VYR_IMPLEMENT_CLASS(Receiver, "ScrollableTestReceiver", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(Receiver, Vyr::GUIWidget), VYR_BASE(Receiver, IListOffsetReceiver),
                    VYR_BASE(Receiver, IListMouseReceiver))

namespace {

// Saves the object and what hangs under it into a file in memory and hands back the bytes by
// value, so they outlive the file. A failed save is reported without ending the test, and whatever
// was written is returned.
std::vector<uint8_t> Tree(Vyr::Object* root) {
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  EXPECT_TRUE(Vyr::BasicSerializator(file.Get()).SaveHierarchy(root));
  return file->Bytes();
}

// A layout file as the content builder writes it: the content widget and "Scroll".
void PutLayout(TextureTest::MemoryPackage& package, const char* file, Vyr::GUIWidget* content) {
  // The root serves just for writing: it is released at the end of the call, and what stays is the
  // byte image in the package. The widgets under test build their own parts from those bytes, so a
  // test cannot reach the objects made here.
  StrongRef<Vyr::GUIWidget> root(new Vyr::GUIWidget("layout"));
  root->InsertObject(content, Vyr::GUIWidget::WIDGETS, 1);
  // The names "Scroll", "Grid" and "List" have to match those the scrollable widgets look up. With
  // another name a part is logged as not found and made anew, which the first test checks for in
  // the case of the list.
  root->InsertObject(new Vyr::GUIScrollbar("Scroll"), Vyr::GUIWidget::WIDGETS, 1);
  package.Put(file, Tree(root.Get()));
}

class ScrollableWidgetsTest : public TextureTest::RenderFixture {
 protected:
  // The base comes first because package, root and log belong to it. The layout files must be in
  // the package before a test makes a widget that loads one.
  void SetUp() override {
    RenderFixture::SetUp();
    auto* grid = new OrvWidgetGrid("Grid");
    grid->SetVerticalAlignment(0);
    PutLayout(*package, DskScrollableWidgetGrid::kLayoutFile, grid);
    PutLayout(*package, DskScrollableWidgetList::kLayoutFile, new OrvWidgetList("List"));
    PutLayout(*package, DskScrollableWidgetCardGrid::kLayoutFile, new CardGrid("Grid"));
    // What the setup logged is dropped, so a later search of the log finds messages of the test
    // itself.
    log->Clear();
  }
  // Runs one frame by hand. The wheel is stored before the widget's update, which reads it, and
  // the input state moves on last. The wheel is written on each call, so a frame without that
  // argument has a wheel of 0 whatever the previous one had.
  void Frame(Vyr::GUIWidget& widget, float wheel = 0, float dt = 0.01f) {
    root->GetInputState().wheel = wheel;
    widget.UpdateWidget(dt, {});
    root->GetInputState().Update(dt);
  }
  // Compares addresses, not names, so a second scrollbar of the same name would not pass for the
  // one the widget holds.
  static bool HasChild(Vyr::GUIWidget& parent, Vyr::GUIWidget* child) {
    for (Vyr::GUIWidget* member : parent.Widgets().Members())
      if (member == child) return true;
    return false;
  }
};

TEST_F(ScrollableWidgetsTest, ThePartsTakeTheirSizesFromTheWidget) {
  struct Case {
    float width;
    // The content gives up twice the bar's thickness: 400 - 2 * 15 = 370 and 200 - 2 * 12 = 176.
    // In both rows the bar stands 7.5 to the right of the content: 370 + 7.5 = 377.5 and 176 + 7.5
    // = 183.5.
    float content, thickness, x;
  } cases[] = {{400, 370, 15, 377.5f}, {200, 176, 12, 183.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    StrongRef<DskScrollableWidgetList> list(new DskScrollableWidgetList("list"));
    list->SetSize({c.width, 300});
    // The size is set before Init because the parts are measured from it. Init is called by hand
    // as nothing is added here; the tests that begin with AddWidget get their parts without it.
    list->Init();
    EXPECT_EQ(list->GetList()->GetSize(), (Point2D<float>{c.content, 300}));
    // The bar's size is given along its own length: x is the widget's height of 300 and y is the
    // thickness.
    EXPECT_EQ(list->GetScrollbar()->GetSize(), (Point2D<float>{300, c.thickness}));
    EXPECT_EQ(list->GetScrollbar()->GetPosition(), (Point3D<float>{c.x, 0, 0}));
  }
  EXPECT_FALSE(log->Contains("not found"));
}

TEST_F(ScrollableWidgetsTest, TheScrollbarJoinsWhileTheListOverflowsAndLeavesWhenItFits) {
  StrongRef<DskScrollableWidgetList> list(new DskScrollableWidgetList("list"));
  list->SetSize({400, 200});
  // The test keeps its own references, so items taken out of the list further down stay alive and
  // their pointers stay valid.
  std::vector<StrongRef<Receiver>> items;
  for (int i = 0; i < 4; ++i) {
    items.emplace_back(new Receiver("item"));
    list->AddWidget(items.back().Get());
  }
  // The limit is inclusive: content exactly as high as the view, 4 * 50 = 200, still fits.
  EXPECT_FALSE(list->IsScrollbarActive()) << "200 of content in a view of 200";
  EXPECT_EQ(items[3]->GetPosition().y, 150.0f) << "each widget joins the list's end";
  EXPECT_FALSE(HasChild(*list, list->GetScrollbar()));
  items.emplace_back(new Receiver("item"));
  list->AddWidget(items.back().Get());
  // The fifth item brings the content to 250. The test stops here on failure, since the bar's
  // numbers below mean something just while it is active.
  ASSERT_TRUE(list->IsScrollbarActive());
  EXPECT_TRUE(HasChild(*list, list->GetScrollbar()));
  // 95 % of the view is shown: the content's bottom stops at 190 of the 200.
  EXPECT_EQ(list->GetScrollbar()->GetResolution(), 250u);
  EXPECT_EQ(list->GetScrollbar()->GetDisplayed(), 190u);
  // A sixth item overflows the view again while the bar is already a child, which is the case
  // where a second insertion could happen. The loop below counts how often the bar occurs among
  // the children.
  items.emplace_back(new Receiver("item"));
  list->AddWidget(items.back().Get());
  size_t bars = 0;
  for (Vyr::GUIWidget* child : list->Widgets().Members()) bars += child == list->GetScrollbar();
  EXPECT_EQ(bars, 1u) << "inserted once";

  // The items leave through the inner list, not through the scrollable widget, so UpdateScrollbar
  // is called afterwards to measure again. Four items of 50 remain and fit.
  list->GetList()->RemoveObject(items[5].Get());
  list->GetList()->RemoveObject(items[4].Get());
  list->UpdateScrollbar();
  EXPECT_FALSE(list->IsScrollbarActive());
  EXPECT_FALSE(HasChild(*list, list->GetScrollbar()));
}

TEST_F(ScrollableWidgetsTest, OneNotchScrollsBy2000PixelsASecond) {
  StrongRef<DskScrollableWidgetList> list(new DskScrollableWidgetList("list"));
  list->SetSize({400, 200});
  std::vector<StrongRef<Receiver>> items;
  // Twenty items make 1000 pixels in a view of 200. With 190 displayed, the furthest position is
  // 1000 - 190 = 810.
  for (int i = 0; i < 20; ++i) {
    items.emplace_back(new Receiver("item"));
    list->AddWidget(items.back().Get());
  }
  // Without smoothing the view stands at the stored position in the same frame, so one Frame is
  // enough to compare the list's offset exactly.
  list->GetScrollbar()->SetSmooth(false);
  Vyr::GUIScrollbar* bar = list->GetScrollbar();
  struct Case {
    float wheel;
    // The position after the frame, carried over from row to row. A notch is 2000 * 0.01 s = 20
    // pixels, and a negative wheel scrolls down. A turn of 0.9 is less than a notch and changes
    // nothing. A wheel of 2 from position 20 stops at 0, and -100 would go 2000 pixels but stops
    // at 810.
    uint32_t position;
  } cases[] = {{-1, 20}, {-1, 40}, {-0.9f, 40}, {1, 20}, {2, 0}, {-100, 810}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wheel);
    Frame(*list, c.wheel);
    EXPECT_EQ(bar->GetStoredPos(), c.position);
    // The offset moves the content up, so it is the position with its sign turned: at position 40
    // the list is drawn from -40.
    EXPECT_EQ(list->GetList()->GetContentOffset(), -static_cast<float>(c.position));
    // Every receiving item hears the offset and whether the cursor is over the list.
    EXPECT_EQ(items[7]->offset, -static_cast<float>(c.position));
  }
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  // The point (50, 50) lies in the list of 400 by 200. The first item is scrolled far above the
  // view by now, at position 810, and is still told true: the flag speaks of the list, not of the
  // item.
  root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, 50, 50);
  Frame(*list);
  EXPECT_TRUE(items[0]->over);
  // An x of 500 is past the list's width of 400, and the next frame takes the flag back.
  root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, 500, 50);
  Frame(*list);
  EXPECT_FALSE(items[0]->over);
}

TEST_F(ScrollableWidgetsTest, ALockedGridHidesItsScrollbarAndIgnoresTheWheel) {
  StrongRef<DskScrollableWidgetGrid> grid(new DskScrollableWidgetGrid("grid"));
  grid->SetSize({400, 100});
  grid->Init();
  // Equal minimum and maximum pin the cells at 50. At most eight fit side by side in 400, so 30
  // cells take at least four rows, 200 pixels or more against a view of 100.
  grid->GetGrid()->SetMinCellSize(50);
  grid->GetGrid()->SetMaxCellSize(50);
  for (int i = 0; i < 30; ++i) grid->GetGrid()->InsertObject(new Vyr::GUIWidget("cell"), Vyr::GUIWidget::WIDGETS, 1);
  // The cells went straight into the inner grid, so the bar has to be asked to measure the
  // content.
  grid->UpdateScrollbar();
  ASSERT_TRUE(grid->IsScrollbarActive());
  grid->GetScrollbar()->SetSmooth(false);
  // A frame of 0.02 s doubles the step of a notch: 2000 * 0.02 = 40.
  Frame(*grid, -1, 0.02f);
  EXPECT_EQ(grid->GetScrollbar()->GetStoredPos(), 40u);
  EXPECT_EQ(grid->GetGrid()->GetContentOffset().y, -40.0f);
  grid->SetScrollingLocked(true);
  // The same turn that moved the view by 40 above leaves the stored position alone once the grid
  // is locked.
  Frame(*grid, -1, 0.02f);
  EXPECT_EQ(grid->GetScrollbar()->GetStoredPos(), 40u);
  // The content still overflows, so it is the lock that removes the bar here. The offset goes back
  // to 0 with it; otherwise the grid would stay shifted by 40 with no bar to bring it back.
  grid->UpdateScrollbar();
  EXPECT_FALSE(grid->IsScrollbarActive());
  EXPECT_FALSE(HasChild(*grid, grid->GetScrollbar()));
  EXPECT_EQ(grid->GetGrid()->GetContentOffset().y, 0.0f) << "the grid shows from its top again";
}

TEST_F(ScrollableWidgetsTest, WithoutItsLayoutFileTheWidgetStillWorks) {
  package->files.clear();
  StrongRef<DskScrollableWidgetList> list(new DskScrollableWidgetList("list"));
  list->SetSize({400, 100});
  std::vector<StrongRef<Receiver>> items;
  for (int i = 0; i < 3; ++i) {
    items.emplace_back(new Receiver("item"));
    // The first AddWidget builds the parts and so meets the missing file. Three items make 150
    // pixels in a view of 100, so the bar made in place of the file's one is needed too.
    list->AddWidget(items.back().Get());
  }
  EXPECT_TRUE(log->Contains("Could not open file frames\\misc\\scrollable_list_widget.vyr in any package"));
  // The checks below go through this pointer, so a null ends the test here.
  ASSERT_NE(list->GetList(), nullptr);
  EXPECT_TRUE(HasChild(*list, list->GetList())) << "the content is made, empty, and shown";
  EXPECT_EQ(list->GetList()->Widgets().Size(), 3u);
  EXPECT_TRUE(list->IsScrollbarActive());
  EXPECT_TRUE(HasChild(*list, list->GetScrollbar()));
}

TEST_F(ScrollableWidgetsTest, CardsShowLockedUntilUnlockedAndCannotBeDragged) {
  // Declared before the card grid, so this reference to the card classes is released after the
  // grid's: locals are destroyed in reverse order.
  StrongRef<DskCardManager> manager(new DskCardManager("Cards"));
  auto* group = new DskCardGroup("knight");
  group->className = "knight";
  manager->InsertObject(group, DskCardManager::GROUPS, 1);
  auto* open = new DskCardClass("open");
  auto* locked = new DskCardClass("locked");
  // The two cards are set up alike except for their names and this value, so a difference in how
  // they are shown comes from the experience needed to unlock.
  locked->unlockExp = 50;
  group->InsertObject(open, DskCardGroup::CARDS, 1);
  group->InsertObject(locked, DskCardGroup::CARDS, 1);

  StrongRef<DskScrollableWidgetCardGrid> cards(new DskScrollableWidgetCardGrid("cards"));
  cards->SetSize({800, 400});
  cards->AddCard(open);
  cards->AddCard(locked);
  CardGrid* grid = cards->GetCardGrid();
  ASSERT_EQ(grid->Cards().size(), 2u);
  EXPECT_EQ(grid->GetCardWidth(), 165.0f) << "the small card size without a game";
  EXPECT_FALSE(grid->flipIn);
  EXPECT_EQ(grid->InputComponents().size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    CardWidget* card = grid->Cards()[i];
    CardWidgetCommonProperties* flags = GetCommonProperties(card);
    ASSERT_NE(flags, nullptr);
    EXPECT_TRUE(flags->highlightable);
    EXPECT_FALSE(flags->draggable);
    auto* prop = Vyr::Cast<CardWidgetCardProp>(
        card->FindObject(nullptr, CardWidgetCardProp::StaticClass(), CardWidget::PROPERTIES));
    ASSERT_NE(prop, nullptr);
    // The grid keeps the order of adding, so index 1 is the card that costs 50 experience. It is
    // marked as locked and shows the placeholder art, and the other is neither.
    EXPECT_EQ(prop->locked, i == 1) << card->GetName();
    EXPECT_EQ(prop->placeholderArt, i == 1) << card->GetName();
  }
}

TEST_F(ScrollableWidgetsTest, TheGamepadsFocusIsScrolledIntoViewAtOnce) {
  StrongRef<DskCardManager> manager(new DskCardManager("Cards"));
  auto* group = new DskCardGroup("shared");
  manager->InsertObject(group, DskCardManager::GROUPS, 1);
  StrongRef<DskScrollableWidgetCardGrid> cards(new DskScrollableWidgetCardGrid("cards"));
  cards->SetSize({800, 400});
  for (int i = 0; i < 15; ++i) {
    auto* card = new DskCardClass("card" + std::to_string(i));
    group->InsertObject(card, DskCardGroup::CARDS, 1);
    cards->AddCard(card);
  }
  ASSERT_TRUE(cards->IsScrollbarActive());
  CardGrid* grid = cards->GetCardGrid();
  root->GetInputState().padMode = 1;
  const float cardHeight = grid->GetMaxCardSize().y, spacing = grid->GetVerticalSpacing();
  // The limits hold for a card's centre: half a card and half a spacing in from the top and from
  // the bottom. With a card 200 high, a spacing of 10 and a grid 400 high, the centre must lie
  // between 105 and 295.
  const float viewTop = cardHeight * 0.5f + spacing * 0.5f;
  const float viewBottom = viewTop + grid->GetSize().y - cardHeight - spacing;
  // The last card comes first because the view starts at the top: it forces a scroll down, and
  // card 0 then forces one back up. The other order would begin with a card already in view.
  for (size_t focus : {size_t(14), size_t(0)}) {
    SCOPED_TRACE(focus);
    CardWidget* card = grid->Cards()[focus];
    grid->SetHighlighted(card);
    cards->UpdateWidget(0.01f, {});
    // The update has to leave the focus where it was put, or the position below would belong to
    // another card.
    ASSERT_EQ(grid->GetHighlightedCard(), card);
    const float top = grid->GetScrollOffset().y + card->positionTarget.y;
    // The bar stores whole pixels, so a pixel of rounding is allowed at both ends.
    EXPECT_GE(top, viewTop - 1);
    EXPECT_LE(top, viewBottom + 1);
    EXPECT_EQ(cards->GetScrollbar()->GetScrollPos(), cards->GetScrollbar()->GetStoredPos()) << "no glide";
  }
  root->GetInputState().padMode = 0;
}

TEST_F(ScrollableWidgetsTest, JumpsKeepTheirTargetWithinTheContent) {
  StrongRef<DskScrollableWidgetCardGrid> cards(new DskScrollableWidgetCardGrid("cards"));
  cards->SetSize({400, 200});
  cards->Init();
  // There are no cards here, so the bar's range is set by hand: 1000 - 190 leaves 810 as the last
  // position.
  cards->GetScrollbar()->SetDisplayed(190);
  cards->GetScrollbar()->SetResolution(1000);
  cards->ScrollBy(300);
  EXPECT_EQ(cards->GetScrollbar()->GetStoredPos(), 300u);
  EXPECT_EQ(cards->GetScrollbar()->GetScrollPos(), 300u) << "no glide: the view jumps";
  // The jump happens although smoothing is on, and it leaves the setting on for later scrolling.
  EXPECT_TRUE(cards->GetScrollbar()->IsSmooth());
  cards->ScrollBy(5000);
  EXPECT_EQ(cards->GetScrollbar()->GetStoredPos(), 810u);
  // A jump past the top from 810 stops at 0. The position is unsigned, so going below zero would
  // otherwise turn into a huge value.
  cards->ScrollBy(-5000);
  EXPECT_EQ(cards->GetScrollbar()->GetStoredPos(), 0u);
}

TEST_F(ScrollableWidgetsTest, TheScrollableListLookupMakesADetachedOne) {
  StrongRef<Vyr::GUIWidget> window(new Vyr::GUIWidget("window"));
  // AdoptRef takes over the reference that comes with the returned pointer. The count of 1 below
  // then shows that the window holds none: the new list is not among its children.
  StrongRef<DskScrollableWidgetList> made = Vyr::AdoptRef(GetWidgetOrCreateScrollableList(window.Get(), "Sections"));
  EXPECT_EQ(made->GetName(), "Sections");
  EXPECT_EQ(made->GetRefCount(), 1);
  EXPECT_TRUE(log->Contains("GetWidgetOrCreate<DskScrollableWidgetList>('window', 'Sections') -> not found, creating"));
}

TEST_F(ScrollableWidgetsTest, AHorizontalLayoutSharesTheRestAmongItsScalableChildren) {
  StrongRef<DskHorizontalLayout> layout(new DskHorizontalLayout("header"));
  layout->SetSize({500, 40});
  auto fixed = [](const char* name, float width) {
    auto* widget = new Vyr::GUIWidget(name);
    widget->SetSize({width, 10});
    // The y of 3 and z of 1 are there to be found again after the layout has set x. The height of
    // 10 is replaced by the layout's 40.
    widget->SetPosition({0, 3, 1});
    return widget;
  };
  std::vector<Vyr::GUIWidget*> children = {fixed("a", 100), new DskScalableWidget("b"), fixed("c", 50),
                                           new DskScalableWidget("d")};
  for (Vyr::GUIWidget* child : children) layout->InsertObject(child, Vyr::GUIWidget::WIDGETS, 1);
  // The fixed children take 100 + 50 = 150 of the 500, and the two scalable ones share the other
  // 350, 175 apiece. Each x is the sum of the widths before it: 0, 100, 275, 325.
  const float xs[] = {0, 100, 275, 325}, widths[] = {100, 175, 50, 175};
  for (size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(children[i]->GetPosition().x, xs[i]);
    EXPECT_EQ(children[i]->GetSize(), (Point2D<float>{widths[i], 40}));
  }
  EXPECT_EQ(children[0]->GetPosition().y, 3.0f) << "children keep their heights' places";
  EXPECT_EQ(children[0]->GetPosition().z, 1.0f);

  // Fixed children wider than the layout leave nothing to share and run over its right edge.
  layout->SetSize({120, 40});
  // The fixed widths of 150 exceed 120, and the share is held at 0 instead of turning negative.
  // The empty child takes no room, so the third one also starts at 100, and the last starts at
  // 150, beyond the edge.
  EXPECT_EQ(children[1]->GetSize().x, 0.0f);
  EXPECT_EQ(children[2]->GetPosition().x, 100.0f);
  EXPECT_EQ(children[3]->GetPosition().x, 150.0f);

  // The layout's "Refresh" arranges again after a child changed its width.
  layout->SetSize({500, 40});
  children[2]->SetSize({150, 40});
  // Found by name among the class's function properties and invoked through them. With 100 + 150
  // fixed, the share becomes (500 - 250) / 2 = 125.
  Vyr::FunctionPropertyBase* refresh = nullptr;
  for (Vyr::FunctionPropertyBase* property : layout->GetClass()->FunctionProperties())
    if (property->GetName() == "Refresh") refresh = property;
  ASSERT_NE(refresh, nullptr);
  refresh->Invoke(layout.Get());
  EXPECT_EQ(children[1]->GetSize().x, 125.0f);
}

TEST_F(ScrollableWidgetsTest, AScalableWidgetPassesItsSizeToEveryChild) {
  StrongRef<DskScalableWidget> scalable(new DskScalableWidget("icon"));
  // Unequal values show that both axes are passed on and not one of them twice. The size is set
  // before the child exists, so the first check is about joining and the second about a later
  // change.
  scalable->SetSize({2, 3});
  auto* sprite = new Vyr::GUISpriteWidget("sprite");
  scalable->InsertObject(sprite, Vyr::GUIWidget::WIDGETS, 1);
  EXPECT_EQ(sprite->GetSize(), (Point2D<float>{2, 3})) << "a child takes the size when it joins";
  scalable->SetSize({0.5f, 0.5f});
  EXPECT_EQ(sprite->GetSize(), (Point2D<float>{0.5f, 0.5f}));
}

}  // namespace
