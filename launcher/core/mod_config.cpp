/*
 * Moves option values between typed fields and a text file through one list of name, value and
 * description records. Building the list writes the fields as text, reading a file replaces the
 * values of the records it names, and loading parses them back by position. The list must
 * therefore be built before a load, and the building and parsing code must agree on positions: the
 * launcher's options take the first eight, the subclass's follow. Saving builds the list afresh
 * from the fields, so text that did not parse is replaced by the field's own value.
 */
#include "launcher/core/mod_config.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <charconv>
#include <cstdlib>

#include "engine/storage/disk_utils.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"
#include "engine/storage/string_table.h"
#include "launcher/core/settings_folder.h"

namespace {

std::string IntText(int value) { return std::to_string(value); }

}  // namespace

void OrvModConfig::SetFolder(const std::string& folder) { OrvSettingsFolder::Set(folder); }

std::string OrvModConfig::FilePath(const char* name) { return OrvSettingsFolder::PathOf(name); }

// Apart from the two extreme values, a refused text leaves the field as it was, so a mistyped line
// keeps the earlier setting. "0x32" gives 50 and "010" gives 8, while "50 %" is refused because
// parsing must end at the terminator.
bool OrvModConfig::ParseOptionInt(const std::string& text, int& field) {
  if (text.empty()) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(begin, &end, 0);
  if (end == begin || *end != '\0' || errno == ERANGE) return false;
  if (value < INT_MIN || value > INT_MAX) return false;
  if (value == INT_MIN || value == INT_MAX) {
    field = 0;
    return false;
  }
  field = static_cast<int>(value);
  return true;
}

void OrvModConfig::BuildOptionList() {
  options_.clear();
  options_.push_back({"emw_feedback_widget", IntText(feedbackWidget), "enables feedback widget"});
  options_.push_back({"emw_coloring", IntText(dungeonColoring),
                      "enables dungeon tinting - disable on older Radeon if noise is present on dungeon walls"});
  options_.push_back({"emw_kb_backlight", IntText(keyboardBacklight),
                      "ambient light power on keyboard effects (not always supported)"});
  options_.push_back({"emw_shake", IntText(dungeonShake), "enables dungeon shaking"});
  // Rounded, not truncated, so a product just below a whole percentage does not lose one each time
  // the file is rewritten.
  options_.push_back({"set_cursor_scale", IntText(static_cast<int>(std::lround(cursorScale * 100.0f))),
                      "cursor size (percent, values other than 100 will blur the sprite a bit)"});
  options_.push_back({"achievementsEnabled", IntText(achievementsEnabled), "enables achievements"});
  options_.push_back({"launcherGUI", IntText(launcherGUI), "enables launcher GUI"});
  options_.push_back({"skip_to_game", IntText(skipToGame), "skips the launcher and goes directly to game (experimental)"});
  AddOptions();
}

bool OrvModConfig::Load() {
  std::string oldPath = FilePath(kOldFileName);
  if (Vyr::SimpleFile::Exists(oldPath)) DiskUtils::RemoveFile(oldPath);

  // The user's file, then a copy beside the program (a developer's switches), whose lines win.
  const std::string beside = OrvSettingsFolder::ProgramCopyOf(kFileName);
  // Both files are read into the same list, so the later read overrides the earlier one option by
  // option.
  const bool own = ReadStatements(FilePath(kFileName));
  programCopyRead_ = !beside.empty() && ReadStatements(beside);
  if (!own && !programCopyRead_) return false;

  // Entry i belongs to option i of BuildOptionList. The null entry at index 4 marks the cursor
  // scale, which is kept as a fraction and not as an int.
  int* fields[] = {&feedbackWidget, &dungeonColoring, &keyboardBacklight, &dungeonShake,
                   nullptr,         &achievementsEnabled, &launcherGUI,   &skipToGame};
  for (size_t i = 0; i < std::size(fields) && i < options_.size(); ++i) {
    if (fields[i]) {
      ParseOptionInt(options_[i].value, *fields[i]);
    } else {
      // A text of "150" gives 1.5. Unlike the int options, a refused percentage resets the scale
      // to 1.
      int percent = 100;
      cursorScale = ParseOptionInt(options_[i].value, percent) ? static_cast<float>(percent) / 100.0f : 1.0f;
    }
  }
  ReadOptions();
  return true;
}

// Only options already in the list are looked up: names unknown to it are ignored, and options the
// file leaves out keep their present text.
bool OrvModConfig::ReadStatements(const std::string& path) {
  Vyr::StrongRef<Vyr::DiskFile> file(new Vyr::DiskFile(path, "rb"));
  if (!file->IsOpen()) return false;
  Vyr::StringTable statements;
  statements.Load(file.Get());
  for (Option& option : options_)
    if (statements.HasString(option.name)) option.value = statements.GetString(option.name);
  return true;
}

bool OrvModConfig::Save() {
  BuildOptionList();
  std::string text;
  for (const Option& option : options_)
    text += option.name + " = \"" + option.value + "\" # " + option.description + "\n";
  // The commit comes before the program copy is dropped; on failure that copy and its flag remain,
  // so a later save can still take it over.
  if (!Vyr::CommitWholeFile(FilePath(kFileName), text.data(), text.size())) return false;
  // The copy beside the program now lives on in the user's file.
  if (programCopyRead_) OrvSettingsFolder::DropProgramCopy(kFileName);
  programCopyRead_ = false;
  return true;
}

DuskvaneConfig* DuskvaneConfig::Instance() {
  if (DuskvaneConfig* config = Vyr::Singleton<DuskvaneConfig>::Instance()) return config;
  DuskvaneConfig* config = new DuskvaneConfig();
  // The order matters: Load fills only records that exist, and Save then writes the parsed fields
  // back, so "0x32" in the file becomes "50".
  config->BuildOptionList();
  config->Load();
  config->Save();
  return config;
}

void DuskvaneConfig::ReadOptions() {
  int* fields[] = {&videoBackground, &gameAnalytics, &skipFadeTransitions};
  // The subclass's options start at index 8, after the launcher's, in the order AddOptions appends
  // them; debug_battle is at index 11.
  for (size_t i = 0; i < std::size(fields) && 8 + i < options_.size(); ++i) ParseOptionInt(options_[8 + i].value, *fields[i]);
  constexpr size_t kDebugBattle = 8 + std::size(fields);
  if (kDebugBattle < options_.size() && !ParseSeed(options_[kDebugBattle].value, debugBattle)) {
    Vyr::Log(Vyr::LOG_WARNING, "DuskvaneConfig: debug_battle \"%s\" is not a whole number, no debug battle",
             options_[kDebugBattle].value.c_str());
    debugBattle = 0;
  }
}

// Decimal only, so "010" is 10 here, not 8 as in ParseOptionInt. Signs, spaces, trailing
// characters and values beyond int are refused, and a refused text leaves the seed untouched.
bool DuskvaneConfig::ParseSeed(const std::string& text, int& seed) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
  if (text.empty() || text[0] == '-' || error != std::errc() || stop != end) return false;
  seed = value;
  return true;
}

void DuskvaneConfig::AddOptions() {
  options_.push_back({"enable_video_background", IntText(videoBackground), "enables video background in MainMenu"});
  options_.push_back({"enable_game_analytics", IntText(gameAnalytics), "enables GameAnalytics"});
  options_.push_back({"skip_fade_transitions", IntText(skipFadeTransitions), "makes all fade transitions instant"});
  options_.push_back({"debug_battle", IntText(debugBattle), "starts a battle of the sample hero with this seed (0: off)"});
}
