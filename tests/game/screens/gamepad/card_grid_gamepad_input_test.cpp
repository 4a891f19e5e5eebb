// The stick and confirm button over a grid of cards: walking the focus row by row, entering and
// leaving the grid, repeating while the stick is held, clicking the focused card, and when the
// component keeps still.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "tests/game/screens/battle_gui/cards/card_set_fixture.h"

namespace {

using Pad = Vyr::VyrController;

class CardGridGamepadTest : public CardSetTest::Fixture {
 protected:
  // Ten cards c0 .. c9 in a grid of 600 x 800 at the origin: four to a row. The pointer rests on the
  // grid and the gamepad is in use.
  void SetUp() override {
    Fixture::SetUp();
    grid = MakeSet<CardGrid>({600, 800});
    input = new CardGridGamepadInput("gamepad input");
    grid->InsertObject(input);
    cards = Fill(grid, 10);
    UsePad();
    pointer = {300, 400};
  }
  void Restart() {
    TearDown();
    SetUp();
  }
  // One frame with the stick at (x, y) (y up) and the buttons given pressed.
  void PadFrame(float x, float y, std::vector<int> pressed = {}, float dt = 0.1f) {
    pad->leftStickX = x;
    pad->leftStickY = y;
    for (int button : pressed) pad->buttons[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    Input().cursorX = pointer.x;
    Input().cursorY = pointer.y;
    Frame(grid, dt);
    for (int button : pressed) pad->buttons[button] = 0;
  }
  std::string Focus() {
    CardWidget* card = grid->GetHighlightedCard();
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
  void FocusOn(int index) {
    grid->SetHighlighted(cards[static_cast<size_t>(index)]);
    input->lastCard = cards[static_cast<size_t>(index)];
  }

  CardGrid* grid = nullptr;
  CardGridGamepadInput* input = nullptr;
  std::vector<CardWidget*> cards;
  Vyr::Point2D<int> pointer{0, 0};
};

TEST_F(CardGridGamepadTest, TheStickWalksTheRowsAndStopsOrLeavesAtTheEnds) {
  ASSERT_EQ(grid->GetCardsPerLine(), 4);
  const struct {
    int from;
    char push;
    const char* to;
  } cases[] = {
      {5, 'D', "c9"},  // a row down
      {8, 'D', "c9"},  // the last row: the last card
      {9, 'D', "-"},   // down from the last card leaves the grid
      {6, 'U', "c2"},  // a row up
      {2, 'U', "c0"},  // the first row: the first card
      {0, 'U', "-"},   // up from the first card leaves the grid
      {5, 'L', "c4"},  // left and right walk the card order across rows
      {4, 'L', "c3"},
      {0, 'L', "c0"},  // and stop at the ends
      {3, 'R', "c4"},
      {9, 'R', "c9"},
      {5, 'C', "c5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.push) + " from " + std::to_string(c.from));
    input->held = false;
    FocusOn(c.from);
    EXPECT_EQ(Walk(std::string(1, c.push)), c.to);
  }
}

TEST_F(CardGridGamepadTest, WithoutFocusTheLastCardOrTheFirstTakesIt) {
  const struct {
    const char* name;
    int last;  // -1 none
    const char* script;
    const char* trace;
  } cases[] = {
      {"centred: the first card", -1, "C", "c0"},
      {"centred: the card focused last", 6, "C", "c6"},
      // Pushing enters without moving on; the held push moves only once the repeat time is up.
      {"pushed: enters, then repeats", 6, "R R R C R", "c6 c6 c7 c7 c8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) Restart();
    if (c.last >= 0) input->lastCard = cards[static_cast<size_t>(c.last)];
    EXPECT_EQ(Walk(c.script), c.trace);
  }

  // A card that has left the grid is not focused again, even while it lives on elsewhere.
  Restart();
  Vyr::StrongRef<CardWidget> gone(cards[6]);
  input->lastCard = cards[6];
  grid->RemoveObject(cards[6]);
  EXPECT_EQ(Walk("C"), "c0");

  // Leaving past an end and pushing on comes back in on the card left.
  Restart();
  FocusOn(9);
  EXPECT_EQ(Walk("D D"), "- c9");
}

TEST_F(CardGridGamepadTest, AHeldStickRepeatsTheMoveEveryRepeatTimeATappedOneAtOnce) {
  FocusOn(0);
  // 0.1 s frames: a move, the timer runs out over two frames, then the next move.
  EXPECT_EQ(Walk("R R R R R R R"), "c1 c1 c1 c2 c2 c2 c3");
  EXPECT_EQ(Walk("C R C R C D"), "c3 c4 c4 c5 c5 c9");
}

TEST_F(CardGridGamepadTest, ConfirmClicksTheFocusedSelectableCard) {
  FocusOn(2);
  PadFrame(0, 0, {Pad::BUTTON_A});
  EXPECT_EQ(grid->GetSelection(), std::vector<CardWidget*>{cards[2]});
  PadFrame(0, 0, {Pad::BUTTON_A});
  EXPECT_TRUE(grid->GetSelection().empty()) << "a second click takes it back";

  const struct {
    const char* name;
    std::function<void()> setUp;
  } cases[] = {
      {"an unselectable card", [&] { GetCommonProperties(cards[2])->selectable = false; }},
      {"a card without flags", [&] { cards[2]->RemoveObject(GetCommonProperties(cards[2])); }},
      {"a press a widget has consumed", [&] { Input().blocked = 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    grid->UpdateWidget(0, {0, 0, 0});
    FocusOn(2);
    c.setUp();
    Input().autoUnblock = 1;
    pad->buttons[Pad::BUTTON_A] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    Input().cursorX = pointer.x;
    Input().cursorY = pointer.y;
    input->Update(0.1f);
    pad->buttons[Pad::BUTTON_A] = 0;
    EXPECT_TRUE(grid->GetSelection().empty());
  }
}

TEST_F(CardGridGamepadTest, TheComponentKeepsStillWhereItShould) {
  const struct {
    const char* name;
    std::function<void()> setUp;
  } cases[] = {
      {"the mouse in use", [&] { Input().padMode = 0; }},
      {"the pointer off the grid", [&] { pointer = {601, 400}; }},
      {"switched off", [&] { input->enabled = false; }},
      {"no active controller", [&] { Input().activePad = nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    FocusOn(5);
    c.setUp();
    EXPECT_EQ(Walk("R C D"), "c5 c5 c5");
    PadFrame(0, 0, {Pad::BUTTON_A});
    EXPECT_TRUE(grid->GetSelection().empty());
  }
  // The pointer on the grid's edge counts as over it.
  Restart();
  FocusOn(5);
  pointer = {600, 800};
  EXPECT_EQ(Walk("R"), "c6");
}

TEST_F(CardGridGamepadTest, AnEmptyGridForgetsTheFocusAndOtherSetsAreNotWalked) {
  FocusOn(3);
  for (CardWidget* card : std::vector<CardWidget*>(cards)) grid->RemoveObject(card);
  PadFrame(1, 0);
  EXPECT_EQ(grid->GetHighlightedCard(), nullptr);
  EXPECT_EQ(input->lastCard.Get(), nullptr);

  // In a set that is not a grid the stick does nothing; confirm still clicks.
  auto* row = MakeSet<CardSetTest::RowSet>({600, 300});
  auto* own = new CardGridGamepadInput("gamepad input");
  row->InsertObject(own);
  std::vector<CardWidget*> lined = Fill(row, 3);
  row->SetHighlighted(lined[1]);
  pad->leftStickX = 1;
  pad->buttons[Pad::BUTTON_A] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  Input().cursorX = 100;
  Input().cursorY = 100;
  Frame(row);
  pad->buttons[Pad::BUTTON_A] = 0;
  EXPECT_EQ(row->GetHighlightedCard(), lined[1]);
  EXPECT_EQ(row->GetSelection(), std::vector<CardWidget*>{lined[1]});
}

TEST_F(CardGridGamepadTest, TheStickDirectionFollowsTheLargerAxis) {
  const struct {
    float x, y;
    CardGridGamepadInput::Direction d;
  } cases[] = {
      {0.4f, -0.4f, CardGridGamepadInput::NONE}, {0.5f, 0, CardGridGamepadInput::RIGHT},
      {-0.5f, 0, CardGridGamepadInput::LEFT},    {0.3f, 0.6f, CardGridGamepadInput::UP},
      {0.3f, -0.6f, CardGridGamepadInput::DOWN}, {0.7f, 0.7f, CardGridGamepadInput::RIGHT},
      {-0.7f, -0.7f, CardGridGamepadInput::LEFT},
  };
  for (const auto& c : cases) {
    pad->leftStickX = c.x;
    pad->leftStickY = c.y;
    EXPECT_EQ(CardGridGamepadInput::StickDirection(*pad), c.d) << c.x << ", " << c.y;
  }
}

}  // namespace
