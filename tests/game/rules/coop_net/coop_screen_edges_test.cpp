// The co-op screens bind every edge the co-op rules and the battle's start call up through, and take
// every notice the co-op rules post; an edge left unbound is listed and its call is an error line with
// an empty result.
#include "game/rules/coop_net/coop_screen_edges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/ref_obj.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "game/rules/coop_net/disconnect_view.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/screens/common/navigator.h"
#include "game/rules/coop_net/lobby_dungeon_join_controller.h"
#include "game/rules/coop_net/multiplayer_dungeon_transition_controller.h"
#include "game/screens/coop_screens/coop_screens_binding.h"
#include "game/rules/edges/rules_notices.h"
#include "tests/support/fresh_root.h"

namespace {

// Takes each listed edge through one round: bound, unbound, called, bound again. The edges sit in
// global tables, and Vyr::Edges reports their names and which required ones are unbound; the name
// in a case is the key into both lists and also the end of the expected error line. Each call must
// return normally with nothing bound behind it, and the log must then hold exactly one line for
// that edge.
bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class CoopScreenEdgesTest : public VyrTest::FreshRootTest {
 protected:
  // The edges belong to the process and not to the fixture, so a case that stops halfway would
  // leave its edge unbound for later tests. Binding everything again here covers that.
  void TearDown() override {
    DskCoopScreens::BindRulesEdges();
    FreshRootTest::TearDown();
  }
};

TEST_F(CoopScreenEdgesTest, AnUnboundEdgeIsListedAndItsCallIsAnErrorLineWithAnEmptyResult) {
  struct Case {
    const char* name;
    std::function<void()> unbind;
    std::function<void()> call;
  };
  // Most edges are functions and are unbound by assigning null. Shell and Analytics hold an object
  // instead: they are unbound through Bind(nullptr), and for them Get is the call that logs the
  // error and yields null.
  const Case cases[] = {
      {"coop: leave battle for party", [] { GetDskCoopEdges().QueueLeaveBattleForParty = nullptr; },
       [] {
         // Shows that the callback is not run when the edge is unbound; the caller gets a null
         // result and nothing is carried out in its place.
         bool ran = false;
         EXPECT_EQ(GetDskCoopEdges().QueueLeaveBattleForParty(nullptr, "marker", [&] { ran = true; }, nullptr).Get(),
                   nullptr);
         EXPECT_FALSE(ran);
       }},
      {"notice: battle notice", [] { GetDskRulesNotices().BattleNotice = nullptr; },
       [] { GetDskRulesNotices().BattleNotice(DskBattleNotice{"title", "text"}); }},
      {"coop: close pause window", [] { GetDskCoopEdges().ClosePauseWindow = nullptr; },
       [] { GetDskCoopEdges().ClosePauseWindow(); }},
      {"notice: screen change", [] { GetDskRulesNotices().ScreenChange = nullptr; },
       [] { GetDskRulesNotices().ScreenChange(DskScreenChangeNotice{}); }},
      {"notice: battle screen wanted", [] { GetDskRulesNotices().BattleScreenWanted = nullptr; },
       [] { GetDskRulesNotices().BattleScreenWanted(DskBattleScreenWantedNotice{}); }},
      {"notice: party battle started", [] { GetDskRulesNotices().PartyBattleStarted = nullptr; },
       [] { GetDskRulesNotices().PartyBattleStarted(DskPartyBattleStartedNotice{}); }},
      {"notice: connection lost", [] { GetDskRulesNotices().ConnectionLost = nullptr; },
       [] { GetDskRulesNotices().ConnectionLost(DskConnectionLostNotice{}); }},
      {"notice: connecting screen", [] { GetDskRulesNotices().ConnectingScreen = nullptr; },
       [] { GetDskRulesNotices().ConnectingScreen(DskConnectingScreenNotice{}); }},
      {"coop: game and screens around the party", [] { GetDskCoopEdges().Shell.Bind(nullptr); },
       [] { EXPECT_EQ(GetDskCoopEdges().Shell.Get(), nullptr); }},
      {"coop: analytics", [] { GetDskCoopEdges().Analytics.Bind(nullptr); },
       [] { EXPECT_EQ(GetDskCoopEdges().Analytics.Get(), nullptr); }},
      {"notice: disconnect view", [] { GetDskRulesNotices().DisconnectView = nullptr; },
       [] { GetDskRulesNotices().DisconnectView(DskDisconnectViewNotice{}); }},
      {"notice: disconnect widget placed", [] { GetDskRulesNotices().DisconnectPlaced = nullptr; },
       [] { GetDskRulesNotices().DisconnectPlaced(DskDisconnectPlacedNotice{}); }},
      {"notice: disconnect prompt", [] { GetDskRulesNotices().DisconnectPrompt = nullptr; },
       [] { GetDskRulesNotices().DisconnectPrompt(DskDisconnectPromptNotice{}); }},
      {"notice: disconnect prompt withdrawn", [] { GetDskRulesNotices().DisconnectPromptWithdrawn = nullptr; },
       [] { GetDskRulesNotices().DisconnectPromptWithdrawn(DskDisconnectPromptWithdrawn{}); }},
      {"notice: dungeon draft unsettled", [] { GetDskRulesNotices().DungeonDraftUnsettled = nullptr; },
       [] { GetDskRulesNotices().DungeonDraftUnsettled(DskDungeonDraftUnsettledNotice{}); }},
      {"notice: dungeon join", [] { GetDskRulesNotices().DungeonJoin = nullptr; },
       [] { GetDskRulesNotices().DungeonJoin(DskDungeonJoinNotice{}); }},
      {"notice: dungeon join closed", [] { GetDskRulesNotices().DungeonJoinClosed = nullptr; },
       [] { GetDskRulesNotices().DungeonJoinClosed(DskDungeonJoinClosedNotice{}); }},
      {"notice: dungeon join taken to party", [] { GetDskRulesNotices().DungeonJoinTakenToParty = nullptr; },
       [] { GetDskRulesNotices().DungeonJoinTakenToParty(DskDungeonJoinTakenToPartyNotice{}); }},
  };
  DskCoopScreens::BindRulesEdges();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Listed(Vyr::Edges::Names(), c.name));
    // Checked before unbinding, so that the listing after it can only come from this case's own
    // unbind.
    EXPECT_FALSE(Listed(Vyr::Edges::UnboundRequired(), c.name));
    c.unbind();
    EXPECT_TRUE(Listed(Vyr::Edges::UnboundRequired(), c.name));
    c.call();
    // The log is not cleared between cases, so the count relies on each name being called once.
    // Some names begin with another one, such as "notice: dungeon join" and "notice: dungeon join
    // closed". The shorter stands first in the table, so its count is taken before the longer line
    // exists, even if Count matches parts of a line.
    EXPECT_EQ(log->Count(std::string("Edge not bound: ") + c.name), 1u);
    // Binding again must take the edge off the list, which shows that the list follows the present
    // state. It also gives the next case a fully bound start.
    DskCoopScreens::BindRulesEdges();
    EXPECT_FALSE(Listed(Vyr::Edges::UnboundRequired(), c.name));
  }
}

}  // namespace
