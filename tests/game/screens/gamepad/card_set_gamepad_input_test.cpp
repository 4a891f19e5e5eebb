// The stick and buttons over a hand of cards: walking the focus, picking a card up and putting it
// down, cancelling, and handing over to and from the mouse.
#include "game/screens/battle_gui/cards/card_hand_gamepad_input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/screens/battle_gui/cards/card_set_fixture.h"

namespace {

using Pad = Vyr::VyrController;

class CardHandGamepadTest : public CardSetTest::Fixture {
 protected:
  // A hand of five cards, 800 x 300 at the origin, with the pointer resting on its centre and the
  // gamepad in use. Left to right the cards are c4 .. c0.
  void SetUp() override {
    Fixture::SetUp();
    hand = MakeSet<CardSetTest::PlayedHand>({800, 300});
    input = new CardHandGamepadInput("gamepad input");
    hand->InsertObject(input);
    cards = Fill(hand, 5);
    hand->SetDropCallback([this](CardWidget* card) { drops.push_back(card->GetName()); });
    UsePad();
    Point(400, 150);
  }
  // Where the pointer rests; the end of a frame may park a pad's pointer, so each frame puts it back.
  void Point(int x, int y) { pointer = {x, y}; }
  // A fresh hand for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }
  // One frame with the stick at (x, y) (y up) and the buttons given pressed.
  void PadFrame(float x, float y, std::vector<int> pressed = {}) {
    pad->leftStickX = x;
    pad->leftStickY = y;
    for (int button : pressed) pad->buttons[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    Input().cursorX = pointer.x;
    Input().cursorY = pointer.y;
    Frame(hand);
    for (int button : pressed) pad->buttons[button] = 0;
  }
  std::string Focus() {
    CardWidget* card = hand->GetHighlightedCard();
    return card ? card->GetName() : "-";
  }
  // One frame per letter: L, R, U, D push the stick, C leaves it centred. Answers the focus after each.
  std::string Walk(const std::string& script) {
    std::string trace;
    for (char step : script) {
      if (step == ' ') continue;
      const float x = step == 'L' ? -1.0f : step == 'R' ? 1.0f : 0.0f;
      const float y = step == 'U' ? 1.0f : step == 'D' ? -1.0f : 0.0f;
      PadFrame(x, y);
      trace += (trace.empty() ? "" : " ") + Focus();
    }
    return trace;
  }

  CardHand* hand = nullptr;
  CardHandGamepadInput* input = nullptr;
  std::vector<CardWidget*> cards;
  std::vector<std::string> drops;
  Vyr::Point2D<int> pointer{0, 0};
};

TEST_F(CardHandGamepadTest, TheStickWalksTheFocusOneCardPerPush) {
  const struct {
    const char* name;
    int focus;  // the card focused first; -1 none
    const char* script;
    const char* trace;
  } cases[] = {
      // Past the end the focus goes; centred again it comes back to the card it left.
      {"from the second card leftwards", 3, "L C L C", "c4 c4 - c4"},
      {"rightwards, one card per push", 3, "R R C R", "c2 c2 c2 c1"},
      {"up and down keep the focus", 3, "U C D", "c3 c3 c3"},
      {"without focus, left enters at the right end", -1, "L", "c0"},
      {"without focus, right enters at the left end", -1, "R", "c4"},
      {"without focus, up takes the first card", -1, "U", "c4"},
      {"centred without focus, the rightmost card", -1, "C", "c0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) Restart();
    if (c.focus >= 0) hand->SetHighlighted(cards[static_cast<size_t>(c.focus)]);
    EXPECT_EQ(Walk(c.script), c.trace);
  }
}

TEST_F(CardHandGamepadTest, CardsThatCannotBeHighlightedAreSkipped) {
  GetCommonProperties(cards[3])->highlightable = false;
  cards[1]->RemoveObject(GetCommonProperties(cards[1]));
  EXPECT_EQ(Walk("R C R C R C R"), "c4 c4 c2 c2 c0 c0 -");
}

TEST_F(CardHandGamepadTest, ConfirmPicksTheFocusedCardUpAndPutsItDown) {
  hand->SetHighlighted(cards[2]);
  PadFrame(0, 0, {Pad::BUTTON_A});
  EXPECT_EQ(hand->GetDraggedCard(), cards[2]);
  EXPECT_EQ(Focus(), "-");  // the picked card takes the focus away
  // Once picked up the pointer may go anywhere; a second confirm hands the card over.
  Point(10, 10);
  PadFrame(-1, 0);
  EXPECT_EQ(hand->GetDraggedCard(), cards[2]);
  Point(400, 150);
  PadFrame(0, 0, {Pad::BUTTON_A});
  EXPECT_EQ(hand->GetDraggedCard(), nullptr);
  EXPECT_EQ(drops, std::vector<std::string>{"c2"});
  // The played card is not focused again: the focus starts over at the right end.
  PadFrame(0, 0);
  EXPECT_EQ(Focus(), "c0");
}

TEST_F(CardHandGamepadTest, BackCancelsAPickedUpCard) {
  hand->SetHighlighted(cards[1]);
  PadFrame(0, 0, {Pad::BUTTON_A});
  ASSERT_EQ(hand->GetDraggedCard(), cards[1]);
  PadFrame(0, 0, {Pad::BUTTON_B});
  EXPECT_EQ(hand->GetDraggedCard(), nullptr);
  EXPECT_TRUE(drops.empty());
  PadFrame(0, 0);
  EXPECT_EQ(Focus(), "c1");  // back on the card it held
  EXPECT_EQ(cards[1]->positionTarget.x, hand->Slots()[1].x);
}

TEST_F(CardHandGamepadTest, ConfirmDoesNothingWhereItMayNot) {
  const struct {
    const char* name;
    std::function<void()> setUp;
  } cases[] = {
      {"an undraggable card", [&] { GetCommonProperties(cards[2])->draggable = false; }},
      {"a card without flags", [&] { cards[2]->RemoveObject(GetCommonProperties(cards[2])); }},
      {"a press a widget has consumed", [&] { Input().blocked = 1; }},
      {"no focused card", [&] { hand->SetHighlighted(nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) Restart();
    hand->SetHighlighted(cards[2]);
    c.setUp();
    Input().autoUnblock = 1;
    pad->buttons[Pad::BUTTON_A] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    Input().cursorX = 400;
    Input().cursorY = 150;
    input->Update(0.1f);
    pad->buttons[Pad::BUTTON_A] = 0;
    EXPECT_EQ(hand->GetDraggedCard(), nullptr);
  }
}

TEST_F(CardHandGamepadTest, ThePointerLeavingTheHandOrTheMouseTakingOverDropsTheFocus) {
  hand->SetHighlighted(cards[3]);
  Point(400 + 101, 150);  // just outside the box of 200 x 80 around the hand's centre
  PadFrame(0, 0);
  EXPECT_EQ(Focus(), "-");
  Point(400 + 100, 150 + 40);  // its corner is inside
  PadFrame(0, 0);
  EXPECT_EQ(Focus(), "c3");

  Input().padMode = 0;
  PadFrame(0, 0);
  EXPECT_EQ(Focus(), "-");
}

TEST_F(CardHandGamepadTest, TheMouseTakingOverCancelsAPickedUpCard) {
  hand->SetHighlighted(cards[0]);
  PadFrame(0, 0, {Pad::BUTTON_A});
  ASSERT_EQ(hand->GetDraggedCard(), cards[0]);
  Input().padMode = 0;
  PadFrame(0, 0);
  EXPECT_EQ(hand->GetDraggedCard(), nullptr);
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(cards[0]->positionTarget.x, hand->Slots()[0].x);
}

TEST_F(CardHandGamepadTest, WithoutAnActiveControllerTheComponentDoesNothing) {
  hand->SetHighlighted(cards[3]);
  Input().activePad = nullptr;
  PadFrame(-1, 0);
  EXPECT_EQ(Focus(), "c3");
}

}  // namespace
