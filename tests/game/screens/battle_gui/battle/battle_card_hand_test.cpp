// The battle's hand: how far it slides with its shown factor and ducking, the hand settings it
// follows while the battle runs, the drag it gives up when it fades, and when it keeps the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/class_registry.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/cards/card_hand_mouse_input.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/presentation/card_hand_layout.h"
#include "tests/game/screens/battle_gui/cards/card_set_fixture.h"

namespace {

// Checks a battle hand against the settings of a game object that is created for each test, since
// the hand takes its size and card layout from there. MakeHand builds a raised hand; a test then
// changes its shown factor, lower timer, drag or the settings, and runs a frame or a direct update
// before reading the result back. The hands stay held in the fixture's sets, so the raw pointers
// remain usable, while cards lists the cards of the hand made last.
class BattleCardHandTest : public CardSetTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be asked
    // for here before the game is built on a half-made fixture.
    if (HasFatalFailure()) return;
    game = new DuskvaneGame("game");
  }
  void TearDown() override {
    // The game goes before the fixture it was created on, the reverse of the order in SetUp.
    game.Reset();
    Fixture::TearDown();
  }

  DskGameplaySettings& Settings() { return game->GetDuskvaneData().settings; }
  // A raised hand with its home at `home` and `n` cards.
  DskBattleCardHand* MakeHand(int n, Vyr::Point2D<float> home = {0, 0}) {
    // The second argument is the hotkey set, which ends up in the hand's mouse input.
    Vyr::StrongRef<DskBattleCardHand> hand(new DskBattleCardHand("Hand", 1));
    sets.emplace_back(hand.Get());
    hand->home = home;
    hand->shownFactor = 1;
    // Setting home and the shown factor moves nothing by itself; this call turns them into a
    // position.
    hand->UpdatePosition();
    cards = Fill(hand.Get(), n);
    return hand.Get();
  }
  float Height(DskBattleCardHand* hand) { return hand->GetSize().y; }

  Vyr::StrongRef<DuskvaneGame> game;
  std::vector<CardWidget*> cards;
};

TEST_F(BattleCardHandTest, IsBuiltFromTheGameSettingsWithThePadAheadOfTheMouse) {
  DskBattleCardHand* hand = MakeHand(0);
  // The layout is read by index: 2 is the card width, 3 the highlight zoom and 4 the height of the
  // hand.
  const DskCardHandLayout& layout = Settings().cardHandLayout;
  EXPECT_EQ(hand->GetSize().x, DskBattleCardHand::kWidth);
  EXPECT_EQ(hand->GetSize().y, layout.values[4]);
  EXPECT_EQ(hand->GetCardWidth(), layout.values[2]);
  EXPECT_EQ(hand->highlightZoom, layout.values[3]);
  EXPECT_EQ(hand->GetRadius(), 1800.0f);
  EXPECT_EQ(hand->GetHorizontalSpacing(), 110.0f);
  EXPECT_EQ(hand->positionEasing, &Vyr::EaseBackInOut);

  // The pad clears the highlight before the pointer sets it.
  std::vector<std::string> names;
  for (CardSetInput* input : hand->InputComponents()) names.push_back(input->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"tooltip controller", "gamepad input", "mouse input"}));
  auto* tooltips = Vyr::Cast<CardSetTooltipController>(hand->InputComponents()[0]);
  ASSERT_NE(tooltips, nullptr);
  EXPECT_TRUE(tooltips->enabled);
  EXPECT_TRUE(tooltips->recursive);
  EXPECT_FALSE(tooltips->ignoreLock);
  EXPECT_EQ(tooltips->GetDelay(), 0.5f);
  auto* mouse = Vyr::Cast<CardHandMouseInput>(hand->InputComponents()[2]);
  ASSERT_NE(mouse, nullptr);
  EXPECT_EQ(mouse->hotkeySet, 1);

  // Made by name from the registry, a hand has no hotkeys.
  Vyr::StrongRef<Vyr::Object> made(Vyr::Class::FindClass("DskBattleCardHand")->CreateObjInstance("Hand"));
  auto* registered = Vyr::Cast<DskBattleCardHand>(made.Get());
  ASSERT_NE(registered, nullptr);
  auto* registeredMouse = Vyr::Cast<CardHandMouseInput>(registered->InputComponents().back());
  ASSERT_NE(registeredMouse, nullptr);
  EXPECT_EQ(registeredMouse->hotkeySet, 0);
}

TEST_F(BattleCardHandTest, SlidesDownWithTheShownFactorAndTheLoweredAmount) {
  // The drop is 1.5 hand heights times the eased larger value of 1 - shown and lowered. With 0.9
  // shown and 0.5 lowered that is the larger of 0.1 and 0.5, so the hand sits as if half shown.
  const struct {
    const char* name;
    float shown, lowered;
    float drop;  // in hand heights below home
  } cases[] = {
      {"fully shown sits at home", 1, 0, 0},
      {"hidden sits one and a half heights down", 0, 0, 1.5f},
      {"fully lowered while shown is hidden too", 1, 1, 1.5f},
      {"half shown", 0.5f, 0, 1.5f * Vyr::EaseBackInOut(0.5f)},
      {"the lowered amount wins over a larger shown factor", 0.9f, 0.5f, 1.5f * Vyr::EaseBackInOut(0.5f)},
      {"almost shown overshoots above home", 0.95f, 0, 1.5f * Vyr::EaseBackInOut(0.05f)},
  };
  DskBattleCardHand* hand = MakeHand(0, {325, 726});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hand->shownFactor = c.shown;
    hand->loweredAmount = c.lowered;
    hand->UpdatePosition();
    EXPECT_EQ(hand->GetPosition().x, 325);
    // The eased offsets are rounded floats, so y gets a small tolerance, while x has to stay
    // exactly at home.
    EXPECT_NEAR(hand->GetPosition().y, 726 + Height(hand) * c.drop, 1e-3);
  }
  hand->shownFactor = 0.95f;
  hand->loweredAmount = 0;
  hand->UpdatePosition();
  // The table computes its expected value with the same easing function, so it would also pass
  // with an easing that never overshoots. This comparison alone proves that the hand rises above
  // home.
  EXPECT_LT(hand->GetPosition().y, 726);
}

TEST_F(BattleCardHandTest, DucksWhileTheLowerTimerRunsAndComesBackAtTheSameSpeed) {
  DskBattleCardHand* hand = MakeHand(3, {0, 700});
  hand->lowerTimer = 0.25f;
  // A sixty-fourth is exact in binary, so sixteen frames add up to exactly 0.25 and the timer can
  // be compared with zero without a tolerance.
  const float dt = 1.0f / 64;
  float peak = 0;
  int framesDown = 0;
  for (int i = 0; i < 16; ++i) {
    Frame(hand, dt);
    peak = std::max(peak, hand->loweredAmount);
    // Counted after the frame, so the sixteenth frame, which brings the timer to zero, is left out
    // and 15 remain.
    if (hand->lowerTimer > 0) ++framesDown;
  }
  // Three per second for the quarter second: three quarters of the way, less the frame in which
  // the timer ran out.
  EXPECT_EQ(hand->lowerTimer, 0);
  EXPECT_EQ(framesDown, 15);
  // Fifteen frames at 3/64 each give 0.703125, the same as 0.75 - 0.046875.
  EXPECT_NEAR(peak, 0.75f - 3 * dt, 1e-5);
  EXPECT_NEAR(hand->GetPosition().y, 700 + Height(hand) * 1.5f * Vyr::EaseBackInOut(hand->loweredAmount), 1e-3);
  // Sixteen frames back cover 0.75, more than the peak of about 0.703, so the amount has to stop
  // at exactly zero instead of going below it.
  for (int i = 0; i < 16; ++i) Frame(hand, dt);
  EXPECT_EQ(hand->loweredAmount, 0);
  EXPECT_EQ(hand->GetPosition().y, 700);
}

TEST_F(BattleCardHandTest, FollowsEachCardInterfaceSizeFromTheNextFrame) {
  for (uint8_t size : {0, 1, 2}) {
    SCOPED_TRACE(int(size));
    DskBattleCardHand* hand = MakeHand(4);
    // Starts from a different size, 2 for size 0 and 0 for the others, so that the change below is
    // a real one.
    Settings().ApplyCardUiSize(size == 0 ? 2 : 0, false);
    Frame(hand);
    Settings().ApplyCardUiSize(size, false);
    const DskCardHandLayout preset = DskCardHandLayout::GetPreset(size, Settings().CurrentProfile().battleUiSize);
    const float before = hand->GetSize().y;
    // The new setting must not reach the hand before its next frame; until then it keeps the
    // height of the other size.
    EXPECT_NE(before, preset.values[4]);
    Frame(hand);
    EXPECT_EQ(hand->GetSize().x, DskBattleCardHand::kWidth);
    EXPECT_EQ(hand->GetSize().y, preset.values[4]);
    EXPECT_EQ(hand->GetCardWidth(), preset.values[2]);
    EXPECT_EQ(hand->highlightZoom, preset.values[3]);
    // The cards are laid out for the new width.
    EXPECT_NEAR(hand->GetMaxCardSize().x, preset.values[2], 1e-3);
  }
  // The loop above compares the hand with the preset table itself, so fixed heights are needed to
  // notice a change in that table.
  const float heights[] = {354, 404, 432};
  for (uint8_t size : {0, 1, 2})
    EXPECT_EQ(DskCardHandLayout::GetPreset(size, 0).values[4], heights[size]);
}

TEST_F(BattleCardHandTest, AHandThatIsNotFullyShownGivesUpItsDragWithoutDropping) {
  DskBattleCardHand* hand = MakeHand(3);
  // Without its input components nothing but the hand itself ends the drag.
  hand->SetEnabled(false);
  int drops = 0;
  hand->SetDropCallback([&drops](CardWidget*) { ++drops; });
  ASSERT_EQ(hand->SetDragged(cards[1]), cards[1]);
  Frame(hand);
  EXPECT_EQ(hand->GetDraggedCard(), cards[1]);
  EXPECT_TRUE(hand->AcceptsHotkeys());

  // Just below 1 is enough: hotkeys are refused at once, while the drag is given up in the next
  // frame and the drop callback does not run.
  hand->shownFactor = 0.99f;
  EXPECT_FALSE(hand->AcceptsHotkeys());
  Frame(hand);
  EXPECT_EQ(hand->GetDraggedCard(), nullptr);
  EXPECT_EQ(drops, 0);
}

TEST_F(BattleCardHandTest, KeepsTheMouseWhileThePointerActsOnItsCards) {
  // A highlight or a right press is enough alone, but a drag counts only with the pointer over a
  // card of the hand.
  const struct {
    const char* name;
    bool overCard, rightPress, highlight, dragging;
    bool taken;
  } cases[] = {
      {"pointer away, nothing to do", false, false, false, false, false},
      {"pointer on a card that is not highlighted", true, false, false, false, false},
      {"a highlighted card", false, false, true, false, true},
      {"a right press anywhere", false, true, false, false, true},
      {"a drag over a card of the hand", true, false, false, true, true},
      {"a drag away from the cards", false, false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DskBattleCardHand* hand = MakeHand(3);
    // The states are set by hand: the input components stay out of it.
    hand->SetEnabled(false);
    Frame(hand);
    // Card positions are relative to the hand, so the hand's own position is added to get the
    // cursor point.
    const Vyr::Point3D<float> at = cards[1]->position;
    const Vyr::Point3D<float> hand0 = hand->GetPosition();
    if (c.overCard)
      MoveCursor(int(hand0.x + at.x), int(hand0.y + at.y));
    else
      MoveCursor(1900, 5);
    if (c.dragging) {
      ASSERT_EQ(hand->SetDragged(cards[2]), cards[2]);
      // Moves the dragged card far off, so that it is not the card found under the pointer;
      // cards[1] is.
      cards[2]->MoveTo(1500, -600, 0, 0);
    }
    if (c.highlight) hand->SetHighlighted(cards[0]);
    if (c.rightPress) KeyDown(2);
    // Cleared after the set-up frame, so that a block seen below comes from this one update.
    Input().blocked = 0;
    hand->UpdateWidget(0.01f, {0, 0, 0});
    EXPECT_EQ(Input().blocked != 0, c.taken);
    // The press and the drag are undone here, otherwise they would carry over into the next case.
    if (c.rightPress) KeyUp(2);
    Input().Update(0.01f);
    hand->CancelDrag();
  }
}

}  // namespace
