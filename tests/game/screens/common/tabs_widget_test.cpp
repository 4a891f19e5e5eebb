// The tab row: its geometry, selection by the mouse, hover glow and tooltips, the editor's colour
// copy, what it draws on the recording device and its file records.
#include "game/screens/common/gui_tabs.h"
#include "game/screens/common/gui_tabs_tab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/tooltip_system.h"
#include "engine/storage/input_state.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/stream_serializator.h"
#include "engine/text/font_manager.h"
#include "tests/dungeon/gui/drawer_fixture.h"
#include "tests/support/object_records.h"

namespace {

// Drives a tab row through simulated frames and checks what comes out: tab rectangles, the
// selected tab, events sent to the parent, tooltip requests, recorded quads and stored records.
// The fixture puts the row under an Owner that writes down the events reaching it, and Frame sets
// cursor and button in the root's input state before it updates the row. Selection, hover and
// tooltip state move on during UpdateWidget, so many tests begin with a Frame at (0, 0), outside
// the row, to settle it before measuring. Drawing is judged by clearing the device log, rendering
// and counting quads by sprite.
constexpr int32_t kTabsEventId = 77;
// Position argument of InsertObject. Tabs are appended with it, so the order of the AddTab calls
// is the order from left to right, and the first call makes the tab that is selected by default.
constexpr uint32_t kAtTheEnd = 1;

// Parent of the row that keeps the param of each activation and tooltip request reaching it, in
// order of arrival. ProcessEvent returns 0 when it answers a tooltip request itself, which
// consumeTooltips turns on, and 1 otherwise; after a 1 the tooltip system still gets the tab's own
// tooltip.
class Owner : public Vyr::GUIWidget {
 public:
  using Vyr::GUIWidget::GUIWidget;
  int ProcessEvent(Vyr::VyrEvent* event) override {
    const auto* e = static_cast<Vyr::Event*>(event);
    // For an activation the param is the row's event id, not the id of the clicked tab; a listener
    // has to ask the row which tab is selected now.
    if (event->kind == &Vyr::GUIEventActivated) activations.push_back(e->param);
    if (event->kind == &Vyr::GUIEventTooltipRequest) tooltipRequests.push_back(e->param);
    return consumeTooltips && event->kind == &Vyr::GUIEventTooltipRequest ? 0 : 1;
  }
  std::vector<int32_t> activations;
  std::vector<int32_t> tooltipRequests;
  bool consumeTooltips = false;
};

// Holds the row and its Owner by strong references and the tooltip system by a plain pointer,
// which TearDown deletes. The row spans x 100 to 700 and y 50 to 130, and the expected coordinates
// in the tests are worked out from that.
class TabsTest : public DrawerTest::DrawerFixture {
 protected:
  void SetUp() override {
    DrawerFixture::SetUp();
    // A fatal assertion ends only the function it stands in, so the base SetUp can return here
    // after failing. Going on would use a root that may not exist.
    if (HasFatalFailure()) return;
    tooltips = new Vyr::TooltipSystem();
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    MakeTabs();
  }
  // Also called again inside a test to start from a fresh row: assigning the references lets go of
  // the former owner and row. Pointers to tabs of the former row must not be used afterwards.
  void MakeTabs() {
    owner = new Owner("owner");
    tabs = new DskGUITabs("tabs");
    tabs->SetEventId(kTabsEventId);
    tabs->SetPosition({100, 50, 0});
    tabs->SetSize({600, 80});
    owner->InsertObject(tabs.Get());
  }
  void TearDown() override {
    // The widgets go first, while the tooltip system and the base fixture's root are still there.
    // After a SetUp that stopped early the references are empty and the pointer is null, so each
    // step does nothing.
    owner.Reset();
    tabs.Reset();
    delete tooltips;
    DrawerFixture::TearDown();
  }
  // Returns a plain pointer to a tab that belongs to the row; it is good for as long as the tab
  // stays inserted. A width of -1 asks for a measured width, while 0 and above are taken as given.
  DskGUITabsTab* AddTab(const std::string& name, float width, int32_t eventId) {
    auto* tab = new DskGUITabsTab(name);
    tab->width = width;
    tab->eventId = eventId;
    tabs->InsertObject(tab, DskGUITabs::TABS, kAtTheEnd);
    return tab;
  }
  std::vector<Vyr::GUIRect> Rects() {
    std::vector<Vyr::GUIRect> out;
    // The row itself computes the rectangles, so they follow the present selection: the same tab
    // is 36 high when selected and 30 otherwise.
    tabs->ForEachTab({}, [&](DskGUITabsTab*, const Vyr::GUIRect& r) { out.push_back(r); });
    return out;
  }
  Vyr::InputState& Input() { return root->GetInputState(); }
  // A frame with the cursor at (x, y), the left button pressed this frame when `click`.
  void Frame(float x, float y, bool click, float dt = 0.016f) {
    // Clears the mark an earlier widget may have left, so that a non-zero value after the update
    // means the row took the mouse in this frame.
    Input().blocked = 0;
    Input().cursorX = static_cast<int32_t>(x);
    Input().cursorY = static_cast<int32_t>(y);
    Input().keys[1] = click ? Vyr::KEY_PRESSED | Vyr::KEY_HELD : 0;
    // The request mark outlives the update that set it. Without clearing it here, a later check
    // could see the request of an earlier frame.
    tooltips->requested = false;
    tabs->UpdateWidget(dt, {});
  }
  // Requests of the disabled tab (event id 3); the row asks for its own as any widget does.
  long TabRequests() const { return std::count(owner->tooltipRequests.begin(), owner->tooltipRequests.end(), 3); }
  size_t CountSprites(const std::vector<DrawerTest::Quad>& quads, int sprite) const {
    return QuadsOf(quads, sprite).size();
  }

  Vyr::TooltipSystem* tooltips = nullptr;
  Vyr::StrongRef<Owner> owner;
  Vyr::StrongRef<DskGUITabs> tabs;
};

TEST_F(TabsTest, WithoutTabsNothingIsDrawnOrReportedAndNoTabIsSelected) {
  // With no texture the row might draw nothing for that reason alone, and the empty quad list
  // below would prove nothing.
  ASSERT_NE(tabs->GetTexture(), nullptr);
  Frame(150, 120, true);
  EXPECT_EQ(tabs->GetSelectedTabEventId(), -1);
  EXPECT_TRUE(owner->activations.empty());
  device->ClearLog();
  tabs->RenderWidget(0, {}, 0);
  EXPECT_TRUE(Quads().empty());
  // The editor reads the selection through this property, which must give the same -1 as the
  // getter and must not be writable.
  Vyr::ValueProperty* id = DskGUITabs::StaticClass()->FindValueProperty("Selected tab event id");
  ASSERT_NE(id, nullptr);
  EXPECT_TRUE(id->IsReadOnly());
  EXPECT_EQ(id->GetText(tabs.Get()), "-1");
}

TEST_F(TabsTest, TabsRunFromTheLeftOffsetOnTheBaselineAndTheSelectedOneStandsTaller) {
  AddTab("a", 100, 1);
  AddTab("b", 120, 2);
  AddTab("c", 80, 3);
  Frame(0, 0, false);
  ASSERT_EQ(tabs->GetSelectedTabEventId(), 1) << "the first tab is selected at the first update";
  const std::vector<Vyr::GUIRect> r = Rects();
  ASSERT_EQ(r.size(), 3u);
  // The row's top 50 plus its height 80 gives the baseline at 130.
  const float x0 = 100, baseline = 130;
  // The first tab starts 20 in from the row's left edge and the gaps are 10 wide: 20 + 100 + 10 =
  // 130, then 130 + 120 + 10 = 260, and the last tab ends at 260 + 80 = 340.
  EXPECT_EQ(r[0].left, x0 + 20);
  EXPECT_EQ(r[1].left, x0 + 130);
  EXPECT_EQ(r[2].left, x0 + 260);
  EXPECT_EQ(r[2].right, x0 + 340);
  for (const Vyr::GUIRect& rect : r) EXPECT_EQ(rect.bottom, baseline);
  EXPECT_EQ(r[0].top, baseline - 36);
  EXPECT_EQ(r[1].top, baseline - 30);

  device->ClearLog();
  tabs->RenderWidget(0, {}, 0);
  const std::vector<DrawerTest::Quad> quads = Quads();
  const std::vector<DrawerTest::Quad> selected = QuadsOf(quads, DskGUITabs::SELECTED_BACKGROUND);
  const std::vector<DrawerTest::Quad> others = QuadsOf(quads, DskGUITabs::OTHER_BACKGROUND);
  ASSERT_EQ(selected.size(), 1u);
  ASSERT_EQ(others.size(), 2u);
  // Backgrounds are inset by 6 on the left, top and right.
  EXPECT_FLOAT_EQ(selected[0].Left(), x0 + 26);
  EXPECT_FLOAT_EQ(selected[0].Top(), baseline - 30);
  EXPECT_FLOAT_EQ(selected[0].Right(), x0 + 114);
  EXPECT_FLOAT_EQ(selected[0].Bottom(), baseline);
  EXPECT_FLOAT_EQ(others[0].Left(), x0 + 136);
  EXPECT_FLOAT_EQ(others[1].Left(), x0 + 266);
  // The baseline: both ends once, the middle from the left end to the selected tab and from it to
  // the right end.
  EXPECT_EQ(CountSprites(quads, DskGUITabs::BASELINE_LEFT), 1u);
  EXPECT_EQ(CountSprites(quads, DskGUITabs::BASELINE_RIGHT), 1u);
  const std::vector<DrawerTest::Quad> middle = QuadsOf(quads, DskGUITabs::BASELINE_MIDDLE);
  ASSERT_EQ(middle.size(), 2u);
  // The end pieces take 10 at each side, so the middle starts at 10 and stops at 600 - 10 = 590.
  // It is left out from 20 to 120, under the selected tab, which makes that tab look open towards
  // the page below.
  EXPECT_FLOAT_EQ(middle[0].Left(), x0 + 10);
  EXPECT_FLOAT_EQ(middle[0].Right(), x0 + 20);
  EXPECT_FLOAT_EQ(middle[1].Left(), x0 + 120);
  EXPECT_FLOAT_EQ(middle[1].Right(), x0 + 590);
  // Unselected sides stop above the baseline and fade: two pieces each side.
  EXPECT_EQ(CountSprites(quads, DskGUITabs::FRAME_LEFT), 1u + 2u * 2u);
}

TEST_F(TabsTest, AMeasuredTabIsItsLabelInTheFontOfItsStatePlusMarginsAndPaddings) {
  DskGUITabsTab* tab = AddTab("Options", -1, 1);
  tab->paddingLeft = 3;
  tab->paddingRight = 5;
  // No update has run, so no tab is selected yet and the label is measured in the inactive font.
  Vyr::Font* font = tabs->GetInactiveFont();
  ASSERT_NE(font, nullptr);
  Vyr::TextRect text;
  font->GetTextRect(text, 0, 0, "Options", 0, 0, nullptr);
  // 12 is the inset of 6 on both sides, 8 the two paddings 3 + 5.
  EXPECT_FLOAT_EQ(tabs->GetTabWidth(tab), text.right - text.left + 12 + 8);
  tab->width = 0;
  EXPECT_EQ(tabs->GetTabWidth(tab), 0.0f) << "a width of 0 is kept";
}

TEST_F(TabsTest, AClickSelectsAnotherEnabledTabOnceAndAlwaysTakesTheMouse) {
  struct Case {
    const char* what;
    int tab;  // clicked: 0 selected, 1 other enabled, 2 disabled
    bool selects;
    bool consumed;
  };
  // The disabled tab changes nothing and also leaves the mouse free, so a click there can still
  // reach something else. A click on the tab already selected is taken but sends no second
  // activation.
  const Case cases[] = {
      {"the selected tab again", 0, false, true},
      {"another tab", 1, true, true},
      {"a disabled tab", 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeTabs();
    DskGUITabsTab* tabsMade[] = {AddTab("a", 100, 1), AddTab("b", 100, 2), AddTab("c", 100, 3)};
    tabsMade[2]->enabled = false;
    // This update selects the first tab without telling the owner; the first case relies on that
    // when it expects no activations at all.
    Frame(0, 0, false);
    const Vyr::GUIRect r = Rects()[c.tab];
    // Aims 5 above the baseline, a height at which selected and unselected tabs are both hit.
    Frame((r.left + r.right) / 2, r.bottom - 5, true);
    EXPECT_EQ(tabs->GetSelectedTab(), c.selects ? tabsMade[c.tab] : tabsMade[0]);
    EXPECT_EQ(owner->activations, c.selects ? std::vector<int32_t>{kTabsEventId} : std::vector<int32_t>{});
    EXPECT_EQ(Input().blocked != 0, c.consumed);
  }
}

TEST_F(TabsTest, TakenInputNeitherHoversNorSelects) {
  AddTab("a", 100, 1);
  DskGUITabsTab* b = AddTab("b", 100, 2);
  Frame(0, 0, false);
  const Vyr::GUIRect r = Rects()[1];
  // Input is filled in by hand because Frame would reset the blocked mark that this test is about.
  Input().blocked = 1;
  Input().keys[1] = Vyr::KEY_PRESSED;
  Input().cursorX = static_cast<int32_t>(r.left + 10);
  Input().cursorY = static_cast<int32_t>(r.bottom - 5);
  tabs->UpdateWidget(0.1f, {});
  EXPECT_NE(tabs->GetSelectedTab(), b);
  EXPECT_EQ(b->GetHoverFactor(), 0.0f);
  EXPECT_TRUE(owner->activations.empty());
}

TEST_F(TabsTest, HoverGlowsAnEnabledTabAndFadesFasterThanItGrows) {
  AddTab("a", 100, 1);
  DskGUITabsTab* b = AddTab("b", 100, 2);
  DskGUITabsTab* c = AddTab("c", 100, 3);
  c->enabled = false;
  Frame(0, 0, false);
  const std::vector<Vyr::GUIRect> r = Rects();
  Frame(r[1].left + 10, r[1].bottom - 5, false, 0.25f);
  // The glow grows by 2 a second: 0.25 s gives 0.5, and a further second would give 2.5 but stops
  // at 1.
  EXPECT_FLOAT_EQ(b->GetHoverFactor(), 0.5f);
  Frame(r[1].left + 10, r[1].bottom - 5, false, 1.0f);
  EXPECT_FLOAT_EQ(b->GetHoverFactor(), 1.0f) << "kept at most 1";

  // A glowing tab draws its frame, background and label a second time, added.
  device->ClearLog();
  tabs->RenderWidget(0, {}, 0);
  EXPECT_EQ(CountSprites(Quads(), DskGUITabs::OTHER_BACKGROUND), 3u) << "two tabs, one of them twice";

  Frame(r[2].left + 10, r[2].bottom - 5, false, 0.1f);
  // Fading runs at 4 a second, twice the speed of growing: 1 - 0.1 * 4 = 0.6. Since the factor is
  // still above 0, the tab is drawn twice in the render below as well.
  EXPECT_FLOAT_EQ(b->GetHoverFactor(), 0.6f);
  EXPECT_EQ(c->GetHoverFactor(), 0.0f) << "a disabled tab never glows";
  device->ClearLog();
  tabs->RenderWidget(0, {}, 0);
  EXPECT_EQ(CountSprites(Quads(), DskGUITabs::OTHER_BACKGROUND), 3u);
}

TEST_F(TabsTest, TooltipsComeAfterTheDelayUnlessAParentAnswersAndAlsoForADisabledTab) {
  AddTab("a", 100, 1);
  DskGUITabsTab* c = AddTab("c", 100, 3);
  c->enabled = false;
  c->tooltipText = "Not yet";
  Frame(0, 0, false);
  const Vyr::GUIRect r = Rects()[1];
  const float delay = Vyr::IGUIDrawer::GetCurrent()->GetTooltipDelay();
  Frame(r.left + 10, r.bottom - 5, false, delay / 2);
  EXPECT_EQ(TabRequests(), 0);
  EXPECT_FALSE(tooltips->requested);
  // The timer adds up over frames: half the delay and then a whole one make 1.5 delays, which
  // passes the limit once.
  Frame(r.left + 10, r.bottom - 5, false, delay);
  EXPECT_EQ(TabRequests(), 1);
  ASSERT_TRUE(tooltips->requested);
  // The anchor is the middle of the tab, 16 above its top edge.
  EXPECT_EQ(tooltips->anchorX, static_cast<int>((r.left + r.right) / 2));
  EXPECT_EQ(tooltips->anchorY, static_cast<int>(r.top - 16));
  ASSERT_EQ(tooltips->tooltip->entries.size(), 1u);
  EXPECT_EQ(static_cast<Vyr::ToolTipText*>(tooltips->tooltip->entries[0])->text, "Not yet");

  owner->consumeTooltips = true;
  // The timer is kept while the cursor stays, so even this short frame asks again and the count
  // rises to 2.
  Frame(r.left + 10, r.bottom - 5, false);
  EXPECT_FALSE(tooltips->requested) << "a parent that answers shows its own";
  EXPECT_EQ(TabRequests(), 2);

  Frame(0, 0, false);
  EXPECT_EQ(c->GetTooltipTimer(), 0.0f);
}

TEST_F(TabsTest, ATabsContentIsDrawnInsideItAndTakesTheMouseWhereItIsDrawn) {
  AddTab("a", 100, 1);
  DskGUITabsTab* b = AddTab("b", 120, 2);
  b->paddingLeft = 4;
  Vyr::StrongRef<Vyr::GUIWidget> badge(new Vyr::GUIWidget("badge"));
  badge->SetSize({10, 10});
  // No delay, so the badge's own tooltip timing plays no part in this test.
  badge->SetCustomTooltipDelay(0);
  b->InsertObject(badge.Get(), DskGUITabsTab::CONTENT, kAtTheEnd);
  Frame(0, 0, false);
  const Vyr::GUIRect r = Rects()[1];
  // The content's origin: 6 in from the tab's left edge plus its padding, 6 below its top.
  const float x = r.left + 6 + 4, y = r.top + 6;
  Frame(x + 5, y + 5, false, 0.1f);
  EXPECT_GT(badge->GetHoverTime(), 0.0f);
  // Still inside the tab but left of and above the badge, whose hover time must drop back to 0.
  Frame(r.left + 2, r.top + 2, false, 0.1f);
  EXPECT_EQ(badge->GetHoverTime(), 0.0f);
}

TEST_F(TabsTest, ARemovedSelectedTabHandsTheSelectionToTheFirst) {
  DskGUITabsTab* a = AddTab("a", 100, 1);
  DskGUITabsTab* b = AddTab("b", 100, 2);
  // A selection made before the first update is kept; the first tab is chosen only when none is
  // selected.
  tabs->SetSelectedTab(b);
  Frame(0, 0, false);
  EXPECT_EQ(tabs->GetSelectedTab(), b);
  tabs->RemoveObject(b);
  // From here on b is compared with nothing and not read, since the row may have held its last
  // reference. The update finds no selection and takes the first tab.
  Frame(0, 0, false);
  EXPECT_EQ(tabs->GetSelectedTab(), a);
}

TEST_F(TabsTest, CopyingColoursGivesTheOtherTabsTheSelectedTabsNineAndNothingElse) {
  DskGUITabsTab* made[] = {AddTab("a", 100, 1), AddTab("b", 110, 2), AddTab("c", 120, 3)};
  // Nine consecutive values, 0x11223344 to 0x1122334C, so a copy that mixes up two colours shows a
  // wrong last digit.
  uint32_t value = 0x11223344u;
  for (Vyr::Color* colour :
       {&made[1]->activeBackground, &made[1]->inactiveBackground, &made[1]->disabledBackground,
        &made[1]->activeForeground, &made[1]->inactiveForeground, &made[1]->disabledForeground,
        &made[1]->activeFrame, &made[1]->inactiveFrame, &made[1]->disabledFrame})
    colour->argb = value++;
  Vyr::FunctionPropertyBase* copy = nullptr;
  for (Vyr::FunctionPropertyBase* f : DskGUITabs::StaticClass()->FunctionProperties())
    if (f->GetName() == "Copy colors to other tabs") copy = f;
  ASSERT_NE(copy, nullptr);
  copy->Invoke(tabs.Get());
  // No update has run and no tab was set, so the first call finds no selected tab and the colour
  // keeps its default.
  EXPECT_EQ(made[0]->activeFrame.argb, 0xffcdba92u) << "nothing without a selected tab";

  tabs->SetSelectedTab(made[1]);
  copy->Invoke(tabs.Get());
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(made[i]->activeBackground.argb, 0x11223344u);
    EXPECT_EQ(made[i]->disabledForeground.argb, 0x11223349u);
    EXPECT_EQ(made[i]->disabledFrame.argb, 0x1122334Cu);
    EXPECT_EQ(made[i]->label, i == 0 ? "a" : "c");
    EXPECT_EQ(made[i]->width, i == 0 ? 100 : 120);
    EXPECT_EQ(made[i]->eventId, i + 1);
  }
}

TEST_F(TabsTest, ATabKeepsEveryStoredPropertyButTheTooltipAndRefusesNewerRecords) {
  Vyr::StrongRef<DskGUITabsTab> tab(new DskGUITabsTab("tab"));
  EXPECT_EQ(tab->label, "tab") << "the label starts as the name";
  tab->label = "Heroes";
  tab->labelAlign = 1;
  tab->width = 133.5f;
  // Each colour gets a value of its own, so two fields swapped between writing and reading cannot
  // go unnoticed.
  tab->activeBackground.argb = 1, tab->inactiveBackground.argb = 2, tab->disabledBackground.argb = 3;
  tab->activeForeground.argb = 4, tab->inactiveForeground.argb = 5, tab->disabledForeground.argb = 6;
  tab->activeFrame.argb = 7, tab->inactiveFrame.argb = 8, tab->disabledFrame.argb = 9;
  tab->labelOffset = {2.5f, -3};
  tab->paddingLeft = 4, tab->paddingRight = 7;
  tab->enabled = false;
  tab->eventId = -12;
  tab->tooltipText = "tip";
  tab->tooltipFromTable = true;
  std::vector<uint8_t> bytes = VyrTest::WriteObjectRecord(*tab);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], 1) << "version 1";

  Vyr::StrongRef<DskGUITabsTab> loaded(new DskGUITabsTab("loaded"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*loaded, bytes));
  EXPECT_EQ(loaded->label, "Heroes");
  EXPECT_EQ(loaded->labelAlign, 1);
  EXPECT_EQ(loaded->width, 133.5f);
  EXPECT_EQ(loaded->activeBackground.argb, 1u);
  EXPECT_EQ(loaded->inactiveBackground.argb, 2u);
  EXPECT_EQ(loaded->disabledBackground.argb, 3u);
  EXPECT_EQ(loaded->activeForeground.argb, 4u);
  EXPECT_EQ(loaded->inactiveForeground.argb, 5u);
  EXPECT_EQ(loaded->disabledForeground.argb, 6u);
  EXPECT_EQ(loaded->activeFrame.argb, 7u);
  EXPECT_EQ(loaded->inactiveFrame.argb, 8u);
  EXPECT_EQ(loaded->disabledFrame.argb, 9u);
  EXPECT_EQ(loaded->labelOffset.x, 2.5f);
  EXPECT_EQ(loaded->labelOffset.y, -3.0f);
  EXPECT_EQ(loaded->paddingLeft, 4.0f);
  EXPECT_EQ(loaded->paddingRight, 7.0f);
  EXPECT_FALSE(loaded->enabled);
  EXPECT_EQ(loaded->eventId, -12);
  // The tooltip text and its table flag are not part of the record; the loaded tab keeps the
  // defaults of a new one.
  EXPECT_TRUE(loaded->tooltipText.empty());
  EXPECT_FALSE(loaded->tooltipFromTable);

  // The first byte is the version, and a number above the known one must make the read fail as a
  // whole.
  bytes[0] = 2;
  Vyr::StrongRef<DskGUITabsTab> newer(new DskGUITabsTab("newer"));
  EXPECT_FALSE(VyrTest::ReadObjectRecord(*newer, bytes));
}

TEST_F(TabsTest, ATabRowTreeKeepsItsTabsInOrderItsSizesAndFontsAndRefusesNewerRecords) {
  AddTab("first", 100, 1);
  DskGUITabsTab* second = AddTab("second", 90, 2);
  second->InsertObject(new Vyr::GUIWidget("badge"), DskGUITabsTab::CONTENT, kAtTheEnd);
  tabs->activeTabHeight = 40;
  tabs->inactiveTabHeight = 28;
  tabs->leftTabOffset = 5;
  tabs->spaceBetweenTabs = 2;
  const std::string activeName = tabs->GetActiveFont()->GetName();

  // The bytes are moved to a second file object, so reading does not depend on where the writer
  // left its own.
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  {
    Vyr::StrongRef<Vyr::VectorFile> written(new Vyr::VectorFile());
    Vyr::BasicSerializator writer(written.Get());
    ASSERT_TRUE(writer.SaveHierarchy(tabs.Get()));
    file->Bytes() = written->Bytes();
  }
  Vyr::BasicSerializator reader(file.Get());
  Vyr::StrongRef<DskGUITabs> loaded(Vyr::Cast<DskGUITabs>(reader.LoadHierarchy(nullptr, true, false)));
  ASSERT_NE(loaded.Get(), nullptr);
  // The loader hands over a reference of its own; it is given up here, after the StrongRef has
  // taken one.
  loaded->Release();
  ASSERT_EQ(loaded->Tabs().Members().size(), 2u);
  EXPECT_EQ(loaded->Tabs().Members().front()->label, "first");
  EXPECT_EQ(loaded->Tabs().Members().back()->Content().Members().size(), 1u);
  EXPECT_EQ(loaded->activeTabHeight, 40.0f);
  EXPECT_EQ(loaded->inactiveTabHeight, 28.0f);
  EXPECT_EQ(loaded->leftTabOffset, 5.0f);
  EXPECT_EQ(loaded->spaceBetweenTabs, 2.0f);
  EXPECT_EQ(loaded->GetActiveFont()->GetName(), activeName);

  // The widget's own record ends with the tabs' version, the two fonts, a word and four floats.
  std::vector<uint8_t> raw = VyrTest::WriteObjectRecord(*tabs);
  // The unchanged record is read first, which shows that the later refusal comes from the altered
  // byte alone.
  Vyr::StrongRef<DskGUITabs> check(new DskGUITabs("check"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*check, raw));
  // Counted from the end because the base widget's part before it may vary in length. With two
  // font names of 13 characters it is 1 + 18 + 18 + 4 + 16 = 57. A field added to the tabs' part
  // must be added here, or the wrong byte is changed.
  const size_t tail = 1 + (1 + 4 + activeName.size()) + (1 + 4 + tabs->GetInactiveFont()->GetName().size()) + 4 + 16;
  ASSERT_GT(raw.size(), tail);
  raw[raw.size() - tail] = 2;
  EXPECT_FALSE(VyrTest::ReadObjectRecord(*check, raw));
}

TEST_F(TabsTest, AStoredFontNameOnlyAsksTheFontManagerAndANullFontIsTheDebugFont) {
  tabs->SetActiveFont(nullptr);
  ASSERT_NE(tabs->GetActiveFont(), nullptr);
  EXPECT_EQ(tabs->GetActiveFont()->GetName(), Vyr::FontManager::kDebugFontName);
  // Both fonts now have the debug name, so it is sure to be in the record for the search below.
  tabs->SetInactiveFont(Vyr::FontManager::Get()->GetFont(Vyr::FontManager::kDebugFontName, false));
  std::vector<uint8_t> raw = VyrTest::WriteObjectRecord(*tabs);
  // Name a font no package has: the manager answers with its fallback, nothing else is opened.
  const std::string debug = Vyr::FontManager::kDebugFontName;
  auto at = std::search(raw.begin(), raw.end(), debug.begin(), debug.end());
  ASSERT_NE(at, raw.end());
  std::string missing = "nofont_xx.vyr";
  // The name is overwritten in place. With another length it would no longer match the length
  // stored before it, and the read would fail for the wrong reason.
  ASSERT_EQ(missing.size(), debug.size());
  std::copy(missing.begin(), missing.end(), at);
  Vyr::StrongRef<DskGUITabs> loaded(new DskGUITabs("loaded"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*loaded, raw));
  ASSERT_NE(loaded->GetActiveFont(), nullptr);
  EXPECT_EQ(loaded->GetActiveFont()->GetName(), Vyr::FontManager::kDebugFontName);
}

}  // namespace
