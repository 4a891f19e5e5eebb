/*
 * Reads one archive entry as if it were a file of its own, unmasking bytes on the way out.
 * position_ counts from the entry's start while the stream counts from the archive's, so Read and
 * Seek must move both together.
 */
#include "engine/storage/pac_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/core/log_fail.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/pac_format.h"
#include "engine/storage/root.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(PacFile, "PacFile", [](const char*) -> Object* { return nullptr; },
                    []() -> RefObj* { return new PacFile(); }, nullptr, nullptr, VYR_BASE(PacFile, File))

PacFile::PacFile(const std::string& packagePath, int offset, int size)
    : offset_(std::max(0, offset)), size_(std::max(0, size)) {
  // After a failed open the object still exists, but IsOpen is false and Read and Seek return 0.
  if (!stream_.Open(packagePath, "rb")) {
    Log(LOG_ERROR, "Can't open resource (pac) file %s", packagePath.c_str());
    return;
  }
  stream_.Seek(offset_, SEEK_SET);
}

int PacFile::Read(void* buffer, int count) {
  // The stream could run on into the next entry, so the count is cut at this entry's end.
  int n = std::min(count, size_ - position_);
  if (!stream_.IsOpen() || n <= 0 || position_ < 0) return 0;
  int got = static_cast<int>(stream_.Read(buffer, static_cast<size_t>(n)));
  uint8_t* bytes = static_cast<uint8_t*>(buffer);
  // The mask is the same for every byte, so reading can begin at any position.
  for (int i = 0; i < got; ++i) bytes[i] ^= kPacMask;
  position_ += got;
  return got;
}

int PacFile::Seek(int offset, int origin) {
  if (!stream_.IsOpen()) return 0;
  long before;
  switch (origin) {
    case SEEK_FROM_START:
      position_ = offset;
      before = stream_.Seek(static_cast<long>(offset_) + offset, SEEK_SET);
      break;
    case SEEK_FROM_CURRENT:
      position_ += offset;
      before = stream_.Seek(offset, SEEK_CUR);
      break;
    case SEEK_FROM_END:
      // For an entry at 100 with size 50, an offset of -10 gives position 40 and stream offset
      // 140.
      position_ = size_ + offset;
      before = stream_.Seek(static_cast<long>(offset_) + size_ + offset, SEEK_SET);
      break;
    default:
      return 0;
  }
  return static_cast<int>(before - offset_);
}

}  // namespace Vyr
