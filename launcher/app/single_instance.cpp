/*
 * Implements named process locks with flock on files. Acquire opens and locks the file and keeps
 * the descriptor in a map, since closing it would drop the lock; Release undoes both. One mutex
 * guards the map.
 */
#include "launcher/app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

namespace OrvSingleInstance {

namespace {
std::mutex& HeldMutex() {
  static std::mutex m;
  return m;
}
// Descriptors of the locks this process holds, by name; they stay open until exit.
std::map<std::string, int>& Held() {
  // Allocated and not deleted, so the map stays usable while other statics are being destroyed at
  // exit.
  static auto* held = new std::map<std::string, int>();
  return *held;
}

std::string LockFolder() {
  for (const char* variable : {"VYR_LOCK_DIR", "XDG_RUNTIME_DIR"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  return ec ? std::string("/tmp") : temp.string();
}
}  // namespace

std::string LockPath(const std::string& name) {
  // "my app/1" becomes "my_app_1.lock". Names that differ just in replaced characters, such as "a
  // b" and "a_b", share a file and exclude each other.
  std::string safe = name;
  for (char& c : safe) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) c = '_';
  }
  return (std::filesystem::path(LockFolder()) / (safe + ".lock")).string();
}

int Acquire(const std::string& name) {
  std::lock_guard<std::mutex> lock(HeldMutex());
  // A second Acquire in the same process is refused too; locks are not counted.
  if (Held().count(name)) return kAlreadyExists;
  int fd = ::open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EACCES || errno == EPERM ? kAccessDenied : kInvalidHandle;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? kAlreadyExists : error;
  }
  Held()[name] = fd;
  return kOk;
}

bool Release(const std::string& name) {
  std::lock_guard<std::mutex> lock(HeldMutex());
  auto it = Held().find(name);
  if (it == Held().end()) return false;
  ::flock(it->second, LOCK_UN);
  ::close(it->second);
  Held().erase(it);
  return true;
}

}  // namespace OrvSingleInstance
