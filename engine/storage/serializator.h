#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/storage/file.h"

namespace Vyr {

// Folds `length` bytes into a running CRC-32 register (a whole computation starts from
// 0xFFFFFFFF); with `finish` the register comes back inverted, as the final checksum.
uint32_t CRC32(const void* data, size_t length, uint32_t running, bool finish);

// The abstract reader and writer of object trees.
class Serializator {
 public:
  virtual ~Serializator() = default;
  // The class of the root record, or null; the file position is left where it was.
  virtual Class* GetLoadHierarchyRootClass() = 0;
  virtual Object* LoadHierarchy(Object* existing, bool addReference, bool quiet) = 0;
  virtual bool SaveHierarchy(Object* object) = 0;
};

// Reads and writes one `.vyr` object tree over a file it does not own: "vYr", the version byte,
// then depth-first records, each child's record following its first entry.
class BasicSerializator : public Serializator, public ObjectSerializator {
  VYR_DECLARE_CLASS(BasicSerializator)
 public:
  static constexpr uint8_t kVersion = 1;
  // Records nested deeper than this end the load, so a hostile stream cannot exhaust the stack.
  static constexpr int kMaxDepth = 512;

  explicit BasicSerializator(File* file = nullptr, bool keepRawIds = false);
  ~BasicSerializator() override;

  void SetFile(File* file) { file_ = file; }
  // A root record of another kind is skipped as one of an unknown class would be.
  void SetExpectedRootClass(Class* cls) { expectedRoot_ = cls; }

  Class* GetLoadHierarchyRootClass() override;
  // Reads the header and the tree; with `existing` the root record is read into that object. The
  // root gets one reference for the caller when `addReference` is set.
  Object* LoadHierarchy(Object* existing = nullptr, bool addReference = true, bool quiet = false) override;
  // Writes the header and the tree under `object`. Fails when any record of the tree fails.
  bool SaveHierarchy(Object* object) override;
  virtual bool WriteObjectHeader(Object* object);
  virtual bool SaveObjectRecursive(Object* object);

  bool AddChild(Object* object, VyrGroup group) override;
  void DetachChildList() override { children_ = nullptr; }
  bool IsLoading() override { return loading_; }
  uint8_t GetVersion() override { return version_; }
  File* GetFile() override { return file_; }
  bool SerializeBytes(void* buffer, uint32_t count) override;
  bool SerializeBools(bool* values, uint32_t n) override;
  bool Serialize16(uint16_t* values, uint32_t n) override;
  bool Serialize32(uint32_t* values, uint32_t n) override;
  bool Serialize64(uint64_t* values, uint32_t n) override;
  bool SerializeString(std::string& value) override;
  bool WriteObjectRef(Object* object) override;
  bool ReadObjectRef(Object** slot) override;

  // Appends "CRC" and the CRC-32 of every byte before it.
  void WriteCRC();
  // True when the trailer matches, or when the file has no trailer.
  bool CheckCRC();

 protected:
  // The object's id in this stream: a counter, given out on first sight, never 0.
  uint32_t IdOf(Object* object);
  bool ReadWriteVYRHeader();
  bool SerializeObject(Object* object);

 private:
  struct Header {
    Object* object = nullptr;
    uint32_t id = 0;
    bool readFailed = false;
  };
  struct PendingRef {
    uint32_t id;
    Object** slot;
    WeakRef owner;  // the object whose field the slot is; a slot of a dead object is never written
  };
  class DepthGuard;

  Header CreateObjectFromHeader(Object* existing);
  Object* LoadHierarchyRecursive(Object* existing, bool addReference);
  void SkipChildren();
  void PassOverRecord();
  void ReleaseUnowned(Object* object, bool created);
  void DestroyOrphans(Object* root);

  bool Quiet() const { return quiet_; }
  int Position();
  // Bytes that a read may still consume: up to the end of the record being read, or of the file.
  int64_t Readable();
  bool ReadU32(uint32_t& value);
  bool ReadBoundedString(std::string& value);
  void Abandon();

  File* file_ = nullptr;
  uint8_t version_ = kVersion;
  bool keepRawIds_ = false;
  bool loading_ = true;
  bool quiet_ = false;

  // Writing.
  std::vector<std::pair<Object*, VyrGroup>>* children_ = nullptr;
  std::unordered_map<Object*, uint32_t> ids_;
  std::unordered_map<uint32_t, WeakRef> written_;  // id to object, kept for keep-raw-ids copies
  std::unordered_set<uint32_t> writtenIds_;
  uint32_t nextId_ = 1;

  // Reading.
  std::map<uint32_t, WeakRef> loaded_;  // an empty reference stands for an object that failed
  std::vector<PendingRef> refs_;
  std::unordered_set<Object*> path_;  // the records being read, root first: never a child of themselves
  Object* current_ = nullptr;
  int64_t fileSize_ = 0;
  int64_t recordEnd_ = -1;
  int depth_ = 0;
  bool broken_ = false;
  Class* expectedRoot_ = nullptr;
  Class* requiredRoot_ = nullptr;  // the expected kind until the root record was read
};

// Copies an object and its serialized children through an in-memory tree; references to objects
// outside the copied tree keep pointing at the same objects. Null on failure; no reference held.
Object* DuplicateObjectTree(Object* source, const std::string& newName);

}  // namespace Vyr
