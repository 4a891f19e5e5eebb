#pragma once
// Bounds for counts read from hierarchy files and instance records: a count is trusted only as far
// as the bytes left in the stream can hold its items.
#include <algorithm>
#include <cstdint>

#include "engine/core/object_serializator.h"
#include "engine/storage/file.h"

namespace Vyr {

// True when `count` items of at least `itemSize` bytes each can still be in the stream being read.
// A serializer over no file bounds its own reads.
inline bool HierCountFits(ObjectSerializator* s, uint64_t count, uint64_t itemSize) {
  File* file = s->GetFile();
  if (!file || itemSize == 0 || count == 0) return true;
  const int64_t left = static_cast<int64_t>(file->GetSize()) - file->Seek(0, File::SEEK_FROM_CURRENT);
  return count <= static_cast<uint64_t>(std::max<int64_t>(left, 0)) / itemSize;
}

}  // namespace Vyr
