#include "engine/storage/serializator.h"

#include <zlib.h>

#include <climits>
#include <cstring>

#include "engine/core/interfaces.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
constexpr char kMagic[3] = {'v', 'Y', 'r'};
constexpr char kCrcMarker[3] = {'C', 'R', 'C'};
constexpr int kCrcBlock = 1024;

// Folds the bytes of `file` from its current position into a running CRC, `count` bytes or, with a
// negative count, until a read returns nothing.
uint32_t FoldFile(File& file, int64_t count, uint32_t running) {
  uint8_t block[kCrcBlock];
  while (count != 0) {
    int want = count < 0 || count > kCrcBlock ? kCrcBlock : static_cast<int>(count);
    int got = file.Read(block, want);
    if (got <= 0) break;
    running = CRC32(block, static_cast<size_t>(got), running, false);
    if (count > 0) count -= got;
  }
  return running;
}
}  // namespace

uint32_t CRC32(const void* data, size_t length, uint32_t running, bool finish) {
  // zlib keeps the register inverted between calls; ours is the plain register.
  uLong value = ~running & 0xFFFFFFFFu;
  const auto* bytes = static_cast<const Bytef*>(data);
  while (length > 0) {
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

class BasicSerializator::DepthGuard {
 public:
  explicit DepthGuard(BasicSerializator& owner) : owner_(owner) { ++owner_.depth_; }
  ~DepthGuard() { --owner_.depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  bool TooDeep() const { return owner_.depth_ > kMaxDepth; }

 private:
  BasicSerializator& owner_;
};

BasicSerializator::BasicSerializator(File* file, bool keepRawIds) : file_(file), keepRawIds_(keepRawIds) {}

BasicSerializator::~BasicSerializator() = default;

int BasicSerializator::Position() { return file_->Seek(0, File::SEEK_FROM_CURRENT); }

int64_t BasicSerializator::Readable() {
  int64_t limit = recordEnd_ >= 0 ? recordEnd_ : fileSize_;
  return limit - Position();
}

void BasicSerializator::Abandon() { broken_ = true; }

bool BasicSerializator::ReadU32(uint32_t& value) {
  if (Readable() < 4) return false;
  return file_->ReadU32Array(&value, 1) == 1;
}

bool BasicSerializator::ReadBoundedString(std::string& value) {
  value.clear();
  uint32_t length = 0;
  if (!ReadU32(length)) return false;
  if (static_cast<int64_t>(length) > Readable()) {
    file_->Seek(-4, File::SEEK_FROM_CURRENT);
    return false;
  }
  value.resize(length);
  if (length > 0 && file_->Read(value.data(), static_cast<int>(length)) != static_cast<int>(length)) {
    value.clear();
    return false;
  }
  return true;
}

uint32_t BasicSerializator::IdOf(Object* object) {
  if (!object) return 0;
  auto [it, added] = ids_.try_emplace(object, nextId_);
  if (added) {
    if (++nextId_ == 0) nextId_ = 1;
    if (keepRawIds_) written_[it->second] = WeakRef(object);
  }
  return it->second;
}

// ---- the field interface ----

bool BasicSerializator::AddChild(Object* object, VyrGroup group) {
  if (!object || !object->IsSerializable()) return false;
  if (children_) children_->emplace_back(object, group);
  return true;
}

bool BasicSerializator::SerializeBytes(void* buffer, uint32_t count) {
  if (!file_ || count > static_cast<uint32_t>(INT_MAX)) return false;
  int n = static_cast<int>(count);
  if (!loading_) return file_->Write(buffer, n) == n;
  if (n > Readable()) {
    std::memset(buffer, 0, count);
    return false;
  }
  return file_->Read(buffer, n) == n;
}

bool BasicSerializator::SerializeBools(bool* values, uint32_t n) {
  if (!file_ || n > static_cast<uint32_t>(INT_MAX)) return false;
  int count = static_cast<int>(n);
  if (!loading_) return file_->WriteBoolArray(values, count) == count;
  if (count > Readable()) {
    std::fill(values, values + n, false);
    return false;
  }
  return file_->ReadBoolArray(values, count) == count;
}

namespace {
template <class T, class ReadFn, class WriteFn>
bool SerializeWords(File* file, bool loading, int64_t readable, T* values, uint32_t n, ReadFn read, WriteFn write) {
  if (!file || n > static_cast<uint32_t>(INT_MAX / static_cast<int>(sizeof(T)))) return false;
  int count = static_cast<int>(n);
  if (!loading) return (file->*write)(values, count) == count;
  if (static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(T)) > readable) {
    std::fill(values, values + n, T(0));
    return false;
  }
  return (file->*read)(values, count) == count;
}
}  // namespace

bool BasicSerializator::Serialize16(uint16_t* values, uint32_t n) {
  return SerializeWords(file_, loading_, loading_ && file_ ? Readable() : 0, values, n, &File::ReadU16Array,
                        &File::WriteU16Array);
}

bool BasicSerializator::Serialize32(uint32_t* values, uint32_t n) {
  return SerializeWords(file_, loading_, loading_ && file_ ? Readable() : 0, values, n, &File::ReadU32Array,
                        &File::WriteU32Array);
}

bool BasicSerializator::Serialize64(uint64_t* values, uint32_t n) {
  return SerializeWords(file_, loading_, loading_ && file_ ? Readable() : 0, values, n, &File::ReadU64Array,
                        &File::WriteU64Array);
}

bool BasicSerializator::SerializeString(std::string& value) {
  if (!file_) return false;
  return loading_ ? ReadBoundedString(value) : file_->WriteString(value);
}

bool BasicSerializator::WriteObjectRef(Object* object) {
  if (!file_) return false;
  uint32_t id = IdOf(object);
  return file_->WriteU32Array(&id, 1) == 1;
}

bool BasicSerializator::ReadObjectRef(Object** slot) {
  if (slot) *slot = nullptr;
  uint32_t id = 0;
  if (!file_ || !ReadU32(id) || id == 0) return false;
  if (slot) refs_.push_back({id, slot, WeakRef(current_)});
  return true;
}

// ---- writing ----

bool BasicSerializator::ReadWriteVYRHeader() {
  if (!loading_) {
    if (file_->Write(kMagic, 3) < 3) return false;
    uint8_t version = kVersion;
    file_->Write(&version, 1);
    version_ = kVersion;
    return true;
  }
  char magic[3];
  if (Readable() < 3 || file_->Read(magic, 3) < 3) return false;
  if (std::memcmp(magic, kMagic, 3) != 0) {
    if (!Quiet()) Root::Log(LOG_WARNING, "BasicSerializator::ReadWriteVYRHeader() -> Vyr file header incorrect");
    return false;
  }
  uint8_t version = 0;
  if (Readable() < 1 || file_->Read(&version, 1) != 1) return false;
  version_ = version;
  if (version != kVersion) {
    if (!Quiet()) Root::Log(LOG_WARNING, "BasicSerializator::ReadWriteVYRHeader() -> Unsupported vyr file version");
    return false;
  }
  return true;
}

bool BasicSerializator::SaveHierarchy(Object* object) {
  loading_ = false;
  quiet_ = false;
  bool ok = file_ && object && object->IsSerializable() && ReadWriteVYRHeader();
  if (ok) {
    writtenIds_.insert(IdOf(object));  // a cycle back to the root must not write it again
    ok = SaveObjectRecursive(object);
  }
  if (!ok && object)
    Root::Log(LOG_ERROR, "BasicSerializator::SaveHierarchy(%s/%s) -> Failed", object->GetName().c_str(),
              object->GetClassName().c_str());
  return ok;
}

bool BasicSerializator::WriteObjectHeader(Object* object) {
  uint32_t id = IdOf(object);
  return file_->WriteString(object->GetClassName()) && file_->WriteU32Array(&id, 1) == 1 &&
         file_->WriteString(object->GetName());
}

bool BasicSerializator::SaveObjectRecursive(Object* object) {
  if (!WriteObjectHeader(object)) return false;
  std::vector<std::pair<Object*, VyrGroup>> children;
  children_ = &children;
  bool ok = SerializeObject(object);
  children_ = nullptr;
  if (!ok) return false;
  uint32_t count = static_cast<uint32_t>(children.size());
  if (file_->WriteU32Array(&count, 1) != 1) return false;
  for (const auto& [child, group] : children) {
    uint32_t entry[2] = {IdOf(child), static_cast<uint32_t>(group)};
    if (file_->WriteU32Array(entry, 2) != 2) return false;
    // A record that cannot be written leaves everything after it unreadable: the save fails.
    if (writtenIds_.insert(entry[0]).second && !SaveObjectRecursive(child)) return false;
  }
  return true;
}

bool BasicSerializator::SerializeObject(Object* object) {
  Object* previous = current_;
  if (!loading_) {
    int start = Position();
    uint32_t size = 0;
    if (file_->WriteU32Array(&size, 1) != 1) return false;
    current_ = object;
    bool ok = object->Serialize(this);
    current_ = previous;
    if (!ok) {
      if (!Quiet())
        Root::Log(LOG_WARNING, "Object %s of class %s failed to serialize(save)", object->GetName().c_str(),
                  object->GetClassName().c_str());
      return false;
    }
    int end = Position();
    size = static_cast<uint32_t>(end - start);
    file_->Seek(start, File::SEEK_FROM_START);
    ok = file_->WriteU32Array(&size, 1) == 1;
    file_->Seek(end, File::SEEK_FROM_START);
    return ok;
  }

  if (version_ != kVersion) {
    if (!Quiet()) Root::Log(LOG_ERROR, "Unsupported VYR serialize version");
    return false;
  }
  int64_t start = Position();
  uint32_t size = 0;
  // A size that does not even cover itself, or runs past the end, means the stream is cut or
  // damaged: the record is dropped and nothing after it is read.
  if (!ReadU32(size) || size < 4 || static_cast<int64_t>(size) > fileSize_ - start) {
    Abandon();
    return false;
  }
  int64_t previousEnd = recordEnd_;
  recordEnd_ = start + size;
  current_ = object;
  bool ok = object->Serialize(this);
  current_ = previous;
  recordEnd_ = previousEnd;
  int64_t consumed = Position() - start;
  if (ok && consumed != static_cast<int64_t>(size) && !Quiet())
    Root::Log(LOG_WARNING,
              "Object %s of class %s loaded properly, BUT read number of bytes (%d) is not equal to what was saved in "
              "object header (%d)",
              object->GetName().c_str(), object->GetClassName().c_str(), static_cast<int>(consumed),
              static_cast<int>(size));
  file_->Seek(static_cast<int>(start + size), File::SEEK_FROM_START);
  return ok;
}

// ---- reading ----

BasicSerializator::Header BasicSerializator::CreateObjectFromHeader(Object* existing) {
  Header header;
  Class* required = requiredRoot_;  // only the first record, the root, has a required kind
  requiredRoot_ = nullptr;
  std::string className;
  std::string name;
  if (!ReadBoundedString(className) || !ReadU32(header.id) || !ReadBoundedString(name)) {
    if (!Quiet())
      Root::Log(LOG_ERROR, "BasicSerializator::CreateObjectFromHeader -> Failed to read obj header, recovery unlikely");
    header.readFailed = true;
    return header;
  }
  Class* cls = Class::FindClass(className);
  if (existing) {
    existing->SetName(name);
    if ((!cls || !existing->IsKindOf(cls)) && !Quiet())
      Root::Log(LOG_WARNING, "Reloading object into a possibly unrelated class %s", className.c_str());
    header.object = existing;
    return header;
  }
  if (!cls || name.empty()) {
    if (!Quiet())
      Root::Log(LOG_WARNING, "BasicSerializator::CreateObjectFromHeader -> Could not find class <%s> defined in stream",
                className.c_str());
    return header;
  }
  if (cls->IsAbstract()) {
    if (!Quiet())
      Root::Log(LOG_WARNING, "BasicSerializator::CreateObjectFromHeader -> Class <%s> defined in stream is abstract!",
                className.c_str());
    return header;
  }
  // The kind is checked before anything is made: a stream names classes, the program decides which
  // of them a file may build.
  if (!cls->IsBuildableFromStreams()) {
    if (!Quiet())
      Root::Log(LOG_WARNING, "BasicSerializator::CreateObjectFromHeader -> Class <%s> may not be built from a stream",
                className.c_str());
    return header;
  }
  if (required && !cls->IsKindOf(required)) {
    if (!Quiet())
      Root::Log(LOG_WARNING, "BasicSerializator::CreateObjectFromHeader -> Class <%s> defined in stream is not a %s",
                className.c_str(), required->GetName().c_str());
    return header;
  }
  header.object = cls->CreateObjInstance(name.c_str());
  return header;
}

void BasicSerializator::PassOverRecord() {
  int64_t start = Position();
  uint32_t size = 0;
  if (!ReadU32(size) || size < 4 || static_cast<int64_t>(size) > fileSize_ - start) {
    Abandon();
    return;
  }
  file_->Seek(static_cast<int>(start + size), File::SEEK_FROM_START);
}

void BasicSerializator::ReleaseUnowned(Object* object, bool created) {
  // Only objects made here are released; an existing object belongs to the caller.
  if (created) object->Release();
}

Object* BasicSerializator::LoadHierarchyRecursive(Object* existing, bool addReference) {
  if (!file_ || broken_) return nullptr;
  DepthGuard guard(*this);
  if (guard.TooDeep()) {
    if (!Quiet()) Root::Log(LOG_ERROR, "BasicSerializator::LoadHierarchyRecursive() -> Object tree nested too deeply");
    Abandon();
    return nullptr;
  }
  Header header = CreateObjectFromHeader(existing);
  if (header.readFailed) {
    Abandon();
    return nullptr;
  }
  Object* object = header.object;
  bool created = object && object != existing;
  if (object) {
    if (created && addReference) object->AddRef();
    if (SerializeObject(object)) {
      uint32_t count = 0;
      if (!ReadU32(count)) {
        ReleaseUnowned(object, created);
        loaded_[header.id] = WeakRef();
        Abandon();
        return nullptr;
      }
      loaded_[header.id] = WeakRef(object);
      path_.insert(object);
      for (uint32_t i = 0; i < count && !broken_; ++i) {
        uint32_t childId = 0;
        uint32_t group = 0;
        if (!ReadU32(childId) || !ReadU32(group)) {
          Abandon();
          break;
        }
        Object* child = nullptr;
        if (auto it = loaded_.find(childId); it != loaded_.end()) {
          child = static_cast<Object*>(it->second.Get());
          if (child && path_.count(child)) {
            // An object cannot hold the record that holds it.
            if (!Quiet())
              Root::Log(LOG_WARNING, "BasicSerializator: object %s cannot be its own descendant, entry ignored",
                        child->GetName().c_str());
            child = nullptr;
          }
        } else {
          child = LoadHierarchyRecursive(nullptr, false);
        }
        // Inserted with no flags, so a list group takes each child at its front: classes that keep
        // an order hand their children over back to front.
        if (child) object->InsertObject(child, static_cast<VyrGroup>(group));
      }
      path_.erase(object);
      if (!created && addReference) object->AddRef();
      return object;
    }
    if (!Quiet())
      Root::Log(LOG_ERROR, "Object (%s/%s) load failed -> object and children will be skipped",
                object->GetName().c_str(), object->GetClassName().c_str());
    ReleaseUnowned(object, created);
  } else if (version_ == kVersion) {
    PassOverRecord();
  } else if (!Quiet()) {
    Root::Log(LOG_ERROR, "BasicSerializator::LoadHierarchyRecursive() -> Critical! Unsupported serialize version");
  }
  loaded_[header.id] = WeakRef();
  SkipChildren();
  return nullptr;
}

void BasicSerializator::SkipChildren() {
  if (broken_) return;
  DepthGuard guard(*this);
  if (guard.TooDeep()) {
    if (!Quiet()) Root::Log(LOG_ERROR, "BasicSerializator::SkipChildren() -> Object tree nested too deeply");
    Abandon();
    return;
  }
  uint32_t count = 0;
  if (!ReadU32(count)) {
    Abandon();
    return;
  }
  for (uint32_t i = 0; i < count && !broken_; ++i) {
    uint32_t childId = 0;
    uint32_t group = 0;
    if (!ReadU32(childId) || !ReadU32(group)) {
      Abandon();
      break;
    }
    if (loaded_.count(childId)) continue;
    Header header = CreateObjectFromHeader(nullptr);
    if (header.readFailed) {
      Abandon();
      break;
    }
    if (header.object) {
      SerializeObject(header.object);
      header.object->Release();
    } else {
      PassOverRecord();
    }
    loaded_[childId] = WeakRef();
    SkipChildren();
  }
}

void BasicSerializator::DestroyOrphans(Object* root) {
  // A loaded object that no group took (its parent refused it) would otherwise never be freed.
  std::vector<Object*> orphans;
  for (auto& [id, ref] : loaded_) {
    auto* object = static_cast<Object*>(ref.Get());
    if (object && object != root && object->GetRefCount() == 0 && object->GetParentCount() == 0)
      orphans.push_back(object);
  }
  for (Object* orphan : orphans) {
    WeakRef alive(orphan);  // an earlier orphan may have owned it
    if (alive.IsAlive() && orphan->GetRefCount() == 0 && orphan->GetParentCount() == 0) orphan->Release();
  }
}

Object* BasicSerializator::LoadHierarchy(Object* existing, bool addReference, bool quiet) {
  loading_ = true;
  quiet_ = quiet;
  if (!file_) return nullptr;
  int64_t start = Position();
  fileSize_ = std::max<int64_t>(start, file_->GetSize());
  recordEnd_ = -1;
  if (!ReadWriteVYRHeader()) return nullptr;
  requiredRoot_ = existing ? nullptr : expectedRoot_;
  Object* root = LoadHierarchyRecursive(existing, addReference);
  if (!root) {
    if (!Quiet()) Root::Log(LOG_ERROR, "BasicSerializator::LoadHierarchy() -> Failed");
    return nullptr;
  }
  WeakRef rootRef(root);
  DestroyOrphans(root);
  for (PendingRef& ref : refs_) {
    if (!ref.owner.IsAlive()) continue;
    Object* target = nullptr;
    if (auto it = loaded_.find(ref.id); it != loaded_.end()) {
      target = static_cast<Object*>(it->second.Get());
    } else if (keepRawIds_) {
      if (auto raw = written_.find(ref.id); raw != written_.end()) target = static_cast<Object*>(raw->second.Get());
    }
    *ref.slot = target;
  }
  for (auto& [id, ref] : loaded_) {
    auto* object = static_cast<Object*>(ref.Get());
    if (object && object != root) object->AfterLoad();
  }
  if (!rootRef.IsAlive()) return nullptr;
  root->AfterLoad();
  return rootRef.IsAlive() ? root : nullptr;
}

Class* BasicSerializator::GetLoadHierarchyRootClass() {
  if (!file_) return nullptr;
  int start = Position();
  loading_ = true;
  fileSize_ = std::max<int64_t>(start, file_->GetSize());
  recordEnd_ = -1;
  Class* cls = nullptr;
  std::string className;
  if (ReadWriteVYRHeader() && ReadBoundedString(className)) {
    cls = Class::FindClass(className);
    if (!cls && !Quiet())
      Root::Log(LOG_WARNING, "BasicSerializator::GetLoadHierarchyRootClass -> Could not find class <%s> defined in stream",
                className.c_str());
  }
  file_->Seek(start, File::SEEK_FROM_START);
  return cls;
}

// ---- checksum trailer ----

void BasicSerializator::WriteCRC() {
  if (!file_) {
    Root::Log(LOG_WARNING, "Could not wrire CRC");
    return;
  }
  uint32_t crc = file_->CalcCRC();
  file_->Write(kCrcMarker, 3);
  file_->WriteU32Array(&crc, 1);
}

bool BasicSerializator::CheckCRC() {
  if (!file_) return false;
  int start = Position();
  file_->Seek(0, File::SEEK_FROM_END);
  int size = Position();
  if (size <= 6) {
    file_->Seek(start, File::SEEK_FROM_START);
    return false;
  }
  char marker[3] = {};
  file_->Seek(size - 7, File::SEEK_FROM_START);
  if (file_->Read(marker, 3) != 3 || std::memcmp(marker, kCrcMarker, 3) != 0) {
    Root::Log(LOG_INFO, "NO MARKER");
    file_->Seek(start, File::SEEK_FROM_START);
    return true;
  }
  uint32_t stored = 0;
  file_->ReadU32Array(&stored, 1);
  file_->Seek(0, File::SEEK_FROM_START);
  uint32_t computed = ~FoldFile(*file_, size - 7, 0xFFFFFFFFu);
  file_->Seek(start, File::SEEK_FROM_START);
  Root::Log(LOG_INFO, "CRC calc %x CRC writen %x", computed, stored);
  return computed == stored;
}

// ---- duplication ----

Object* DuplicateObjectTree(Object* source, const std::string& newName) {
  if (!source) return nullptr;
  StrongRef<VectorFile> file(new VectorFile);
  BasicSerializator serializator(file.Get(), true);
  if (!serializator.SaveHierarchy(source)) return nullptr;
  file->Seek(0, File::SEEK_FROM_START);
  Object* copy = serializator.LoadHierarchy(nullptr, false, false);
  if (copy) copy->SetName(newName);
  return copy;
}

namespace {
const bool kDuplicationInstalled [[maybe_unused]] = (SetDuplicateFunction(&DuplicateObjectTree), true);
}  // namespace

VYR_IMPLEMENT_CLASS(BasicSerializator, "BasicSerializator", [](const char*) -> Object* { return nullptr; },
                    []() -> RefObj* { return new BasicSerializator(); }, nullptr, nullptr,
                    VYR_BASE(BasicSerializator, ObjectSerializator))

}  // namespace Vyr
