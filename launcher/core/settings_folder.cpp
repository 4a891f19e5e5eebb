#include "launcher/core/settings_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "platform/win32/known_folders.h"

namespace OrvSettingsFolder {

namespace {

namespace fs = std::filesystem;

std::string& Explicit() {
  static std::string folder;
  return folder;
}

// Whether the folder holding a file lets it be removed.
bool Writable(const std::string& file) { return access(fs::path(file).parent_path().c_str(), W_OK) == 0; }

}  // namespace

std::string Get() {
  // A folder the caller chose is used as it is: one that is missing stays missing.
  if (!Explicit().empty()) return Explicit();
  std::string folder;
  const char* redirect = std::getenv("VYR_CONFIG_DIR");
  if (redirect && *redirect) {
    folder = redirect;
  } else {
    const std::string home = Win32::GetConfigHomeFolder();
    if (home.empty()) return std::string();
    folder = home + "/" + kFolderName;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder;
}

void Set(const std::string& folder) { Explicit() = folder; }

std::string PathOf(const char* name) {
  const std::string folder = Get();
  return folder.empty() ? std::string(name) : (fs::path(folder) / name).string();
}

std::string ProgramCopyOf(const char* name) {
  if (!Explicit().empty()) return std::string();
  std::error_code ec;
  const fs::path beside = fs::absolute(name, ec);
  if (ec || !fs::is_regular_file(beside, ec)) return std::string();
  // The user's folder may be the working folder itself (no home known): then there is no other copy.
  if (fs::equivalent(beside, fs::absolute(PathOf(name), ec), ec)) return std::string();
  return beside.string();
}

bool MoveProgramCopy(const char* name) {
  const std::string beside = ProgramCopyOf(name);
  // A read-only install keeps its copy, which is then read at every start.
  if (beside.empty() || !Writable(beside)) return false;
  if (DiskUtils::MoveFile(beside, PathOf(name)) != DISK_UTILS_OK) return false;
  Vyr::Log(Vyr::LOG_INFO, "%s moved from the program's folder to %s", name, PathOf(name).c_str());
  return true;
}

void DropProgramCopy(const char* name) {
  const std::string beside = ProgramCopyOf(name);
  if (beside.empty() || !Writable(beside)) return;
  if (DiskUtils::RemoveFile(beside) == DISK_UTILS_OK)
    Vyr::Log(Vyr::LOG_INFO, "%s from the program's folder taken into %s", name, PathOf(name).c_str());
}

}  // namespace OrvSettingsFolder
