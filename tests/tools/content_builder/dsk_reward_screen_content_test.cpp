// The reward screen's layouts in the built game packages: every file is there, the summary frame and
// its rows find every part they bind without a warning in both interface sizes and fit the design
// screen, the rows show the string table's texts, and the companion offer binds its labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/graphics_settings.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/card_class.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/battle_ended_frame.h"
#include "game/screens/run_screens/companion_reward_widget.h"
#include "game/screens/run_screens/reward_widget.h"
#include "launcher/gui/gui_utils.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/dsk_content.h"

namespace {

using Vyr::StrongRef;

// Starts the game on the built packages and checks what the reward widgets make of their layouts.
// SetUp creates the game, starts the root at a 1920 by 1080 design size and clears the log, so
// that a test judges its own widgets and not the start-up. The tests that cover both interface
// sizes call SetLarge first, then build a widget, expect LayoutProblems to be empty, look up the
// bound parts, and clear the log before the next size. The game and the log are the state they
// share.
class DskRewardScreenContentTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskRewardScreenContentTest() : BuiltPackageFixture("dsk_reward_screen") {}
  void SetUp() override {
    BuiltPackageFixture::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // lines below would go on with a root that may not be set up.
    if (HasFatalFailure()) return;
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    // Works on a copy of the root's settings, so everything except the design size keeps the value
    // the fixture gave it.
    Vyr::GraphicsSettings design = root->GetSettings();
    design.designWidth = 1920;
    design.designHeight = 1080;
    ASSERT_TRUE(root->VyrInit(design));
    log->Clear();
  }
  void TearDown() override {
    // The game is let go first, while what the base class set up is still in place.
    game.Reset();
    BuiltPackageFixture::TearDown();
  }
  // Regular is text size 0 and large is 2. The value goes into the game's current profile, so this
  // needs the game from SetUp, and the tests call it before they construct the widget that is to
  // use it.
  void SetLarge(bool large) { game->GetDuskvaneData().settings.CurrentProfile().textUiSize = large ? 2 : 0; }
  std::vector<std::string> LayoutProblems() const {
    std::vector<std::string> out;
    for (const std::string& line : Problems())
      if (line.find("debugfont.vyr") == std::string::npos && line.find("fonts\\") == std::string::npos &&
          line.find("GUIDrawer was requested") == std::string::npos)
        out.push_back(line);
    return out;
  }
  // Sets only these three fields and leaves the rest at the option's defaults. A row that shows a
  // particular card needs its content set by the caller afterwards.
  static DskRewardOption Reward(uint8_t kind, int32_t amount, int32_t taken = 0) {
    DskRewardOption option;
    option.kind = kind;
    option.amount = amount;
    option.taken = taken;
    return option;
  }

  StrongRef<DuskvaneGame> game;
};

TEST_F(DskRewardScreenContentTest, ThePackagesHoldEveryLayout) {
  // Regular and big layouts are listed separately, because a widget built in one size says nothing
  // about the file of the other.
  std::vector<std::string> names = {DskBattleEndedFrame::kFrameFile,
                                    "frames\\rewards_summary\\rewards_summary_big.proto_frm",
                                    DskRewardWidget::kRowFile,
                                    "frames\\rewards_summary\\reward_widget_big.vyr",
                                    DskBattleEndedFrame::kRarityFile,
                                    DskBattleEndedFrame::kMinibossFile,
                                    DskCompanionRewardWidget::kLayoutFile,
                                    "frames\\rewards\\companion_big.vyr",
                                    "frames\\rewards\\background_dummy.vyr"};
  // The icon names come from the frame's own IconFile, so the test follows that mapping when a
  // kind gets another picture.
  for (uint8_t kind : {RewardGemstones, RewardCardChoice, RewardArtifactChoice, RewardArtifact, RewardCompanionChoice})
    names.push_back(std::string(DskBattleEndedFrame::kIconFolder) + DskBattleEndedFrame::IconFile(kind));
  for (const std::string& name : names) {
    StrongRef<Vyr::File> file(root->OpenFile(name, true));
    // Does not stop at the first absent file, so one run names them all.
    EXPECT_TRUE(file) << name;
  }
}

TEST_F(DskRewardScreenContentTest, TheSummaryBindsItsPartsShowsTheRowTextsAndFitsTheScreenInBothSizes) {
  // The card is declared outside the loop and so outlives both frames. Its rarity is set by hand
  // to 1, which the third row must show as "Rare card".
  StrongRef<DskCardClass> card(new DskCardClass("wayfarer_strike"));
  card->rarity = 1;
  DskRewardOption chosen = Reward(RewardCardChoice, 3, 1);
  chosen.content = card.Get();
  // The two gemstone rows cover the singular and the plural: amount 1 must read "1 Gemstone" and
  // amount 3 "3 Gemstones". The card choice is already taken and carries its card, so its row
  // shows that card's title.
  const std::vector<DskRewardOption> rewards = {Reward(RewardGemstones, 1), Reward(RewardGemstones, 3), chosen,
                                                Reward(RewardCompanionChoice, 1)};
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "large" : "regular");
    // The size has to be set before the frame is constructed, and each pass builds a frame of its
    // own.
    SetLarge(large);
    StrongRef<DskBattleEndedFrame> frame(new DskBattleEndedFrame("Battle Ended Frame"));
    frame->SetRewards(rewards);
    EXPECT_EQ(LayoutProblems(), std::vector<std::string>{});
    ASSERT_NE(frame->GetRewardsList(), nullptr);
    ASSERT_NE(frame->GetSkipButton(), nullptr);
    // Three of the four rewards are still open, so the button offers to skip. With none open it
    // reads "Continue", as the next test checks.
    EXPECT_EQ(frame->GetSkipButton()->GetDisplayLabel(), "Skip Rewards");
    // Fatal, because the row at index 2 is used directly further down.
    ASSERT_EQ(frame->GetRowButtons().size(), 4u);
    std::vector<std::string> texts;
    for (const auto& button : frame->GetRowButtons()) {
      ASSERT_TRUE(button);
      auto* text = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(button.Get(), "Text"));
      ASSERT_NE(text, nullptr);
      texts.push_back(text->GetDisplayLabel());
    }
    // Compares the whole list, so the rows must also stand in the order the rewards were given.
    // The card's text is checked against the card's own title, not against a fixed wording.
    EXPECT_EQ(texts, (std::vector<std::string>{"1 Gemstone", "3 Gemstones", card->GetTitle(), "Recruit a companion"}));
    auto* rarity = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(frame->GetRowButtons()[2].Get(), "rarity_text"));
    ASSERT_NE(rarity, nullptr);
    EXPECT_EQ(rarity->GetDisplayLabel(), "Rare card");
    // The rows lie inside the frame, and the frame on the design screen.
    const float listBottom = frame->GetRewardsList()->GetPosition().y + 4 * DskBattleEndedFrame::kRowPitch;
    // The button's absolute y minus the frame's gives its top inside the frame, the same space the
    // list's y is taken to be in. Four row pitches below the list's top is where the four rows
    // end, and that may touch the button but not pass it.
    EXPECT_LE(listBottom, frame->GetSkipButton()->GetAbsolutePosition().y - frame->GetAbsolutePosition().y);
    EXPECT_GE(frame->GetPosition().y, 0);
    // 1080 is the design height chosen in SetUp; the two must change together.
    EXPECT_LE(frame->GetPosition().y + frame->GetSize().y, 1080);
    // Keeps the regular pass's lines from being counted against the large one.
    log->Clear();
  }
}

TEST_F(DskRewardScreenContentTest, AllTakenShowsContinue) {
  StrongRef<DskBattleEndedFrame> frame(new DskBattleEndedFrame("Battle Ended Frame"));
  // The only reward has taken set to 1, so nothing is left to skip.
  frame->SetRewards({Reward(RewardGemstones, 1, 1)});
  EXPECT_EQ(frame->GetSkipButton()->GetDisplayLabel(), "Continue");
}

TEST_F(DskRewardScreenContentTest, TheCompanionOfferBindsItsLabelsInBothSizes) {
  // The portrait names the avatar sheet of the shared start-up packages, which stay mounted in the game.
  std::string error;
  // The copy has to come before the loop below, which loads the packages by name.
  ASSERT_TRUE(VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, std::filesystem::current_path(), error)) << error;
  for (const auto& package : Vyr::Content::StartupPackages())
    ASSERT_NE(root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
  // Drops what loading the packages logged, so the first pass judges only the widget.
  log->Clear();
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "large" : "regular");
    SetLarge(large);
    StrongRef<DskCompanionRewardWidget> offer(new DskCompanionRewardWidget("companion"));
    EXPECT_EQ(LayoutProblems(), std::vector<std::string>{});
    // A width above zero shows that the widget took a size.
    EXPECT_GT(offer->GetSize().x, 0);
    for (const char* path : {"layout/title", "layout/class_name", "layout/description", "layout/hp_group/hp_value"})
      EXPECT_NE(Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(offer.Get(), path)), nullptr) << path;
    EXPECT_NE(Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(offer.Get(), "layout/avatar_btn/image")), nullptr);
    EXPECT_NE(offer->GetArtifactGrid(), nullptr);
    EXPECT_NE(offer->GetTormentGrid(), nullptr);
    log->Clear();
  }
}

TEST_F(DskRewardScreenContentTest, TheStringFileHoldsTheTextsTheScreenShows) {
  for (const char* id :
       {"rewards_summary_title", "rewards_summary_gem_single", "rewards_summary_gem_multiple",
        "rewards_summary_card_pick", "rewards_summary_artifact_pick", "rewards_summary_companion",
        "rewards_summary_card_end", "rewards_summary_artifact_end", "rewards_summary_companion_end",
        "rewards_summary_skip", "rewards_summary_continue", "rewards_summary_miniboss_reward",
        "rewards_summary_tooltip_boss_gemstone", "rewards_spec_title_card", "rewards_spec_msg_card",
        "rewards_spec_title_companion"})
    EXPECT_TRUE(root->GetStringTable().HasString(id)) << id;
}

}  // namespace
