// The battle screen's addons, companion hands and hand slots on a sample battle: where the hands
// stand, which slot plays which hand, how the planned cards follow the companion's hand, how a
// dragged card makes a small hand duck, and the hand toggle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/battle_gui_utils.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/battle_gui/cards/card_glow_effect.h"
#include "game/screens/battle_gui/cards/card_showcase.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/screens/battle_gui/cards/card_widget_move_anim.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/overlay/bar_section_battle_addon.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/navigator.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

namespace {

// Fixed, so that each battle built by Start begins from the same seed and a failure can be
// repeated.
constexpr uint32_t kSeed = 20261215;
// Upper limit on the frames RunUntil may play. If the hero's turn never comes, the call gives up
// and the ASSERT in Start fails instead of the test hanging.
constexpr int32_t kMaxFrames = 40000;

// Keeps the kinds of the events the screen tells its observers.
class Observer : public Vyr::Object {
 public:
  Observer() : Vyr::Object("observer") {}
  // Keeps just the address of the event's kind. The event itself may live on the sender's stack,
  // as those built in this fixture do, so a pointer to it must not be stored.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    return 1;
  }
  // Kinds are compared by address, so callers pass the address of the event type's own kKind, such
  // as &DskEventHandToggled::kKind.
  size_t Count(const void* kind) const { return static_cast<size_t>(std::count(kinds.begin(), kinds.end(), kind)); }
  std::vector<const void*> kinds;
};

}  // namespace

// Builds the screen by hand and wraps the steps the tests drive directly. Each TEST_F body is a
// subclass of this class, and C++ friendship is not inherited, so the screen's members with a
// trailing underscore are touched only in the methods here. A new test that needs another such
// member should get a wrapper too.
class DskBattleGUISlotsTest : public SampleBattle::SampleBattleTest {
 protected:
  // Lets go of the screen and its widgets first, then the battle, then the hero they refer to, and
  // runs the base teardown last. A test that never called Start has no battle or hero; resetting
  // the empty pointers does nothing.
  void TearDown() override {
    screen.Reset();
    hand.Reset();
    common.Reset();
    battle.reset();
    hero.Reset();
    SampleBattle::SampleBattleTest::TearDown();
  }

  // The hero with `companions` companions at its first turn, the overlay's bottom bar for its party
  // and a battle screen that holds the hero, its hand and the board.
  void Start(int companions) {
    hero = SampleBattle::MakeHero(1);
    // Companions join before the battle is constructed from the hero, so they take part from its
    // first frame.
    for (int i = 0; i < companions; ++i) SampleBattle::AddCompanion(hero.Get());
    battle = std::make_unique<SampleBattle::Battle>(hero.Get(), kSeed);
    // The tests take cards from the hand piles straight away, so the battle has to run on to the
    // hero's turn before the screen is built.
    ASSERT_TRUE(battle->RunUntil(SampleBattle::Player::Idle, [this] { return battle->IsHeroTurn(); }, kMaxFrames));
    // A failed ASSERT returns only from the function it stands in. Without this wrapper, here and
    // around Start in the tests, the caller would run on with a half-built screen.
    ASSERT_NO_FATAL_FAILURE(MakeScreen(hero.Get(), battle->Arena()));
  }

  // Works from any character and board, not from the fixture's hero and battle, so the co-op test
  // can call it with its own character and a null board.
  void MakeScreen(DskCharacterInstanceBase* character, DskDungeon* board) {
    common = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    DskNavigatorScreenChanged changed(SCREEN_MAIN_MENU, SCREEN_BATTLE_SINGLE);
    common->ProcessEvent(&changed);
    common->InsertObject(character, DskGameCommonGUI::CHARACTER);
    // The bar builds its sections on the party screen, before the battle.
    DskGameBottomBar* bar = common->GetBottomBar();
    ASSERT_NE(bar, nullptr);
    bar->SetCharacter(character);
    bar->screenId = SCREEN_GAME_LOBBY_SINGLE;
    bar->Refresh(DskGameBottomBar::REFRESH_RUN, true);
    // The lobby id was needed just for the Refresh above; the bar has to be back on the battle
    // screen's id before the battle screen is made.
    bar->screenId = SCREEN_BATTLE_SINGLE;
    screen = new DskBattleGUI("Battle GUI");
    screen->SetBattleBoard(board);
    screen->InsertObject(character, DskBattleGUI::CHARACTER);
    screen->localComponent_ = character->GetDungeonComponent();
    hand = new DskBattleCardHand("Hand", 1);
    // Raises the hand fully. At 0 GetVisibleHand answers null for the local hero, which the first
    // test checks.
    hand->shownFactor = 1;
    screen->hand_ = hand;
    screen->InsertObject(hand.Get(), DskBattleGUI::GUI_ELEMENTS, 1);
    // Order matters from here: the board, character, local component and hand are already set,
    // because the first slot takes hand_ as its set. The addons come before the slots, since the
    // companions' hands belong to the addon entries and the slots switch between those hands.
    screen->InitAddons();
    screen->CreateHandSlots();
  }

  // Keeps the order of GetCompanions and drops members that are not companions. Tests rely on that
  // order: with two companions, the first one has the left hand and slot 1.
  std::vector<DskCharacterInstanceCompanion*> Companions() const {
    std::vector<DskCharacterInstanceCompanion*> out;
    for (Vyr::Object* member : hero->GetCompanions())
      if (auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(member)) out.push_back(companion);
    return out;
  }
  bool Refresh() { return screen->RefreshCompanionHands(); }
  // Reads the planned pair at the moment of the call and gives the event straight to the screen,
  // so call it after the change it is meant to report.
  void ShownChanged(DskCharacterDungeonComponent* piles) {
    DskEventCompanionPairChanged changed(piles, piles->GetCompanion(0), piles->GetCompanion(1));
    screen->OnShownCardsChanged(&changed);
  }
  void UpdateTargetting(float dt) { screen->UpdateTargetting(dt); }
  void LeftPlay(DskCharacterDungeonComponent* piles, DskCardInstance* card, uint8_t from, uint8_t to) {
    screen->OnTeammateCardLeftPlay(piles, card, from, to);
  }
  std::vector<CardWidget*> Flying() const { return screen->flyingCards_.Members(); }
  // Lists the cards behind the widgets in the set's own order, so a test can compare cards without
  // caring which widget shows them.
  static std::vector<DskCardInstance*> CardsOf(CardSetWidget* set) {
    std::vector<DskCardInstance*> cards;
    for (CardWidget* widget : set->Cards()) cards.push_back(CardWidgetCardProp::GetCardInstance(widget));
    return cards;
  }

  Vyr::StrongRef<DskCharacterInstanceSingle> hero;
  std::unique_ptr<SampleBattle::Battle> battle;
  Vyr::StrongRef<DskGameCommonGUI> common;
  Vyr::StrongRef<DskBattleGUI> screen;
  Vyr::StrongRef<DskBattleCardHand> hand;
};

TEST_F(DskBattleGUISlotsTest, TwoCompanionsGetMirroredHandsAndSlotsOrderedLeftToRight) {
  ASSERT_NO_FATAL_FAILURE(Start(2));
  const Vyr::Point2D<float> size = DskInformationBar::GetScreenSize();
  const std::vector<DskBattleAddonEntry>& addons = screen->GetAddons();
  // One entry for the hero, at index 0, and one for each companion. The hero's entry has an addon
  // but no full hand or showcase, as his cards are in the screen's own hand.
  ASSERT_EQ(addons.size(), 3u);
  EXPECT_EQ(addons[0].component.Get(), hero->GetDungeonComponent());
  ASSERT_NE(addons[0].addon.Get(), nullptr);
  EXPECT_EQ(addons[0].fullHand.Get(), nullptr);
  EXPECT_EQ(addons[0].showcase.Get(), nullptr);

  const std::vector<DskCharacterInstanceCompanion*> companions = Companions();
  ASSERT_EQ(companions.size(), 2u);
  // Worked for a screen 1920 wide: a full hand is 1920 / 2 - 180 = 780 wide, so the left one
  // covers 180 to 960 and the right one starts at 1920 - 780 - 180 = 960 and ends at 1740. The
  // small hands, 260 wide, cover 210 to 470 and 1450 to 1710. The half is cut to a whole number,
  // so at an odd width of 1921 the right full hand starts at 961, one unit past the left one's
  // end.
  struct Expected {
    float fullX, smallX;
  } expected[2] = {{180, 210}, {size.x - (static_cast<float>(static_cast<int>(size.x) / 2) - 180) - 180,
                                size.x - 260 - 210}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    DskCharacterDungeonComponent* piles = companions[static_cast<size_t>(i)]->GetDungeonComponent();
    DskBattleCardHand* full = screen->GetTeammateFullHand(piles);
    DskBattleCardHand* small = screen->GetTeammateSmallHand(piles);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_NE(screen->GetTeammateCardsWidget(piles), nullptr);
    EXPECT_EQ(screen->GetTeammateCardsWidget(piles)->rightAligned, i > 0);
    EXPECT_NE(screen->GetInfluenceBar(piles), nullptr);
    EXPECT_FLOAT_EQ(full->GetSize().x, static_cast<float>(static_cast<int>(size.x) / 2) - 180);
    EXPECT_FLOAT_EQ(small->GetSize().x, 260);
    EXPECT_FLOAT_EQ(full->home.x, expected[i].fullX);
    EXPECT_FLOAT_EQ(small->home.x, expected[i].smallX);
    // The full hand rests on the bottom edge; y grows downwards.
    EXPECT_FLOAT_EQ(full->home.y, size.y - full->GetSize().y);
    EXPECT_FLOAT_EQ(full->GetRadius(), DskBattleCardHand::kRadius);
    EXPECT_FLOAT_EQ(small->GetRadius(), 500);
    // A companion starts on its small hand.
    EXPECT_EQ(screen->GetVisibleHand(piles), small);
  }

  std::vector<DskTargettingComponent>& slots = screen->GetHandSlots();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0].hero.Get(), hero->GetDungeonComponent());
  EXPECT_EQ(slots[0].firstSet.Get(), hand.Get());
  EXPECT_EQ(slots[0].secondSet.Get(), nullptr);
  EXPECT_EQ(slots[0].firstMode, 3);
  // For a slot, activeSet 1 means firstSet is in play. The local slot has no second set and so
  // starts at 1, while the companions start at 0, on the small hand.
  EXPECT_EQ(slots[0].activeSet, 1);
  EXPECT_FALSE(slots[0].companion);
  // Slots after the first are ordered by where their active hand stands, left to right.
  EXPECT_LT(slots[1].GetActiveSet()->GetPosition().x, slots[2].GetActiveSet()->GetPosition().x);
  EXPECT_EQ(slots[1].hero.Get(), companions[0]->GetDungeonComponent());
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_TRUE(slots[i].companion);
    EXPECT_EQ(slots[i].activeSet, 0);
    // Both sets of a companion's slot share one mode, 2 for slot 1 and 3 for slot 2. The local
    // slot's firstMode is 3 as well, so a mode alone does not tell which slot it belongs to.
    EXPECT_EQ(slots[i].firstMode, i + 1);
    EXPECT_EQ(slots[i].secondMode, i + 1);
  }
  EXPECT_EQ(screen->GetVisibleHand(hero->GetDungeonComponent()), hand.Get());
  hand->shownFactor = 0;
  EXPECT_EQ(screen->GetVisibleHand(hero->GetDungeonComponent()), nullptr) << "a lowered local hand is not visible";
}

TEST_F(DskBattleGUISlotsTest, LookupsWithoutAnEntryLogAndAnswerNull) {
  ASSERT_NO_FATAL_FAILURE(Start(0));
  // A component that belongs to no character on the screen, so no addon entry matches it.
  Vyr::StrongRef<DskCharacterDungeonComponent> stranger(new DskCharacterDungeonComponent("stranger"));
  EXPECT_EQ(screen->GetTeammateFullHand(stranger.Get()), nullptr);
  EXPECT_EQ(screen->GetTeammateSmallHand(stranger.Get()), nullptr);
  EXPECT_EQ(screen->GetTeammateCardsWidget(stranger.Get()), nullptr);
  EXPECT_EQ(screen->GetInfluenceBar(stranger.Get()), nullptr);
  EXPECT_EQ(screen->GetVisibleHand(stranger.Get()), nullptr);
  // Taken after the lookups, as their messages have to be in it. The log comes from the battle,
  // which is why this test starts one even with no companions.
  const std::vector<std::string> log = battle->Summary().log;
  for (const char* text : {"DskBattleGUI::GetTeammateFullHand -> No addon for character component!",
                           "DskBattleGUI::GetTeammateSmallHand -> No addon for character component!",
                           "DskBattleGUI::GetTeammateCardsWidget -> No addon for character component!",
                           "DskBattleGUI::GetInfluenceBar -> No addon for character component!"})
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [text](const std::string& l) { return l.find(text) != std::string::npos; }))
        << text;
  EXPECT_EQ(screen->GetHandSlots().size(), 1u);
  EXPECT_FALSE(screen->AnyCompanionHasCards());
}

TEST_F(DskBattleGUISlotsTest, APlannedCardThatLeavesTheHandIsReplacedWithinOneRefresh) {
  ASSERT_NO_FATAL_FAILURE(Start(1));
  DskCharacterInstanceCompanion* companion = Companions().front();
  DskCharacterDungeonComponent* piles = companion->GetDungeonComponent();
  DskBattleCardHand* small = screen->GetTeammateSmallHand(piles);
  ASSERT_NE(small, nullptr);

  screen->turnActive = false;
  EXPECT_FALSE(Refresh()) << "only while the turn is active";
  screen->turnActive = true;
  // This refresh does the planning: afterwards the first place of the pair holds a card. The small
  // hand is then brought in line by ShownChanged.
  ASSERT_TRUE(Refresh());
  ShownChanged(piles);
  auto* planned = Vyr::Cast<DskCardInstance>(piles->GetCompanion(0));
  ASSERT_NE(planned, nullptr);
  std::vector<DskCardInstance*> shown = CardsOf(small);
  EXPECT_NE(std::find(shown.begin(), shown.end(), planned), shown.end());
  // The small hand shows the planned pair, so one or two cards, however many the companion holds.
  EXPECT_LE(shown.size(), 2u);

  // The planned card leaves the companion's hand: the next refresh drops it and plans another.
  piles->MoveCardFromAnyPile(planned, PILE_DISCARD, INSERT_TOP, Vyr::SharedRandomEngine());
  // Asks the companion, before the refresh, whether it can find a card beside the one in the
  // second place. The answer depends on the cards dealt, so the check below compares with it and
  // holds whether or not a replacement exists.
  const bool another = companion->ChooseCardToPlay(1, Vyr::Cast<DskCardInstance>(piles->GetCompanion(1)), true);
  Refresh();
  EXPECT_NE(piles->GetCompanion(0), planned);
  EXPECT_NE(piles->GetCompanion(1), planned);
  EXPECT_EQ(piles->GetCompanion(0) != nullptr, another);
  ShownChanged(piles);
  shown = CardsOf(small);
  EXPECT_EQ(std::find(shown.begin(), shown.end(), planned), shown.end());
  // The dropped widget sinks out of sight in the flying group and is then removed.
  const std::vector<CardWidget*> flying = Flying();
  // Found by its card, because the small hand has already given the widget up.
  auto sinking = std::find_if(flying.begin(), flying.end(),
                              [planned](CardWidget* w) { return CardWidgetCardProp::GetCardInstance(w) == planned; });
  ASSERT_NE(sinking, flying.end());
  auto* move = Vyr::Cast<CardWidgetMoveAnim>((*sinking)->FindObject("Move", nullptr, CardWidget::ANIMATIONS));
  ASSERT_NE(move, nullptr);
  // Measured as a difference, so it holds wherever the widget was when it was dropped; a positive
  // value is downwards.
  EXPECT_FLOAT_EQ(move->destination.y - move->start.y, 600);
  EXPECT_NE((*sinking)->FindObject("destroy", nullptr, CardWidget::ANIMATIONS), nullptr);
}

TEST_F(DskBattleGUISlotsTest, ADraggedCardMakesTheSmallHandUnderItDuckAndNoOtherCardLightsUp) {
  ASSERT_NO_FATAL_FAILURE(Start(2));
  const std::vector<DskCharacterInstanceCompanion*> companions = Companions();
  DskBattleCardHand* under = screen->GetTeammateSmallHand(companions[0]->GetDungeonComponent());
  DskBattleCardHand* away = screen->GetTeammateSmallHand(companions[1]->GetDungeonComponent());
  ASSERT_NE(under, nullptr);
  ASSERT_NE(away, nullptr);
  // An update with nothing dragged gives the starting state: both small hands may light their
  // cards.
  UpdateTargetting(0.01f);
  EXPECT_TRUE(under->highlightable);
  EXPECT_TRUE(away->highlightable);

  DskCardInstance* card = hero->GetDungeonComponent()->Pile(PILE_HAND).front();
  Vyr::StrongRef<CardWidget> widget(CreateCardWidget(card, nullptr));
  hand->InsertObject(widget.Get(), CardSetWidget::CARDS, 1);
  // The widget has to be in the hand before it is dragged; SetDragged answers the widget it
  // accepted.
  ASSERT_EQ(hand->SetDragged(widget.Get()), widget.Get());
  // Over the first companion's small hand, in the local hand's coordinates.
  const Vyr::Point3D<float> handAt = hand->GetPosition();
  const Vyr::Point3D<float> smallAt = under->GetPosition();
  // The centre of the small hand minus the local hand's position. With a small hand at x 210 and
  // 260 wide, the centre is 340; if the local hand stood at x 500, the widget would go to -160.
  widget->MoveTo(smallAt.x + under->GetSize().x / 2 - handAt.x, smallAt.y + under->GetSize().y / 2 - handAt.y, 0, 0);
  // The widget keeps its corners between updates; marking them stale makes the next update work
  // with the new place.
  widget->cornersValid = false;
  UpdateTargetting(0.01f);
  // Exactly 0.25 after an update of 0.01, so the timer is set afresh while the card is over the
  // hand and not run down in the same step. The hand the card does not touch stays up, but both
  // stop lighting cards, since that depends on the drag and not on the place.
  EXPECT_FLOAT_EQ(under->lowerTimer, 0.25f);
  EXPECT_FLOAT_EQ(away->lowerTimer, 0);
  EXPECT_FALSE(under->highlightable);
  EXPECT_FALSE(away->highlightable);
  EXPECT_TRUE(hand->highlightable) << "the dragging hand keeps its own";

  hand->SetDragged(nullptr);
  UpdateTargetting(0.01f);
  // Lighting comes back in the first update after the drag ends, 0.01 later, without waiting for
  // the 0.25 timer to run out.
  EXPECT_TRUE(under->highlightable);
  EXPECT_TRUE(away->highlightable);
}

TEST_F(DskBattleGUISlotsTest, TheToggleSwitchesEveryCompanionBetweenItsTwoHands) {
  ASSERT_NO_FATAL_FAILURE(Start(2));
  Vyr::StrongRef<Observer> observer(new Observer());
  screen->AddObserver(observer.Get());
  std::vector<DskTargettingComponent>& slots = screen->GetHandSlots();
  ASSERT_EQ(slots.size(), 3u);
  // Needed for the first toggle: leaving the small hands is refused when no companion has a card,
  // as the end of this test shows.
  ASSERT_TRUE(screen->AnyCompanionHasCards());
  screen->ToggleHand();
  EXPECT_EQ(slots[1].activeSet, 1);
  EXPECT_EQ(slots[2].activeSet, 1);
  for (size_t i = 1; i < 3; ++i)
    EXPECT_EQ(screen->GetVisibleHand(slots[i].hero.GetAs<DskCharacterDungeonComponent>()), slots[i].firstSet.Get());
  // One event for each toggle, not for each companion: two slots switched and the count is 1.
  EXPECT_EQ(observer->Count(&DskEventHandToggled::kKind), 1u);
  screen->ToggleHand();
  EXPECT_EQ(slots[1].activeSet, 0);
  EXPECT_EQ(observer->Count(&DskEventHandToggled::kKind), 2u);

  // With the small hands shown and no card left to any companion there is nothing to switch to.
  for (size_t i = 1; i < 3; ++i) {
    auto* piles = slots[i].hero.GetAs<DskCharacterDungeonComponent>();
    // Empties the hand piles while the slots are at activeSet 0, the state in which the toggle
    // looks for cards.
    piles->MoveAllCards(PILE_HAND, PILE_DISCARD);
  }
  ASSERT_FALSE(screen->AnyCompanionHasCards());
  screen->ToggleHand();
  EXPECT_EQ(slots[1].activeSet, 0);
  // A refused toggle sends no event either, so observers can take each event as a real switch.
  EXPECT_EQ(observer->Count(&DskEventHandToggled::kKind), 2u);
}

// The screen's update toggles once per hand that has a card under the pointer when the right button
// goes down; without one the click is left to others.
TEST_F(DskBattleGUISlotsTest, TheRightButtonOverAHighlightedCardTogglesTheHandsInTheScreensUpdate) {
  ASSERT_NO_FATAL_FAILURE(Start(2));
  Vyr::StrongRef<Observer> observer(new Observer());
  screen->AddObserver(observer.Get());
  std::vector<DskTargettingComponent>& slots = screen->GetHandSlots();
  ASSERT_EQ(slots.size(), 3u);
  screen->turnActive = true;
  ASSERT_TRUE(Refresh());
  ShownChanged(Companions()[0]->GetDungeonComponent());
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  constexpr int kRightButton = 2;
  // Plays one frame with the button going down. The input is unblocked first, so nothing left from
  // an earlier frame hides the click, and the key is cleared afterwards so that a later update
  // does not see it again.
  auto rightClick = [&] {
    input.blocked = 0;
    input.keys[kRightButton] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    screen->Update(0.01f);
    input.keys[kRightButton] = 0;
  };

  rightClick();
  EXPECT_EQ(observer->Count(&DskEventHandToggled::kKind), 0u) << "no card under the pointer";
  EXPECT_EQ(slots[1].activeSet, 0);

  DskBattleCardHand* small = screen->GetTeammateSmallHand(Companions()[0]->GetDungeonComponent());
  ASSERT_NE(small, nullptr);
  ASSERT_FALSE(small->Cards().empty()) << "the companion shows its planned cards";
  // Sets the highlight directly instead of moving a pointer over the card. It is set in the first
  // companion's hand alone, yet both slots switch below, because the toggle covers all companions.
  small->SetHighlighted(small->Cards().front());
  rightClick();
  EXPECT_EQ(observer->Count(&DskEventHandToggled::kKind), 1u);
  EXPECT_EQ(slots[1].activeSet, 1);
  EXPECT_EQ(slots[2].activeSet, 1);
}

TEST_F(DskBattleGUISlotsTest, ACoopTeammateGetsAnAddonAndAShowcaseButNoHandsAndNoSlot) {
  // Start is not used here, so the fixture's hero and battle stay empty and the test's own
  // references keep the characters alive.
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> local(new DskCharacterInstanceMultiLocal("local"));
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> mate(new DskCharacterInstanceMultiRemote("mate"));
  local->InsertObject(mate.Get(), DskCharacterInstanceBase::PARTY);
  for (DskCharacterInstanceBase* character : {static_cast<DskCharacterInstanceBase*>(local.Get()),
                                              static_cast<DskCharacterInstanceBase*>(mate.Get())})
    character->InsertObject(new DskCharacterDungeonComponent("Dungeon Component"), DskCharacterInstanceBase::COMPONENTS);
  ASSERT_NE(mate->GetDungeonComponent(), nullptr);
  ASSERT_NO_FATAL_FAILURE(MakeScreen(local.Get(), nullptr));

  DskCharacterDungeonComponent* piles = mate->GetDungeonComponent();
  const std::vector<DskBattleAddonEntry>& addons = screen->GetAddons();
  ASSERT_EQ(addons.size(), 2u);
  EXPECT_EQ(addons[1].component.Get(), piles);
  ASSERT_NE(addons[1].addon.Get(), nullptr);
  EXPECT_EQ(addons[1].addon->GetParentCount(), 1u) << "inside the teammate's section";
  CardShowcase* showcase = screen->GetTeammateCardsWidget(piles);
  ASSERT_NE(showcase, nullptr);
  EXPECT_EQ(showcase->GetName(), "Showcase");
  EXPECT_FALSE(showcase->rightAligned);
  const Vyr::Point2D<float> size = DskInformationBar::GetScreenSize();
  // Placed from the left and bottom edges: on a screen 1080 high, y is 1080 - 413 = 667.
  EXPECT_FLOAT_EQ(showcase->GetPosition().x, 215);
  EXPECT_FLOAT_EQ(showcase->GetPosition().y, size.y - 413);
  // Unlike the unknown component in the earlier test, this one has an entry; its hand fields are
  // simply empty, and without hands it gets no slot.
  EXPECT_EQ(screen->GetTeammateFullHand(piles), nullptr);
  EXPECT_EQ(screen->GetTeammateSmallHand(piles), nullptr);
  EXPECT_EQ(screen->GetHandSlots().size(), 1u);
  EXPECT_EQ(screen->GetVisibleHand(piles), nullptr);
}

TEST_F(DskBattleGUISlotsTest, TheFullHandLetsOnlyPlayableCardsOfTheHandBeDraggedAndLightsThem) {
  ASSERT_NO_FATAL_FAILURE(Start(1));
  DskCharacterDungeonComponent* piles = Companions().front()->GetDungeonComponent();
  DskBattleCardHand* full = screen->GetTeammateFullHand(piles);
  ASSERT_NE(full, nullptr);
  ASSERT_GE(piles->Pile(PILE_HAND).size(), 2u);
  // One card leaves the hand pile and another stays, so the full hand can hold a widget of each
  // kind; hence the need for two cards.
  DskCardInstance* discarded = piles->Pile(PILE_HAND).back();
  piles->MoveCardFromAnyPile(discarded, PILE_DISCARD, INSERT_TOP, Vyr::SharedRandomEngine());
  Vyr::StrongRef<CardWidget> inHand(CreateCardWidget(piles->Pile(PILE_HAND).front(), nullptr));
  Vyr::StrongRef<CardWidget> gone(CreateCardWidget(discarded, nullptr));
  for (CardWidget* widget : {inHand.Get(), gone.Get()}) full->InsertObject(widget, CardSetWidget::CARDS, 1);
  // Looks at the scale the glow is heading for, so no frames have to pass for it to grow. A widget
  // without the effect counts as unlit.
  auto lit = [](CardWidget* widget) {
    auto* glow = Vyr::Cast<DskCardGlowEffect>(widget->FindObject("blue_glow", nullptr, CardWidget::EFFECTS));
    return glow && glow->toScale > 1.0f;
  };
  screen->turnActive = true;

  const int16_t mana = piles->mana;
  // The companion's own mana first, then none. Zero has to come last, because the checks after the
  // loop rely on the mana still being 0.
  for (int16_t available : {mana, int16_t(0)}) {
    SCOPED_TRACE(available);
    piles->SetMana(available, "test");
    // The expected answer comes from the rules, where 0 means playable, and not from the mana
    // alone. The context is made again on each pass, after the mana has changed.
    const bool playable =
        DskBattleGUIUtils::MakeCardContext(piles->Pile(PILE_HAND).front(), battle->Arena(), piles).CheckPlayable() == 0;
    Refresh();
    EXPECT_EQ(GetCommonProperties(inHand.Get())->draggable, playable);
    EXPECT_EQ(lit(inHand.Get()), playable);
    EXPECT_FALSE(GetCommonProperties(gone.Get())->draggable) << "not in the hand pile";
  }
  // The planned cards shown in the small hand go once they cannot be played.
  ShownChanged(piles);
  Refresh();
  EXPECT_EQ(piles->GetCompanion(0), nullptr) << "nothing left to plan without mana";
  EXPECT_EQ(piles->GetCompanion(1), nullptr);
  // With the turn active and nothing planned, Refresh answers false, just as it does outside the
  // turn.
  EXPECT_FALSE(Refresh());
}

TEST_F(DskBattleGUISlotsTest, ACardLeavingPlayLeavesTheSmallHandByItsDestination) {
  ASSERT_NO_FATAL_FAILURE(Start(1));
  DskCharacterDungeonComponent* piles = Companions().front()->GetDungeonComponent();
  DskBattleCardHand* small = screen->GetTeammateSmallHand(piles);
  ASSERT_NE(small, nullptr);
  // A copy, so the index stays right while cards and plans change; one card serves each case. The
  // name hides the fixture's hand widget within this test.
  const std::vector<DskCardInstance*> hand = piles->Pile(PILE_HAND);
  ASSERT_GE(hand.size(), 3u);
  struct Case {
    uint8_t to;
    const char* animation;  // on the widget, which goes to the play group; none: released
  } cases[] = {{PILE_EXHAUST, "exhaust"}, {PILE_DISCARD, "destroy"}, {PILE_DRAW, nullptr}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    DskCardInstance* card = hand[i];
    // Plans the card directly, with the second place empty, so the small hand holds exactly one
    // widget in each pass.
    piles->SetCompanionPair(card, nullptr);
    ShownChanged(piles);
    ASSERT_EQ(CardsOf(small), std::vector<DskCardInstance*>{card});
    // A weak reference does not keep the widget alive, so the last case can tell that it was
    // really released and not just taken out of the hand.
    Vyr::WeakRef widget(small->Cards().front());
    EXPECT_FLOAT_EQ(small->Cards().front()->zoom, 0.05f) << "it grows from a speck";

    // The same card and destination but the wrong source pile: the widget has to stay, which shows
    // that the source is checked as well.
    LeftPlay(piles, card, PILE_DISCARD, cases[i].to);
    EXPECT_EQ(small->Cards().size(), 1u) << "only a card leaving the played pile";
    LeftPlay(piles, card, PILE_PLAYED, cases[i].to);
    EXPECT_TRUE(small->Cards().empty());
    // The plan is cleared together with the widget; otherwise the pair would still name a card
    // that has left play.
    EXPECT_EQ(piles->GetCompanion(0), nullptr);
    EXPECT_EQ(screen->FindAnimatedCard(card) != nullptr, cases[i].animation != nullptr);
    if (cases[i].animation) {
      EXPECT_NE(screen->FindAnimatedCard(card)->FindObject(cases[i].animation, nullptr, CardWidget::ANIMATIONS), nullptr);
      // No update runs in this test, so the animation cannot finish and remove the widget; it is
      // taken out by hand before the next case.
      screen->FindAnimatedCard(card)->DetachFromParents();
    } else {
      EXPECT_EQ(widget.Get(), nullptr) << "released";
    }
  }
}
