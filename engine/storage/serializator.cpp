/*
 * Computes CRC-32 checksums over memory and files, finds the checksum trailer of a file and
 * duplicates object trees. FoldFile feeds blocks to CRC32 and carries the running register from
 * one call to the next; CalcCRC inverts it at the end. Duplication saves a tree into a memory file
 * and loads it back through the same serializator.
 */
#include "engine/storage/serializator.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <zlib.h>

#include "engine/core/interfaces.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/root.h"
#include "engine/storage/vector_file.h"

namespace Vyr {

using namespace SerializatorShared;

namespace {
// Initialising this constant is what registers DuplicateObjectTree; the comma operator then yields
// true as its value.
const bool kDuplicationInstalled [[maybe_unused]] = (SetDuplicateFunction(&DuplicateObjectTree), true);
}  // namespace

namespace SerializatorShared {

uint32_t FoldFile(File& file, int64_t count, uint32_t running) {
  uint8_t block[kCrcBlock];
  while (count != 0) {
    int want = count < 0 || count > kCrcBlock ? kCrcBlock : static_cast<int>(count);
    int got = file.Read(block, want);
    if (got <= 0) break;
    running = CRC32(block, static_cast<size_t>(got), running, false);
    // Subtracts what arrived, not what was asked for, so short reads still add up to the count.
    // With full reads, 2500 bytes take 1024, 1024 and 452.
    if (count > 0) count -= got;
  }
  return running;
}

}  // namespace SerializatorShared

uint32_t CRC32(const void* data, size_t length, uint32_t running, bool finish) {
  // zlib keeps the register inverted between calls; ours is the plain register.
  uLong value = ~running & 0xFFFFFFFFu;
  const auto* bytes = static_cast<const Bytef*>(data);
  while (length > 0) {
    // zlib takes the length as a uInt, so a larger size_t is split into chunks.
    uInt chunk = length > UINT_MAX ? UINT_MAX : static_cast<uInt>(length);
    value = crc32(value, bytes, chunk);
    bytes += chunk;
    length -= chunk;
  }
  uint32_t next = ~static_cast<uint32_t>(value);
  return finish ? ~next : next;
}

uint32_t File::CalcCRC() {
  Seek(0, SEEK_FROM_START);
  return ~FoldFile(*this, -1, 0xFFFFFFFFu);
}

// ---- checksum trailer ----

CrcTrailer FindCrcTrailer(File* file) {
  CrcTrailer trailer;
  if (!file) return trailer;
  int position = file->Seek(0, File::SEEK_FROM_CURRENT);
  int64_t size = file->GetSize();
  trailer.payloadSize = size;
  char marker[3] = {};
  // Three marker bytes and a four-byte CRC: in a 107-byte file the marker starts at 100, which is
  // also the payload size. The stored CRC is not compared here.
  if (size >= 7) {
    file->Seek(static_cast<int>(size - 7), File::SEEK_FROM_START);
    if (file->Read(marker, 3) == 3 && std::memcmp(marker, kCrcMarker, 3) == 0) {
      trailer.present = true;
      trailer.payloadSize = size - 7;
    }
  }
  file->Seek(position, File::SEEK_FROM_START);
  return trailer;
}

// ---- duplication ----

Object* DuplicateObjectTree(Object* source, const std::string& newName) {
  if (!source) return nullptr;
  StrongRef<VectorFile> file(new VectorFile);
  BasicSerializator serializator(file.Get(), true);
  if (!serializator.SaveHierarchy(source)) return nullptr;
  // Saving moved the position forward; loading has to start at the first byte.
  file->Seek(0, File::SEEK_FROM_START);
  Object* copy = serializator.LoadHierarchy(nullptr, false, false);
  if (copy) copy->SetName(newName);
  return copy;
}

}  // namespace Vyr
