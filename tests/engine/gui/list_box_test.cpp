// List boxes driven frame by frame: clicks with the focus, right clicks, the wheel, double clicks,
// navigation keys (also on an empty list), height snapping and the scroll bar layout.
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "tests/engine/gui/gui_fixture.h"

namespace GuiTest {
namespace {

using Vyr::GUIListbox;
using Vyr::Point3D;

class ListboxTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    font = new RecordingFont();  // 16 high: rows of 24 pixels
    font->AddRef();
    list = new GUIListbox("list", {0, 0, 0}, {200, 96});
    list->AddRef();
    list->SetFont(font);
    list->SetSize({200, 96});  // four whole rows, five counted as visible
    events.LinkChild(list, 0, false);
  }
  void TearDown() override {
    events.UnlinkChild(list, 0);
    list->Release();
    font->Release();
    GuiFixture::TearDown();
  }
  void Fill(int count) {
    for (int i = 0; i < count; ++i) list->AddItem(std::to_string(i).c_str(), nullptr, static_cast<uint32_t>(i));
  }
  void Frame(int x = 50, int y = 30) {
    MoveCursor(x, y);
    list->UpdateWidget(0.1f, {});
    EndFrame(0.1f);
  }
  void Key(int key) {
    Press(key);
    Frame(600, 600);
    Release(key);
  }
  void Click(int x, int y, int button = 1) {
    MoveCursor(x, y);
    Press(button);
    Frame(x, y);
    Release(button);
  }
  uint32_t Shown() { return list->GetScrollbar()->GetStoredPos(); }

  RecordingFont* font = nullptr;
  GUIListbox* list = nullptr;
  EventLog events;
};

TEST_F(ListboxTest, HeightSnapsToWholeRowsAndScrollbarFollows) {
  EXPECT_FLOAT_EQ(list->GetSize().y, 96);
  EXPECT_EQ(list->GetVisibleRows(), 5u);
  font->SetFontHeight(15);  // rows of 22
  list->SetSize({200, 100});
  EXPECT_FLOAT_EQ(list->GetSize().y, 110);
  list->SetSize({200, 3});
  EXPECT_FLOAT_EQ(list->GetSize().y, 22);
  font->SetFontHeight(16);
  list->SetSize({200, 96});

  Vyr::GUIScrollbar* bar = list->GetScrollbar();
  list->SetPosition({10, 20, 0});
  EXPECT_EQ(bar->GetPosition().x, 10 + 200 - 18);
  EXPECT_EQ(bar->GetPosition().y, 22);
  EXPECT_EQ(bar->GetSize().x, 92);
  EXPECT_EQ(bar->GetSize().y, 16);
  Fill(3);
  EXPECT_FALSE(bar->IsEnabled());
  Fill(7);
  EXPECT_TRUE(bar->IsEnabled());
  EXPECT_EQ(bar->GetResolution(), 10u);
  EXPECT_EQ(bar->GetDisplayed(), 5u);
  // Adding a row brings a scrolled list back to its first row.
  bar->SetScrollPos(4);
  list->AddItem("more", "x", 1);
  EXPECT_EQ(Shown(), 0u);
  list->ClearItems();
  EXPECT_EQ(list->GetSelected(), -1);
  EXPECT_FALSE(bar->IsEnabled());
}

TEST_F(ListboxTest, ClicksSelectOnlyWithTheFocus) {
  Fill(10);
  // Another widget holds the focus: the first click moves it and selects nothing.
  auto* other = new GUIListbox("other");
  other->AddRef();
  Vyr::GUIWidget::SetFocus(other);
  Click(50, 30);
  EXPECT_EQ(list->GetSelected(), -1);
  EXPECT_TRUE(Vyr::GUIWidget::HasFocus(list));
  Click(50, 30);
  EXPECT_EQ(list->GetSelected(), 1);
  EXPECT_EQ(events.Count(&Vyr::GUIEventSelectionChanged), 1u);
  Click(50, 40);  // the same row again
  EXPECT_EQ(events.Count(&Vyr::GUIEventSelectionChanged), 1u);
  Click(50, 60, 2);
  EXPECT_EQ(list->GetSelected(), 2);
  EXPECT_EQ(events.Count(&Vyr::GUIEventRightClicked), 1u);
  Click(50, 60, 2);
  EXPECT_EQ(events.Count(&Vyr::GUIEventRightClicked), 1u);
  // The scroll bar's strip and rows past the end select nothing.
  Click(190, 30);
  EXPECT_EQ(list->GetSelected(), 2);
  Vyr::GUIWidget::SetFocus(nullptr);
  other->Release();
}

TEST_F(ListboxTest, WheelScrollsLongListsOnly) {
  Fill(3);
  Input().wheel = -2;
  Frame();
  EXPECT_EQ(Shown(), 0u);
  Fill(7);
  Input().wheel = -2;
  Frame();
  EXPECT_EQ(Shown(), 2u);
  EXPECT_EQ(list->GetSelected(), -1);
  Input().wheel = 5;
  Frame();
  EXPECT_EQ(Shown(), 0u);
  Input().wheel = -20;
  Frame();
  EXPECT_EQ(Shown(), 5u);
  Input().wheel = -2;
  Frame(600, 600);
  EXPECT_EQ(Shown(), 5u);
}

TEST_F(ListboxTest, DoubleClickActivates) {
  Fill(3);
  Click(50, 30);
  Frame();
  Click(50, 30);
  EXPECT_EQ(events.Count(&Vyr::GUIEventActivated), 1u);
  list->SetEnabled(false);
  Frame();
  Click(50, 30);
  Frame();
  Click(50, 30);
  EXPECT_EQ(events.Count(&Vyr::GUIEventActivated), 1u);
}

TEST_F(ListboxTest, NavigationKeys) {
  Fill(10);
  Vyr::GUIWidget::SetFocus(list);
  Key(40);  // Down from none
  EXPECT_EQ(list->GetSelected(), 0);
  Key(38);  // Up stays on the first row
  EXPECT_EQ(list->GetSelected(), 0);
  for (int i = 0; i < 5; ++i) Key(40);
  EXPECT_EQ(list->GetSelected(), 5);
  EXPECT_EQ(Shown(), 1u);
  Key(35);  // End
  EXPECT_EQ(list->GetSelected(), 9);
  EXPECT_EQ(Shown(), 5u);
  Key(33);  // Page Up
  EXPECT_EQ(list->GetSelected(), 4);
  EXPECT_EQ(Shown(), 4u);
  Key(34);  // Page Down
  EXPECT_EQ(list->GetSelected(), 9);
  EXPECT_EQ(Shown(), 5u);
  Key(36);  // Home
  EXPECT_EQ(list->GetSelected(), 0);
  EXPECT_EQ(Shown(), 0u);
  Key(13);
  EXPECT_EQ(events.Count(&Vyr::GUIEventActivated), 1u);
  EXPECT_EQ(events.Count(&Vyr::GUIEventSelectionChanged), 11u);

  // Without the focus the keys do nothing.
  Vyr::GUIWidget::SetFocus(nullptr);
  Key(40);
  EXPECT_EQ(list->GetSelected(), 0);
}

TEST_F(ListboxTest, KeysOnEmptyAndShortLists) {
  Vyr::GUIWidget::SetFocus(list);
  for (int key : {38, 40, 33, 34, 37, 39, 36, 35}) {
    Key(key);
    EXPECT_EQ(list->GetSelected(), -1) << key;
  }
  EXPECT_EQ(events.Count(&Vyr::GUIEventSelectionChanged), 0u);
  // All rows fit: paging and End keep the first row at the top.
  Fill(3);
  for (int key : {34, 39, 35}) {
    Key(key);
    EXPECT_EQ(list->GetSelected(), 2) << key;
    EXPECT_EQ(Shown(), 0u) << key;
  }
}

}  // namespace
}  // namespace GuiTest
