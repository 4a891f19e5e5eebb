// The artifacts' screens bind every edge the rules call up through, and an edge left unbound is
// listed and its call is an error line with an empty result.
#include "game/rules/edges/artifact_screen_edges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/screens/artifact_screens/artifact_screens_binding.h"
#include "game/rules/edges/rules_notices.h"
#include "tests/support/fresh_root.h"

namespace {

// Compares whole names, so an edge whose name merely contains another's doesn't count as that one.
bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class ArtifactScreenEdgesTest : public VyrTest::FreshRootTest {
 protected:
  void TearDown() override {
    // The edges are global and outlive the test. They are bound again here so that a test which
    // stopped halfway, with an edge still null, can't disturb the next one.
    DskArtifactScreens::BindRulesEdges();
    FreshRootTest::TearDown();
  }
};

TEST_F(ArtifactScreenEdgesTest, AnUnboundEdgeIsListedAndItsCallIsAnErrorLineWithAnEmptyResult) {
  struct Case {
    const char* name;
    std::function<void()> unbind;
    std::function<void()> call;
  };
  // Two sorts of edge are covered. Three are interfaces, emptied through Bind and read through
  // Get, which then gives null. The lobby transition is a callable that is assigned directly, and
  // calling it while empty must return normally.
  const Case cases[] = {
      {"artifacts: convert view", [] { GetDskArtifactEdges().ConvertView.Bind(nullptr); },
       [] { EXPECT_EQ(GetDskArtifactEdges().ConvertView.Get(), nullptr); }},
      {"artifacts: transition to lobby", [] { GetDskArtifactEdges().LobbyTransition = nullptr; },
       [] { GetDskArtifactEdges().LobbyTransition(nullptr, nullptr, 0, 0, std::nullopt); }},
      {"artifacts: deck notices", [] { GetDskArtifactEdges().DeckNotices.Bind(nullptr); },
       [] { EXPECT_EQ(GetDskArtifactEdges().DeckNotices.Get(), nullptr); }},
      {"artifacts: location analytics", [] { GetDskArtifactEdges().LocationAnalytics.Bind(nullptr); },
       [] { EXPECT_EQ(GetDskArtifactEdges().LocationAnalytics.Get(), nullptr); }},
  };
  // Starts from a fully bound state, so the first check in the loop finds the edge bound.
  DskArtifactScreens::BindRulesEdges();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Names lists an edge whether it is bound or not, while UnboundRequired lists it only while it
    // is empty.
    EXPECT_TRUE(Listed(Vyr::Edges::Names(), c.name));
    EXPECT_FALSE(Listed(Vyr::Edges::UnboundRequired(), c.name));
    c.unbind();
    EXPECT_TRUE(Listed(Vyr::Edges::UnboundRequired(), c.name));
    c.call();
    // The log isn't cleared between cases. The count can still be exactly one because each case
    // looks for its own edge's name.
    EXPECT_EQ(log->Count(std::string("Edge not bound: ") + c.name), 1u);
    // Binding everything again restores the emptied edge, so just one is missing at a time.
    DskArtifactScreens::BindRulesEdges();
    EXPECT_FALSE(Listed(Vyr::Edges::UnboundRequired(), c.name));
  }
}

// The windows the location actions and the pick-ups post are the artifacts' screens' to show: each
// notice kind is subscribed by their binder and listed unsubscribed without it.
TEST_F(ArtifactScreenEdgesTest, TheLocationWindowNoticesAreSubscribedByTheArtifactsScreens) {
  struct Case {
    const char* name;
    std::function<void()> unsubscribe;
  };
  const Case cases[] = {
      {"notice: location card window", [] { GetDskRulesNotices().LocationCardWindow = nullptr; }},
      {"notice: location artifact choice", [] { GetDskRulesNotices().LocationArtifactChoice = nullptr; }},
      {"notice: location upgrade window", [] { GetDskRulesNotices().LocationUpgradeWindow = nullptr; }},
      {"notice: gained cards", [] { GetDskRulesNotices().GainedCards = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No binding is needed before this, since the notice is set to null whatever it held. The
    // binder call below then has to fill it again.
    c.unsubscribe();
    EXPECT_TRUE(Listed(Vyr::Edges::UnboundRequired(), c.name));
    DskArtifactScreens::BindRulesEdges();
    EXPECT_FALSE(Listed(Vyr::Edges::UnboundRequired(), c.name));
  }
}

}  // namespace
