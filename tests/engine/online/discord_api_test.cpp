/*
 * Runs the Discord wrapper against a fake Discord library that records what it receives and can
 * play a client that is absent or failing. Instance gives the one wrapper object, Init parses the
 * ids and tries to create the core, UpdateActivity keeps or sends the activity, and RunCallbacks
 * delivers completions and reports errors. The wrapper, its clock and the fake's record are
 * process-wide state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/online/discord_api.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::DiscordActivityInfo;
using Vyr::VyrDiscord_API;

class DiscordApiTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // An earlier wrapper goes before the record is reset, so that the release of its core is not
    // counted in the new test. The fixed clock makes the start time predictable.
    Vyr::Singleton<VyrDiscord_API>::DestroyCurrent();
    Discord::ResetStandIn();
    VyrDiscord_API::SetClock([]() -> uint32_t { return 1700000000u; });
  }
  void TearDown() override {
    // The wrapper is destroyed while the fake library still has its state; only then are the
    // clock, the log function and the record put back.
    Vyr::Singleton<VyrDiscord_API>::DestroyCurrent();
    VyrDiscord_API::SetClock(nullptr);
    Discord::SetLogFunction(nullptr);
    Discord::ResetStandIn();
    FreshRootTest::TearDown();
  }
};

TEST_F(DiscordApiTest, InitCreatesTheCoreAndRegistersAGivenStoreNumber) {
  // Instance alone creates no core; that takes Init.
  VyrDiscord_API* discord = VyrDiscord_API::Instance();
  EXPECT_EQ(VyrDiscord_API::Instance(), discord);
  EXPECT_EQ(discord->GetCore(), nullptr);
  EXPECT_FALSE(discord->IsRunning());
  discord->Init("123456789012345678", "2094360");
  EXPECT_NE(discord->GetCore(), nullptr);
  EXPECT_TRUE(discord->IsRunning());
  EXPECT_EQ(discord->GetClientId(), 123456789012345678);
  EXPECT_EQ(discord->GetStartTime(), 1700000000u);
  EXPECT_EQ(Discord::StandIn().lastClientId, 123456789012345678);
  EXPECT_EQ(Discord::StandIn().lastFlags, 1u);  // Discord is not required
  EXPECT_EQ(Discord::StandIn().registeredSteamIds, std::vector<uint32_t>{2094360});
  EXPECT_EQ(discord->RunCallbacks(), 0);

  Vyr::Singleton<VyrDiscord_API>::DestroyCurrent();
  // Destroying the wrapper must also release the core it created.
  EXPECT_EQ(Discord::StandIn().liveCores, 0);
}

TEST_F(DiscordApiTest, ClientIdAndStoreNumberParsing) {
  VyrDiscord_API* discord = VyrDiscord_API::Instance();
  // The client id is parsed strictly: empty text, letters, trailing characters and a number too
  // large for 64 bits all throw.
  for (const char* bad : {"", "abc", "12x", "99999999999999999999"}) {
    EXPECT_ANY_THROW(discord->Init(bad, "")) << bad;
  }
  // The store number is parsed leniently: leading spaces and a plus sign are accepted, reading
  // stops at the first other character, and text without digits gives 0. Empty text gives the
  // "none" marker 0xffffffff, and -1 wraps to the same value.
  const std::pair<const char*, uint32_t> numbers[] = {
      {"", 0xffffffffu}, {"  42abc", 42u}, {"+7", 7u}, {"x", 0u}, {"-1", 0xffffffffu},
  };
  for (const auto& [text, expected] : numbers) {
    // The record is cleared for each text, so the count below covers this Init alone.
    Discord::ResetStandIn();
    discord->Init("-5", text);
    EXPECT_EQ(discord->GetClientId(), -5);
    EXPECT_EQ(discord->GetStoreAppNumber(), expected) << text;
    // Neither 0 nor the "none" marker is registered.
    EXPECT_EQ(Discord::StandIn().registeredSteamIds.size(), expected != 0 && expected != 0xffffffffu ? 1u : 0u);
  }
}

TEST_F(DiscordApiTest, ActivityWaitsForAClientAndIsSentCut) {
  Discord::StandIn().clientRunning = false;
  VyrDiscord_API* discord = VyrDiscord_API::Instance();
  discord->Init("1", "");
  // A missing client is no error for Init: it does not throw, and the wrapper is left without a
  // core.
  EXPECT_EQ(discord->GetCore(), nullptr);
  EXPECT_FALSE(discord->IsRunning());
  EXPECT_NE(discord->RunCallbacks(), 0);

  // Without a core the activity is kept and not sent.
  discord->UpdateActivity(DiscordActivityInfo{"first", "", "duskvane_rp", "", "", ""});
  EXPECT_TRUE(discord->HasActivity());
  EXPECT_TRUE(Discord::StandIn().activities.empty());

  Discord::StandIn().clientRunning = true;
  std::string longText(200, 'q');
  // The update itself tries again to create the core, with no second Init. Only the newest
  // activity is sent; "first" was replaced and never arrives.
  discord->UpdateActivity(DiscordActivityInfo{"latest", "In the menu", "duskvane_rp", longText, "small", "tip"});
  ASSERT_NE(discord->GetCore(), nullptr);
  EXPECT_TRUE(discord->IsRunning());
  ASSERT_EQ(Discord::StandIn().activities.size(), 1u);
  const DiscordActivity& sent = Discord::StandIn().activities[0];
  EXPECT_STREQ(sent.state, "latest");
  EXPECT_STREQ(sent.details, "In the menu");
  EXPECT_STREQ(sent.assets.large_image, "duskvane_rp");
  // The field holds 128 bytes including the terminating zero, so 127 of the 200 characters remain.
  EXPECT_EQ(std::string(sent.assets.large_text), std::string(127, 'q'));
  EXPECT_STREQ(sent.assets.small_image, "small");
  EXPECT_STREQ(sent.assets.small_text, "tip");
  EXPECT_EQ(sent.timestamps.start, 1700000000);
  EXPECT_EQ(sent.timestamps.end, 0);
  EXPECT_EQ(sent.type, 0);
  EXPECT_EQ(sent.application_id, 0);
  EXPECT_EQ(sent.name[0], '\0');
  EXPECT_TRUE(log->Contains("In the menu"));  // the stand-in logs what it was shown

  EXPECT_EQ(discord->RunCallbacks(), 0);
  EXPECT_EQ(Discord::StandIn().completionsDelivered, 1);
  // An error from the library's callbacks comes back as a result other than 0.
  Discord::StandIn().callbackResult = DiscordResult_NotRunning;
  EXPECT_NE(discord->RunCallbacks(), 0);
}

}  // namespace
