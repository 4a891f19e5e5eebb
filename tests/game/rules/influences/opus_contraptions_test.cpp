// The hero-strengthening contraptions: the magnum opus's damage and block scaling with its payment
// each turn, and the mechatronic armour's block for every activation paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/rules/blocks/activate_influence_card_block.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/magnum_opus_influence.h"
#include "game/rules/influences/mechatronic_influence.h"
#include "tests/game/rules/influences/contraption_fixture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// Adds nothing to the contraption fixture and just gives these tests a suite of their own. In both
// tests screws are set as a resource, a phase or a card makes the contraption pay, and the results
// are read from the damage and parameter hooks or from the block controllers queued on the hero.
class OpusContraptionTest : public ContraptionFixture {};

TEST_F(OpusContraptionTest, MagnumOpusScalesTheHerosCardHitsOnMonstersAndItsBlock) {
  DskInfluenceClass* cls = AddContraption("opus", "DskMagnumOpusInfluence", 2, 1);
  std::vector<std::string> order;
  for (ParamObject* param : cls->Params().Members()) order.push_back(param->GetName());
  // An assertion and not an expectation, since the three lookups below would read past the end of
  // a shorter list. Further parameters may follow these three.
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], "Block multiplier");
  EXPECT_EQ(order[1], "Damage multiplier");
  EXPECT_EQ(order[2], "Required Screws");
  Set<ParamObjectFloat>(cls, "Damage multiplier", 1.5f);
  Set<ParamObjectFloat>(cls, "Block multiplier", 0.5f);
  Set<ParamObjectBool>(cls, "Decerase counter on failed activation", true);
  auto* opus = Push<DskMagnumOpusInfluence>("opus");
  EXPECT_FALSE(opus->ShowsCounter());
  StrongRef<DskMonsterObj> monster = AddMonsterAt(100, 0);
  Ally ally = AddAlly("ally");
  DskCardContext allyCard = Context();
  allyCard.character = ally.figure.Get();

  auto damage = [&](const DskCardContext& context, EmwDungObj* target, int32_t amount) {
    return DskInfluenceHooks::ModifyCardDamage(influences, context, target, amount, 0, false, {});
  };
  // The kind number decides whether the value is scaled: below, kind 0 is halved for the hero and
  // kind 3 is left alone.
  auto param = [&](uint8_t kind, EmwDungObj* receiver, int32_t value) {
    return DskInfluenceHooks::GetModifiedParamValue(influences, Context(), kind, receiver, value);
  };
  // Paid for this turn, and again when the screws have run out: the scaling holds either way.
  for (int32_t screws : {1, 0}) {
    SCOPED_TRACE(screws);
    SetResource("screws", screws);
    RunPhase(opus, Phase::PHASE_TURN_START);
    EXPECT_EQ(Resource("screws"), 0);
    // 7 * 1.5 is 10.5 and the fraction is dropped. The block side rounds the same way, 5 * 0.5 =
    // 2.5 giving 2, while a negative value such as -4 is passed on unscaled.
    EXPECT_EQ(damage(Context(), monster.Get(), 7), 10);
    EXPECT_EQ(damage(Context(), figure.Get(), 7), 7);
    EXPECT_EQ(damage(allyCard, monster.Get(), 7), 7);
    EXPECT_EQ(damage(Context(), monster.Get(), 0), 0);
    EXPECT_EQ(param(0, figure.Get(), 5), 2);
    EXPECT_EQ(param(3, figure.Get(), 5), 5);
    EXPECT_EQ(param(0, ally.figure.Get(), 5), 5);
    EXPECT_EQ(param(0, figure.Get(), -4), -4);
  }
  // The round without screws did not lower the counter, even though the parameter for failed
  // activations is set.
  EXPECT_EQ(opus->GetCounter(), 1);

  // Without "Damage multiplier" a hit is left alone, and every hit says what is missing.
  cls->RemoveObject(cls->FindParam<ParamObjectFloat>("Damage multiplier"), DskInfluenceClass::PARAMS);
  // Drops earlier lines so that the count covers the two hits below. It must be 2: the message
  // comes with each hit and not just the first time.
  log->Clear();
  EXPECT_EQ(damage(Context(), monster.Get(), 7), 7);
  EXPECT_EQ(damage(Context(), monster.Get(), 9), 9);
  EXPECT_EQ(std::count_if(log->lines.begin(), log->lines.end(),
                          [](const std::string& line) { return line.find("opus -> Param not found") != line.npos; }),
            2);
}

TEST_F(OpusContraptionTest, MechatronicGrantsBlockForEachActivationPaid) {
  DskInfluenceClass* cls = AddContraption("armour", "DskMechatronicInfluence", 3, 1);
  Set<ParamObjectInt>(cls, "Block amount", 4);
  Set<ParamObjectBool>(cls, "Decerase counter on failed activation", true);
  DskActivateInfluenceCardBlock block;
  struct Case {
    const char* what;
    // What sets the armour off in this case: a phase, a card or a replay. The checks after it are
    // the same for all of them.
    std::function<void(DskMechatronicInfluence*)> run;
    int32_t screws;
    bool decides;  // this peer decides for the hero
    std::vector<int32_t> blocks;
    int32_t counter, screwsLeft;
    int used;  // the armour's use, and one for each screw payment
  };
  // An activation costs one screw and grants a block change of 4. With 2 screws the third
  // activation fails and takes the counter from 3 to 2; with 5 all three succeed and 2 screws are
  // left. The uses are one for the armour plus one per payment, so 3 and 4.
  const Case cases[] = {
      {"resources for two of three grant 8 in two changes",
       [&](DskMechatronicInfluence* armour) { EXPECT_GE(RunPhase(armour, Phase::PHASE_TURN_START), 3); }, 2, true,
       {4, 4}, 2, 0, 3},
      {"enough for all three", [&](DskMechatronicInfluence* armour) { RunPhase(armour, Phase::PHASE_TURN_START); }, 5,
       true, {4, 4, 4}, 3, 2, 4},
      {"other phases do nothing",
       [&](DskMechatronicInfluence* armour) { EXPECT_EQ(RunPhase(armour, Phase::PHASE_HEROES_TURN_END), 1); }, 5, true,
       {}, 3, 5, 0},
      {"a card grants outside the phase", [&](DskMechatronicInfluence*) { block.Execute(Context(), std::nullopt); },
       3, true, {4, 4, 4}, 3, 0, 4},
      {"a peer replays the phase's grant",
       [&](DskMechatronicInfluence* armour) {
         // The record is null, so the replay works without any data from the peer that acted. It
         // pays the screws and grants the block just as the phase does.
         armour->DecodeExecution(nullptr, {Phase::PHASE_TURN_START, battle.Get(), figure->id});
       },
       3, true, {4, 4, 4}, 3, 0, 4},
      {"where another peer decides for the hero, only the presentation plays",
       [&](DskMechatronicInfluence* armour) { RunPhase(armour, Phase::PHASE_TURN_START); }, 3, false, {}, 3, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetResource("screws", c.screws);
    // When this is false the hero is decided elsewhere: no block is queued and no screw is spent
    // here, and the single use is the armour's own.
    figure->authoritative = c.decides;
    auto* armour = Push<DskMechatronicInfluence>("armour");
    TakeUsed();
    c.run(armour);
    EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()), c.blocks);
    EXPECT_EQ(armour->GetCounter(), c.counter);
    EXPECT_EQ(Resource("screws"), c.screwsLeft);
    EXPECT_EQ(TakeUsed(), c.used);
    // The queue, the authority and the armour are all reset, so that the next case starts with an
    // empty queue and a new armour at counter 3.
    figure->queuedControllers.clear();
    figure->authoritative = true;
    armour->MarkForRemoval();
    Frame(0.01f);
  }

  // A counter spent to 0 removes it in the next sweep.
  auto* armour = Push<DskMechatronicInfluence>("armour");
  armour->SetCounter(0);
  Frame(0.01f);
  EXPECT_EQ(HeroGroup()->FindInfluenceByClass("armour"), nullptr);
}

}  // namespace
}  // namespace InfluenceTest
