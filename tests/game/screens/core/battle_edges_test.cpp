// The edges from the battle up to the screens around it, the analytics and the navigator: bound by
// the game's start-up binding, answering nothing while the screens are absent, and reported when
// unbound.
#include "game/rules/edges/battle_edges.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/rules/battle/battle_helpers.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/rules/edges/game_edges.h"
#include "tests/support/fresh_root.h"

namespace {

// Keeps the names in the order given. The test `rfind(prefix, 0) == 0` matches only at position 0,
// so "battle: analytics" stays and a name with "battle: " further in is dropped. The navigator's
// edge is let through by its full name.
std::vector<std::string> BattleEdgesOf(const std::vector<std::string>& names) {
  std::vector<std::string> battle;
  for (const std::string& name : names)
    if (name.rfind("battle: ", 0) == 0 || name == "game: navigator") battle.push_back(name);
  return battle;
}

class BattleEdgesTest : public VyrTest::FreshRootTest {
 protected:
  // The navigator goes first, so the next test starts without one. Rebinding then restores the
  // edges a test has set to null, before the base class tears down.
  void TearDown() override {
    navigator.Reset();
    DskGameLayer::BindRulesEdges();
    FreshRootTest::TearDown();
  }
  // Empty except in the test that creates one; the others rely on no navigator running.
  Vyr::StrongRef<DskGUINavigator> navigator;
};

TEST_F(BattleEdgesTest, TheGameBindsEveryEdgeOfTheBattle) {
  DskGameLayer::Bind();
  // An empty list would also result if no such edge were registered at all; the comparison of
  // names below rules that out.
  EXPECT_EQ(BattleEdgesOf(Vyr::Edges::UnboundRequired()), std::vector<std::string>{});
  // Vectors compare by count and order, so an added, renamed or reordered battle edge fails here.
  const std::vector<std::string> expected = {"battle: analytics",
                                             "battle: fast monster turn setting",
                                             "battle: screens around the battle",
                                             "battle: the end into the run",
                                             "battle: the forced starting cards",
                                             "battle: the single-player placements",
                                             "battle: the start's artifact conversion",
                                             "game: navigator"};
  EXPECT_EQ(BattleEdgesOf(Vyr::Edges::Names()), expected);
}

TEST_F(BattleEdgesTest, WithoutTheScreensTheEdgesAnswerNothing) {
  DskGameLayer::BindRulesEdges();
  IDskBattleShell* shell = GetDskBattleEdges().Shell.Get();
  // The edge is bound although no screen exists: the null answers below come from the bound
  // object, not from a missing one.
  ASSERT_NE(shell, nullptr);
  EXPECT_FALSE(DskBattleHelpers::QueueFullTutorial(DskBattleHelpers::kBattleTutorial)) << "no common screen";
  EXPECT_FALSE(shell->ReenableArtifacts(nullptr));
  // Returns nothing to check; the test only needs the call to come back without any screen.
  shell->RefreshRunBottomBar();
  EXPECT_FALSE(shell->StaysAtItsEnd(nullptr)) << "no runner";
  shell->RemoveBattleScreens();
  IDskNavigator* edge = GetDskGameEdges().Navigator.Get();
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->GetCurrentScreen(), std::nullopt);
  bool switched = false;
  edge->QueueTransition(SCREEN_BATTLE_SINGLE, SCREEN_BATTLE_REWARD, [&] { switched = true; });
  // With no navigator the transition's callback is not run on the spot either.
  EXPECT_FALSE(switched);
  EXPECT_FALSE(log->Contains("Launcher edge not bound"));
}

TEST_F(BattleEdgesTest, TheNavigatorEdgeQueuesTheStandardTransitionOfTheRunningNavigator) {
  DskGameLayer::BindRulesEdges();
  // Created after the binding, so the edge has to reach a navigator that did not exist when it was
  // bound.
  navigator = new DskGUINavigator("navigator");
  IDskNavigator* edge = GetDskGameEdges().Navigator.Get();
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->GetCurrentScreen(), std::optional<DskScreenId>(SCREEN_LAUNCHER));
  edge->QueueTransition(SCREEN_BATTLE_SINGLE, SCREEN_BATTLE_REWARD, [] {});
  // Exactly one also shows that the new navigator had queued nothing of its own; the assertion
  // guards the read of entry 0.
  ASSERT_EQ(navigator->GetQueuedCount(), 1u);
  auto* queued = Vyr::Cast<DskGUIScreenTransition>(navigator->GetQueued(0));
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->GetFromScreen(), SCREEN_BATTLE_SINGLE);
  EXPECT_EQ(queued->GetToScreen(), SCREEN_BATTLE_REWARD);
  EXPECT_TRUE(static_cast<bool>(queued->onSwitch));
  // The standard fade: an overlay, unless the settings skip fades.
  DskGUIScreenTransition standard(SCREEN_BATTLE_SINGLE, SCREEN_BATTLE_REWARD);
  // Comparing with a freshly made fade keeps the test independent of the fade settings in force.
  standard.SetStandardFade();
  EXPECT_EQ(queued->fade, standard.fade);
  EXPECT_EQ(queued->fadeOutTime, standard.fadeOutTime);
}

TEST_F(BattleEdgesTest, AnUnboundEdgeIsListedAndItsCallIsAnErrorLine) {
  DskGameLayer::BindRulesEdges();
  GetDskBattleEdges().Shell.Bind(nullptr);
  EXPECT_EQ(BattleEdgesOf(Vyr::Edges::UnboundRequired()),
            std::vector<std::string>{"battle: screens around the battle"});
  EXPECT_FALSE(DskBattleHelpers::QueueFullTutorial(DskBattleHelpers::kBattleTutorial));
  // Listing the unbound edges above logged no such line; the one counted comes from the helper's
  // call.
  EXPECT_EQ(log->Count("Edge not bound: battle: screens around the battle"), 1u);
  GetDskBattleEdges().Analytics.Bind(nullptr);
  // Here `Get` alone, with no call through the edge, already writes the error line, once per call.
  EXPECT_EQ(GetDskBattleEdges().Analytics.Get(), nullptr);
  EXPECT_EQ(log->Count("Edge not bound: battle: analytics"), 1u);
  DskGameLayer::BindRulesEdges();
  EXPECT_EQ(BattleEdgesOf(Vyr::Edges::UnboundRequired()), std::vector<std::string>{});
}

}  // namespace
