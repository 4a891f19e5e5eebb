#pragma once
// Card sets on the recording device: journal cards of 100 x 200 (120 x 240 at the sets' card width),
// each with its own renderer so that the journal names the card drawn, a scripted pointer, keys and
// pad, and frames stepped by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/proto_drawer.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/screens/battle_gui/cards/card_hand.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "tests/game/screens/battle_gui/cards/card_widget_fixture.h"

namespace CardSetTest {

// A set that lines its cards up from left to right, 150 apart, centred on y 150.
class RowSet : public CardSetWidget {
 public:
  explicit RowSet(std::string name = "row") : CardSetWidget(std::move(name)) {}
  void Layout(bool) override {
    float x = 100;
    for (CardWidget* card : Cards()) {
      card->MoveTo(x, 150, 0, 0);
      card->ZoomTo(GetCardScale(card), 0);
      x += 150;
    }
  }
};

// A hand the player plays from: its number keys pick cards up.
class PlayedHand : public CardHand {
 public:
  using CardHand::CardHand;
  bool AcceptsHotkeys() override { return true; }
};

struct Flags {
  bool highlightable = true, selectable = true, draggable = true;
};

class Fixture : public CardWidgetTest::Fixture {
 protected:
  void SetUp() override {
    CardWidgetTest::Fixture::SetUp();
    Vyr::IGUIDrawer::UnregisterAll();
    auto* drawer = new Vyr::GUIProtoDrawer(0.5f);
    Vyr::IGUIDrawer::Register(drawer);
    Vyr::IGUIDrawer::SetCurrent(drawer);
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  }
  void TearDown() override {
    Input().activePad = nullptr;
    pad.Reset();
    renderers.clear();
    sets.clear();
    Vyr::IGUIDrawer::UnregisterAll();
    CardWidgetTest::Fixture::TearDown();
  }

  Vyr::InputState& Input() { return root->GetInputState(); }

  // A card with its own journal renderer and the interaction flags `flags`.
  CardWidget* MakeCard(const std::string& name, Flags flags = {}) {
    CardWidget* card = MakeWidget(name.c_str());
    auto renderer = std::make_shared<CardWidgetTest::JournalRenderer>(name, &journal);
    renderers.push_back(renderer);
    card->SetFrontRenderer(renderer);
    auto* common = new CardWidgetCommonProperties("basic properties");
    common->highlightable = flags.highlightable;
    common->selectable = flags.selectable;
    common->draggable = flags.draggable;
    card->InsertObject(common, CardWidget::PROPERTIES);
    return card;
  }
  // A set of `size` at the origin; the fixture keeps it.
  template <class Set>
  Set* MakeSet(Vyr::Point2D<float> size) {
    Vyr::StrongRef<Set> set(new Set("set"));
    set->SetSize(size);
    sets.emplace_back(set.Get());
    return set.Get();
  }
  // Cards "c0".."c<n-1>" appended in that order to the set's card vector, placed without easing.
  std::vector<CardWidget*> Fill(CardSetWidget* set, int n, Flags flags = {}) {
    std::vector<CardWidget*> cards;
    for (int i = 0; i < n; ++i) {
      CardWidget* card = MakeCard("c" + std::to_string(i), flags);
      set->InsertObject(card, CardSetWidget::CARDS, 1);
      cards.push_back(card);
    }
    set->Layout(false);
    for (CardWidget* card : cards) card->ZoomTo(set->GetCardScale(card), 0);
    return cards;
  }

  // Sets a reflected property by its file key; false when there is none or it refuses the text.
  static bool SetProperty(Vyr::Object* object, const std::string& key, const std::string& text) {
    Vyr::ValueProperty* property = object->GetClass()->FindValueProperty(key);
    return property && property->SetText(object, text);
  }
  static std::string GetProperty(Vyr::Object* object, const std::string& key) {
    Vyr::ValueProperty* property = object->GetClass()->FindValueProperty(key);
    return property ? property->GetText(object) : "(none)";
  }

  void MoveCursor(int x, int y) { root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, x, y); }
  void KeyDown(int key = 1) { root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, key, 0); }
  void KeyUp(int key = 1) { root->OnAppEvent(Vyr::Root::APP_KEY_UP, key, 0); }
  // The set's update, then the end of the frame (edges cleared, input unblocked).
  void Frame(CardSetWidget* set, float dt = 0.1f) {
    set->UpdateWidget(dt, {0, 0, 0});
    Input().Update(dt);
  }
  // A pad that is the active controller; the gamepad becomes the active input.
  Vyr::VyrController* UsePad() {
    if (!pad) pad = new Vyr::VyrController("pad");
    Input().activePad = pad.Get();
    Input().padMode = 1;
    return pad.Get();
  }

  std::vector<std::shared_ptr<CardWidgetTest::JournalRenderer>> renderers;
  std::vector<Vyr::StrongRef<CardSetWidget>> sets;
  Vyr::StrongRef<Vyr::VyrController> pad;
};

}  // namespace CardSetTest
