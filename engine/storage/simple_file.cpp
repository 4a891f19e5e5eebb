#include "engine/storage/simple_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/log_fail.h"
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

namespace {

SyncFunction& SyncHook() {
  static auto* hook = new SyncFunction();
  return *hook;
}

bool SyncNative(const std::string& nativePath) {
  if (SyncHook()) return SyncHook()(nativePath);
  int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int result = 0;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  // A file system that keeps nothing to sync for this kind of file says so with EINVAL.
  if (result != 0 && errno == EINVAL) result = 0;
  int error = errno;
  ::close(fd);
  errno = error;
  return result == 0;
}

bool SyncTreeNative(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> folders;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_directory(status))
      folders.push_back(it->path());
    else if (fs::is_regular_file(status) && !SyncNative(it->path().string()))
      return false;
  }
  if (ec) {
    errno = ec.value();
    return false;
  }
  for (const fs::path& sub : folders)
    if (!SyncTreeNative(sub)) return false;
  return SyncNative(folder.string());
}

}  // namespace

void SetSyncFunction(SyncFunction sync) { SyncHook() = std::move(sync); }

bool SyncToDisk(const std::string& path) { return SyncNative(ToNativePath(path)); }

bool SyncTreeToDisk(const std::string& folder) { return SyncTreeNative(std::filesystem::path(ToNativePath(folder))); }

bool SimpleFile::Exists(const std::string& path) {
  std::FILE* f = FOpenUtf8(path, "r");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool SimpleFile::Open(const std::string& path, const char* mode) {
  Close();
  handle_ = FOpenUtf8(path, mode);
  // An existing file that will not open is usually held by another process for a moment: nine more
  // tries. Whether it exists is asked only then, so a file that opens is opened once, and a name that
  // the failure already tells is not there (the routine miss of a package search) is not tried again.
  const int error = handle_ ? 0 : errno;
  const bool exists = handle_ || (error != ENOENT && error != ENOTDIR && Exists(path));
  for (int attempt = 1; !handle_ && exists && attempt < 10; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    handle_ = FOpenUtf8(path, mode);
  }
  if (!handle_) {
    // Looking for a file that is not there is routine (packages are searched in turn); failing to
    // create or change one is not.
    bool creates = std::strpbrk(mode, "wa") != nullptr;
    if (exists || creates) Log(LOG_ERROR, "SimpleFile::Open(%s, %s) failed.", path.c_str(), mode);
    return false;
  }
  // A file only read is buffered here; the C library's own buffer would only copy the bytes twice
  // and turn every seek into a system call.
  buffered_ = std::strpbrk(mode, "wa+") == nullptr;
  if (buffered_) std::setvbuf(handle_, nullptr, _IONBF, 0);
  return true;
}

bool SimpleFile::PlaceHandle(int64_t position) {
  if (handleAt_ == position) return true;
  if (std::fseek(handle_, static_cast<long>(position), SEEK_SET) != 0) {
    handleAt_ = -1;
    return false;
  }
  handleAt_ = position;
  return true;
}

size_t SimpleFile::Read(void* buffer, size_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  if (handle_ && !buffered_) {
    done = std::fread(buffer, 1, count, handle_);
  } else if (handle_) {
    while (done < count) {
      int64_t offset = position_ - bufferStart_;
      if (offset >= 0 && offset < static_cast<int64_t>(bufferSize_)) {
        size_t n = std::min(count - done, bufferSize_ - static_cast<size_t>(offset));
        std::memcpy(out + done, buffer_.get() + offset, n);
        done += n;
        position_ += static_cast<int64_t>(n);
        continue;
      }
      if (!PlaceHandle(position_)) break;
      size_t left = count - done;
      if (left >= kBufferSize) {
        size_t got = std::fread(out + done, 1, left, handle_);
        handleAt_ += static_cast<int64_t>(got);
        position_ += static_cast<int64_t>(got);
        done += got;
        break;
      }
      if (!buffer_) buffer_ = std::make_unique<uint8_t[]>(kBufferSize);
      size_t got = std::fread(buffer_.get(), 1, kBufferSize, handle_);
      handleAt_ += static_cast<int64_t>(got);
      bufferStart_ = position_;
      bufferSize_ = got;
      if (got == 0) break;
    }
    if (done < count) eof_ = true;
  }
  if (done < count) std::memset(out + done, 0, count - done);
  return done;
}

size_t SimpleFile::Write(const void* buffer, size_t count) {
  if (!handle_) return 0;
  if (buffered_) {
    // Opened only for reading: the C library refuses the write, from the reading position.
    if (!PlaceHandle(position_)) return 0;
    size_t put = std::fwrite(buffer, 1, count, handle_);
    handleAt_ = -1;
    return put;
  }
  return std::fwrite(buffer, 1, count, handle_);
}

long SimpleFile::Seek(long offset, int origin) {
  if (!handle_) return -1;
  if (!buffered_) {
    long before = std::ftell(handle_);
    std::fseek(handle_, offset, origin);
    return before;
  }
  int64_t before = position_;
  int64_t base = 0;
  if (origin == SEEK_CUR) {
    base = position_;
  } else if (origin == SEEK_END) {
    // The end is asked of the disk each time: the file may still be growing.
    struct stat info;
    if (::fstat(::fileno(handle_), &info) != 0) return static_cast<long>(before);
    base = static_cast<int64_t>(info.st_size);
  } else if (origin != SEEK_SET) {
    return static_cast<long>(before);
  }
  int64_t target = base + offset;
  if (target < 0) return static_cast<long>(before);
  position_ = target;
  eof_ = false;
  return static_cast<long>(before);
}

bool SimpleFile::IsEOF() const {
  if (!handle_) return false;
  return buffered_ ? eof_ : std::feof(handle_) != 0;
}

void SimpleFile::Close() {
  if (handle_) {
    std::fclose(handle_);
    handle_ = nullptr;
  }
  buffered_ = eof_ = false;
  position_ = bufferStart_ = handleAt_ = 0;
  bufferSize_ = 0;
}

bool SimpleFile2::Open(const std::string& path, const char* mode) {
  Close();
  if (!mode) mode = "r";
  bool write = std::strchr(mode, 'w') != nullptr;
  bool commit = std::strchr(mode, 'c') != nullptr;
  // A mode that only reads opens read-only, so a file the user may not write (a restored backup)
  // still reads.
  bool update = write || std::strpbrk(mode, "a+") != nullptr;
  int flags = (update ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  if (write) flags |= O_CREAT;
  if (write && commit) flags |= O_DSYNC;
  int fd = ::open(ToNativePath(path).c_str(), flags, 0644);
  if (fd < 0) return Vyr::Fail("SimpleFile2::Open(%s, %s) failed (code %d).", path.c_str(), mode, errno);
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
