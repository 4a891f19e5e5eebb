#pragma once
#include <cstdio>
#include <string>

namespace Vyr {

// A C library file handle.
class SimpleFile {
 public:
  SimpleFile() = default;
  ~SimpleFile() { Close(); }
  SimpleFile(const SimpleFile&) = delete;
  SimpleFile& operator=(const SimpleFile&) = delete;

  static bool Exists(const std::string& path);
  // A missing file gets one attempt; an existing one that cannot be opened (locked by another
  // process) is retried 10 times, 25 ms apart, then "SimpleFile::Open(%s, %s) failed." is logged.
  bool Open(const std::string& path, const char* mode);
  // Reads up to `count` bytes; the rest of the buffer is zero-filled when fewer arrive.
  size_t Read(void* buffer, size_t count);
  size_t Write(const void* buffer, size_t count);
  // Returns the position before the move.
  long Seek(long offset, int origin);
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }
  std::FILE* Handle() const { return handle_; }
  // Hands the handle over to the caller, who closes it.
  std::FILE* Detach() {
    std::FILE* h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  std::FILE* handle_ = nullptr;
};

// Opens a C file with a UTF-8 path.
std::FILE* FOpenUtf8(const std::string& path, const char* mode);

}  // namespace Vyr
