// How many 0.1 s steps each kind holds a phase for: the presentation wait a kind sets when it acts,
// the wait some kinds start with before their first execution, and the kinds that never wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/rules/influences/turn_rule_fixture.h"

namespace InfluenceTest {
namespace {

using Phase = DskInfluenceInstanceBase::Phase;

class PresentationWaitTest : public TurnRuleFixture {};

TEST_F(PresentationWaitTest, EachKindHoldsEachPhaseForItsPresentation) {
  struct Run {
    int32_t phase;
    int steps;
  };
  struct Case {
    const char* kind;
    int32_t counter;
    // An integer parameter the kind needs to act, if any.
    const char* param;
    int32_t value;
    std::vector<Run> runs;
  };
  const Case cases[] = {
      // Waits a second before its first turn start, then only in turn starts.
      {"DskStoneMaskInfluence",
       1,
       nullptr,
       0,
       {{Phase::PHASE_HEROES_TURN_END, 10},
        {Phase::PHASE_MONSTERS_TURN_END, 1},
        {Phase::PHASE_TURN_START, 4},
        {Phase::PHASE_HEROES_TURN_END, 1}}},
      // Every execution starts from no wait; the granting phase shows the grant.
      {"DskModifyBlockInfluence",
       2,
       "Change",
       3,
       {{Phase::PHASE_HEROES_TURN_END, 1}, {Phase::PHASE_TURN_START, 4}, {Phase::PHASE_MONSTERS_TURN_END, 1}}},
      // Inherits the first second, but only its turn start sets the wait again.
      {"DskOrigamiCraneInfluence",
       5,
       nullptr,
       0,
       {{Phase::PHASE_HEROES_TURN_END, 10}, {Phase::PHASE_TURN_START, 4}, {Phase::PHASE_HEROES_TURN_END, 1}}},
      {"DskKeepCardsInfluence", 3, nullptr, 0, {{Phase::PHASE_TURN_START, 1}, {Phase::PHASE_HEROES_TURN_END, 4}}},
      {"DskModifyCardDamageInfluence", 2, nullptr, 0, {{Phase::PHASE_TURN_START, 1}, {Phase::PHASE_HEROES_TURN_END, 4}}},
      // A kind without a presentation is done at its first step in every phase.
      {"DskStickyFingersInfluence",
       1,
       nullptr,
       0,
       {{Phase::PHASE_TURN_START, 1}, {Phase::PHASE_HEROES_TURN_END, 1}, {Phase::PHASE_MONSTERS_TURN_END, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string name = std::string("wait ") + c.kind;
    DskInfluenceClass* cls = AddClass(name, c.kind, 1, c.counter);
    if (c.param) Set<ParamObjectInt>(cls, c.param, c.value);
    DskInfluenceInstanceBase* influence = Push(name);
    ASSERT_NE(influence, nullptr);
    for (size_t i = 0; i < c.runs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(RunPhase(influence, c.runs[i].phase), c.runs[i].steps);
    }
  }
}

}  // namespace
}  // namespace InfluenceTest
