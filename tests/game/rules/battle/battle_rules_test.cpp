// The battle's rules where they meet in a real battle of the sample content: the opening draw asks
// the influences, the monsters' intents show as the heroes' incoming damage, a card's additions pass
// the card-add filters, the influences that give cards act on the real hero's piles, a frozen monster
// takes the frozen bonus, a "Powerful" attack doubles, a companion chooses and plays its cards, fights
// on after its hero fell, and its level-ups keep an upgrade next to the card it replaces; a filling
// hand draws its cards smaller; the hero and a monster turned towards each other face each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/battle/appear_battle_state_base.h"
#include "game/rules/battle/monster_turn_battle_state_base.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_melee_attack_controller.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/monster_turn_battle_state_single.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/rules/battle/appear_battle_state_single.h"
#include "game/rules/battle/battle_state.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/screens/common/communication_center.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_freeze_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/run_events.h"
#include "game/screens/common/game_common_gui.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "tests/dungeon/scene/compass_directions.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"
#include "tests/game/screens/common/run_bottom_bar.h"
#include "tools/content_builder/dsk_battlefield_content.h"
#include "tools/content_builder/dsk_content.h"

namespace {

using SampleBattle::Battle;
using SampleBattle::Player;

constexpr uint32_t kSeed = 20261215;
constexpr int32_t kMaxFrames = 4000;

class BattleRulesTest : public SampleBattle::SampleBattleTest {
 protected:
  // Frames until the state is of class S (true) or the battle ended first.
  template <class S>
  static bool RunTo(Battle& battle, Player player = Player::Idle) {
    return battle.RunUntil(player, [&] { return Vyr::Cast<S>(battle.Controller()->GetState()) != nullptr; },
                           kMaxFrames);
  }
  // Frames until the heroes may act in their turn.
  static bool RunToHeroTurn(Battle& battle) {
    return battle.RunUntil(Player::Idle, [&] { return battle.IsHeroTurn(); }, kMaxFrames);
  }
  // Frames until the board has played out what was queued.
  static void Settle(Battle& battle) {
    battle.RunUntil(Player::Idle, [&] { return !battle.Arena()->IsBusy(); }, kMaxFrames);
  }
  static DskCharacterObj* Figure(DskCharacterInstanceBase* hero) {
    return hero->GetDungeonComponent() ? hero->GetDungeonComponent()->GetCharacterObj() : nullptr;
  }
  // The sample influence on the hero, with that counter.
  static void Give(DskCharacterInstanceBase* hero, const char* influence, int32_t counter) {
    DskInfluenceSupport::AddInfluence(influence, Figure(hero), DskCardContext(), counter);
  }
  static size_t CountClass(const std::vector<DskCardInstance*>& pile, const std::string& cls) {
    return static_cast<size_t>(std::count_if(pile.begin(), pile.end(), [&](DskCardInstance* card) {
      return card->GetCardClass() && card->GetCardClass()->GetName() == cls;
    }));
  }
  // The errors the battle logged.
  static std::vector<std::string> Errors(const SampleBattle::Result& result) {
    std::vector<std::string> errors;
    for (const auto* lines : {&result.log, &result.workerLog})
      for (const std::string& line : *lines)
        if (line.rfind(" E. ", 0) == 0) errors.push_back(line);
    return errors;
  }
};

TEST_F(BattleRulesTest, TheOpeningHandFollowsTheDrawInfluences) {
  struct Case {
    const char* influence;
    int32_t counter;
    size_t hand;
  } cases[] = {{nullptr, 0, 5}, {"card_burst", 1, 6}, {"card_burst", 3, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.influence ? c.influence : "none");
    auto hero = SampleBattle::MakeHero(1);
    Battle battle(hero.Get(), kSeed);
    ASSERT_TRUE(RunTo<DskAppearBattleStateSingle>(battle));
    if (c.influence) Give(hero.Get(), c.influence, c.counter);
    ASSERT_TRUE(RunToHeroTurn(battle));
    EXPECT_EQ(hero->GetDungeonComponent()->PileSize(PILE_HAND), c.hand);
  }
}

TEST_F(BattleRulesTest, AMonstersIntendedAttackShowsAsTheHerosIncomingDamage) {
  auto hero = SampleBattle::MakeHero(1);
  Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(RunToHeroTurn(battle));
  DskCharacterObj* figure = Figure(hero.Get());
  DskDungeon* arena = battle.Arena();
  // One monster aims at the hero with strength 9; the others do no damage.
  DskMonsterObj* attacker = nullptr;
  for (DskMonsterObj* monster : battle.LivingMonsters()) {
    monster->strength = 0;
    if (!attacker && monster->IsTargeting(arena, figure)) attacker = monster;
  }
  ASSERT_NE(attacker, nullptr) << "no monster aims at the hero";
  attacker->strength = 9;
  DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
  struct Step {
    const char* what;
    std::function<void()> change;
    int32_t total, severity;
  } steps[] = {
      {"an attack of 9 on 60 HP", [] {}, 9, 1},
      {"block takes the blow", [&] { piles->SetBlock(9, ""); }, 9, 0},
      {"a lethal attack",
       [&] {
         piles->SetBlock(0, "");
         attacker->strength = 80;
       },
       80, 2},
      {"the intent is gone", [&] { attacker->SetIntent(nullptr); }, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    arena->Update(0.0f);
    EXPECT_EQ(figure->predicted[0], step.total);
    EXPECT_EQ(figure->predictedTotal, step.total);
    EXPECT_EQ(figure->predictedSeverity, step.severity);
  }
  // Out of the heroes' turn nothing is shown.
  attacker->strength = 9;
  arena->showDamagePrediction = false;
  arena->Update(0.0f);
  EXPECT_EQ(figure->predictedTotal, 0);
}

TEST_F(BattleRulesTest, ASuppressionStopsTheAdditionsOfTheCardItTracks) {
  for (bool suppressed : {false, true}) {
    SCOPED_TRACE(suppressed ? "suppressed" : "free");
    auto hero = SampleBattle::MakeHero(1);
    ASSERT_TRUE(SampleBattle::AddDeckCard(hero.Get(), "common_bonfire"));
    Battle battle(hero.Get(), kSeed);
    ASSERT_TRUE(RunToHeroTurn(battle));
    if (suppressed) Give(hero.Get(), "damp_wick", 1);
    DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
    DskCardInstance* bonfire = IntoHand(piles, "common_bonfire");
    ASSERT_NE(bonfire, nullptr);
    ASSERT_TRUE(battle.PlayCard(bonfire, piles, battle.LivingMonsters().front()));
    Settle(battle);
    EXPECT_EQ(CountClass(piles->Pile(PILE_DISCARD), Vyr::Content::kPowderKegCard), suppressed ? 0u : 1u);
    EXPECT_EQ(CountClass(piles->Pile(PILE_DISCARD), "common_bonfire"), 1u);
  }
}

TEST_F(BattleRulesTest, InfluencesThatGiveCardsActOnTheRealHero) {
  struct Case {
    const char* influence;
    int32_t counter;
    // Done in the hero's first turn; the check follows once the board is idle.
    std::function<void(Battle&)> act;
    std::function<void(DskCharacterDungeonComponent*)> check;
  } cases[] = {
      // Every third draw brings a Quick Step: one with the opening five.
      {"lucky_draw", 3, [](Battle&) {},
       [](DskCharacterDungeonComponent* piles) {
         EXPECT_EQ(piles->PileSize(PILE_HAND), 6u);
         EXPECT_EQ(CountClass(piles->Pile(PILE_HAND), "common_quick_step"), 1u);
       }},
      // The curse puts two cinders into the hand at the turn start.
      {"rusting_curse", 2, [](Battle&) {},
       [](DskCharacterDungeonComponent* piles) {
         EXPECT_EQ(CountClass(piles->Pile(PILE_HAND), "common_cinder"), 2u);
       }},
      // Playing the Wick Flare hands out a mana and shuffles a fire card into the draw pile.
      {"hot_coal", 1,
       [](Battle& battle) {
         DskCharacterDungeonComponent* piles = battle.Hero()->GetDungeonComponent();
         DskCardInstance* flare = IntoHand(piles, "wayfarer_wick_flare");
         ASSERT_NE(flare, nullptr);
         ASSERT_TRUE(battle.PlayCard(flare, piles, battle.LivingMonsters().front()));
       },
       [](DskCharacterDungeonComponent* piles) {
         EXPECT_EQ(piles->mana, 3 - 1 + 1);
         size_t fire = 0;
         for (DskCardInstance* card : piles->Pile(PILE_DRAW)) fire += card->GetCardClass()->HasTag("fire") ? 1 : 0;
         EXPECT_EQ(fire, 1u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.influence);
    auto hero = SampleBattle::MakeHero(1);
    Battle battle(hero.Get(), kSeed);
    ASSERT_TRUE(RunTo<DskAppearBattleStateSingle>(battle));
    Give(hero.Get(), c.influence, c.counter);
    ASSERT_TRUE(RunToHeroTurn(battle));
    c.act(battle);
    Settle(battle);
    c.check(hero->GetDungeonComponent());
    EXPECT_EQ(Errors(battle.Summary()), std::vector<std::string>{});
  }
}

TEST_F(BattleRulesTest, AFrozenMonsterTakesTheFrozenBonus) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "not frozen");
    auto hero = SampleBattle::MakeHero(1);
    Battle battle(hero.Get(), kSeed);
    ASSERT_TRUE(RunTo<DskAppearBattleStateSingle>(battle));
    Give(hero.Get(), "frost_edge", 1);
    ASSERT_TRUE(RunToHeroTurn(battle));
    DskMonsterObj* target = battle.LivingMonsters().front();
    target->hitPoints = target->maxHitPoints = 100;
    if (frozen) {
      ASSERT_TRUE(target->StartParallelController(new DskMonsterFreezeController(), battle.Arena()));
    }
    DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
    DskCardInstance* strike = IntoHand(piles, "wayfarer_strike");
    ASSERT_NE(strike, nullptr);
    ASSERT_TRUE(battle.PlayCard(strike, piles, target));
    Settle(battle);
    // A strike deals 6; the edge adds 3 to a frozen target.
    EXPECT_EQ(target->hitPoints, frozen ? 100 - 9 : 100 - 6);
  }
}

TEST_F(BattleRulesTest, APowerfulAttackOfStrengthSevenDealsFourteen) {
  DskMonsterClass* rat = DskMonsterManager::Instance()->FindByName(Vyr::Content::kSampleMonsterRat);
  ASSERT_NE(rat, nullptr);
  Vyr::Object* turns = rat->FindObject("bite_gnash_then_wait");
  auto* bite = turns ? Vyr::Cast<DskMonsterAttackAction>(turns->FindObject("bite")) : nullptr;
  ASSERT_NE(bite, nullptr);
  Vyr::ValueProperty* powerful = DskMonsterAttackAction::StaticClass()->FindValueProperty("Powerful");
  ASSERT_NE(powerful, nullptr);
  EXPECT_EQ(powerful->GetText(bite), "0");
  ASSERT_TRUE(powerful->SetText(bite, "1"));
  EXPECT_EQ(powerful->GetText(bite), "1");
  EXPECT_EQ(bite->GetDefaultUtfPrefix(), "action_attack_powerful");

  auto hero = SampleBattle::MakeHero(1);
  Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(RunTo<DskAppearBattleStateSingle>(battle));
  for (DskMonsterObj* monster : battle.LivingMonsters()) monster->strength = 7;
  ASSERT_TRUE(RunTo<DskMonsterTurnBattleStateSingle>(battle, Player::EndEveryTurn));
  DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
  // Hits of 14, one for each rat that bit.
  std::vector<int32_t> hits;
  int32_t hp = piles->hitPoints;
  battle.afterFrame = [&] {
    if (piles->hitPoints != hp) hits.push_back(hp - piles->hitPoints);
    hp = piles->hitPoints;
  };
  ASSERT_TRUE(RunTo<DskPlayerTurnBattleStateSingle>(battle, Player::EndEveryTurn));
  ASSERT_FALSE(hits.empty());
  for (int32_t hit : hits) EXPECT_EQ(hit % 14, 0) << hit;
  powerful->SetText(bite, "0");
  EXPECT_FLOAT_EQ(bite->damageMultiplier, 1.0f);
}

TEST_F(BattleRulesTest, ATinyAnchorsHealAtVictoryReachesTheRun) {
  struct Case {
    int16_t hp;
    int32_t after;
  } cases[] = {{10, 10 + 53}, {30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    auto hero = SampleBattle::MakeHero(1);
    Battle battle(hero.Get(), kSeed);
    ASSERT_TRUE(RunTo<DskAppearBattleStateSingle>(battle));
    Give(hero.Get(), "tiny_anchor", 1);
    hero->GetDungeonComponent()->SetHP(c.hp, "");
    // Harmless monsters: the hero ends the battle with the hit points it started with.
    for (DskMonsterObj* monster : battle.LivingMonsters()) monster->strength = 0;
    const SampleBattle::Result won = battle.Run(Player::PlayEveryCard, 40000);
    ASSERT_EQ(won.endKind, END_VICTORY);
    // A third of 80 is 26: 10 is below it and gets 67 % of 80 (53), 30 is above it and gets nothing.
    EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), c.after);
  }
}

TEST_F(BattleRulesTest, ACompanionChoosesAndPlaysItsCards) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::AddCompanion(hero.Get());
  std::vector<Vyr::Object*> companions = hero->GetCompanions();
  ASSERT_EQ(companions.size(), 1u);
  auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(companions.front());
  Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(RunToHeroTurn(battle));
  DskCharacterDungeonComponent* piles = companion->GetDungeonComponent();
  ASSERT_NE(piles, nullptr);
  ASSERT_NE(piles->GetCharacterObj(), nullptr);
  // The turn shows the cards the companion would play: its hand's, which the battle lets it play.
  auto* first = Vyr::Cast<DskCardInstance>(piles->GetCompanion(0));
  ASSERT_NE(first, nullptr);
  const std::vector<DskCardInstance*> hand = piles->Pile(PILE_HAND);
  EXPECT_NE(std::find(hand.begin(), hand.end(), first), hand.end());
  EXPECT_NE(piles->GetCompanion(1), first);
  const int16_t mana = piles->mana;
  const int16_t cost = first->Params().values[DskCardParams::kCostChannel];
  ASSERT_TRUE(battle.PlayCard(first, piles, battle.LivingMonsters().front()));
  Settle(battle);
  EXPECT_EQ(piles->mana, mana - cost);
  const std::vector<DskCardInstance*> discarded = piles->Pile(PILE_DISCARD);
  EXPECT_NE(std::find(discarded.begin(), discarded.end(), first), discarded.end());
  // Once its mana is spent nothing is chosen.
  piles->SetMana(0, "");
  EXPECT_EQ(companion->ChooseCardToPlay(1, nullptr, true), nullptr);
  EXPECT_EQ(Errors(battle.Summary()), std::vector<std::string>{});
}

// A companion picks among its playable cards of the wanted style by weight: the draw from the shared
// engine is taken below the weights' sum less one and walks the cards in hand order; a style without
// a card falls back to the other one only when allowed, and an excluded card is never picked.
TEST_F(BattleRulesTest, ACompanionPicksItsCardByWeightBelowTheSumLessOne) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::AddCompanion(hero.Get());
  ASSERT_EQ(hero->GetCompanions().size(), 1u);
  auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(hero->GetCompanions().front());
  Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(RunToHeroTurn(battle));
  DskCharacterDungeonComponent* piles = companion->GetDungeonComponent();
  ASSERT_NE(piles, nullptr);
  const std::vector<DskCardInstance*> hand = piles->Pile(PILE_HAND);
  ASSERT_GE(hand.size(), 2u);
  // The first two cards stay playable, one at cost 1 and one free; the rest cost more than the mana.
  DskCardInstance* first = hand[0];
  DskCardInstance* second = hand[1];
  piles->SetMana(10, "");
  std::vector<std::pair<DskCardClass*, uint8_t>> styles;
  for (DskCardInstance* card : hand) {
    styles.emplace_back(card->GetCardClass(), card->GetCardClass()->companionStyle);
    card->GetCardClass()->companionStyle = 1;
    card->Params().values[DskCardParams::kCostChannel] = 99;
  }
  first->GetCardClass()->companionStyle = 0;
  second->GetCardClass()->companionStyle = 0;
  first->Params().values[DskCardParams::kCostChannel] = 1;
  second->Params().values[DskCardParams::kCostChannel] = 0;
  const int64_t firstWeight = DskCharacterInstanceCompanion::GetCardPlayWeight(first);
  const int64_t total = firstWeight + DskCharacterInstanceCompanion::GetCardPlayWeight(second);
  ASSERT_GT(total, 2);

  int firsts = 0, seconds = 0;
  for (uint32_t seed = 1; seed <= 64; ++seed) {
    Vyr::SharedRandomEngine().seed(seed);
    Vyr::RandomEngine ahead = Vyr::SharedRandomEngine();
    const int64_t r = int64_t(ahead.Next() % uint64_t(total - 1));
    DskCardInstance* picked = companion->ChooseCardToPlay(0, nullptr, false);
    EXPECT_EQ(picked, r < firstWeight ? first : second) << "seed " << seed << ", r " << r;
    (picked == first ? firsts : seconds) += 1;
  }
  EXPECT_GT(firsts, 0);
  EXPECT_GT(seconds, 0);
  // The other style has no playable card: only a fall-back finds one.
  EXPECT_EQ(companion->ChooseCardToPlay(1, nullptr, false), nullptr);
  DskCardInstance* fallen = companion->ChooseCardToPlay(1, nullptr, true);
  EXPECT_TRUE(fallen == first || fallen == second);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(companion->ChooseCardToPlay(0, first, false), second);
  // Given back last first: a class met twice keeps the value it had before the first.
  for (auto it = styles.rbegin(); it != styles.rend(); ++it) it->first->companionStyle = it->second;
}

// A single player's battle ends in defeat only when no hero stands: with its hero fallen, the companion
// fights on, its hand still the player's to play, and the battle ends once the companion falls too.
TEST_F(BattleRulesTest, AFallenHerosCompanionFightsOnUntilItFallsToo) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::AddCompanion(hero.Get());
  ASSERT_EQ(hero->GetCompanions().size(), 1u);
  auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(hero->GetCompanions().front());
  Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(RunToHeroTurn(battle));
  ASSERT_NE(Figure(hero.Get()), nullptr);
  ASSERT_NE(Figure(companion), nullptr);

  Figure(hero.Get())->Die(battle.Arena());
  Settle(battle);
  EXPECT_TRUE(Figure(hero.Get())->IsDead());
  EXPECT_EQ(battle.Arena()->CountLivingCharacters(), 1);
  EXPECT_FALSE(battle.Controller()->IsFinished());
  EXPECT_NE(Vyr::Cast<DskPlayerTurnBattleStateSingle>(battle.Controller()->GetState()), nullptr);
  DskCharacterDungeonComponent* piles = companion->GetDungeonComponent();
  ASSERT_NE(piles, nullptr);
  DskCardInstance* card = nullptr;
  for (DskCardInstance* c : piles->Pile(PILE_HAND))
    if (!card && battle.Aim(c, piles, battle.LivingMonsters().front()).CheckPlayable() == 0) card = c;
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(battle.PlayCard(card, piles, battle.LivingMonsters().front()));
  Settle(battle);
  EXPECT_FALSE(battle.Controller()->IsFinished());

  Figure(companion)->Die(battle.Arena());
  const SampleBattle::Result end = battle.Run(Player::Idle, kMaxFrames);
  EXPECT_EQ(end.endKind, 1) << end.endState;
  EXPECT_TRUE(battle.Controller()->IsFinished());
}

TEST_F(BattleRulesTest, ACompanionsLevelUpPutsAnUpgradeRightAfterTheCardItReplaces) {
  DskCompanionClass* squire = DskCompanionManager::Instance()->FindByName(Vyr::Content::kSampleCompanion);
  ASSERT_NE(squire, nullptr);
  Vyr::StrongRef<DskCharacterInstanceCompanion> companion = squire->CreateInstance();
  const size_t before = companion->GetEventLog().size();
  companion->LevelUpTo(8);
  std::vector<std::string> cards;
  const auto& events = companion->GetEventLog();
  for (size_t i = before; i < events.size(); ++i) {
    const std::string line = events[i]->ToString(companion.Get());
    if (line.rfind("CARD_", 0) == 0 || line.rfind("ADD_CARD", 0) == 0 || line.rfind("REMOVE_CARD", 0) == 0)
      cards.push_back(line);
  }
  // Floor 4 upgrades a strike; floor 8 lists a Quick Step before the shutter it upgrades.
  ASSERT_EQ(cards.size(), 5u) << ::testing::PrintToString(cards);
  EXPECT_NE(cards[0].find("REMOVE"), std::string::npos) << cards[0];
  EXPECT_NE(cards[1].find("wayfarer_strike_honed"), std::string::npos) << cards[1];
  EXPECT_NE(cards[2].find("REMOVE"), std::string::npos) << cards[2];
  EXPECT_NE(cards[3].find("wayfarer_shutter_barred"), std::string::npos) << cards[3];
  EXPECT_NE(cards[4].find("common_quick_step"), std::string::npos) << cards[4];
}

// Only the last step of a level-up is told to the player, each card change as one notice in the
// companion's balloon: an upgrade with the old and the new card, an addition with its card.
TEST_F(BattleRulesTest, ACompanionsLevelUpToldOnlyItsLastStep) {
  DskCompanionClass* squire = DskCompanionManager::Instance()->FindByName(Vyr::Content::kSampleCompanion);
  ASSERT_NE(squire, nullptr);
  struct Case {
    int32_t target;
    std::vector<std::string> notices;  // "<balloon kind> <text>"
  } cases[] = {
      {4, {"4 wayfarer_strike:wayfarer_strike_honed"}},
      {7, {}},
      {8, {"4 wayfarer_shutter:wayfarer_shutter_barred", "2 common_quick_step"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Vyr::StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
    Vyr::StrongRef<DskCharacterInstanceCompanion> companion = squire->CreateInstance();
    companion->LevelUpTo(c.target);
    std::vector<std::string> notices;
    for (const auto& entry : common->GetCommunicationCenter().GetQueue()) {
      EXPECT_EQ(entry.sender.Get(), companion.Get());
      notices.push_back(std::to_string(entry.kind) + " " + entry.text);
    }
    EXPECT_EQ(notices, c.notices);
  }
}

// A companion hangs below its hero, not below the common screen. What its battle values tell their
// parents still reaches the bottom bar, whose companion section shows the companion's hit points as
// they change.
TEST_F(BattleRulesTest, ACompanionsSectionOfTheBottomBarFollowsItsHitPointsInBattle) {
  auto hero = SampleBattle::MakeHero(3);
  SampleBattle::AddCompanion(hero.Get());
  Vyr::StrongRef<DskGameCommonGUI> common = VyrTest::CommonGUIWithBottomBar(hero.Get());
  DskGameBottomBar* bar = common->GetBottomBar();
  ASSERT_NE(bar, nullptr);
  std::vector<Vyr::Object*> companions = hero->GetCompanions();
  ASSERT_EQ(companions.size(), 1u);
  auto* companion = Vyr::Cast<DskCharacterInstanceBase>(companions[0]);
  DskGameBottomBarSection* section = bar->FindSection(companion);
  ASSERT_NE(section, nullptr);
  Battle battle(hero.Get(), kSeed);
  bar->screenId = SCREEN_BATTLE_SINGLE;
  ASSERT_TRUE(RunToHeroTurn(battle));
  DskCharacterDungeonComponent* piles = companion->GetDungeonComponent();
  ASSERT_NE(piles, nullptr);
  for (int16_t hp : {int16_t(piles->hitPoints - 3), int16_t(piles->hitPoints - 5)}) {
    piles->SetHP(hp, "");
    EXPECT_EQ(section->health, hp);
  }
}

// The hand's cards shrink from eight cards on, from the screen's base scale, and grow back as the hand
// empties; the hand lays its cards out at the scaled width.
TEST_F(BattleRulesTest, AFullerHandDrawsItsCardsSmaller) {
  auto hero = SampleBattle::MakeHero(1);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(SampleBattle::AddDeckCard(hero.Get(), "wayfarer_strike"));
  Battle battle(hero.Get(), kSeed, true);
  battle.Screen()->Init(hero.Get());
  ASSERT_TRUE(RunToHeroTurn(battle));
  DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
  DskBattleCardHand* hand = battle.Screen()->GetLocalHand();
  ASSERT_NE(hand, nullptr);
  battle.Screen()->baseCardScale = 0.9f;
  struct Case {
    size_t cards;
    float factor;
  } cases[] = {{7, 1.0f}, {8, 0.89f}, {9, 0.78f}, {10, 0.69f}, {8, 0.89f}, {3, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    while (piles->PileSize(PILE_HAND) > c.cards)
      piles->MoveCardFromAnyPile(piles->Pile(PILE_HAND).back(), PILE_DISCARD, INSERT_TOP, Vyr::SharedRandomEngine());
    while (piles->PileSize(PILE_HAND) < c.cards) {
      const uint8_t from = piles->PileSize(PILE_DRAW) > 0 ? PILE_DRAW : PILE_DISCARD;
      ASSERT_GT(piles->PileSize(from), 0u);
      piles->MoveCardFromAnyPile(piles->Pile(from).back(), PILE_HAND, INSERT_BOTTOM, Vyr::SharedRandomEngine());
    }
    ASSERT_EQ(piles->PileSize(PILE_HAND), c.cards);
    battle.Frame(Battle::kFrame);
    EXPECT_FLOAT_EQ(hand->cardScale, 0.9f * c.factor);
    EXPECT_FLOAT_EQ(hand->GetCardWidth(), DskBattleCardHand::SettingCardWidth() * 0.9f * c.factor);
  }
}

// The hero and the monsters of a battle of the sample content, as drawn: every monster placed turns
// towards the hero, who stands on the arena's centre, and the hero's swing at a monster (queued as an
// attack card's block queues it) turns the hero towards that monster: the two figures' animations
// face half a turn of the 16 apart. Once the swing is over the hero faces as it did before.
TEST_F(BattleRulesTest, TheHeroAndAMonsterTurnedTowardsEachOtherFaceEachOther) {
  auto hero = SampleBattle::MakeHero(1);
  Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(RunToHeroTurn(battle));
  DskCharacterObj* figure = Figure(hero.Get());
  ASSERT_NE(figure, nullptr);
  ASSERT_NE(figure->GetInstance(), nullptr);
  DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
  const uint8_t standing = figure->GetInstance()->GetCurrentDir();
  const std::vector<DskMonsterObj*> monsters = battle.LivingMonsters();
  ASSERT_FALSE(monsters.empty());
  for (DskMonsterObj* monster : monsters) {
    SCOPED_TRACE(monster->id);
    ASSERT_NE(monster->GetInstance(), nullptr);
    const uint8_t towardsHero =
        DskDungeonHelpers::DirectionOfVector(figure->x - monster->x, figure->y - monster->y);
    EXPECT_EQ(monster->GetInstance()->GetCurrentDir(), towardsHero);

    DskCardInstance* strike = IntoHand(piles, "wayfarer_strike");
    ASSERT_NE(strike, nullptr);
    Vyr::StrongRef<DskCharacterMeleeAttackController> swing(new DskCharacterMeleeAttackController());
    swing->SetContext(battle.Aim(strike, piles, monster));
    swing->startTime = figure->GetControllersEndTime();
    swing->sourceId = figure->id;
    figure->PushController(swing.Get());
    ASSERT_TRUE(battle.RunUntil(Player::Idle, [&] { return figure->runningController.Get() == swing.Get(); },
                                kMaxFrames));
    EXPECT_EQ(figure->GetInstance()->GetCurrentDir(), FacingTest::Opposite(towardsHero));
    EXPECT_EQ(figure->GetInstance()->GetCurrentDir(), FacingTest::Opposite(monster->GetInstance()->GetCurrentDir()));
    Settle(battle);
    EXPECT_EQ(figure->GetInstance()->GetCurrentDir(), standing);
  }
}

}  // namespace
