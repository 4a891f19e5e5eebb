// The battle's pile viewer: which cards of a pile it shows in which order, its title, the overlay
// it opens on, the null entries it skips, and the card context of a card in a hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/random_engine.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/screens/battle_gui/battle/battle_gui_utils.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/pile_viewer.h"
#include "tests/game/screens/run_screens/cards_frame_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Builds piles of named cards on a hero component and reads back what the pile windows show. The
// names carry the order, so a test can compare a window with a plain list of strings. The overlay
// exists by default, and a test that wants to do without it resets it first.
class PileViewerTest : public CardsFrameTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    if (HasFatalFailure()) return;
    overlay = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    component = new DskCharacterDungeonComponent("hero");
    cardClass = new DskCardClass("sample_strike");
  }
  // The cards go before the class they were initialised with, and the component that has them in
  // its piles goes before the cards.
  void TearDown() override {
    component.Reset();
    overlay.Reset();
    held.clear();
    cardClass.Reset();
    Fixture::TearDown();
  }
  // Cards "<prefix>0".."<prefix><n-1>" put at the bottom of the pile in that order.
  void FillPile(uint8_t pile, int n, const std::string& prefix) {
    for (int i = 0; i < n; ++i) held.push_back(MakeInstance(prefix + std::to_string(i)));
    // Starts at the first card made by this call, because held also keeps those of earlier calls.
    // After four "d" cards, a call for two "x" cards finds six held and adds numbers 4 and 5.
    for (size_t i = held.size() - size_t(n); i < held.size(); ++i)
      component->AddCard(held[i].Get(), pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  }
  Vyr::StrongRef<DskCardInstance> MakeInstance(const std::string& name) {
    Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(name));
    // The number is one above the count of held cards. FillPile stores each card before it makes
    // the next, so its cards get 1, 2, 3 and so on.
    card->Init(cardClass.Get(), uint16_t(held.size() + 1), false);
    return card;
  }
  // The instances the window's cards show, in grid order.
  static Names Shown(DskCardsFrame* window) {
    Names out;
    for (CardWidget* card : window->GetGrid()->Cards()) {
      DskCardInstance* instance = CardWidgetCardProp::GetCardInstance(card);
      // A widget without an instance appears as "(none)", so a comparison fails with a readable
      // name instead of reading through null.
      out.push_back(instance ? instance->GetName() : "(none)");
    }
    return out;
  }
  bool InOverlay(DskCardsFrame* window) {
    std::vector<Vyr::Object*> elements;
    overlay->EnumObjects(DskGameCommonGUI::GUI_ELEMENTS, elements);
    // The window opened last is expected at the front of the overlay's elements. The test for
    // emptiness has to come first, since front() on an empty vector is undefined.
    return !elements.empty() && elements.front() == window;
  }

  Vyr::StrongRef<DskGameCommonGUI> overlay;
  Vyr::StrongRef<DskCharacterDungeonComponent> component;
  Vyr::StrongRef<DskCardClass> cardClass;
  std::vector<Vyr::StrongRef<DskCardInstance>> held;
};

TEST_F(PileViewerTest, AnEmptyDiscardPileOpensAnEmptyWindowTitledWithThePile) {
  // The draw pile gets cards so that a viewer reading the wrong pile would not come out empty.
  FillPile(PILE_DRAW, 2, "draw");
  Vyr::StrongRef<DskCardsFrame> window(DskPileViewer::GetPileContent(PILE_DISCARD, component.Get(), 1));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->GetName(), "Cards");
  EXPECT_TRUE(window->GetGrid()->Cards().empty());
  // The title is the text key, while the label is the finished text with the number of cards in
  // it.
  EXPECT_EQ(window->GetTitle(), "discard_pile");
  EXPECT_EQ(window->GetLabel(), "Discard pile (0)");
  EXPECT_TRUE(InOverlay(window.Get()));
  // The first update has laid it out.
  EXPECT_FALSE(window->IsLayoutDirty());
}

TEST_F(PileViewerTest, WithoutTheOverlayTheCallerStillHoldsTheWindow) {
  overlay.Reset();
  FillPile(PILE_DISCARD, 2, "d");
  Vyr::StrongRef<DskCardsFrame> window(DskPileViewer::GetPileContent(PILE_DISCARD, component.Get(), 0));
  ASSERT_TRUE(window);
  // With no overlay to take the window, the test's own reference is the one reference left.
  EXPECT_EQ(window->GetRefCount(), 1);
  EXPECT_EQ(Shown(window.Get()), (Names{"d0", "d1"}));
}

TEST_F(PileViewerTest, ThePilesAreShownInTheirOrderReversedOrShuffled) {
  FillPile(PILE_DISCARD, 4, "d");
  FillPile(PILE_EXHAUST, 2, "x");
  const struct {
    uint8_t pile;
    int32_t order;
    Names shown;
    const char* title;
  } cases[] = {
      {PILE_DISCARD, 0, {"d0", "d1", "d2", "d3"}, "Discard pile (4)"},
      {PILE_DISCARD, 1, {"d3", "d2", "d1", "d0"}, "Discard pile (4)"},
      {PILE_DISCARD, 7, {"d0", "d1", "d2", "d3"}, "Discard pile (4)"},
      {PILE_EXHAUST, 0, {"x0", "x1"}, "Unexpected pile to be shown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    // Clears the message of an earlier case, since the check below wants it present for order 7
    // and absent for the others.
    log->Clear();
    Vyr::StrongRef<DskCardsFrame> window(DskPileViewer::GetPileContent(c.pile, component.Get(), c.order));
    EXPECT_EQ(Shown(window.Get()), c.shown);
    EXPECT_EQ(window->GetLabel(), c.title);
    EXPECT_EQ(log->Contains("DskPileViewer::GetPileContent -> invalid order (7)"), c.order == 7);
    // The pile itself keeps its order.
    EXPECT_EQ(component->Pile(c.pile).front()->GetName(), c.pile == PILE_DISCARD ? "d0" : "x0");
  }
}

TEST_F(PileViewerTest, TheDrawPileIsShuffledAnewEachTimeItOpens) {
  FillPile(PILE_DRAW, 8, "c");
  // A fixed seed makes the test repeatable, so the two orders cannot come out equal by chance on
  // some runs. The second window goes on from where the first left the engine. FillPile draws on
  // the shared engine, not on this one.
  Vyr::VisualRandomEngine().seed(1234);
  Vyr::StrongRef<DskCardsFrame> first(DskPileViewer::GetPileContent(PILE_DRAW, component.Get(), 2));
  Vyr::StrongRef<DskCardsFrame> second(DskPileViewer::GetPileContent(PILE_DRAW, component.Get(), 2));
  const Names a = Shown(first.Get()), b = Shown(second.Get());
  EXPECT_NE(a, b);
  // Sorted copies show that shuffling neither loses nor doubles a card.
  Names sortedA = a, sortedB = b;
  std::sort(sortedA.begin(), sortedA.end());
  std::sort(sortedB.begin(), sortedB.end());
  EXPECT_EQ(sortedA, (Names{"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7"}));
  EXPECT_EQ(sortedA, sortedB);
  EXPECT_EQ(first->GetLabel(), "Draw pile (8)");
  // The same seed gives the same order again.
  Vyr::VisualRandomEngine().seed(1234);
  Vyr::StrongRef<DskCardsFrame> again(DskPileViewer::GetPileContent(PILE_DRAW, component.Get(), 2));
  EXPECT_EQ(Shown(again.Get()), a);
}

// The battle screen's pile buttons and keys: the draw pile shuffled and the discard pile newest first,
// each closed again by its own key; another pile as it lies; a pile that does not exist opens nothing.
TEST_F(PileViewerTest, EachPileOpensAsThePlayerAsksForIt) {
  FillPile(PILE_DRAW, 3, "c");
  FillPile(PILE_DISCARD, 3, "d");
  FillPile(PILE_EXHAUST, 2, "x");
  // The shortcut count of a window without a key of its own is the base for the cases below.
  // Opening it also puts a window in the overlay, so each case compares the elements before and
  // after and does not expect a fixed number.
  const size_t plainShortcuts = DskPileViewer::GetPileContent(PILE_EXHAUST, component.Get(), 0)->Shortcuts().Count();
  const struct {
    int32_t pile;
    bool opens;
    Names shown;  // sorted for the shuffled draw pile
    // One extra shortcut for a pile that its own key closes again, none for a pile without such a
    // key.
    size_t addedShortcuts;
  } cases[] = {
      {PILE_DRAW, true, {"c0", "c1", "c2"}, 1},
      {PILE_DISCARD, true, {"d2", "d1", "d0"}, 1},
      {PILE_EXHAUST, true, {"x0", "x1"}, 0},
      {-1, false, {}, 0},
      {DskCharacterDungeonComponent::kPileCount, false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pile);
    std::vector<Vyr::Object*> before, after;
    overlay->EnumObjects(DskGameCommonGUI::GUI_ELEMENTS, before);
    DskPileViewer::ShowPile(c.pile, component.Get());
    overlay->EnumObjects(DskGameCommonGUI::GUI_ELEMENTS, after);
    ASSERT_EQ(after.size(), before.size() + (c.opens ? 1 : 0));
    // For a pile number just below or just past the valid range, the unchanged element count is
    // the whole check.
    if (!c.opens) continue;
    // The newest window is at the front, and those of the earlier cases are still behind it.
    auto* window = Vyr::Cast<DskCardsFrame>(after.front());
    ASSERT_NE(window, nullptr);
    Names shown = Shown(window);
    if (c.pile == PILE_DRAW) std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(window->Shortcuts().Count(), plainShortcuts + c.addedShortcuts);
  }
}

TEST_F(PileViewerTest, ANullCardIsLoggedOnceAndTheOthersAreShown) {
  Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
  window->LoadSettings(CardsFrameTest::kSettings);
  Vyr::StrongRef<DskCardInstance> a = MakeInstance("a"), b = MakeInstance("b");
  log->Clear();
  // The null stands between two real cards, so the test also shows that adding goes on after the
  // skipped entry.
  window->AddCard({a.Get(), nullptr, b.Get()});
  EXPECT_EQ(log->Count("DskCardsFrame::AddCard -> null card instance"), 1);
  EXPECT_EQ(Shown(window.Get()), (Names{"a", "b"}));
  for (CardWidget* card : window->GetGrid()->Cards()) {
    CardWidgetCommonProperties* flags = GetCommonProperties(card);
    ASSERT_NE(flags, nullptr);
    // Cards in the viewer can be pointed at and chosen but not dragged, since nothing is played
    // from here.
    EXPECT_TRUE(flags->highlightable);
    EXPECT_TRUE(flags->selectable);
    EXPECT_FALSE(flags->draggable);
  }
}

TEST_F(PileViewerTest, WithThePadInUseTheFirstCardTakesTheFocus) {
  Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
  window->LoadSettings(CardsFrameTest::kSettings);
  Vyr::StrongRef<DskCardInstance> a = MakeInstance("a"), b = MakeInstance("b");
  // The pad has to be in use before the cards are added, because it is adding them that sets the
  // focus.
  UsePad();
  window->AddCard({a.Get(), b.Get()});
  EXPECT_EQ(window->GetGrid()->GetHighlightedCard(), window->GetGrid()->Cards().front());
  // The focus lies on a card, so no button of the window may hold it as well.
  EXPECT_EQ(window->GetPadFocusButton(), nullptr);
}

TEST_F(PileViewerTest, ACardContextHoldsTheCardTheBoardAndTheHero) {
  Vyr::StrongRef<DskCardInstance> card = MakeInstance("a");
  DskCardContext context = DskBattleGUIUtils::MakeCardContext(card.Get(), nullptr, component.Get());
  // Comparing addresses shows that the context points at the card's own parameters and not at a
  // copy, so the card has to outlive the context.
  EXPECT_EQ(context.params, &card->Params());
  EXPECT_EQ(context.cardClass, cardClass.Get());
  EXPECT_EQ(context.dungeon, nullptr);
  // The component has no figure on the board.
  EXPECT_EQ(context.character, nullptr);
  EXPECT_TRUE(context.targets.empty());
  EXPECT_FALSE(context.targetPosition.has_value());
  // Null for all three arguments is allowed and gives a context with null pointers.
  const DskCardContext none = DskBattleGUIUtils::MakeCardContext(nullptr, nullptr, nullptr);
  EXPECT_EQ(none.params, nullptr);
  EXPECT_EQ(none.cardClass, nullptr);
}

}  // namespace
