// The save-slot frame and its list on their own: selecting by the mouse, the events that reach the
// screen, scrolling by the wheel and the items in and out of view.
#include "game/screens/characters/select_character_frame.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

#include "dungeon/gui/widgets/gui_sprite_param.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "game/screens/characters/character_select_list_item_widget.h"
#include "tests/game/screens/characters/character_select_fixture.h"

namespace {

using CharacterSelectTest::Fixture;
using CharacterSelectTest::Recorder;

// Holds a single-player frame inside a recorder that stands for the screen, so events the frame
// passes upwards can be counted. Time and input advance only through Step.
class SelectCharacterFrameTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    if (HasFatalFailure()) return;
    recorder = new Recorder();
    frame = new DskSelectCharacterFrame("Character select frame", DskSelectCharacterFrame::SINGLE_PLAYER_MODE);
    frame->SetPosition({0, 0, 0});
    recorder->InsertObject(frame.Get(), 0);
  }
  void TearDown() override {
    // The list is emptied before the frame goes, and the heroes are released after both, so no
    // item is left showing a hero that is gone.
    if (frame) frame->GetList()->Clear();
    frame.Reset();
    recorder.Reset();
    heroes.clear();
    Fixture::TearDown();
  }
  void Add(size_t count) {
    for (size_t i = 0; i < count; ++i) {
      // The number comes from the heroes added so far, so it goes on from 1 without repeats even
      // over several calls. heroes[i] belongs to item i, and the first hero added becomes the
      // selected one.
      heroes.push_back(Hero(static_cast<int32_t>(heroes.size()) + 1));
      frame->AddCharacter(heroes.back().Get());
    }
  }
  void Step(float dt = 0.05f) {
    frame->UpdateWidget(dt, {0, 0, 0});
    frame->RenderWidget(dt, {0, 0, 0}, 0);
    // The input state is updated last, so keys and wheel set before a Step are seen by the widgets
    // first. This also uses up the wheel: a notch has to be set again for every Step that should
    // scroll.
    root->GetInputState().Update(dt);
  }
  void Settle() {
    // Ten frames of 0.3 s make 3 seconds, time for items still moving to come to rest before a
    // test clicks or measures them.
    for (int i = 0; i < 10; ++i) Step(0.3f);
  }
  void Click(Vyr::GUIWidget* widget) {
    // The middle is taken once, before the pointer moves, so the widget must already be at rest.
    // Moving, pressing and releasing get a frame each, so the widget is hovered before the button
    // goes down.
    Vyr::Point3D<float> at = Middle(widget);
    root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, static_cast<int>(at.x), static_cast<int>(at.y));
    Step(0.01f);
    root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, 1, 0);
    Step(0.01f);
    root->OnAppEvent(Vyr::Root::APP_KEY_UP, 1, 0);
    Step(0.01f);
  }
  std::vector<DskCharacterSelectListItemWidget*> Items() { return frame->GetList()->Items(); }
  std::vector<float> Ys() {
    std::vector<float> ys;
    for (DskCharacterSelectListItemWidget* item : Items()) ys.push_back(item->GetPosition().y);
    return ys;
  }

  Vyr::StrongRef<Recorder> recorder;
  Vyr::StrongRef<DskSelectCharacterFrame> frame;
  std::vector<Vyr::StrongRef<DskCharacterInstanceSingle>> heroes;
};

TEST_F(SelectCharacterFrameTest, ClickingAnotherHeroMovesTheSelectionAndTellsTheScreenOnce) {
  Add(3);
  Settle();
  std::vector<DskCharacterSelectListItemWidget*> items = Items();
  ASSERT_EQ(items.size(), 3u);
  ASSERT_TRUE(items[0]->IsSelected());
  for (DskCharacterSelectListItemWidget* item : items) EXPECT_TRUE(item->IsInView());

  Click(items[1]);
  ASSERT_EQ(recorder->Count(&DskCharacterSelectedEvent), 1u);
  // The event that reaches the screen names the hero as its sender, not the clicked item, so the
  // screen need not know about list items.
  EXPECT_EQ(recorder->LastSender(&DskCharacterSelectedEvent), heroes[1].Get());
  EXPECT_FALSE(items[0]->IsSelected());
  EXPECT_TRUE(items[1]->IsSelected());
  EXPECT_EQ(frame->GetList()->GetSelectedCharacter(), heroes[1].Get());
  // The pointer still rests on the second item after the click, so that one is highlighted, while
  // the first has lost its colour completely.
  EXPECT_EQ(items[1]->GetInteractionFrame()->GetColor().argb, DskCharacterSelectListItemWidget::kHighlightColor);
  EXPECT_EQ(items[0]->GetInteractionFrame()->GetColor().argb, 0u);
  EXPECT_EQ(items[1]->GetLeftSelected()->GetColor().a(), 255);

  // The selected item again: nothing.
  Click(items[1]);
  EXPECT_EQ(recorder->Count(&DskCharacterSelectedEvent), 1u);
}

TEST_F(SelectCharacterFrameTest, AnItemOutOfViewIsNeitherHighlightedNorClicked) {
  Add(3);
  Settle();
  DskCharacterSelectListItemWidget* item = Items()[2];
  // Three items fit the list, so this one really lies under the pointer. Only the flag set by hand
  // can keep the click from it.
  item->SetInView(false);
  Click(item);
  EXPECT_FALSE(item->IsHighlighted());
  EXPECT_FALSE(item->IsSelected());
  EXPECT_EQ(recorder->Count(&DskCharacterSelectedEvent), 0u);
}

// A sprite of the item drawn in the frame's top layer would escape the list's clip: its sprite
// parameter, however deep, is on only while the item is in view; a parameter under a widget that is
// no sprite is left alone.
TEST_F(SelectCharacterFrameTest, AnItemOutOfViewSwitchesOffItsSpritesParameters) {
  Add(1);
  DskCharacterSelectListItemWidget* item = Items()[0];
  auto* holder = new Vyr::GUIWidget("holder");
  auto* sprite = new Vyr::GUISpriteWidget("deep sprite");
  auto* spriteParam = new EmwGUISpriteParam("param");
  auto* plain = new Vyr::GUIWidget("plain");
  auto* plainParam = new EmwGUISpriteParam("param");
  // Two branches under one holder: a parameter beneath a sprite and one beneath a plain widget.
  // Both sit below the item's direct children, so the switching has to search the whole tree.
  sprite->InsertObject(spriteParam);
  plain->InsertObject(plainParam);
  holder->InsertObject(sprite);
  holder->InsertObject(plain);
  item->InsertObject(holder);
  plainParam->above = true;
  // The last round repeats false after true, so the parameter is seen going off, on and off again,
  // not just keeping its starting value.
  for (bool inView : {false, true, false}) {
    SCOPED_TRACE(inView);
    item->SetInView(inView);
    EXPECT_EQ(spriteParam->above, inView);
    EXPECT_TRUE(plainParam->above);
  }
}

TEST_F(SelectCharacterFrameTest, ASelectionEventFromSomethingElseIsLoggedAndIgnored) {
  Add(2);
  Vyr::StrongRef<Vyr::GUIWidget> stranger(new Vyr::GUIWidget("stranger"));
  Vyr::Event event(&DskCharacterSelectedEvent, 0, stranger.Get());
  // The event counts as handled although it is ignored. The first hero stays selected and nothing
  // is passed on to the screen.
  EXPECT_EQ(frame->GetList()->ProcessEvent(&event), 0);
  EXPECT_TRUE(log->Contains(
      "DskCharacterSelectListWidget -> Logic error: list item event sent by sth else than list item"));
  EXPECT_TRUE(Items()[0]->IsSelected());
  EXPECT_TRUE(recorder->events.empty());
}

TEST_F(SelectCharacterFrameTest, TheCreateButtonAsksTheScreenForANewHero) {
  Settle();
  Click(frame->GetCreateButton());
  EXPECT_EQ(recorder->Count(&DskCreateCharacterRequestedEvent), 1u);
}

TEST_F(SelectCharacterFrameTest, TheWheelScrollsWithinTheEndsAndResetGoesBackToTheTop) {
  Add(12);
  Settle();
  const float step = Items()[0]->GetSize().y + DskSelectCharacterFrame::kItemSpacing;
  const float list = frame->GetList()->GetSize().y;
  // The rest of the test has a meaning only if twelve items are higher than the list, so it stops
  // here if the layout ever makes them fit.
  ASSERT_GT(12 * step, list);
  Vyr::GUIScrollbar* bar = frame->GetScrollbar();
  // This bar is shown and hidden by its x position, not by being taken out of the frame.
  EXPECT_EQ(bar->GetPosition().x, DskSelectCharacterFrame::kScrollbarShownX);
  // The content height counts a full step for each item, so the spacing after the last one is
  // included.
  EXPECT_EQ(bar->GetResolution(), static_cast<uint32_t>(12 * step));
  EXPECT_EQ(bar->GetDisplayed(), static_cast<uint32_t>(list));
  EXPECT_FALSE(Items()[11]->IsInView());

  // One notch down for 0.05 s: 100 further down.
  root->GetInputState().wheel = -1;
  Step(0.05f);
  EXPECT_EQ(bar->GetStoredPos(), 100u);
  // The bar's position jumps at once, but the items follow over later frames. Two seconds of steps
  // let them arrive, and since the wheel was used up the position stays at 100.
  for (int i = 0; i < 40; ++i) Step(0.05f);
  std::vector<float> ys = Ys();
  EXPECT_EQ(ys[0], -100);
  EXPECT_EQ(ys[1], -100 + step);
  EXPECT_FALSE(Items()[0]->IsInView());

  // Never past the end.
  for (int i = 0; i < 5; ++i) {
    root->GetInputState().wheel = -1;
    Step(0.05f);
  }
  // The furthest position shows the last part of the content at the list's bottom. Further notches
  // must leave the bar exactly there.
  const uint32_t end = static_cast<uint32_t>(12 * step - list);
  EXPECT_EQ(bar->GetStoredPos(), end);
  for (int i = 0; i < 40; ++i) Step(0.05f);
  EXPECT_EQ(Ys()[0], -static_cast<float>(end));
  EXPECT_TRUE(Items()[11]->IsInView());

  frame->ResetScroll();
  // After a reset a single frame is enough for the items to be back at the top, unlike the gradual
  // movement after the wheel.
  Step();
  EXPECT_EQ(bar->GetScrollPos(), 0u);
  EXPECT_EQ(Ys()[0], 0);
  EXPECT_TRUE(Items()[0]->IsInView());

  // Nor past the top.
  root->GetInputState().wheel = 3;
  Step(0.05f);
  EXPECT_EQ(bar->GetStoredPos(), 0u);
}

TEST_F(SelectCharacterFrameTest, ThePadScrollsAHighlightedHeroIntoView) {
  Add(12);
  const float step = Items()[0]->GetSize().y + DskSelectCharacterFrame::kItemSpacing;
  const float list = frame->GetList()->GetSize().y;
  // The first hero is selected as soon as it is added, but that does not highlight it. There is no
  // index until SelectCharacter is called.
  EXPECT_FALSE(frame->GetHighlightedIndex().has_value());
  frame->GetList()->SelectCharacter(heroes[9].Get());
  ASSERT_EQ(frame->GetHighlightedIndex(), std::optional<int32_t>(9));
  frame->ScrollToHighlighted();
  const float bottom = 9 * step + Items()[9]->GetSize().y;
  // Scrolling leaves 80 below the item's bottom edge. If a step were 100, an item 90 high and the
  // list 500, the tenth item's bottom would be 990 and the position 990 + 70 - 500 + 10 = 570.
  EXPECT_EQ(frame->GetScrollbar()->GetStoredPos(), static_cast<uint32_t>(bottom + 70 - list + 10));
  // The last one: no further than the end.
  frame->GetList()->SelectCharacter(heroes[11].Get());
  frame->ScrollToHighlighted();
  // With the same sample numbers the last item's bottom is 1190, which would ask for 770, but the
  // content ends at 1200 - 500 = 700. The position is held to that.
  EXPECT_EQ(frame->GetScrollbar()->GetStoredPos(), static_cast<uint32_t>(12 * step - list));
  EXPECT_FALSE(Items()[9]->IsHighlighted());
}

TEST_F(SelectCharacterFrameTest, AnEmptyListParksTheScrollBar) {
  frame->UpdateScrollbar();
  EXPECT_EQ(frame->ContentHeight(), 0);
  EXPECT_EQ(frame->GetScrollbar()->GetPosition().x, DskSelectCharacterFrame::kScrollbarHiddenX);
  Add(1);
  // One hero is added first, so there is a selection to lose. Clearing must forget it as well as
  // the items.
  frame->GetList()->Clear();
  frame->UpdateScrollbar();
  EXPECT_EQ(frame->GetScrollbar()->GetScrollPos(), 0u);
  EXPECT_EQ(frame->GetList()->GetSelectedCharacter(), nullptr);
}

}  // namespace

namespace {

TEST_F(SelectCharacterFrameTest, SelectAllChecksTheUsableUnselectedHeroesOfTheCoopList) {
  Vyr::StrongRef<DskSelectCharacterFrame> coop(
      new DskSelectCharacterFrame("Character select frame", DskSelectCharacterFrame::COOP_MODE));
  recorder->InsertObject(coop.Get(), 0);
  // The heroes are held here while the list shows them, and the list is cleared at the end of the
  // test before these references go.
  std::vector<Vyr::StrongRef<DskCharacterInstanceSingle>> kept;
  for (int i = 0; i < 4; ++i) kept.push_back(Hero(i + 1));
  // Four heroes for four outcomes: the first is selected, the second is free to be checked, the
  // third has a pending location state and the fourth counts as legacy. The last two must never be
  // checked.
  kept[2]->locationState.pending = 1;
  kept[3]->earlierEndless = true;
  for (const auto& hero : kept) coop->AddCharacter(hero.Get());
  std::vector<DskCharacterSelectListItemWidget*> items = coop->GetList()->Items();
  ASSERT_EQ(items.size(), 4u);
  ASSERT_TRUE(items[0]->IsSelected());
  // The checkboxes' tooltips show their texts, not their string ids.
  coop->GetList()->UpdateCheckboxTooltips();
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  EXPECT_EQ(items[0]->GetCheckbox()->GetDisplayTooltip(), strings.GetString("char_list_chkbx_sel_ttip"));
  EXPECT_EQ(items[1]->GetCheckbox()->GetDisplayTooltip(), strings.GetString("char_list_chkbx_ttip"));
  for (bool all : {true, false}) {
    SCOPED_TRACE(all);
    recorder->events.clear();
    // The box is set before the event is sent, because the frame reads from it whether to check or
    // uncheck.
    coop->GetSelectAllCheckbox()->SetChecked(all);
    Vyr::Event toggled(&Vyr::GUIEventActivated, DskSelectCharacterFrame::SELECT_ALL, coop->GetSelectAllCheckbox());
    EXPECT_EQ(coop->ProcessEvent(&toggled), 0);
    // The selected hero stays offered and locked; a pending or legacy hero is never checked.
    EXPECT_TRUE(items[0]->GetCheckbox()->IsChecked());
    EXPECT_FALSE(items[0]->GetCheckbox()->IsEnabled());
    EXPECT_EQ(items[1]->GetCheckbox()->IsChecked(), all);
    EXPECT_FALSE(items[2]->GetCheckbox()->IsChecked());
    EXPECT_FALSE(items[3]->GetCheckbox()->IsChecked());
    // One toggle gives one event however many boxes it changes, so the screen does its update
    // once.
    EXPECT_EQ(recorder->Count(&DskCharacterChecksChangedEvent), 1u);
    // Checked are the selected hero and the free one, so 2. After unchecking, the selected hero
    // alone remains, because its box is locked on.
    EXPECT_EQ(coop->GetCheckedCharacters().size(), all ? 2u : 1u);
  }
  coop->GetList()->Clear();
}

// The "Select All" label names the pad's shoulder button while a pad is in use, and its plain text again
// after.
TEST_F(SelectCharacterFrameTest, TheSelectAllLabelShowsThePadButtonWhileAPadIsUsed) {
  Vyr::StrongRef<DskSelectCharacterFrame> coop(
      new DskSelectCharacterFrame("Character select frame", DskSelectCharacterFrame::COOP_MODE));
  Vyr::GUIWidget* label = coop->GetSelectAllLabel();
  ASSERT_NE(label, nullptr);
  const Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  // The pad comes first and its absence second, which shows the label changing back and also
  // leaves the pad mode off at the end.
  for (int pad : {1, 0}) {
    SCOPED_TRACE(pad);
    root->GetInputState().padMode = pad;
    coop->UpdateWidget(0.05f, {0, 0, 0});
    const std::string id = pad ? "char_sel_select_all_pad" : "char_sel_select_all";
    EXPECT_EQ(label->GetLabel(), id);
    // The label holds a string id, so the id is also looked up in the table, to make sure that
    // there is a text behind it.
    EXPECT_TRUE(strings.HasString(id));
  }
}

}  // namespace

namespace {

// Tests one list item by itself, filled directly from a hero, without the frame or the list around
// it.
class CharacterListItemTest : public Fixture {};

TEST_F(CharacterListItemTest, ShowsTheLastSaveInLocalTimeAndTheHerosTorments) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so month 2 is March, as the expected
  // "05-Mar-26" shows.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 9;
  local.tm_min = 7;
  // A negative value lets mktime decide whether daylight saving applies. The local time is turned
  // into a time stamp and back in the same zone, so the expected text does not depend on where the
  // test runs.
  local.tm_isdst = -1;
  auto hero = Hero();
  hero->lastSaveTime = static_cast<int32_t>(std::mktime(&local));
  auto* pain = new DskTormentClass("pain");
  torments->InsertObject(pain, DskTormentManager::REGULAR, 1);
  hero->InsertObject(pain, Vyr::VYR_GROUP_DEFAULT, DskCharacterInstanceBase::kRunChange);

  Vyr::StrongRef<DskCharacterSelectListItemWidget> item(
      new DskCharacterSelectListItemWidget("item", DskCharacterSelectListItemWidget::SINGLE_PLAYER));
  EXPECT_FALSE(log->Contains("not found, creating"));
  // Single player: no checkbox, the content moved 10 to the left.
  EXPECT_EQ(item->GetCheckbox()->GetParentCount(), 0u);
  EXPECT_EQ(item->GetContent()->GetPosition().x, 0);
  item->Fill(hero.Get());
  EXPECT_EQ(item->GetLastPlayedDate()->GetLabel(), "05-Mar-26");
  EXPECT_EQ(item->GetLastPlayedTime()->GetLabel(), "(09:07)");
  std::vector<Vyr::Object*> shown;
  item->GetTormentGrid()->EnumObjects(DskTormentGrid::ITEMS, shown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->GetName(), "Torment");
  EXPECT_EQ(item->GetRewardsIcon()->GetColor().a(), 0);
  // Filled again, the grid shows the torments once.
  item->Fill(hero.Get());
  shown.clear();
  item->GetTormentGrid()->EnumObjects(DskTormentGrid::ITEMS, shown);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(CharacterListItemTest, SelectingAUsableHeroChecksAndLocksItsBoxUntilDeselected) {
  auto usable = Hero();
  auto pending = Hero();
  pending->locationState.pending = 1;
  // Made without a mode, this item keeps its checkbox, unlike the single-player one above.
  Vyr::StrongRef<DskCharacterSelectListItemWidget> item(new DskCharacterSelectListItemWidget("item"));
  item->Fill(usable.Get());
  EXPECT_TRUE(item->GetCheckbox()->IsEnabled());
  EXPECT_FALSE(item->GetCheckbox()->IsChecked());
  item->SetSelected(true);
  // A selected hero is part of the choice in any case, so its box is checked and cannot be
  // unchecked. Deselecting undoes both.
  EXPECT_TRUE(item->GetCheckbox()->IsChecked());
  EXPECT_FALSE(item->GetCheckbox()->IsEnabled());
  item->SetSelected(false);
  EXPECT_FALSE(item->GetCheckbox()->IsChecked());
  EXPECT_TRUE(item->GetCheckbox()->IsEnabled());

  Vyr::StrongRef<DskCharacterSelectListItemWidget> waiting(new DskCharacterSelectListItemWidget("waiting"));
  // The box is checked before the fill, so Fill itself has to clear it for a hero who cannot be
  // used.
  waiting->GetCheckbox()->SetChecked(true);
  waiting->Fill(pending.Get());
  EXPECT_EQ(waiting->GetRewardsIcon()->GetColor().a(), 255);
  EXPECT_FALSE(waiting->GetCheckbox()->IsChecked());
  // Selecting and deselecting would normally leave the box enabled. For a pending hero it must
  // stay disabled, or the hero could be checked afterwards.
  waiting->SetSelected(true);
  waiting->SetSelected(false);
  EXPECT_FALSE(waiting->GetCheckbox()->IsChecked());
  EXPECT_FALSE(waiting->GetCheckbox()->IsEnabled());
}

}  // namespace
