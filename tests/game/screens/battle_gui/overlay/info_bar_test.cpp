/*
 * Checks the info bar that shows the floor, the torment points and a grid of torment icons. The
 * setters are called directly, and the tests then read labels, colours and the layout's child
 * list. Torment points decide whether the torment group is in the layout at all, while SetTorments
 * refills the grid inside that group and adapts it to the hero's game variant. Tooltips are tested
 * both by a request event and by a hovering cursor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/battle_gui/overlay/game_info_bar.h"
#include "game/rules/run/character_instance_single.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "tests/game/screens/battle_gui/overlay/overlay_bars_fixture.h"
#include "tests/game/rules/content/hero_test_support.h"

namespace {

using OverlayBarsTest::OverlayBarsFixture;
using Vyr::StrongRef;

// Gives each test a fresh bar and a hero without torments. The hero is not bound to the bar; a
// test hands it over through SetTorments once it is set up.
class InfoBarTest : public OverlayBarsFixture {
 protected:
  void SetUp() override {
    OverlayBarsFixture::SetUp();
    if (HasFatalFailure()) return;
    bar = new DskGameInfoBar("Info Bar");
    hero = new DskCharacterInstanceSingle("hero");
  }
  void TearDown() override {
    hero.Reset();
    bar.Reset();
    OverlayBarsFixture::TearDown();
  }
  // The local reference ends with this function, so the hero's group is what keeps the torment
  // alive.
  void AddTorment(DskTormentClass* cls, Vyr::VyrGroup group, int16_t id) {
    StrongRef<DskTormentInstance> torment(new DskTormentInstance(cls, id));
    hero->InsertObject(torment.Get(), group, 1);
  }
  // How often the torment group sits in the layout's list.
  int TormentGroupCount() {
    // Counts occurrences instead of looking for one, so a group inserted twice is noticed as well.
    int n = 0;
    for (Vyr::GUIWidget* child : bar->GetLayout()->Widgets().Members()) n += child == bar->GetTormentGroup();
    return n;
  }
  std::vector<DskTormentWidget*> Icons() {
    std::vector<DskTormentWidget*> out;
    // A child of another type becomes null and keeps its place, so callers can check both the
    // count and the kind.
    for (Vyr::GUIWidget* item : bar->GetTormentGrid()->Widgets().Members())
      out.push_back(Vyr::Cast<DskTormentWidget>(item));
    return out;
  }

  StrongRef<DskGameInfoBar> bar;
  StrongRef<DskCharacterInstanceSingle> hero;
};

TEST_F(InfoBarTest, BindsTheLayoutsParts) {
  EXPECT_FALSE(Logged("not found, creating"));
  EXPECT_EQ(bar->GetSize(), (Vyr::Point2D<float>{Vyr::Content::kInfoBarWidth, Vyr::Content::kInfoBarHeight}));
  EXPECT_EQ(bar->GetTormentGroup()->GetName(), "torment");
  EXPECT_EQ(bar->GetTormentGrid()->GetName(), "TormentGrid");
  // A new bar starts at floor 1 with one point, which is why the torment group is in the layout
  // from the beginning.
  EXPECT_EQ(bar->GetFloor(), 1);
  EXPECT_EQ(bar->GetTormentPoints(), 1);
  EXPECT_EQ(TormentGroupCount(), 1);
  EXPECT_FALSE(bar->shown);
}

TEST_F(InfoBarTest, WithoutItsLayoutTheBarWorksOnEmptyParts) {
  package->files.erase(DskGameInfoBar::kLayoutFile);
  // Drops earlier entries so that the message can only come from the bar built next, whose
  // constructor loads the layout.
  log->Clear();
  bar = new DskGameInfoBar("Info Bar");
  EXPECT_TRUE(Logged("not found, creating"));
  AddTorment(classes[0].Get(), DskCharacterInstanceBase::TORMENTS, 1);
  // Takes the group out and puts it back twice. It ends at 1, so the group is in place when the
  // torments are filled in.
  for (int32_t points : {0, 2, 0, 1}) bar->SetTormentPoints(points);
  bar->SetTorments(hero.Get());
  bar->SetFloor(2);
  EXPECT_EQ(Icons().size(), 1u);
  EXPECT_EQ(bar->GetFloorValue()->GetLabel(), "2");
  for (int i = 0; i < 10; ++i) bar->UpdateWidget(kStep, {0, 0, 0});
  bar->RenderWidget(kStep, {0, 0, 0}, 0);
}

// Going from 2 to 3 must not insert the group again, and going from 0 to -1 must not remove it
// again. The label follows the number even while its group is out of the layout.
TEST_F(InfoBarTest, TheTormentGroupLeavesBelowOnePointAndComesBackInFront) {
  const struct {
    int32_t points;
    int inLayout;
  } steps[] = {{0, 0}, {2, 1}, {3, 1}, {0, 0}, {-1, 0}, {1, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.points);
    bar->SetTormentPoints(step.points);
    EXPECT_EQ(TormentGroupCount(), step.inLayout);
    EXPECT_EQ(bar->GetTormentValue()->GetLabel(), std::to_string(step.points));
    if (step.inLayout) {
      // Coming back means taking the first place in the list again, not being appended at the end.
      EXPECT_EQ(bar->GetLayout()->Widgets().Members().front(), bar->GetTormentGroup());
    }
  }
  // The reflected property runs the same setter.
  ContentTest::PropertyOf(bar.Get(), "Torment")->SetText(bar.Get(), "0");
  EXPECT_EQ(TormentGroupCount(), 0);
  ContentTest::PropertyOf(bar.Get(), "Floor")->SetText(bar.Get(), "7");
  EXPECT_EQ(bar->GetFloorValue()->GetLabel(), "7");
  EXPECT_EQ(bar->GetFloor(), 7);
}

TEST_F(InfoBarTest, TormentsFillTheGridTormentsFirst) {
  AddTorment(classes[0].Get(), DskCharacterInstanceBase::TORMENTS, 1);
  AddTorment(classes[1].Get(), DskCharacterInstanceBase::TORMENTS, 2);
  AddTorment(classes[2].Get(), DskCharacterInstanceBase::BATTLE_TORMENTS, 3);
  // The second round repeats the same call with the same hero; a grid that was not emptied first
  // would hold six icons.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    bar->SetTorments(hero.Get());
    const std::vector<DskTormentWidget*> icons = Icons();
    ASSERT_EQ(icons.size(), 3u) << "refilled, not added to";
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_NE(icons[i], nullptr);
      EXPECT_EQ(icons[i]->GetName(), "Torment");
      EXPECT_EQ(icons[i]->GetTormentClass(), classes[i].Get());
      EXPECT_EQ(icons[i]->GetTooltipMode(), 0);
    }
  }
  EXPECT_EQ(Icons()[0]->GetDescription(), "Foes deal 3 more damage.");
}

TEST_F(InfoBarTest, EndlessModeHidesThePointsAndMovesTheGridLeft) {
  AddTorment(classes[0].Get(), DskCharacterInstanceBase::TORMENTS, 1);
  // Starts with the group out of the layout, so the endless case also has to bring it back.
  bar->SetTormentPoints(0);
  const struct {
    int32_t variant;
    uint32_t textAlpha, iconColour;
    float gridX;
    int tooltipMode;
  } cases[] = {{GAME_VARIANT_ENDLESS, 0, 0x00FFFFFFu, 0, 1}, {GAME_VARIANT_STANDARD, 255, 0xFFFFFFFFu, 83, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    hero->gameVariant = c.variant;
    bar->SetTorments(hero.Get());
    // The top byte of the ARGB value is the opacity, so 0xFFFFFFFF gives 255 and 0x00FFFFFF gives
    // 0.
    EXPECT_EQ(bar->GetTormentValue()->GetColor().argb >> 24, c.textAlpha);
    EXPECT_EQ(bar->GetTormentIcon()->GetColor().argb, c.iconColour);
    EXPECT_EQ(bar->GetTormentGrid()->GetPosition(), (Vyr::Point3D<float>{c.gridX, 5, 0}));
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0]->GetTooltipMode(), c.tooltipMode);
    // Endless mode forces one point, so the group with the grid stays in the layout.
    EXPECT_EQ(TormentGroupCount(), 1);
  }
  // The forced point remains after the return to the standard variant; the earlier 0 is not
  // brought back.
  EXPECT_EQ(bar->GetTormentPoints(), 1);
}

TEST_F(InfoBarTest, OnlyTheFloorAsksForATooltip) {
  bar->SetFloor(4);
  Vyr::GUIWidget* floor = Vyr::Cast<Vyr::GUIWidget>(bar->GetLayout()->FindObject("floor"));
  ASSERT_NE(floor, nullptr);
  Vyr::Event fromFloor(&Vyr::GUIEventTooltipRequest, 0, floor);
  // The result is 0 here and also for ignored senders below, so only the tooltip texts tell the
  // two apart.
  EXPECT_EQ(bar->ProcessEvent(&fromFloor), 0);
  EXPECT_EQ(TooltipTexts(), std::vector<std::string>{"Floor 4"});
  const Vyr::Point3D<float> at = floor->GetAbsolutePosition();
  EXPECT_EQ(tooltips->anchorX, static_cast<int>(at.x));
  // The tooltip is anchored at the floor's left edge, 10 pixels below its lower edge.
  EXPECT_EQ(tooltips->anchorY, static_cast<int>(at.y + floor->GetSize().y + 10));
  EXPECT_EQ(tooltips->GetTooltip()->width, 250);

  Vyr::Object* others[] = {bar->GetTormentGroup(), bar->GetFloorValue(), nullptr};
  for (Vyr::Object* other : others) {
    // A new tooltip system for each sender, so the text shown for the floor cannot linger and
    // spoil the empty check.
    tooltips = std::make_unique<Vyr::TooltipSystem>();
    Vyr::Event request(&Vyr::GUIEventTooltipRequest, 0, other);
    EXPECT_EQ(bar->ProcessEvent(&request), 0);
    EXPECT_TRUE(TooltipTexts().empty()) << (other ? other->GetName() : "no sender");
  }
}

TEST_F(InfoBarTest, HoveringTheFloorShowsItsNumber) {
  // Moves the bar off the origin, so hovering works only if the bar's own offset is counted in the
  // floor's position.
  bar->SetPosition({20, 16, 0});
  bar->SetFloor(9);
  Vyr::GUIWidget* floor = Vyr::Cast<Vyr::GUIWidget>(bar->GetLayout()->FindObject("floor"));
  const Vyr::Point3D<float> at = floor->GetAbsolutePosition();
  MoveCursor(static_cast<int>(at.x + 10), static_cast<int>(at.y + 10));
  // No request is sent by hand here: the updates must notice the resting cursor and raise the
  // tooltip themselves, which takes many steps.
  for (int i = 0; i < 120; ++i) bar->UpdateWidget(kStep, {0, 0, 0});
  EXPECT_EQ(TooltipTexts(), std::vector<std::string>{"Floor 9"});
}

}  // namespace
