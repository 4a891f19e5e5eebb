// The file-level chores of the start-up: the old shared save folder, the profiles, the default
// profile's name and the language folders that would shadow the language packages.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ctime>

#include "engine/storage/crash_notifier.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/online/internet.h"
#include "engine/storage/text_utils.h"
#include "launcher/app/startup_config.h"
#include "launcher/app/startup_logic.h"
#include "launcher/core/game_info.h"
#include "launcher/core/profile.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/version.h"

namespace {

bool g_defaultProfileCreated = false;

// Holds the replacement clock; while it is empty, LocalNow reads the system time.
std::function<std::tm()>& LocalTimeSource() {
  static std::function<std::tm()> source;
  return source;
}

std::tm LocalNow() {
  if (LocalTimeSource()) return LocalTimeSource()();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

// A folder counts as holding profiles when at least one direct subfolder contains the save
// manager's profile file or clean file. A folder that cannot be listed counts as having none.
bool OrvStartupLogic::HasProfileSlots(const std::string& folder) {
  std::vector<std::string> folders;
  if (DiskUtils::ListDirectories(folder, folders) != 0) return false;
  for (const std::string& sub : folders)
    if (DiskUtils::Exists(Vyr::JoinPath(sub, Vyr::SaveManager2::kProfileFileName)) ||
        DiskUtils::Exists(Vyr::JoinPath(sub, Vyr::SaveManager2::kCleanFileName)))
      return true;
  return false;
}

namespace {

std::string DefaultName() { return OrvSettings::Instance()->GetDefaultProfileName(); }

void SaveNow() { Vyr::SaveManager2::Get()->SaveBlock(14); }

}  // namespace

bool OrvStartupLogic::GetDefaultProfileCreated() { return g_defaultProfileCreated; }
void OrvStartupLogic::SetDefaultProfileCreated(bool created) { g_defaultProfileCreated = created; }
void OrvStartupLogic::SetLocalTimeSource(std::function<std::tm()> source) { LocalTimeSource() = std::move(source); }

// The leading backslash lets the result be appended straight to the save path. For 5 March 2024,
// 09:07 (tm_year 124, tm_mon 2) it is "\backup-2024-03-05-0907"; two calls within the same minute
// give the same name.
std::string OrvStartupLogic::BackupFolderName(const std::tm& local) {
  char name[64];
  std::snprintf(name, sizeof name, "\\backup-%d-%02d-%02d-%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min);
  return name;
}

// Returns the number of entries that failed to copy. Zero therefore also covers the case where
// nothing was migrated because the account folder already has profiles.
int OrvStartupLogic::MigrateSaveFolder(const std::string& sharedFolder, const std::string& accountFolder) {
  // Profiles already in the account folder win: copying over them, let alone deleting the folder
  // first, would lose the player's saves.
  if (HasProfileSlots(accountFolder)) {
    Vyr::Log(Vyr::LOG_WARNING, "Save folder '%s' holds profiles; nothing migrated", accountFolder.c_str());
    return 0;
  }
  std::vector<std::string> folders, files;
  DiskUtils::ListDirectories(sharedFolder, folders);
  DiskUtils::ListRegularFiles(sharedFolder, files);
  // The account folder may lie inside the shared one and would then be copied into itself. Both
  // sides are made absolute and normalised, so that different spellings of the path still compare
  // equal.
  const std::filesystem::path account = DiskUtils::ToAbsolutePath(accountFolder).lexically_normal();
  std::erase_if(folders, [&](const std::string& f) {
    return DiskUtils::ToAbsolutePath(f).lexically_normal() == account;
  });
  DiskUtils::MakeDirectories(accountFolder);
  int failures = 0;
  // A failed entry is logged and counted, and the remaining ones are still copied.
  auto copy = [&](const std::string& source, bool folder) {
    std::string target = Vyr::JoinPath(accountFolder, Vyr::LastComponent(source));
    int error = folder ? DiskUtils::CopyDirectory(source, target, true) : DiskUtils::CopyDiskFile(source, target, true);
    if (error != DISK_UTILS_OK) {
      Vyr::Log(Vyr::LOG_ERROR, "Failed to copy '%s' -> '%s' (%d)", source.c_str(), target.c_str(), error);
      ++failures;
    }
  };
  for (const std::string& f : folders) copy(f, true);
  for (const std::string& f : files) copy(f, false);
  return failures;
}

void OrvStartupLogic::BackupProfiles(const std::string& saveFolder, const std::vector<OrvProfile*>& profiles) {
  // The name is built once, so all profiles of this call land in the same folder even if the
  // minute changes meanwhile.
  std::string backup = saveFolder + BackupFolderName(LocalNow());
  int made = DiskUtils::MakeDirectories(backup);
  // An existing folder is accepted, since a second backup in the same minute reuses it.
  if (made != DISK_UTILS_OK && made != DISK_UTILS_ERROR_EXISTS)
    Vyr::Log(Vyr::LOG_ERROR, "Could not create directory %s", backup.c_str());
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  for (OrvProfile* profile : profiles) {
    // Holds the profile until the end of the iteration, so that removing it from the save manager
    // does not destroy it midway.
    Vyr::StrongRef<OrvProfile> keep(profile);
    const std::string name = profile->GetName();
    // Besides the files folder and the object file, the save manager's slot folders: removing the
    // profile below deletes whatever of them is left in the save folder.
    for (const char* suffix : {".files", ".profile", "0", "1", ".corrupted"}) {
      // A profile called "Ann" gives Ann.files, Ann.profile, Ann0, Ann1 and Ann.corrupted; those
      // that do not exist are skipped.
      std::string source = Vyr::JoinPath(saveFolder, name + suffix);
      if (!DiskUtils::Exists(source)) continue;
      std::string target = Vyr::JoinPath(backup, name + suffix);
      if (DiskUtils::IsDirectory(source))
        DiskUtils::MoveDirectory(source, target);
      else
        DiskUtils::MoveFile(source, target);
    }
    saves->RemoveObject(profile, Vyr::VYR_GROUP_MULTIPLE);
  }
}

void OrvStartupLogic::SetupProfile() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "SetupProfile");
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  std::vector<Vyr::Object*> objects;
  saves->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, objects);
  std::vector<OrvProfile*> newer;
  for (Vyr::Object* object : objects) {
    OrvProfile* profile = Vyr::Cast<OrvProfile>(object);
    // Cast gives null for objects of other types. A profile at exactly kNewestProfileVersion is
    // still supported and stays.
    if (profile && profile->GetVersion() > kNewestProfileVersion) {
      Vyr::Log(Vyr::LOG_WARNING,
               "Profile is in newer version then supported by game. Moved to backup directory.");
      newer.push_back(profile);
    }
  }
  if (!newer.empty()) BackupProfiles(saves->GetSavePath(), newer);

  // Checked after the backup, because that step may have removed the profile that was current.
  if (!OrvProfile::GetCurrent()) {
    OrvProfile::CreateProfile(DefaultName());
    g_defaultProfileCreated = true;
    SaveNow();
  }

  // The file's mere presence in the working directory suppresses the post; its content is not
  // read.
  if (std::FILE* noFeedback = std::fopen("nofeedback.txt", "r")) {
    std::fclose(noFeedback);
  } else {
    const std::string& address = GetOrvStartupConfig().crashReportAddress;
    if (!address.empty())
      Vyr::Internet::Instance()->PostForm(
          address, {{"v", OrvVersion::GetVersionString()}, {"crashed", Vyr::VyrCrashNotifier::Get()->ReadVersion()}},
          -1, nullptr);
  }
  // Cleared at the very end, after a newly created default profile has been saved.
  ProfileSavingEnabled = false;
}

// Replaces the current profile rather than editing its name: a new one is inserted and made
// current, then the previous one is removed. Nothing is carried over from the old profile here.
void OrvStartupLogic::RenameDefaultProfile() {
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  OrvProfile* current = OrvProfile::GetCurrent();
  std::string name = DefaultName();
  // The current profile's own name counts as taken by the check; it needs no rename.
  if (current && current->GetName() == name) return;
  if (saves->CheckProfileName(name, true) != 0) name = "Player";
  // Tested again because the name may just have become the fallback, which the current profile may
  // already bear.
  if (current && current->GetName() == name) return;

  // Taken before SetCurProfile changes the current profile, and held so that the pointer is still
  // valid for RemoveObject.
  Vyr::StrongRef<Vyr::Object> previous(saves->GetCurProfile());
  auto* renamed = new OrvProfile(name, false);
  // A refused insertion leaves the new object with no owner, so it is deleted here; the previous
  // profile stays current.
  if (saves->InsertObject(renamed) == Vyr::VYR_GROUP_NONE) {
    delete renamed;
    return;
  }
  saves->SetCurProfile(renamed);
  if (previous) saves->RemoveObject(previous.Get(), Vyr::VYR_GROUP_MULTIPLE);
  SaveNow();
}

// Matches "lang_de", or a game's name followed by "_lang_" as in "<game>_lang_de".
bool OrvStartupLogic::IsLanguageEntry(const std::string& path) {
  const std::string name = Vyr::LastComponent(path);
  if (Vyr::StartsWith(name, "lang_")) return true;
  for (int id = OrvGameInfo::kFirstGameId; id <= OrvGameInfo::kLastGameId; ++id) {
    std::string prefix = OrvGameInfo::GetGameName(id);
    // An id without a name is skipped; an empty prefix would otherwise match entries that start
    // with "_lang_".
    if (!prefix.empty() && Vyr::StartsWith(name, prefix + "_lang_")) return true;
  }
  return false;
}

// The listing routine is a parameter so that files and folders go through the same filter. A
// failed listing yields an empty result, which leaves the caller with nothing to archive.
std::vector<std::string> OrvStartupLogic::ListLanguageEntries(const ListingRoutine& list) {
  std::vector<std::string> entries;
  if (list(".", entries) != 0) {
    Vyr::Log(Vyr::LOG_ERROR, "LangArch: Failed to list directories");
    return {};
  }
  std::erase_if(entries, [](const std::string& e) { return !IsLanguageEntry(e); });
  return entries;
}

void OrvStartupLogic::ArchiveLanguageFolders() {
  std::vector<std::string> packages;
  for (const std::string& file : ListLanguageEntries(&DiskUtils::ListRegularFiles)) {
    std::string name = Vyr::LastComponent(file);
    size_t pac = name.find(".pac");
    // Strips ".pac" when it ends the name: in "lang_de.pac" it is found at 7, and 7 + 4 equals the
    // length of 11. "lang_de.pac.bak" keeps its full name and so matches no lang_de folder.
    if (pac != std::string::npos && pac + 4 == name.size()) name.resize(pac);
    packages.push_back(name);
  }
  for (std::string folder : ListLanguageEntries(&DiskUtils::ListDirectories)) {
    std::string name = Vyr::LastComponent(folder);
    if (std::find(packages.begin(), packages.end(), name) == packages.end()) continue;
    // With a trailing separator left on, appending "_old" would name a child of the folder instead
    // of a sibling.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    int error = DiskUtils::MoveDirectory(folder, folder + "_old");
    if (error != DISK_UTILS_OK)
      Vyr::Log(Vyr::LOG_ERROR, "LangArch: Failed to archive directory '%s' (%d)", folder.c_str(), error);
  }
}
