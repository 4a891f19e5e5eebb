// The analytics client stand-in: what it accepts, what it refuses, and that no key is kept.
#include "platform/analytics/analytics_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AnalyticsStandIn : public ::testing::Test {
 protected:
  void SetUp() override { Analytics::ResetStandIn(); }
  void TearDown() override { Analytics::ResetStandIn(); }
};

// Keeps a running count of refusals: two calls before initialisation, then the over-long error and
// the call after shutdown, four in all.
TEST_F(AnalyticsStandIn, EventsCountOnlyBetweenInitialisationAndShutdown) {
  Analytics::AddDesignEvent("early", 1.0);
  Analytics::StartSession();
  EXPECT_EQ(Analytics::StandIn().refused, 2u);
  EXPECT_TRUE(Analytics::StandIn().calls.empty());

  Analytics::Initialize("", "secret");
  EXPECT_FALSE(Analytics::StandIn().initialised) << "an empty key starts nothing";

  // Each key is one letter repeated, so a key copied into a recorded call would be found by a
  // plain search, while none of the texts used here contains such a run.
  const std::string gameKey(32, 'g'), secretKey(40, 's');
  Analytics::Initialize(gameKey, secretKey);
  ASSERT_TRUE(Analytics::StandIn().initialised);
  EXPECT_EQ(Analytics::StandIn().gameKeyLength, 32u);
  EXPECT_EQ(Analytics::StandIn().secretKeyLength, 40u);
  Analytics::StartSession();
  Analytics::AddDesignEvent("id");
  Analytics::AddProgressionEvent(Analytics::PROGRESSION_START, "1", "floor_1", "battle");
  // A message of exactly the greatest length is taken; the next line is one character longer and
  // is refused whole, not shortened.
  Analytics::AddErrorEvent(Analytics::SEVERITY_INFO, std::string(Analytics::kMaxErrorMessage, 'e'));
  Analytics::AddErrorEvent(Analytics::SEVERITY_INFO, std::string(Analytics::kMaxErrorMessage + 1, 'e'));
  Analytics::OnQuit();
  Analytics::AddDesignEvent("late");
  const std::vector<std::string>& calls = Analytics::StandIn().calls;
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0], "session start");
  EXPECT_EQ(calls[1], "design id");
  EXPECT_EQ(calls[2], "progression 1 1/floor_1/battle");
  // The length is that of the prefix plus the full message, which shows that nothing was cut off.
  EXPECT_EQ(calls[3].size(), std::string("error 2 ").size() + Analytics::kMaxErrorMessage);
  EXPECT_EQ(calls[4], "session end") << "shutting down ends the session";
  EXPECT_EQ(Analytics::StandIn().refused, 4u) << "the over-long message and the late event";
  EXPECT_EQ(Analytics::StandIn().shutdowns, 1u);
  for (const std::string& call : calls) {
    EXPECT_EQ(call.find(gameKey), std::string::npos);
    EXPECT_EQ(call.find(secretKey), std::string::npos);
  }
}

// List entries differ from error messages: a text of 65 characters is cut to 64 and kept. The
// empty text stays in its place too, so positions in the list do not shift.
TEST_F(AnalyticsStandIn, ListEntriesHoldAtMost64Characters) {
  const std::vector<std::string> texts = {"", "warden", std::string(64, 'a'), std::string(65, 'b')};
  std::vector<Analytics::Entry> entries = Analytics::MakeEntries(texts);
  Analytics::ConfigureAvailableCustomDimensions01(entries);
  EXPECT_EQ(Analytics::StandIn().dimensions01,
            (std::vector<std::string>{"", "warden", std::string(64, 'a'), std::string(64, 'b')}));
}

}  // namespace
