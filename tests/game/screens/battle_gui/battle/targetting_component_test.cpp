// The hand slot on a sample battle: a card dragged out of the hero's hand gets its targeting
// controller, and its drop either plays the card (one use, one play request with the aimed target)
// or cancels it; the right button aborts a drag; the slot's card flow aims below a hidden hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/card_targetting.h"
#include "game/screens/battle_gui/battle/hover_card_targetting.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/battle_gui/battle/targetting_component.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/navigator.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"
#include "tests/game/screens/common/run_bottom_bar.h"

namespace {

using SampleBattle::Battle;
using SampleBattle::Player;

// A fixed seed makes each test start from the same battle, with the same cards and monsters.
constexpr uint32_t kSeed = 20261217;
// Bounds the wait for the hero's first turn, so a battle that never gets there fails SetUp instead
// of hanging.
constexpr int32_t kMaxFrames = 4000;
// Index of the button in the input state's `keys`.
constexpr int kRightButton = 2;

// Keeps the events the screen tells its observers.
class Observer : public Vyr::Object {
 public:
  Observer() : Vyr::Object("observer") {}
  // Event kinds are told apart by the address of their static `kKind`, and that comparison is what
  // makes the static_cast below valid.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    if (event->kind == &DskEventPlayCard::kKind) {
      auto* play = static_cast<DskEventPlayCard*>(event);
      // The context is stored by value, so the recorded targets stay as they were at the time of
      // the event even if the controller changes or goes away. Card and sender are plain pointers
      // and aren't kept alive.
      plays.push_back({play->card, play->context, play->sender});
    }
    return 1;
  }
  size_t Count(const void* kind) const { return static_cast<size_t>(std::count(kinds.begin(), kinds.end(), kind)); }
  struct Play {
    DskCardInstance* card;
    DskCardContext context;
    Vyr::Object* sender;
  };
  std::vector<const void*> kinds;
  std::vector<Play> plays;
};

// Runs a real battle up to the hero's turn and puts a battle screen with one hand slot over it.
// The tests then act as the player: PointAt places the pointer, Drag picks a card up, Frame lets
// time pass, and SetDragged(nullptr) drops the card.
class TargettingComponentTest : public SampleBattle::SampleBattleTest {
 protected:
  void SetUp() override {
    SampleBattle::SampleBattleTest::SetUp();
    if (HasFatalFailure()) return;
    root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 1, 0);
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    hero = SampleBattle::MakeHero(1);
    battle = std::make_unique<Battle>(hero.Get(), kSeed);
    ASSERT_TRUE(battle->RunUntil(Player::Idle, [this] { return battle->IsHeroTurn(); }, kMaxFrames));
    piles = hero->GetDungeonComponent();
    screen = new DskBattleGUI("Battle GUI");
    screen->SetBattleBoard(battle->Arena());
    observer = new Observer();
    screen->AddObserver(observer.Get());
    hand = MakeHand("Hand");
    screen->GetHandSlots().emplace_back();
    // Init runs on the element already in the screen's list, not on a temporary that is moved in
    // afterwards. The null stands for the second hand, which this slot doesn't have.
    Slot().Init(screen.Get(), piles, hand.Get(), nullptr);
    // A mode that the first test can recognise again in the controller's `placementMode`.
    Slot().firstMode = DskCardTargetting::PLACE_BOTTOM_RIGHT;
  }
  void TearDown() override {
    // Users go before what they use: the screen was given the battle's board, and the battle was
    // built on a plain pointer to the hero.
    screen.Reset();
    hand.Reset();
    observer.Reset();
    battle.reset();
    hero.Reset();
    SampleBattle::SampleBattleTest::TearDown();
  }

  // A raised hand at the bottom of the screen whose drags the test drives itself.
  Vyr::StrongRef<DskBattleCardHand> MakeHand(const char* name) {
    Vyr::StrongRef<DskBattleCardHand> made(new DskBattleCardHand(name, 1));
    made->shownFactor = 1;
    // Screen height less the hand's height puts the hand's lower edge on the lower edge of the
    // screen.
    made->home = {300, DskInformationBar::GetScreenSize().y - made->GetSize().y};
    made->UpdatePosition();
    made->SetEnabled(false);
    screen->InsertObject(made.Get(), DskBattleGUI::GUI_ELEMENTS, 1);
    return made;
  }
  // Looks the slot up anew at each call. A kept reference would dangle once a test adds a slot and
  // the vector reallocates.
  DskTargettingComponent& Slot() { return screen->GetHandSlots().front(); }

  // A card of that class put into the hero's hand with the target type, and its widget in the hand.
  CardWidget* Draw(const std::string& cls, uint8_t targetType) {
    // The hand is searched first and the first match wins, so a second Draw of the same class may
    // return the card that is already in hand. Null means that none of the three piles holds such
    // a card.
    for (uint8_t pile : {PILE_HAND, PILE_DRAW, PILE_DISCARD})
      for (DskCardInstance* card : piles->Pile(pile))
        if (card->GetCardClass() && card->GetCardClass()->GetName() == cls) {
          // Moving the card alters the piles being walked, which is harmless because this branch
          // returns without another step of the loops.
          piles->MoveCardFromAnyPile(card, PILE_HAND, INSERT_BOTTOM, Vyr::SharedRandomEngine());
          // The target type is written to the class, not to the card, so it applies to all cards
          // of that class until the next Draw sets it again.
          card->GetCardClass()->targetType = targetType;
          Vyr::StrongRef<CardWidget> widget(CreateCardWidget(card, nullptr));
          hand->InsertObject(widget.Get(), CardSetWidget::CARDS, 1);
          return widget.Get();
        }
    return nullptr;
  }
  // Moves the pointer until the board picks `wanted` under it (none: until it picks nothing).
  bool PointAt(EmwDungObj* wanted) {
    DskDungeon* arena = battle->Arena();
    Vyr::InputState& input = root->GetInputState();
    // A wanted object is sought from its own place on the board; for none, the search starts two
    // pixels inside the view's top left corner.
    const Vyr::Point2D<float> anchor =
        wanted ? arena->WorldToScreen(wanted->x, wanted->y) : Vyr::Point2D<float>(arena->viewLeft + 2, arena->viewTop + 2);
    // Tries a grid of 61 rows by 31 columns, four pixels apart, from the anchor upwards, since
    // `dy` is subtracted. An object at screen point (300, 200) is thus sought in x 240 to 360 and
    // y 200 down to -40.
    for (int dy = 0; dy <= 240; dy += 4)
      for (int dx = -60; dx <= 60; dx += 4) {
        input.cursorX = static_cast<int32_t>(std::lround(anchor.x)) + dx;
        input.cursorY = static_cast<int32_t>(std::lround(anchor.y)) - dy;
        // No frame runs in here, so the board must be told to pick again for each pointer
        // position. On success the pointer stays where it matched, which the drags rely on.
        arena->UpdateHoveredObject();
        if (arena->GetHoveredObject() == wanted) return true;
      }
    return false;
  }
  // One frame of the screen: the hand moves the dragged card (the drag callback), the controllers
  // in the screen's widget group update (the screen has no hero of its own here), then the slot; the
  // frame's end lifts the input's blocking.
  void Frame() {
    // Comes first because this call runs the drag callback that creates the controller; the
    // enumeration below then already finds it in the screen's group.
    hand->UpdateWidget(Battle::kFrame, {0, 0, 0});
    std::vector<Vyr::Object*> elements;
    screen->EnumObjects(DskBattleGUI::GUI_ELEMENTS, elements);
    for (Vyr::Object* element : elements) {
      // A finished controller takes itself off the screen during its own update, which could drop
      // the last reference to it in the middle of the call.
      Vyr::StrongRef<Vyr::Object> held(element);
      element->Update(Battle::kFrame);
    }
    Slot().Update(Battle::kFrame);
    root->GetInputState().blocked = 0;
  }
  // Picks the card up and drags it out of the hand to the pointer.
  void Drag(CardWidget* widget) {
    // SetDragged returns the card now being dragged, so this also shows that the hand accepted it.
    // The pointer must be on the board beforehand, or the card never leaves the hand. Callers wrap
    // Drag in ASSERT_NO_FATAL_FAILURE, as an ASSERT in here ends the helper alone.
    ASSERT_EQ(hand->SetDragged(widget), widget);
    Frame();
    ASSERT_TRUE(hand->IsOutOfHand());
  }
  DskCardTargetting* Controller() { return Slot().GetController(); }
  std::vector<std::string> Log() const { return battle->Summary().log; }
  // Counts the lines that contain the text, not its occurrences. The log belongs to the battle and
  // isn't cleared between steps, so the counts add up over a test.
  size_t Logged(const std::string& text) const {
    const std::vector<std::string> lines = Log();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&text](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  Vyr::StrongRef<DskCharacterInstanceSingle> hero;
  std::unique_ptr<Battle> battle;
  // Borrowed from the hero, so it is valid just as long as `hero` is held.
  DskCharacterDungeonComponent* piles = nullptr;
  Vyr::StrongRef<DskBattleGUI> screen;
  Vyr::StrongRef<Observer> observer;
  Vyr::StrongRef<DskBattleCardHand> hand;
};

TEST_F(TargettingComponentTest, APlayableCardDroppedOnALivingMonsterIsUsedOnceAndRequested) {
  CardWidget* widget = Draw("wayfarer_strike", 2);
  ASSERT_NE(widget, nullptr);
  DskCardInstance* card = CardWidgetCardProp::GetCardInstance(widget);
  DskMonsterObj* aimed = battle->LivingMonsters().front();
  ASSERT_TRUE(PointAt(aimed));
  ASSERT_NO_FATAL_FAILURE(Drag(widget));
  // Held by the test so that its fields can still be read after the drop.
  Vyr::StrongRef<DskCardTargetting> controller(Controller());
  ASSERT_NE(controller.Get(), nullptr);
  EXPECT_EQ(controller->placementMode, DskCardTargetting::PLACE_BOTTOM_RIGHT);
  EXPECT_TRUE(controller->active);
  EXPECT_EQ(controller->GetParentCount(), 1u) << "the screen took it";
  EXPECT_EQ(observer->Count(&DskEventCardDragBegin::kKind), 1u);
  Frame();
  ASSERT_EQ(controller->context.targets, (std::vector<DskMultiplayerObj*>{aimed}));

  // Letting go of the card is the drop, and it takes effect inside this call: the play is checked
  // below without another frame.
  hand->SetDragged(nullptr);
  EXPECT_TRUE(controller->finished);
  ASSERT_EQ(observer->plays.size(), 1u);
  EXPECT_EQ(observer->plays[0].card, card);
  EXPECT_EQ(observer->plays[0].sender, screen.Get());
  EXPECT_EQ(observer->plays[0].context.targets, (std::vector<DskMultiplayerObj*>{aimed}));
  ASSERT_TRUE(observer->plays[0].context.targetPosition.has_value());
  EXPECT_FLOAT_EQ(observer->plays[0].context.targetPosition->x, aimed->x);
  EXPECT_FLOAT_EQ(observer->plays[0].context.targetPosition->y, aimed->y);
  EXPECT_EQ(Logged("DskMonsterCardTargetting::OnUse"), 1u);
  EXPECT_EQ(observer->Count(&DskEventCardDragEnd::kKind), 0u) << "not while the controller lives";

  // The controller leaves the screen at its next update; the slot sees it gone at its own.
  controller.Reset();
  // The test's own reference had to go first, or the controller would outlive its removal and the
  // slot would still find it. Three frames are the limit, and the loop stops as soon as the slot
  // reports none.
  for (int i = 0; i < 3 && Controller(); ++i) Frame();
  EXPECT_EQ(Controller(), nullptr);
  EXPECT_EQ(observer->Count(&DskEventCardDragEnd::kKind), 1u);
  EXPECT_EQ(observer->Count(&DskEventPlayCard::kKind), 1u);
  EXPECT_EQ(Logged("DskMonsterCardTargetting::OnCancel"), 0u);
}

// The press that drops the card may come in the frame the pointer reached another monster, before
// the controller's own update of that frame: the play takes the monster under the pointer then.
TEST_F(TargettingComponentTest, ADropPlaysOnTheMonsterThePointerReachedInItsOwnFrame) {
  const struct {
    const char* name;
    uint8_t targetType;
  } cases[] = {{"one monster", 2}, {"a monster and its neighbours", 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the recorded plays alone; `kinds` keeps growing over both passes, so no event counts
    // are checked here.
    observer->plays.clear();
    CardWidget* widget = Draw("wayfarer_strike", c.targetType);
    ASSERT_NE(widget, nullptr);
    const std::vector<DskMonsterObj*> living = battle->LivingMonsters();
    ASSERT_GE(living.size(), 2u);
    ASSERT_TRUE(PointAt(living[0]));
    ASSERT_NO_FATAL_FAILURE(Drag(widget));
    Vyr::StrongRef<DskCardTargetting> controller(Controller());
    ASSERT_NE(controller.Get(), nullptr);
    Frame();
    ASSERT_FALSE(controller->context.targets.empty());
    // The aimed monster stands first in the list in both cases; with type 9 its neighbours may
    // follow, which is why just the front is compared.
    ASSERT_EQ(controller->context.targets.front(), living[0]);

    // The pointer moves without a Frame, so the controller still holds living[0] when the card is
    // dropped. A play that used the stored targets would go to the wrong monster.
    ASSERT_TRUE(PointAt(living[1]));
    hand->SetDragged(nullptr);
    ASSERT_EQ(observer->plays.size(), 1u);
    ASSERT_FALSE(observer->plays[0].context.targets.empty());
    EXPECT_EQ(observer->plays[0].context.targets.front(), living[1]);
    controller.Reset();
    for (int i = 0; i < 3 && Controller(); ++i) Frame();
    ASSERT_EQ(Controller(), nullptr);
  }
}

TEST_F(TargettingComponentTest, ADropOnTheBottomBarOrWithoutTheManaCancels) {
  Vyr::StrongRef<DskGameCommonGUI> common = VyrTest::CommonGUIWithBottomBar(hero.Get());
  DskGameBottomBar* bar = common->GetBottomBar();
  ASSERT_NE(bar, nullptr);
  bar->SetShown(true);
  // Gives the bar time to come up fully, so that its section has its final rectangle when the
  // pointer is placed on it.
  for (int i = 0; i < 100; ++i) bar->Update(Battle::kFrame);
  DskGameBottomBarSection* section = bar->FindSection(hero.Get());
  ASSERT_NE(section, nullptr);

  enum class Drop { OnTheBar, WithoutMana };
  for (Drop drop : {Drop::OnTheBar, Drop::WithoutMana}) {
    SCOPED_TRACE(drop == Drop::OnTheBar ? "on the bar" : "without mana");
    CardWidget* widget = Draw("wayfarer_strike", 2);
    ASSERT_NE(widget, nullptr);
    DskMonsterObj* aimed = battle->LivingMonsters().front();
    ASSERT_TRUE(PointAt(aimed));
    ASSERT_NO_FATAL_FAILURE(Drag(widget));
    Vyr::StrongRef<DskCardTargetting> controller(Controller());
    ASSERT_NE(controller.Get(), nullptr);
    Frame();
    // The card could be played at this point. Without this check a missing target might cause the
    // cancel, and the test would pass for the wrong reason.
    ASSERT_TRUE(controller->HasValidTarget());
    // Saved here and put back at the end of the pass, since the drag in another pass needs a
    // playable card.
    const int16_t mana = piles->mana;
    if (drop == Drop::OnTheBar) {
      // On the section's left end, beside the hand's middle three fifths: the card is still out
      // of the hand there (the drop is judged where the pointer is).
      const Vyr::GUIRect r = section->GetRect({0, 0, 0});
      const Vyr::GUIRect h = hand->GetRect({0, 0, 0});
      root->GetInputState().cursorX = static_cast<int32_t>(r.left + 10);
      root->GetInputState().cursorY = static_cast<int32_t>((r.top + r.bottom) / 2);
      // Checks the layout the case depends on. With a hand from x 300 that is 500 wide the middle
      // part starts at 400, so the section would have to begin left of 390.
      ASSERT_LT(r.left + 10, h.left + (h.right - h.left) / 5);
      ASSERT_TRUE(bar->HitTestSections());
    } else {
      // Taken away after the drag began, so it is the drop and not the pick-up that has to notice
      // the missing mana.
      piles->SetMana(0, "test");
    }
    hand->SetDragged(nullptr);
    EXPECT_TRUE(controller->finished);
    EXPECT_EQ(observer->Count(&DskEventPlayCard::kKind), 0u);
    EXPECT_EQ(Logged("DskMonsterCardTargetting::OnUse"), 0u);
    controller.Reset();
    for (int i = 0; i < 3 && Controller(); ++i) Frame();
    EXPECT_EQ(Controller(), nullptr);
    piles->SetMana(mana, "test");
  }
  // Log and observer run on through both passes, so each total is two: one begin, one end and one
  // cancel per drop.
  EXPECT_EQ(Logged("DskMonsterCardTargetting::OnCancel"), 2u);
  EXPECT_EQ(observer->Count(&DskEventCardDragBegin::kKind), 2u);
  EXPECT_EQ(observer->Count(&DskEventCardDragEnd::kKind), 2u);
}

TEST_F(TargettingComponentTest, AHoverCardDroppedAnywhereOffTheBarIsPlayed) {
  CardWidget* widget = Draw("wayfarer_shutter", 0);
  ASSERT_NE(widget, nullptr);
  // The pointer rests where the board picks nothing, so the play below can't owe anything to a
  // monster under it.
  ASSERT_TRUE(PointAt(nullptr));
  ASSERT_NO_FATAL_FAILURE(Drag(widget));
  ASSERT_NE(Controller(), nullptr);
  // Target type 0 is what selects this kind of controller; it needs no target, and the play goes
  // out with an empty list.
  EXPECT_NE(Vyr::Cast<DskHoverCardTargetting>(Controller()), nullptr);
  hand->SetDragged(nullptr);
  ASSERT_EQ(observer->plays.size(), 1u);
  EXPECT_EQ(observer->plays[0].card, CardWidgetCardProp::GetCardInstance(widget));
  EXPECT_TRUE(observer->plays[0].context.targets.empty());
}

TEST_F(TargettingComponentTest, TheRightButtonAbortsTheDragAndTheControllerIsCancelled) {
  CardWidget* widget = Draw("wayfarer_strike", 2);
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(PointAt(battle->LivingMonsters().front()));
  ASSERT_NO_FATAL_FAILURE(Drag(widget));
  Vyr::StrongRef<DskCardTargetting> controller(Controller());
  ASSERT_NE(controller.Get(), nullptr);
  // Set to false first, so that the true checked below must come from the abort.
  battle->Arena()->GetCommunication().suppressClick = false;
  root->GetInputState().keys[kRightButton] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  // The slot is updated by itself because the abort is its own work. The key is put back by hand
  // afterwards, as no input system runs here to release it.
  Slot().Update(Battle::kFrame);
  root->GetInputState().keys[kRightButton] = 0;
  EXPECT_EQ(hand->GetDraggedCard(), nullptr);
  EXPECT_TRUE(controller->finished);
  EXPECT_EQ(Logged("DskMonsterCardTargetting::OnCancel"), 1u);
  EXPECT_TRUE(battle->Arena()->GetCommunication().suppressClick);
  EXPECT_EQ(observer->Count(&DskEventPlayCard::kKind), 0u);
}

TEST_F(TargettingComponentTest, ACardWithoutAControllerLogsAndFliesBack) {
  // No controller exists for target type 12, which makes it the way into the failure path.
  CardWidget* widget = Draw("wayfarer_strike", 12);
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(PointAt(battle->LivingMonsters().front()));
  ASSERT_NO_FATAL_FAILURE(Drag(widget));
  Frame();
  EXPECT_EQ(Controller(), nullptr);
  // At least one, because the attempt may be repeated in each frame of the drag; the drop below
  // happens once and logs exactly once.
  EXPECT_GE(Logged("DskTargettingComponent::OnCardDrag -> failed to create targetting controller"), 1u);
  hand->SetDragged(nullptr);
  EXPECT_EQ(Logged("DskTargettingComponent::OnCardDrop -> missing targetting controller"), 1u);
  EXPECT_TRUE(observer->kinds.empty()) << "no event at all";
}

TEST_F(TargettingComponentTest, ASortedSlotStillGetsItsOwnHandsCallbacks) {
  // A companion-like slot in front of the hero's: the list is reordered as the screen sorts it.
  Vyr::StrongRef<DskBattleCardHand> other = MakeHand("Other");
  std::vector<DskTargettingComponent>& slots = screen->GetHandSlots();
  // Inserting at the front shifts the hero's slot, and the swap then moves it once more: from
  // [hero] to [other, hero] to [hero, other]. A callback bound to a slot's old address would reach
  // the wrong one.
  slots.emplace(slots.begin());
  slots.front().Init(screen.Get(), piles, other.Get(), nullptr);
  std::swap(slots.front(), slots.back());
  CardWidget* widget = Draw("wayfarer_strike", 2);
  ASSERT_TRUE(PointAt(battle->LivingMonsters().front()));
  ASSERT_EQ(hand->SetDragged(widget), widget);
  // Just the hand is updated, no slot, so a controller can come from nowhere but the hand's drag
  // callback.
  hand->UpdateWidget(Battle::kFrame, {0, 0, 0});
  EXPECT_EQ(slots.back().GetController(), nullptr);
  EXPECT_NE(slots.front().GetController(), nullptr) << "the hand's slot, wherever it now stands";
  EXPECT_EQ(slots.front().firstSet.Get(), hand.Get());
}

TEST_F(TargettingComponentTest, TheCardFlowAimsBelowTheActiveSetAndFurtherBelowAHiddenOne) {
  Vyr::StrongRef<DskBattleCardHand> full = MakeHand("Full");
  Vyr::StrongRef<DskBattleCardHand> small = MakeHand("Small");
  small->home = {600, DskInformationBar::GetScreenSize().y - small->GetSize().y};
  small->UpdatePosition();
  // Stands outside the screen's list, so nothing but the calls below updates it.
  DskTargettingComponent slot;
  slot.Init(screen.Get(), piles, full.Get(), small.Get());
  slot.firstMode = 2;
  slot.secondMode = 2;
  struct Case {
    int32_t active;
    CardSetWidget* set;
    float drop;
  } cases[] = {{1, full.Get(), 0}, {0, small.Get(), 500}};
  // Both cases share one slot, so the second starts from the state the first left behind.
  // `activeSet` 1 selects the first hand given to Init and 0 the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    slot.activeSet = c.active;
    slot.Update(Battle::kFrame);
    const Vyr::Point3D<float> at = c.set->GetPosition();
    ASSERT_NE(slot.cardAnimations, nullptr);
    // Both target points of a slot's flow are that one point.
    EXPECT_FLOAT_EQ(slot.cardAnimations->GetDrawPileCentre().x, at.x);
    // The point lies at the set's lower edge plus the case's drop: for a set at y 500 that is 220
    // high, 720 in the first case and 1220 in the second.
    EXPECT_FLOAT_EQ(slot.cardAnimations->GetDrawPileCentre().y, at.y + c.set->GetSize().y + c.drop);
  }
  // The shown hand fades in and the other out within a third of a second.
  slot.activeSet = 0;
  // Both hands start at the end opposite to where they must arrive, so the whole fade is covered.
  full->shownFactor = 1;
  small->shownFactor = 0;
  for (int i = 0; i < 7; ++i) slot.Update(Battle::kFrame);
  // Exact values after seven steps show that the fades stop at 0 and 1 and don't run past them.
  EXPECT_FLOAT_EQ(full->shownFactor, 0);
  EXPECT_FLOAT_EQ(small->shownFactor, 1);
}

}  // namespace
