/*
 * Reading and writing share one position over a byte vector: reads stop at its end, writes
 * overwrite from the position and extend the vector when needed.
 */
#include "engine/storage/vector_file.h"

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

VYR_IMPLEMENT_CLASS(VectorFile, "VectorFile", [](const char*) -> Object* { return nullptr; },
                    []() -> RefObj* { return new VectorFile(); }, nullptr, nullptr, VYR_BASE(VectorFile, File))

int VectorFile::Read(void* buffer, int count) {
  // With 10 bytes and the position at 8, asking for 5 gives 2; at or past the end the result is 0.
  int n = std::min(count, static_cast<int>(bytes_.size()) - position_);
  if (count == 0 || n <= 0 || position_ < 0) return 0;
  std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int VectorFile::Write(const void* buffer, int count) {
  if (count <= 0 || position_ < 0) return 0;
  // With 10 bytes and the position at 8, writing 4 grows the vector to 12.
  if (static_cast<int>(bytes_.size()) - position_ < count) bytes_.resize(static_cast<size_t>(position_ + count), 0);
  std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
  return count;
}

int VectorFile::Seek(int offset, int origin) {
  return SeekWithin(position_, static_cast<int>(bytes_.size()), offset, origin);
}

}  // namespace Vyr
