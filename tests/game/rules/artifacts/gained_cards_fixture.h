#pragma once
// A knight with a card pool, inside the game-wide overlay that shows the cards a hero gains and
// hears the card-added notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "tests/game/rules/run/run_fixture.h"

namespace GainedCardsTest {

using Names = std::vector<std::string>;

class Fixture : public RunTest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    hero = NewSingle();
    hero->SetCharParam(CP_MAX_HP, 30);
    hero->SetCharParam(CP_CURRENT_HP, 30);
    hero->SetCharParam(CP_FLOOR, 3);
    gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    gui->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER);
  }
  void TearDown() override {
    gui.Reset();
    hero.Reset();
    RunFixture::TearDown();
  }

  // A card of the knight's pool.
  DskCardClass* PoolCard(const std::string& name, uint8_t type = DskCardClass::TYPE_ATTACK, uint8_t rarity = 0,
                         int16_t cost = 1, const std::string& tag = std::string()) {
    DskCardClass* card = Card(name, 0, 6, cost);
    card->type = type;
    card->rarity = rarity;
    if (!tag.empty()) card->tags.insert(tag);
    return card;
  }

  // The class names of the add-card events pushed since the last call.
  Names AddedCards() {
    Names names;
    const DskRunEventList& events = hero->GetEventLog();
    for (; seen_ < events.size(); ++seen_)
      if (auto* added = Vyr::Cast<DskAddCardEvent>(events[seen_].Get()))
        names.push_back(added->cardClass ? added->cardClass->GetName() : "(null)");
    return names;
  }
  // The parameter events as (parameter, change), every one pushed so far.
  std::vector<std::pair<int, int>> ParamChanges() {
    std::vector<std::pair<int, int>> changes;
    for (const auto& event : hero->GetEventLog())
      if (auto* param = Vyr::Cast<DskCharParamEvent>(event.Get())) changes.emplace_back(param->param, param->change);
    return changes;
  }
  // The card names of the card-added notices queued since the last call.
  Names Notices() {
    Names names;
    const auto& queue = gui->GetCommunicationCenter().GetQueue();
    for (; noticesSeen_ < queue.size(); ++noticesSeen_) {
      EXPECT_EQ(queue[noticesSeen_].kind, 2) << "card added";
      names.push_back(queue[noticesSeen_].text);
    }
    return names;
  }
  // The card list windows the overlay opened, each as the card names it shows.
  std::vector<Names> Windows() {
    gui->Update(0);
    // The update may have dropped the notices.
    noticesSeen_ = std::min(noticesSeen_, gui->GetCommunicationCenter().GetQueue().size());
    std::vector<Vyr::Object*> members;
    gui->GetGroup(DskGameCommonGUI::GUI_ELEMENTS)->EnumInto(members);
    std::vector<Names> windows;
    for (Vyr::Object* member : members) {
      auto* window = Vyr::Cast<DskCardsFrame>(member);
      if (!window) continue;
      EXPECT_EQ(window->GetName(), "Cards");
      Names shown;
      for (CardWidget* card : window->GetGrid()->Cards()) {
        DskCardInstance* instance = CardWidgetCardProp::GetCardInstance(card);
        shown.push_back(instance && instance->GetCardClass() ? instance->GetCardClass()->GetName() : "(none)");
      }
      windows.push_back(shown);
    }
    return windows;
  }

  Vyr::StrongRef<DskCharacterInstanceSingle> hero;
  Vyr::StrongRef<DskGameCommonGUI> gui;

 private:
  size_t seen_ = 0;
  size_t noticesSeen_ = 0;
};

}  // namespace GainedCardsTest
