// The fanned card hand: the fan's geometry, layout and easing, how hovered, selected and dragged
// cards move, drops and returns, cards joining and leaving, and the drawing order.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/graphics_state.h"
#include "tests/game/screens/battle_gui/cards/card_set_fixture.h"

namespace {

using CardSetTest::Fixture;
constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;

class CardHandTest : public Fixture {
 protected:
  // A hand of `size` at the origin with `n` cards; its drops are written down.
  CardHand* MakeHand(int n, Vyr::Point2D<float> size = {800, 300}) {
    CardHand* hand = MakeSet<CardHand>(size);
    cards = Fill(hand, n);
    hand->SetDropCallback([this](CardWidget* card) { drops.push_back(card->GetName()); });
    return hand;
  }
  // The cards' names in the order they were drawn.
  std::vector<std::string> DrawOrder() {
    std::vector<std::string> out;
    for (const std::string& line : journal)
      if (line.size() > 4 && line.compare(line.size() - 4, 4, " art") == 0) out.push_back(line.substr(0, line.size() - 4));
    return out;
  }

  std::vector<CardWidget*> cards;
  std::vector<std::string> drops;
};

TEST_F(CardHandTest, TheFanSpreadsTheCardsOnAnArcWithTheLastCardLeftmost) {
  // The cards are 240 high at the hand's card width of 120.
  const struct {
    const char* name;
    float width;
    int n;
    float radius;
    float chord;  // the signed distance from the last slot's x to the first slot's x
  } cases[] = {
      {"one card", 800, 1, 2000, 0},
      {"five cards in a wide hand span 4 x 30", 800, 5, 2000, 120},
      {"a hand too narrow for the spacing spans its width less a card", 200, 5, 2000, 80},
      {"a hand narrower than a card mirrors the fan", 100, 5, 2000, -20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CardHand* hand = MakeHand(c.n, {c.width, 300});
    hand->SetRadius(c.radius);
    const auto& slots = hand->Slots();
    ASSERT_EQ(slots.size(), static_cast<size_t>(c.n));
    const float d = std::asin(c.chord / (2 * c.radius));
    const CardHandSlot& last = slots.back();
    const CardHandSlot& first = slots.front();
    EXPECT_NEAR(last.x, c.width / 2 - c.chord / 2, 1e-3);
    EXPECT_NEAR(first.x, c.width / 2 + c.chord / 2, 1e-3);
    // The outer cards stand lowest, at H - ch / 2, turned along the arc.
    EXPECT_NEAR(last.y, 300 - 120, 1e-3);
    EXPECT_NEAR(first.y, 300 - 120, 1e-3);
    EXPECT_NEAR(last.rotation, -d / kTurn, 1e-6);
    EXPECT_NEAR(first.rotation, d / kTurn, 1e-6);
    if (c.n == 5) {
      EXPECT_NEAR(slots[2].x, c.width / 2, 1e-3);
      EXPECT_NEAR(slots[2].y, 180 - c.radius * (1 - std::cos(d)), 1e-3);
      EXPECT_NEAR(slots[2].rotation, 0, 1e-6);
    }
    // The cards stand where the fan puts them.
    EXPECT_EQ(cards.back()->position.x, last.x);
    EXPECT_EQ(cards.back()->rotation.x, last.rotation);
  }
}

TEST_F(CardHandTest, ARadiusTooSmallForTheChordStillGivesAFiniteFan) {
  for (float radius : {0.0f, 10.0f, -5.0f}) {
    SCOPED_TRACE(radius);
    for (int n : {1, 5}) {
      CardHand* hand = MakeHand(n);
      hand->SetRadius(radius);
      for (const CardHandSlot& slot : hand->Slots()) {
        EXPECT_TRUE(std::isfinite(slot.x) && std::isfinite(slot.y) && std::isfinite(slot.rotation));
        EXPECT_NEAR(std::fabs(slot.x - 400), std::fabs(radius) * std::fabs(std::sin(slot.rotation * kTurn)), 1e-3);
      }
      for (CardWidget* card : cards) EXPECT_TRUE(std::isfinite(card->positionTarget.x));
    }
  }
}

TEST_F(CardHandTest, ChangingTheHandLaysItOutAgainWithEasing) {
  CardHand* hand = MakeHand(3);  // the middle card moves with every change
  const float before = cards[1]->position.x;
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"radius", [&] { ASSERT_TRUE(SetProperty(hand, "Radius", "300")); }},
      {"size", [&] { hand->SetSize({600, 300}); }},
      {"spacing", [&] { ASSERT_TRUE(SetProperty(hand, "Horizontal Spacing", "50")); }},
      {"card width", [&] { ASSERT_TRUE(SetProperty(hand, "Card Width", "100")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vyr::Point3D<float> target = cards[1]->positionTarget;
    c.change();
    EXPECT_TRUE(cards[1]->positionTarget.x != target.x || cards[1]->positionTarget.y != target.y);
    EXPECT_EQ(cards[1]->position.x, before);  // eased, not jumped
    EXPECT_FLOAT_EQ(cards[1]->positionSmoothing, 0.1f);
    EXPECT_EQ(cards[1]->positionTarget.x, hand->Slots()[1].x);
    EXPECT_EQ(cards[1]->positionTarget.y, hand->Slots()[1].y);
  }
  // Without animation the cards jump.
  hand->Layout(false);
  EXPECT_EQ(cards[1]->position.x, hand->Slots()[1].x);
  EXPECT_EQ(cards[1]->positionSmoothing, 0.0f);
}

TEST_F(CardHandTest, HoveredAndSelectedCardsRiseToTheTopUpright) {
  CardHand* hand = MakeHand(3);
  MoveCursor(5, 5);  // over no card
  hand->SetHighlighted(cards[1]);
  hand->ToggleSelection(cards[2]);
  Frame(hand);
  const auto& slots = hand->Slots();
  // Hovered: up to half a card below the top, grown a little over 0.1 s.
  EXPECT_EQ(cards[1]->positionTarget.x, slots[1].x);
  EXPECT_FLOAT_EQ(cards[1]->positionTarget.y, 120.0f);
  EXPECT_FLOAT_EQ(cards[1]->zoomTarget, 1.2f * 1.05f);
  EXPECT_FLOAT_EQ(cards[1]->zoomSmoothing, 0.1f);
  EXPECT_EQ(cards[1]->rotationTarget.x, 0.0f);
  // Selected: grown more, at once.
  EXPECT_FLOAT_EQ(cards[2]->positionTarget.y, 120.0f);
  EXPECT_FLOAT_EQ(cards[2]->zoom, 1.2f * 1.15f);
  // The rest stay in their slots.
  EXPECT_EQ(cards[0]->positionTarget.y, slots[0].y);
  EXPECT_EQ(cards[0]->rotationTarget.x, slots[0].rotation);
  EXPECT_FLOAT_EQ(cards[0]->zoomTarget, 1.2f);
}

TEST_F(CardHandTest, ACardDraggedOutClosesTheGapAndIsDroppedThere) {
  CardHand* hand = MakeHand(5);
  hand->SetDragged(cards[2]);
  MoveCursor(400, 700);
  Frame(hand);
  ASSERT_TRUE(hand->IsOutOfHand());
  // The other four stand on a fan of four, in order.
  std::vector<CardHandSlot> four(4);
  hand->ComputeFan(four);
  const std::vector<CardWidget*> others{cards[0], cards[1], cards[3], cards[4]};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(others[k]->positionTarget.x, four[k].x, 1e-3);
    EXPECT_NEAR(others[k]->positionTarget.y, four[k].y, 1e-3);
  }
  // The dragged card follows the pointer at 1.25 times its size, upright.
  EXPECT_EQ(cards[2]->positionTarget.x, 400.0f);
  EXPECT_EQ(cards[2]->positionTarget.y, 700.0f);
  EXPECT_FLOAT_EQ(cards[2]->zoom, 1.2f * 1.25f);
  EXPECT_EQ(cards[2]->rotationTarget.x, 0.0f);

  hand->SetDragged(nullptr);
  EXPECT_EQ(drops, std::vector<std::string>{"c2"});
  EXPECT_FALSE(hand->IsOutOfHand());
}

TEST_F(CardHandTest, ACardReleasedInsideFliesBackWithoutADrop) {
  CardHand* hand = MakeHand(5);
  hand->SetDragged(cards[2]);
  MoveCursor(400, 200);
  Frame(hand);
  EXPECT_FALSE(hand->IsOutOfHand());
  // Out and back in: the middle three fifths of the lower half bring it back.
  MoveCursor(400, 700);
  Frame(hand);
  ASSERT_TRUE(hand->IsOutOfHand());
  MoveCursor(120, 250);  // inside the hand, but in its outer fifth
  Frame(hand);
  EXPECT_TRUE(hand->IsOutOfHand());
  MoveCursor(400, 140);  // inside, but in the upper half
  Frame(hand);
  EXPECT_TRUE(hand->IsOutOfHand());
  MoveCursor(200, 250);
  Frame(hand);
  EXPECT_FALSE(hand->IsOutOfHand());
  EXPECT_EQ(cards[3]->positionTarget.x, hand->Slots()[3].x);  // the gap opened again

  hand->SetDragged(nullptr);
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(cards[2]->positionTarget.x, hand->Slots()[2].x);
  EXPECT_EQ(cards[2]->positionTarget.y, hand->Slots()[2].y);
  EXPECT_FLOAT_EQ(cards[2]->positionSmoothing, 0.1f);
}

// What shows through the hand (the board above its cards and beside them) is outside it: a card
// dragged straight there from its slot leaves the hand and is dropped there. Over the cards, and where
// a card comes back in, it stays in the hand.
TEST_F(CardHandTest, ADraggedCardLeavesTheHandWhereverThePointerIsOffItsCards) {
  struct Case {
    const char* name;
    float x, y;  // the y from the top of the highest card, or the hand's top when `fromHandTop`
    bool fromHandTop;
    bool out;
  };
  const Case cases[] = {
      {"inside the hand, above its cards", 400, -15, false, true},
      {"inside the hand, in its outer fifth beside the cards", 60, 200, true, true},
      {"over the cards", 400, 30, false, false},
      {"in the middle of the lower half, beside the cards", 200, 280, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drops.clear();
    CardHand* hand = MakeHand(5);
    float cardsTop = 1e9f;
    for (const CardHandSlot& slot : hand->Slots()) cardsTop = std::min(cardsTop, slot.y - hand->GetCardHeight() / 2);
    ASSERT_GT(cardsTop, 30) << "the fan leaves the hand's top empty";
    hand->SetDragged(cards[2]);
    MoveCursor(static_cast<int>(c.x), static_cast<int>(c.fromHandTop ? c.y : cardsTop + c.y));
    Frame(hand);
    EXPECT_EQ(hand->IsOutOfHand(), c.out);
    hand->SetDragged(nullptr);
    EXPECT_EQ(drops, c.out ? std::vector<std::string>{"c2"} : std::vector<std::string>{});
  }
}

TEST_F(CardHandTest, WhileTheGamepadIsInUseADraggedCardIsAlwaysOutside) {
  CardHand* hand = MakeHand(3);
  hand->SetDragged(cards[1]);
  MoveCursor(400, 200);
  Input().padMode = 1;
  Frame(hand);
  EXPECT_TRUE(hand->IsOutOfHand());
  hand->SetDragged(nullptr);
  EXPECT_EQ(drops, std::vector<std::string>{"c1"});
}

TEST_F(CardHandTest, ADragFilterOutsideTheHandMayPlaceTheCardItself) {
  CardHand* hand = MakeHand(3);
  std::vector<Vyr::Point3D<float>> seen;
  bool placeIt = true;
  hand->SetDragFilter([&](CardWidget*, Vyr::Point3D<float> target) {
    seen.push_back(target);
    return placeIt;
  });
  hand->SetDragged(cards[1]);
  MoveCursor(400, 200);
  Frame(hand);
  EXPECT_TRUE(seen.empty());  // inside the hand the filter is not asked
  MoveCursor(300, 600);
  Frame(hand);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].x, 300.0f);
  EXPECT_EQ(seen[0].y, 600.0f);
  EXPECT_EQ(cards[1]->positionTarget.x, 400.0f);  // left where it was
  placeIt = false;
  Frame(hand);
  EXPECT_EQ(cards[1]->positionTarget.x, 300.0f);
}

TEST_F(CardHandTest, CancellingADragNeverDrops) {
  CardHand* hand = MakeHand(3);
  hand->SetDragged(cards[0]);
  MoveCursor(400, 700);
  Frame(hand);
  ASSERT_TRUE(hand->IsOutOfHand());
  hand->CancelDrag();
  EXPECT_EQ(hand->GetDraggedCard(), nullptr);
  EXPECT_FALSE(hand->IsOutOfHand());
  hand->SetDragged(nullptr);
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(cards[0]->positionTarget.x, hand->Slots()[0].x);
}

TEST_F(CardHandTest, RemovingTheDraggedCardLeavesNoGapAndTheHandForgetsIt) {
  CardHand* hand = MakeHand(5);
  hand->SetDragged(cards[2]);
  MoveCursor(400, 700);
  Frame(hand);
  ASSERT_TRUE(hand->IsOutOfHand());
  hand->RemoveObject(cards[2]);
  ASSERT_EQ(hand->Cards().size(), 4u);
  std::vector<CardHandSlot> four(4);
  hand->ComputeFan(four);
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(hand->Cards()[k]->positionTarget.x, four[k].x, 1e-3);
  EXPECT_EQ(hand->GetDraggedCard(), nullptr);
  EXPECT_FALSE(hand->IsOutOfHand());
  hand->SetDragged(nullptr);
  EXPECT_TRUE(drops.empty());
  hand->RenderWidget(0, {0, 0, 0}, 0);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"c4", "c3", "c1", "c0"}));
}

TEST_F(CardHandTest, CardsJoinAndLeaveWhereTheyStandOnScreen) {
  CardHand* hand = MakeSet<CardHand>({800, 300});
  hand->SetPosition({100, 50, 0});
  CardWidget* card = MakeCard("c0");
  card->MoveTo(300, 400, 2, 0);
  ASSERT_EQ(hand->InsertObject(card), CardSetWidget::CARDS);
  // It starts where it was, in hand coordinates, and eases to its slot and size.
  EXPECT_EQ(card->position.x, 200.0f);
  EXPECT_EQ(card->position.y, 350.0f);
  EXPECT_EQ(card->position.z, 2.0f);
  EXPECT_EQ(card->positionTarget.x, 400.0f);
  EXPECT_FLOAT_EQ(card->zoomTarget, 1.2f);
  EXPECT_EQ(card->zoom, 1.0f);

  CardWidget* jumper = MakeCard("c1");
  hand->InsertObject(jumper, CardSetWidget::CARDS, 0, CardInsertOptions{false});
  EXPECT_FLOAT_EQ(jumper->zoom, 1.2f);
  EXPECT_EQ(jumper->position.x, hand->Slots()[0].x);

  // Leaving, a card keeps its place on screen.
  const Vyr::Point3D<float> target = card->positionTarget;
  hand->RemoveObject(card);
  EXPECT_EQ(card->position.x, target.x + 100);
  EXPECT_EQ(card->position.y, target.y + 50);
  EXPECT_EQ(card->positionSmoothing, 0.0f);
  EXPECT_EQ(jumper->positionTarget.x, 400.0f);  // alone now, in the middle
}

TEST_F(CardHandTest, TheRightmostCardLiesOnTopAndActiveCardsAboveAll) {
  const struct {
    const char* name;
    int highlighted, selected, dragged;  // -1: none
    std::vector<std::string> order;
  } cases[] = {
      {"resting", -1, -1, -1, {"c3", "c2", "c1", "c0"}},
      {"selected, then hovered", 2, 1, -1, {"c3", "c0", "c1", "c2"}},
      {"dragged last", 0, 2, 3, {"c1", "c2", "c0", "c3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CardHand* hand = MakeHand(4);
    if (c.highlighted >= 0) hand->SetHighlighted(cards[static_cast<size_t>(c.highlighted)]);
    if (c.selected >= 0) hand->ToggleSelection(cards[static_cast<size_t>(c.selected)]);
    if (c.dragged >= 0) hand->SetDragged(cards[static_cast<size_t>(c.dragged)]);
    journal.clear();
    hand->RenderWidget(0, {0, 0, 0}, 0);
    EXPECT_EQ(DrawOrder(), c.order);
  }
}

// Writes down the clip in force when a card's frame is drawn.
class ClipRenderer : public CardWidgetTest::JournalRenderer {
 public:
  using JournalRenderer::JournalRenderer;
  void DrawFrame(int32_t, CardPartTransform&) override {
    const auto& g = DX8::GraphicsState;
    clips.push_back({g.clipX1, g.clipY1, g.clipX2, g.clipY2});
  }
  std::vector<Vyr::ClipRect> clips;
};

TEST_F(CardHandTest, TheHandDrawsInsideAGivenClipAndUnclippedOtherwise) {
  CardHand* hand = MakeHand(1);
  auto renderer = std::make_shared<ClipRenderer>("clip", &journal);
  cards[0]->SetFrontRenderer(renderer);
  const Vyr::ClipRect outer{0, 0, 300, 200};
  Vyr::ClipRectScope scope(&outer);
  hand->RenderWidget(0, {0, 0, 0}, 0);
  const Vyr::ClipRect inner{100, 50, 500, 500};
  hand->Render(0, {0, 0, 0}, &inner);
  ASSERT_EQ(renderer->clips.size(), 2u);
  EXPECT_EQ(renderer->clips[0].x2, 0.0f);  // no clip
  EXPECT_EQ(renderer->clips[1].x1, 100.0f);
  EXPECT_EQ(renderer->clips[1].x2, 300.0f);  // within the clip in force
  // The scope puts the outer clip back.
  EXPECT_EQ(DX8::GraphicsState.clipX2, 300.0f);
}

}  // namespace
