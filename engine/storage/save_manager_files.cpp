// Free-form files that other subsystems keep in the "files" folder of the profile's or the global
// area: read from the active slot, written to the write slot inside a save block.
#include <memory>

#include "engine/core/log_fail.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"

namespace Vyr {

namespace {

bool IsReadingMode(const char* mode) { return mode && mode[0] == 'r'; }
bool IsWritingMode(const char* mode) { return mode && mode[0] != 'r'; }

std::string FolderPart(const std::string& path) {
  size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

}  // namespace

std::string SaveManager2::GetCurrentProfileFilesPath() {
  if (!hasProfile_) return std::string();
  bool slot = saving_ ? WriteSlot(AREA_PROFILE) : ActiveSlot(AREA_PROFILE);
  std::string path = JoinPath(ProfileSlotFolder(profileName_, slot), kFilesFolderName);
  if (!DiskUtils::IsDirectory(path)) {
    Log(LOG_ERROR, "SaveManager2::GetCurrentProfileFilesPath -> missing directory '%s', recreating", path.c_str());
    int result = DiskUtils::MakeDirectories(path);
    if (result != DISK_UTILS_OK) {
      Log(LOG_ERROR, "... failed (%d)", result);
      return std::string();
    }
  }
  return DiskUtils::IsDirectory(path) ? path : std::string();
}

std::string SaveManager2::GetProfileFilesPathOf(const std::string& profile) {
  if (hasProfile_ && profile == profileName_) return GetCurrentProfileFilesPath();
  if (!IsSafeFolderName(profile)) return std::string();
  WaitForSaveThread();
  uint64_t counter = 0;
  bool slot = ActiveSlotOf(profile, counter);
  if (counter == 0) return std::string();
  std::string path = JoinPath(ProfileSlotFolder(profile, slot), kFilesFolderName);
  return DiskUtils::IsDirectory(path) ? path : std::string();
}

std::string SaveManager2::GetGlobalFilesPath() {
  bool slot = saving_ ? WriteSlot(AREA_GLOBAL) : ActiveSlot(AREA_GLOBAL);
  std::string path = JoinPath(ProfileSlotFolder(kGlobalName, slot), kFilesFolderName);
  if (DiskUtils::IsDirectory(path) || DiskUtils::Exists(path) ||
      DiskUtils::MakeDirectories(path) != DISK_UTILS_ERROR_BUSY)
    return path;
  return std::string();
}

SaveFile* SaveManager2::OpenProfileFile(const std::string& name, const char* mode) {
  bool failed = false;
  return OpenProfileFileEx(name, mode, &failed);
}

SaveFile* SaveManager2::OpenProfileFileEx(const std::string& name, const char* mode, bool* failed) {
  *failed = false;
  if (!hasProfile_) return nullptr;
  if (IsWritingMode(mode) && !saving_) {
    return Vyr::Fail(
        "SaveManager2:OpenProfileFile cannot be called in write mode outside save block, call BeginSave first");
  }
  if (IsWritingMode(mode) && !lastSyncOk_) {
    // The write slot may still carry a valid marker: writing into it would mix two saves.
    Log(LOG_WARNING, "Open profile file: %s -> failed (write slot not prepared)", name.c_str());
    *failed = true;
    return nullptr;
  }
  Log(LOG_TRACE, "> OpenProfileFile('%s', '%s')", name.c_str(), mode ? mode : "");
  // Names may come from what the player typed (saved characters): they stay inside the folder.
  if (!IsSafeRelativePath(name)) {
    Log(LOG_WARNING, "Open profile file: %s -> refused name", name.c_str());
    *failed = true;
    return nullptr;
  }
  std::string folder = GetCurrentProfileFilesPath();
  if (folder.empty()) {
    *failed = true;
    return nullptr;
  }
  std::string path = JoinPath(folder, name);
  std::string parent = FolderPart(path);
  if (!DiskUtils::IsDirectory(parent) && DiskUtils::MakeDirectories(parent) != DISK_UTILS_OK) {
    // This may run on the save thread: the main thread tells the player when the event arrives.
    PostEvent(&SaveEventCreateDirectoryFailed, 0);
    Log(LOG_WARNING, "Open profile file: %s -> failed (create directory)", path.c_str());
    *failed = true;
    return nullptr;
  }
  if (IsReadingMode(mode) && !DiskUtils::Exists(path)) {
    Log(LOG_INFO, "Open profile file: %s -> file does not exist", path.c_str());
    return nullptr;
  }
  auto* file = new SaveFile(path, mode ? mode : "r");
  file->AddRef();
  if (!file->IsOpen()) {
    file->Release();
    Log(LOG_WARNING, "Open profile file: %s -> failed", path.c_str());
    *failed = true;
    return nullptr;
  }
  return file;
}

SaveFile* SaveManager2::OpenGlobalFile(const std::string& name, const char* mode) {
  if (IsWritingMode(mode) && !saving_) {
    return Vyr::Fail(
        "SaveManager2:OpenGlobalFile cannot be called in write mode outside save block, call BeginSave first");
  }
  if (IsWritingMode(mode) && !lastSyncOk_) {
    Log(LOG_WARNING, "Open global file: %s -> failed (write slot not prepared)", name.c_str());
    return nullptr;
  }
  std::string folder = GetGlobalFilesPath();
  if (folder.empty() || name.empty()) return nullptr;
  std::string path = JoinPath(folder, name);
  if (!IsSafeRelativePath(name)) {
    Log(LOG_WARNING, "Open global file: %s -> failed", path.c_str());
    return nullptr;
  }
  // A global file that was never written is the usual case on a first start: the warning alone
  // says so, without the file layer's error line.
  bool missing = IsReadingMode(mode) && !DiskUtils::IsRegularFile(path);
  auto* file = missing ? nullptr : new SaveFile(path, mode ? mode : "r");
  if (file) file->AddRef();
  if (!file || !file->IsOpen()) {
    if (file) file->Release();
    Log(LOG_WARNING, "Open global file: %s -> failed", path.c_str());
    return nullptr;
  }
  return file;
}

VectorFile* SaveManager2::LoadProfileFile(const std::string& name) {
  WaitForSaveThread();
  SaveFile* file = OpenProfileFile(name, "rb");
  if (!file) return nullptr;
  VectorFile* result = nullptr;
  if (file->IsOpen()) {
    result = new VectorFile;
    result->AddRef();
    // A file that reads short would hand zero bytes to its owner as if they were data.
    if (!ReadWholeFile(file, result->Bytes(), kMaxWholeFileBytes)) {
      Log(LOG_WARNING, "Open profile file: %s -> read failed", name.c_str());
      result->Release();
      result = nullptr;
    }
  }
  file->Release();
  return result;
}

void SaveManager2::SaveProfileFile(const std::string& name, const void* data, uint32_t size) {
  if (blockRefused_) return;
  auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<const uint8_t*>(data),
                                                      static_cast<const uint8_t*>(data) + size);
  QueueJob({[this, name, bytes] {
              bool failed = false;
              // Inside the write slot: the block's end syncs the slot whole before its marker, so the
              // file is not synced on its own as well.
              SaveFile* file = OpenProfileFileEx(name, "wb", &failed);
              if (!file) {
                if (failed) MarkBlockFailed();
                return;
              }
              const bool ok = file->WriteAllAndClose(bytes->data(), bytes->size());
              if (ok) Log(LOG_TRACE, "> SaveProfileFile('%s') written %zu bytes", name.c_str(), bytes->size());
              file->Release();
              if (!ok) MarkBlockFailed();
            },
            false});
}

void SaveManager2::SaveAvatars(const void* data, uint32_t size) {
  if (blockRefused_) return;
  auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<const uint8_t*>(data),
                                                      static_cast<const uint8_t*>(data) + size);
  std::string name = kAvatarsFileName;
  QueueJob({[this, name, bytes] {
              SaveFile* file = OpenGlobalFile(name, "wb");  // in the write slot, synced with it
              if (!file) {
                if (saving_) MarkBlockFailed();
                return;
              }
              const bool ok = file->WriteAllAndClose(bytes->data(), bytes->size());
              file->Release();
              if (!ok) MarkBlockFailed();
            },
            false});
}

bool SaveManager2::RemoveProfileFileOrDirectory(const std::string& name) {
  if (blockRefused_) return false;
  QueueJob({[this, name] { DoRemoveProfileFileOrDirectory(name); }, false});
  return true;
}

bool SaveManager2::DoRemoveProfileFileOrDirectory(const std::string& name) {
  if (!hasProfile_) return false;
  if (!saving_)
    return Vyr::Fail("SaveManager2:RemoveProfileFileOrDirectory cannot be called outside save block, call BeginSave first");
  if (!lastSyncOk_) return false;
  Log(LOG_TRACE, "> RemoveProfileFileOrDirectory('%s')", name.c_str());
  std::string folder = GetCurrentProfileFilesPath();
  if (folder.empty()) return false;
  Log(LOG_INFO, "Removing profile files: %s, %s", name.c_str(), profileName_.c_str());
  if (!name.empty()) {
    if (!IsSafeRelativePath(name)) return false;
    std::string path = JoinPath(folder, name);
    int folderResult = DiskUtils::DeleteDirectory(path);
    int fileResult = DiskUtils::RemoveFile(path);
    // What could not be removed would come back with the commit.
    if (folderResult == DISK_UTILS_ERROR_BUSY || fileResult == DISK_UTILS_ERROR_BUSY) MarkBlockFailed();
    return true;
  }
  if (DiskUtils::DeleteDirectory(folder) == DISK_UTILS_OK) {
    DiskUtils::MakeDirectory(folder);
    return true;
  }
  MarkBlockFailed();
  return false;
}

}  // namespace Vyr
