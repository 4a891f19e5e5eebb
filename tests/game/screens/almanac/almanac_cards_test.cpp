// The almanac's cards section: one grid per class behind the class selector, the three sort
// buttons, the title tie-break, and when a click opens a card's upgrade window.
#include "game/screens/almanac/almanac_cards_filter_button.h"
#include "game/screens/almanac/almanac_cards_widget.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/events.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/input_state.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_upgrade_config.h"
#include "game/screens/common/combo_widget.h"
#include "tests/game/screens/almanac/almanac_fixture.h"

namespace {

using Vyr::StrongRef;

// Adds the cards that these tests sort, click and upgrade. Types, rarities and costs overlap on
// purpose: k_alpha and k_beta share type 0 and cost 2, so only the title can order them in a type
// or cost sort. A new card in the knight group changes the expected orders and the count of 5
// further down.
class AlmanacCardsTest : public AlmanacTest::AlmanacFixture {
 protected:
  void SetUp() override {
    AlmanacFixture::SetUp();
    DskCardGroup* knights = Group("knight cards", "knight");
    DskCardGroup* mages = Group("mage cards", "mage");
    // An empty class name marks cards of no class; the selector lists them under the choice "".
    DskCardGroup* shared = Group("shared", "");
    // name, type, rarity, cost
    Add(knights, "k_beta", 0, 1, 2);
    Add(knights, "k_alpha", 0, 2, 2);
    Add(knights, "k_gamma", 1, 3, 1);
    Add(knights, "k_delta", 2, 0, 3);
    Add(knights, "k_hidden", 2, 0, 3)->weight = 0;  // weight 0: in no grid
    Add(mages, "m_spark", 0, 1, 1);
    Add(shared, "s_rest", 1, 0, 0);
    // Add() leaves unlockExp at 0, which needs no experience, so the threshold of 100 is set
    // afterwards on the returned card.
    upgraded = Add(knights, "k_upgradable", 0, 0, 5);
    upgraded->unlockExp = 100;
    auto* config = new DskCardUpgradeConfig();
    // The upgrade card sits in a group whose class is no hero, so it adds neither a selector
    // choice nor a card to the knight grid.
    config->SetUpgradeCard(Add(Group("upgrades", "nobody"), "k_upgrade", 0, 0, 5));
    upgraded->InsertObject(config, DskCardClass::UPGRADES, 1);
  }
  // Goes through the fixture's Card() with an unlock threshold of 0 and the default weight of 1,
  // then sets the three values the sort buttons compare. The card is already in its group by then,
  // which is fine because the tests build the widget, and with it the grids, only after SetUp.
  DskCardClass* Add(DskCardGroup* group, const std::string& name, uint8_t type, uint8_t rarity, int16_t cost) {
    DskCardClass* card = Card(group, name, 0);
    card->type = type;
    card->rarity = rarity;
    card->values[DskCardParams::kCostChannel] = cost;
    return card;
  }
  // Reads the cards in the order the shown grid holds them, so one comparison checks both the
  // sorting and which cards are present. Names are the class names given in SetUp, not the
  // displayed titles.
  static std::vector<std::string> Order(DskAlmanacCardsWidget* cards) {
    std::vector<std::string> names;
    for (CardWidget* widget : cards->GetCurrentGrid()->GetCardGrid()->Cards())
      names.push_back(CardWidgetCardProp::GetCardInstance(widget)->GetCardClass()->GetName());
    return names;
  }
  // Hands the activation straight to the sort button, with its inner button as the event's object,
  // so no pointer position or input state is involved. Each call counts as one full press: a
  // second one on the same button reverses the direction.
  static void Press(DskAlmanacCardsWidget* cards, int button) {
    Vyr::Event click(&Vyr::GUIEventActivated, 1, cards->GetSortButton(button)->GetButton());
    cards->GetSortButton(button)->ProcessEvent(&click);
  }
  // Searches the shown grid only; a card of another class, or one of weight 0, gives null.
  CardWidget* WidgetOf(DskAlmanacCardsWidget* cards, const std::string& name) {
    for (CardWidget* widget : cards->GetCurrentGrid()->GetCardGrid()->Cards())
      if (CardWidgetCardProp::GetCardInstance(widget)->GetCardClass()->GetName() == name) return widget;
    return nullptr;
  }
  // One update with `name` under the pointer and a left click released in it.
  void ClickOn(DskAlmanacCardsWidget* cards, const std::string& name, float dt = 0.01f) {
    // The highlighted card stands for the one under the pointer, so the pointer itself need not
    // move.
    cards->GetCurrentGrid()->GetCardGrid()->SetHighlighted(WidgetOf(cards, name));
    // Input is unblocked first, so that the release set below can reach the widget.
    root->GetInputState().blocked = 0;
    root->GetInputState().keys[1] = Vyr::KEY_RELEASED;
    cards->UpdateUpgradeWindow(dt);
    // The release is taken back after one update; otherwise the next UpdateUpgradeWindow() would
    // see the same click again.
    root->GetInputState().keys[1] = 0;
  }
  // Set by SetUp; the knight group holds the card, and this pointer only lets a test name it.
  DskCardClass* upgraded = nullptr;
};

// Choice ids count up from kFirstChoiceId: +0 is the knight, +1 the mage and +2 the cards of no
// class. A null hero falls back to the first of them, while a given hero starts on its own class.
TEST_F(AlmanacCardsTest, TheSelectorStartsOnTheHeroOrTheFirstClassAndSwitchingShowsThatClassesGrid) {
  StrongRef<DskAlmanacCardsWidget> none(new DskAlmanacCardsWidget(nullptr, {71, 155, 0}, {1451, 640}));
  EXPECT_EQ(none->GetCurrentClassName(), "knight");
  EXPECT_EQ(none->GetClassChoices().size(), 3u);
  EXPECT_EQ(none->GetClassChoices().at(DskAlmanacCardsWidget::kFirstChoiceId + 2), "") << "cards of no class last";
  StrongRef<DskAlmanacCardsWidget> cards(new DskAlmanacCardsWidget(mage, {71, 155, 0}, {1451, 640}));
  EXPECT_EQ(cards->GetCurrentClassName(), "mage");
  EXPECT_EQ(Order(cards.Get()), std::vector<std::string>{"m_spark"});
  // The classless grid holds the cards of no class only, among them none of weight 0.
  EXPECT_EQ(cards->GetGrid("")->GetCardGrid()->Cards().size(), 1u);
  // Six knight cards are added and k_hidden has weight 0, which leaves 5.
  EXPECT_EQ(cards->GetGrid("knight")->GetCardGrid()->Cards().size(), 5u);
  cards->GetClassSelector()->SetChoice(DskAlmanacCardsWidget::kFirstChoiceId, true);
  EXPECT_EQ(cards->GetCurrentClassName(), "knight");
  EXPECT_EQ(cards->GetCurrentGrid(), cards->GetGrid("knight"));
  // The grid of a class that is not shown still exists and can be fetched by name, but it is
  // detached: the knight's has one parent and the mage's none.
  EXPECT_EQ(cards->GetCurrentGrid()->GetParentCount(), 1u);
  EXPECT_EQ(cards->GetGrid("mage")->GetParentCount(), 0u);
  // The switch sets the delay to its full length; it runs down in later updates and holds back the
  // upgrade window meanwhile.
  EXPECT_FLOAT_EQ(cards->GetClassChangeDelay(), DskAlmanacCardsWidget::kClassChangeDelay);
  const std::vector<std::string> before = Order(cards.Get());
  // Choosing the class that is already shown must leave its cards in the same order.
  cards->GetClassSelector()->SetChoice(DskAlmanacCardsWidget::kFirstChoiceId, true);
  EXPECT_EQ(Order(cards.Get()), before);
}

// The cases run on one widget and build on each other, so their order matters: the second press on
// rarity flips it to ascending only because the first one made it active.
TEST_F(AlmanacCardsTest, SortPressesFlipTheActiveButtonAndStartAnotherDescendingWithTitleTieBreaks) {
  StrongRef<DskAlmanacCardsWidget> cards(new DskAlmanacCardsWidget(knight, {71, 155, 0}, {1451, 640}));
  // At first: type descending, then title ascending.
  EXPECT_TRUE(cards->GetSortButton(0)->IsActive());
  EXPECT_TRUE(cards->GetSortButton(0)->IsDescending());
  // The arrow is turned by half a circle for descending and stands at 0 for ascending.
  EXPECT_FLOAT_EQ(cards->GetSortButton(0)->GetArrow()->GetRotation(), std::numbers::pi_v<float>);
  // The kind is not the button's index: buttons 0, 1 and 2 give kinds 0, 1 and 4, while kind 3 is
  // the title, which stays the secondary key throughout.
  struct Case {
    int press;  // the button pressed before the check: 0 type, 1 rarity, 2 cost, -1 none
    uint8_t kind, descending;
    std::vector<std::string> order;
  };
  // In the first case k_delta has type 2 and k_gamma type 1, so they lead; the other three share
  // type 0 and follow by title. With cost ascending, k_gamma costs 1, k_alpha and k_beta 2,
  // k_delta 3 and k_upgradable 5.
  const Case cases[] = {
      {-1, 0, 1, {"k_delta", "k_gamma", "k_alpha", "k_beta", "k_upgradable"}},
      // Rarity ranks: 3 first, then 0, 1, 2; descending puts rarity 2 first.
      {1, 1, 1, {"k_alpha", "k_beta", "k_delta", "k_upgradable", "k_gamma"}},
      {1, 1, 0, {"k_gamma", "k_delta", "k_upgradable", "k_beta", "k_alpha"}},
      {1, 1, 1, {"k_alpha", "k_beta", "k_delta", "k_upgradable", "k_gamma"}},
      // Equal costs keep the title order ascending whatever the direction.
      {2, 4, 1, {"k_upgradable", "k_delta", "k_alpha", "k_beta", "k_gamma"}},
      {2, 4, 0, {"k_gamma", "k_alpha", "k_beta", "k_delta", "k_upgradable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    // The case with -1 checks the starting order, so it has to come before any press.
    if (c.press >= 0) Press(cards.Get(), c.press);
    EXPECT_EQ(cards->GetSortKeys().primary.kind, c.kind);
    EXPECT_EQ(cards->GetSortKeys().primary.descending, c.descending);
    EXPECT_EQ(cards->GetSortKeys().secondary.kind, 3);
    EXPECT_EQ(Order(cards.Get()), c.order);
  }
  // Only the cost button is active now; the others are back to ascending with a level arrow.
  EXPECT_TRUE(cards->GetSortButton(2)->IsActive());
  for (int i : {0, 1}) {
    EXPECT_FALSE(cards->GetSortButton(i)->IsActive());
    EXPECT_EQ(cards->GetSortButton(i)->GetArrow()->GetRotation(), 0.0f);
    EXPECT_EQ(cards->GetSortButton(i)->GetStyle()->activeBackground, DskAlmanacCardsFilterButton::kInactiveColour);
  }
  EXPECT_EQ(cards->GetSortButton(2)->GetStyle()->activeBackground, DskAlmanacCardsFilterButton::kActiveColour);
  // Switching on an active button changes nothing and is logged.
  cards->GetSortButton(2)->SetActive(true);
  EXPECT_TRUE(log->Contains("DskAlmanacCardsFilterButton::SetActive -> logic error"));
}

// A click takes two updates: the first turns the card into the pending card, the second opens the
// window and clears the pending card. The case that opens comes last, because the checks after the
// loop need its window still open.
TEST_F(AlmanacCardsTest, OnlyAnUnlockedCardWithUpgradesOpensItsWindowAndNotRightAfterAClassChange) {
  StrongRef<DskAlmanacCardsWidget> cards(new DskAlmanacCardsWidget(knight, {71, 155, 0}, {1451, 640}));
  struct Case {
    const char* card;
    uint32_t experience;
    bool opens;
  };
  // k_upgradable unlocks at 100 experience; k_alpha has no upgrade.
  const Case cases[] = {{"k_alpha", 500, false}, {"k_upgradable", 50, false}, {"k_upgradable", 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    // The experience is replaced before the click, so going from 500 down to 50 locks k_upgradable
    // again; at exactly 100 it counts as unlocked.
    SetExperience("knight", c.experience);
    ClickOn(cards.Get(), c.card);
    EXPECT_EQ(cards->GetPendingCard() != nullptr, c.opens);
    cards->UpdateUpgradeWindow(0.01f);
    EXPECT_EQ(cards->GetUpgradeWindow() != nullptr, c.opens);
  }
  // The window stays while open; a pending card waits for the class-change delay.
  EXPECT_EQ(cards->GetPendingCard(), nullptr);
  Vyr::Object* window = cards->GetUpgradeWindow();
  // A window that is disappearing no longer counts as open: the next update makes the widget
  // forget it, which leaves room for another.
  static_cast<Vyr::GUIFrame*>(window)->SetState(Vyr::GUIFrame::DISAPPEARING);
  cards->UpdateUpgradeWindow(0.01f);
  EXPECT_EQ(cards->GetUpgradeWindow(), nullptr);
  // The widget has forgotten the window, but it may still hang on its parent, so the test takes it
  // off before opening the next one.
  window->DetachFromParents();
  // Going to the mage and back restarts the delay and still ends on the knight's grid.
  cards->GetClassSelector()->SetChoice(DskAlmanacCardsWidget::kFirstChoiceId + 1, true);
  cards->GetClassSelector()->SetChoice(DskAlmanacCardsWidget::kFirstChoiceId, true);
  cards->SetPendingCard(upgraded);
  cards->UpdateUpgradeWindow(0.1f);
  EXPECT_EQ(cards->GetUpgradeWindow(), nullptr) << "0.3 s after a class change";
  // Set again, so that the check below does not depend on the blocked update having kept the
  // pending card.
  cards->SetPendingCard(upgraded);
  // Together with the 0.1 s before, 0.35 s have now passed, which is more than the 0.3 s delay;
  // the short update after it leaves time for the window to open.
  cards->UpdateUpgradeWindow(0.25f);
  cards->UpdateUpgradeWindow(0.01f);
  EXPECT_NE(cards->GetUpgradeWindow(), nullptr);
}

// A card the grid reports chosen (as its mouse input does on a click) becomes pending only when it is
// unlocked and has upgrades; the event goes no further than the cards widget.
TEST_F(AlmanacCardsTest, TheGridsChosenCardBecomesPendingOnlyWhenItsUpgradesMayShow) {
  // Counts the chosen cards that come up past the cards widget.
  class Holder : public Vyr::GUIWidget {
   public:
    Holder() : Vyr::GUIWidget("holder") {}
    int ProcessEvent(Vyr::VyrEvent* event) override {
      // Event kinds are told apart by the address of their descriptor. Counting does not consume
      // the event, which still goes on to the base class.
      if (event->kind == &CardGridEventCardChosen) ++chosen;
      return Vyr::GUIWidget::ProcessEvent(event);
    }
    int chosen = 0;
  };
  StrongRef<Holder> holder(new Holder);
  StrongRef<DskAlmanacCardsWidget> cards(new DskAlmanacCardsWidget(knight, {71, 155, 0}, {1451, 640}));
  // The holder becomes the parent, so a chosen event that the cards widget let through would
  // arrive here and be counted.
  holder->InsertObject(cards.Get());
  struct Case {
    const char* card;
    uint32_t experience;
    bool pending;
  };
  const Case cases[] = {{"k_alpha", 500, false}, {"k_upgradable", 50, false}, {"k_upgradable", 100, true}};
  CardGrid* grid = cards->GetCurrentGrid()->GetCardGrid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    SetExperience("knight", c.experience);
    // Clears what the last case left, so that a pending card can only come from this one.
    cards->SetPendingCard(nullptr);
    // The selection is emptied first because two cases in a row choose k_upgradable; without this
    // the second toggle would meet a card that is already selected.
    grid->ToggleSelection(nullptr);
    grid->ToggleSelection(WidgetOf(cards.Get(), c.card));
    EXPECT_EQ(cards->GetPendingCard(), c.pending ? upgraded : nullptr);
  }
  // No class change has happened in this test, so no delay holds the window back.
  cards->UpdateUpgradeWindow(0.01f);
  EXPECT_NE(cards->GetUpgradeWindow(), nullptr) << "opened on the next update";
  EXPECT_EQ(holder->chosen, 0);
  // Takes the widget off the holder before both references are dropped at the end of the test.
  cards->DetachFromParents();
}

// The grid's enabled state follows the list only during UpdateWidget(), so an update is needed
// after the list opens and before the check.
TEST_F(AlmanacCardsTest, TheCardsTakeNoInputWhileTheSelectorsListIsOpen) {
  StrongRef<DskAlmanacCardsWidget> cards(new DskAlmanacCardsWidget(knight, {71, 155, 0}, {1451, 640}));
  cards->UpdateWidget(0.01f, {});
  EXPECT_TRUE(cards->GetCurrentGrid()->GetCardGrid()->IsEnabled());
  cards->GetClassSelector()->ToggleList();
  ASSERT_NE(cards->GetClassSelector()->GetOpenList(), nullptr);
  cards->UpdateWidget(0.01f, {});
  EXPECT_FALSE(cards->GetCurrentGrid()->GetCardGrid()->IsEnabled());
}

// Tries the pad first and then without it, so the second pass also shows that the marks disappear
// again and the hint returns to its ordinary text.
TEST_F(AlmanacCardsTest, GamepadMarksAndTheUpgradeHintsPadTextShowOnlyWithThePad) {
  StrongRef<DskAlmanacCardsWidget> cards(new DskAlmanacCardsWidget(knight, {71, 155, 0}, {1451, 640}));
  const char* glyphs[] = {"\\szB", "\\szD", "\\szC", "\\szE"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cards->GetGamepadMark(i)->GetLabel(), glyphs[i]);
  ASSERT_NE(cards->GetUpgradeHintText(), nullptr);
  for (uint8_t pad : {1, 0}) {
    root->GetInputState().padMode = pad;
    cards->UpdateGamepadControls();
    // The marks are hidden through alpha alone: 0xffffffff with the pad and 0x00ffffff without it,
    // the same white both times. They stay in place, as the unchanged y of 105 shows.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(cards->GetGamepadMark(i)->GetColor().argb, pad ? 0xffffffffu : 0x00ffffffu) << i;
    EXPECT_EQ(cards->GetGamepadMark(1)->GetPosition().y, 105.0f);
    EXPECT_EQ(cards->GetUpgradeHintText()->GetLabel(), pad ? "almanac_upgrade_info_pad" : "almanac_upgrade_info");
  }
}

}  // namespace
