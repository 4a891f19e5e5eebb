// The card grid: rows and the content height it reports, the cards drawn inside its clip and the
// ones drawn above it, what inserting, removing and dragging do to a card, and the cards per row.
#include "game/screens/battle_gui/cards/card_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/graphics_state.h"
#include "game/screens/battle_gui/cards/card_frame_rotation_animation.h"
#include "game/screens/battle_gui/cards/card_set_mouse_input.h"
#include "tests/game/screens/battle_gui/cards/card_set_fixture.h"

namespace {

using Vyr::StrongRef;

// A journal renderer that also writes down the clip rectangle in force when the card's frame is drawn:
// "<name> clip <x1> <y1> <x2> <y2>" or "<name> unclipped".
class ClipJournalRenderer : public CardWidgetTest::JournalRenderer {
 public:
  ClipJournalRenderer(std::string name, std::vector<std::string>* journal)
      : JournalRenderer(name, journal), name_(std::move(name)), journal_(journal) {}
  void DrawFrame(int32_t, CardPartTransform&) override {
    const DX8::GraphicsStateRecord& g = DX8::GraphicsState;
    if (g.clipX1 == 0 && g.clipX2 == 0) {
      journal_->push_back(name_ + " unclipped");
      return;
    }
    auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    journal_->push_back(name_ + " clip " + n(g.clipX1) + " " + n(g.clipY1) + " " + n(g.clipX2) + " " + n(g.clipY2));
  }

 private:
  std::string name_;
  std::vector<std::string>* journal_;
};

// A parent that writes down the grid's content-height events and may consume them.
class EventParent : public Vyr::GUIWidget {
 public:
  explicit EventParent(bool consume) : GUIWidget("parent"), consume_(consume) {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &CardGridEventContentHeight) {
      auto* e = static_cast<Vyr::Event*>(event);
      heights.push_back(static_cast<CardGrid*>(e->sender)->GetContentHeight());
      params.push_back(e->param);
      if (consume_) return 0;
    }
    return GUIWidget::ProcessEvent(event);
  }
  std::vector<float> heights;
  std::vector<int32_t> params;

 private:
  bool consume_;
};

class CardGridTest : public CardSetTest::Fixture {
 protected:
  // A grid of 600 x 300 at the origin; its journal cards are 120 x 240, 30 apart across and 20 down.
  void SetUp() override {
    Fixture::SetUp();
    grid = MakeSet<CardGrid>({600, 300});
  }
  // A card drawn by the clip journal.
  CardWidget* ClipCard(const std::string& name) {
    CardWidget* card = MakeCard(name);
    auto renderer = std::make_shared<ClipJournalRenderer>(name, &journal);
    renderers.push_back(renderer);
    card->SetFrontRenderer(renderer);
    return card;
  }
  // `n` cards inserted where they are asked to go at once, already home; flipping off.
  std::vector<CardWidget*> Settled(int n) {
    grid->flipIn = false;
    std::vector<CardWidget*> cards;
    for (int i = 0; i < n; ++i) {
      CardWidget* card = ClipCard("c" + std::to_string(i));
      grid->InsertObject(card, CardSetWidget::CARDS, 1, CardGridInsertOptions{false, true});
      cards.push_back(card);
    }
    return cards;
  }
  // The clip lines of one drawing of the grid.
  std::vector<std::string> Draw() {
    journal.clear();
    grid->RenderWidget(0, {0, 0, 0}, 0);
    return ClipLines();
  }
  std::vector<std::string> ClipLines() const {
    std::vector<std::string> out;
    for (const std::string& line : journal)
      if (line.find(" clip ") != std::string::npos || line.find(" unclipped") != std::string::npos) out.push_back(line);
    return out;
  }

  CardGrid* grid = nullptr;
};

TEST_F(CardGridTest, RowsFillLeftToRightAndWrapWhereTheWidthEnds) {
  std::vector<CardWidget*> cards = Settled(5);
  const float xs[] = {75, 225, 375, 525, 75};
  // y0 = (240 + 20) / 2; the second row one card and one spacing lower.
  const float ys[] = {130, 130, 130, 130, 130 + 240 + 20};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(cards[i]->positionTarget.x, xs[i]);
    EXPECT_FLOAT_EQ(cards[i]->positionTarget.y, ys[i]);
    EXPECT_EQ(cards[i]->position.x, cards[i]->positionTarget.x) << "not animated: already there";
  }
  EXPECT_EQ(grid->GetCardsPerLine(), 4);
  EXPECT_FLOAT_EQ(grid->GetRowHeight(), 240);
  EXPECT_FLOAT_EQ(grid->GetContentHeight(), 390 + 130);

  // Spacing changes lay the rows out again, eased.
  EXPECT_TRUE(SetProperty(grid, "Vertical Spacing", "40"));
  EXPECT_FLOAT_EQ(cards[4]->positionTarget.y, 140 + 240 + 40);
  EXPECT_FLOAT_EQ(cards[4]->positionSmoothing, 0.1f);
  grid->SetHorizontalSpacing(60);
  // x0 = 90, limit 510: three cards at 90, 270, 450 to a row.
  EXPECT_FLOAT_EQ(cards[3]->positionTarget.x, 90);
  EXPECT_FLOAT_EQ(cards[3]->positionTarget.y, 140 + 280);
}

TEST_F(CardGridTest, AParentLearnsTheContentHeightOncePerNewRow) {
  StrongRef<EventParent> parent(new EventParent(false));
  parent->InsertObject(grid);
  for (int i = 0; i < 9; ++i) grid->InsertObject(ClipCard("c" + std::to_string(i)), CardSetWidget::CARDS, 1);
  // One row reports ch + vs; each row after it adds as much.
  EXPECT_EQ(parent->heights, (std::vector<float>{260, 520, 780}));
  EXPECT_EQ(parent->params, (std::vector<int32_t>{101, 101, 101}));

  // A parent that consumes the event keeps it from the other parents.
  StrongRef<CardGrid> shared(new CardGrid("shared"));
  shared->SetSize({600, 300});
  StrongRef<EventParent> first(new EventParent(true)), second(new EventParent(true));
  first->InsertObject(shared.Get());
  second->InsertObject(shared.Get());
  shared->InsertObject(ClipCard("x"), CardSetWidget::CARDS, 1);
  EXPECT_EQ(first->heights.size() + second->heights.size(), 1u);
  parent->RemoveObject(grid);
  shared->RemoveAllGroups(true);
}

TEST_F(CardGridTest, RowsHalfARowOutsideTheViewAreDrawnClippedFurtherOnesAreSkipped) {
  // Rows at centre y 130, 390 and 650 in a view 300 high: half a row is (240 + 20) / 2 = 130.
  Settled(12);
  grid->UpdateWidget(0, {0, 0, 0});
  const struct {
    float scroll;
    std::vector<std::string> drawn;
  } cases[] = {
      // The third row's centre lies 350 below the view, beyond half a row.
      {0, {"c7", "c6", "c5", "c4", "c3", "c2", "c1", "c0"}},
      // Scrolled up by a row: the first row's centre is exactly half a row above the view: skipped.
      {-260, {"c11", "c10", "c9", "c8", "c7", "c6", "c5", "c4"}},
      // Scrolled by less: the third row's centre (430) is exactly half a row below the view and the
      // first row's (-90) within half a row above: both drawn.
      {-220, {"c11", "c10", "c9", "c8", "c7", "c6", "c5", "c4", "c3", "c2", "c1", "c0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scroll);
    grid->SetScrollOffset(c.scroll);
    std::vector<std::string> expected;
    for (const std::string& name : c.drawn) expected.push_back(name + " clip 0 0 600 300");
    EXPECT_EQ(Draw(), expected);
  }

  // The clip is the grid's rectangle within the given one; nothing with drawing off.
  grid->SetScrollOffset(0);
  grid->SetPosition({100, 50, 0});
  journal.clear();
  const Vyr::ClipRect outer{0, 100, 500, 900};
  grid->Render(0, {0, 0, 0}, &outer);
  ASSERT_FALSE(ClipLines().empty());
  EXPECT_EQ(ClipLines()[0], "c7 clip 100 100 500 350");
  grid->drawingEnabled = false;
  EXPECT_TRUE(Draw().empty());
}

TEST_F(CardGridTest, AReleasedCardIsDrawnUnclippedAboveTheGridUntilItIsHome) {
  std::vector<CardWidget*> cards = Settled(3);
  grid->UpdateWidget(0, {0, 0, 0});
  const std::vector<std::string> home = {"c2 clip 0 0 600 300", "c1 clip 0 0 600 300", "c0 clip 0 0 600 300"};
  ASSERT_EQ(Draw(), home);

  // Dragged, the card follows the pointer and is drawn last, unclipped, at 1.25 times its size.
  grid->SetScrollOffset(-40);
  MoveCursor(500, 280);
  grid->SetDragged(cards[1]);
  grid->UpdateWidget(0.1f, {0, 0, 0});
  EXPECT_EQ(cards[1]->positionTarget.x, 500.0f);
  EXPECT_EQ(cards[1]->positionTarget.y, 280.0f + 40.0f);
  EXPECT_FLOAT_EQ(cards[1]->zoom, 1.2f * 1.25f);
  EXPECT_FLOAT_EQ(cards[0]->zoomTarget, 1.2f);
  EXPECT_EQ(Draw(), (std::vector<std::string>{"c2 clip 0 0 600 300", "c0 clip 0 0 600 300", "c1 unclipped"}));

  // Released, it flies home and stays above the grid until within half a pixel of its cell.
  for (int i = 0; i < 3; ++i) grid->UpdateWidget(0.1f, {0, 0, 0});
  grid->SetDragged(nullptr);
  EXPECT_EQ(grid->GetReturningCards(), std::vector<CardWidget*>{cards[1]});
  int frames = 0;
  while (!grid->GetReturningCards().empty() && frames < 100) {
    grid->UpdateWidget(0.05f, {0, 0, 0});
    ++frames;
    if (!grid->GetReturningCards().empty()) {
      const std::vector<std::string> drawn = Draw();
      ASSERT_FALSE(drawn.empty());
      EXPECT_EQ(drawn.back(), "c1 unclipped");
      EXPECT_EQ(drawn.size(), 3u);
    }
  }
  EXPECT_GT(frames, 2);
  EXPECT_LT(frames, 100);
  EXPECT_LE(std::fabs(cards[1]->position.y - cards[1]->positionTarget.y), 0.5f);
  EXPECT_EQ(Draw(), home);
}

TEST_F(CardGridTest, InsertedCardsComeFromWhereTheyWereAndFlipInOneAfterAnother) {
  grid->SetPosition({100, 50, 0});
  grid->SetScrollOffset(-40);
  std::vector<CardWidget*> cards;
  for (int i = 0; i < 12; ++i) {
    CardWidget* card = ClipCard("c" + std::to_string(i));
    card->MoveTo(300, 400, 0, 0);
    grid->InsertObject(card, CardSetWidget::CARDS, 1);
    cards.push_back(card);
    // Screen (300, 400) in the grid's coordinates, scroll included.
    EXPECT_EQ(card->position.x, 200.0f);
    EXPECT_EQ(card->position.y, 390.0f);
  }
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    CardWidget* card = cards[i];
    EXPECT_FLOAT_EQ(card->positionSmoothing, 0.1f) << "eased into the cell";
    EXPECT_EQ(card->rotation.x, 1.0f);
    EXPECT_EQ(card->rotation.y, 0.75f) << "edge-on";
    EXPECT_FLOAT_EQ(card->zoomTarget, 1.2f);
    auto* flip = Vyr::Cast<DskCardFrameRotationAnimation>(
        card->FindObject("rotation", DskCardFrameRotationAnimation::StaticClass(), CardWidget::ANIMATIONS));
    ASSERT_NE(flip, nullptr);
    EXPECT_FLOAT_EQ(flip->startDelay, 0.31f + 0.01f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(flip->GetDuration(), 0.3f);
    EXPECT_EQ(flip->from, 0.75f);
    EXPECT_EQ(flip->to, 1.0f);
    EXPECT_TRUE(flip->removeWhenFinished);
  }
  EXPECT_EQ(grid->GetReturningCards(), cards);

  // Without flipping, a card inserted at once lands in its cell facing front, inside the clip.
  StrongRef<CardGrid> plain(new CardGrid("plain"));
  plain->SetSize({600, 300});
  plain->flipIn = false;
  CardWidget* card = ClipCard("p");
  plain->InsertObject(card, CardSetWidget::CARDS, 1, CardGridInsertOptions{false, true});
  EXPECT_EQ(card->position.x, 75.0f);
  EXPECT_EQ(card->rotation.x, 1.0f);
  EXPECT_EQ(card->rotation.y, 1.0f);
  EXPECT_FLOAT_EQ(card->zoom, 1.2f);
  EXPECT_EQ(card->FindObject(nullptr, DskCardFrameRotationAnimation::StaticClass(), CardWidget::ANIMATIONS), nullptr);
  EXPECT_TRUE(plain->GetReturningCards().empty());
  plain->RemoveAllGroups(true);
}

TEST_F(CardGridTest, ARemovedCardLeavesWhereItIsOnScreenAndIsNoLongerDrawn) {
  grid->SetPosition({100, 50, 0});
  grid->SetScrollOffset(-40);
  grid->flipIn = false;
  std::vector<CardWidget*> cards;
  for (int i = 0; i < 3; ++i) {
    cards.push_back(ClipCard("c" + std::to_string(i)));
    grid->InsertObject(cards.back(), CardSetWidget::CARDS, 1);
  }
  StrongRef<CardWidget> kept(cards[0]);
  ASSERT_EQ(grid->GetReturningCards().size(), 3u);
  grid->RemoveObject(cards[0]);
  // Its cell (75, 130) back on screen.
  EXPECT_EQ(kept->position.x, 175.0f);
  EXPECT_EQ(kept->position.y, 140.0f);
  EXPECT_EQ(grid->GetReturningCards(), (std::vector<CardWidget*>{cards[1], cards[2]}));
  EXPECT_FLOAT_EQ(cards[1]->positionTarget.x, 75.0f) << "the others close up";
  for (const std::string& line : Draw()) EXPECT_EQ(line.rfind("c0", 0), std::string::npos) << line;
}

TEST_F(CardGridTest, ZoomFollowsSelectionHighlightAndDrag) {
  std::vector<CardWidget*> cards = Settled(3);
  grid->SetHighlighted(cards[1]);
  grid->ToggleSelection(cards[2]);
  grid->UpdateWidget(0.1f, {0, 0, 0});
  EXPECT_FLOAT_EQ(cards[2]->zoom, 1.2f * 1.1f) << "selected: at once";
  EXPECT_FLOAT_EQ(cards[1]->zoomTarget, 1.2f * 1.05f);
  EXPECT_FLOAT_EQ(cards[1]->zoomSmoothing, 0.1f);
  EXPECT_FLOAT_EQ(cards[0]->zoomTarget, 1.2f);
  grid->SetDragged(cards[0]);
  grid->UpdateWidget(0.1f, {0, 0, 0});
  EXPECT_FLOAT_EQ(cards[0]->zoom, 1.2f * 1.25f);
  EXPECT_FLOAT_EQ(cards[1]->zoomTarget, 1.2f) << "while a card is dragged the others are plain";
  EXPECT_FLOAT_EQ(cards[2]->zoomTarget, 1.2f);
}

TEST_F(CardGridTest, InputComponentsHitTestInScrolledCardCoordinates) {
  auto* input = new CardSetMouseInput("mouse input");
  grid->InsertObject(input);
  std::vector<CardWidget*> cards = Settled(5);
  grid->SetScrollOffset(-260);
  grid->UpdateWidget(0, {0, 0, 0});
  Input().Update(0);
  EXPECT_EQ(input->origin.y, -260.0f);
  // The second row is now at the top: the pointer over (75, 130) finds the fifth card.
  MoveCursor(75, 130);
  grid->UpdateWidget(0, {0, 0, 0});
  EXPECT_EQ(grid->GetHighlightedCard(), cards[4]);
}

// A click on a card, through the grid's mouse input, reaches the parents as that card chosen, with the
// grid as sender and the class of the card's instance (none for a card bound to none); a click beside
// the cards chooses nothing.
TEST_F(CardGridTest, AClickedCardIsReportedChosenToTheParents) {
  class ChosenParent : public Vyr::GUIWidget {
   public:
    ChosenParent() : GUIWidget("parent") {}
    int ProcessEvent(Vyr::VyrEvent* event) override {
      if (event->kind == &CardGridEventCardChosen) {
        auto* e = static_cast<CardGridCardChosenEvent*>(event);
        chosen.push_back(e->card);
        senders.push_back(e->sender);
        params.push_back(e->param);
        EXPECT_EQ(e->cardClass, nullptr);
        return 0;
      }
      return GUIWidget::ProcessEvent(event);
    }
    std::vector<CardWidget*> chosen;
    std::vector<Vyr::Object*> senders;
    std::vector<int32_t> params;
  };
  StrongRef<ChosenParent> parent(new ChosenParent);
  parent->InsertObject(grid);
  grid->InsertObject(new CardSetMouseInput("mouse input"));
  std::vector<CardWidget*> cards = Settled(3);
  auto click = [&](int x, int y) {
    MoveCursor(x, y);
    Frame(grid);
    KeyDown();
    Frame(grid);
    Frame(grid);
    KeyUp();
    Frame(grid);
    Frame(grid);
  };
  click(225, 150);
  EXPECT_EQ(parent->chosen, std::vector<CardWidget*>{cards[1]});
  EXPECT_EQ(parent->senders, std::vector<Vyr::Object*>{grid});
  EXPECT_EQ(parent->params, std::vector<int32_t>{CardGrid::kCardChosenEvent});
  click(590, 290);
  EXPECT_EQ(parent->chosen.size(), 1u) << "nothing under the pointer";
  parent->RemoveObject(grid);
}

TEST_F(CardGridTest, CardsPerLineIsAtLeastOne) {
  const struct {
    float width, cardWidth, spacing;
    int32_t perLine;
  } cases[] = {
      {600, 120, 30, 4},
      {630, 120, 30, 4},
      {590, 120, 30, 3},  // a fourth card would fit, but not with half a spacing kept at the right edge
      {1000, 120, 30, 6},
      {100, 120, 30, 1},   // narrower than a card: the layout still puts one in each row
      {600, 0, 0, 1},      // no pitch at all
      {600, 120, -200, 1}, // a negative pitch
      {600, 0, -5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.cardWidth) + " " + std::to_string(c.spacing));
    grid->SetSize({c.width, 300});
    grid->SetCardWidth(c.cardWidth);
    grid->SetHorizontalSpacing(c.spacing);
    EXPECT_EQ(grid->GetCardsPerLine(), c.perLine);
  }
  // The count is what the layout does: the card after a full row starts the next one.
  grid->SetSize({590, 300});
  grid->SetCardWidth(120);
  grid->SetHorizontalSpacing(30);
  std::vector<CardWidget*> cards = Settled(5);
  ASSERT_EQ(grid->GetCardsPerLine(), 3);
  EXPECT_FLOAT_EQ(cards[2]->positionTarget.y, cards[0]->positionTarget.y);
  EXPECT_GT(cards[3]->positionTarget.y, cards[0]->positionTarget.y);
  EXPECT_FLOAT_EQ(cards[3]->positionTarget.x, cards[0]->positionTarget.x);
}

}  // namespace
