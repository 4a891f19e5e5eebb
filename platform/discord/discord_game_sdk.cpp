#include "platform/discord/discord_game_sdk.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

namespace Discord {
namespace {

StandInState& State() {
  static StandInState* state = new StandInState;
  return *state;
}

LogFunction& Logger() {
  static LogFunction fn = nullptr;
  return fn;
}

void LogLine(const std::string& line) {
  if (LogFunction fn = Logger()) fn(line.c_str());
}

// A field of the SDK's record read up to its terminator, never past its end.
template <size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

struct Completion {
  void* data;
  void (*callback)(void*, EDiscordResult);
  EDiscordResult result;
};

struct Core;

struct ActivityManager : IDiscordActivityManager {
  Core* owner = nullptr;
};

struct Core : IDiscordCore {
  ActivityManager activities;
  std::deque<Completion> completions;
};

Core* CoreOf(IDiscordCore* core) { return static_cast<Core*>(core); }
Core* CoreOf(IDiscordActivityManager* manager) { return static_cast<ActivityManager*>(manager)->owner; }

EDiscordResult RegisterSteam(IDiscordActivityManager*, uint32_t steamId) {
  State().registeredSteamIds.push_back(steamId);
  LogLine("Discord: registered Steam application " + std::to_string(steamId));
  return DiscordResult_Ok;
}

void UpdateActivity(IDiscordActivityManager* manager, DiscordActivity* activity, void* data,
                    void (*callback)(void*, EDiscordResult)) {
  if (!activity) return;
  State().activities.push_back(*activity);
  LogLine("Discord: activity \"" + Field(activity->details) + "\" / \"" + Field(activity->state) + "\" (" +
          Field(activity->assets.large_image) + ", " + Field(activity->assets.small_image) + ")");
  if (callback) CoreOf(manager)->completions.push_back(Completion{data, callback, DiscordResult_Ok});
}

EDiscordResult RunCallbacks(IDiscordCore* core) {
  EDiscordResult result = State().callbackResult;
  if (result != DiscordResult_Ok) return result;
  std::deque<Completion> batch;
  batch.swap(CoreOf(core)->completions);
  for (const Completion& c : batch) {
    ++State().completionsDelivered;
    c.callback(c.data, c.result);
  }
  return DiscordResult_Ok;
}

IDiscordActivityManager* GetActivityManager(IDiscordCore* core) { return &CoreOf(core)->activities; }

void Destroy(IDiscordCore* core) {
  ++State().coresDestroyed;
  --State().liveCores;
  delete CoreOf(core);
}

}  // namespace

StandInState& StandIn() { return State(); }
void ResetStandIn() { State() = StandInState{}; }
void SetLogFunction(LogFunction fn) { Logger() = fn; }

}  // namespace Discord

void DiscordCreateParamsSetDefault(DiscordCreateParams* params) {
  std::memset(params, 0, sizeof(*params));
  params->activity_version = DISCORD_ACTIVITY_MANAGER_VERSION;
  params->overlay_version = DISCORD_OVERLAY_MANAGER_VERSION;
}

EDiscordResult DiscordCreate(int32_t version, DiscordCreateParams* params, IDiscordCore** result) {
  if (!result) return DiscordResult_InternalError;
  *result = nullptr;
  if (version != DISCORD_VERSION || !params) return DiscordResult_InvalidVersion;
  Discord::StandInState& s = Discord::State();
  if (!s.clientRunning) return DiscordResult_NotRunning;
  auto* core = new Discord::Core{};
  core->destroy = &Discord::Destroy;
  core->run_callbacks = &Discord::RunCallbacks;
  core->get_activity_manager = &Discord::GetActivityManager;
  core->activities.owner = core;
  core->activities.register_steam = &Discord::RegisterSteam;
  core->activities.update_activity = &Discord::UpdateActivity;
  s.lastClientId = params->client_id;
  s.lastFlags = params->flags;
  ++s.coresCreated;
  ++s.liveCores;
  *result = core;
  return DiscordResult_Ok;
}
