// The deck list on the layouts the content builder writes: a row per class with its count and the
// total, the rarity gems, the highlight's fade, the tooltip of fully visible rows only, and the
// controller's focus walking and scrolling the rows.
#include "game/screens/common/card_list.h"
#include "game/screens/common/card_list_item_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/input_state.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"
#include "tests/game/screens/common/tooltip_fixture.h"
#include "tools/content_builder/dsk_card_list_content.h"

namespace {

using TooltipTest::StrongRef;

// Lists and rows are handed raw pointers to classes and copies, so the fixture owns both in
// vectors for the length of a test. The layouts come from the content builder and are served from
// the memory package.
class CardListTest : public TooltipTest::TooltipFixture {
 protected:
  void SetUp() override {
    TooltipFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so this one has to stop
    // by itself before it uses the package.
    if (HasFatalFailure()) return;
    std::vector<uint8_t> list, row, large;
    ASSERT_TRUE(Vyr::Content::BuildCardListLayout(list));
    ASSERT_TRUE(Vyr::Content::BuildCardListItemLayout(false, row));
    ASSERT_TRUE(Vyr::Content::BuildCardListItemLayout(true, large));
    package->Put(DskCardList::kLayoutFile, list);
    package->Put(DskCardListItemWidget::kLayoutFile, row);
    LoadStrings(Vyr::Content::DskCardListTexts());
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    // Drops what the set-up logged, so that a later Contains check sees messages of the test
    // itself.
    log->Clear();
  }
  void TearDown() override {
    // The copies go before the classes they were initialised with, and both before the base
    // fixture is torn down.
    instances.clear();
    classes.clear();
    TooltipFixture::TearDown();
  }
  // The returned pointer stays valid while the vector grows, because only the references move and
  // not the class they hold.
  DskCardClass* NewClass(const std::string& name, uint8_t rarity = 0) {
    classes.emplace_back(new DskCardClass(name));
    classes.back()->rarity = rarity;
    return classes.back().Get();
  }
  DskCardInstance* Copy(DskCardClass* cls) {
    instances.emplace_back(new DskCardInstance(cls->GetName()));
    // The number is the vector's size after the insertion, so copies are numbered 1, 2, 3 and so
    // on within a test.
    instances.back()->Init(cls, static_cast<uint16_t>(instances.size()), true);
    return instances.back().Get();
  }
  // Keeps the list's member order and skips members of other types, for which the cast gives null.
  // The result is a snapshot and does not follow rows added later.
  std::vector<DskCardListItemWidget*> Rows(DskCardList* list) {
    std::vector<DskCardListItemWidget*> rows;
    for (Vyr::GUIWidget* member : list->GetList()->Widgets().Members())
      if (auto* row = Vyr::Cast<DskCardListItemWidget>(member)) rows.push_back(row);
    return rows;
  }
  static std::string CountOf(DskCardListItemWidget* row) {
    auto* count = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(row, "CardListItem/Count"));
    // A missing count widget gives a text that no expected count matches, so the test fails with a
    // readable message instead of a null access.
    return count ? count->GetLabel() : "(none)";
  }
  // A list holding `n` classes, one copy each.
  StrongRef<DskCardList> ListOf(int n) {
    StrongRef<DskCardList> list(new DskCardList("deck"));
    // Each name is different, card_0 up to card_(n-1), so the list gets n separate rows and none
    // of them is merged.
    for (int i = 0; i < n; ++i) list->AddCard(Copy(NewClass("card_" + std::to_string(i))));
    return list;
  }
  void MoveCursor(int x, int y) { root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, x, y); }
  // Aims at the middle of the widget from its absolute position, without any scroll offset; for
  // rows inside a list use PointAtRow.
  void PointAt(Vyr::GUIWidget* widget) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    MoveCursor(static_cast<int>(at.x + widget->GetSize().x / 2), static_cast<int>(at.y + widget->GetSize().y / 2));
  }
  // A row stands where its list's scroll moved it.
  void PointAtRow(DskCardList* list, DskCardListItemWidget* row) {
    // The absolute position leaves out the scroll, so the content offset is added to y. A row 30
    // high at y 300 with an offset of -40 is pointed at in y 300 - 40 + 15 = 275.
    const Vyr::Point3D<float> at = row->GetAbsolutePosition();
    MoveCursor(static_cast<int>(at.x + row->GetSize().x / 2),
               static_cast<int>(at.y + list->GetList()->GetContentOffset() + row->GetSize().y / 2));
  }
  Vyr::InputState& Input() { return root->GetInputState(); }

  std::vector<StrongRef<DskCardClass>> classes;
  std::vector<StrongRef<DskCardInstance>> instances;
};

TEST_F(CardListTest, CopiesOfAClassShareOneRowWithItsCountAndTheLabelShowsTheTotal) {
  StrongRef<DskCardList> list(new DskCardList("deck"));
  DskCardClass* strike = NewClass("strike");
  DskCardClass* guard = NewClass("guard");
  // Strike comes first, third and fourth and guard second, which makes two rows with counts 3 and
  // 1 and a total of 4.
  for (DskCardClass* cls : {strike, guard, strike, strike}) list->AddCard(Copy(cls));
  const std::vector<DskCardListItemWidget*> rows = Rows(list.Get());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->GetCardClass(), strike) << "rows in the order their classes first came";
  EXPECT_EQ(rows[1]->GetCardClass(), guard);
  EXPECT_EQ(CountOf(rows[0]), "X3");
  EXPECT_EQ(CountOf(rows[1]), "X1");
  EXPECT_EQ(list->GetCount(strike), 3);
  ASSERT_NE(list->GetSeparator(), nullptr);
  EXPECT_EQ(list->GetSeparator()->GetLabel(), "Cards: 4");
  EXPECT_FALSE(log->Contains("not found, creating")) << "the layouts hold every bound widget";

  // A copy without a class is refused.
  StrongRef<DskCardInstance> unbound(new DskCardInstance("unbound"));
  // This copy never went through Init, so it has no class to find a row by. The refusal is logged
  // and the total stays at 4.
  list->AddCard(unbound.Get());
  EXPECT_TRUE(log->Contains("DskCardList::AddCard -> no card class"));
  EXPECT_EQ(list->GetSeparator()->GetLabel(), "Cards: 4");
}

TEST_F(CardListTest, RaritiesZeroToTwoShowTheirGemsAndHigherOnesNone) {
  // Rarities 0, 1 and 2 map to sprites 5, 6 and 7. Rarities 3 and 4 are valid but have no gem, so
  // nothing is logged; from 5 upwards the value counts as unexpected and is logged.
  const struct {
    uint8_t rarity;
    int sprite;  // -1: no gem
    bool logged;
  } cases[] = {{0, 5, false}, {1, 6, false}, {2, 7, false}, {3, -1, false}, {4, -1, false}, {5, -1, true},
               {200, -1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.rarity));
    // Without this, a message from an earlier case would still be found and hide a missing or
    // unwanted one.
    log->Clear();
    StrongRef<DskCardListItemWidget> row(new DskCardListItemWidget("row"));
    row->Setup(NewClass("gem_" + std::to_string(c.rarity), c.rarity));
    auto* gem = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(row.Get(), "CardListItem/Rarity"));
    if (c.sprite < 0) {
      // A row without a gem has no sprite widget at that path at all, rather than a hidden one.
      EXPECT_EQ(gem, nullptr);
    } else {
      ASSERT_NE(gem, nullptr);
      EXPECT_EQ(gem->GetSpriteId(), uint32_t(c.sprite));
    }
    EXPECT_EQ(log->Contains("DskCardListItemWidget::SetCardRarityGem -> unexpected card rarity"), c.logged);
  }
}

TEST_F(CardListTest, TheTitleTakesTheColourOfTheCardType) {
  // Types 0 to 3 index the colour table. Type 9 lies past its last tested entry and has to fall
  // back to opaque white with a log message instead of reading beyond the table.
  const struct {
    uint8_t type;
    uint32_t colour;
  } cases[] = {{0, DskCardListItemWidget::kTypeColours[0]},
               {1, DskCardListItemWidget::kTypeColours[1]},
               {2, DskCardListItemWidget::kTypeColours[2]},
               {3, DskCardListItemWidget::kTypeColours[3]},
               {9, 0xFFFFFFFFu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    log->Clear();
    DskCardClass* cls = NewClass("typed_" + std::to_string(c.type));
    cls->type = c.type;
    StrongRef<DskCardListItemWidget> row(new DskCardListItemWidget("row"));
    row->Setup(cls);
    auto* title = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(row.Get(), "CardListItem/Card title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetColor().argb, c.colour);
    EXPECT_EQ(log->Contains("DskCardListItemWidget::SetCardTypeLabel -> unexpected card type"), c.type > 3);
  }
}

// The titles are read on the game's dark frames through the row's faint tint, idle or highlighted: each
// type's colour keeps a contrast of at least 4.5 to 1 (the usual threshold for body text) against every
// such background.
TEST_F(CardListTest, EveryTypesTitleColourReadsOnTheDarkFramesRows) {
  // Turns an sRGB channel into linear light, with the straight segment for very dark values.
  // Channel 16 is 16 / 255 = 0.063, above the limit, so it takes the power branch and gives about
  // 0.005.
  auto linear = [](uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white gives 1 and black 0. The alpha byte is ignored, which is why
  // the row tint is composited onto the frame first.
  auto luminance = [&](uint32_t argb) {
    return 0.2126 * linear(argb >> 16 & 255) + 0.7152 * linear(argb >> 8 & 255) + 0.0722 * linear(argb & 255);
  };
  // `over` painted with the alpha of `tint` on top of the opaque `under`.
  auto composite = [](uint32_t tint, uint32_t under) {
    // Each channel is a weighted mean in whole numbers, rounded down. With alpha 64, a tint
    // channel of 255 over 16 gives (255 * 64 + 16 * 191) / 255 = 75.
    const uint32_t a = tint >> 24;
    uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
      const uint32_t t = tint >> shift & 255, u = under >> shift & 255;
      out |= ((t * a + u * (255 - a)) / 255) << shift;
    }
    return out;
  };
  auto contrast = [&](uint32_t a, uint32_t b) {
    // The lighter colour goes on top whatever the argument order, so the ratio is at least 1. The
    // added 0.05 keeps the divisor above zero: white against black gives 1.05 / 0.05 = 21.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };
  // Black and the dark bodies of the game's frames, the lightest of them included.
  const uint32_t frames[] = {0xFF000000u, 0xFF101014u, 0xFF2A231Cu};
  const char* types[] = {"attack", "skill", "influence", "status"};
  // Checks 4 types on 3 frames with 2 row tints, 24 pairs in all; the trace names the type and the
  // blended background of a failing one.
  for (size_t type = 0; type < 4; ++type)
    for (uint32_t frame : frames)
      for (uint32_t row : {DskCardListItemWidget::kIdleColour, DskCardListItemWidget::kHighlightColour}) {
        const uint32_t background = composite(row, frame);
        SCOPED_TRACE(testing::Message() << types[type] << " on " << std::hex << background);
        EXPECT_GE(contrast(DskCardListItemWidget::kTypeColours[type], background), 4.5);
      }
}

TEST_F(CardListTest, TheHighlightFadesInAndOutInAnEighthOfASecond) {
  StrongRef<DskCardListItemWidget> held(new DskCardListItemWidget("row"));
  DskCardListItemWidget* row = held.Get();
  row->Setup(NewClass("glow"));
  PointAt(row);
  // The highlight changes by 8 per second, so 0.0625 s moves it by 0.5. The 0.1 s steps come when
  // the end is already reached and check that it is held at 1 and at 0.
  const struct {
    bool over;
    float dt, highlight;
  } steps[] = {{true, 0.0625f, 0.5f}, {true, 0.0625f, 1}, {true, 0.1f, 1}, {false, 0.0625f, 0.5f},
               {false, 0.0625f, 0}, {false, 0.1f, 0}};
  for (const auto& s : steps) {
    // Moves the cursor well outside the row, so the remaining steps fade out.
    if (!s.over) MoveCursor(-100, -100);
    row->UpdateWidget(s.dt, {0, 0, 0});
    EXPECT_FLOAT_EQ(row->GetHighlight(), s.highlight);
    const Vyr::Color expected = Vyr::Color::Lerp(Vyr::Color(DskCardListItemWidget::kIdleColour),
                                                 Vyr::Color(DskCardListItemWidget::kHighlightColour), s.highlight);
    EXPECT_EQ(row->GetBackground()->GetColor().argb, expected.argb);
    // The frame stays white and just its alpha follows the highlight, cut to a whole number: 0.5
    // gives 10 and 1 gives 20.
    EXPECT_EQ(row->GetInnerFrame()->GetColor().argb, uint32_t(s.highlight * 20) << 24 | 0x00FFFFFFu);
  }
}

TEST_F(CardListTest, OnlyAFullyVisibleRowShowsItsTooltipHalfASecondAfterTheCursorRests) {
  // Enough rows to overflow the list.
  StrongRef<DskCardList> list = ListOf(16);
  ASSERT_TRUE(list->IsScrollbarActive());
  EXPECT_EQ(list->GetScrollbar()->GetPosition().x,
            list->GetList()->GetPosition().x + list->GetList()->GetSize().x + DskCardList::kScrollbarGap);
  const std::vector<DskCardListItemWidget*> rows = Rows(list.Get());
  const float height = list->GetList()->GetSize().y;
  // The first row the list's bottom edge cuts.
  DskCardListItemWidget* cut = nullptr;
  // A row counts as cut when its top is above the bottom edge and its end is below it. One that
  // ends exactly on the edge is fully visible and does not match. Nothing has been scrolled yet,
  // so plain positions are enough.
  for (DskCardListItemWidget* row : rows)
    if (row->GetPosition().y < height && row->GetPosition().y + row->GetSize().y > height) cut = row;
  ASSERT_NE(cut, nullptr);
  EXPECT_TRUE(rows[0]->IsTooltipEnabled());
  EXPECT_FALSE(cut->IsTooltipEnabled());
  EXPECT_FLOAT_EQ(rows[0]->GetTooltipHeight(), DskCardList::kTooltipDrop);

  // No time passes in this update, so it adds nothing to a hover time.
  list->UpdateWidget(0, {0, 0, 0});
  PointAtRow(list.Get(), cut);
  // 60 steps of 0.01 s make 0.6 s, longer than the 0.5 s after which an enabled tooltip would
  // show.
  for (int i = 0; i < 60; ++i) {
    NextFrame();
    list->UpdateWidget(0.01f, {0, 0, 0});
  }
  EXPECT_EQ(Shown(), nullptr) << "a row half inside the list never shows its tooltip";
  EXPECT_FLOAT_EQ(cut->GetHoverTime(), 0);

  // Scrolled fully into view by the wheel, it shows the tooltip once the cursor rested 0.5 s.
  list->GetScrollbar()->SetSmooth(false);
  // One wheel notch of -1 scrolls down. Smoothing is off, so a single update brings the list to
  // its new place.
  root->OnAppEvent(Vyr::Root::APP_WHEEL, -1, 0);
  list->UpdateWidget(0.05f, {0, 0, 0});
  // Clears the notch so that the updates below cannot scroll by it again and move the row from
  // under the cursor.
  Input().wheel = 0;
  ASSERT_TRUE(cut->IsTooltipEnabled());
  // The scroll moved the row, so the cursor has to be placed on it anew.
  PointAtRow(list.Get(), cut);
  // 49 steps of 0.01 s stop at 0.49 s, just short of the delay. The check below allows for the
  // rounding of the repeated sum.
  for (int i = 0; i < 49; ++i) {
    NextFrame();
    list->UpdateWidget(0.01f, {0, 0, 0});
  }
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_NEAR(cut->GetHoverTime(), 0.49f, 1e-4f);
  NextFrame();
  // The extra 0.0001 s makes sure the rounded sum gets past 0.5. The hover time is then expected
  // at exactly 0.5, so it is capped there rather than running on.
  list->UpdateWidget(0.0101f, {0, 0, 0});
  EXPECT_FLOAT_EQ(cut->GetHoverTime(), 0.5f);
  ASSERT_NE(Shown(), nullptr);
}

TEST_F(CardListTest, SelectNextWalksTheRowsFromTheFirstAndStopsAtTheLast) {
  // With no rows both directions report false and no focus is set.
  StrongRef<DskCardList> empty(new DskCardList("empty"));
  EXPECT_FALSE(empty->SelectNext());
  EXPECT_FALSE(empty->SelectPrevious());
  EXPECT_EQ(empty->GetFocusedItem(), nullptr);
  EXPECT_FALSE(empty->IsScrollbarActive()) << "an empty list shows no scrollbar";

  StrongRef<DskCardList> list = ListOf(3);
  const std::vector<DskCardListItemWidget*> rows = Rows(list.Get());
  EXPECT_TRUE(list->SelectNext());
  EXPECT_EQ(list->GetFocusedItem(), rows[0]) << "no focus: the first row";
  // There is no wrapping: a step back from the first row returns false and leaves the focus where
  // it was.
  EXPECT_FALSE(list->SelectPrevious());
  EXPECT_EQ(list->GetFocusedItem(), rows[0]);
  EXPECT_TRUE(list->SelectNext());
  EXPECT_TRUE(list->SelectNext());
  EXPECT_EQ(list->GetFocusedItem(), rows[2]);
  EXPECT_FALSE(list->SelectNext()) << "the last row keeps the focus";
  EXPECT_EQ(list->GetFocusedItem(), rows[2]);
  EXPECT_TRUE(list->SelectPrevious());
  EXPECT_EQ(list->GetFocusedItem(), rows[1]);
}

TEST_F(CardListTest, AFocusedRowIsKeptSixtyInsideTheTopAndSeventyInsideTheBottom) {
  StrongRef<DskCardList> list = ListOf(30);
  ASSERT_TRUE(list->IsScrollbarActive());
  Vyr::GUIScrollbar* bar = list->GetScrollbar();
  bar->SetSmooth(false);
  const float h = list->GetList()->GetSize().y;
  // Gives the row's top as seen inside the list. The update without time comes first so that the
  // offset read afterwards matches the current scroll position.
  const auto rowTop = [&](DskCardListItemWidget* row) {
    list->UpdateWidget(0, {0, 0, 0});
    return list->GetList()->GetContentOffset() + row->GetPosition().y;
  };
  // Walk down until the list scrolls: the focused row's bottom then ends 70 above the list's bottom.
  while (bar->GetScrollPos() == 0 && list->SelectNext()) list->UpdateWidget(0, {0, 0, 0});
  // The loop ended on the first focus step that moved the scrollbar, so this is the row that would
  // have come too close to the bottom edge.
  DskCardListItemWidget* low = list->GetFocusedItem();
  ASSERT_NE(low, nullptr);
  EXPECT_FLOAT_EQ(rowTop(low) + low->GetSize().y, h - 70);
  // Walk down to the end, then back up until the list scrolls up: the row's top ends 60 below the top.
  while (list->SelectNext()) list->UpdateWidget(0, {0, 0, 0});
  EXPECT_EQ(bar->GetScrollPos(), bar->GetRange()) << "the last row scrolls the list to its end";
  // Remembers the end position so that the next loop stops at the first step up that scrolls. The
  // steps before it stay inside the margins and leave the scrollbar alone.
  const uint32_t end = bar->GetScrollPos();
  while (bar->GetScrollPos() == end && list->SelectPrevious()) list->UpdateWidget(0, {0, 0, 0});
  DskCardListItemWidget* high = list->GetFocusedItem();
  EXPECT_FLOAT_EQ(rowTop(high), 60);
  // At the first row the list stops at the top.
  while (list->SelectPrevious()) list->UpdateWidget(0, {0, 0, 0});
  // The 60 margin cannot be kept for the first row, because the scroll position does not go below
  // 0.
  EXPECT_EQ(bar->GetScrollPos(), 0u);
}

}  // namespace
