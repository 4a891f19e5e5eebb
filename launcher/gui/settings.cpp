/*
 * Holds the user's settings in memory and mirrors them in a registry with the sections "global",
 * "locale" and "network". The constructor picks the file to read, sets defaults and calls Load,
 * which copies the stored text into typed fields. Setters change a field first and, when asked to
 * save, write just that key through SaveKey, while Save writes all three sections from the fields.
 * Volume changes also go straight to the sound manager. The big interface flag is reached through
 * a pointer to either the handheld or the PC field.
 */
#include "launcher/gui/settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/audio/sound_manager.h"
#include "engine/core/log_fail.h"
#include "engine/online/steam_api.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "launcher/core/file_registry.h"
#include "launcher/core/game_info.h"
#include "launcher/core/settings_folder.h"
#include "launcher/gui/gui_hooks.h"

namespace {

using Vyr::Root;

// These exact spellings are the keys in the file, and the setters repeat them as literals. A name
// changed in one place only would make Save and the setter write different keys.
const char* const kGlobalKeys[] = {
    "ScreenResolution", "Fullscreen",  "ScreenPropScalling", "VSync",          "PauseOutOfFocus", "RazerSupport",
    "LogitechSupport",  "RefreshRate", "SfxVolume",          "MusicVolume",    "VoiceVolume",     "MainLanguage",
    "Compilation",      "LastNews",    "OSLanguageSeen",     "SteelseriesSupport", "BigUiPC",      "BigUiHandheld"};
// Each value is the index of its name in kGlobalKeys, so both lists must keep the same order.
enum GlobalKey {
  K_RESOLUTION, K_FULLSCREEN, K_PROP_SCALING, K_VSYNC, K_PAUSE, K_RAZER, K_LOGITECH, K_REFRESH, K_SFX, K_MUSIC,
  K_VOICE, K_LANGUAGE, K_COMPILATION, K_LAST_NEWS, K_OS_LANGUAGE_SEEN, K_STEELSERIES, K_BIG_UI_PC,
  K_BIG_UI_HANDHELD, K_COUNT
};
// This catches a missing or extra entry but not two swapped ones, which would exchange their
// settings.
static_assert(sizeof(kGlobalKeys) / sizeof(kGlobalKeys[0]) == K_COUNT);

const char* const kNetworkDefaults[][2] = {
    {"viewer_influence", "2"}, {"legend_voting_time", "1"}, {"viewer_name", "1"},  {"basic_positive", "1"},
    {"basic_negative", "1"},   {"spec_positive", "1"},      {"spec_negative", "1"}};

// The file the settings are read from: the user's; without one, the copy an older build left beside
// the program, moved into the user's folder (or read in place on a read-only install).
std::string RegistryToRead() {
  const std::string own = OrvSettings::FilePath();
  // The move is tried only when the user has no file, so it cannot replace existing settings.
  if (DiskUtils::IsRegularFile(own) || OrvSettingsFolder::MoveProgramCopy(OrvSettings::kFileName)) return own;
  const std::string beside = OrvSettingsFolder::ProgramCopyOf(OrvSettings::kFileName);
  // With no copy to read either, the user's path is returned although no file is there yet.
  return beside.empty() ? own : beside;
}

// The whole text (blanks around it allowed) as a decimal int32.
bool ParseInt(const std::string& text, int32_t& out) {
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  if (*begin == '\0') return false;
  char* end = nullptr;
  // strtoll reports overflow through errno but does not reset it on success, so an old ERANGE
  // would make a good number fail.
  errno = 0;
  long long value = std::strtoll(begin, &end, 10);
  if (end == begin || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
  // Trailing text such as "60Hz" is refused, and so is 2147483648, which fits a long long but not
  // an int32. On failure `out` keeps its old value.
  if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int32_t>(value);
  return true;
}

// Load asks the registry for "" as the default, so an absent key arrives here as empty text and
// takes `missing`. Other text than "1", even "true", reads as false.
bool ReadBool(const std::string& text, bool missing) { return text.empty() ? missing : text == "1"; }

const char* BoolText(bool value) { return value ? "1" : "0"; }

// Language codes name packages on disk, so only plain code characters are taken from the file.
bool IsPlainLanguageCode(const std::string& code) {
  if (code.empty() || code.size() > 32) return false;
  // Path characters such as '/' and '.' fail the test, so a code like "../x" is refused.
  return std::all_of(code.begin(), code.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

void ApplyGroupVolume(int group, float volume) {
  Vyr::SoundManager::Instance()->SetGroupVolume(static_cast<uint32_t>(group), volume);
}

}  // namespace

OrvSettings::OrvSettings() {
  // The file read may be the copy beside the program, so the user's path is given separately as
  // the place to write.
  registry_ = std::make_unique<FileRegistry>(RegistryToRead());
  registry_->WriteTo(FilePath());
  // The volumes need a value before Load, which skips a group whose stored text is missing or
  // malformed and returns early when there is no resolution.
  for (int group = 0; group < 3; ++group) {
    volumes_[group] = 0.8f;
    ApplyGroupVolume(group, volumes_[group]);
  }
  mainLanguage_ = "en";
  // Chosen before the load too, so that a first run on a handheld uses the handheld flag.
  bigUi_ = Vyr::VyrSteamAPI::IsRunningOnSteamDeck() ? &bigUiHandheld_ : &bigUiPC_;
  // Load does not touch this flag itself, so it keeps describing the load made at construction.
  settingsIncomplete_ = !Load();
  RefreshUserId();
}

OrvSettings::~OrvSettings() = default;

OrvSettings* OrvSettings::Instance() {
  OrvSettings* settings = Vyr::Singleton<OrvSettings>::Instance();
  // The new object is not stored here; later calls find it only through the Singleton base.
  return settings ? settings : new OrvSettings();
}

void OrvSettings::SetFolder(const std::string& folder) { OrvSettingsFolder::Set(folder); }

std::string OrvSettings::FilePath() { return OrvSettingsFolder::PathOf(kFileName); }

void OrvSettings::RefreshUserId() {
  uint32_t hash = 0;
  if (Steam::SteamUser()) {
    // The hash covers the decimal digits, not the bytes of the number, so another text form would
    // give the same account a different id.
    std::string text = std::to_string(Vyr::VyrSteamAPI::GetLocalAccountId());
    hash = Vyr::MurmurHash3(text.data(), text.size());
  }
  userId_ = std::to_string(hash);
}

bool OrvSettings::Load() {
  bool ok = true;
  std::vector<std::string> keys(std::begin(kGlobalKeys), std::end(kGlobalKeys));
  std::vector<std::string> values = registry_->GetValues(keys, "global", "");
  // Guarantees that every K_ index below is valid, even if fewer values came back.
  values.resize(K_COUNT);
  // An empty resolution is taken as a file without settings. The fields then keep their initial
  // values, which can differ from the fallbacks below: propScaling_ stays true here, but reads as
  // false when only its own key is absent.
  if (values[K_RESOLUTION].empty()) return false;

  int32_t width = -1, height = -1;
  const std::string& resolution = values[K_RESOLUTION];
  size_t x = resolution.find('x');
  // "1920x1080" splits into 1920 and 1080. If either half is malformed both become -1, and the
  // load counts as incomplete though the remaining settings are still read.
  if (x == std::string::npos || !ParseInt(resolution.substr(0, x), width) ||
      !ParseInt(resolution.substr(x + 1), height)) {
    width = height = -1;
  }
  resolutionWidth_ = width;
  resolutionHeight_ = height;
  if (width < 0 || height < 0) ok = false;

  // Only the three known window modes are taken; anything else reads as a window.
  int32_t mode = 0;
  // The range is checked before the cast to uint8_t, which would otherwise turn 258 into mode 2.
  if (!values[K_FULLSCREEN].empty() && ParseInt(values[K_FULLSCREEN], mode) && mode >= 0 && mode <= 2)
    windowMode_ = static_cast<uint8_t>(mode);
  else
    windowMode_ = 0;

  propScaling_ = ReadBool(values[K_PROP_SCALING], false);
  vsync_ = ReadBool(values[K_VSYNC], true);
  pauseOutOfFocus_ = ReadBool(values[K_PAUSE], true);
  razerSupport_ = ReadBool(values[K_RAZER], false);
  logitechSupport_ = ReadBool(values[K_LOGITECH], false);

  int32_t refresh = -1;
  refreshRate_ = ParseInt(values[K_REFRESH], refresh) ? refresh : -1;

  const GlobalKey volumeKeys[3] = {K_SFX, K_MUSIC, K_VOICE};
  for (int group = 0; group < 3; ++group) {
    int32_t percent = 0;
    if (ParseInt(values[volumeKeys[group]], percent) && percent >= 0) {
      // Stored percentages become 0..1, with 150 capped to 1.0. A negative or unreadable one
      // leaves the group's current volume.
      volumes_[group] = std::min(percent, 100) / 100.0f;
      ApplyGroupVolume(group, volumes_[group]);
    }
  }

  const std::string& language = values[K_LANGUAGE];
  if (language.empty()) {
    ok = false;
  } else if (IsPlainLanguageCode(language)) {
    mainLanguage_ = language;
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "Settings: ignoring malformed main language");
    ok = false;
  }

  compilation_ = values[K_COMPILATION];
  int32_t news = kNoNews;
  lastNews_ = ParseInt(values[K_LAST_NEWS], news) ? news : kNoNews;
  osLanguageSeen_ = ReadBool(values[K_OS_LANGUAGE_SEEN], false);
  steelseriesSupport_ = ReadBool(values[K_STEELSERIES], true);
  bigUiPC_ = ReadBool(values[K_BIG_UI_PC], true);
  bigUiHandheld_ = ReadBool(values[K_BIG_UI_HANDHELD], true);

  bigUi_ = Vyr::VyrSteamAPI::IsRunningOnSteamDeck() ? &bigUiHandheld_ : &bigUiPC_;

  // Clearing makes a repeated load drop locales that are gone from the file. networkValues_ is not
  // cleared, so extra keys from before survive.
  gameLocales_.clear();
  std::vector<std::string> localeKeys = registry_->ListKeys("", "locale");
  std::vector<std::string> localeValues = registry_->GetValues(localeKeys, "locale", "");
  for (size_t i = 0; i < localeKeys.size(); ++i) {
    // The file names games by code, the map by numeric id. Codes that GameCodes does not list are
    // left out of the map.
    for (const auto& [id, code] : OrvGameInfo::GameCodes()) {
      if (code == localeKeys[i]) {
        gameLocales_[id] = localeValues[i];
        break;
      }
    }
  }

  // Defaults go in first so that stored entries override them: a stored viewer_influence of "3"
  // replaces "2".
  for (const auto& entry : kNetworkDefaults) networkValues_[entry[0]] = entry[1];
  std::vector<std::string> networkKeys = registry_->ListKeys("", "network");
  std::vector<std::string> networkValues = registry_->GetValues(networkKeys, "network", "");
  for (size_t i = 0; i < networkKeys.size(); ++i) networkValues_[networkKeys[i]] = networkValues[i];
  return ok;
}

bool OrvSettings::Save() {
  // The size is -1 until a resolution is loaded or set. Refusing here, before the first SetValues,
  // leaves the registry unchanged.
  if (resolutionWidth_ < 1 || resolutionHeight_ < 1) {
    return Vyr::Fail("Settings: Failed to save (resolution: %dx%d)", resolutionWidth_, resolutionHeight_);
  }
  bool silent = Vyr::SoundManager::Instance()->IsMuted();
  auto volumeText = [&](int group) {
    // While sound is muted the volumes are written as 0, though volumes_ keeps its levels. Adding
    // 0.5 before the cast rounds to the nearest percent, so a product just under 57 is written as
    // 57.
    return silent ? std::string("0") : std::to_string(static_cast<int32_t>(volumes_[group] * 100.0f + 0.5f));
  };
  std::vector<std::string> values(K_COUNT);
  values[K_RESOLUTION] = FormatResolution(resolutionWidth_, resolutionHeight_);
  values[K_FULLSCREEN] = std::to_string(windowMode_);
  values[K_PROP_SCALING] = BoolText(propScaling_);
  values[K_VSYNC] = BoolText(vsync_);
  values[K_PAUSE] = BoolText(pauseOutOfFocus_);
  values[K_RAZER] = BoolText(razerSupport_);
  values[K_LOGITECH] = BoolText(logitechSupport_);
  values[K_REFRESH] = std::to_string(refreshRate_);
  values[K_SFX] = volumeText(0);
  values[K_MUSIC] = volumeText(1);
  values[K_VOICE] = volumeText(2);
  values[K_LANGUAGE] = mainLanguage_;
  values[K_COMPILATION] = compilation_;
  values[K_LAST_NEWS] = std::to_string(lastNews_);
  values[K_OS_LANGUAGE_SEEN] = BoolText(osLanguageSeen_);
  values[K_STEELSERIES] = BoolText(steelseriesSupport_);
  values[K_BIG_UI_PC] = BoolText(bigUiPC_);
  values[K_BIG_UI_HANDHELD] = BoolText(bigUiHandheld_);
  registry_->SetValues(std::vector<std::string>(std::begin(kGlobalKeys), std::end(kGlobalKeys)), values, "global");

  std::vector<std::string> localeKeys, localeValues;
  for (const auto& [id, locale] : gameLocales_) {
    // Ids are turned back into names for the file, and those without a name are skipped. Load
    // finds an entry again only if the name equals a code in GameCodes.
    std::string code = OrvGameInfo::GetGameName(id);
    if (code.empty()) continue;
    localeKeys.push_back(code);
    localeValues.push_back(locale);
  }
  registry_->SetValues(localeKeys, localeValues, "locale");

  std::vector<std::string> networkKeys, networkValues;
  for (const auto& [key, value] : networkValues_) {
    networkKeys.push_back(key);
    networkValues.push_back(value);
  }
  registry_->SetValues(networkKeys, networkValues, "network");
  return true;
}

bool OrvSettings::SaveKey(const char* key, const std::string& value) {
  return registry_->SetValue(key, value, "global");
}

std::string OrvSettings::FormatResolution(int32_t width, int32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// As in the other setters with a save flag, the field keeps its new value when the write fails;
// the failure is only logged.
void OrvSettings::SetRazerSupport(bool on, bool save) {
  razerSupport_ = on;
  if (save && !SaveKey("RazerSupport", BoolText(on))) Vyr::Log(Vyr::LOG_ERROR, "Settings: failed to save razer support");
}

void OrvSettings::SetLogitechSupport(bool on, bool save) {
  logitechSupport_ = on;
  if (save && !SaveKey("LogitechSupport", BoolText(on)))
    Vyr::Log(Vyr::LOG_ERROR, "Settings: failed to save logitech support");
}

void OrvSettings::SetSteelseriesSupport(bool on, bool save) {
  steelseriesSupport_ = on;
  if (save && !SaveKey("SteelseriesSupport", BoolText(on)))
    Vyr::Log(Vyr::LOG_ERROR, "Settings: failed to save steelseries support");
}

void OrvSettings::SetResolution(int32_t width, int32_t height, bool save) {
  // Refusing sizes below 1 leaves the fields and the file alone, and keeps out values with which
  // Save would refuse to run.
  if (width < 1 || height < 1) {
    return Vyr::Fail<void>("Settings: denied to set incorrect resolution (%dx%d)", width, height);
  }
  resolutionWidth_ = width;
  resolutionHeight_ = height;
  if (save && !SaveKey("ScreenResolution", FormatResolution(width, height)))
    Vyr::Log(Vyr::LOG_ERROR, "Settings: Failed to save resolution settings (%dx%d)", resolutionWidth_,
             resolutionHeight_);
}

void OrvSettings::SetFullscreen(uint8_t mode, bool save) {
  // The display mode list is worked out for a window mode, so a real change marks it as outdated,
  // while setting the same mode again keeps it.
  if (mode != windowMode_) {
    windowMode_ = mode;
    displayModesLoaded_ = false;
  }
  if (save && !SaveKey("Fullscreen", std::to_string(windowMode_)))
    Vyr::Log(Vyr::LOG_ERROR, "Settings: failed to save fullscreen/window mode");
}

void OrvSettings::SetScreenPropScaling(bool on, bool save) {
  propScaling_ = on;
  if (save && !SaveKey("ScreenPropScalling", BoolText(on)))
    Vyr::Log(Vyr::LOG_ERROR, "Settings: failed to save screen scalling mode");
}

void OrvSettings::SetVSync(bool on, bool save) {
  vsync_ = on;
  if (save && !SaveKey("VSync", BoolText(on))) Vyr::Log(Vyr::LOG_ERROR, "Settings: failed to save vsync");
}

void OrvSettings::SetBigUI(bool on) {
  *bigUi_ = on;
  // The key follows the same pointer as the flag, so a change on a handheld leaves the PC setting
  // alone, and the reverse.
  const char* key = bigUi_ == &bigUiHandheld_ ? "BigUiHandheld" : "BigUiPC";
  if (!SaveKey(key, BoolText(on))) Vyr::Log(Vyr::LOG_ERROR, "Settings: failed to save big ui");
}

void OrvSettings::SetMainLanguage(const std::string& code, bool save) {
  // The supported list must be filled beforehand: while it is empty, every code is refused, "en"
  // included.
  if (!IsLanguageSupported(code)) {
    return Vyr::Fail<void>("Settings: unsupported language");
  }
  mainLanguage_ = code;
  if (save && !SaveKey("MainLanguage", code)) Vyr::Log(Vyr::LOG_ERROR, "Settings: failed to save main language");
}

bool OrvSettings::IsLanguageSupported(const std::string& code) const {
  return std::find(supportedLanguages_.begin(), supportedLanguages_.end(), code) != supportedLanguages_.end();
}

void OrvSettings::SetOSLanguageSeen(bool value, bool save) {
  osLanguageSeen_ = value;
  if (save && !SaveKey("OSLanguageSeen", BoolText(value)))
    Vyr::Log(Vyr::LOG_ERROR, "Settings: failed to save os language seen");
}

void OrvSettings::SetCompilation(const std::string& text, bool save) {
  compilation_ = text;
  if (save && !SaveKey("Compilation", text)) Vyr::Log(Vyr::LOG_ERROR, "Settings: failed to save compilation");
}

void OrvSettings::SetLastNews(int32_t id, bool save) {
  lastNews_ = id;
  if (save && !SaveKey("LastNews", std::to_string(id)))
    Vyr::Log(Vyr::LOG_ERROR, "Settings: failed to save last news id");
}

// Groups 0, 1 and 2 must match the order of volumeKeys in Load and the volumeText calls in Save.
// The new level reaches the file only with a later Save.
void OrvSettings::SetSfxVolume(int32_t percent) {
  volumes_[0] = std::clamp(percent, 0, 100) / 100.0f;
  ApplyGroupVolume(0, volumes_[0]);
}

void OrvSettings::SetMusicVolume(int32_t percent) {
  volumes_[1] = std::clamp(percent, 0, 100) / 100.0f;
  ApplyGroupVolume(1, volumes_[1]);
}

void OrvSettings::SetVoiceVolume(int32_t percent) {
  volumes_[2] = std::clamp(percent, 0, 100) / 100.0f;
  ApplyGroupVolume(2, volumes_[2]);
}

// An unknown group reads as silence instead of reaching past the array.
float OrvSettings::GetGroupVolume(int group) const { return (group >= 0 && group < 3) ? volumes_[group] : 0.0f; }

void OrvSettings::SetDefaultResolution() {
  // The modes come first because the suggested size starts at -1, which SetResolution would
  // refuse.
  LoadSupportedDisplayModes();
  SetResolution(suggestedWidth_, suggestedHeight_, true);
  SetScreenPropScaling(true, true);
  SetFullscreen(2, true);
  SetVSync(true, true);
  Vyr::Log(Vyr::LOG_INFO, "Set default resolution: %d x %d", suggestedWidth_, suggestedHeight_);
}

void OrvSettings::ApplyDisplaySettings() {
  // Saving after the hook means that settings it changes are stored too. Save also writes fields
  // whose setters do not, such as the refresh rate.
  GetOrvGuiHooks().applyDisplaySettings();
  Save();
}

std::string OrvSettings::GetConfigString(int32_t gameId, const std::string& name) {
  // Game id 0 stands for the launcher itself, so the name "x" is looked up as "config:launcher:x".
  std::string id = "config:" + (gameId != 0 ? OrvGameInfo::GetGameName(gameId) : std::string("launcher")) + ":" + name;
  std::string text = Root::Get()->GetStringTable().GetString(id);
  // Only the letters A to Z are lowered; other bytes, such as those of accented letters, stay as
  // they are.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string OrvSettings::GetPlayerName() {
  // An empty Steam name falls through to the translated "player" string, and without that to the
  // fixed word, so there is a fallback before any string table is filled.
  if (std::string name = Vyr::VyrSteamAPI::GetPersonaName(); !name.empty()) return name;
  Vyr::StringTable& table = Root::Get()->GetStringTable();
  if (table.HasString("player")) return table.GetString("player");
  return "Player";
}
