#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/discord/discord_game_sdk.h"

namespace {

// Global because the log function is a plain function pointer, with no argument through which to
// reach the fixture.
std::vector<std::string> g_lines;
void Capture(const char* line) { g_lines.emplace_back(line); }

class DiscordStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    Discord::ResetStandIn();
    g_lines.clear();
    Discord::SetLogFunction(&Capture);
  }
  // Detaches Capture before the reset, so that later logging no longer lands in g_lines.
  void TearDown() override {
    Discord::SetLogFunction(nullptr);
    Discord::ResetStandIn();
  }
  // Hands back whatever DiscordCreate left in the pointer. It starts out non-null, so a null
  // return proves that a failed creation cleared it.
  IDiscordCore* Create(EDiscordResult* result = nullptr) {
    DiscordCreateParams params;
    DiscordCreateParamsSetDefault(&params);
    params.client_id = 42;
    params.flags = DiscordCreateFlags_NoRequireDiscord;
    IDiscordCore* core = reinterpret_cast<IDiscordCore*>(this);  // must be overwritten
    EDiscordResult r = DiscordCreate(DISCORD_VERSION, &params, &core);
    if (result) *result = r;
    return core;
  }
};

TEST_F(DiscordStandIn, AbsentClientGivesNoCore) {
  Discord::StandIn().clientRunning = false;
  EDiscordResult result = DiscordResult_Ok;
  EXPECT_EQ(Create(&result), nullptr);
  EXPECT_NE(result, DiscordResult_Ok);
  EXPECT_EQ(Discord::StandIn().coresCreated, 0);

  DiscordCreateParams params;
  DiscordCreateParamsSetDefault(&params);
  EXPECT_EQ(params.activity_version, 1);
  EXPECT_EQ(params.overlay_version, 2);
  IDiscordCore* core = nullptr;
  Discord::StandIn().clientRunning = true;
  // The client is running by now, so the wrong version is the only reason left to refuse.
  EXPECT_EQ(DiscordCreate(DISCORD_VERSION + 1, &params, &core), DiscordResult_InvalidVersion);
  EXPECT_EQ(core, nullptr);
}

TEST_F(DiscordStandIn, ActivitiesAreKeptLoggedAndCompletedOnCallbackRun) {
  IDiscordCore* core = Create();
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(Discord::StandIn().lastClientId, 42);
  EXPECT_EQ(Discord::StandIn().lastFlags, 1u);
  IDiscordActivityManager* manager = core->get_activity_manager(core);
  EXPECT_EQ(manager->register_steam(manager, 480), DiscordResult_Ok);
  EXPECT_EQ(Discord::StandIn().registeredSteamIds, std::vector<uint32_t>{480});

  DiscordActivity activity;
  std::memset(&activity, 0, sizeof(activity));
  std::strcpy(activity.details, "In the menu");
  std::memset(activity.state, 'x', sizeof(activity.state));  // unterminated: read no further than the field
  int completions = 0;
  // The callback adds 1 for an Ok result alone. It writes through the address of completions,
  // which must therefore live until run_callbacks has run.
  manager->update_activity(manager, &activity, &completions,
                           [](void* data, EDiscordResult r) { *static_cast<int*>(data) += r == DiscordResult_Ok; });
  ASSERT_EQ(Discord::StandIn().activities.size(), 1u);
  EXPECT_STREQ(Discord::StandIn().activities[0].details, "In the menu");
  ASSERT_FALSE(g_lines.empty());
  EXPECT_NE(g_lines.back().find("In the menu"), std::string::npos);
  // Together the two checks pin the run at exactly 128, the size of the state field.
  EXPECT_NE(g_lines.back().find(std::string(128, 'x')), std::string::npos);
  EXPECT_EQ(g_lines.back().find(std::string(129, 'x')), std::string::npos);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(core->run_callbacks(core), DiscordResult_Ok);
  EXPECT_EQ(completions, 1);

  Discord::StandIn().callbackResult = DiscordResult_NotRunning;
  EXPECT_EQ(core->run_callbacks(core), DiscordResult_NotRunning);
  core->destroy(core);
  EXPECT_EQ(Discord::StandIn().liveCores, 0);
}

}  // namespace
