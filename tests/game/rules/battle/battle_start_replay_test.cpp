// A seeded sample battle of a hero carrying every battle-start artifact behaviour and battle-deck operation, and
// torments with every battle-start and monster modifier: the same seed plays the same battle to the same end with the
// same run log, and another seed plays another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "game/rules/artifacts/battle_deck_add_card_operation.h"
#include "game/rules/artifacts/battle_deck_remove_card_operation.h"
#include "game/rules/artifacts/battle_deck_replace_battle_deck_operation.h"
#include "game/rules/artifacts/battle_deck_replace_card_operation.h"
#include "game/rules/artifacts/modify_battle_deck_behaviour.h"
#include "game/rules/artifacts/influence_push_behaviour.h"
#include "game/rules/artifacts/tinker_behaviour.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/blocks/influence_push_card_block.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/torments/immune_monsters_torment_modifier.h"
#include "game/rules/torments/modify_monsters_endless_modifier.h"
#include "game/rules/torments/modify_monsters_modifier.h"
#include "game/rules/torments/push_influence_torment_modifier.h"
#include "game/rules/torments/exhaust_cards_on_battle_start_torment_modifier.h"
#include "game/rules/torments/limit_block_torment_modifier.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"
#include "game/rules/torments/torment_influences_battle_state.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"
#include "tools/content_builder/dsk_influences.h"

namespace {

using Vyr::StrongRef;
using Vyr::Content::kPaddedShieldInfluence;
using Vyr::Content::kWickBurnInfluence;

constexpr int32_t kMaxFrames = 40000;
constexpr uint32_t kSeed = 20261217;
constexpr uint32_t kOtherSeed = 7;
constexpr const char* kTinkeredCard = "common_cinder";

// What the battle start left once the heroes may first act: the piles by card class, the hero's block limit and
// influences, and every monster with its values and immunities.
struct Opening {
  using Monster = std::tuple<std::string, int32_t, int32_t, int32_t, int32_t, bool, bool>;
  std::vector<std::string> hand, draw, exhaust, voided, influences;
  int32_t maxBlock = 0;
  std::vector<Monster> monsters;
  bool operator==(const Opening&) const = default;
};

struct Replay {
  SampleBattle::Result result;
  Opening opening;
  bool opened = false;
};

class BattleStartReplayTest : public SampleBattle::SampleBattleTest {
 protected:
  void TearDown() override {
    artifacts_.clear();
    torments_.clear();
    SampleBattle::SampleBattleTest::TearDown();
  }

  static DskCardClass* Card(const char* name) { return DskCardManager::Instance()->FindCardClass(name); }
  static DskInfluenceClass* Influence(const char* name) { return DskInfluenceManager::Instance()->FindByName(name); }

  DskArtifactClass* Artifact(const std::string& name, std::vector<DskArtifactBehaviour*> behaviours) {
    StrongRef<DskArtifactClass> cls(new DskArtifactClass(name));
    cls->isVisible = true;
    for (DskArtifactBehaviour* behaviour : behaviours) cls->InsertObject(behaviour, DskArtifactClass::BEHAVIOURS, 1);
    artifacts_.push_back(cls);
    return cls.Get();
  }
  DskTormentClass* Torment(const std::string& name, std::vector<DskTormentModifier*> modifiers) {
    StrongRef<DskTormentClass> cls(new DskTormentClass(name));
    cls->hasParam = true;
    for (DskTormentModifier* modifier : modifiers) cls->InsertObject(modifier, DskTormentClass::MODIFIERS, 1);
    torments_.push_back(cls);
    return cls.Get();
  }

  // The artifact and torment classes, made once per test and given to every hero the test makes.
  void MakeClasses() {
    // The tinkered card gives padded shield with the counter of setting 8 (1), from a block among its play effects.
    auto* tinkered = new DskInfluencePushCardBlock("tinkered_shield");
    tinkered->influence = kPaddedShieldInfluence;
    tinkered->useDefaultCounter = false;
    tinkered->count = 8;
    ASSERT_NE(Card(kTinkeredCard), nullptr);
    Card(kTinkeredCard)->InsertObject(tinkered, DskCardClass::ON_PLAY, 1);

    auto* push = new DskInfluencePushBehaviour("padded_start");
    push->InsertObject(Influence(kPaddedShieldInfluence), DskInfluencePushBehaviour::INFLUENCES, 1);
    push->overrideDefaultCounter = true;
    push->counter = 2;
    // On a floor without a boss fight this one gives nothing.
    auto* bossOnly = new DskInfluencePushBehaviour("boss_burn");
    bossOnly->InsertObject(Influence(kWickBurnInfluence), DskInfluencePushBehaviour::INFLUENCES, 1);
    bossOnly->activeFilter = DskInfluencePushBehaviour::ACTIVE_OWN_BOSS;
    vest_ = Artifact("replay_vest", {push, bossOnly});
    cog_ = Artifact("replay_cog", {new DskTinkerBehaviour("tinkered")});

    // A new battle deck, then cards added, taken out and swapped on it.
    auto* orders = new DskBattleDeckReplaceBattleDeckOperation("orders");
    for (const char* card :
         {"wayfarer_strike", "wayfarer_strike", "wayfarer_strike", "wayfarer_strike", "wayfarer_shutter",
          "wayfarer_shutter", "wayfarer_shutter", "wayfarer_wick_flare", "common_bonfire", "common_quick_step"})
      orders->InsertObject(Card(card), DskBattleDeckReplaceBattleDeckOperation::NEW_DECK, 1);
    auto* add = new DskBattleDeckAddCardOperation("add");
    add->InsertObject(Card("wayfarer_strike_honed"), DskBattleDeckAddCardOperation::CARD, 1);
    add->count = 2;
    auto* deck = new DskModifyBattleDeckBehaviour("orders_and_honed");
    deck->InsertObject(orders, DskModifyBattleDeckBehaviour::OPERATIONS, 1);
    deck->InsertObject(add, DskModifyBattleDeckBehaviour::OPERATIONS, 1);
    orders_ = Artifact("replay_orders", {deck});
    auto* remove = new DskBattleDeckRemoveCardOperation("remove");
    remove->InsertObject(Card("wayfarer_shutter"), DskBattleDeckRemoveCardOperation::CARD, 1);
    remove->count = 2;
    auto* replace = new DskBattleDeckReplaceCardOperation("replace");
    replace->InsertObject(Card("wayfarer_strike"), DskBattleDeckReplaceCardOperation::CARD_TO_REPLACE, 1);
    replace->InsertObject(Card("wayfarer_strike_honed"), DskBattleDeckReplaceCardOperation::REPLACEMENT_CARD, 1);
    auto* trim = new DskModifyBattleDeckBehaviour("trim");
    trim->InsertObject(remove, DskModifyBattleDeckBehaviour::OPERATIONS, 1);
    trim->InsertObject(replace, DskModifyBattleDeckBehaviour::OPERATIONS, 1);
    trim_ = Artifact("replay_trim", {trim});

    exhaust_ = Torment("replay_exhaust", {new DskExhaustCardsOnBattleStartTormentModifier("exhaust")});
    limit_ = Torment("replay_limit", {new DskLimitBlockTormentModifier("limit")});
    auto* burn = new DskPushInfluenceTormentModifier("burn");
    burn->influence = kWickBurnInfluence;
    burn->useDefaultCounter = false;
    burn_ = Torment("replay_burn", {burn});
    health_ = Torment("replay_health", {new DskModifyMonstersModifier("health")});
    auto* strength = new DskModifyMonstersModifier("strength");
    strength->param = DskModifyMonstersModifier::PARAM_STRENGTH;
    strength->useTormentParam = false;
    strength->percentChange = 100;
    auto* block = new DskModifyMonstersModifier("block");
    block->param = DskModifyMonstersModifier::PARAM_BLOCK;
    auto* endless = new DskModifyMonstersEndlessModifier("endless_health");
    endless->absoluteChange = 2;
    strength_ = Torment("replay_strength_and_block", {strength, block, endless});
    immune_ = Torment("replay_immune", {new DskImmuneMonstersTormentModifier("immune")});
  }

  // The sample hero on floor 1 with the artifacts, in that order, and the torments.
  StrongRef<DskCharacterInstanceSingle> MakeHero() {
    StrongRef<DskCharacterInstanceSingle> hero = SampleBattle::MakeHero(1);
    for (DskArtifactClass* cls : {vest_, orders_, trim_, cog_}) {
      StrongRef<DskArtifactInstance> artifact(
          new DskArtifactInstance(cls, int16_t(hero->GenerateArtifactInstanceId())));
      if (cls == cog_) artifact->SetParameter(kTinkeredCard);
      hero->InsertObject(artifact.Get(), DskRunHooks::kArtifactsGroup, 1);
    }
    const std::pair<DskTormentClass*, int32_t> torments[] = {{exhaust_, 3}, {limit_, 6},    {burn_, 3},
                                                             {health_, 50}, {strength_, 3}, {immune_, 50}};
    int16_t id = 0;
    for (const auto& [cls, param] : torments)
      hero->InsertObject(new DskTormentInstance(cls, ++id, param, true), DskCharacterInstanceBase::TORMENTS, 1);
    return hero;
  }

  static std::vector<std::string> Names(const std::vector<DskCardInstance*>& cards) {
    std::vector<std::string> names;
    for (DskCardInstance* card : cards) names.push_back(card->GetCardClass()->GetName());
    return names;
  }

  static Opening Open(SampleBattle::Battle& battle, DskCharacterInstanceSingle* hero) {
    Opening opening;
    DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
    opening.hand = Names(piles->Pile(PILE_HAND));
    opening.draw = Names(piles->Pile(PILE_DRAW));
    opening.exhaust = Names(piles->Pile(PILE_EXHAUST));
    opening.voided = Names(piles->Pile(PILE_VOID));
    opening.maxBlock = piles->maxBlock;
    for (DskInfluenceGroup* group : battle.Controller()->GetInfluenceController()->Groups().Members())
      for (DskInfluenceInstanceBase* influence : group->Influences())
        opening.influences.push_back(group->GetName() + ":" + influence->GetInfluenceClassName() + "x" +
                                     std::to_string(influence->GetCounter()));
    for (DskMonsterObj* monster : battle.LivingMonsters())
      opening.monsters.emplace_back(monster->GetMonsterClass()->GetName(), monster->maxHitPoints, monster->hitPoints,
                                    monster->strength, monster->block, monster->stunImmune, monster->freezeImmune);
    return opening;
  }

  // One battle of a new hero, played by the player who plays every card.
  Replay Play(uint32_t seed) {
    StrongRef<DskCharacterInstanceSingle> hero = MakeHero();
    SampleBattle::Battle battle(hero.Get(), seed);
    Replay replay;
    // The player acts only on the heroes' turn: waiting idle for it plays the same frames.
    replay.opened = battle.RunUntil(
        SampleBattle::Player::Idle, [&] { return battle.IsHeroTurn(); }, kMaxFrames);
    if (replay.opened) replay.opening = Open(battle, hero.Get());
    replay.result = battle.Run(SampleBattle::Player::PlayEveryCard, kMaxFrames);
    return replay;
  }

  DskArtifactClass *vest_ = nullptr, *cog_ = nullptr, *orders_ = nullptr, *trim_ = nullptr;
  DskTormentClass *exhaust_ = nullptr, *limit_ = nullptr, *burn_ = nullptr, *health_ = nullptr, *strength_ = nullptr,
                  *immune_ = nullptr;

 private:
  std::vector<StrongRef<DskArtifactClass>> artifacts_;
  std::vector<StrongRef<DskTormentClass>> torments_;
};

TEST_F(BattleStartReplayTest, TheSameSeedRepeatsTheBattleAndItsRunLogAndAnotherSeedDoesNot) {
  ASSERT_NO_FATAL_FAILURE(MakeClasses());
  // The first battle also loads the tileset, which stays loaded for the battles after it: its log is not compared.
  const Replay other = Play(kOtherSeed);
  const Replay first = Play(kSeed);
  const Replay second = Play(kSeed);

  ASSERT_EQ(first.result.endState, "DskEndBattleState") << "after " << first.result.frames << " frames";
  ASSERT_TRUE(first.opened);
  // Every class took part: the deck was replaced, added to, trimmed and changed; cards exhausted; the block limited;
  // the influences of the artifacts and the torment pushed; the monsters made stronger.
  const Opening& opening = first.opening;
  EXPECT_EQ(opening.exhaust.size(), 3u);
  EXPECT_EQ(opening.maxBlock, 6);
  EXPECT_EQ(opening.hand.size() + opening.draw.size() + opening.exhaust.size(), 10u);
  std::vector<std::string> battleDeck = opening.hand;
  battleDeck.insert(battleDeck.end(), opening.draw.begin(), opening.draw.end());
  battleDeck.insert(battleDeck.end(), opening.exhaust.begin(), opening.exhaust.end());
  auto count = [&](const char* name) { return std::count(battleDeck.begin(), battleDeck.end(), name); };
  EXPECT_EQ(count("wayfarer_strike"), 3);
  EXPECT_EQ(count("wayfarer_strike_honed"), 3);
  EXPECT_EQ(count("wayfarer_shutter"), 1);
  // The bonfire is the rarest card: exhausting takes it first.
  EXPECT_EQ(count("common_bonfire"), 1);
  EXPECT_EQ(std::count(opening.exhaust.begin(), opening.exhaust.end(), "common_bonfire"), 1);
  // The run deck went to the void pile, then two shutters and the swapped strike.
  EXPECT_EQ(opening.voided.size(), 13u);
  // The vest's shield (counter 2) and the tinkered one (counter 1) merge; the torment's burn has the torment's
  // parameter for its counter; the boss-only burn stays away on a regular floor.
  const std::string shield = std::string("hero:") + kPaddedShieldInfluence,
                    burn = std::string("hero:") + kWickBurnInfluence;
  EXPECT_EQ(opening.influences, (std::vector<std::string>{shield + "x3", burn + "x3"}));
  ASSERT_FALSE(opening.monsters.empty());
  for (const auto& [name, maxHP, hp, strength, block, stunImmune, freezeImmune] : opening.monsters) {
    const DskMonsterClass* cls = DskMonsterManager::Instance()->FindByName(name.c_str());
    ASSERT_NE(cls, nullptr) << name;
    // Half again its health, and 2 more from the endless modifier's absolute change below floor 13.
    EXPECT_EQ(maxHP, cls->maxHp + int32_t(std::floor(float(cls->maxHp) / 100.0f * 50.0f)) + 2) << name;
    EXPECT_EQ(block, 3) << name;
    EXPECT_GT(strength, 0) << name;
  }
  const auto immune = [](const Opening& o) {
    size_t n = 0;
    for (const Opening::Monster& m : o.monsters) n += std::get<5>(m) + std::get<6>(m);
    return n;
  };
  EXPECT_GT(immune(first.opening) + immune(other.opening), 0u);

  EXPECT_EQ(first.result.endKind, second.result.endKind);
  EXPECT_EQ(first.result.frames, second.result.frames);
  EXPECT_EQ(first.result.rounds, second.result.rounds);
  EXPECT_EQ(first.result.heroHP, second.result.heroHP);
  EXPECT_EQ(first.result.runLog, second.result.runLog);
  EXPECT_EQ(first.result.states, second.result.states);
  EXPECT_EQ(SampleBattle::FirstDifference(first.result.log, second.result.log), "");
  EXPECT_TRUE(second.opened);
  EXPECT_TRUE(first.opening == second.opening);

  // Another seed draws another arena and other cards: the battle opens otherwise.
  ASSERT_EQ(other.result.endState, "DskEndBattleState");
  ASSERT_TRUE(other.opened);
  EXPECT_FALSE(other.opening == first.opening);
}

}  // namespace
