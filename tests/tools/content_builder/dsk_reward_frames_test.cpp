// The reward choice window's layouts and the card upgrade window's frames in the built game
// packages: every file is there in both interface sizes, the windows find every part they bind
// without a warning, the artifact offer shows the string table's texts and the atlas's picture, and
// the texts the layouts name are in the string file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/file.h"
#include "engine/storage/graphics_settings.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/artifact_reward_widget.h"
#include "game/screens/run_screens/reward_layout.h"
#include "launcher/gui/gui_utils.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_reward_frames.h"

namespace {

using Vyr::StrongRef;

// Opens the reward and card upgrade windows on the built packages in both interface sizes and
// checks their files, bound parts, placement, labels and log. The fixture adds a game object to
// the package fixture; its settings choose the size, so a test calls SetLarge before making a
// window and clears the log between windows. Big gives the name of a layout's large version by
// putting "_big" before the extension, so "a.vyr" becomes "a_big.vyr"; the name must end in the
// extension passed.
std::string Big(const std::string& name, const std::string& extension) {
  return name.substr(0, name.size() - extension.size()) + "_big" + extension;
}

class DskRewardFramesTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskRewardFramesTest() : BuiltPackageFixture("dsk_reward_frames") {}
  void SetUp() override {
    BuiltPackageFixture::SetUp();
    // An ASSERT that fails in the base's SetUp returns from that function alone, so the failure
    // has to be asked for here before the game is made.
    if (HasFatalFailure()) return;
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
  }
  void TearDown() override {
    // Released before the base cleans up. Left to the fixture's destructor, the game would outlive
    // that clean-up, as destructors run after TearDown.
    game.Reset();
    BuiltPackageFixture::TearDown();
  }
  // Writes 2 for the large interface and 0 for the regular one into the current profile. The tests
  // make new windows after calling it rather than expecting open ones to change.
  void SetLarge(bool large) { game->GetDuskvaneData().settings.CurrentProfile().textUiSize = large ? 2 : 0; }
  // Warnings and errors but those about fonts and the drawer, which the launcher provides.
  std::vector<std::string> LayoutProblems() const {
    std::vector<std::string> out;
    // One of the three marks is enough to drop a line, whatever else the line says.
    for (const std::string& line : Problems())
      if (line.find("debugfont.vyr") == std::string::npos && line.find("fonts\\") == std::string::npos &&
          line.find("GUIDrawer was requested") == std::string::npos)
        out.push_back(line);
    return out;
  }
  std::string Shown(Vyr::Object* widget) {
    auto* text = Vyr::Cast<Vyr::GUITextWidget>(widget);
    return text ? text->GetDisplayLabel() : "<none>";
  }

  StrongRef<DuskvaneGame> game;
};

TEST_F(DskRewardFramesTest, ThePackagesHoldEveryLayoutInBothInterfaceSizes) {
  // The background and the artifact offer are listed under one name; the common layout and the
  // upgrade frames are listed in a regular and a large version.
  std::vector<std::string> names = {DskRewardLayout::kBackgroundFile, DskRewardLayout::kCommonFile,
                                    Big(DskRewardLayout::kCommonFile, ".vyr"), DskArtifactRewardWidget::kLayoutFile};
  // Counts from 1 up to and including kMaxSlots, because LayoutFor names a file by the number of
  // slots.
  for (size_t slots = 1; slots <= DskCardUpgradeFrame::kMaxSlots; ++slots) {
    names.push_back(DskCardUpgradeFrame::LayoutFor(slots));
    names.push_back(Big(DskCardUpgradeFrame::LayoutFor(slots), ".proto_frm"));
  }
  for (const std::string& name : names) {
    StrongRef<Vyr::File> file(root->OpenFile(name, true));
    EXPECT_TRUE(file) << name;
  }
}

TEST_F(DskRewardFramesTest, TheRewardWindowBindsTheCommonLayoutsPartsInBothSizes) {
  // The game lays its interface out on a design screen of 1920 x 1080 (or 1200) scaled to the window.
  Vyr::GraphicsSettings design = root->GetSettings();
  design.designWidth = 1920;
  design.designHeight = 1080;
  // Initialises the root again with a copy of its settings in which just the design size differs.
  // The placement checks below measure against this screen.
  ASSERT_TRUE(root->VyrInit(design));
  // Removes the messages of the initialisation, so the first window is judged by its own lines.
  log->Clear();
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "large" : "regular");
    SetLarge(large);
    StrongRef<DskRewardLayout> window(new DskRewardLayout("Card Reward"));
    EXPECT_EQ(LayoutProblems(), std::vector<std::string>{});
    // The bound parts are the layout's, not detached stand-ins.
    Vyr::Object* common = window->FindObject("rewards_common");
    // Has to stop the test here, because the next lines search inside this object.
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->FindObject("title"), window->GetTitle());
    EXPECT_EQ(common->FindObject("message"), window->GetMessage());
    EXPECT_EQ(common->FindObject("back_btn"), window->GetBackButton());
    EXPECT_NE(window->FindObject("rewards_background"), nullptr);
    // SetTitle is given a string id, and the label must then show the text stored under it.
    window->SetTitle("rewards_spec_title_artifact");
    EXPECT_EQ(window->GetTitle()->GetDisplayLabel(), "Choose an Artifact");
    // The texts stand above the centred row of offers, the back button below it.
    StrongRef<DskArtifactClass> artifact(new DskArtifactClass(Vyr::Content::kSampleExtraGemsArtifact));
    // One artifact offered three times is enough, as this part of the test looks at positions and
    // not at what the offers show.
    window->ShowArtifactChoices({artifact.Get(), artifact.Get(), artifact.Get()});
    Vyr::GUIWidget* offer = window->GetChoiceWidgets().front().Get();
    // y grows downwards, so the row's bottom is its top plus the offer's height. The message must
    // end at or above rowTop and the back button must start at or below rowBottom. For example, a
    // row at 300 with offers 400 high ends at 700.
    const float rowTop = offer->GetPosition().y, rowBottom = rowTop + offer->GetSize().y;
    EXPECT_LE(window->GetMessage()->GetPosition().y + window->GetMessage()->GetSize().y, rowTop);
    EXPECT_GE(window->GetBackButton()->GetPosition().y, rowBottom);
    EXPECT_GE(window->GetChoiceWidgets().back()->GetPosition().x, 0);
    // The last offer's right edge is its own x plus the first offer's width, which serves for both
    // because they show the same artifact.
    EXPECT_LE(window->GetChoiceWidgets().back()->GetPosition().x + offer->GetSize().x, window->GetSize().x);
    // Leaves an empty log for the next size, whose window is checked right after it is made.
    log->Clear();
  }
}

TEST_F(DskRewardFramesTest, TheArtifactOfferShowsTheArtifactsPictureRarityNameAndDescription) {
  StrongRef<DskArtifactClass> artifact(new DskArtifactClass(Vyr::Content::kSampleExtraGemsArtifact));
  // This artifact is filled in by hand instead of being loaded. The prefix leads to its name and
  // description in the string table, and type 2 is what must appear as "Rare" below.
  artifact->utfPrefix = Vyr::Content::kSampleExtraGemsArtifact;
  artifact->type = 2;
  // Borrows the upgrade arrow's sprite as the picture, an id the package's atlas has to contain
  // for HasValidSprite to hold at the end.
  artifact->spriteId = Vyr::Content::kCardUpgradeArrowSprite;
  StrongRef<DskArtifactRewardWidget> offer(new DskArtifactRewardWidget("artifact"));
  offer->SetArtifact(artifact.Get());
  EXPECT_EQ(LayoutProblems(), std::vector<std::string>{});
  EXPECT_GT(offer->GetSize().x, 0);
  EXPECT_EQ(Shown(GUIUtils::FindByPath(offer.Get(), "layout/rarity_label")), "Rare");
  EXPECT_EQ(Shown(GUIUtils::FindByPath(offer.Get(), "layout/name_label")), "Gilded Purse");
  EXPECT_EQ(Shown(GUIUtils::FindByPath(offer.Get(), "layout/description")), "Every won battle gives 2 more gemstones.");
  auto* icon = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(offer.Get(), "layout/icon"));
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->GetTexture(), nullptr);
  // No texture was set on the artifact, so the icon must fall back on the class's default one.
  EXPECT_EQ(icon->GetTexture()->GetName(), DskArtifactClass::kDefaultTexture);
  EXPECT_EQ(icon->GetSpriteId(), Vyr::Content::kCardUpgradeArrowSprite);
  EXPECT_TRUE(icon->HasValidSprite());
}

TEST_F(DskRewardFramesTest, TheUpgradeWindowBindsEveryPartOfItsFramesInBothSizes) {
  StrongRef<DskCardClass> base(new DskCardClass("wayfarer_strike"));
  // Owns the cards, while candidates holds plain pointers to them in the same order. Growth of
  // this vector moves the references but not the cards, so the pointers stay valid for as long as
  // it lives.
  std::vector<StrongRef<DskCardClass>> held;
  std::vector<DskCardClass*> candidates;
  for (const char* name : {"wayfarer_strike_honed", "wayfarer_shutter_barred", "common_bonfire"}) {
    held.emplace_back(new DskCardClass(name));
    candidates.push_back(held.back().Get());
  }
  for (const bool large : {false, true}) {
    SetLarge(large);
    for (size_t n = 1; n <= DskCardUpgradeFrame::kMaxSlots; ++n) {
      SCOPED_TRACE(std::to_string(n) + (large ? " large" : ""));
      StrongRef<DskCardUpgradeFrame> window(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_VIEW));
      // Passes the first n candidates, so a window is made for every slot count. There are three
      // names in the list above; a kMaxSlots over 3 would need more of them, or begin() + n would
      // run past the end.
      window->Init(base.Get(), std::vector<DskCardClass*>(candidates.begin(), candidates.begin() + n));
      EXPECT_EQ(LayoutProblems(), std::vector<std::string>{});
      EXPECT_EQ(window->GetName(), "Card upgrade");
      // View mode offers nothing to cancel, hence "Close" and the title "Upgrades". Upgrade mode,
      // checked after the loops, must show "Cancel" and "Choose an Upgrade" instead.
      EXPECT_EQ(window->GetCancelButton()->GetDisplayLabel(), "Close");
      EXPECT_EQ(window->GetDisplayLabel(), "Upgrades");
      EXPECT_EQ(window->GetSlots().size(), n);
      // The frame must fit the height of a 1080 design screen, in the large size and with the most
      // slots too.
      EXPECT_LE(window->GetSize().y, 1080);
      log->Clear();
    }
  }
  // SetLarge is not called again, so this window still uses the large size from the end of the
  // loop.
  StrongRef<DskCardUpgradeFrame> upgrade(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_UPGRADE));
  upgrade->Init(base.Get(), candidates);
  EXPECT_EQ(upgrade->GetDisplayLabel(), "Choose an Upgrade");
  EXPECT_EQ(upgrade->GetCancelButton()->GetDisplayLabel(), "Cancel");
}

// Checks that the ids exist, not what their texts say. As an EXPECT in a loop, it reports all
// missing ids in one run.
TEST_F(DskRewardFramesTest, TheStringFileHoldsTheTextsTheWindowsShow) {
  for (const char* id : {"rewards_spec_title_artifact", "rewards_back", "adventure_location_snatch_confirm_msg",
                         "adventure_location_dont_take", "artifact_type0", "artifact_type1", "artifact_type2",
                         "artifact_type3", "artifact_type6", "card_upgrade_title", "almanac_upgrade_frame",
                         "almanac_close", "retire_cancel_label", "adventure_screen_confirm_title", "wnd_btn_confirm"})
    EXPECT_TRUE(root->GetStringTable().HasString(id)) << id;
}

}  // namespace
