#pragma once
// What the start-up, the loader and the application object need of folders they cannot link
// directly (the online layer, sound and lighting, the launcher's settings, windows, menu, services
// and achievements, the game). The integrator fills the table; each call site checks the entry and
// otherwise takes the fallback written beside it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vyr {
class AppObject;
class Object;
}  // namespace Vyr
namespace AngelScript {
class asIScriptEngine;
}
class OrvApp;

// A streamed music track as the application object drives it.
class OrvMusicTrack {
 public:
  virtual ~OrvMusicTrack() = default;
  virtual const std::string& GetName() const = 0;
  virtual void SetPosition(float seconds) = 0;
  virtual bool Play(int volumeGroup, bool loop) = 0;
  virtual void SetVolume(float volume) = 0;
  virtual bool IsPlaying() const = 0;
  // Fades from `from` (negative: the present volume) to `to` over `seconds` (at once when tiny).
  virtual void Fade(float seconds, float from, float to) = 0;
};

// The launcher settings as the start-up and the application read and change them.
struct OrvStartupSettingsHooks {
  std::function<int32_t()> width, height, refreshRate;
  std::function<void(int32_t width, int32_t height, bool save)> setResolution;
  std::function<void(int32_t rate)> setRefreshRate;
  std::function<uint8_t()> fullscreen;
  std::function<void(uint8_t mode, bool save)> setFullscreen;
  std::function<bool()> propScaling, vsync;
  std::function<void(bool on, bool save)> setPropScaling;
  std::function<bool(int32_t width, int32_t height)> isResolutionSupported;
  std::function<void()> setDefaultResolution;
  // OrvSettings::ApplyDisplaySettings: applies through the application and saves.
  std::function<void()> applyDisplaySettings;
  std::function<bool()> save;
  std::function<std::string()> compilation;
  std::function<void(const std::string& version)> setCompilation;  // saved at once
  std::function<void(bool supported)> setShadersSupported;
  std::function<void()> setupLanguage;
  std::function<void()> mountSharedLanguagePackage;  // "langdata2", once
  std::function<void(bool initial)> loadLanguage;
  std::function<bool()> bigUI;
  std::function<bool()> firstRun;
  std::function<bool()> osLanguageSeen;
  std::function<void()> setOSLanguageSeen;  // saved
  std::function<std::string()> osLanguage;
  std::function<bool(const std::string& code)> isLanguageSupported;
  std::function<std::string()> mainLanguage;
  std::function<void(const std::string& code, bool save)> setMainLanguage;
  // The configuration string of a launcher game id (0: the launcher) and a key, lower-cased.
  std::function<std::string(int32_t gameId, const std::string& key)> configString;
  std::function<int32_t()> lastNews;
  std::function<void(int32_t id)> setLastNews;  // written under "LastNews" at once
  std::function<std::string()> defaultProfileName;
  std::function<std::string(int32_t gameId)> languagePrefix;  // ids 1 to 8
  std::function<std::string()> userId;
  std::function<bool()> logitechSupport, steelseriesSupport;
  std::function<std::pair<int32_t, int32_t>()> nearestGameSize;  // the virtual screen size
};

struct OrvStartupHooks {
  // Build identification (OrvVersion); without entries "1.0.0", zero hashes and build 0.
  std::function<std::string()> versionString, launcherGitHash, frameworkGitHash;
  std::function<uint32_t()> buildId;

  // Online platform. Without entries: the platform starts, there is no Steam user, and the rest
  // does nothing.
  std::function<bool()> steamStart;  // creates the wrapper and starts it; destroys it on failure
  std::function<std::optional<uint32_t>()> steamAccountId;
  std::function<void(int status)> setRichPresenceStatus;
  std::function<void()> steamMultiplayerInit;
  std::function<void(const std::vector<uint32_t>& accounts)> setLeaderboardExclusions;
  std::function<float()> steamTimeFactor;  // absent wrapper: 1
  std::function<void(const std::string& comment, uint32_t exceptionCode, void* pointers, uint32_t buildId)>
      writeSteamMiniDump;
  std::function<void(const std::string& applicationId, const std::string& steamAppNumber)> discordInit;
  std::function<void()> discordTick;  // runs the core's callbacks; a failure clears its running flag
  std::function<void(const std::string& address, const std::vector<std::pair<std::string, std::string>>& fields)>
      postForm;

  // Sound.
  std::function<void(float minInterval, int maxInstances, int channelLimit)> setSoundLimits;
  std::function<void(int soundClass)> reserveNoChannels;
  std::function<std::shared_ptr<OrvMusicTrack>(const std::string& name, Vyr::Object* owner)> openMusic;

  // Lighting: adding the makes' implementations, the SteelSeries set-up (id, display name,
  // developer, base colour), the implementations' count, one colour for all, and the effects.
  std::function<void()> addRazer, addLogitech;
  std::function<void(const std::string& gameId, const std::string& displayName, const std::string& developer,
                     uint32_t baseColour)>
      setupSteelseries;
  std::function<int()> lightingImplementationCount;
  std::function<void(uint32_t colour)> setAllLighting;  // clear, whole-device colour, apply
  std::function<void(float dt)> updateLightingEffects;

  // Launcher windows and drawer.
  std::function<Vyr::AppObject*()> createGuiLayer;  // "GUILayer"
  std::function<Vyr::AppObject*()> guiLayer;        // the windows layer, null when none
  std::function<void()> createLauncherDrawer;       // registered and made current
  std::function<void()> openLanguageSelectWindow;
  std::function<bool()> languageWindowOpen;
  std::function<void()> updateSurveyWidget;  // shows or hides it as the surveys decide
  std::function<void(int32_t& pendingKind)> showPendingSurvey;  // at the application's end
  std::function<Vyr::AppObject*(OrvApp* owner)> createSyncFailedBox;
  // The side buttons: kind 2 newsletter, others feedback; the rectangle's width.
  std::function<Vyr::AppObject*(const std::string& name, int kind)> createSideButton;
  std::function<float(Vyr::AppObject* button)> sideButtonWidth;
  std::function<void(Vyr::AppObject* button, float position)> setSideButtonPosition;
  // The loader's progress widget: marked complete at 100 %.
  std::function<void(Vyr::AppObject* progress)> completeProgress;

  // Main menu: (name, started by an invitation, same version, show news); after a return from the
  // game the menu is made with (name, 1, 0, 0) and its cover and entry flags set.
  std::function<Vyr::AppObject*(const std::string& name, bool invited, bool sameVersion, bool showNews)>
      createMainMenu;
  std::function<Vyr::AppObject*(const std::string& name)> createMainMenuAfterGame;

  // Services and managers.
  std::function<Vyr::Object*()> createConfigManager;  // named, download started, one reference
  std::function<int32_t()> newestNewsId;              // 0 until the configuration is loaded
  std::function<Vyr::Object*()> createAchievementManager, createAvatarManager;  // one reference each
  std::function<void()> registerAchievements;
  std::function<void()> reloadAvatarsAndAchievements;
  // The save manager's saving switch (saves are written only while it is on).
  std::function<void(bool on)> setSavingEnabled;

  // The game object (an OrvGameBase) and the game layer above the launcher.
  std::function<Vyr::Object*()> gameObject;  // null when none
  std::function<int()> gameCursorSprite;
  std::function<int()> gameLauncherId;
  std::function<void(Vyr::Object* game)> gameInitLoader;  // null when it is not a game base: nothing
  std::function<void()> startGame;                        // DuskvaneGame::StartGame

  // Translation import and scripting.
  std::function<bool(const std::string& path)> isCsvFile;
  std::function<void(const std::string& path, bool allFiles)> importTranslation;
  std::function<void(AngelScript::asIScriptEngine* engine)> registerAnimationScripts;

  OrvStartupSettingsHooks settings;
};

OrvStartupHooks& GetOrvStartupHooks();

// Configuration of this build: addresses are empty, and an empty address turns its service off.
struct OrvStartupConfig {
  std::string discordApplicationId = "100000000000000042";
  std::string steamAppNumber = "1000000";
  std::string crashReportAddress;
  std::vector<uint32_t> leaderboardExclusions;
};
OrvStartupConfig& GetOrvStartupConfig();
