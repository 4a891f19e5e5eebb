/*
 * Checks the battle addon of a bottom bar section: the parts it takes from its layout file, its
 * mana tooltip and hover glow, and the layout it gives its section. Tests load the addon with
 * Make, set the mana sprite's alpha and the cursor by hand, and then update it or send it a
 * tooltip request. The sprite's alpha governs both the tooltip and the glow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/overlay/bar_section_battle_addon.h"
#include "tests/game/screens/battle_gui/overlay/bottom_bar_fixture.h"

namespace {

using BottomBarTest::BottomBarFixture;
using Vyr::StrongRef;

// Fine enough to time the fades: 1/9 s is about 28 steps and 1/6 s about 43, so a tolerance of two
// steps tells them apart.
constexpr float kStep = 1.0f / 256;

class SectionBattleAddonTest : public BottomBarFixture {
 protected:
  void TearDown() override {
    addon.Reset();
    BottomBarFixture::TearDown();
  }
  void Make(const char* file = DskBarSectionBattleAddon::kLocalFile) {
    addon = new DskBarSectionBattleAddon("Battle Addon");
    addon->Load(file);
  }
  void SetSpriteAlpha(uint32_t alpha) {
    addon->GetManaSprite()->SetColor(Vyr::Color((alpha << 24) | 0x00FFFFFFu));
  }
  // Over means 2 units inside the gauge's top left corner; away is the screen's corner, which the
  // gauge must not cover.
  void HoverMana(bool over) {
    const Vyr::GUIRect r = addon->GetMana()->GetRect(addon->GetPosition());
    SetCursor(over ? static_cast<int>(r.left) + 2 : 0, over ? static_cast<int>(r.top) + 2 : 0);
  }
  // Seconds of updates until the fade reaches `target`.
  float TimeUntil(float target, bool rising) {
    // The limit of 2 s ends the loop when the fade never gets there, so the caller's time check
    // fails instead of the test hanging.
    float t = 0;
    while ((rising ? addon->GetGlowFade() < target : addon->GetGlowFade() > target) && t < 2) {
      addon->UpdateWidget(kStep, {0, 0, 0});
      t += kStep;
    }
    return t;
  }
  uint32_t GlowAlpha() { return addon->GetManaGlow()->GetColor().argb >> 24; }
  void RequestTooltip() {
    Vyr::Event request(&Vyr::GUIEventTooltipRequest, DskBarSectionBattleAddon::kManaEventId, addon->GetMana());
    addon->ProcessEvent(&request);
  }

  StrongRef<DskBarSectionBattleAddon> addon;
};

TEST_F(SectionBattleAddonTest, TakesTheFilesPartsPlaceAndSize) {
  Make();
  EXPECT_FALSE(log->Contains("not found, creating"));
  EXPECT_FALSE(log->Contains("may not be built from a stream"));
  EXPECT_EQ(addon->GetMana()->GetEventId(), 701);
  EXPECT_EQ(addon->GetInfluenceBar()->GetParentCount(), 1u) << "the file's bar, moved into the addon";
  EXPECT_FLOAT_EQ(addon->GetSize().x, 400);
  EXPECT_FLOAT_EQ(addon->GetPosition().x, 0);
  ASSERT_GE(addon->Widgets().Size(), 2u);
  EXPECT_EQ(addon->Widgets().Members().front(), addon->GetInfluenceBar()) << "the file's last member comes first";
}

TEST_F(SectionBattleAddonTest, AMissingFileGivesEmptyPartsNamedInTheLog) {
  package->files.erase(DskBarSectionBattleAddon::kTeammateFile);
  log->Clear();
  Make(DskBarSectionBattleAddon::kTeammateFile);
  EXPECT_TRUE(log->Contains("teammate_section_battle_addon.vyr"));
  EXPECT_TRUE(log->Contains("GetWidgetOrCreate<DskInfluenceBar>"));
  ASSERT_NE(addon->GetManaSprite(), nullptr);
  // No alpha is set in this test, so a sprite created in place of a lost one must count as showing
  // for the tooltip to appear.
  HoverMana(true);
  addon->UpdateWidget(0.1f, {0, 0, 0});
  RequestTooltip();
  EXPECT_EQ(TooltipTexts(), (std::vector<std::string>{"Mana", "Mana to spend"})) << "empty parts still answer";
}

TEST_F(SectionBattleAddonTest, TheManaTooltipShowsOnlyWhileItsSpriteShows) {
  Make();
  SetSpriteAlpha(0);
  RequestTooltip();
  EXPECT_TRUE(TooltipTexts().empty());
  HoverMana(true);
  // Half a second is far longer than the rise of about 1/9 s, so a glow that ignored the sprite's
  // alpha would be full by now.
  addon->UpdateWidget(0.5f, {0, 0, 0});
  EXPECT_EQ(GlowAlpha(), 0u) << "a hidden gauge never glows";
  SetSpriteAlpha(255);
  RequestTooltip();
  EXPECT_EQ(TooltipTexts(), (std::vector<std::string>{"Mana", "Mana to spend"}));
}

TEST_F(SectionBattleAddonTest, TheGlowRisesInAboutATenthAndFallsInAboutASixth) {
  Make();
  SetSpriteAlpha(255);
  HoverMana(true);
  EXPECT_NEAR(TimeUntil(1.0f, true), 1.0f / 9, 2 * kStep);
  EXPECT_EQ(GlowAlpha(), 255u);
  HoverMana(false);
  EXPECT_NEAR(TimeUntil(0.0f, false), 1.0f / 6, 2 * kStep);
  EXPECT_EQ(GlowAlpha(), 0u);
  SetSpriteAlpha(128);
  HoverMana(true);
  // Runs the fade to its full 1.0, so the glow's alpha is then limited by the sprite's 128 alone.
  TimeUntil(1.0f, true);
  EXPECT_NEAR(static_cast<int>(GlowAlpha()), 128, 1) << "never brighter than the faded sprite";
}

TEST_F(SectionBattleAddonTest, ShowingItSwitchesItsSectionToTheBattleLayout) {
  StrongRef<DskGameBottomBarSection> section = MakeSection(false);
  Make();
  // The addon must be in the section before NotifyShown, since this link is how the switch finds
  // the section to change.
  section->InsertObject(addon.Get(), Vyr::GUIWidget::WIDGETS, 1);
  addon->NotifyShown(true);
  EXPECT_EQ(Alpha(section->GetText("cards/value")), 255u);
  EXPECT_EQ(Alpha(section->GetText("gems/value")), 0u);
  addon->NotifyShown(false);
  EXPECT_EQ(Alpha(section->GetText("cards/value")), 0u);
  // The section ends with this test while the addon lives until TearDown, so they are parted here.
  section->RemoveObject(addon.Get());
}

}  // namespace
