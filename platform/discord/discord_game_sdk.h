#pragma once
// Our own Discord game interface: the plain function interface the program uses (core creation,
// the activity manager's Steam registration and activity update, the core's callback run and
// destruction). There is no Discord service here: a created core keeps every activity it is given
// and logs it through the log function, and update completions arrive in run_callbacks. Tests
// read the kept activities and can make the client absent or failing.
#include <cstdint>
#include <string>
#include <vector>

enum EDiscordResult : int32_t {
  DiscordResult_Ok = 0,
  DiscordResult_ServiceUnavailable = 1,
  DiscordResult_InvalidVersion = 2,
  DiscordResult_InternalError = 4,
  DiscordResult_NotRunning = 26,
};

enum EDiscordCreateFlags : uint64_t {
  DiscordCreateFlags_Default = 0,
  DiscordCreateFlags_NoRequireDiscord = 1,
};

constexpr int32_t DISCORD_VERSION = 3;
constexpr int32_t DISCORD_ACTIVITY_MANAGER_VERSION = 1;
constexpr int32_t DISCORD_OVERLAY_MANAGER_VERSION = 2;

using DiscordClientId = int64_t;
using DiscordTimestamp = int64_t;

struct DiscordActivityTimestamps {
  DiscordTimestamp start;
  DiscordTimestamp end;
};

struct DiscordActivityAssets {
  char large_image[128];
  char large_text[128];
  char small_image[128];
  char small_text[128];
};

struct DiscordPartySize {
  int32_t current_size;
  int32_t max_size;
};

struct DiscordActivityParty {
  char id[128];
  DiscordPartySize size;
  int32_t privacy;
};

struct DiscordActivitySecrets {
  char match[128];
  char join[128];
  char spectate[128];
};

struct DiscordActivity {
  int32_t type;
  int64_t application_id;
  char name[128];
  char state[128];
  char details[128];
  DiscordActivityTimestamps timestamps;
  DiscordActivityAssets assets;
  DiscordActivityParty party;
  DiscordActivitySecrets secrets;
  bool instance;
};

struct IDiscordActivityManager {
  EDiscordResult (*register_steam)(IDiscordActivityManager* manager, uint32_t steamId);
  void (*update_activity)(IDiscordActivityManager* manager, DiscordActivity* activity, void* callbackData,
                          void (*callback)(void* callbackData, EDiscordResult result));
};

struct IDiscordCore {
  void (*destroy)(IDiscordCore* core);
  EDiscordResult (*run_callbacks)(IDiscordCore* core);
  IDiscordActivityManager* (*get_activity_manager)(IDiscordCore* core);
};

struct DiscordCreateParams {
  DiscordClientId client_id;
  uint64_t flags;
  void* events;
  void* event_data;
  int32_t activity_version;
  int32_t overlay_version;
};

// The creation parameters' defaults: no events, interface versions 1 except the overlay's 2.
void DiscordCreateParamsSetDefault(DiscordCreateParams* params);
// Creates a core into `*result`; leaves it null and reports the failure when the client is absent.
EDiscordResult DiscordCreate(int32_t version, DiscordCreateParams* params, IDiscordCore** result);

namespace Discord {

// What the stand-in client saw, and switches that make it absent or failing.
struct StandInState {
  // The client answers DiscordCreate; false reads as "Discord is not running".
  bool clientRunning = true;
  // run_callbacks reports this result (a client that went away reports DiscordResult_NotRunning).
  EDiscordResult callbackResult = DiscordResult_Ok;
  int32_t coresCreated = 0;
  int32_t coresDestroyed = 0;
  int32_t liveCores = 0;
  DiscordClientId lastClientId = 0;
  uint64_t lastFlags = 0;
  std::vector<uint32_t> registeredSteamIds;
  // Every activity given to update_activity, oldest first.
  std::vector<DiscordActivity> activities;
  int32_t completionsDelivered = 0;
};

StandInState& StandIn();
void ResetStandIn();
// Where the stand-in's lines go (update_activity logs the activity); null drops them.
using LogFunction = void (*)(const char* line);
void SetLogFunction(LogFunction fn);

}  // namespace Discord
