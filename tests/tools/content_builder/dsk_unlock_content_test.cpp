// The unlock popups' frame files in the built game packages: every kind's file is there, holds every
// part its popup binds with the class the popup binds it as, and the texts the files name are in the
// string file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "launcher/achievements/avatar_widget.h"
#include "launcher/gui/gui_utils.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tools/content_builder/dsk_unlock_content.h"

namespace {

using Vyr::StrongRef;

// Checks the unlock content from two ends. The first test imports each kind's frame file into a
// real popup, looks up the parts by path and compares their classes and text ids with what is
// expected; the second fills the emote and voice line managers and looks up their texts. Both read
// the string table of the `root` that the base fixture sets up, and both run while a game object
// exists, which SetUp creates after the base and TearDown drops before it.
class DskUnlockContentTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskUnlockContentTest() : BuiltPackageFixture("dsk_unlock_content") {}
  void SetUp() override {
    BuiltPackageFixture::SetUp();
    // A fatal failure in the base only returns from the base's SetUp, so without this check the
    // game would be created on a half-made fixture.
    if (HasFatalFailure()) return;
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
  }
  void TearDown() override {
    // The reverse of SetUp: the game goes while the things the base set up are still there.
    game.Reset();
    BuiltPackageFixture::TearDown();
  }
  StrongRef<DuskvaneGame> game;
};

// One expected widget: its slash-separated path below the popup and the class it must be. The
// class is tested with IsKindOf, so a derived class passes too.
struct Part {
  const char* path;
  const Vyr::Class* cls;
};

TEST_F(DskUnlockContentTest, EveryKindsFileHoldsThePartsItsPopupBinds) {
  const Vyr::Class* text = Vyr::GUITextWidget::StaticClass();
  const Vyr::Class* button = Vyr::GUIButton::StaticClass();
  const Vyr::Class* sprite = Vyr::GUISpriteWidget::StaticClass();
  // Only the parts peculiar to a kind are listed; the OK button and the reward type are added in
  // the loop. A kind with an empty list, such as UNLOCK_ENDLESS, is therefore still checked for
  // those two.
  const std::vector<std::pair<uint8_t, std::vector<Part>>> kinds = {
      {UNLOCK_CARD, {{"Reward rarity", text}, {"Card type", text},
                     {"Description/Card grid container/cards", CardGrid::StaticClass()}}},
      {UNLOCK_ARTIFACT, {{"Reward rarity", text}, {"Reward Name", text}, {"Description/Details", text},
                         {"Description/icon", sprite}}},
      {UNLOCK_COMPANION, {{"Reward rarity", text}, {"Description/HP value", text},
                          {"Description/Companion name", text}, {"Description/Details", text},
                          {"Description/Companion class", text}, {"Description/Artifacts", DskArtifactGrid::StaticClass()},
                          {"Description/char_hierarchy", Vyr::HierHierarchyWidget::StaticClass()},
                          {"Description/Details button", button}}},
      {UNLOCK_OUTFIT, {{"Reward rarity", text}, {"Description/Outfit type", text}, {"Description/Outfit class", text},
                       {"Description/Character widget", DskCharacterWidget::StaticClass()}}},
      {UNLOCK_VOICELINE, {{"Reward rarity", text}, {"Description/Text Line Button", button},
                          {"Description/Textline", text}, {"Description/Details", text}}},
      {UNLOCK_EMOTE, {{"Reward rarity", text}, {"Reward Name", text}, {"Description/Emoticon type", text},
                      {"Description/Details", text}, {"Description/icon", sprite}}},
      {UNLOCK_AVATAR, {{"Reward Name", text}, {"Description/Current", Vyr::GUICheckbox::StaticClass()},
                       {"Description/Details", text}, {"Description/Avatar", AvatarWidget::StaticClass()}}},
      {UNLOCK_TORMENT, {{"Reward Name", text}, {"Description/Details", text}, {"Description/Cost", text},
                        {"Description/icon", sprite}}},
      {UNLOCK_TORMENT_LEVEL, {{"Description/Cost", text}}},
      {UNLOCK_ENDLESS, {}},
      {UNLOCK_CHARACTER_CLASS, {{"Class name", text}, {"Description/Fluff desc", text},
                                {"Description/Character widget", DskCharacterWidget::StaticClass()}}},
  };
  for (const auto& [kind, parts] : kinds) {
    // Names the file in each failure below, since the same part paths recur in many kinds.
    SCOPED_TRACE(Vyr::Content::UnlockFrameFile(kind));
    StrongRef<Vyr::File> file(root->OpenFile(Vyr::Content::UnlockFrameFile(kind), true));
    ASSERT_TRUE(file);
    // Each kind gets a popup of its own, so a part left from the previous file can't satisfy the
    // lookup.
    StrongRef<DskUnlockFrame> popup(new DskUnlockFrame("Unlock"));
    ASSERT_TRUE(popup->Import(0, file.Get()));
    // Runs after Import, so it works on the widgets that came from the file.
    popup->SetupCommon();
    // The table is const, so the common parts go into a copy.
    std::vector<Part> all = parts;
    all.push_back({"Bottom/OK", button});
    all.push_back({"Reward Type", text});
    for (const Part& part : all) {
      Vyr::Object* found = GUIUtils::FindByPath(popup.Get(), part.path);
      // Stops the whole test at the first part that isn't there, because the next line
      // dereferences it.
      ASSERT_NE(found, nullptr) << part.path;
      EXPECT_TRUE(found->IsKindOf(part.cls)) << part.path;
      auto* widget = Vyr::Cast<Vyr::GUIWidget>(found);
      // A label is looked up as a string id only when the widget uses the table; a literal label
      // or an empty one has nothing to look up. A part that isn't a GUIWidget is passed over.
      if (widget && widget->GetUseTable() && !widget->GetLabel().empty()) {
        EXPECT_TRUE(root->GetStringTable().HasString(widget->GetLabel())) << widget->GetLabel();
      }
    }
  }
  // Looks for one sort of problem only, the line about a control that was not found and had to be
  // created. Other logged problems don't fail this test.
  for (const std::string& line : Problems()) EXPECT_EQ(line.find("not found, creating"), std::string::npos) << line;
}

TEST_F(DskUnlockContentTest, TheCosmeticsOfEachRarityHaveTheirTexts) {
  StrongRef<DskEmoticonManager> emotes(new DskEmoticonManager("Emotes"));
  StrongRef<DskVoicelineManager> lines(new DskVoicelineManager("Voicelines"));
  // Fills both managers in one call; they start out empty, so the loops below see just the
  // cosmetics added here.
  Vyr::Content::AddDskLockedCosmetics(*emotes, *lines);
  std::set<int> emoteRarities, lineRarities;
  for (DskEmoticonClass* emote : emotes->Emoticons().Members()) {
    emoteRarities.insert(emote->rarity);
    // An emote's name is stored under its prefix with `_name` added, while a voice line's text,
    // checked below, is stored under the prefix itself.
    EXPECT_TRUE(root->GetStringTable().HasString(emote->utfPrefix + "_name")) << emote->GetName();
  }
  for (DskVoicelineClass* line : lines->Voicelines().Members()) {
    lineRarities.insert(line->rarity);
    EXPECT_TRUE(root->GetStringTable().HasString(line->GetUtfPrefix())) << line->GetName();
  }
  // The sets drop duplicates, so equality means that each rarity from 1 to 6 occurs at least once
  // and that no other value occurs, however many cosmetics share a rarity.
  EXPECT_EQ(emoteRarities, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(lineRarities, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
