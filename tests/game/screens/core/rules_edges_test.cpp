// The edges from the game's rules up to the game object and the screens: bound by the game's start-up
// binding, answering for the objects above while they exist, and reported when unbound.
#include "game/rules/edges/game_edges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/core/duskvane_game.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/screens/common/game_common_gui.h"
#include "tests/support/fresh_root.h"

namespace {

// rfind with position 0 can match only at the very start, so "game: navigator" is kept and a name
// with "game: " further in is dropped. The given order is preserved.
std::vector<std::string> GameEdgesOf(const std::vector<std::string>& names) {
  std::vector<std::string> game;
  for (const std::string& name : names)
    if (name.rfind("game: ", 0) == 0) game.push_back(name);
  return game;
}

class RulesEdgesTest : public VyrTest::FreshRootTest {
 protected:
  // The edges outlive a single test, and a test may leave some unbound, so the binding is renewed
  // here for whichever test runs next.
  void TearDown() override {
    game.Reset();
    DskGameLayer::BindRulesEdges();
    FreshRootTest::TearDown();
  }
  // Held by the fixture so that TearDown releases it even when a failed ASSERT leaves the test
  // body early.
  Vyr::StrongRef<DuskvaneGame> game;
};

TEST_F(RulesEdgesTest, TheGameBindsEveryEdgeOfItsRules) {
  DskGameLayer::Bind();
  EXPECT_EQ(GameEdgesOf(Vyr::Edges::UnboundRequired()), std::vector<std::string>{});
  // The event handler is optional: bound by the game object while one exists.
  const std::vector<std::string> expected = {"game: card renderers size", "game: common screen", "game: event handler",
                                             "game: game object",         "game: navigator",
                                             "game: retired run summary", "game: run analytics"};
  // The comparison depends on order as well as content: a new edge named with the "game: " prefix
  // must be added to the list at its sorted place.
  EXPECT_EQ(GameEdgesOf(Vyr::Edges::Names()), expected);
}

TEST_F(RulesEdgesTest, TheEdgesAnswerForTheObjectsAboveWhileTheyExist) {
  DskGameLayer::BindRulesEdges();
  EXPECT_EQ(DskGameEdges::Game(), nullptr) << "no game object yet";
  IDskCommonGUI* common = GetDskGameEdges().CommonGUI.Get();
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->GetScreen(), nullptr) << "no common screen yet";
  EXPECT_EQ(common->GetScreenClass(), DskGameCommonGUI::StaticClass());
  EXPECT_EQ(common->BottomBarSlotOf(nullptr), -1);

  game = new DuskvaneGame("game");
  EXPECT_EQ(DskGameEdges::Game(), static_cast<IDskGame*>(game.Get()));
  // Set through the interface and read back on the concrete object, which shows that the edge
  // reaches this very game.
  DskGameEdges::Game()->SetPendingSave(true);
  EXPECT_TRUE(game->IsPendingSave());
  game.Reset();
  EXPECT_EQ(DskGameEdges::Game(), nullptr);
  // A bound edge with no object behind it answers null silently; only an unbound one writes the
  // error line.
  EXPECT_FALSE(log->Contains("Edge not bound: game: "));
}

TEST_F(RulesEdgesTest, AnUnboundEdgeIsListedAndItsCallIsAnErrorLine) {
  DskGameLayer::BindRulesEdges();
  game = new DuskvaneGame("game");
  // Cleared while a game exists, so the null answer below comes from the missing binding, not from
  // a missing object.
  GetDskGameEdges().GameObject = nullptr;
  EXPECT_EQ(GameEdgesOf(Vyr::Edges::UnboundRequired()), std::vector<std::string>{"game: game object"});
  EXPECT_EQ(DskGameEdges::Game(), nullptr);
  // One line for the one Game() call: listing the unbound edges logs nothing itself.
  EXPECT_EQ(log->Count("Edge not bound: game: game object"), 1u);

  GetDskGameEdges().CommonGUI.Bind(nullptr);
  EXPECT_EQ(GetDskGameEdges().CommonGUI.Get(), nullptr);
  EXPECT_EQ(log->Count("Edge not bound: game: common screen"), 1u);
  DskGameLayer::BindRulesEdges();
  EXPECT_EQ(GameEdgesOf(Vyr::Edges::UnboundRequired()), std::vector<std::string>{});
}

}  // namespace
