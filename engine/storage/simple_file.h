#pragma once
// Disk files and paths: native paths, UTF-8 opening, syncing to disk, and the C library and
// operating-system file handles.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace Vyr {

// Content and save paths are written with backslashes; the disk wants slashes.
std::string ToNativePath(const std::string& path);

// Opens a C file with a UTF-8 path (backslashes allowed).
std::FILE* FOpenUtf8(const std::string& path, const char* mode);

// Makes what was already written durable: a file's bytes, or a folder's entries (names created,
// renamed or removed in it). False, with errno set, when the path does not open or the sync fails.
bool SyncToDisk(const std::string& path);
// SyncToDisk on every file and folder below `folder`, each folder after what it holds, and last on
// `folder` itself. Symbolic links are not followed. False at the first failure.
bool SyncTreeToDisk(const std::string& folder);
// Every sync goes through this seam with the path in the disk's form; tests watch or replace it. Null
// restores the real sync.
using SyncFunction = std::function<bool(const std::string& nativePath)>;
void SetSyncFunction(SyncFunction sync);

// A C library file handle. A file opened only for reading is read through a buffer of its own:
// reads and seeks within the bytes already fetched cost no system call, and a seek only moves the
// reading position until the next read needs bytes from the disk.
class SimpleFile {
 public:
  // Bytes fetched at a time; reads at least this large go straight to the caller's buffer.
  static constexpr size_t kBufferSize = 16 * 1024;

  SimpleFile() = default;
  ~SimpleFile() { Close(); }
  SimpleFile(const SimpleFile&) = delete;
  SimpleFile& operator=(const SimpleFile&) = delete;

  // True when the path opens for reading.
  static bool Exists(const std::string& path);
  // A file that does not open for reading gets one attempt; an existing one that will not open in
  // the asked mode (held by another process) is retried 10 times, 25 ms apart. The failure is logged
  // as "SimpleFile::Open(%s, %s) failed." unless a missing file was only to be read.
  bool Open(const std::string& path, const char* mode);
  // Reads up to `count` bytes; the rest of the buffer is zero-filled when fewer arrive.
  size_t Read(void* buffer, size_t count);
  size_t Write(const void* buffer, size_t count);
  // Returns the position before the move, -1 when closed. A move before the start fails and leaves
  // the position.
  long Seek(long offset, int origin);
  // True once a read stopped at the end of the file; a seek clears it.
  bool IsEOF() const;
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }
  // Hands the handle over to the caller, who closes it. Only for a file opened for writing: the
  // handle of a file opened for reading is not where the reading stands.
  std::FILE* Detach() {
    std::FILE* h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  // Puts the handle at `position` when it is elsewhere.
  bool PlaceHandle(int64_t position);

  std::FILE* handle_ = nullptr;
  // Reading only: the reading position, the bytes fetched and where the handle stands.
  bool buffered_ = false;
  bool eof_ = false;
  int64_t position_ = 0;
  std::unique_ptr<uint8_t[]> buffer_;
  int64_t bufferStart_ = 0;  // the file position of buffer_[0]
  size_t bufferSize_ = 0;    // bytes of buffer_ that hold the file's
  int64_t handleAt_ = 0;     // -1 when unknown
};

// An operating-system file handle; save files use it.
class SimpleFile2 {
 public:
  SimpleFile2() = default;
  ~SimpleFile2() { Close(); }
  SimpleFile2(const SimpleFile2&) = delete;
  SimpleFile2& operator=(const SimpleFile2&) = delete;

  // "w" creates a missing file (an existing one keeps its bytes); without it the file must exist.
  // "w" with "c" writes through to the disk; "c" flushes to the disk on close. A mode without "w",
  // "a" or "+" opens read-only.
  bool Open(const std::string& path, const char* mode = "r");
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // -1 with errno set on failure.
  int64_t Read(void* buffer, size_t count);
  int64_t Write(const void* buffer, size_t count);
  // The new position, -1 on failure.
  int64_t Seek(int64_t offset, int origin);
  bool Truncate(int64_t size);
  int Handle() const { return fd_; }

 private:
  int fd_ = -1;
  bool commit_ = false;
};

}  // namespace Vyr
