#pragma once
// Card list windows on the recording device: the layout and settings files the content builder
// writes in the fixture's memory package, the game object whose card interface size picks the
// settings file, the pile titles in the string table, and journal cards to fill the grid with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/cards_frame_settings.h"
#include "game/screens/core/duskvane_game.h"
#include "tests/game/screens/battle_gui/cards/card_set_fixture.h"
#include "tools/content_builder/dsk_cards_window_content.h"

namespace CardsFrameTest {

inline constexpr const char* kSettings = "frames\\cards\\card_window_default_settings.vyr";

inline std::vector<uint8_t> Tree(Vyr::Object* object) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::BasicSerializator writer(file.Get());
  EXPECT_TRUE(writer.SaveHierarchy(object));
  return file->Bytes();
}

// Writes down the picks a window completes.
class Observer : public Vyr::Object {
 public:
  Observer() : Object("observer") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind != &DskCardsSelectedEventKind) return 1;
    std::vector<CardWidget*> cards;
    for (const auto& card : static_cast<DskCardsSelectedEvent*>(event)->cards) cards.push_back(card.Get());
    picks.push_back(cards);
    return 1;
  }
  std::vector<std::vector<CardWidget*>> picks;
};

// Where the parts of a window stand and how large they are.
struct Parts {
  Vyr::Point2D<float> grid;
  float scrollbarLength;
  Vyr::Point3D<float> scrollbarAt;
  float separatorWidth;
  Vyr::Point3D<float> separatorAt;
  float hintWidth;
  Vyr::Point3D<float> hintAt;
  Vyr::Point3D<float> backAt, confirmAt;
  Vyr::Point3D<float> backgroundAt;
  Vyr::Point2D<float> backgroundScale;
  Vyr::Point3D<float> shadowAt;
  Vyr::Point2D<float> shadowScale;
};

inline Parts Measure(DskCardsFrame* w) {
  return {w->GetGrid()->GetSize(),
          w->GetScrollbar()->GetSize().x,
          w->GetScrollbar()->GetPosition(),
          w->GetSeparator()->GetSize().x,
          w->GetSeparator()->GetPosition(),
          w->GetUpgradesInfo()->GetSize().x,
          w->GetUpgradesInfo()->GetPosition(),
          w->GetBackButton()->GetPosition(),
          w->GetConfirmButton()->GetPosition(),
          w->GetBackground()->GetPosition(),
          w->GetBackground()->GetSize(),
          w->GetBottomShadow()->GetPosition(),
          w->GetBottomShadow()->GetSize()};
}

class Fixture : public CardSetTest::Fixture {
 protected:
  void SetUp() override {
    CardSetTest::Fixture::SetUp();
    if (HasFatalFailure()) return;
    game = new DuskvaneGame("game");
    game->GetDuskvaneData().settings.CurrentProfile().cardUiSize = 0;
    std::vector<uint8_t> layout, settings, large;
    ASSERT_TRUE(Vyr::Content::BuildCardsWindowFrame(layout));
    ASSERT_TRUE(Vyr::Content::BuildCardsWindowSettings(false, settings));
    ASSERT_TRUE(Vyr::Content::BuildCardsWindowSettings(true, large));
    package->Put(Vyr::Content::kCardsWindowFrame, layout);
    package->Put(Vyr::Content::kCardsWindowSettings, settings);
    package->Put(Vyr::Content::kCardsWindowSettingsLarge, large);
    package->Put("strings.utf8", std::string_view("draw_pile = \"Draw pile (\\1)\"\n"
                                                  "discard_pile = \"Discard pile (\\1)\"\n"
                                                  "deck_label = \"Deck (\\1)\"\n"));
    Vyr::StrongRef<Vyr::File> strings(root->OpenFile("strings.utf8"));
    ASSERT_GT(root->GetStringTable().Load(strings.Get()), 0);
    log->Clear();
  }
  void TearDown() override {
    game.Reset();
    CardSetTest::Fixture::TearDown();
  }

  // Where the layout file puts the grid's container.
  Vyr::Point3D<float> LayoutGridAt() {
    Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("layout"));
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(Vyr::Content::kCardsWindowFrame));
    EXPECT_TRUE(frame->Import(0, file.Get()));
    auto* container = Vyr::Cast<Vyr::GUIWidget>(frame->FindObject("card_grid_container"));
    return container ? container->GetPosition() : Vyr::Point3D<float>{-1, -1, -1};
  }
  // A window with the deck viewer's settings; with `confirm` they ask for a confirm button.
  Vyr::StrongRef<DskCardsFrame> OpenWithSettings(bool confirm) {
    Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
    window->LoadSettings(kSettings);
    if (confirm) {
      std::vector<Vyr::Object*> custom;
      window->EnumObjects(DskCardsFrame::CUSTOM, custom);
      if (auto* settings = custom.empty() ? nullptr : Vyr::Cast<DskCardsFrameSettings>(custom[0]))
        settings->SetConfirmPresent(true);
    }
    return window;
  }
  // The window's update, then the end of the frame (edges and wheel cleared, input unblocked).
  void Step(DskCardsFrame* window, float dt = 0.01f) {
    window->UpdateWidget(dt, {0, 0, 0});
    Input().Update(dt);
  }
  // Journal cards appended to the window's grid.
  std::vector<CardWidget*> AddJournalCards(DskCardsFrame* window, int n) {
    std::vector<CardWidget*> cards;
    for (int i = 0; i < n; ++i) {
      CardWidget* card = MakeCard("g" + std::to_string(window->GetGrid()->Cards().size()));
      window->GetGrid()->InsertObject(card, CardSetWidget::CARDS, 1);
      cards.push_back(card);
    }
    return cards;
  }

  Vyr::StrongRef<DuskvaneGame> game;
};

}  // namespace CardsFrameTest
