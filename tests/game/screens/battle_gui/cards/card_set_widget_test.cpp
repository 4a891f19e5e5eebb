// The card set's own rules: selection, the highlight and drag gates, the card sizes it lays out
// with, and the input area and update gate of its components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "game/screens/battle_gui/cards/card_hand_gamepad_input.h"
#include "game/screens/battle_gui/cards/card_hand_mouse_input.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "game/screens/battle_gui/cards/card_set_mouse_input.h"
#include "tests/game/screens/battle_gui/cards/card_set_fixture.h"

namespace {

using CardSetTest::Fixture;
using CardSetTest::RowSet;

class CardSetWidgetTest : public Fixture {
 protected:
  std::string Selection(CardSetWidget* set) {
    std::string out;
    for (CardWidget* card : set->GetSelection()) out += (out.empty() ? "" : " ") + card->GetName();
    return out;
  }
};

TEST_F(CardSetWidgetTest, AFullSelectionTakesANewCardAsItsModeSays) {
  const struct {
    int32_t limit, mode;
    std::vector<int> clicks;  // card indices; -1 is a click on nothing
    const char* selection;
  } cases[] = {
      {2, 1, {0, 1, 2}, "c1 c2"},        // the oldest goes
      {2, 2, {0, 1, 2}, "c0 c2"},        // the newest is replaced
      {2, 3, {0, 1, 2}, "c2"},           // the new card replaces all
      {2, 7, {0, 1, 2}, "c0 c1"},        // an unknown mode keeps the selection
      {2, 1, {0, 1, 2, 1}, "c2"},        // selecting a selected card removes it
      {3, 1, {0, 1, 2, 1, 3}, "c0 c2 c3"},  // the others keep their order
      {2, 1, {0, 1, -1}, ""},            // nothing clicked clears
      {0, 1, {0, 1}, ""},                // a limit of 0 allows none
      {-1, 1, {0, 1, 2, 3}, "c0 c1 c2 c3"},  // a negative limit allows any number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << " mode " << c.mode);
    RowSet* set = MakeSet<RowSet>({800, 300});
    std::vector<CardWidget*> cards = Fill(set, 4);
    set->selectionLimit = c.limit;
    set->selectionMode = c.mode;
    for (int click : c.clicks) set->ToggleSelection(click < 0 ? nullptr : cards[static_cast<size_t>(click)]);
    EXPECT_EQ(Selection(set), c.selection);
  }
}

TEST_F(CardSetWidgetTest, ASelectedCardThatIsDestroyedLeavesTheSelection) {
  RowSet* set = MakeSet<RowSet>({800, 300});
  set->selectionLimit = 2;
  std::vector<CardWidget*> cards = Fill(set, 3);
  set->ToggleSelection(cards[0]);
  set->ToggleSelection(cards[1]);
  set->RemoveObject(cards[0]);
  widgets.erase(widgets.begin());  // the last reference
  EXPECT_EQ(Selection(set), "c1");
  // The dead entry no longer fills the limit.
  set->ToggleSelection(cards[2]);
  EXPECT_EQ(Selection(set), "c1 c2");
}

TEST_F(CardSetWidgetTest, HighlightAndDragFollowTheSetsFlags) {
  RowSet* set = MakeSet<RowSet>({800, 300});
  std::vector<CardWidget*> cards = Fill(set, 2);
  set->SetHighlighted(cards[0]);
  EXPECT_EQ(set->GetHighlightedCard(), cards[0]);
  EXPECT_EQ(set->SetDragged(cards[1]), cards[1]);

  ASSERT_TRUE(SetProperty(set, "Highlightable", "0"));
  ASSERT_TRUE(SetProperty(set, "Draggable", "0"));
  set->SetHighlighted(cards[1]);
  EXPECT_EQ(set->GetHighlightedCard(), nullptr);
  // A refused drag keeps the card dragged before; null always ends it.
  EXPECT_EQ(set->SetDragged(cards[0]), cards[1]);
  EXPECT_EQ(set->SetDragged(nullptr), nullptr);
}

TEST_F(CardSetWidgetTest, CardSizesAndCardsPerLineFollowTheCardWidth) {
  RowSet* set = MakeSet<RowSet>({800, 300});
  // Without drawn cards a card is one and a half times as high as wide.
  EXPECT_EQ(set->GetMaxCardSize().x, 120.0f);
  EXPECT_EQ(set->GetMaxCardSize().y, 180.0f);
  std::vector<CardWidget*> cards = Fill(set, 2);
  // The journal cards are 100 x 200: scaled to 120 wide they are 240 high.
  EXPECT_FLOAT_EQ(set->GetCardScale(cards[0]), 1.2f);
  EXPECT_FLOAT_EQ(set->GetMaxCardSize().y, 240.0f);
  renderers[1]->size = {100, 300};
  EXPECT_FLOAT_EQ(set->GetMaxCardSize().y, 360.0f);
  // A card without a front renderer keeps its size.
  cards[0]->SetFrontRenderer(nullptr);
  EXPECT_EQ(set->GetCardScale(cards[0]), 1.0f);
  // floor((800 + 30) / (120 + 30)) = 5
  EXPECT_EQ(set->GetCardsPerLine(), 5);
  set->SetHorizontalSpacing(10);
  EXPECT_EQ(set->GetCardsPerLine(), 6);
}

TEST_F(CardSetWidgetTest, ComponentsGetTheSetsScreenRectangleAndRunOnlyWhileEnabled) {
  RowSet* set = MakeSet<RowSet>({400, 200});
  set->SetPosition({30, 40, 0});
  auto* input = new CardSetMouseInput("mouse");
  set->InsertObject(input);
  EXPECT_EQ(input->GetCardSet(), set);
  // On joining: the set's own rectangle.
  EXPECT_EQ(input->area, (Vyr::GUIRect{30, 40, 430, 240}));
  set->UpdateWidget(0.1f, {5, 6, 0});
  EXPECT_EQ(input->area, (Vyr::GUIRect{35, 46, 435, 246}));

  // A disabled set leaves its components alone: a press over a card is not seen.
  std::vector<CardWidget*> cards = Fill(set, 1);
  ASSERT_TRUE(SetProperty(set, "Enabled", "0"));
  MoveCursor(35 + 100, 46 + 150);
  KeyDown();
  set->UpdateWidget(0.1f, {5, 6, 0});
  EXPECT_EQ(input->state, MOUSE_IDLE);
  EXPECT_EQ(set->GetHighlightedCard(), nullptr);
  ASSERT_TRUE(SetProperty(set, "Enabled", "1"));
  set->UpdateWidget(0.1f, {5, 6, 0});
  EXPECT_EQ(input->state, MOUSE_PRESSED);
  EXPECT_EQ(set->GetHighlightedCard(), cards[0]);
}

TEST_F(CardSetWidgetTest, TheSetClassesRegisterAsAbstractBasesOrAsClassesFilesMayBuild) {
  const struct {
    const char* name;
    bool abstract;
    bool buildable;
  } cases[] = {
      {"CardSetWidget", true, false},        {"CardSetInput", true, false},
      {"ICardSetDragControl", true, false},  {"CardHand", false, true},
      {"CardSetMouseInput", false, true},    {"CardHandMouseInput", false, true},
      {"CardHandGamepadInput", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::Class* cls = Vyr::Class::FindClass(c.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->IsAbstract(), c.abstract);
    EXPECT_EQ(cls->IsBuildableFromStreams(), c.buildable);
    if (c.abstract) continue;
    Vyr::StrongRef<Vyr::Object> unnamed(Vyr::Cast<Vyr::Object>(cls->CreateRefInstance()));
    ASSERT_NE(unnamed.Get(), nullptr);
    EXPECT_EQ(unnamed->GetName(), "unnamed");
  }
  Vyr::Class* hand = Vyr::Class::FindClass("CardHand");
  EXPECT_TRUE(hand->IsKindOf(CardSetWidget::StaticClass()));
  EXPECT_TRUE(hand->IsKindOf(ICardSetDragControl::StaticClass()));
  Vyr::StrongRef<Vyr::Object> made(hand->CreateObjInstance("hand"));
  EXPECT_NE(Vyr::Cast<ICardSetDragControl>(made.Get()), nullptr);
  EXPECT_EQ(GetProperty(made.Get(), "Radius"), "2000.000");
  EXPECT_EQ(GetProperty(made.Get(), "Card Width"), "120.000");
  EXPECT_EQ(GetProperty(made.Get(), "Selection Limit"), "1");
}

TEST_F(CardSetWidgetTest, AHandWrittenWithItsInputComponentsComesBackWithThem) {
  CardHand* hand = MakeSet<CardHand>({640, 220});
  hand->SetPosition({10, 20, 0});
  hand->InsertObject(new CardHandGamepadInput("gamepad input"));
  hand->InsertObject(new CardHandMouseInput("mouse input"));
  Fill(hand, 2);  // cards are made by their screens and are not written
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator writer(file.Get());
  ASSERT_TRUE(writer.SaveHierarchy(hand));
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::BasicSerializator reader(file.Get());
  reader.SetExpectedRootClass(CardHand::StaticClass());
  Vyr::Object* loaded = reader.LoadHierarchy(nullptr, true, false);
  Vyr::StrongRef<CardHand> copy(Vyr::Cast<CardHand>(loaded));
  if (loaded) loaded->Release();
  ASSERT_NE(copy.Get(), nullptr);
  EXPECT_EQ(copy->GetSize().x, 640.0f);
  EXPECT_TRUE(copy->Cards().empty());
  ASSERT_EQ(copy->InputComponents().size(), 2u);
  EXPECT_EQ(copy->InputComponents()[0]->GetName(), "mouse input");
  EXPECT_EQ(copy->InputComponents()[1]->GetName(), "gamepad input");
  EXPECT_EQ(copy->InputComponents()[0]->GetCardSet(), copy.Get());
}

}  // namespace
