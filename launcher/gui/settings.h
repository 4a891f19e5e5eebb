#pragma once
// The launcher's store of the user's display, sound, language and bookkeeping settings, kept in
// the XML registry file "registry_dsk.xml". Display-mode enumeration and language set-up keep their
// state here too (display_modes.cpp, language_setup.cpp).
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/singleton.h"

class FileRegistry;

struct OrvDisplayMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t refreshRate = 0;
  bool operator==(const OrvDisplayMode&) const = default;
};

// What the system tells about the screen. Tests replace it; the default asks SDL.
struct OrvDisplayEnvironment {
  // The adapter's modes, in any order (sorted by width, height, refresh rate before use).
  std::function<std::vector<OrvDisplayMode>()> adapterModes;
  // The primary screen's size.
  std::function<std::pair<int32_t, int32_t>()> screenSize;
  // The work area of the monitor holding the window; absent when the report fails.
  std::function<std::optional<std::pair<int32_t, int32_t>>()> workArea;
  int32_t dialogFrameWidth = 3;
  int32_t captionHeight = 23;
};

class OrvSettings : public Vyr::Singleton<OrvSettings> {
 public:
  static constexpr const char* kFileName = "registry_dsk.xml";
  static constexpr int32_t kNoNews = INT32_MIN;

  OrvSettings();
  ~OrvSettings() override;

  // The store, constructed (and loaded) on first use.
  static OrvSettings* Instance();
  // The folder of the registry file (OrvSettingsFolder); empty for the user's. Tests redirect it.
  static void SetFolder(const std::string& folder);
  // The user's registry file, which every save writes.
  static std::string FilePath();

  // Settings file.
  bool Load();
  bool Save();
  bool IsIncomplete() const { return settingsIncomplete_; }
  FileRegistry* GetRegistry() const { return registry_.get(); }

  // Display.
  // A resolution as the file stores it: width, "x", height.
  static std::string FormatResolution(int32_t width, int32_t height);
  void SetResolution(int32_t width, int32_t height, bool save);
  void SetFullscreen(uint8_t mode, bool save);
  void SetScreenPropScaling(bool on, bool save);
  void SetVSync(bool on, bool save);
  void SetDefaultResolution();
  // Applies the display settings through the application object and saves them.
  void ApplyDisplaySettings();
  int32_t GetResolutionWidth() const { return resolutionWidth_; }
  int32_t GetResolutionHeight() const { return resolutionHeight_; }
  int32_t GetRefreshRate() const { return refreshRate_; }
  void SetRefreshRate(int32_t rate) { refreshRate_ = rate; }
  uint8_t GetFullscreen() const { return windowMode_; }
  bool GetScreenPropScaling() const { return propScaling_; }
  bool GetVSync() const { return vsync_; }
  bool GetPauseOutOfFocus() const { return pauseOutOfFocus_; }
  void SetPauseOutOfFocus(bool on) { pauseOutOfFocus_ = on; }

  // Large interface: the effective flag is the handheld one on a Steam Deck, else the PC one.
  void SetBigUI(bool on);
  bool GetBigUI() const { return *bigUi_; }
  bool GetBigUiPC() const { return bigUiPC_; }
  bool GetBigUiHandheld() const { return bigUiHandheld_; }

  // Peripheral lighting.
  bool GetRazerSupport() const { return razerSupport_; }
  bool GetLogitechSupport() const { return logitechSupport_; }
  bool GetSteelseriesSupport() const { return steelseriesSupport_; }
  // With `save` the flag is written at once ("Settings: failed to save razer support" on failure).
  void SetRazerSupport(bool on, bool save = false);
  void SetLogitechSupport(bool on, bool save = false);
  void SetSteelseriesSupport(bool on, bool save = false);

  // Volumes (percent in, applied at once, not written).
  void SetSfxVolume(int32_t percent);
  void SetMusicVolume(int32_t percent);
  void SetVoiceVolume(int32_t percent);
  // Volume of group 0 (effects), 1 (music) or 2 (voice), 0..1.
  float GetGroupVolume(int group) const;

  // Language.
  void SetMainLanguage(const std::string& code, bool save);
  const std::string& GetMainLanguage() const { return mainLanguage_; }
  void SetOSLanguageSeen(bool value = true, bool save = true);
  bool GetOSLanguageSeen() const { return osLanguageSeen_; }
  void SetCompilation(const std::string& text, bool save = true);
  const std::string& GetCompilation() const { return compilation_; }
  int32_t GetLastNews() const { return lastNews_; }
  // Writes "LastNews" at once ("Settings: failed to save last news id" on failure).
  void SetLastNews(int32_t id, bool save);
  bool GetShadersSupported() const { return shadersSupported_; }
  void SetShadersSupported(bool on) { shadersSupported_ = on; }
  const std::string& GetUserId() const { return userId_; }
  // Recomputes the user id from the Steam account number (hook), "0" without one.
  void RefreshUserId();
  std::unordered_map<int32_t, std::string>& GetGameLocales() { return gameLocales_; }
  std::map<std::string, std::string>& GetNetworkValues() { return networkValues_; }

  std::string GetConfigString(int32_t gameId, const std::string& name);
  std::string GetPlayerName();
  std::string GetDefaultProfileName() { return GetPlayerName(); }

  // Display modes (display_modes.cpp).
  void LoadSupportedDisplayModes();
  bool IsResolutionSupported(int32_t width, int32_t height);
  bool IsResolutionUnadvised(int32_t width, int32_t height, uint8_t windowMode);
  std::pair<int32_t, int32_t> GetNearestGameSize() const;
  const std::vector<OrvDisplayMode>& GetSupportedModes() const { return supportedModes_; }
  bool AreDisplayModesLoaded() const { return displayModesLoaded_; }
  void InvalidateDisplayModes() { displayModesLoaded_ = false; }
  int32_t GetSuggestedWidth() const { return suggestedWidth_; }
  int32_t GetSuggestedHeight() const { return suggestedHeight_; }
  static void SetDisplayEnvironment(OrvDisplayEnvironment environment);
  static OrvDisplayEnvironment& GetDisplayEnvironment();
  static const std::vector<OrvDisplayMode>& GameSizes();
  void EnumerateDisplayModes(std::vector<OrvDisplayMode>& out, uint8_t windowMode);
  std::pair<int32_t, int32_t> SuggestResolution(const std::vector<OrvDisplayMode>& list, uint8_t windowMode);

  // Language set-up (language_setup.cpp).
  void SetupLanguage();
  void LoadLanguage(bool initial);
  void LoadSupportedMainLanguages(std::vector<std::string>& out, const std::string& prefix,
                                  const std::string& suffix);
  void ListGameLanguages(int32_t gameId);
  // The list ListGameLanguages fills; the language windows read it.
  static std::vector<std::string>& GameLanguages();
  std::string GetOSLanguage();
  std::string GetMainLanguagePackageName() const { return "lang_" + mainLanguage_; }
  void LoadAchievementStrings(int32_t gameId, const std::string& code);
  void MountSharedLanguagePackage();
  void LoadLanguageDataPackage(int32_t gameId);
  void UnloadLanguageDataPackage(int32_t gameId);
  uint8_t GetLanguageDataPackageState(int32_t gameId) const;
  bool IsLanguageDataPackageStale(int32_t gameId);
  bool NeedsExtendedLanguageData(int32_t gameId);
  uint8_t GetSharedLanguagePackageState() const { return sharedLanguagePackageState_; }
  const std::vector<std::string>& GetSupportedLanguages() const { return supportedLanguages_; }
  void SetSupportedLanguages(std::vector<std::string> codes) { supportedLanguages_ = std::move(codes); }
  bool IsLanguageSupported(const std::string& code) const;
  // The system's locale name, lower-cased ("en-us"); tests replace it.
  static void SetSystemLocaleSource(std::function<std::string()> source);
  // Code extraction of LoadSupportedMainLanguages: the part between prefix and suffix, or "".
  static std::string ExtractLanguageCode(const std::string& name, const std::string& prefix,
                                         const std::string& suffix);

 private:
  bool SaveKey(const char* key, const std::string& value);

  std::string userId_ = "0";
  std::unique_ptr<FileRegistry> registry_;
  std::vector<OrvDisplayMode> supportedModes_;
  int32_t suggestedWidth_ = -1;
  int32_t suggestedHeight_ = -1;
  std::vector<std::string> supportedLanguages_;
  std::map<std::string, std::string> networkValues_;
  bool settingsIncomplete_ = true;
  int32_t resolutionWidth_ = -1;
  int32_t resolutionHeight_ = -1;
  int32_t refreshRate_ = -1;
  uint8_t windowMode_ = 2;
  bool propScaling_ = true;
  bool vsync_ = true;
  bool bigUiPC_ = false;
  bool bigUiHandheld_ = true;
  bool* bigUi_ = &bigUiPC_;
  bool pauseOutOfFocus_ = true;
  bool razerSupport_ = true;
  bool logitechSupport_ = true;
  bool steelseriesSupport_ = true;
  bool osLanguageSeen_ = false;
  bool shadersSupported_ = false;
  std::string mainLanguage_ = "en";
  std::unordered_map<int32_t, std::string> gameLocales_;
  uint8_t sharedLanguagePackageState_ = 0;
  std::unordered_map<int32_t, uint8_t> languageDataPackageStates_;
  std::string compilation_;
  int32_t lastNews_ = kNoNews;
  bool displayModesLoaded_ = false;
  float volumes_[3] = {0.8f, 0.8f, 0.8f};
};
