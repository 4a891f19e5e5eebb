/*
 * Wraps std::filesystem so that callers pass engine paths and get result codes back. A path first
 * goes through ToAbsolutePath, then most operations check that the source exists and has the right
 * kind, and the copying, moving and deleting steps run inside Retry, which absorbs short-lived
 * failures. Listings turn the results back into backslash form. The second half builds the user's
 * save folders on top of these calls, with the base folder cached behind a mutex.
 */
#include "engine/storage/disk_utils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"
#include "platform/win32/known_folders.h"
#include "engine/storage/text_utils.h"

namespace fs = std::filesystem;

namespace DiskUtils {

namespace {
// A step that keeps failing blocks the calling thread for 25 pauses of 25 ms, 625 ms in all,
// besides the attempts themselves.
constexpr int kAttempts = 25;
constexpr int kRetryPauseMs = 25;

// Starts as an empty function, which PauseBeforeRetry takes as the order to really sleep. It is
// heap-allocated and not destroyed, so it stays usable during exit.
RetrySleep& SleepHook() {
  static RetrySleep* hook = new RetrySleep();
  return *hook;
}

void PauseBeforeRetry() {
  if (SleepHook())
    SleepHook()(kRetryPauseMs);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryPauseMs));
}

// Runs `step` until it succeeds, at most 25 times, pausing after every failure (the last included).
// `ec` keeps the error of the last attempt.
template <class Step>
bool Retry(std::error_code& ec, Step step) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Success is judged by `ec` alone, so an error from the previous attempt must not linger. A
    // step that fails twice and then works costs two pauses, 50 ms. Steps must bear being run
    // again after a partial failure.
    ec.clear();
    step(ec);
    if (!ec) return true;
    PauseBeforeRetry();
  }
  return false;
}

std::string Utf8(const fs::path& p) { return PathToUtf8(p); }

// Backslash separators, as the engine's content paths have them.
std::string ListedName(const fs::path& p) {
  std::string s = PathToUtf8(p);
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// Indents the log by one level while a listing runs.
struct LogIndent {
  // Tied to scope so that each early return of ListEntries restores the indentation.
  LogIndent() {
    Vyr::Root* root = Vyr::Root::Get();
    root->SetLogIndentation(root->GetLogIndentation() + 1);
  }
  ~LogIndent() {
    Vyr::Root* root = Vyr::Root::Get();
    root->SetLogIndentation(std::max(0, root->GetLogIndentation() - 1));
  }
};

// Merges the source tree into the target, depth first, creating target folders as needed. The
// first failure ends the whole copy, and files copied up to then stay in place.
int CopyDirImpl(const fs::path& src, const fs::path& dst, bool overwrite) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DiskUtils::CopyDirImpl");
  std::error_code ec;
  if (!fs::exists(src, ec)) {
    Vyr::Log(Vyr::LOG_ERROR, "DISK_UTILS_ERROR_EXISTS");
    return DISK_UTILS_ERROR_EXISTS;
  }
  if (!fs::is_directory(src, ec)) {
    Vyr::Log(Vyr::LOG_ERROR, "DISK_UTILS_ERROR_NOT_A_DIRECTORY");
    return DISK_UTILS_ERROR_NOT_A_DIRECTORY;
  }
  if (!fs::exists(dst, ec)) {
    fs::create_directories(dst, ec);
    if (ec) {
      Vyr::Log(Vyr::LOG_ERROR, "DISK_UTILS_ERROR_BUSY");
      return DISK_UTILS_ERROR_BUSY;
    }
  }
  fs::directory_iterator it(src, ec);
  if (ec) {
    Vyr::Log(Vyr::LOG_ERROR, "DISK_UTILS_ERROR_BUSY");
    return DISK_UTILS_ERROR_BUSY;
  }
  // Advances with increment(step) because the ++ of a range-for throws on failure, while this
  // layer reports errors by code.
  for (std::error_code step; !step && it != fs::directory_iterator(); it.increment(step)) {
    const fs::directory_entry& entry = *it;
    fs::path target = dst / entry.path().filename();
    std::error_code kindError;
    // An existing sub-folder is entered and merged even without `overwrite`; that flag decides
    // about files. The file a\b.txt under the source thus lands in a\b.txt under the target.
    if (entry.is_directory(kindError)) {
      int result = CopyDirImpl(entry.path(), target, overwrite);
      if (result != DISK_UTILS_OK) return result;
      continue;
    }
    if (fs::exists(target, ec)) {
      if (!overwrite) {
        Vyr::Log(Vyr::LOG_ERROR, "DISK_UTILS_ERROR_EXISTS");
        return DISK_UTILS_ERROR_EXISTS;
      }
      // The old file has to go first, since copy_file with copy_options::none fails on an existing
      // target.
      if (!Retry(ec, [&](std::error_code& e) { fs::remove(target, e); })) {
        Vyr::Log(Vyr::LOG_ERROR, "CopyDirImpl remove failed. Error code: %d, %s", ec.value(),
                 Vyr::ErrorCodeToUtf8(ec.value()).c_str());
        return DISK_UTILS_ERROR_BUSY;
      }
    }
    if (!Retry(ec, [&](std::error_code& e) { fs::copy_file(entry.path(), target, fs::copy_options::none, e); })) {
      Vyr::Log(Vyr::LOG_ERROR, "CopyDirImpl copy_file failed. Error code: %d, %s", ec.value(),
               Vyr::ErrorCodeToUtf8(ec.value()).c_str());
      return DISK_UTILS_ERROR_BUSY;
    }
  }
  return DISK_UTILS_OK;
}

// The kind checks shared by the operations on one existing file.
int CheckRegularFile(const fs::path& p) {
  // DISK_UTILS_OK is 0, so callers can write `if (int check = ...) return check;` and go on when
  // the check passes. A path whose state cannot be read counts as not found.
  std::error_code ec;
  if (!fs::exists(p, ec)) return DISK_UTILS_ERROR_NOT_FOUND;
  if (!fs::is_regular_file(p, ec)) return DISK_UTILS_ERROR_NOT_A_DIRECTORY;
  return DISK_UTILS_OK;
}
int CheckDirectory(const fs::path& p) {
  std::error_code ec;
  if (!fs::exists(p, ec)) return DISK_UTILS_ERROR_NOT_FOUND;
  if (!fs::is_directory(p, ec)) return DISK_UTILS_ERROR_NOT_A_DIRECTORY;
  return DISK_UTILS_OK;
}

// A rename that also works across file systems.
void RenameOrCopy(const fs::path& src, const fs::path& dst, std::error_code& ec) {
  fs::rename(src, dst, ec);
  // Success and every error other than a file-system boundary end here; Retry then judges `ec`.
  if (ec != std::errc::cross_device_link) return;
  ec.clear();
  // The source is removed after the copy has succeeded, so a failed copy loses nothing. If the
  // removal fails, the next attempt copies again, which needs overwrite_existing because the
  // target is already there.
  fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::remove(src, ec);
}
}  // namespace

void SetRetrySleep(RetrySleep sleep) { SleepHook() = std::move(sleep); }

// The separators are converted before std::filesystem sees the path, as a backslash is an ordinary
// character in a POSIX name. The path need not exist, and symbolic links are not resolved.
fs::path ToAbsolutePath(const std::string& path) {
  fs::path native(Vyr::ToNativePath(path));
  std::error_code ec;
  fs::path absolute = fs::absolute(native, ec);
  return ec ? native : absolute;
}

std::string PathToUtf8(const fs::path& path) { return path.string(); }

bool IsContainedPath(std::string_view path) {
  if (path.empty() || path.front() == '\\' || path.front() == '/') return false;
  size_t start = 0;
  // Compares whole components: "a\..\b" yields "a", then "..", and is refused, while "a..b" is one
  // component and passes. The <= lets a trailing separator end in one empty component, which is
  // harmless to the test.
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string GetFileName(const std::string& path) { return Utf8(ToAbsolutePath(path).filename()); }

std::string GetParentPath(const std::string& path) { return Utf8(ToAbsolutePath(path).parent_path()); }

// A failed query, such as a folder that may not be searched, counts as false here and in the two
// tests below.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(ToAbsolutePath(path), ec) && !ec;
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(ToAbsolutePath(path), ec) && !ec;
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(ToAbsolutePath(path), ec) && !ec;
}

int64_t GetLastWriteTime(const std::string& path) {
  fs::path p = ToAbsolutePath(path);
  struct stat info {};
  if (::stat(p.c_str(), &info) != 0) {
    // errno is saved at once, because the calls that build the message may change it.
    int code = errno;
    return Vyr::Fail("GetLastWriteTime(%s) failed. Error code: %d, %s", Utf8(p).c_str(), code,
                     Vyr::ErrorCodeToUtf8(code).c_str());
  }
  return static_cast<int64_t>(info.st_mtime);
}

std::string GetRelativePath(const std::string& path, const std::string& base) {
  std::error_code ec;
  // Unlike ToAbsolutePath, this resolves symbolic links. "/a/b/c" against "/a/d" gives "../b/c",
  // with forward slashes rather than the backslashes of the listings.
  fs::path relative = fs::relative(ToAbsolutePath(path), ToAbsolutePath(base), ec);
  if (ec) {
    Vyr::Log(Vyr::LOG_ERROR, "GetRelativePath(%s, %s) failed. Error code: %d, %s", path.c_str(),
             base.c_str(), ec.value(), Vyr::ErrorCodeToUtf8(ec.value()).c_str());
    return std::string();
  }
  return Utf8(relative);
}

int CopyDiskFile(const std::string& srcPath, const std::string& dstPath, bool overwrite) {
  fs::path src = ToAbsolutePath(srcPath), dst = ToAbsolutePath(dstPath);
  if (int check = CheckRegularFile(src)) return check;
  std::error_code ec;
  // Refusing to overwrite is settled here, without retries. The copy below may then always use
  // overwrite_existing, so a repeated attempt can replace what a failed one left behind.
  if (!overwrite && fs::exists(dst, ec)) return DISK_UTILS_ERROR_EXISTS;
  if (!Retry(ec, [&](std::error_code& e) { fs::copy_file(src, dst, fs::copy_options::overwrite_existing, e); })) {
    Vyr::Log(Vyr::LOG_ERROR, "CopyDiskFile(%s, %s) copy_file failed. Error code: %d, %s", Utf8(src).c_str(),
             Utf8(dst).c_str(), ec.value(), Vyr::ErrorCodeToUtf8(ec.value()).c_str());
    return DISK_UTILS_ERROR_BUSY;
  }
  return DISK_UTILS_OK;
}

int MoveFile(const std::string& srcPath, const std::string& dstPath) {
  fs::path src = ToAbsolutePath(srcPath), dst = ToAbsolutePath(dstPath);
  if (int check = CheckRegularFile(src)) return check;
  std::error_code ec;
  // Removing an existing target is a retried step of its own; if it keeps failing, the source has
  // not been touched.
  if (fs::exists(dst, ec) && !Retry(ec, [&](std::error_code& e) { fs::remove(dst, e); })) {
    Vyr::Log(Vyr::LOG_ERROR, "MoveFile(%s) remove failed. Error code: %d, %s", Utf8(dst).c_str(), ec.value(),
             Vyr::ErrorCodeToUtf8(ec.value()).c_str());
    return DISK_UTILS_ERROR_BUSY;
  }
  if (!Retry(ec, [&](std::error_code& e) { RenameOrCopy(src, dst, e); })) {
    Vyr::Log(Vyr::LOG_ERROR, "MoveFile(%s, %s) rename failed. Error code: %d, %s", Utf8(src).c_str(),
             Utf8(dst).c_str(), ec.value(), Vyr::ErrorCodeToUtf8(ec.value()).c_str());
    return DISK_UTILS_ERROR_BUSY;
  }
  return DISK_UTILS_OK;
}

int RemoveFile(const std::string& path) {
  fs::path p = ToAbsolutePath(path);
  // A folder is turned away here, which matters because fs::remove would delete an empty one.
  if (int check = CheckRegularFile(p)) return check;
  std::error_code ec;
  if (!Retry(ec, [&](std::error_code& e) { fs::remove(p, e); })) {
    Vyr::Log(Vyr::LOG_ERROR, "RemoveFile(%s) remove failed. Error code: %d, %s", Utf8(p).c_str(), ec.value(),
             Vyr::ErrorCodeToUtf8(ec.value()).c_str());
    return DISK_UTILS_ERROR_BUSY;
  }
  return DISK_UTILS_OK;
}

// Unlike MoveFile, this accepts a source of any kind and does not remove the target first;
// replacing an existing file is left to the rename itself.
int RenameFile(const std::string& srcPath, const std::string& dstPath) {
  fs::path src = ToAbsolutePath(srcPath), dst = ToAbsolutePath(dstPath);
  std::error_code ec;
  if (!fs::exists(src, ec)) return DISK_UTILS_ERROR_NOT_FOUND;
  if (!Retry(ec, [&](std::error_code& e) { RenameOrCopy(src, dst, e); })) {
    Vyr::Log(Vyr::LOG_ERROR, "RenameFile(%s, %s) rename failed. Error code: %d, %s", Utf8(src).c_str(),
             Utf8(dst).c_str(), ec.value(), Vyr::ErrorCodeToUtf8(ec.value()).c_str());
    return DISK_UTILS_ERROR_BUSY;
  }
  return DISK_UTILS_OK;
}

int CopyDirectory(const std::string& src, const std::string& dst, bool overwrite) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DiskUtils::CopyDirectory");
  return CopyDirImpl(ToAbsolutePath(src), ToAbsolutePath(dst), overwrite);
}

int MoveDirectory(const std::string& srcPath, const std::string& dstPath) {
  fs::path src = ToAbsolutePath(srcPath), dst = ToAbsolutePath(dstPath);
  if (int check = CheckDirectory(src)) return check;
  std::error_code ec;
  // A rename does not create missing folders, so the target's parent is made first.
  fs::path parent = dst.parent_path();
  if (!fs::exists(parent, ec)) {
    fs::create_directories(parent, ec);
    if (ec) return DISK_UTILS_ERROR_BUSY;
  }
  // An existing target is deleted with all its contents, since a rename cannot replace a folder
  // that is not empty.
  if (fs::exists(dst, ec) && !Retry(ec, [&](std::error_code& e) { fs::remove_all(dst, e); })) {
    Vyr::Log(Vyr::LOG_ERROR, "MoveDirectory(%s, %s) remove_all failed. Error code: %d, %s", srcPath.c_str(),
             dstPath.c_str(), ec.value(), Vyr::ErrorCodeToUtf8(ec.value()).c_str());
    return DISK_UTILS_ERROR_BUSY;
  }
  // Uses the plain rename because the fallback in RenameOrCopy copies single files. A move to
  // another file system therefore ends in DISK_UTILS_ERROR_BUSY after the retries.
  if (!Retry(ec, [&](std::error_code& e) { fs::rename(src, dst, e); })) {
    Vyr::Log(Vyr::LOG_ERROR, "MoveDirectory(%s, %s) rename failed. Error code: %d, %s", srcPath.c_str(),
             dstPath.c_str(), ec.value(), Vyr::ErrorCodeToUtf8(ec.value()).c_str());
    return DISK_UTILS_ERROR_BUSY;
  }
  return DISK_UTILS_OK;
}

int DeleteDirectory(const std::string& path) {
  fs::path p = ToAbsolutePath(path);
  if (int check = CheckDirectory(p)) return check;
  std::error_code ec;
  // If remove_all stops halfway, the next attempt carries on with what is left.
  if (!Retry(ec, [&](std::error_code& e) { fs::remove_all(p, e); })) {
    Vyr::Log(Vyr::LOG_ERROR, "DeleteDirectory(%s) failed. Error code: %d, %s", Utf8(p).c_str(), ec.value(),
             Vyr::ErrorCodeToUtf8(ec.value()).c_str());
    return DISK_UTILS_ERROR_BUSY;
  }
  return DISK_UTILS_OK;
}

// Makes the last level only and tries once: a missing parent gives DISK_UTILS_ERROR_BUSY without a
// log entry. MakeDirectories creates the whole chain.
int MakeDirectory(const std::string& path) {
  fs::path p = ToAbsolutePath(path);
  std::error_code ec;
  if (fs::exists(p, ec)) return DISK_UTILS_ERROR_EXISTS;
  return fs::create_directory(p, ec) && !ec ? DISK_UTILS_OK : DISK_UTILS_ERROR_BUSY;
}

int MakeDirectories(const std::string& path) {
  fs::path p = ToAbsolutePath(path);
  std::error_code ec;
  if (fs::exists(p, ec)) return DISK_UTILS_ERROR_EXISTS;
  fs::create_directories(p, ec);
  if (ec) {
    Vyr::Log(Vyr::LOG_ERROR, "MakeDirectories(%s) failed. Error code: %d, %s", Utf8(p).c_str(), ec.value(),
             Vyr::ErrorCodeToUtf8(ec.value()).c_str());
    return DISK_UTILS_ERROR_BUSY;
  }
  return DISK_UTILS_OK;
}

namespace {

// The entries of one folder that `keeps` accepts, replacing `list` on success; `label` names the
// listing in the log.
template <class Keep>
int ListEntries(const char* label, const std::string& folder, std::vector<std::string>& list, Keep keeps) {
  Vyr::Log(Vyr::LOG_INFO, "%s: %s", label, folder.c_str());
  LogIndent indent;
  fs::path dir = ToAbsolutePath(folder);
  std::error_code ec;
  bool exists = fs::exists(dir, ec);
  if (ec) Vyr::Log(Vyr::LOG_INFO, "fs::exists Error code: %d, %s", ec.value(), Vyr::ErrorCodeToUtf8(ec.value()).c_str());
  if (!exists) return DISK_UTILS_ERROR_NOT_FOUND;
  bool isDir = fs::is_directory(dir, ec);
  if (ec) Vyr::Log(Vyr::LOG_INFO, "is_directory Error code: %d, %s", ec.value(), Vyr::ErrorCodeToUtf8(ec.value()).c_str());
  if (!isDir) return DISK_UTILS_ERROR_NOT_A_DIRECTORY;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    Vyr::Log(Vyr::LOG_INFO, "directory_iterator Error code: %d, %s", ec.value(),
             Vyr::ErrorCodeToUtf8(ec.value()).c_str());
    return DISK_UTILS_ERROR_BUSY;
  }
  // Collected apart from `list`, so the caller's content is untouched when an earlier check fails.
  std::vector<std::string> found;
  for (std::error_code step; !step && it != fs::directory_iterator(); it.increment(step)) {
    const fs::directory_entry& entry = *it;
    std::error_code kindError;
    // An entry whose kind cannot be read is not accepted by either listing's test and is left out.
    if (keeps(entry, kindError)) found.push_back(ListedName(entry.path()));
  }
  list = std::move(found);
  return DISK_UTILS_OK;
}

}  // namespace

int ListRegularFiles(const std::string& folder, std::vector<std::string>& list) {
  return ListEntries("ListRegularFiles", folder, list,
                     [](const fs::directory_entry& entry, std::error_code& ec) { return entry.is_regular_file(ec); });
}

int ListDirectories(const std::string& folder, std::vector<std::string>& list) {
  return ListEntries("ListDirectories", folder, list,
                     [](const fs::directory_entry& entry, std::error_code& ec) { return entry.is_directory(ec); });
}

int ListFilesRecursive(const std::string& folder, std::vector<std::string>& list) {
  fs::path root = ToAbsolutePath(folder);
  std::error_code ec;
  bool exists = fs::exists(root, ec);
  if (ec) Vyr::Log(Vyr::LOG_INFO, "exists Error code: %d, %s", ec.value(), Vyr::ErrorCodeToUtf8(ec.value()).c_str());
  if (!exists) return DISK_UTILS_ERROR_NOT_FOUND;
  bool isDir = fs::is_directory(root, ec);
  if (ec) Vyr::Log(Vyr::LOG_INFO, "is_directory Error code: %d, %s", ec.value(), Vyr::ErrorCodeToUtf8(ec.value()).c_str());
  if (!isDir) return DISK_UTILS_ERROR_NOT_A_DIRECTORY;
  std::deque<fs::path> queue{root};
  while (!queue.empty()) {
    fs::path dir = std::move(queue.front());
    queue.pop_front();
    fs::directory_iterator it(dir, ec);
    if (ec) continue;  // an unreadable sub-folder lists nothing
    for (std::error_code step; !step && it != fs::directory_iterator(); it.increment(step)) {
      const fs::directory_entry& entry = *it;
      std::error_code kindError;
      if (entry.is_directory(kindError))
        queue.push_back(entry.path());
      else
        list.push_back(ListedName(entry.path()));
    }
  }
  return DISK_UTILS_OK;
}

}  // namespace DiskUtils

namespace Vyr {

std::string JoinPathParts(std::initializer_list<std::string_view> parts) {
  std::string joined;
  // A flag rather than a test for an empty result, so that an empty first part still counts: ""
  // and "b" give "\b". The parts "C:\Data\", "\save\" and "a.txt" give "C:\Data\save\a.txt", while
  // an empty part in the middle leaves two backslashes in a row.
  bool first = true;
  for (std::string_view part : parts) {
    if (first) {
      joined.assign(TrimTrailingBackslashes(part));
      first = false;
      continue;
    }
    joined += '\\';
    joined += TrimBackslashes(part);
  }
  return joined;
}

std::string GetAppDataFolder() {
  const char* redirect = std::getenv("VYR_USER_DATA_DIR");
  std::string folder = redirect && *redirect ? std::string(redirect) : Win32::GetDataHomeFolder();
  // Without any data folder the working folder serves instead, and it is not created here.
  if (folder.empty()) {
    Log(LOG_ERROR, "SHGetKnownFolderPath failed");
    std::error_code ec;
    return fs::current_path(ec).string();
  }
  std::error_code ec;
  // The error is ignored, so the returned folder may be missing; later operations on it will
  // report that.
  fs::create_directories(ToNativePath(folder), ec);
  return folder;
}

namespace {
// Guards the two variables below, which change together.
std::mutex g_saveFolderMutex;
std::string g_saveFolderCache;
// Kept apart from the string because a lookup can end in an empty one, which still counts as done.
bool g_saveFolderCached = false;
}  // namespace

std::string MakeSaveDirectory(const std::string& name, const std::string& suffix, const std::string& subFolder) {
  std::string base;
  {
    // Held during the lookup so that simultaneous first callers do it once. The base is copied out
    // under the lock, and the folder creation below runs without it.
    std::lock_guard<std::mutex> lock(g_saveFolderMutex);
    if (!g_saveFolderCached) {
      g_saveFolderCache = GetAppDataFolder();
      g_saveFolderCached = true;
    }
    base = g_saveFolderCache;
  }
  std::string path = base + "\\" + name + suffix;
  // The result is ignored because the folder usually exists after the first run. It must come
  // before the sub-folder, as MakeDirectory makes one level: base "/data", name "Game", suffix
  // "_v2" and sub-folder "slots" need "/data\Game_v2" before "/data\Game_v2\slots".
  DiskUtils::MakeDirectory(path);
  if (!subFolder.empty()) {
    path += "\\" + subFolder;
    if (DiskUtils::MakeDirectory(path) == DISK_UTILS_OK)
      Log(LOG_INFO, "SaveManager2: Directory Created: %s", path.c_str());
    else
      Log(LOG_INFO, "SaveManager2: Could not create dir or dir exists: %s", path.c_str());
  }
  return path;
}

// Leaves the disk alone; the next MakeSaveDirectory reads the environment again.
void ResetSaveDirectoryCache() {
  std::lock_guard<std::mutex> lock(g_saveFolderMutex);
  g_saveFolderCached = false;
  g_saveFolderCache.clear();
}

}  // namespace Vyr
