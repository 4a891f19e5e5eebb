#include "engine/storage/simple_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/storage/root.h"

namespace Vyr {

std::string ToNativePath(const std::string& path) {
  std::string native = path;
  for (char& c : native)
    if (c == '\\') c = '/';
  return native;
}

std::FILE* FOpenUtf8(const std::string& path, const char* mode) {
  return std::fopen(ToNativePath(path).c_str(), mode);
}

bool SimpleFile::Exists(const std::string& path) {
  std::FILE* f = FOpenUtf8(path, "r");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool SimpleFile::Open(const std::string& path, const char* mode) {
  Close();
  // An existing file that will not open is usually held by another process for a moment.
  bool exists = Exists(path);
  int attempts = exists ? 10 : 1;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    handle_ = FOpenUtf8(path, mode);
    if (handle_) return true;
    if (attempt + 1 < attempts) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  // Looking for a file that is not there is routine (packages are searched in turn); failing to
  // create or change one is not.
  bool creates = std::strpbrk(mode, "wa") != nullptr;
  if (exists || creates) Root::Log(LOG_ERROR, "SimpleFile::Open(%s, %s) failed.", path.c_str(), mode);
  return false;
}

size_t SimpleFile::Read(void* buffer, size_t count) {
  size_t got = handle_ ? std::fread(buffer, 1, count, handle_) : 0;
  if (got < count) std::memset(static_cast<char*>(buffer) + got, 0, count - got);
  return got;
}

size_t SimpleFile::Write(const void* buffer, size_t count) {
  return handle_ ? std::fwrite(buffer, 1, count, handle_) : 0;
}

long SimpleFile::Seek(long offset, int origin) {
  if (!handle_) return -1;
  long before = std::ftell(handle_);
  std::fseek(handle_, offset, origin);
  return before;
}

void SimpleFile::Close() {
  if (handle_) {
    std::fclose(handle_);
    handle_ = nullptr;
  }
}

bool SimpleFile2::Open(const std::string& path, const char* mode) {
  Close();
  if (!mode) mode = "r";
  bool write = std::strchr(mode, 'w') != nullptr;
  bool commit = std::strchr(mode, 'c') != nullptr;
  int flags = O_RDWR | O_CLOEXEC;
  if (write) flags |= O_CREAT;
  if (write && commit) flags |= O_DSYNC;
  int fd = ::open(ToNativePath(path).c_str(), flags, 0644);
  if (fd < 0) {
    Root::Log(LOG_ERROR, "SimpleFile2::Open(%s, %s) failed (code %d).", path.c_str(), mode, errno);
    return false;
  }
  fd_ = fd;
  commit_ = commit;
  return true;
}

void SimpleFile2::Close() {
  if (fd_ < 0) return;
  if (commit_) ::fsync(fd_);
  ::close(fd_);
  fd_ = -1;
  commit_ = false;
}

int64_t SimpleFile2::Read(void* buffer, size_t count) {
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done > 0 ? static_cast<int64_t>(done) : -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

int64_t SimpleFile2::Write(const void* buffer, size_t count) {
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;  // a write that stops half-way is a failed write
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

int64_t SimpleFile2::Seek(int64_t offset, int origin) {
  if (fd_ < 0) return -1;
  int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  return static_cast<int64_t>(::lseek(fd_, static_cast<off_t>(offset), whence));
}

bool SimpleFile2::Truncate(int64_t size) { return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) == 0; }

}  // namespace Vyr
