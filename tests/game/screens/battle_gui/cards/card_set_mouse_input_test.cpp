// The pointer over card sets: press, click and drag states, click selection, the hand's two drag
// modes, its number keys, and the hand-over to the gamepad.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/screens/battle_gui/cards/card_hand_mouse_input.h"
#include "game/screens/battle_gui/cards/card_set_mouse_input.h"
#include "tests/game/screens/battle_gui/cards/card_set_fixture.h"

namespace {

using CardSetTest::Fixture;
using CardSetTest::Flags;
using CardSetTest::PlayedHand;
using CardSetTest::RowSet;

class CardMouseInputTest : public Fixture {
 protected:
  // One frame per word: "D" the left button goes down, "U" it comes up, "B" both in the same frame,
  // "-" nothing. Answers the state after each frame and the dragged card ("-" for none).
  template <class Input>
  std::pair<std::string, std::string> Play(CardSetWidget* set, Input* input, const std::string& script) {
    std::istringstream words(script);
    std::string word, states, dragged;
    while (words >> word) {
      if (word == "D" || word == "B") KeyDown();
      if (word == "U" || word == "B") KeyUp();
      Frame(set);
      CardWidget* card = set->GetDraggedCard();
      states += (states.empty() ? "" : " ") + std::to_string(input->state);
      dragged += (dragged.empty() ? "" : " ") + (card ? card->GetName() : std::string("-"));
    }
    return {states, dragged};
  }
  std::string Selection(CardSetWidget* set) {
    std::string out;
    for (CardWidget* card : set->GetSelection()) out += (out.empty() ? "" : " ") + card->GetName();
    return out;
  }
};

TEST_F(CardMouseInputTest, PressesBecomeClicksOrDragsByHowLongTheyAreHeld) {
  const struct {
    const char* name;
    const char* script;  // frames of 0.1 s
    const char* states;
    const char* dragged;
    const char* selection;
  } cases[] = {
      {"a 0.1 s press is a click", "D - U -", "1 1 2 0", "- - - -", "c0"},
      {"a 0.2 s press drags", "D - - - U -", "1 1 3 4 5 0", "- - c0 c0 - -", ""},
      // A slow frame holds a whole quick click: held in one frame, let go in the next, it still clicks.
      {"a press let go in the next frame is a click", "D U -", "1 2 0", "- - -", "c0"},
      {"press and release in one frame idles", "B - -", "1 0 0", "- - -", ""},
      {"a press in the frame after a click begins the next click", "D U D U -", "1 2 1 2 0", "- - - - -", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RowSet* set = MakeSet<RowSet>({800, 300});
    auto* input = new CardSetMouseInput("mouse");
    set->InsertObject(input);
    Fill(set, 2);
    MoveCursor(107, 153);  // over c0
    auto [states, dragged] = Play(set, input, c.script);
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(dragged, c.dragged);
    EXPECT_EQ(Selection(set), c.selection);
    Input().Reset();
  }
}

TEST_F(CardMouseInputTest, HoverHighlightsAndADragClearsTheSelectionAndTheHighlight) {
  RowSet* set = MakeSet<RowSet>({800, 300});
  set->selectionLimit = 2;
  auto* input = new CardSetMouseInput("mouse");
  set->InsertObject(input);
  std::vector<CardWidget*> cards = Fill(set, 3);
  MoveCursor(257, 153);
  Play(set, input, "D - U -");
  EXPECT_EQ(Selection(set), "c1");
  EXPECT_EQ(set->GetHighlightedCard(), cards[1]);
  MoveCursor(407, 153);
  Frame(set);
  EXPECT_EQ(set->GetHighlightedCard(), cards[2]);
  // Over no card: no highlight.
  MoveCursor(707, 153);
  Frame(set);
  EXPECT_EQ(set->GetHighlightedCard(), nullptr);
  // Outside the set's area nothing is hit even where a card reaches.
  cards[2]->MoveTo(750, 150, 0, 0);
  MoveCursor(805, 153);
  Frame(set);
  EXPECT_EQ(set->GetHighlightedCard(), nullptr);

  MoveCursor(257, 153);
  auto [states, dragged] = Play(set, input, "D - -");
  EXPECT_EQ(dragged, "- - c1");
  EXPECT_EQ(Selection(set), "");
  EXPECT_EQ(set->GetHighlightedCard(), nullptr);
}

TEST_F(CardMouseInputTest, ACardsFlagsDecideWhatThePointerMayDoWithIt) {
  const struct {
    const char* name;
    Flags flags;
    const char* script;
    const char* dragged;
    const char* selection;
    bool highlighted;
  } cases[] = {
      // However long the press on a card that cannot be dragged (a picker's), its release picks it.
      {"an undraggable card never drags and a long press selects it", {true, true, false}, "D - - - U -",
       "- - - - - -", "c0", true},
      {"an undraggable card can still be selected", {true, true, false}, "D - U -", "- - - -", "c0", true},
      {"an unselectable card is not selected", {true, false, true}, "D - U -", "- - - -", "", true},
      {"an unhighlightable card still drags", {false, true, true}, "D - - -", "- - c0 c0", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RowSet* set = MakeSet<RowSet>({800, 300});
    auto* input = new CardSetMouseInput("mouse");
    set->InsertObject(input);
    std::vector<CardWidget*> cards = Fill(set, 1, c.flags);
    MoveCursor(107, 153);
    auto [states, dragged] = Play(set, input, c.script);
    EXPECT_EQ(dragged, c.dragged);
    EXPECT_EQ(Selection(set), c.selection);
    if (!set->GetDraggedCard()) {
      EXPECT_EQ(set->GetHighlightedCard() == cards[0], c.highlighted);
    }
    Input().Reset();
  }
}

class CardHandMouseTest : public CardMouseInputTest {
 protected:
  // A hand of 800 x 300 at the origin with three cards and a mouse input; drops are written down.
  template <class Hand = CardHand>
  Hand* MakeHand(int cards = 3) {
    Hand* hand = MakeSet<Hand>({800, 300});
    input = new CardHandMouseInput("mouse");
    hand->InsertObject(input);
    cards_ = Fill(hand, cards);
    hand->SetDropCallback([this](CardWidget* card) { drops.push_back(card->GetName()); });
    return hand;
  }
  // Puts the pointer over the part of a card that its right neighbour (which lies on top) leaves free.
  void Over(CardHand* hand, size_t card) {
    const CardHandSlot& slot = hand->Slots()[card];
    MoveCursor(static_cast<int>(slot.x) - 45, static_cast<int>(slot.y) + 3);
  }

  CardHandMouseInput* input = nullptr;
  std::vector<CardWidget*> cards_;
  std::vector<std::string> drops;
};

TEST_F(CardHandMouseTest, AClickPicksACardUpAndTheNextClickPutsItDown) {
  CardHand* hand = MakeHand();
  Over(hand, 1);
  auto [states, dragged] = Play(hand, input, "D - U - -");
  EXPECT_EQ(states, "1 1 2 3 4");
  EXPECT_EQ(dragged, "- - - c1 c1");
  EXPECT_EQ(input->dragMode, CardHandMouseInput::DRAG_CLICK);
  EXPECT_EQ(GetProperty(input, "Pressed card"), "");  // the journal cards carry no title
  cards_[1]->SetTitleText("Strike");
  EXPECT_EQ(GetProperty(input, "Pressed card"), "Strike");
  EXPECT_EQ(GetProperty(input, "Drag mode"), "1");

  // Carried out of the hand, the next click anywhere drops it there.
  MoveCursor(400, 700);
  std::tie(states, dragged) = Play(hand, input, "- D U -");
  EXPECT_EQ(states, "4 5 0 0");
  EXPECT_EQ(dragged, "c1 - - -");
  EXPECT_EQ(drops, std::vector<std::string>{"c1"});
}

// Frames of a tenth of a second in which every edge of the button counts, whatever came just before
// it: one word per frame as in Play, optionally led by where the pointer jumps first ("card:" over
// c1, "gap:" beside the cards inside the hand, "out:" far above the hand).
TEST_F(CardHandMouseTest, EveryPressCountsHoweverCloseItFollowsTheLastEdge) {
  const struct {
    const char* name;
    const char* script;
    const char* dragged;  // after the last frame, "-" for none
    const char* drops;
  } cases[] = {
      {"a click beside the cards lifts nothing and the next click on a card lifts it",
       "gap:D U - - card:D U - -", "c1", ""},
      {"a drag that leaves the card in its first held frame carries it", "card:D out:- - -", "c1", ""},
      {"a press on the target in the frame the pointer jumped there drops the card there",
       "card:D U - - out:D U -", "-", "c1"},
      {"a press in the frame after a drop begins the next press", "card:D - - - out:U card:D U - -", "c1", "c1"},
      // The second press comes while the card is still being picked up: it puts the card down again.
      {"a double click within two frames lifts the card and puts it back", "card:D U D U - -", "-", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CardHand* hand = MakeHand();
    drops.clear();
    std::istringstream words(c.script);
    std::string word;
    while (words >> word) {
      if (const size_t colon = word.find(':'); colon != std::string::npos) {
        const std::string place = word.substr(0, colon);
        if (place == "card") Over(hand, 1);
        if (place == "gap") MoveCursor(30, 290);
        if (place == "out") MoveCursor(400, -400);
        word = word.substr(colon + 1);
      }
      Play(hand, input, word);
    }
    CardWidget* card = hand->GetDraggedCard();
    EXPECT_EQ(card ? card->GetName() : std::string("-"), c.dragged);
    std::string dropped;
    for (const std::string& name : drops) dropped += (dropped.empty() ? "" : " ") + name;
    EXPECT_EQ(dropped, c.drops);
    Input().Reset();
  }
}

TEST_F(CardHandMouseTest, AHeldPressDragsAndReleasingDrops) {
  CardHand* hand = MakeHand();
  Over(hand, 0);
  auto [states, dragged] = Play(hand, input, "D - - -");
  EXPECT_EQ(states, "1 1 3 4");
  EXPECT_EQ(dragged, "- - c0 c0");
  EXPECT_EQ(input->dragMode, CardHandMouseInput::DRAG_HOLD);
  MoveCursor(400, 700);
  std::tie(states, dragged) = Play(hand, input, "- U -");
  EXPECT_EQ(states, "4 5 0");
  EXPECT_EQ(dragged, "c0 - -");
  EXPECT_EQ(drops, std::vector<std::string>{"c0"});
}

TEST_F(CardHandMouseTest, TheGamepadTakingOverMidDragCancelsIt) {
  CardHand* hand = MakeHand();
  Over(hand, 2);
  Play(hand, input, "D - - -");
  ASSERT_EQ(hand->GetDraggedCard(), cards_[2]);
  MoveCursor(400, 700);
  Frame(hand);
  ASSERT_TRUE(hand->IsOutOfHand());
  Input().padMode = 1;
  Frame(hand);
  EXPECT_EQ(hand->GetDraggedCard(), nullptr);
  EXPECT_EQ(hand->GetHighlightedCard(), nullptr);
  EXPECT_EQ(input->state, MOUSE_IDLE);
  EXPECT_TRUE(drops.empty());  // cancelled, not dropped
  // The card flies back to its slot.
  EXPECT_EQ(cards_[2]->positionTarget.x, hand->Slots()[2].x);
  EXPECT_EQ(cards_[2]->positionTarget.y, hand->Slots()[2].y);
}

TEST_F(CardHandMouseTest, ADragEndedElsewhereResetsTheInput) {
  CardHand* hand = MakeHand();
  Over(hand, 1);
  Play(hand, input, "D - - -");
  ASSERT_EQ(input->state, MOUSE_DRAGGING);
  hand->CancelDrag();
  Frame(hand);
  EXPECT_EQ(input->state, MOUSE_IDLE);
  EXPECT_EQ(input->GetPressedCard(), nullptr);
  EXPECT_EQ(hand->GetDraggedCard(), nullptr);
}

TEST_F(CardHandMouseTest, NumberKeysPickCardsUpCountingFromTheLeft) {
  constexpr int kNumpad0 = 0x60, kF1 = 0x70;
  const struct {
    uint8_t set;
    int key;
    const char* picked;  // "-" for none
  } cases[] = {
      {1, '1', "c2"},  {1, '3', "c0"},  {1, '4', "-"},  {1, '0', "-"},  // card 10 of three
      {9, '2', "c1"},                                                   // any other set: the number row
      {0, '1', "-"},                                                    // no hotkeys
      {2, kNumpad0 + 1, "c2"}, {2, kNumpad0 + 3, "c0"}, {2, '1', "-"},
      {3, kF1, "c2"},  {3, kF1 + 2, "c0"},
      {4, kF1 + 1, "c1"}, {4, kF1 + 2, "-"},  // only on F1 or F2
      {5, kF1 + 2, "c2"}, {5, kF1 + 3, "c1"}, {5, kF1 + 4, "-"},  // only on F3 or F4, which are cards 1 and 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << int(c.set) << " key " << c.key);
    PlayedHand* hand = MakeHand<PlayedHand>();
    input->hotkeySet = c.set;
    MoveCursor(400, 700);
    KeyDown(c.key);
    Frame(hand);
    KeyUp(c.key);
    Frame(hand);
    Frame(hand);
    CardWidget* picked = hand->GetDraggedCard();
    EXPECT_EQ(picked ? picked->GetName() : std::string("-"), c.picked);
    if (picked) {
      EXPECT_EQ(input->dragMode, CardHandMouseInput::DRAG_CLICK);
    }
    Input().Reset();
  }
}

TEST_F(CardHandMouseTest, NumberKeysActOnlyInAHandThePlayerPlaysFromAndCancelADrag) {
  CardHand* plain = MakeHand();
  input->hotkeySet = 1;
  KeyDown('1');
  Frame(plain);
  Frame(plain);
  EXPECT_EQ(plain->GetDraggedCard(), nullptr);
  Input().Reset();

  PlayedHand* hand = MakeHand<PlayedHand>();
  input->hotkeySet = 1;
  Over(hand, 0);
  Play(hand, input, "D - - -");
  ASSERT_EQ(hand->GetDraggedCard(), cards_[0]);
  MoveCursor(400, 700);
  Frame(hand);
  // A number key during a held drag cancels it (no drop) and picks its own card up.
  KeyDown('2');
  Frame(hand);
  EXPECT_TRUE(drops.empty());
  KeyUp('2');
  KeyUp();
  Frame(hand);
  Frame(hand);
  EXPECT_EQ(hand->GetDraggedCard(), cards_[1]);
  // Picked up by its key (click mode), the next click out of the hand drops it: it is played.
  Play(hand, input, "D U -");
  EXPECT_EQ(drops, std::vector<std::string>{"c1"});
  EXPECT_EQ(hand->GetDraggedCard(), nullptr);
}

}  // namespace
