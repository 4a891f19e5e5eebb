// The card list window's files in the built game packages: the window finds every part of its
// layout, both settings files load, its pictures are in the interface atlas and its texts in the
// string file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/common/card_list.h"
#include "game/screens/common/card_list_item_widget.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/built_content.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_cards_window_content.h"
#include "tools/content_builder/dsk_content.h"

namespace {

namespace fs = std::filesystem;

// Runs the real window and list classes against a copy of the built game packages. The working
// folder is changed for this, so it has to be restored after each test.
class DskCardsWindowContentTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    // Saved before anything can fail, because TearDown runs even when SetUp has failed and goes
    // back to this folder.
    previous_ = fs::current_path();
    RenderFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so it has to be checked
    // for here.
    if (HasFatalFailure()) return;
    folder_ = VyrTest::MakeScratchFolder("dsk_cards_window");
    // Makes sure that the language folder exists for the mount below.
    fs::create_directories(folder_ / "lang_en");
    std::string error;
    ASSERT_TRUE(VyrTest::CopyBuiltContent(VyrTest::BuiltContent::GAME, folder_, error)) << error;
    VyrTest::SetAProtoDrawer();
    // The packages are mounted by bare names, so the working folder must be the copy before the
    // first mount.
    fs::current_path(folder_);
    ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
    ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
    ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
    // The strings are read only after the mounts; without them labels such as "Deck (0)" could not
    // be checked.
    ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
    game = new DuskvaneGame("game");
    log->Clear();
  }
  void TearDown() override {
    // The game is released while the root and the render fixture are still there; the working
    // folder is restored last.
    game.Reset();
    VyrTest::DropTheDrawers();
    RenderFixture::TearDown();
    fs::current_path(previous_);
  }
  // Warnings and errors but those about fonts, which the launcher's packages hold.
  std::vector<std::string> Problems() const {
    // A line counts when it carries a warning or error mark and names neither the debug font nor
    // anything under "fonts\".
    std::vector<std::string> out;
    for (const std::string& line : log->lines)
      if ((line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) &&
          line.find("debugfont.vyr") == std::string::npos && line.find("fonts\\") == std::string::npos)
        out.push_back(line);
    return out;
  }

  Vyr::StrongRef<DuskvaneGame> game;
  fs::path folder_, previous_;
};

TEST_F(DskCardsWindowContentTest, TheDeckListAndItsRowsInBothTextSizesLoadWithoutAWarning) {
  // The card class is made in code, so the test of the list does not depend on which cards the
  // sample content has.
  Vyr::StrongRef<DskCardClass> card(new DskCardClass("strike"));
  card->rarity = 1;
  for (uint8_t textSize : {0, 1}) {
    SCOPED_TRACE(int(textSize));
    log->Clear();
    // Set before the list is made, so each pass builds a new list under its own text size.
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = textSize;
    Vyr::StrongRef<DskCardList> list(new DskCardList("deck"));
    Vyr::StrongRef<DskCardInstance> copy(new DskCardInstance("strike"));
    copy->Init(card.Get(), 1, true);
    list->AddCard(copy.Get());
    // The same instance is added twice, and the separator must count both: "Cards: 2".
    list->AddCard(copy.Get());
    ASSERT_NE(list->GetSeparator(), nullptr);
    EXPECT_EQ(list->GetSeparator()->GetLabel(), "Cards: 2");
    EXPECT_GT(list->GetList()->GetSize().y, 300);
    // The row is found by the card's name.
    auto* row = Vyr::Cast<DskCardListItemWidget>(list->GetList()->FindObject("strike"));
    ASSERT_NE(row, nullptr);
    EXPECT_GT(row->GetSize().y, 0);
    // A row wider than its list would not fit, so the layouts of both sizes are held to the list's
    // width.
    EXPECT_LE(row->GetSize().x, list->GetList()->GetSize().x);
    EXPECT_NE(GUIUtils::FindByPath(row, "CardListItem/Rarity"), nullptr);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
  }
}

TEST_F(DskCardsWindowContentTest, TheWindowFindsItsLayoutAndBothSettingsFilesWithoutAWarning) {
  for (uint8_t cardSize : {0, 1}) {
    SCOPED_TRACE(int(cardSize));
    game->GetDuskvaneData().settings.CurrentProfile().cardUiSize = cardSize;
    Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
    window->LoadSettings(Vyr::Content::kCardsWindowSettings);
    EXPECT_TRUE(log->Contains("Cards window setup complete"));
    // The card width tells which settings were used: 165 for size 0 and 190 for size 1.
    EXPECT_EQ(window->GetGrid()->GetCardWidth(), cardSize == 0 ? 165 : 190);
    // The title stays a string id and is marked for translation; the visible text is checked after
    // the update below.
    EXPECT_EQ(window->GetTitle(), "deck_label");
    EXPECT_TRUE(window->GetTranslateTitle());
    // The grid's container and every part the window binds come from the layout.
    EXPECT_NE(window->FindObject("card_grid_container", nullptr, DskCardsFrame::ABOVE_PAPER), nullptr);
    EXPECT_GT(window->GetGrid()->GetSize().x, 1000);
    window->UpdateWidget(0, {0, 0, 0});
    // The translated title with the number of cards, which is zero because none were added.
    EXPECT_EQ(window->GetLabel(), "Deck (0)");
    // The window fits the design screen.
    EXPECT_LE(window->GetSize().x, 1920);
    EXPECT_LE(window->GetSize().y, 1080);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    // Otherwise the "setup complete" line of the first pass would satisfy the check in the second.
    log->Clear();
  }
  Vyr::Texture* gui = Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kGuiTexture, false);
  ASSERT_NE(gui, nullptr);
  // Greater, not equal, because sprites are numbered from zero.
  EXPECT_GT(gui->GetSpriteCount(), Vyr::Content::kCardsWindowShadowSprite);
  for (const char* id : {"deck_label", "draw_pile", "discard_pile", "card_window_back", "card_window_confirm",
                         "card_window_upgrades_hint", "cards_wnd_not_enough_celected"})
    EXPECT_TRUE(root->GetStringTable().HasString(id)) << id;
}

TEST_F(DskCardsWindowContentTest, TheCardPickersSettingsLoadInBothSizesAndCompleteAPickOnOneCard) {
  for (uint8_t cardSize : {0, 1}) {
    game->GetDuskvaneData().settings.CurrentProfile().cardUiSize = cardSize;
    // Each settings file is loaded in both card sizes, always into a new window, so nothing
    // carries over from the file before.
    for (const char* path : Vyr::Content::kCardPickerSettings) {
      SCOPED_TRACE(std::string(path) + " " + std::to_string(cardSize));
      Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
      window->LoadSettings(path);
      EXPECT_TRUE(log->Contains("Cards window setup complete"));
      EXPECT_EQ(window->GetGrid()->GetCardWidth(), cardSize == 0 ? 165 : 190);
      // A limit of one goes together with the missing confirm button: with several cards to
      // choose, the first pick could not end the selection.
      EXPECT_EQ(window->GetGrid()->selectionLimit, 1);
      EXPECT_FALSE(window->IsConfirmPresent()) << "the pick completes without a confirm button";
      EXPECT_EQ(Problems(), std::vector<std::string>{});
      // Cleared for each file, so that the setup line and the problems belong to the file named in
      // the trace.
      log->Clear();
    }
  }
  // These ids are checked in the table that SetUp filled, apart from the windows, so a missing
  // text is reported by its id.
  for (const char* id : {"adventure_upgrade_card_title", "remove_n_cards", "adventure_screen_no_gems_card",
                         "adventure_screen_confirm_title", "wnd_btn_confirm", "retire_cancel_label"})
    EXPECT_TRUE(root->GetStringTable().HasString(id)) << id;
}

}  // namespace
