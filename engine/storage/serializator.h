#pragma once
// Reading and writing object trees: the serializator interface, the CRC-32 of save files and its
// trailer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/storage/file.h"

namespace Vyr {

// Folds `length` bytes into a running CRC-32 register (a whole computation starts from
// 0xFFFFFFFF); with `finish` the register comes back inverted, as the final checksum.
uint32_t CRC32(const void* data, size_t length, uint32_t running, bool finish);

// Where a save file's checksum trailer ("CRC" and the CRC-32 of every byte before it) stands.
struct CrcTrailer {
  bool present = false;
  int64_t payloadSize = 0;  // the bytes before the trailer; the whole file without one
};
// Looks at the last seven bytes of the file; its position is left where it was.
CrcTrailer FindCrcTrailer(File* file);

// The abstract reader and writer of object trees.
class Serializator {
 public:
  virtual ~Serializator() = default;
  // The class of the root record, or null; the file position is left where it was.
  virtual Class* GetLoadHierarchyRootClass() = 0;
  virtual Object* LoadHierarchy(Object* existing, bool addReference, bool quiet) = 0;
  virtual bool SaveHierarchy(Object* object) = 0;
};

// Copies an object and its serialized children through an in-memory tree; references to objects
// outside the copied tree keep pointing at the same objects. Null on failure; no reference held.
Object* DuplicateObjectTree(Object* source, const std::string& newName);

namespace SerializatorShared {

constexpr char kCrcMarker[3] = {'C', 'R', 'C'};
constexpr int kCrcBlock = 1024;

// Folds the bytes of `file` from its current position into a running CRC, `count` bytes or, with a
// negative count, until a read returns nothing.
uint32_t FoldFile(File& file, int64_t count, uint32_t running);

}  // namespace SerializatorShared

}  // namespace Vyr
