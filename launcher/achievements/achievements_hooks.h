#pragma once
// Calls from the launcher's achievement and avatar managers up into folders above them (the game
// base, the Steam wrapper, the launcher configuration). The integrator fills them in; an unset hook
// takes the fallback stated beside it.
#include <cstdint>
#include <functional>
#include <optional>

class OrvAchievManager;

struct OrvAchievementsHooks {
  // Game base: whether a game object runs, its achievement tag, its achievement-unlocked operation
  // (number, level). Unset: OrvGameBase's instance.
  std::function<bool()> gameRunning;
  std::function<uint32_t()> gameAchievementTag;
  std::function<void(uint32_t number, uint32_t level)> gameAchievementUnlocked;

  // Custom setting "achievementsEnabled" (unset: the game's custom settings).
  std::function<int()> achievementsEnabled;

  // Steam wrapper: registers the manager as a statistics listener and asks for the current
  // statistics when a user is logged on; unlocks "achiev_%u_%02u_%u" (result 1 or 0); raises the
  // statistic "achiev_%u_%02u". Unset: the engine's Steam wrapper.
  std::function<void(OrvAchievManager* manager)> registerSteamListener;
  std::function<bool(uint32_t gameIndex, uint32_t number, uint32_t level)> unlockSteamAchievement;
  std::function<void(uint32_t gameIndex, uint32_t number, uint32_t value)> setSteamProgress;

  // Launcher configuration: the avatar count of a launcher game id, absent without a configuration.
  // Unset: OrvLauncherConfigManager's instance.
  std::function<std::optional<int32_t>(int gameId)> configuredAvatarCount;
  // OrvMetaShare::Synchronize (unset: the launcher core's own).
  std::function<void()> synchronizeMetaShare;
};

// The one hook table of the launcher's achievement and avatar managers.
OrvAchievementsHooks& GetOrvAchievementsHooks();
