#pragma once
// The engine's one layer over the file system. Paths are UTF-8 and may use backslashes; every
// operation makes them absolute against the working folder. Changing operations answer with a result
// code and never throw; the steps that change the disk are retried 25 times, 25 ms apart.
//
// User folders follow the XDG base directories and can be redirected for tests:
//   VYR_USER_DATA_DIR   replaces the user's application-data folder (GetAppDataFolder) when set and
//                       not empty; otherwise $XDG_DATA_HOME (when absolute), else ~/.local/share.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"

constexpr int DISK_UTILS_OK = 0;
// The target exists and may not be replaced (for the folder makers: the path exists already).
constexpr int DISK_UTILS_ERROR_EXISTS = 1001;
constexpr int DISK_UTILS_ERROR_NOT_FOUND = 1002;
// The source is not of the kind the operation needs (a folder, or a regular file).
constexpr int DISK_UTILS_ERROR_NOT_A_DIRECTORY = 1003;
// The platform operation kept failing.
constexpr int DISK_UTILS_ERROR_BUSY = 9999;

namespace DiskUtils {

// Absolute platform path; a path that cannot be made absolute is returned as given (slashes only).
std::filesystem::path ToAbsolutePath(const std::string& path);
std::string PathToUtf8(const std::filesystem::path& path);
std::string GetFileName(const std::string& path);
std::string GetParentPath(const std::string& path);
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
// Seconds since 1970-01-01 00:00 UTC; 0 after logging on failure.
int64_t GetLastWriteTime(const std::string& path);
// "" after logging on failure.
std::string GetRelativePath(const std::string& path, const std::string& base);
// Whether a path given relative to a folder stays inside it: not empty, not rooted and without a
// ".." component ("\" and "/" both separate).
bool IsContainedPath(std::string_view path);

int CopyDiskFile(const std::string& src, const std::string& dst, bool overwrite);
int MoveFile(const std::string& src, const std::string& dst);
int RemoveFile(const std::string& path);
int RenameFile(const std::string& src, const std::string& dst);
int CopyDirectory(const std::string& src, const std::string& dst, bool overwrite);
int MoveDirectory(const std::string& src, const std::string& dst);
int DeleteDirectory(const std::string& path);
int MakeDirectory(const std::string& path);
int MakeDirectories(const std::string& path);

// Listed entries are absolute paths with backslash separators, in the platform's enumeration order.
// The first two replace the list's content on success; the recursive one appends, breadth-first.
int ListRegularFiles(const std::string& folder, std::vector<std::string>& list);
int ListDirectories(const std::string& folder, std::vector<std::string>& list);
int ListFilesRecursive(const std::string& folder, std::vector<std::string>& list);

// The pause between retries; tests replace it so that nothing really sleeps. Null restores it.
using RetrySleep = std::function<void(int milliseconds)>;
void SetRetrySleep(RetrySleep sleep);

}  // namespace DiskUtils

namespace Vyr {

// The first part without its trailing backslashes, then one backslash and each further part without
// its leading and trailing backslashes. Only backslashes are trimmed.
std::string JoinPathParts(std::initializer_list<std::string_view> parts);
template <class... Rest>
std::string JoinPath(std::string_view folder, const Rest&... rest) {
  return JoinPathParts({folder, std::string_view(rest)...});
}

// The user's application-data folder, created when missing.
std::string GetAppDataFolder();
// The application-data folder + "\" + name + suffix, created when missing; with a sub-folder, that
// one below it too. The application-data folder is looked up once and cached.
std::string MakeSaveDirectory(const std::string& name, const std::string& suffix,
                              const std::string& subFolder = std::string());
// Forgets the cached application-data folder (tests that redirect it).
void ResetSaveDirectoryCache();

}  // namespace Vyr
