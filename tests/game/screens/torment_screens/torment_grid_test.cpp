/*
 * Checks when a torment grid replaces its items with one combined icon, and what that icon then
 * shows, draws and lists in its tooltip. Tests about the switch fill a grid through MakeLocked,
 * set sizes by hand and call UpdateWidget, which decides the state and fits the icon. IsCombined,
 * rendering and tooltip texts have to be read after that update, because they follow the state it
 * left. Drawn sprites come back as quads from the recording device. The remaining tests look at
 * the icon's own group, its offset for each alignment and a round trip through a file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "tests/game/screens/torment_screens/torment_widget_fixture.h"

namespace {

using TormentWidgetTest::TormentWidgetFixture;
using Vyr::StrongRef;

class TormentGridTest : public TormentWidgetFixture {
 protected:
  void TearDown() override {
    // The grid and its icons go first, while the fixture's textures and torment classes they use
    // are still there.
    grid.Reset();
    TormentWidgetFixture::TearDown();
  }
  // A grid that keeps its items where the test puts them, with `count` icons of the given height.
  void MakeLocked(size_t count, float itemHeight, float maxItemSize = 200, float height = 250) {
    // Assigning a new grid drops the former one, so each case of a table starts with no items and
    // not combined.
    grid = new DskTormentGrid("TormentGrid");
    grid->SetSize({250, height});
    grid->SetMaxCellSize(maxItemSize);
    grid->SetLockControls(true);
    for (size_t i = 0; i < count; ++i) {
      // The classes are used in turn, so with three of them a fourth icon repeats the first.
      StrongRef<DskTormentWidget> icon = Icon(i % classes.size());
      icon->SetSize({itemHeight, itemHeight});
      grid->InsertObject(icon.Get(), DskTormentGrid::ITEMS, 1);
    }
  }
  std::vector<int32_t> DrawnSprites() {
    // Older draw calls are dropped, so the result holds the sprites of this one render, in drawing
    // order.
    device->ClearLog();
    grid->RenderWidget(kStep, {0, 0, 0}, 0);
    std::vector<int32_t> sprites;
    for (const SheetQuad& quad : DrawnSheetQuads(sheet.Get(), 1)) sprites.push_back(quad.sprite);
    return sprites;
  }

  StrongRef<DskTormentGrid> grid;
};

TEST_F(TormentGridTest, HoldsACombinedIconOfItsOwn) {
  grid = new DskTormentGrid("TormentGrid");
  EXPECT_EQ(grid->GetSize(), (Vyr::Point2D<float>{250, 250}));
  DskTormentWidget* icon = grid->GetCombinedIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetName(), "Torment");
  EXPECT_EQ(grid->FindObject("Torment", nullptr, DskTormentGrid::COMBINED_ICON), icon);
  // The combined icon lives in a group apart from ITEMS, so it is neither counted nor laid out as
  // an item.
  EXPECT_TRUE(grid->Widgets().Members().empty()) << "not one of the items";
  ASSERT_NE(icon->GetTormentClass(), nullptr);
  EXPECT_EQ(icon->GetTormentClass()->GetName(), "Combo torment");
  EXPECT_EQ(icon->GetIcon()->GetTexture(), sheet.Get());
  EXPECT_EQ(icon->GetIcon()->GetSpriteId(), DskTormentGrid::kComboSprite);
  EXPECT_FALSE(icon->GetTooltipOnHover());
  StrongRef<DskTormentWidget> second(new DskTormentWidget("second"));
  EXPECT_EQ(grid->InsertObject(second.Get(), DskTormentGrid::COMBINED_ICON, 0), Vyr::VYR_GROUP_NONE)
      << "one combined icon only";
}

TEST_F(TormentGridTest, CombinesOnlyWhenSeveralItemsNoLongerFitTheirRoom) {
  // The limit these rows pin down is four fifths of the smaller of the maximum item size and the
  // grid's height, and an item exactly at the limit still fits. For 200 in a height of 250 it is
  // 160, for 200 in a height of 120 it is 96, and for 50 in a height of 250 it is 40. A single
  // item never combines, however small.
  const struct {
    size_t items;
    float itemHeight, maxItemSize, height;
    bool combined;
  } cases[] = {
      {1, 5, 200, 250, false},   {0, 0, 200, 250, false},   {2, 159, 200, 250, true},
      {2, 160, 200, 250, false}, {3, 159, 200, 250, true},  {2, 95, 200, 120, true},
      {2, 96, 200, 120, false},  {2, 39, 50, 250, true},    {2, 40, 50, 250, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " of " << c.itemHeight << " in " << c.maxItemSize << "/" << c.height);
    MakeLocked(c.items, c.itemHeight, c.maxItemSize, c.height);
    grid->UpdateWidget(kStep, {0, 0, 0});
    EXPECT_EQ(grid->IsCombined(), c.combined);
  }
}

TEST_F(TormentGridTest, WhileCombinedOnlyTheCombinedIconIsUpdatedAndDrawn) {
  MakeLocked(3, 40);
  auto* first = Vyr::Cast<DskTormentWidget>(grid->Widgets().Members().front());
  first->SetTooltipMode(1);
  // An appearing icon would advance its timer if it were updated, so a timer still at 0 shows that
  // the items were skipped.
  first->state = DskTormentWidget::APPEARING;
  grid->UpdateWidget(kStep, {0, 0, 0});
  ASSERT_TRUE(grid->IsCombined());
  EXPECT_EQ(first->timer, 0) << "the items stand still";
  DskTormentWidget* icon = grid->GetCombinedIcon();
  // The icon takes the smaller of maximum item size 200 and grid height 250.
  EXPECT_EQ(icon->GetSize(), (Vyr::Point2D<float>{200, 200}));
  EXPECT_EQ(icon->GetTooltipMode(), 1) << "taken from the first item";
  EXPECT_EQ(icon->GetPosition(), (Vyr::Point3D<float>{0, 0, 0}));
  EXPECT_EQ(grid->GetContentSize(), (Vyr::Point2D<float>{200, 200}));
  EXPECT_EQ(DrawnSprites(), std::vector<int32_t>{int32_t(DskTormentGrid::kComboSprite)});

  // Back to sizes that fit: the items are updated and drawn again.
  for (Vyr::GUIWidget* item : grid->Widgets().Members()) item->SetSize({170, 170});
  // 170 is above the limit of 160, so this single update both ends the combined state and already
  // moves the first item's timer.
  grid->UpdateWidget(kStep, {0, 0, 0});
  EXPECT_FALSE(grid->IsCombined());
  EXPECT_GT(first->timer, 0);
  EXPECT_EQ(DrawnSprites(), (std::vector<int32_t>{826, 827, 828}));
}

TEST_F(TormentGridTest, TheCombinedIconListsEveryTorment) {
  MakeLocked(4, 40);
  grid->SetPosition({30, 40, 0});
  grid->horizontalAlignment = 1;
  // The icon is 200 wide in a grid of 250 and centred, so it covers x 55 to 255 and y 40 to 240.
  // The cursor at (155, 90) is well inside.
  MoveCursor(30 + 125, 40 + 50);
  // The tooltip does not come up at once, so the grid is updated until a text appears, with 120
  // steps as the bound that keeps a failure from looping forever.
  for (int i = 0; i < 120 && ColumnTexts().empty(); ++i) grid->UpdateWidget(kStep, {0, 0, 0});
  // One line each, the name and (display kind 0) the points in gold after the icon's code (none without
  // a torment manager).
  EXPECT_EQ(ColumnTexts(), (std::vector<std::string>{"\\s \\^FCDA92Blades (1)\\^^ - Foes deal 3 more damage.",
                                                      "\\s \\^FCDA92Fog (2)\\^^ - You see 0 fewer cards.",
                                                      "\\s \\^FCDA92Haste (3)\\^^ - Foes act first.",
                                                      "\\s \\^FCDA92Blades (1)\\^^ - Foes deal 3 more damage."}));
  // Placed near the combined icon's right edge, 10 above its top.
  EXPECT_EQ(tooltips->anchorX, 30 + 25 + 200);
  EXPECT_EQ(tooltips->anchorY, 40 - 10);
}

TEST_F(TormentGridTest, ItemsOfAnotherClassAreLeftOutOfTheCombinedIcon) {
  MakeLocked(2, 40);
  StrongRef<Vyr::GUIWidget> stranger(new Vyr::GUIWidget("stranger", {0, 0, 0}));
  stranger->SetSize({40, 40});
  grid->InsertObject(stranger.Get(), DskTormentGrid::ITEMS, 0);
  // Set to 1 beforehand, so the 0 found later can only have been copied from the first torment
  // icon, past the stranger.
  grid->GetCombinedIcon()->SetTooltipMode(1);
  MoveCursor(50, 50);
  for (int i = 0; i < 120 && ColumnTexts().empty(); ++i) grid->UpdateWidget(kStep, {0, 0, 0});
  ASSERT_TRUE(grid->IsCombined());
  EXPECT_EQ(grid->GetCombinedIcon()->GetTooltipMode(), 0);
  EXPECT_EQ(ColumnTexts(), (std::vector<std::string>{"\\s \\^FCDA92Blades (1)\\^^ - Foes deal 3 more damage.",
                                                      "\\s \\^FCDA92Fog (2)\\^^ - You see 0 fewer cards."}));
}

TEST_F(TormentGridTest, TheFirstTormentIconDecidesAndWithoutOneNothingCombines) {
  // The height of the first torment icon is compared, but strangers still count as items. In the
  // third row one torment and one stranger make two, so the grid combines. In the first row the
  // stranger's 240 would fit, yet the torments' 40 decides.
  const struct {
    const char* what;
    size_t torments;
    float strangerHeight, tormentHeight;
    bool combined;
  } cases[] = {
      {"a tall stranger first, small torments", 2, 240, 40, true},
      {"a small stranger first, torments that fit", 2, 10, 170, false},
      {"one torment behind a stranger", 1, 10, 40, true},
      {"strangers only", 0, 10, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeLocked(c.torments, c.tormentHeight);
    // Without torments two strangers are added, so that the missing torment icon, and not a lone
    // item, is the reason for not combining.
    for (int i = 0; i < (c.torments ? 1 : 2); ++i) {
      StrongRef<Vyr::GUIWidget> stranger(new Vyr::GUIWidget("stranger", {0, 0, 0}));
      stranger->SetSize({c.strangerHeight, c.strangerHeight});
      // The last argument 0 places the stranger in front of the torments, which MakeLocked
      // appended with 1.
      grid->InsertObject(stranger.Get(), DskTormentGrid::ITEMS, 0);
    }
    if (c.torments) Vyr::Cast<DskTormentWidget>(grid->Widgets().Members().back())->SetTooltipMode(1);
    grid->UpdateWidget(kStep, {0, 0, 0});
    EXPECT_EQ(grid->IsCombined(), c.combined);
    // The tooltip mode comes from the last torment here, which is the first one when there is one.
    if (c.combined) { EXPECT_EQ(grid->GetCombinedIcon()->GetTooltipMode(), c.torments == 1 ? 1 : 0); }
  }
}

TEST_F(TormentGridTest, TheCombinedIconIsDrawnAtTheGridsRoomAndAlignment) {
  MakeLocked(3, 40);
  grid->SetPosition({30, 40, 0});
  grid->horizontalAlignment = 1;
  grid->UpdateWidget(kStep, {0, 0, 0});
  ASSERT_TRUE(grid->IsCombined());
  device->ClearLog();
  // The offset given here is the parent's, and it adds to the grid's own position.
  grid->RenderWidget(kStep, {10, 20, 0}, 0);
  const std::vector<SheetQuad> quads = DrawnSheetQuads(sheet.Get(), 1);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].sprite, int32_t(DskTormentGrid::kComboSprite));
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  // The extremes over the four corners are taken, so the check does not depend on the order in
  // which the corners are written.
  for (int k = 0; k < 4; ++k) {
    left = std::min(left, quads[0].x[k]);
    right = std::max(right, quads[0].x[k]);
    top = std::min(top, quads[0].y[k]);
    bottom = std::max(bottom, quads[0].y[k]);
  }
  // A 200 x 200 icon centred across the 250-wide grid at (30, 40), below the parent offset (10, 20).
  EXPECT_NEAR(left, 10 + 30 + 25, 0.5f);
  EXPECT_NEAR(right, 10 + 30 + 225, 0.5f);
  EXPECT_NEAR(top, 20 + 40, 0.5f);
  EXPECT_NEAR(bottom, 20 + 40 + 200, 0.5f);
  EXPECT_EQ(quads[0].corners[0].color, 0xFFFFFFFFu);
}

TEST_F(TormentGridTest, TheCombinedIconFollowsTheHorizontalAlignment) {
  grid = new DskTormentGrid("TormentGrid");
  grid->GetCombinedIcon()->SetSize({100, 100});
  // Only the right alignment uses the margin: 250 - 100 - 10 = 140. The centred icon stands at
  // (250 - 100) / 2 = 75, and an unknown value such as 7 behaves like left.
  grid->margins = {10, 4};
  const struct {
    uint8_t alignment;
    float x;
  } cases[] = {{0, 0}, {1, 75}, {2, 140}, {7, 0}};
  for (const auto& c : cases) {
    grid->horizontalAlignment = c.alignment;
    EXPECT_EQ(grid->GetCombinedIconOffset(), (Vyr::Point3D<float>{c.x, 0, 0})) << int(c.alignment);
  }
}

TEST_F(TormentGridTest, AFileKeepsTheItemsButNotTheCombinedIcon) {
  MakeLocked(0, 0);
  // A value other than the 200 used elsewhere, so that finding 64 in the copy shows it was read
  // from the file.
  grid->SetMaxCellSize(64);
  PutWidgetFile("frames\\grid.vyr", grid.Get());
  log->Clear();
  StrongRef<Vyr::GUIWidget> read(DskGUIHelpers::OpenWidgetFile("frames\\grid.vyr"));
  ASSERT_NE(read.Get(), nullptr);
  // Gives back the reference OpenWidgetFile handed over, as the StrongRef holds its own.
  read->Release();
  auto* copy = Vyr::Cast<DskTormentGrid>(read.Get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->maxCellSize, 64);
  std::vector<Vyr::Object*> combined;
  copy->EnumObjects(DskTormentGrid::COMBINED_ICON, combined);
  // The copy makes its own combined icon when it is constructed. Had the file carried one as well,
  // it would have met a group that accepts only one.
  EXPECT_EQ(combined.size(), 1u);
  EXPECT_EQ(combined[0], copy->GetCombinedIcon());
  EXPECT_FALSE(log->Contains("W. "));
}

}  // namespace
