#pragma once
// Reads and writes one `.vyr` object tree over a file it does not own: "vYr", the version byte,
// then depth-first records, each child's record following its first entry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/storage/file.h"
#include "engine/storage/serializator.h"

namespace Vyr {

class BasicSerializator : public Serializator, public ObjectSerializator {
  VYR_DECLARE_CLASS(BasicSerializator)
 public:
  static constexpr uint8_t kVersion = 1;
  // Records nested deeper than this end the load, so a hostile stream cannot exhaust the stack; a
  // tree deeper than this fails to save.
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
  // Writes the header and the tree under `object`. Fails when any record of the tree fails, or when
  // the tree is nested deeper than kMaxDepth records.
  bool SaveHierarchy(Object* object) override;
  virtual bool WriteObjectHeader(Object* object);
  virtual bool SaveObjectRecursive(Object* object);

  bool AddChild(Object* object, VyrGroup group) override;
  void DetachChildList() override { children_ = nullptr; }
  bool IsLoading() override { return loading_; }
  uint8_t GetVersion() override { return version_; }
  File* GetFile() override;
  bool SerializeBytes(void* buffer, uint32_t count) override;
  bool SerializeBools(bool* values, uint32_t n) override;
  bool Serialize16(uint16_t* values, uint32_t n) override;
  bool Serialize32(uint32_t* values, uint32_t n) override;
  bool Serialize64(uint64_t* values, uint32_t n) override;
  bool SerializeString(std::string& value) override;
  bool WriteObjectRef(Object* object) override;
  bool ReadObjectRef(Object** slot) override;
  // While loading: to the end of the record being read, without leaving the window.
  int64_t BytesLeft() override { return loading_ ? std::max<int64_t>(0, Readable()) : INT64_MAX; }

  // Appends "CRC" and the CRC-32 of every byte before it.
  void WriteCRC();
  // True when the trailer matches, or when the file has no trailer.
  bool CheckCRC();

  // Whether the last load stopped before the tree's end: the stream ended or broke inside the header,
  // a record or a child list, or nested too deeply. The root may still have come back without what followed.
  bool EndedEarly() const { return broken_; }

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
    Object** slot;
    uint32_t id;
    // The record whose object's field the slot is (index in owners_); a slot of an object that
    // died is never written.
    uint32_t owner;
  };
  // The stream's object ids read so far and what became of each, entries kept in first-read
  // order, so that trees of many records cost no allocation per record. Small ids (the counters
  // this writer gives out) index a flat array directly, so a tree's lookups walk it in order;
  // larger ones (addresses, as other writers used) go to open addressing.
  class IdTable {
   public:
    struct Entry {
      uint32_t id;
      int32_t owner;  // index in owners_ of the object's record, or -1 for an object that failed
    };
    const Entry* Find(uint32_t id) const;
    void Set(uint32_t id, int32_t owner);
    const std::vector<Entry>& Entries() const { return entries_; }

   private:
    // Ids below this are direct; the array costs at most 4 bytes per id below it.
    static constexpr uint32_t kDenseLimit = 1u << 20;
    size_t SlotOf(uint32_t id) const;
    void Grow();
    std::vector<Entry> entries_;
    std::vector<uint32_t> dense_;  // by id: 0 when not read, else an index in entries_ + 1
    std::vector<uint32_t> slots_;  // 0 for a free slot, else an index in entries_ + 1
    int shift_ = 32;               // 32 - log2 of the slot count
  };
  class DepthGuard;

  Header CreateObjectFromHeader(Object* existing);
  Object* LoadHierarchyRecursive(Object* existing, bool addReference);
  void SkipChildren();
  void PassOverRecord();
  void ReleaseUnowned(Object* object, bool created);
  void DestroyOrphans(Object* root);
  // The object of a record read, or null when it failed or has died since.
  Object* Loaded(int32_t owner) const;
  // Class::FindClass, remembering the classes found.
  Class* FindClassOf(const std::string& name);
  // The member class `parent`'s class gives `group`, remembered per class and group: the children
  // of a tree's many records of one class would otherwise walk the same bases each.
  Class* MemberClassOf(Object* parent, VyrGroup group);

  bool Quiet() const { return quiet_; }
  // The reading or writing position.
  int Position() {
    return window_.active ? static_cast<int>(window_.position) : file_->Seek(0, File::SEEK_FROM_CURRENT);
  }
  void SeekTo(int64_t position);
  // Reads at the position, through the window while one is open, as File::Read.
  int ReadRaw(void* buffer, int count);
  // The next `count` bytes in the window, the position moved past them; null when the window is
  // closed or does not hold them all.
  const uint8_t* TakeFromWindow(int64_t count) {
    if (!window_.active) return nullptr;
    int64_t offset = window_.position - window_.start;
    if (offset < 0 || offset + count > window_.size) return nullptr;
    window_.position += count;
    return window_.bytes.data() + offset;
  }
  bool FillWindow();
  void OpenWindow();
  // Puts the file at the reading position; reads go to the file directly afterwards.
  void CloseWindow();
  template <class T>
  bool SerializeWords(T* values, uint32_t n);
  // Bytes that a read may still consume: up to the end of the record being read, or of the file.
  int64_t Readable() { return (recordEnd_ >= 0 ? recordEnd_ : fileSize_) - Position(); }
  // The next `count` bytes when the window holds them and the record being read (or the file)
  // still has them, the position moved past them; null otherwise, nothing moved. Fields are read
  // through here first, so the commonest reads cost a few comparisons.
  const uint8_t* TakeInRecord(int64_t count) {
    if (!window_.active) return nullptr;
    int64_t offset = window_.position - window_.start;
    int64_t end = recordEnd_ >= 0 ? recordEnd_ : fileSize_;
    if (offset < 0 || count > window_.size - offset || count > end - window_.position) return nullptr;
    window_.position += count;
    return window_.bytes.data() + offset;
  }
  // Every record reads several of these.
  bool ReadU32(uint32_t& value) {
    if (const uint8_t* b = TakeInRecord(4)) {
      value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
      return true;
    }
    return ReadU32Slowly(value);
  }
  bool ReadU32Slowly(uint32_t& value);
  // A length-prefixed string no longer than the bytes left to read; `unchanged` tells whether
  // `value` held these bytes already.
  bool ReadBoundedString(std::string& value, bool* unchanged = nullptr);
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

  // Reading. A load reads the file through a window of its bytes held here, so a field costs no
  // call into the file; the file itself is put at the reading position when the load ends or an
  // object asks for it.
  struct Window {
    static constexpr int kSize = 32 * 1024;
    bool active = false;
    std::vector<uint8_t> bytes;
    int64_t start = 0;     // the file position of bytes[0]
    int64_t size = 0;      // bytes of the window that hold the file's
    int64_t position = 0;  // the reading position
    int64_t fileAt = 0;    // where the file itself is
  };
  Window window_;
  IdTable loaded_;
  std::vector<WeakRef> owners_;  // the object of every record read, in reading order
  std::vector<PendingRef> refs_;
  std::vector<Object*> path_;  // the records being read, root first: never a child of themselves
  static constexpr uint32_t kNoOwner = UINT32_MAX;
  uint32_t currentOwner_ = kNoOwner;  // the record whose fields are being read
  std::unordered_map<std::string, Class*> classes_;
  struct GroupKindKey {
    Class* owner;
    VyrGroup group;
    bool operator==(const GroupKindKey&) const = default;
  };
  struct GroupKindHash {
    size_t operator()(const GroupKindKey& key) const {
      return std::hash<const void*>()(key.owner) ^ (size_t(uint32_t(key.group)) * 0x9E3779B9u);
    }
  };
  std::unordered_map<GroupKindKey, Class*, GroupKindHash> groupKinds_;
  GroupKindKey lastGroupKind_{nullptr, 0};  // the last looked up, asked again for every sibling
  Class* lastGroupMember_ = nullptr;
  std::string className_, objectName_;  // reused by every record header
  Class* classNameClass_ = nullptr;      // the class found for className_, null when not looked up
  int64_t fileSize_ = 0;
  int64_t recordEnd_ = -1;
  int depth_ = 0;  // records open right now, the root counted; writing uses it too
  bool broken_ = false;
  Class* expectedRoot_ = nullptr;
  // The kind the next record must be: the expected root's, then each group's member class.
  Class* requiredKind_ = nullptr;
};

}  // namespace Vyr
