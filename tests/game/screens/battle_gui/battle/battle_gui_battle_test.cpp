// The battle screen in the sample battle: the battle states drive it from the start to the end, the
// end-turn button pulses only while nothing can be played; a card the playability test cannot
// decide yet is tested again a moment later without any event; a lit card or a window over the board
// keeps the monsters under it from taking the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/rules/battle/end_battle_state.h"
#include "engine/gui/gui_button.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/change_round_bar.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/cards/card_startup_glow_effect.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/monsters/monster_intent_icon.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/screens/common/game_common_gui.h"
#include "game/rules/influences/card_influence_support.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/tooltip_system.h"
#include "engine/storage/root.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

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
  // The first monster of the board.
  static DskMonsterObj* FirstMonster(SampleBattle::Battle& battle) {
    std::vector<DskMonsterObj*> monsters;
    DskMonsterObj::CollectOn(*battle.Arena(), monsters);
    if (monsters.empty()) ADD_FAILURE() << "no monster on the board";
    return monsters.empty() ? nullptr : monsters.front();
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

// A card lit in the hand, or a window opened over the battle (the options, a notice), is drawn over the
// board: a monster whose status bar lies under the pointer then shows no tooltip of its own, which would
// be drawn over what covers it, and no figure of the board is hovered; once the card goes out or the
// window closes, the monster takes the pointer again.
TEST_F(BattleScreenBattleTest, AMonsterUnderALitCardOrAWindowRequestsNoTooltip) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::Battle battle(hero.Get(), 7, true);
  DskBattleGUI* screen = battle.Screen();
  StartToFirstTurn(battle);
  DskDungeon* board = battle.Arena();
  DskMonsterObj* monster = FirstMonster(battle);
  ASSERT_TRUE(monster);
  StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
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

  StrongRef<Vyr::GUIFrame> window(new Vyr::GUIFrame("options"));
  common->InsertObject(window.Get(), DskGameCommonGUI::GUI_ELEMENTS, 0);
  hoverFor(15, nullptr);
  EXPECT_TRUE(board->IsPointerCovered());
  EXPECT_EQ(board->GetHoveredObject(), nullptr);
  EXPECT_FALSE(monster->tooltipRequest.has_value());

  common->RemoveObject(window.Get());
  hoverFor(15, nullptr);
  EXPECT_FALSE(board->IsPointerCovered());
  EXPECT_TRUE(monster->tooltipRequest.has_value());
}


// The round banner through the turn flow: the battle's beginning hands over to the player's turn; the
// End turn click brings one banner, the player's turn sliding out and the enemies' in; the next one,
// the enemies' turn out and the player's in, comes only once the monsters have acted. Each banner has
// gone when the player's turn begins.
TEST_F(BattleScreenBattleTest, AfterEndTurnTheBannerShowsTheEnemiesTurnThenThePlayersOnlyAsTheirNextTurnComes) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::Battle battle(hero.Get(), 7, true);
  DskBattleGUI* screen = battle.Screen();
  std::vector<std::string> seen;
  int32_t lastState = DskChangeRoundBar::HIDDEN;
  float lastTime = 0;
  bool lastTurn = false;
  battle.afterFrame = [&] {
    DskChangeRoundBar* bar = screen->GetChangeRoundBar();
    if (!bar) return;
    // A show starts the banner over at the appear phase.
    const bool shown = bar->GetState() == DskChangeRoundBar::APPEARING &&
                       (lastState != DskChangeRoundBar::APPEARING || bar->GetTime() < lastTime);
    if (shown) seen.push_back(bar->GetOutgoingText() + " > " + bar->GetIncomingTexts().count);
    if (screen->turnActive && !lastTurn)
      seen.push_back(bar->GetState() == DskChangeRoundBar::HIDDEN ? "turn" : "turn under the banner");
    lastState = bar->GetState();
    lastTime = bar->GetTime();
    lastTurn = screen->turnActive;
  };
  StartToFirstTurn(battle);
  seen.push_back("end turn");
  Vyr::Event click(&Vyr::GUIEventActivated, 0, screen->GetEndTurnButton());
  screen->ProcessEvent(&click);
  ASSERT_TRUE(battle.RunUntil(SampleBattle::Player::Idle, [&] { return battle.IsHeroTurn(); }, 2000));
  EXPECT_EQ(seen, (std::vector<std::string>{"The battle begins > Your turn", "turn", "end turn",
                                            "Your turn > Enemy turn", "Enemy turn > Your turn", "turn"}));
}

// The monster's tooltip through the screen and posted pointer moves: requested while the pointer rests
// on the monster's intent, no longer asked for from the first frame the pointer is on a card of the
// hand or on the End turn button, and asked for again only after a full half second back on it.
TEST_F(BattleScreenBattleTest, TheMonsterTooltipGoesAsThePointerLeavesTheMonster) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::Battle battle(hero.Get(), 7, true);
  DskBattleGUI* screen = battle.Screen();
  auto tooltips = std::make_unique<Vyr::TooltipSystem>();
  StartToFirstTurn(battle);
  DskDungeon* board = battle.Arena();
  DskMonsterObj* monster = FirstMonster(battle);
  ASSERT_TRUE(monster);
  DskBattleCardHand* hand = screen->GetLocalHand();
  ASSERT_FALSE(hand->Cards().empty());
  Vyr::Root* root = Vyr::Root::Get();
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  const auto moveTo = [&](Vyr::Point2D<float> at) {
    root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, static_cast<int>(at.x), static_cast<int>(at.y));
  };
  const auto intent = [&] {
    const Vyr::Point2D<float> anchor = board->WorldToScreen(monster->x, monster->y);
    return Vyr::Point2D<float>{anchor.x, anchor.y - monster->barHeight - DskMonsterIntentIcon::kIconLift};
  };
  const auto centre = [](Vyr::GUIWidget* widget) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    return Vyr::Point2D<float>{at.x + size.x / 2, at.y + size.y / 2};
  };
  // Frames as the application runs them: the request flag is cleared before the screens update.
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      tooltips->requested = false;
      board->Update(0.05f);
      screen->Update(0.05f);
      root->GetInputState().Update(0.05f);
    }
    return tooltips->requested;
  };

  moveTo(intent());
  EXPECT_TRUE(frames(11));
  ASSERT_NE(tooltips->GetTooltip(), nullptr);
  ASSERT_TRUE(monster->tooltipRequest.has_value());
  const Vyr::Point2D<float> bar = *monster->tooltipRequest;
  const float badgeRight = monster->statusBar.GetBounds(bar.x, bar.y).right + DskMonsterIntentIcon::kRightPanelRim;
  EXPECT_GT(static_cast<float>(tooltips->GetTooltip()->x), badgeRight) << "beside the monster's badge, clear of its rim";

  // The upper middle of the hand's first card.
  CardWidget* card = hand->Cards().front();
  const Vyr::Point3D<float> handAt = hand->GetAbsolutePosition();
  const CardRect bounds = card->GetBounds();
  const Vyr::Point2D<float> onCard{handAt.x + (bounds.left + bounds.right) / 2,
                                   handAt.y + bounds.top + (bounds.bottom - bounds.top) / 4};
  struct Away {
    const char* name;
    Vyr::Point2D<float> at;
  };
  for (const Away& away : {Away{"a card of the hand", onCard},
                           Away{"the End turn button", centre(screen->GetEndTurnButton())}}) {
    SCOPED_TRACE(away.name);
    moveTo(away.at);
    EXPECT_FALSE(frames(1)) << "nothing is asked for in the first frame away";
    EXPECT_FALSE(monster->tooltipRequest.has_value());
    // What lies under the pointer now may show its own tooltip; the monster does not ask again.
    frames(10);
    EXPECT_FALSE(monster->tooltipRequest.has_value());
    EXPECT_EQ(monster->hoverTime, 0.0f);
    moveTo(intent());
    EXPECT_FALSE(frames(8)) << "0.4 s back on the monster is not yet the delay";
    EXPECT_TRUE(frames(3));
  }
}
