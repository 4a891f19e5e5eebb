#pragma once
// The influence fixture with a ready arena, cards dealt into the heroes' piles, further heroes with
// groups of their own, a battle screen that records what the influences ask of it, and a state that
// records the events the battle hands it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/board/battle_events.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "tests/game/rules/influences/influence_fixture.h"

namespace InfluenceTest {

// Records the events it receives and the replay widgets it is asked to show.
class RecordingScreen : public Vyr::Object, public IDskBattleScreenCardCalls {
  VYR_DECLARE_CLASS(RecordingScreen)
 public:
  RecordingScreen() : Vyr::Object("screen") {}
  bool IsImmediateDraw() override { return immediateDraw; }
  void ShowReplayCard(DskCardInstance* card, Vyr::Point2D<float> position, int32_t) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  bool immediateDraw = false;
  std::vector<std::string> replays;
  int playabilityChanges = 0;
};

// Counts the kinds of the events the battle hands the state.
class RecordingState : public DskBattleState {
 public:
  void ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase*) override { kinds.push_back(event->kind); }
  int Count(const void* kind) const;
  std::vector<const void*> kinds;
};

class CardSideFixture : public InfluenceFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets a parameter the influence kind declared.
  template <class P, class V>
  static void Set(DskInfluenceClass* cls, const char* name, V value) {
    P* param = cls->FindParam<P>(name);
    ASSERT_NE(param, nullptr) << name;
    param->value = value;
  }
  // A card of the class with that cost dealt into a pile of the hero (the main hero by default);
  // the battle hears of it.
  DskCardInstance* Deal(DskCardClass* cardClass, int16_t cost, uint8_t pile = PILE_HAND, Hero* owner = nullptr);
  // Moves a card between piles of the hero and tells the battle.
  void Move(DskCardInstance* card, uint8_t to, Hero* owner = nullptr);
  std::vector<int16_t> HandCosts(Hero* owner = nullptr);
  // A further hero with its figure and its own group, run here.
  DskCharacterObj* AddHero(const std::string& name);
  // The context of the hero playing the card.
  DskCardContext Play(DskCardInstance* card, DskCharacterObj* by = nullptr);
  // An event as the battle hands it on.
  void Send(Vyr::VyrEvent* event) { battle->ProcessEvent(event); }
  // BeginExecute and then ExecuteStep until done, as an influence battle state runs one.
  void RunPhase(DskInfluenceInstanceBase* influence, int32_t phase);
  // The screen's drag, use and drag end of a card, as the battle screen sends them.
  void DragBegin(DskCardInstance* card, DskCharacterObj* by = nullptr);
  void Use(DskCardInstance* card, DskCharacterObj* by = nullptr);
  void DragEnd(DskCardInstance* card);

  Vyr::StrongRef<RecordingScreen> screen;
  RecordingState* state = nullptr;
  std::vector<Vyr::StrongRef<Hero>> otherHeroes;
  std::vector<Vyr::StrongRef<DskCharacterObj>> otherFigures;
  std::vector<Vyr::StrongRef<DskCardInstance>> dealt;
};

}  // namespace InfluenceTest
