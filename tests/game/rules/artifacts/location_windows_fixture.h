#pragma once
// Location actions that finish in a window: the card list window's layout and the pickers'
// settings in a memory package, and cards with unlocked and locked upgrades. The windows' notices
// and answers go through a NoticedScreen; the screens' own windows are built where a test looks at
// them.
#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/artifact_screens/location_windows.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/artifacts/location_family_fixture.h"
#include "tests/game/rules/artifacts/noticed_screen.h"
#include "tools/content_builder/dsk_cards_window_content.h"

namespace LocationFamilyTest {

using LocationNoticesTest::NoticedScreen;

class WindowsFixture : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    package = new VyrTest::MemoryPackage("windows");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<uint8_t> layout, picker;
    ASSERT_TRUE(Vyr::Content::BuildCardsWindowFrame(layout));
    ASSERT_TRUE(Vyr::Content::BuildCardPickerSettings(false, picker));
    package->Put(Vyr::Content::kCardsWindowFrame, layout);
    for (const char* path : Vyr::Content::kCardPickerSettings) package->Put(path, picker);
    package->Put("strings.utf8", std::string_view("remove_n_cards = \"Remove \\1 cards\"\n"
                                                  "adventure_upgrade_card_title = \"Upgrade (\\1)\"\n"));
    Vyr::StrongRef<Vyr::File> strings(root->OpenFile("strings.utf8"));
    ASSERT_GT(root->GetStringTable().Load(strings.Get()), 0);
    // The knight's experience: upgrades of its group up to 10 are unlocked.
    game->GetClassProgress("knight").experience = 10;
    upgrades = new DskCardGroup("knight upgrades");
    upgrades->className = "knight";
    cards->InsertObject(upgrades.Get(), DskCardManager::GROUPS, 1);
  }
  void TearDown() override {
    upgrades.Reset();
    bases_.clear();
    Fixture::TearDown();
  }

  // An upgrade class of the knight's group; locked above the knight's experience.
  DskCardClass* Upgrade(const std::string& name, uint32_t unlockExp = 0) {
    auto* upgrade = new DskCardClass(name);
    upgrade->unlockExp = unlockExp;
    upgrades->InsertObject(upgrade, DskCardGroup::CARDS, 1);
    return upgrade;
  }
  // A card class outside the pool with the given upgrades, and a card of it in the deck.
  DskCardInstance* DeckCard(const std::string& name, uint8_t type, const std::vector<DskCardClass*>& upgradesOf = {},
                            uint8_t rarity = 0) {
    Vyr::StrongRef<DskCardClass>& cls = bases_[name];
    if (!cls) {
      cls = new DskCardClass(name);
      cls->type = type;
      cls->rarity = rarity;
      for (DskCardClass* upgrade : upgradesOf) cls->InsertObject(upgrade, DskCardClass::UPGRADES, 1);
    }
    return AddToDeck(cls.Get());
  }

  // The card list window the screens build for the action's request.
  static Vyr::StrongRef<DskCardsFrame> Window(const DskCardWindowRequest& request) {
    return DskLocationWindows::MakeCardWindow(request);
  }
  // Selects the cards in the window's grid, then lets the window check its selection.
  void Select(DskCardsFrame* window, const std::vector<DskCardInstance*>& chosen) {
    for (DskCardInstance* card : chosen)
      for (CardWidget* widget : window->GetGrid()->Cards())
        if (CardWidgetCardProp::GetCardInstance(widget) == card) window->GetGrid()->ToggleSelection(widget);
    window->UpdateWidget(0.01f, {0, 0, 0});
  }
  // The card instances a card list window shows, in grid order.
  static std::vector<DskCardInstance*> Shown(DskCardsFrame* window) {
    std::vector<DskCardInstance*> shown;
    for (CardWidget* widget : window->GetGrid()->Cards()) shown.push_back(CardWidgetCardProp::GetCardInstance(widget));
    return shown;
  }
  // The upgrade windows on the overlay, newest first.
  std::vector<Vyr::Object*> UpgradeWindows() {
    gui->Update(0);
    std::vector<Vyr::Object*> members, windows;
    gui->GetGroup(DskGameCommonGUI::GUI_ELEMENTS)->EnumInto(members);
    for (Vyr::Object* member : members)
      if (Vyr::Cast<DskCardUpgradeFrame>(member)) windows.push_back(member);
    return windows;
  }
  DskCardUpgradeFrame* NewestUpgradeWindow() {
    const std::vector<Vyr::Object*> windows = UpgradeWindows();
    return windows.empty() ? nullptr : Vyr::Cast<DskCardUpgradeFrame>(windows.front());
  }
  static Names ClassNames(const std::vector<DskCardClass*>& classes) {
    Names names;
    for (const DskCardClass* cls : classes) names.push_back(cls ? cls->GetName() : "-");
    return names;
  }
  static Names CardNames(const std::vector<DskCardInstance*>& cards) {
    Names names;
    for (const DskCardInstance* card : cards)
      names.push_back(card && card->GetCardClass() ? card->GetCardClass()->GetName() : "-");
    return names;
  }

  VyrTest::MemoryPackage* package = nullptr;
  Vyr::StrongRef<DskCardGroup> upgrades;

 private:
  std::map<std::string, Vyr::StrongRef<DskCardClass>> bases_;
};

}  // namespace LocationFamilyTest
