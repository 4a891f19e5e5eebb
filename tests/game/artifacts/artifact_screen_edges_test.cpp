// The artifacts' screens bind every edge the rules call up through, and an edge left unbound is
// listed and its call is an error line with an empty result.
#include "game/artifacts/artifact_screen_edges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/artifact_screens/artifact_screens_binding.h"
#include "tests/support/fresh_root.h"

namespace {

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The edges are shared by the whole process, so TearDown binds them again even when a test stops
// with one unbound; later tests would otherwise inherit the gap.
class ArtifactScreenEdgesTest : public VyrTest::FreshRootTest {
 protected:
  void TearDown() override {
    DskArtifactScreens::BindRulesEdges();
    FreshRootTest::TearDown();
  }
};

TEST_F(ArtifactScreenEdgesTest, AnUnboundEdgeIsListedAndItsCallIsAnErrorLineWithAnEmptyResult) {
  // One row for each edge: the name it is listed under, how to unbind it and how to call it. Four
  // give back an object and are expected to return null. The lobby transition is a plain call, so
  // its row relies on the log line alone.
  struct Case {
    const char* name;
    std::function<void()> unbind;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"artifacts: convert view", [] { GetDskArtifactEdges().ConvertView.Bind(nullptr); },
       [] { EXPECT_EQ(GetDskArtifactEdges().ConvertView.Get(), nullptr); }},
      {"artifacts: transition to lobby", [] { GetDskArtifactEdges().LobbyTransition = nullptr; },
       [] { GetDskArtifactEdges().LobbyTransition(nullptr, nullptr, 0, 0, std::nullopt); }},
      {"artifacts: location windows", [] { GetDskArtifactEdges().LocationWindows.Bind(nullptr); },
       [] { EXPECT_EQ(GetDskArtifactEdges().LocationWindows.Get(), nullptr); }},
      {"artifacts: deck notices", [] { GetDskArtifactEdges().DeckNotices.Bind(nullptr); },
       [] { EXPECT_EQ(GetDskArtifactEdges().DeckNotices.Get(), nullptr); }},
      {"artifacts: location analytics", [] { GetDskArtifactEdges().LocationAnalytics.Bind(nullptr); },
       [] { EXPECT_EQ(GetDskArtifactEdges().LocationAnalytics.Get(), nullptr); }},
  };
  DskArtifactScreens::BindRulesEdges();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Names lists an edge whether or not it is bound, while UnboundRequired lists it only during
    // the gap.
    EXPECT_TRUE(Listed(Vyr::Edges::Names(), c.name));
    EXPECT_FALSE(Listed(Vyr::Edges::UnboundRequired(), c.name));
    c.unbind();
    EXPECT_TRUE(Listed(Vyr::Edges::UnboundRequired(), c.name));
    c.call();
    // Exactly one line for one call. The log needs no clearing between rows, as each row counts
    // its own name.
    EXPECT_EQ(log->Count(std::string("Edge not bound: ") + c.name), 1u);
    // Bound again at once, so that the next row starts with its edge in place.
    DskArtifactScreens::BindRulesEdges();
    EXPECT_FALSE(Listed(Vyr::Edges::UnboundRequired(), c.name));
  }
}

}  // namespace
