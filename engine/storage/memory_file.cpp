/*
 * Serves reads, writes and seeks on a fixed block of memory through one shared position. Transfers
 * are cut at the block's end, so a write changes the memory in place and never enlarges it. A file
 * made without memory returns 0 from all three.
 */
#include "engine/storage/memory_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "engine/core/log_fail.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/pac_format.h"
#include "engine/storage/root.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(MemoryFile, "MemoryFile", [](const char*) -> Object* { return nullptr; },
                    []() -> RefObj* { return new MemoryFile(); }, nullptr, nullptr, VYR_BASE(MemoryFile, File))

MemoryFile::MemoryFile(const void* data, int size, RefObj* owner)
    : data_(static_cast<uint8_t*>(const_cast<void*>(data))), size_(std::max(0, size)), owner_(owner) {
  // This reference is held until the destructor, so the memory stays valid as long as the owner
  // keeps it.
  if (owner_) owner_->AddRef();
}

MemoryFile::~MemoryFile() {
  if (owner_) owner_->Release();
}

int MemoryFile::Read(void* buffer, int count) {
  // With size 10 and position 7, a request for 5 bytes gives 3; at or past the end the count is
  // not positive and 0 is returned.
  int n = std::min(count, size_ - position_);
  if (!data_ || n <= 0 || position_ < 0) return 0;
  std::memcpy(buffer, data_ + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int MemoryFile::Write(const void* buffer, int count) {
  int n = std::min(count, size_ - position_);
  if (!data_ || n <= 0 || position_ < 0) return 0;
  std::memcpy(data_ + position_, buffer, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int MemoryFile::Seek(int offset, int origin) {
  if (!data_) return 0;
  return SeekWithin(position_, size_, offset, origin);
}

}  // namespace Vyr
