// The monster damage and speed-up influences, the marker influences and the card damage modifiers.
#include <gtest/gtest.h>

#include "game/rules/board/battle_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/modify_card_damage_influence.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/modify_monster_damage_influence.h"
#include "game/rules/influences/speed_up_monster_actions_influence.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/influences/influence_fixture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;

class ConcreteInfluenceTest : public InfluenceFixture {
 protected:
  template <class P, class V>
  static void Set(DskInfluenceClass* cls, const char* name, V value) {
    P* param = cls->FindParam<P>(name);
    // ASSERT_NE returns from Set only. After a misspelt parameter name the calling test is marked
    // failed but still runs on.
    ASSERT_NE(param, nullptr) << name;
    param->value = value;
  }
};

// Checks the damage arithmetic on a loose instance first, then once more through the hook with an
// instance in the hero's group. The second hero is there to show that damage to a figure the
// influence is not linked to stays as it was.
TEST_F(ConcreteInfluenceTest, MonsterDamageIsAlwaysRaisedOnTheLinkedHero) {
  DskInfluenceClass* cls = AddClass("weakness", "DskModifyMonsterDamageInfluence", 1, 0);
  StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  StrongRef<Hero> otherHero(new Hero("other"));
  StrongRef<DskCharacterObj> other = arena->CreateCharacterObj(otherHero.Get());
  struct Case {
    bool percent, addition;
    int32_t counter;
    int16_t damage, expected;
  };
  // With both switches off the counter is ignored and 10 becomes 11. A counter of -50 percent also
  // gives 11, so the result does not fall below damage plus one. With both on, the percentage
  // comes first: 10 * 1.5 = 15, then + 50 = 65; adding first would give 90. A hit of 0 stays 0.
  const Case cases[] = {
      {false, false, 0, 10, 11}, {true, false, 50, 10, 15}, {true, false, -50, 10, 11},
      {false, true, 3, 7, 10},   {true, true, 50, 10, 65},  {false, false, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << c.addition << " " << c.counter << " " << c.damage);
    // The cases share one class, so both switches are written again in each round.
    Set<ParamObjectBool>(cls, "Use counter as percent multiplier", c.percent);
    Set<ParamObjectBool>(cls, "Use counter as addition", c.addition);
    StrongRef<DskModifyMonsterDamageInfluence> influence = Make<DskModifyMonsterDamageInfluence>("weakness");
    influence->SetCounter(c.counter);
    EXPECT_EQ(influence->ModifyMonsterDamage(monster.Get(), figure.Get(), c.damage), c.expected);
    EXPECT_EQ(influence->ModifyMonsterDamage(monster.Get(), other.Get(), c.damage), c.damage);
  }
  // Through the hook call, from the hero's group.
  Set<ParamObjectBool>(cls, "Use counter as percent multiplier", true);
  Set<ParamObjectBool>(cls, "Use counter as addition", false);
  Push("weakness")->SetCounter(50);
  EXPECT_EQ(DskInfluenceHooks::ModifyMonsterDamage(influences, monster.Get(), figure.Get(), 10), 15);
}

// Follows one chain of monster actions down to its lowest factor and then lets it lapse. The
// influence is pushed with the monster's id, and the lookup helper has to find it from the
// monster.
TEST_F(ConcreteInfluenceTest, AMonstersActionsSpeedUpWithinFourSecondsAndTheChainResets) {
  AddClass(DskSpeedUpMonsterActionsInfluence::kClassName, "DskSpeedUpMonsterActionsInfluence", 0, 1);
  StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  Push(DskSpeedUpMonsterActionsInfluence::kClassName, true, monster->id);
  DskSpeedUpMonsterActionsInfluence* speedUp =
      DskDungeonHelpers::FindSpeedUpMonsterActionsInfluence(arena.Get(), monster.Get());
  ASSERT_NE(speedUp, nullptr);
  EXPECT_FALSE(speedUp->IsShownInBar());
  EXPECT_TRUE(speedUp->IsGlobal());

  arena->battleClock = 10000;
  speedUp->BeginExecute({DskInfluenceInstanceBase::PHASE_MONSTERS_TURN_END, battle.Get(), monster->id});
  // The first two actions run at full factor, then each one takes off 0.2. With n actions already
  // in the chain, n = 4 gives 1 - 0.2 * 3 = 0.4. At n = 6 the sum would reach 0, so the factor
  // stops at 0.001 and stays there.
  const float expected[] = {1.0f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.001f, 0.001f};
  for (float factor : expected) {
    // 1500 ms lies inside the four second window, so the chain keeps growing.
    arena->battleClock += 1500;
    Frame(0.016f);
    // Read before StartAction, which returns the factor of the action it starts and also lengthens
    // the chain.
    EXPECT_NEAR(speedUp->GetSpeedFactor(), factor, 1e-5f);
    EXPECT_NEAR(speedUp->StartAction(), factor, 1e-5f);
  }
  // Four seconds without an action start the chain again.
  arena->battleClock += 4001;
  // The influence notices the gap during this frame. The length is checked before the next
  // StartAction makes the chain grow again.
  Frame(0.016f);
  EXPECT_EQ(speedUp->GetChainLength(), 0);
  EXPECT_FLOAT_EQ(speedUp->StartAction(), 1.0f);
  EXPECT_EQ(DskDungeonHelpers::FindSpeedUpMonsterActionsInfluence(arena.Get(), nullptr), nullptr);
}

TEST_F(ConcreteInfluenceTest, MarkersShowTheirKindAndTheCountingOneStaysWithin16Bits) {
  AddClass("dummy", "DskDummyInfluence");
  AddClass("dummy_global", "DskDummyInfluenceGlobal");
  // Not the behaviour of the line above: the two names differ only in word order, and both are
  // expected to be global without a counter.
  AddClass("placeholder_global", "DskDummyGlobalInfluence");
  AddClass("count", "DskCountingInfluence", 1, 0);
  struct Kind {
    const char* name;
    bool showsCounter, global;
  };
  for (const Kind& kind : {Kind{"dummy", false, false}, Kind{"dummy_global", false, true},
                           Kind{"placeholder_global", false, true}, Kind{"count", true, false}}) {
    SCOPED_TRACE(kind.name);
    StrongRef<DskInfluenceInstanceBase> made = Make(kind.name);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ShowsCounter(), kind.showsCounter);
    EXPECT_EQ(made->IsGlobal(), kind.global);
  }
  StrongRef<DskInfluenceInstanceBase> counting = Make("count");
  // Values out of range are clamped, not wrapped: wrapping would turn 40000 into -25536.
  for (auto [value, stored] : {std::pair{40000, 32767}, std::pair{-40000, -32768}, std::pair{12, 12}}) {
    counting->SetCounter(value);
    EXPECT_EQ(counting->GetCounter(), stored) << value;
  }
}

// Gives the card damage tests two cards with different types and tags, so a filter can let one
// through and stop the other. Damage asks the hook, which takes in the influences pushed so far,
// so a result can combine several modifiers.
class CardDamageTest : public ConcreteInfluenceTest {
 protected:
  void SetUp() override {
    ConcreteInfluenceTest::SetUp();
    attack = AddCard("slash", DskCardClass::TYPE_ATTACK, "blade");
    skill = AddCard("guard", DskCardClass::TYPE_SKILL, "shield");
    otherHero = new Hero("other");
    target = arena->CreateCharacterObj(otherHero.Get());
  }
  DskInfluenceClass* Modifier(const char* name, const char* behaviour, int32_t add, int32_t mul,
                              const char* filter = "") {
    // The class starts its instances at counter 1, so a freshly pushed modifier adds its damage
    // once.
    DskInfluenceClass* cls = AddClass(name, behaviour, 2, 1);
    Set<ParamObjectInt>(cls, "Additional damage", add);
    Set<ParamObjectInt>(cls, "Additional damage multiplier", mul);
    Set<ParamObjectString>(cls, "Tag filter", std::string(filter));
    return cls;
  }
  int32_t Damage(DskCardClass* card, int32_t damage = 5) {
    return DskInfluenceHooks::ModifyCardDamage(influences, Context(card), target.Get(), damage, 0, false, {});
  }
  // The battle screen asks to use a card of the hero.
  void Use(DskCardClass* card) {
    // Goes straight to the influence controller with neither screen nor card instance, so the
    // context alone tells the influences which card was used.
    DskEventPlayCard request(nullptr, nullptr, Context(card), false);
    influences->ProcessEvent(&request);
  }

  DskCardClass* attack = nullptr;
  DskCardClass* skill = nullptr;
  StrongRef<Hero> otherHero;
  StrongRef<DskCharacterObj> target;
};

TEST_F(CardDamageTest, TheBaseAddsPerCounterMultipliesWhenPositiveAndFiltersByTag) {
  Modifier("sharp", "DskModifyCardDamageInfluence", 2, 0, "blade");
  DskInfluenceInstanceBase* sharp = Push("sharp");
  // One counter adds 2, so 5 becomes 7. With counter 3 below it is 5 + 2 * 3 = 11.
  EXPECT_EQ(Damage(attack), 7);
  EXPECT_EQ(Damage(skill), 5);  // filtered out
  sharp->SetCounter(3);
  EXPECT_EQ(Damage(attack), 11);
  // Another hero's card is not this influence's business.
  DskCardContext foreign = Context(attack);
  foreign.character = target.Get();
  EXPECT_EQ(DskInfluenceHooks::ModifyCardDamage(influences, foreign, figure.Get(), 5, 0, false, {}), 5);

  // A counter of 0 adds nothing, but the multiplier still applies while the instance lives.
  Modifier("double", "DskModifyCardDamageInfluence", 1, 2);
  DskInfluenceInstanceBase* twice = Push("double");
  twice->SetCounter(0);
  // The first modifier still has counter 3 and brings 5 to 11; the second adds 1 * 0 and doubles
  // that to 22. Doubling before the addition would give 16.
  EXPECT_EQ(Damage(attack), (5 + 6) * 2);
  // Due for removal, yet it counted above because no frame has run since its counter reached 0.
  EXPECT_TRUE(twice->ShouldBeRemoved(arena.Get()));
  EXPECT_FALSE(twice->ShowsCounter());  // multiplicity 2
}

TEST_F(CardDamageTest, ANonPersistentModifierEndsWithTheHeroesTurn) {
  Modifier("brief", "DskModifyCardDamageInfluence", 1, 1);
  DskInfluenceClass* lasting = Modifier("lasting", "DskModifyCardDamageInfluence", 1, 1);
  Set<ParamObjectBool>(lasting, "Persistent", true);
  DskInfluenceInstanceBase* brief = Push("brief");
  DskInfluenceInstanceBase* kept = Push("lasting");
  // Both instances go through the same phases, so the "Persistent" switch is the only parameter
  // that can explain the different counters afterwards.
  for (auto* influence : {brief, kept}) {
    influence->BeginExecute({DskInfluenceInstanceBase::PHASE_TURN_START, battle.Get(), figure->id});
    EXPECT_TRUE(influence->ExecuteStep({{0, battle.Get(), figure->id}, 0.0f}));
    influence->BeginExecute({DskInfluenceInstanceBase::PHASE_HEROES_TURN_END, battle.Get(), figure->id});
    // The end of turn phase needs a second step: 0.2 s is too short and 0.4 s is enough.
    EXPECT_FALSE(influence->ExecuteStep({{1, battle.Get(), figure->id}, 0.2f}));
    EXPECT_TRUE(influence->ExecuteStep({{1, battle.Get(), figure->id}, 0.2f}));
  }
  EXPECT_EQ(brief->GetCounter(), 0);
  EXPECT_EQ(kept->GetCounter(), 1);
  // The spent instance leaves the group in this frame, not when its counter drops to 0.
  Frame(0.016f);
  ASSERT_EQ(HeroGroup()->Influences().size(), 1u);
  EXPECT_EQ(HeroGroup()->Influences()[0], kept);
}

TEST_F(CardDamageTest, TheKindsMoveTheirCountersByCardUse) {
  Modifier("track", "DskModifyAndTrackCardDamageInfluence", 1, 1, "blade");
  Modifier("track_all", "DskModifyAndTrackCardDamageInfluence", 1, 1);
  DskInfluenceClass* loop = Modifier("loop", "DskModifyCardDamageByTagAndLoopDamageInfluence", 1, 1, "blade");
  Set<ParamObjectInt>(loop, "Damage Limit", 6);
  Modifier("once", "DskModifyCardDamageByTagAndRemoveAfterPlayInfluence", 4, 1, "blade");
  DskInfluenceInstanceBase* track = Push("track");
  DskInfluenceInstanceBase* trackAll = Push("track_all");
  DskInfluenceInstanceBase* looping = Push("loop");
  DskInfluenceInstanceBase* once = Push("once");
  // Starts from 0 rather than the class's 1, so the counts below show a whole loop.
  looping->SetCounter(0);

  std::vector<int32_t> trackCounts, allCounts, loopCounts;
  const std::vector<DskCardClass*> uses = {attack, attack, skill, attack, attack, attack, attack, attack};
  for (DskCardClass* card : uses) {
    Use(card);
    trackCounts.push_back(track->GetCounter());
    allCounts.push_back(trackAll->GetCounter());
    loopCounts.push_back(looping->GetCounter());
  }
  // Each blade card adds one, and the skill in third place sets the count back to 1. The kind
  // without a tag filter counts the skill too and climbs to 9.
  EXPECT_EQ(trackCounts, (std::vector<int32_t>{2, 3, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(allCounts, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9}));
  // The skill leaves this counter at 2. Six is still allowed by the limit, and the seventh attack
  // takes it back to 0.
  EXPECT_EQ(loopCounts, (std::vector<int32_t>{1, 2, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(once->GetCounter(), 0);
  // A counter of 0 is a normal state for the looping kind, while it ends the one that is used up
  // by a play.
  EXPECT_FALSE(looping->ShouldBeRemoved(arena.Get()));
  EXPECT_TRUE(once->ShouldBeRemoved(arena.Get()));
  Frame(0.016f);
  EXPECT_EQ(HeroGroup()->Influences().size(), 3u);
}

TEST_F(CardDamageTest, TypeAndTurnKindsChooseTheirCards) {
  DskInfluenceClass* bySkill = Modifier("skills", "DskModifyCardDamageByTypeInfluence", 2, 1);
  Set<ParamObjectCardType>(bySkill, "Card Type", uint8_t(DskCardClass::TYPE_SKILL));
  Set<ParamObjectBool>(bySkill, "Owner only", true);
  DskInfluenceInstanceBase* skills = Push("skills");
  EXPECT_EQ(Damage(skill), 7);
  EXPECT_EQ(Damage(attack), 5);
  // "Owner only" off: any hero's card counts.
  DskCardContext foreign = Context(skill);
  foreign.character = target.Get();
  EXPECT_EQ(DskInfluenceHooks::ModifyCardDamage(influences, foreign, figure.Get(), 5, 0, false, {}), 5);
  // Changes the class after the instance was pushed. The next hit already follows it, so the
  // switch is read from the class when damage is worked out.
  Set<ParamObjectBool>(bySkill, "Owner only", false);
  EXPECT_EQ(DskInfluenceHooks::ModifyCardDamage(influences, foreign, figure.Get(), 5, 0, false, {}), 7);
  // Without this the skill would still gain 2 and the last check would see 7.
  HeroGroup()->RemoveInfluence(skills);

  DskInfluenceClass* late = Modifier("late", "DskModifyCardDamageByTypeAfterTurnInfluence", 4, 1);
  Set<ParamObjectInt>(late, "Starting Turn", 3);
  Set<ParamObjectBool>(late, "Owner only", true);
  DskInfluenceInstanceBase* after = Push("late");
  // The round is kept by both the battle and the arena, so the two are moved together before each
  // turn start.
  battle->round = 2;
  arena->SetRound(2);
  after->BeginExecute({DskInfluenceInstanceBase::PHASE_TURN_START, battle.Get(), figure->id});
  // The counter follows the round even before the starting turn, but no damage is added until
  // round 3.
  EXPECT_EQ(after->GetCounter(), 2);
  EXPECT_EQ(Damage(attack), 5);
  battle->round = 3;
  arena->SetRound(3);
  after->BeginExecute({DskInfluenceInstanceBase::PHASE_TURN_START, battle.Get(), figure->id});
  EXPECT_EQ(after->GetCounter(), 3);
  // Once per hit, whatever the counter.
  EXPECT_EQ(Damage(attack), 9);
  // No card type was set for this kind, and its default takes the attack but not the skill.
  EXPECT_EQ(Damage(skill), 5);
}

}  // namespace
}  // namespace InfluenceTest
