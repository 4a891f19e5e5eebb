// The block grants: a change per counter, the tavern sign's attackers, the turn-end grants of the
// tilted cairn and the origami crane, a grant every few tagged plays, and block kept over the turn.
#include <gtest/gtest.h>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/influences/block_on_subsequent_card_play_influence.h"
#include "game/rules/influences/modify_block_influence.h"
#include "game/rules/influences/origami_crane_influence.h"
#include "game/rules/influences/tavern_sign_influence.h"
#include "game/rules/influences/tilted_cairn_influence.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_action_block.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

class BlockInfluenceTest : public TurnRuleFixture {
 protected:
  std::vector<int32_t> Blocks(DskMultiplayerObj* target) { return Queued<DskCharacterBlockController>(target); }
  void ClearQueues() {
    for (DskCharacterObj* each : arena->GetCharacters()) each->queuedControllers.clear();
  }
  // The owner effect plays on the hero figure.
  RecordingEffect* AddOwnerEffect(DskInfluenceClass* cls) {
    auto* effect = new RecordingEffect("glint");
    cls->InsertObject(effect, DskInfluenceClass::EFFECTS_ON_OWNER, 1);
    return effect;
  }
  void UseCard(DskCardClass* card) {
    DskEventPlayCard use(nullptr, nullptr, Context(card), false);
    influences->ProcessEvent(&use);
  }
  void PlayCard(DskCardClass* card) {
    DskEventCardPlayed played(nullptr, Context(card));
    influences->ProcessEvent(&played);
  }
};

TEST_F(BlockInfluenceTest, GrantsFollowChangeCounterAttackersAndCardUse) {
  // A plain grant is "Change" x counter at the turn start; 0 grants nothing and plays nothing.
  DskInfluenceClass* plain = AddClass("bulwark", "DskModifyBlockInfluence", 2, 3);
  RecordingEffect* glint = AddOwnerEffect(plain);
  struct ChangeCase {
    int32_t change;
    std::vector<int32_t> blocks;
    int used;
  };
  const ChangeCase changes[] = {{0, {}, 0}, {2, {6}, 1}, {-1, {-3}, 1}};
  for (const ChangeCase& c : changes) {
    SCOPED_TRACE(c.change);
    Set<ParamObjectInt>(plain, "Change", c.change);
    auto* bulwark = Push<DskModifyBlockInfluence>("bulwark");
    TakeUsed();
    glint->spawns.clear();
    RunPhase(bulwark, Phase::PHASE_HEROES_TURN_END);
    EXPECT_TRUE(Blocks(figure.Get()).empty());
    RunPhase(bulwark, Phase::PHASE_TURN_START);
    EXPECT_EQ(Blocks(figure.Get()), c.blocks);
    EXPECT_EQ(TakeUsed(), c.used);
    EXPECT_EQ(glint->spawns.size(), size_t(c.used));
    ClearQueues();
    bulwark->MarkForRemoval();
    Frame(0.01f);
  }

  // The tavern sign counts the monsters of the hero's sector that intend to attack; with none it
  // grants 0 but still shows its effects and its use.
  DskInfluenceClass* sign = AddClass("sign", "DskTavernSignInfluence", 1, 2);
  Set<ParamObjectInt>(sign, "Change", 3);
  RecordingEffect* signGlint = AddOwnerEffect(sign);
  auto* tavern = Push<DskTavernSignInfluence>("sign");
  StrongRef<DskMonsterObj> idle = AddMonster(50, 0);
  idle->SetIntent(new DskMonsterActionBlock("guard"));
  struct SignCase {
    int attackers;
    std::vector<int32_t> blocks;
  };
  const SignCase signs[] = {{0, {}}, {1, {6}}, {2, {12}}};
  std::vector<StrongRef<DskMonsterObj>> attackers;
  for (const SignCase& c : signs) {
    SCOPED_TRACE(c.attackers);
    while (int(attackers.size()) < c.attackers) {
      attackers.push_back(AddMonster(80.0f * float(attackers.size() + 1), 40));
      attackers.back()->SetIntent(new DskMonsterAttackAction("strike"));
    }
    TakeUsed();
    signGlint->spawns.clear();
    RunPhase(tavern, Phase::PHASE_TURN_START);
    EXPECT_EQ(Blocks(figure.Get()), c.blocks);
    EXPECT_EQ(TakeUsed(), 1);
    EXPECT_EQ(signGlint->spawns, std::vector<std::string>{"on " + std::to_string(figure->id)});
    ClearQueues();
  }
  tavern->MarkForRemoval();

  // The tilted cairn grants at the end of a heroes' turn in which no skill was used.
  DskInfluenceClass* cairn = AddClass("cairn", "DskTiltedCairnInfluence", 1, 2);
  Set<ParamObjectInt>(cairn, "Change", 4);
  Set<ParamObjectCardType>(cairn, "Card Type", 1);
  auto* tilted = Push<DskTiltedCairnInfluence>("cairn");
  DskCardClass* skill = AddCard("parry", 1, "");
  DskCardClass* attack = AddCard("slash", 0, "");
  struct TurnCase {
    std::vector<DskCardClass*> used;
    std::vector<int32_t> blocks;
  };
  const TurnCase turns[] = {{{skill}, {}}, {{attack, attack}, {8}}, {{attack, skill}, {}}, {{}, {8}}};
  for (const TurnCase& c : turns) {
    RunPhase(tilted, Phase::PHASE_TURN_START);
    for (DskCardClass* card : c.used) UseCard(card);
    // Cards used after the turn's end change nothing until the next turn starts.
    RunPhase(tilted, Phase::PHASE_HEROES_TURN_END);
    EXPECT_EQ(Blocks(figure.Get()), c.blocks) << c.used.size();
    EXPECT_TRUE(tilted->IsCardTypeUsed());
    UseCard(attack);
    RunPhase(tilted, Phase::PHASE_MONSTERS_TURN_END);
    ClearQueues();
  }
  tilted->MarkForRemoval();
  Frame(0.01f);

  // The origami crane gives every living hero the counter as block when its owner used no skill.
  DskInfluenceClass* crane = AddClass("crane", "DskOrigamiCraneInfluence", 1, 5);
  Set<ParamObjectCardType>(crane, "Card Type", 1);
  auto* origami = Push<DskOrigamiCraneInfluence>("crane");
  Ally ally = AddAlly("ally");
  Ally fallen = AddAlly("fallen", 0);
  fallen.figure->state = DskCharacterObj::STATE_DEAD;
  RunPhase(origami, Phase::PHASE_TURN_START);
  RunPhase(origami, Phase::PHASE_HEROES_TURN_END);
  EXPECT_EQ(Blocks(figure.Get()), std::vector<int32_t>{5});
  EXPECT_EQ(Blocks(ally.figure.Get()), std::vector<int32_t>{5});
  EXPECT_TRUE(Blocks(fallen.figure.Get()).empty());
  ClearQueues();
  RunPhase(origami, Phase::PHASE_TURN_START);
  UseCard(skill);
  RunPhase(origami, Phase::PHASE_HEROES_TURN_END);
  EXPECT_TRUE(Blocks(figure.Get()).empty());
  EXPECT_TRUE(Blocks(ally.figure.Get()).empty());
  // A peer that replays the turn's end reads whether the card type was used.
  Vyr::VectorFile record;
  origami->EncodeExecution(&record, {Phase::PHASE_HEROES_TURN_END, battle.Get(), figure->id});
  EXPECT_EQ(record.Bytes(), std::vector<uint8_t>{1});
}

TEST_F(BlockInfluenceTest, EveryThirdTaggedPlayGivesBlockAndTheCountRestartsEachTurn) {
  DskInfluenceClass* drill = AddClass("drill", "DskBlockOnSubsequentCardPlayInfluence", 1, 1);
  Set<ParamObjectString>(drill, "Card tag", "bolt");
  Set<ParamObjectInt>(drill, "Card play count", 3);
  Set<ParamObjectInt>(drill, "Block value", 4);
  DskCardClass* bolt = AddCard("zap", 0, "bolt,spark");
  DskCardClass* other = AddCard("poke", 0, "spark");
  auto* counted = Push<DskBlockOnSubsequentCardPlayInfluence>("drill");
  EXPECT_EQ(counted->GetCounter(), 3);
  RunPhase(counted, Phase::PHASE_TURN_START);
  EXPECT_EQ(counted->GetArmed(), 1);
  struct Play {
    DskCardClass* card;
    int32_t counter;
    size_t blocks;
  };
  const Play plays[] = {{bolt, 2, 0},  {other, 2, 0}, {bolt, 1, 0}, {bolt, 3, 1},
                        {bolt, 2, 1},  {bolt, 1, 1},  {bolt, 3, 2}};
  for (const Play& p : plays) {
    PlayCard(p.card);
    EXPECT_EQ(counted->GetCounter(), p.counter);
    EXPECT_EQ(Blocks(figure.Get()).size(), p.blocks);
  }
  EXPECT_EQ(Blocks(figure.Get()), (std::vector<int32_t>{4, 4}));
  // Two plays, then a new turn: the count starts again from "Card play count".
  PlayCard(bolt);
  PlayCard(bolt);
  RunPhase(counted, Phase::PHASE_MONSTERS_TURN_END);
  EXPECT_EQ(counted->GetArmed(), 0);
  RunPhase(counted, Phase::PHASE_TURN_START);
  PlayCard(bolt);
  EXPECT_EQ(counted->GetCounter(), 2);
  EXPECT_EQ(Blocks(figure.Get()).size(), 2u);
  // The armed flag travels after the base record.
  Vyr::VectorFile record;
  ASSERT_TRUE(counted->EncodeState(&record));
  StrongRef<DskBlockOnSubsequentCardPlayInfluence> copy = Make<DskBlockOnSubsequentCardPlayInfluence>("drill");
  record.Seek(0, Vyr::File::SEEK_FROM_START);
  ASSERT_TRUE(copy->DecodeState(&record));
  EXPECT_EQ(copy->GetArmed(), 1);
  EXPECT_EQ(copy->GetCounter(), 2);

  // Without a tag no play counts.
  Set<ParamObjectString>(drill, "Card tag", "");
  PlayCard(bolt);
  EXPECT_EQ(counted->GetCounter(), 2);
}

TEST_F(BlockInfluenceTest, TaggedPlayCounterLightsUpWhileTheOwnerDragsACardThatCounts) {
  DskInfluenceClass* drill = AddClass("drill", "DskBlockOnSubsequentCardPlayInfluence", 1, 1);
  Set<ParamObjectString>(drill, "Card tag", "bolt");
  DskCardClass* bolt = AddCard("zap", 0, "bolt");
  DskCardClass* other = AddCard("poke", 0, "spark");
  auto* counted = Push<DskBlockOnSubsequentCardPlayInfluence>("drill");
  Ally ally = AddAlly("ally");
  struct Drag {
    DskCardClass* card;
    DskCharacterObj* by;
    bool lit;
  };
  const Drag drags[] = {{bolt, figure.Get(), true}, {other, figure.Get(), false}, {bolt, ally.figure.Get(), false}};
  for (const Drag& d : drags) {
    DskCardInstance* card = AddCardTo(d.card, 0, 40);
    DskCardContext context = Context(d.card);
    context.character = d.by;
    DskEventCardDragBegin begin(nullptr, card, context);
    influences->ProcessEvent(&begin);
    counted->Tick(battle.Get());
    EXPECT_EQ(counted->GetActive(), d.lit) << d.card->GetName();
    DskEventCardDragEnd end(nullptr, card);
    influences->ProcessEvent(&end);
    counted->Tick(battle.Get());
    EXPECT_FALSE(counted->GetActive());
  }
}

// The one-turn grant gives "Change" x counter at its turn start, then spends its counter and leaves;
// the phases before its turn start leave it waiting, and a grant of nothing still leaves after its
// turn start.
TEST_F(BlockInfluenceTest, AOneTurnGrantGivesItsBlockOnceAndLeaves) {
  DskInfluenceClass* once = AddClass("once", "DskModifyBlockForOneTurnInfluence", 1, 2);
  struct Case {
    int32_t change;
    std::vector<int32_t> first;
  } cases[] = {{3, {6}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Set<ParamObjectInt>(once, "Change", c.change);
    auto* grant = Push("once");
    for (int32_t before : {Phase::PHASE_HEROES_TURN_END, Phase::PHASE_MONSTERS_TURN_END}) {
      RunPhase(grant, before);
      EXPECT_TRUE(Blocks(figure.Get()).empty()) << "only at the turn start";
      EXPECT_EQ(grant->GetCounter(), 2) << "still to grant after phase " << before;
    }
    RunPhase(grant, Phase::PHASE_TURN_START);
    EXPECT_EQ(Blocks(figure.Get()), c.first);
    EXPECT_EQ(grant->GetCounter(), 0);
    Frame(0.01f);
    EXPECT_TRUE(influences->FindCharacterInfluence("once", figure->id) == nullptr) << "it left";
    ClearQueues();
  }
}

TEST_F(BlockInfluenceTest, BlockIsKeptOnlyForTheLivingOwner) {
  AddClass("keep", "DskKeepBlockInfluence", 1, 1);
  DskInfluenceClass* both = AddClass("keep_and_grant", "DskKeepAndModifyBlockInfluence", 1, 1);
  Set<ParamObjectInt>(both, "Change", 2);
  Ally ally = AddAlly("ally");
  for (const char* name : {"keep", "keep_and_grant"}) {
    SCOPED_TRACE(name);
    DskInfluenceInstanceBase* keeper = Push(name);
    EXPECT_TRUE(DskInfluenceHooks::KeepsBlock(influences, figure.Get()));
    EXPECT_FALSE(DskInfluenceHooks::KeepsBlock(influences, ally.figure.Get()));
    figure->state = DskCharacterObj::STATE_DEAD;
    EXPECT_FALSE(DskInfluenceHooks::KeepsBlock(influences, figure.Get()));
    figure->state = DskCharacterObj::STATE_IDLE;
    keeper->MarkForRemoval();
    Frame(0.01f);
  }
}

}  // namespace
}  // namespace InfluenceTest
