// The outfit list on its own: when its scrollbar shows, which clicks choose an item, the gamepad
// keeping the selection in view and the wheel's scrolling.
#include "game/screens/characters/outfit_list.h"
#include "game/screens/characters/outfit_list_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/storage/root.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using Vyr::StrongRef;

// Builds the list without a character create screen around it, with a view 100 high. Items are 35
// high, so two of them (70) fit and a third (105) overflows.
class OutfitListTest : public GuiTest::GuiFixture {
 protected:
  static constexpr float kViewHeight = 100;

  void SetUp() override {
    GuiFixture::SetUp();
    if (HasFatalFailure()) return;
    outfits = new DskOutfitList("Outfit");
    outfits->SetSize({300, kViewHeight});
    outfits->InsertObject(new OrvWidgetList("Outfit list", {0, 0, 0}, 280, kViewHeight), Vyr::GUIWidget::WIDGETS, 1);
    outfits->InsertObject(new Vyr::GUIScrollbar("Scroll", {286, 0, 0}, {kViewHeight, 14}), Vyr::GUIWidget::WIDGETS,
                          1);
    // The controls are bound only after the list and the scrollbar have been inserted, as binding
    // has to find them among the children.
    outfits->BindControls();
  }
  void TearDown() override {
    outfits.Reset();
    GuiFixture::TearDown();
  }
  // Items named "look 0" ... in order; the first is the selection.
  std::vector<DskOutfitListItem*> Fill(int count) {
    // Numbering and selection start afresh on each call, so a second call without ClearLooks adds
    // another selected "look 0". Tests that check the selection fill the list once. The result
    // holds all items, not just the new ones.
    for (int i = 0; i < count; ++i) {
      StrongRef<DskOutfitListItem> item(new DskOutfitListItem("Outfit List Item Section"));
      item->SetLookName("look " + std::to_string(i));
      item->selected = i == 0;
      outfits->AddOutfitListItem(item.Get());
    }
    return outfits->GetItems();
  }
  bool ScrollbarShown() {
    // The bar counts as shown while it is among the outfit list's children, so hiding it means
    // taking it out of that group.
    return outfits->FindObject("Scroll", Vyr::GUIScrollbar::StaticClass(), Vyr::GUIWidget::WIDGETS) != nullptr;
  }
  static int ClickOn(DskOutfitList* list, Vyr::Object* item) {
    // The clicked item travels as the event's sender, which is how the list learns which item was
    // meant.
    Vyr::Event click(&DskOutfitItemClickedEvent, 0, item);
    return list->ProcessEvent(&click);
  }
  std::string Selected() {
    DskOutfitListItem* item = outfits->GetSelectedItem();
    return item ? item->GetLookName() : "";
  }

  StrongRef<DskOutfitList> outfits;
};

TEST_F(OutfitListTest, TheScrollbarShowsOnlyWhileTheItemsOverflowTheView) {
  std::vector<DskOutfitListItem*> items = Fill(2);
  EXPECT_EQ(items[0]->GetSize().x, 300.0f) << "sized to the outfit list's width";
  EXPECT_EQ(items[0]->GetSize().y, DskOutfitListItem::kHeight);
  EXPECT_FALSE(outfits->IsScrollingOn());
  EXPECT_FALSE(ScrollbarShown());
  Fill(1);  // 105 of content in a view of 100
  EXPECT_TRUE(outfits->IsScrollingOn());
  EXPECT_TRUE(ScrollbarShown());
  EXPECT_EQ(outfits->GetScrollbar()->GetDisplayed(), static_cast<uint32_t>(kViewHeight));
  // The bar's range is the content's height, 3 x 35 = 105, and its displayed part the view's 100,
  // which leaves 5 to scroll.
  EXPECT_EQ(outfits->GetScrollbar()->GetResolution(), 105u);
  // Going from three items to one checks that the bar is also taken away again, not just added
  // when needed.
  outfits->ClearLooks();
  EXPECT_TRUE(outfits->GetItems().empty());
  Fill(1);
  EXPECT_FALSE(outfits->IsScrollingOn());
  EXPECT_FALSE(ScrollbarShown());
}

TEST_F(OutfitListTest, OnlyAClickOnAnUnselectedVisibleItemChoosesIt) {
  std::vector<DskOutfitListItem*> items = Fill(5);  // tops at 0, 35, ... 140
  OrvWidgetList* list = outfits->GetList();
  EXPECT_EQ(ClickOn(outfits.Get(), items[0]), 0);
  EXPECT_EQ(Selected(), "look 0");
  // Scrolled by 40: the first item's top is at -40, the fifth's at 100, the view's bottom.
  list->SetContentOffset(-40);
  // At offset -40 the first item spans -40 to -5 and the fifth starts at exactly 100. Merely
  // touching the view's edge therefore counts as out of view.
  for (int hidden : {0, 4}) {
    ClickOn(outfits.Get(), items[static_cast<size_t>(hidden)]);
    EXPECT_EQ(Selected(), "look 0") << "item " << hidden << " is out of view";
  }
  log->Clear();
  ClickOn(outfits.Get(), items[3]);  // top at 65
  EXPECT_EQ(Selected(), "look 3");
  EXPECT_FALSE(items[0]->selected);
  // This message shows that the choice was carried through to the town widget's update, which
  // finds no create screen in this test. The log was cleared just before, so it belongs to this
  // click.
  EXPECT_TRUE(log->Contains("Missing character create screen, can't update town widget"));
  // Scrolled by 10, the first item still shows its lower part.
  list->SetContentOffset(-10);
  // The first item now spans -10 to 25, and a partly visible item can be chosen.
  ClickOn(outfits.Get(), items[0]);
  EXPECT_EQ(Selected(), "look 0");
  // A click event from something else only logs.
  StrongRef<Vyr::GUIWidget> stranger(new Vyr::GUIWidget("stranger"));
  EXPECT_EQ(ClickOn(outfits.Get(), stranger.Get()), 0);
  EXPECT_TRUE(log->Contains("list item event sent by sth else than list item"));
  EXPECT_EQ(Selected(), "look 0");
}

TEST_F(OutfitListTest, AMouseClickOnAnItemTellsTheList) {
  std::vector<DskOutfitListItem*> items = Fill(2);
  Vyr::Point3D<float> at = items[1]->GetAbsolutePosition();
  MoveCursor(static_cast<int>(at.x + 20), static_cast<int>(at.y + 10));
  Press();
  outfits->UpdateWidget(0.016, {0, 0, 0});
  EXPECT_EQ(Selected(), "look 1");
  EXPECT_EQ(items[1]->GetBackground()->GetSpriteId(), DskOutfitListItem::kPlainSprite) << "drawn next frame";
  EndFrame();
  // The click changes the selection during the first update, but the sprites follow only in the
  // next one, so a second frame is needed before they can be checked.
  outfits->UpdateWidget(0.016, {0, 0, 0});
  EXPECT_EQ(items[1]->GetBackground()->GetSpriteId(), DskOutfitListItem::kSelectedBackgroundSprite);
  EXPECT_EQ(items[1]->GetHoverSprite()->GetSpriteId(), DskOutfitListItem::kSelectedHoverSprite);
  EXPECT_EQ(items[0]->GetHoverSprite()->GetSpriteId(), DskOutfitListItem::kPlainSprite);
}

TEST_F(OutfitListTest, TheGamepadMovesTheSelectionAndKeepsItInView) {
  std::vector<DskOutfitListItem*> items = Fill(5);
  outfits->MoveSelection(-1);
  EXPECT_EQ(Selected(), "look 0") << "clamped to the first";
  outfits->MoveSelection(9);
  EXPECT_EQ(Selected(), "look 4") << "clamped to the last";
  // The pointer is moved far off the list, so that hovering cannot take part in what the pad does.
  MoveCursor(2000, 2000);
  Vyr::Root::Get()->GetInputState().padMode = 1;
  outfits->UpdateWidget(0.016, {0, 0, 0});
  // The fifth item spans 140 to 175: its bottom meets the view's bottom.
  EXPECT_EQ(outfits->GetList()->GetContentOffset(), -(175.0f - kViewHeight));
  outfits->MoveSelection(-4);
  // Moving the selection and scrolling are separate steps: the offset is checked after an update
  // in pad mode. From the fifth item, -4 leads back to the first, whose top is at 0.
  outfits->UpdateWidget(0.016, {0, 0, 0});
  EXPECT_EQ(outfits->GetList()->GetContentOffset(), 0.0f);
  Vyr::Root::Get()->GetInputState().padMode = 0;
  // With no item selected there is no place to move from, so the move must not pick one by itself.
  for (DskOutfitListItem* item : items) item->selected = false;
  outfits->MoveSelection(1);
  EXPECT_EQ(Selected(), "") << "nothing moves without a selection";
}

TEST_F(OutfitListTest, TheWheelScrollsByTimeAndStopsAtBothEnds) {
  Fill(5);  // 175 of content: the position runs from 0 to 75
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  input.wheel = -1;
  outfits->UpdateWidget(0.01, {0, 0, 0});
  EXPECT_EQ(outfits->GetScrollbar()->GetStoredPos(), 20u) << "2000 x 0.01 s x one notch";
  EXPECT_EQ(outfits->GetList()->GetContentOffset(), -20.0f);
  EXPECT_TRUE(input.blocked) << "the pointer over the list takes the frame's input";
  // The earlier frame is ended first, because its update left the input blocked. The wheel is set
  // after that, so the update sees exactly this notch.
  auto wheelFrame = [&](float notches, float seconds) {
    EndFrame();
    input.wheel = notches;
    outfits->UpdateWidget(seconds, {0, 0, 0});
  };
  // 2000 x 0.1 s asks for 200 more from position 20, but the end is at 175 - 100 = 75.
  wheelFrame(-1, 0.1f);
  EXPECT_EQ(outfits->GetScrollbar()->GetStoredPos(), 75u);
  // From 75 the same 200 upwards would lead below zero. The position is unsigned, so a missing
  // clamp would show as a huge number here.
  wheelFrame(1, 0.1f);
  EXPECT_EQ(outfits->GetScrollbar()->GetStoredPos(), 0u);
  EXPECT_EQ(outfits->GetList()->GetContentOffset(), 0.0f);
  input.wheel = 0;
}

}  // namespace
