#pragma once
// The Discord rich-presence wrapper: shows the player's activity in the Discord client. Discord is
// optional: without a client no core exists, nothing fails, and the latest activity waits for the
// next attempt.
#include <cstdint>
#include <string>

#include "engine/core/singleton.h"
#include "platform/discord/discord_game_sdk.h"

namespace Vyr {

struct DiscordActivityInfo {
  std::string state;
  std::string details;
  std::string largeImage;
  std::string largeText;
  std::string smallImage;
  std::string smallText;
};

class VyrDiscord_API : public Singleton<VyrDiscord_API> {
 public:
  // The wrapper, created on first use.
  static VyrDiscord_API* Instance();

  VyrDiscord_API() = default;
  ~VyrDiscord_API() override;

  // `clientId` is the Discord application id in decimal (std::invalid_argument or
  // std::out_of_range when it is not one); `storeAppNumber` is the Steam application number in
  // decimal, may be empty. Tries to create the core.
  void Init(const std::string& clientId, const std::string& storeAppNumber);
  // Keeps the activity and sends it when a core exists (creating one first when there is none).
  void UpdateActivity(DiscordActivityInfo info);

  IDiscordCore* GetCore() const { return core_; }
  // The core's callback run: 0 on success; DiscordResult_NotRunning without a core.
  int32_t RunCallbacks();
  // Set when the core was created; the application clears it when a callback run fails.
  bool IsRunning() const { return running_; }
  void SetRunning(bool running) { running_ = running; }

  int64_t GetClientId() const { return clientId_; }
  uint32_t GetStoreAppNumber() const { return storeAppNumber_; }
  uint32_t GetStartTime() const { return startTime_; }
  const DiscordActivityInfo& GetActivity() const { return activity_; }
  bool HasActivity() const { return activitySet_; }

  // The start time is taken from this clock when set (seconds since 1970).
  using Clock = uint32_t (*)();
  static void SetClock(Clock clock);

 private:
  bool CreateCore();
  void SendActivity();

  IDiscordCore* core_ = nullptr;
  int64_t clientId_ = 0;
  uint32_t storeAppNumber_ = 0xffffffffu;
  uint32_t startTime_ = 0;
  bool coreCreated_ = false;
  bool running_ = false;
  DiscordActivityInfo activity_;
  bool activitySet_ = false;
};

}  // namespace Vyr
