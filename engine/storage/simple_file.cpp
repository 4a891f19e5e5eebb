#include "engine/storage/simple_file.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/storage/root.h"

namespace Vyr {

std::FILE* FOpenUtf8(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

bool SimpleFile::Exists(const std::string& path) {
  std::FILE* f = FOpenUtf8(path, "r");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool SimpleFile::Open(const std::string& path, const char* mode) {
  Close();
  // An existing file that will not open is usually held by another process for a moment.
  int attempts = Exists(path) ? 10 : 1;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    handle_ = FOpenUtf8(path, mode);
    if (handle_) return true;
    if (attempt + 1 < attempts) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  Root::Log(LOG_ERROR, "SimpleFile::Open(%s, %s) failed.", path.c_str(), mode);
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

}  // namespace Vyr
