// Which languages exist (the "lang_" packages beside the executable), which becomes the main
// language, and the string files loaded for it: English always first, so that every text exists.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/online/steam_api.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "launcher/core/game_base.h"
#include "launcher/core/game_info.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/settings.h"

namespace {

using Vyr::Root;

// A function-local static is built on first use, so a source can be installed even during static
// initialisation. While it is empty, GetOSLanguage falls back to the environment.
std::function<std::string()>& LocaleSource() {
  static std::function<std::string()> source;
  return source;
}

// The user's locale as the environment gives it, e.g. "en_US.UTF-8" -> "en-us".
std::string EnvironmentLocale() {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // "C" and "POSIX" name no language, so they count as unset and the next variable is tried.
    if (!value || !*value || std::strcmp(value, "C") == 0 || std::strcmp(value, "POSIX") == 0) continue;
    return std::string(value);
  }
  return std::string();
}

// Brings a locale name into the form of the package codes: "de_DE@euro" is cut at "@" to "de_DE"
// and becomes "de-de". Only ASCII letters are lowered, independent of the C locale.
std::string NormaliseLocale(std::string text) {
  size_t cut = text.find_first_of(".@");
  if (cut != std::string::npos) text.resize(cut);
  if (text.size() > 85) text.resize(85);
  for (char& c : text) {
    if (c == '_') c = '-';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Tries the plain and the ".pac" name, since a language can be mounted both as a folder and as a
// pack. A name that is not found is skipped.
void RemovePackage(const std::string& name) {
  Root* root = Root::Get();
  for (const std::string& candidate : {name, name + ".pac"}) {
    if (Vyr::Object* package = root->FindObject(candidate.c_str(), Vyr::Package::StaticClass()))
      root->RemoveObject(package, Vyr::VYR_GROUP_MULTIPLE);
  }
}

// Mounts the pack or folder, then brings the folder of the same name (or the mounted package) in
// front.
bool MountLanguagePackage(const std::string& name) {
  Root* root = Root::Get();
  if (!root->LoadPackage(name, false, true)) return false;
  // The result is ignored on purpose of the return value: the first load alone decides whether the
  // language counts as mounted.
  root->LoadPackage(name, false, false);
  return true;
}

const std::set<uint32_t>& BaseAlphabet() {
  static const std::set<uint32_t> alphabet = [] {
    std::set<uint32_t> set = {'\t', '\n', '\r', ' ', '"'};
    const std::string text =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!()'"
        ",.?¡¿+-%=#$&/*~`@$^_[]{};:<>©®ÙÛÜŸÀÂÆÇÉÈÊËÏÎÔŒÄÖÜẞÀÈÉÌÒÓÙĄĆĘŁŃÓŚŹŻÃÁÀÂÇÉÊÍÕÓÔÚÜÁÉÍÑÓÚÜÚŮÝŽÁČĎÉĚÍŇÓŘŠŤÉËÏÓÖ"
        "ÜÄÅÉÖÅÆÉØÄÅÖÁÉÍÖÓŐÜÚŰÅÆÂÉÈÊØÓÒÔÇĞIİÖŞÜùûüÿàâæçéèêëïîôœäöüßàèéìòóùąćęłńóśźżãáàâçéêíõóôúüáéíñóúüúůýžáčďéěíňó"
        "řšťéëïóöüäåéöåæéøäåöáéíöóőüúűåæâéèêøóòôçğıöşü1234567890";
    // NextCodePoint advances pos itself, so the loop has no step of its own. Letters repeated in
    // the literal collapse in the set.
    for (size_t pos = 0; pos < text.size();) set.insert(Vyr::NextCodePoint(text, pos));
    return set;
  }();
  return alphabet;
}

// True when a text of the string file uses a character outside the base alphabet. Comment lines
// are skipped; the markup's backslash escapes are not texts of their own.
bool FileNeedsExtendedCharacters(Vyr::File* file) {
  // The file is gathered whole before decoding, because a line or a multi-byte character may
  // straddle two 4096-byte reads. A result of zero or less ends the loop.
  std::string content;
  char buffer[4096];
  for (int read; (read = file->Read(buffer, sizeof(buffer))) > 0;) content.append(buffer, static_cast<size_t>(read));
  const std::set<uint32_t>& alphabet = BaseAlphabet();
  size_t lineStart = 0;
  while (lineStart < content.size()) {
    size_t lineEnd = content.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = content.size();
    std::string_view line(content.data() + lineStart, lineEnd - lineStart);
    size_t first = line.find_first_not_of(" \t");
    // A blank line gives npos, which must be ruled out before indexing.
    bool comment = first != std::string_view::npos && line[first] == '#';
    if (!comment) {
      for (size_t pos = 0; pos < line.size();) {
        uint32_t c = Vyr::NextCodePoint(line, pos);
        // Skips the backslash and the byte order mark. The letter after a backslash is still
        // checked: in "\n" the "n" passes as an ordinary letter.
        if (c == '\\' || c == 0xFEFF) continue;
        if (!alphabet.count(c)) return true;
      }
    }
    lineStart = lineEnd + 1;
  }
  return false;
}

// Maps a game and its state to a package name: state 1 gives "<game>_langdata1", state 2 gives
// "<game>_langdata" for this game and "<game>_langdata2" for the others. Callers pass only 1 or 2;
// state 0 means that nothing is recorded as mounted.
std::string LanguageDataPackageName(int32_t gameId, uint8_t state) {
  std::string code = OrvGameInfo::GetGameName(gameId);
  if (state == 1) return code + "_langdata1";
  return code + (gameId == OrvGameInfo::kThisGameId ? "_langdata" : "_langdata2");
}

}  // namespace

// The source is asked again at each GetOSLanguage call, so it has to be installed before
// SetupLanguage to influence the first choice.
void OrvSettings::SetSystemLocaleSource(std::function<std::string()> source) { LocaleSource() = std::move(source); }

std::vector<std::string>& OrvSettings::GameLanguages() {
  static std::vector<std::string> languages;
  return languages;
}

// Cuts the code out of a package name: "lang_de.pac" with prefix "lang_" and suffix ".pac" gives
// "de". An empty string means no match.
std::string OrvSettings::ExtractLanguageCode(const std::string& name, const std::string& prefix,
                                             const std::string& suffix) {
  // At least one character must remain for the code; this also keeps the unsigned subtractions
  // below from wrapping.
  if (name.size() <= prefix.size() + suffix.size()) return std::string();
  if (name.compare(0, prefix.size(), prefix) != 0) return std::string();
  if (!suffix.empty() && name.find(suffix) != name.size() - suffix.size()) return std::string();
  return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

// Rebuilds the list from the current directory, folders first and then packs. A directory listing
// that fails is logged and counts as empty, so the other one can still supply languages.
void OrvSettings::LoadSupportedMainLanguages(std::vector<std::string>& out, const std::string& prefix,
                                             const std::string& suffix) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "OrvStartupLogic::LoadSupportedMainLanguages()");
  out.clear();
  std::vector<std::string> folders, files;
  Vyr::Log(Vyr::LOG_INFO, "WindowLanguage: listing directories");
  if (DiskUtils::ListDirectories(".", folders) != DISK_UTILS_OK) {
    Vyr::Log(Vyr::LOG_ERROR, "WindowLanguage: Could not list directories");
    folders.clear();
  }
  Vyr::Log(Vyr::LOG_INFO, "WindowLanguage: listing directories");
  if (DiskUtils::ListRegularFiles(".", files) != DISK_UTILS_OK) {
    Vyr::Log(Vyr::LOG_ERROR, "WindowLanguage: Could not list files");
    files.clear();
  }
  auto add = [&out](const std::string& code) {
    // A language's in-memory half ("<prefix><code>_memstr") lies beside it and is no language.
    if (code.size() > 7 && code.compare(code.size() - 7, 7, "_memstr") == 0) return;
    // A language present both as folder and as pack is listed once, at its first position.
    if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
  };
  for (const std::string& folder : folders) add(ExtractLanguageCode(Vyr::LastComponent(folder), prefix, suffix));
  const std::string pacSuffix = suffix + ".pac";
  for (const std::string& file : files) {
    std::string name = Vyr::LastComponent(file);
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".pac") == 0)
      add(ExtractLanguageCode(name, prefix, pacSuffix));
  }
  Vyr::Log(Vyr::LOG_INFO, "Num language codes: %d", static_cast<int>(out.size()));
}

// Replaces the shared list, so GameLanguages holds the result for the game asked about last. Other
// games need the "_demo" ending: "<game>_lang_de_demo" gives "de".
void OrvSettings::ListGameLanguages(int32_t gameId) {
  std::string prefix = OrvGameInfo::GetGameName(gameId) + "_lang_";
  LoadSupportedMainLanguages(GameLanguages(), prefix, gameId == OrvGameInfo::kThisGameId ? "" : "_demo");
}

// A language from Steam wins and is returned as it comes; only the locale from the source or the
// environment is normalised.
std::string OrvSettings::GetOSLanguage() {
  if (std::optional<std::string> language = Vyr::VyrSteamAPI::GetGameLanguageCode(); language && !language->empty())
    return *language;
  return NormaliseLocale(LocaleSource() ? LocaleSource()() : EnvironmentLocale());
}

// Chooses the main language, then loads it. The supported list must be filled first, because both
// the choice and LoadLanguage read it.
void OrvSettings::SetupLanguage() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "SetupLanguage()");
  LoadSupportedMainLanguages(supportedLanguages_, "lang_", "");
  std::string os = GetOSLanguage();
  Vyr::Log(Vyr::LOG_INFO, "System lang: %s, main lang: %s", os.c_str(), mainLanguage_.c_str());
  std::string candidate = mainLanguage_;
  if (settingsIncomplete_ || !IsLanguageSupported(mainLanguage_)) {
    Vyr::Log(Vyr::LOG_INFO,
             "first run or currently set language not recognized somehow - trying to set os language if "
             "available, otherwise - english");
    if (IsLanguageSupported(os)) {
      candidate = os;
    } else if (os.size() > 2) {
      // With "en" and "de" supported, a system locale "de-at" is not found itself, is shortened to
      // "de" and matches; "fr-ca" shortens to "fr", finds nothing and ends at "en".
      std::string shortCode = os.substr(0, 2);
      candidate = IsLanguageSupported(shortCode) ? shortCode : "en";
    }
  }
  // Must come before LoadLanguage, which takes the package name and the achievement files from the
  // main language.
  SetMainLanguage(candidate, true);
  Vyr::Log(Vyr::LOG_INFO, "SetupLanguage() - selected language: %s. Loading packages...", mainLanguage_.c_str());
  LoadLanguage(true);
}

// Reloads every text from scratch. The old packages and the string table go first, so that no text
// of the previous language lingers; then English is loaded as the base and the main language on
// top.
void OrvSettings::LoadLanguage(bool initial) {
  Root* root = Root::Get();
  for (const std::string& code : supportedLanguages_) RemovePackage("lang_" + code);
  root->GetStringTable().Clear();

  MountLanguagePackage("lang_en");
  root->LoadStrings("international.utf8");
  root->LoadStrings("launcher.utf8");

  MountLanguagePackage(GetMainLanguagePackageName());
  const std::string code = OrvGameInfo::kThisGameCode;
  // The same file name is loaded a second time because the package mounted just before now
  // supplies it.
  root->LoadStrings("launcher.utf8");
  root->LoadStrings("credits_" + code + ".utf8");
  root->LoadStrings("credits_trans_" + code + ".utf8");
  root->LoadStrings(code + "_intro.utf8");
  root->LoadStrings("config.utf8");

  OrvGuiHooks& hooks = GetOrvGuiHooks();
  for (int gameId : hooks.enabledGameIds()) {
    // The same layering as above: English first, then the main language.
    LoadAchievementStrings(gameId, "en");
    LoadAchievementStrings(gameId, mainLanguage_);
  }
  // The game is told only on a later change, and after the strings above are loaded, so that it
  // can fetch the new texts.
  if (OrvGameBase* game = initial ? nullptr : OrvGameBase::Instance()) game->OnLanguageChanged();
  hooks.loadSupporterStrings();
}

void OrvSettings::LoadAchievementStrings(int32_t gameId, const std::string& code) {
  Root::Get()->LoadStrings("achievements_" + OrvGameInfo::GetGameName(gameId) + "_" + code + ".utf8", false);
}

// Tells whether a game's strings go beyond the base alphabet. This game always needs the extended
// data, a game without listed string files never does, and files that do not open are skipped. The
// first file with a foreign character settles it.
bool OrvSettings::NeedsExtendedLanguageData(int32_t gameId) {
  if (gameId == OrvGameInfo::kThisGameId) return true;
  auto files = OrvGameInfo::GameStringFiles().find(gameId);
  if (files == OrvGameInfo::GameStringFiles().end()) return false;
  for (const std::string& name : files->second) {
    Vyr::File* file = Root::Get()->OpenFile(name);
    if (!file) continue;
    // The reference spans the scan and is released before the early return, so both ways out of
    // the loop body are balanced.
    file->AddRef();
    bool extended = FileNeedsExtendedCharacters(file);
    file->Release();
    if (extended) return true;
  }
  return false;
}

// Records the state only when the package loads. Unload an earlier package first: the map keeps
// one state per game, and that state is what names the package to remove.
void OrvSettings::LoadLanguageDataPackage(int32_t gameId) {
  uint8_t state = NeedsExtendedLanguageData(gameId) ? 2 : 1;
  if (Root::Get()->LoadPackage(LanguageDataPackageName(gameId, state), false, true))
    languageDataPackageStates_[gameId] = state;
}

void OrvSettings::UnloadLanguageDataPackage(int32_t gameId) {
  // The recorded state is used rather than a fresh scan, because the strings may have changed
  // since the package was loaded.
  uint8_t state = GetLanguageDataPackageState(gameId);
  if (state == 0) return;
  RemovePackage(LanguageDataPackageName(gameId, state));
  languageDataPackageStates_[gameId] = 0;
}

uint8_t OrvSettings::GetLanguageDataPackageState(int32_t gameId) const {
  // A game without an entry reads as 0, and asking adds none.
  auto found = languageDataPackageStates_.find(gameId);
  return found == languageDataPackageStates_.end() ? 0 : found->second;
}

// Compares the mounted package with what the current strings need. State 1 becomes stale when a
// new language brings characters outside the base alphabet, state 2 when they are gone. With
// nothing mounted, no file is read.
bool OrvSettings::IsLanguageDataPackageStale(int32_t gameId) {
  uint8_t state = GetLanguageDataPackageState(gameId);
  if (state == 0) return false;
  bool extended = NeedsExtendedLanguageData(gameId);
  return (state == 1 && extended) || (state == 2 && !extended);
}

void OrvSettings::MountSharedLanguagePackage() {
  // A nonzero state makes repeated calls do nothing.
  if (sharedLanguagePackageState_ != 0) return;
  Root::Get()->LoadPackage("langdata2", false, true);
  sharedLanguagePackageState_ = 2;
}
