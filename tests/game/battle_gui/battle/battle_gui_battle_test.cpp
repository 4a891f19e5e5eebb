// The battle screen in the sample battle: the battle states drive it from the start to the end, the
// end-turn button pulses only while nothing can be played; a card the playability test cannot
// decide yet is tested again a moment later without any event; a lit card keeps the monsters under
// it from taking the pointer.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/battle_events.h"
#include "game/battle/battle_figures.h"
#include "game/battle/character_dungeon_component.h"
#include "game/battle/dungeon.h"
#include "game/battle_gui/battle/battle_card_hand.h"
#include "game/battle_gui/battle/battle_gui.h"
#include "game/battle_gui/battle/end_turn_button.h"
#include "game/battle_gui/cards/card_effects.h"
#include "game/battle_gui/cards/card_widget_binding.h"
#include "game/content/card_instance.h"
#include "game/content/monster_intent_icon.h"
#include "game/monsters/monster_obj.h"
#include "game/influences/card_influence_support.h"
#include "engine/gui/button.h"
#include "engine/storage/root.h"
#include "tests/game/battle/sample_battle_fixture.h"

namespace {

using Vyr::StrongRef;

// Keeps every card context in use, as a card being played does.
class HoldingController : public DskDungeonObjController {
 public:
  bool UsesCardContext(const DskCardContext&) override { return true; }
};

class BattleScreenBattleTest : public SampleBattle::SampleBattleTest {
 protected:
  // Runs the battle with a screen until the hero's first turn waits for the player.
  void StartToFirstTurn(SampleBattle::Battle& battle) {
    ASSERT_TRUE(battle.RunUntil(
        SampleBattle::Player::Idle, [&] { return battle.IsHeroTurn() && battle.Screen()->IsCardFlowIdle(); }, 2000));
  }
  // Empties the hand widget and puts in one widget for `card`.
  static CardWidget* ShowOnly(DskBattleCardHand* hand, DskCardInstance* card) {
    const std::vector<CardWidget*> cards = hand->Cards();
    for (CardWidget* widget : cards) hand->RemoveObject(widget);
    if (!card) return nullptr;
    StrongRef<CardWidget> widget(CreateCardWidget(card, nullptr));
    hand->InsertObject(widget.Get(), CardSetWidget::CARDS, 1);
    return widget.Get();
  }
  static void Touch(DskBattleGUI* screen, float seconds) {
    DskEventCardPlayabilityChanged changed(nullptr);
    screen->ProcessEvent(&changed);
    screen->Update(seconds);
  }
  static bool Draggable(CardWidget* widget) {
    CardWidgetCommonProperties* common = GetCommonProperties(widget);
    return common && common->draggable;
  }
};

TEST_F(BattleScreenBattleTest, TheStatesDriveTheScreenFromStartToEnd) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::Battle battle(hero.Get(), 7, true);
  DskBattleGUI* screen = battle.Screen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(battle.Controller()->GetScreen(), screen);
  StartToFirstTurn(battle);

  // Prepared, visible and bound to the board by the start and appear states.
  EXPECT_EQ(screen->GetLocalCharacter(), hero.Get());
  EXPECT_EQ(screen->GetBattleBoard(), battle.Arena());
  EXPECT_TRUE(screen->visible);
  EXPECT_FLOAT_EQ(screen->GetFade(), 1.0f);
  // The player's turn: input on and the button offering to end it.
  EXPECT_TRUE(screen->turnActive);
  EXPECT_TRUE(screen->GetLocalHand()->draggable);
  EXPECT_TRUE(screen->GetEndTurnButton()->GetButton()->IsEnabled());
  EXPECT_EQ(screen->GetEndTurnButton()->GetEventId(), 0);

  // The end-turn click goes through the screen's observers to the player-turn state.
  Vyr::Event click(&Vyr::GUIEventActivated, 0, screen->GetEndTurnButton());
  screen->ProcessEvent(&click);
  EXPECT_FALSE(screen->GetLocalHand()->draggable);
  // Alone nothing waits for the others: the ended turn cannot be taken back.
  EXPECT_EQ(screen->GetEndTurnButton()->GetLabel(), "battle_gui_end_turn");
  EXPECT_FALSE(screen->GetEndTurnButton()->GetButton()->IsEnabled());
  ASSERT_TRUE(battle.RunUntil(SampleBattle::Player::Idle, [&] { return !screen->turnActive; }, 400));
  EXPECT_FALSE(screen->GetEndTurnButton()->GetButton()->IsEnabled());

  const SampleBattle::Result result = battle.Run(SampleBattle::Player::PlayEveryCard, 20000);
  EXPECT_EQ(result.endState, "DskEndBattleState");
  EXPECT_FALSE(screen->visible);
}

TEST_F(BattleScreenBattleTest, TheEndTurnPulseStopsWhenACardBecomesPlayable) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::Battle battle(hero.Get(), 7, true);
  DskBattleGUI* screen = battle.Screen();
  StartToFirstTurn(battle);
  DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
  ASSERT_TRUE(piles);
  DskCardInstance* playable = nullptr;
  for (DskCardInstance* card : piles->Pile(PILE_HAND))
    if (battle.Aim(card, piles, nullptr).CheckPlayable() == 0) playable = card;
  ASSERT_TRUE(playable);

  // Nothing to play: the button pulses.
  ShowOnly(screen->GetLocalHand(), nullptr);
  Touch(screen, 0.01f);
  EXPECT_TRUE(screen->GetEndTurnButton()->IsHighlighted());

  CardWidget* widget = ShowOnly(screen->GetLocalHand(), playable);
  Touch(screen, 0.01f);
  EXPECT_FALSE(screen->GetEndTurnButton()->IsHighlighted());
  EXPECT_TRUE(Draggable(widget));

  // The turn's highlight lights the playable card at full glow size.
  screen->StartStartupGlow(0.05f);
  screen->Update(0.1f);
  auto* glow = Vyr::Cast<DskCardStartupGlowEffect>(widget->FindObject("startup_glow", nullptr, CardWidget::EFFECTS));
  ASSERT_TRUE(glow);
  EXPECT_FLOAT_EQ(glow->CurrentScale(), 1.1f);
  EXPECT_FALSE(screen->GetStartupGlow().active);
}

TEST_F(BattleScreenBattleTest, AnUndecidedCardIsTestedAgainALittleLaterWithoutAnEvent) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::Battle battle(hero.Get(), 7, true);
  DskBattleGUI* screen = battle.Screen();
  StartToFirstTurn(battle);
  DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
  DskCardInstance* playable = nullptr;
  for (DskCardInstance* card : piles->Pile(PILE_HAND))
    if (battle.Aim(card, piles, nullptr).CheckPlayable() == 0) playable = card;
  ASSERT_TRUE(playable);
  DskCharacterObj* figure = piles->GetCharacterObj();
  ASSERT_TRUE(figure);

  // While the board holds the card's context the test cannot decide: not playable yet.
  StrongRef<HoldingController> holding(new HoldingController());
  figure->PushController(holding.Get());
  CardWidget* widget = ShowOnly(screen->GetLocalHand(), playable);
  Touch(screen, 0.01f);
  EXPECT_FALSE(Draggable(widget));
  EXPECT_FLOAT_EQ(screen->GetRecheckTimer(), 0.1f);

  figure->queuedControllers.clear();
  screen->Update(0.05f);
  EXPECT_FALSE(Draggable(widget));
  // 0.1 s after the first test it runs again by itself.
  screen->Update(0.06f);
  EXPECT_TRUE(Draggable(widget));
  EXPECT_FALSE(screen->GetEndTurnButton()->IsHighlighted());
}

}  // namespace

// A card lit in the hand is drawn over the board: a monster whose status bar lies under the pointer
// then shows no tooltip of its own, which would take the card's place; once the card goes out the
// monster takes the pointer again.
TEST_F(BattleScreenBattleTest, AMonsterUnderALitCardRequestsNoTooltip) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::Battle battle(hero.Get(), 7, true);
  DskBattleGUI* screen = battle.Screen();
  StartToFirstTurn(battle);
  DskDungeon* board = battle.Arena();
  std::vector<DskMonsterObj*> monsters;
  board->CollectMonsters(monsters);
  ASSERT_FALSE(monsters.empty());
  DskMonsterObj* monster = monsters.front();
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const auto pointAtIntent = [&] {
    const Vyr::Point2D<float> anchor = board->WorldToScreen(monster->x, monster->y);
    input.cursorX = static_cast<int32_t>(anchor.x);
    input.cursorY = static_cast<int32_t>(anchor.y - monster->barHeight - DskMonsterIntentIcon::kIconLift);
  };
  DskBattleCardHand* hand = screen->GetLocalHand();
  ASSERT_FALSE(hand->Cards().empty());
  const auto hoverFor = [&](int frames, CardWidget* lit) {
    for (int i = 0; i < frames; ++i) {
      pointAtIntent();
      hand->SetHighlighted(lit);
      screen->Update(0.05f);
      board->Update(0.05f);
    }
  };

  hoverFor(15, hand->Cards().front());
  EXPECT_TRUE(board->IsHoverBlocked());
  EXPECT_FALSE(monster->tooltipRequest.has_value());
  EXPECT_EQ(monster->hoverTime, 0.0f);

  hoverFor(15, nullptr);
  EXPECT_FALSE(board->IsHoverBlocked());
  EXPECT_TRUE(monster->tooltipRequest.has_value());
}
