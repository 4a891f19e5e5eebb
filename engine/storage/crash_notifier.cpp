/*
 * Keeps two marker files whose survival shows that the previous run did not exit normally. Init
 * carries a leftover active marker over to the previous one, writes a new active marker and
 * registers the exit handler. ReadVersion depends on the path Init stores, so it answers "0"
 * before then. The handler is static and takes its folder from a mutex-guarded global instead of
 * the singleton.
 */
#include "engine/storage/crash_notifier.h"

#include <cstdlib>
#include <mutex>

#include "engine/storage/disk_utils.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"

namespace Vyr {

namespace {
// The folder the exit handler deletes. Never destroyed, so the handler can run after static
// destruction has begun.
std::string& FolderAtExit() {
  static auto* folder = new std::string();
  return *folder;
}
// Never destroyed either, since the exit handler locks it.
std::mutex& ExitMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}
}  // namespace

VyrCrashNotifier* VyrCrashNotifier::Get() {
  VyrCrashNotifier* notifier = Instance();
  return notifier ? notifier : new VyrCrashNotifier();
}

void VyrCrashNotifier::Init(const std::string& prefix, const std::string& version) {
  SaveManager2::Get();
  std::string folder = MakeSaveDirectory("VyrCrashData", "1.0");
  std::string active = folder + "/" + prefix + "_active.tmp";
  std::string previous = folder + "/" + prefix + "_previous.tmp";
  if (!DiskUtils::IsDirectory(folder)) DiskUtils::MakeDirectories(folder);

  // Markers are committed whole through a temporary file, so a crash while writing one never
  // leaves half a version behind.
  if (DiskUtils::Exists(active)) {
    // The old version must be copied out before the active marker is rewritten below, which would
    // replace it with the running version.
    StrongRef<SaveFile> previousFile(new SaveFile(previous, "w+b"));
    StrongRef<DiskFile> activeFile(new DiskFile(active, "r+b"));
    std::string lastVersion;
    bool moved = previousFile->IsOpen() && activeFile->IsOpen() && activeFile->ReadString(lastVersion) &&
                 previousFile->WriteString(lastVersion);
    // Close stands first in the condition so that it runs even when the copy has failed; its own
    // failure counts too.
    moved = previousFile->Close() && moved;
    if (!moved) Log(LOG_ERROR, "Could not correctly create previous crash notifying file");
  }
  StrongRef<SaveFile> activeFile(new SaveFile(active, "w+b"));
  bool written = activeFile->IsOpen() && activeFile->WriteString(version);
  written = activeFile->Close() && written;
  if (!written) Log(LOG_ERROR, "Could not create active crash notifying file");

  activePath_ = active;
  previousPath_ = previous;
  folder_ = folder;
  std::lock_guard<std::mutex> lock(ExitMutex());
  static bool registered = false;
  // Repeated calls register the handler once, and a failed registration is tried again by the next
  // call. The folder is updated each time, so the handler uses the latest.
  if (!registered) {
    registered = std::atexit(&VyrCrashNotifier::DeleteMarkers) == 0;
  }
  FolderAtExit() = folder;
}

std::string VyrCrashNotifier::ReadVersion() {
  std::string result = "0";
  if (previousPath_.empty() || !DiskUtils::Exists(previousPath_)) return result;
  StrongRef<DiskFile> file(new DiskFile(previousPath_, "r+b"));
  if (!file->IsOpen()) return result;
  std::string version;
  if (file->ReadString(version)) return version;
  Log(LOG_ERROR, "Could not read version from crash notifying file");
  return "Unknown";
}

void VyrCrashNotifier::DeleteMarkers() {
  std::string folder;
  {
    // The path is copied under the lock and the lock released before the slower disk work. An
    // empty path means Init never got as far as setting it, and nothing is deleted.
    std::lock_guard<std::mutex> lock(ExitMutex());
    folder = FolderAtExit();
  }
  if (!folder.empty() && DiskUtils::IsDirectory(folder)) DiskUtils::DeleteDirectory(folder);
}

}  // namespace Vyr
