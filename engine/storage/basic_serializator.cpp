#include "engine/storage/basic_serializator.h"

#include <bit>
#include <climits>
#include <cstring>
#include <list>
#include <zlib.h>

#include "engine/core/interfaces.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"

namespace Vyr {

using namespace SerializatorShared;

namespace {
constexpr char kMagic[3] = {'v', 'Y', 'r'};

// Little-endian words through a small buffer on the stack, as File's array helpers read and write
// them but without a heap buffer for every call: a record reads several words.
constexpr int kWordBuffer = 256;

// `n` little-endian words from `bytes`.
template <class T>
void DecodeWords(const uint8_t* bytes, T* values, size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(values, bytes, n * sizeof(T));
  } else {
    for (size_t i = 0; i < n; ++i) {
      uint64_t v = 0;
      for (size_t b = 0; b < sizeof(T); ++b) v |= uint64_t(bytes[i * sizeof(T) + b]) << (8 * b);
      values[i] = static_cast<T>(v);
    }
  }
}

// `read` (buffer, count) -> bytes read, as File::Read.
template <class T, class Read>
int ReadWords(Read&& read, T* values, int n) {
  uint8_t bytes[kWordBuffer];
  int done = 0;
  while (done < n) {
    int want = std::min(n - done, static_cast<int>(kWordBuffer / sizeof(T)));
    int got = std::max(0, read(bytes, want * static_cast<int>(sizeof(T)))) / static_cast<int>(sizeof(T));
    DecodeWords(bytes, values + done, static_cast<size_t>(got));
    done += got;
    if (got < want) break;
  }
  return done;
}

template <class T>
int WriteWords(File& file, const T* values, int n) {
  uint8_t bytes[kWordBuffer];
  int done = 0;
  while (done < n) {
    int want = std::min(n - done, static_cast<int>(kWordBuffer / sizeof(T)));
    for (int i = 0; i < want; ++i)
      for (size_t b = 0; b < sizeof(T); ++b)
        bytes[size_t(i) * sizeof(T) + b] = static_cast<uint8_t>(uint64_t(values[done + i]) >> (8 * b));
    int put = std::max(0, file.Write(bytes, want * static_cast<int>(sizeof(T)))) / static_cast<int>(sizeof(T));
    done += put;
    if (put < want) break;
  }
  return done;
}

// The member class the parent's class (or the nearest base naming that group) gives the group.
Class* GroupMemberClass(Object* parent, VyrGroup group) {
  Class* cls = parent->GetClass();
  if (!cls) return nullptr;
  std::list<Class*> chain{cls};
  cls->EnumBases(chain, true);
  for (Class* c : chain)
    for (GroupProperty* property : c->GroupProperties())
      if (property && property->GetGroupIndex() == group) return property->GetMemberClass();
  return nullptr;
}
constexpr size_t kPrefetchAhead = 8;

// `loaded` (owner) -> the object of that record, as Loaded.
template <class Entries, class Loaded>
void PrefetchLoaded(const Entries& entries, size_t index, const Loaded& loaded) {
  if (index < entries.size())
    if (Object* object = loaded(entries[index].owner)) __builtin_prefetch(object);
}
}  // namespace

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

VYR_IMPLEMENT_CLASS(BasicSerializator, "BasicSerializator", [](const char*) -> Object* { return nullptr; },
                    []() -> RefObj* { return new BasicSerializator(); }, nullptr, nullptr,
                    VYR_BASE(BasicSerializator, ObjectSerializator))

size_t BasicSerializator::IdTable::SlotOf(uint32_t id) const {
  // Fibonacci hashing: the top bits of the product spread aligned addresses over the table.
  size_t mask = slots_.size() - 1;
  size_t slot = static_cast<uint32_t>(id * 0x9E3779B9u) >> shift_;
  while (slots_[slot] != 0 && entries_[slots_[slot] - 1].id != id) slot = (slot + 1) & mask;
  return slot;
}

const BasicSerializator::IdTable::Entry* BasicSerializator::IdTable::Find(uint32_t id) const {
  if (id < kDenseLimit) {
    uint32_t at = id < dense_.size() ? dense_[id] : 0;
    return at ? &entries_[at - 1] : nullptr;
  }
  if (slots_.empty()) return nullptr;
  uint32_t at = slots_[SlotOf(id)];
  return at ? &entries_[at - 1] : nullptr;
}

void BasicSerializator::IdTable::Set(uint32_t id, int32_t owner) {
  uint32_t* at = nullptr;
  if (id < kDenseLimit) {
    if (id >= dense_.size()) dense_.resize(std::min<size_t>(kDenseLimit, std::max<size_t>(id + 1, dense_.size() * 2)), 0);
    at = &dense_[id];
  } else {
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    at = &slots_[SlotOf(id)];
  }
  if (*at) {
    entries_[*at - 1].owner = owner;
    return;
  }
  entries_.push_back({id, owner});
  *at = static_cast<uint32_t>(entries_.size());
}

void BasicSerializator::IdTable::Grow() {
  slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, 0);
  shift_ = 32 - std::countr_zero(slots_.size());
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].id >= kDenseLimit) slots_[SlotOf(entries_[i].id)] = static_cast<uint32_t>(i + 1);
}

BasicSerializator::BasicSerializator(File* file, bool keepRawIds) : file_(file), keepRawIds_(keepRawIds) {}

BasicSerializator::~BasicSerializator() = default;

void BasicSerializator::SeekTo(int64_t position) {
  if (window_.active)
    window_.position = position;
  else
    file_->Seek(static_cast<int>(position), File::SEEK_FROM_START);
}

int BasicSerializator::ReadRaw(void* buffer, int count) {
  if (!window_.active) return file_->Read(buffer, count);
  if (const uint8_t* bytes = TakeFromWindow(count)) {
    if (count == 1)
      *static_cast<uint8_t*>(buffer) = *bytes;  // a record's version byte, the commonest read
    else
      std::memcpy(buffer, bytes, static_cast<size_t>(count));
    return count;
  }
  auto* out = static_cast<uint8_t*>(buffer);
  int done = 0;
  while (done < count) {
    int64_t offset = window_.position - window_.start;
    if (offset >= 0 && offset < window_.size) {
      int n = static_cast<int>(std::min<int64_t>(count - done, window_.size - offset));
      std::memcpy(out + done, window_.bytes.data() + offset, static_cast<size_t>(n));
      done += n;
      window_.position += n;
      continue;
    }
    // Large blocks (pictures, font data) go straight to their place, past the window.
    int left = count - done;
    if (left >= Window::kSize / 2) {
      if (window_.fileAt != window_.position) file_->Seek(static_cast<int>(window_.position), File::SEEK_FROM_START);
      int got = std::max(0, file_->Read(out + done, left));
      window_.position += got;
      window_.fileAt = window_.position;
      done += got;
      break;
    }
    if (!FillWindow()) break;
  }
  return done;
}

bool BasicSerializator::FillWindow() {
  // No larger than what the file still holds: a small tree costs no buffer of the whole window.
  const int64_t left = std::clamp<int64_t>(fileSize_ - window_.position, 1, Window::kSize);
  if (window_.bytes.size() < static_cast<size_t>(left)) window_.bytes.resize(static_cast<size_t>(left));
  if (window_.fileAt != window_.position) file_->Seek(static_cast<int>(window_.position), File::SEEK_FROM_START);
  int got = std::max(0, file_->Read(window_.bytes.data(), static_cast<int>(left)));
  window_.start = window_.position;
  window_.size = got;
  window_.fileAt = window_.position + got;
  return got > 0;
}

void BasicSerializator::OpenWindow() {
  int64_t position = file_->Seek(0, File::SEEK_FROM_CURRENT);
  window_.active = true;
  window_.position = window_.start = window_.fileAt = position;
  window_.size = 0;
}

void BasicSerializator::CloseWindow() {
  if (!window_.active) return;
  window_.active = false;
  // The file ends up where the reading ended, as if every byte had been read from it directly.
  if (window_.fileAt != window_.position) file_->Seek(static_cast<int>(window_.position), File::SEEK_FROM_START);
}

File* BasicSerializator::GetFile() {
  // An object that reads the file itself finds it at the reading position, and the rest of the
  // load reads the file directly too.
  CloseWindow();
  return file_;
}

void BasicSerializator::Abandon() { broken_ = true; }

bool BasicSerializator::ReadU32Slowly(uint32_t& value) {
  if (Readable() < 4) return false;
  if (const uint8_t* b = TakeFromWindow(4)) {
    DecodeWords(b, &value, 1);
    return true;
  }
  return ReadWords([this](void* b, int n) { return ReadRaw(b, n); }, &value, 1) == 1;
}

bool BasicSerializator::ReadBoundedString(std::string& value, bool* unchanged) {
  if (unchanged) *unchanged = false;
  // Straight from the window when it holds the whole string: at most one copy, none when the
  // string already holds these bytes (a buffer reused for the class names of the records).
  if (const uint8_t* prefix = TakeInRecord(4)) {
    uint32_t length = 0;
    DecodeWords(prefix, &length, 1);
    if (const uint8_t* bytes = TakeInRecord(length)) {
      // Only a caller that asks whether the bytes were there already pays the comparison.
      if (unchanged && value.size() == length && std::memcmp(value.data(), bytes, length) == 0)
        *unchanged = true;
      else
        value.assign(reinterpret_cast<const char*>(bytes), length);
      return true;
    }
    window_.position -= 4;  // the string runs past the window or the record: read as below
  }
  uint32_t length = 0;
  if (!ReadU32(length)) {
    value.clear();
    return false;
  }
  if (static_cast<int64_t>(length) > Readable()) {
    SeekTo(Position() - 4);
    value.clear();
    return false;
  }
  value.resize(length);
  if (length > 0 && ReadRaw(value.data(), static_cast<int>(length)) != static_cast<int>(length)) {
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

bool BasicSerializator::AddChild(Object* object, VyrGroup group) {
  if (!object || !object->IsSerializable()) return false;
  if (children_) children_->emplace_back(object, group);
  return true;
}

bool BasicSerializator::SerializeBytes(void* buffer, uint32_t count) {
  if (!file_ || count > static_cast<uint32_t>(INT_MAX)) return false;
  int n = static_cast<int>(count);
  if (!loading_) return file_->Write(buffer, n) == n;
  if (const uint8_t* bytes = TakeInRecord(n)) {
    if (n == 1)
      *static_cast<uint8_t*>(buffer) = *bytes;  // a record's version byte, the commonest read
    else
      std::memcpy(buffer, bytes, count);
    return true;
  }
  if (n > Readable()) {
    std::memset(buffer, 0, count);
    return false;
  }
  return ReadRaw(buffer, n) == n;
}

bool BasicSerializator::SerializeBools(bool* values, uint32_t n) {
  if (!file_ || n > static_cast<uint32_t>(INT_MAX)) return false;
  int count = static_cast<int>(n);
  if (!loading_) return file_->WriteBoolArray(values, count) == count;
  if (count > Readable()) {
    std::fill(values, values + n, false);
    return false;
  }
  // One byte each, any nonzero byte true; a value that could not be read is false.
  int done = 0;
  while (done < count) {
    uint8_t bytes[kWordBuffer];
    int want = std::min(count - done, kWordBuffer);
    int got = std::max(0, ReadRaw(bytes, want));
    for (int i = 0; i < want; ++i) values[done + i] = i < got && bytes[i] != 0;
    done += got;
    if (got < want) {
      std::fill(values + done, values + n, false);
      break;
    }
  }
  return done == count;
}

template <class T>
bool BasicSerializator::SerializeWords(T* values, uint32_t n) {
  if (!file_ || n > static_cast<uint32_t>(INT_MAX / static_cast<int>(sizeof(T)))) return false;
  int count = static_cast<int>(n);
  if (!loading_) return WriteWords(*file_, values, count) == count;
  const int64_t bytes = static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(T));
  if (const uint8_t* at = TakeInRecord(bytes)) {
    DecodeWords(at, values, n);
    return true;
  }
  if (bytes > Readable()) {
    std::fill(values, values + n, T(0));
    return false;
  }
  if (const uint8_t* bytes = TakeFromWindow(static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(T)))) {
    DecodeWords(bytes, values, n);
    return true;
  }
  return ReadWords([this](void* b, int c) { return ReadRaw(b, c); }, values, count) == count;
}

bool BasicSerializator::Serialize16(uint16_t* values, uint32_t n) { return SerializeWords(values, n); }

bool BasicSerializator::Serialize32(uint32_t* values, uint32_t n) { return SerializeWords(values, n); }

bool BasicSerializator::Serialize64(uint64_t* values, uint32_t n) { return SerializeWords(values, n); }

bool BasicSerializator::SerializeString(std::string& value) {
  if (!file_) return false;
  return loading_ ? ReadBoundedString(value) : file_->WriteString(value);
}

bool BasicSerializator::WriteObjectRef(Object* object) {
  if (!file_) return false;
  uint32_t id = IdOf(object);
  return WriteWords(*file_, &id, 1) == 1;
}

bool BasicSerializator::ReadObjectRef(Object** slot) {
  if (slot) *slot = nullptr;
  uint32_t id = 0;
  if (!file_ || !ReadU32(id) || id == 0) return false;
  // Only fields of a record being read are remembered: anything else has no owner to outlive.
  if (slot && currentOwner_ != kNoOwner) refs_.push_back({slot, id, currentOwner_});
  return true;
}

bool BasicSerializator::ReadWriteVYRHeader() {
  if (!loading_) {
    if (file_->Write(kMagic, 3) < 3) return false;
    uint8_t version = kVersion;
    file_->Write(&version, 1);
    version_ = kVersion;
    return true;
  }
  char magic[3];
  if (Readable() < 3 || ReadRaw(magic, 3) < 3) return false;
  if (std::memcmp(magic, kMagic, 3) != 0) {
    if (!Quiet()) Log(LOG_WARNING, "BasicSerializator::ReadWriteVYRHeader() -> Vyr file header incorrect");
    return false;
  }
  uint8_t version = 0;
  if (Readable() < 1 || ReadRaw(&version, 1) != 1) return false;
  version_ = version;
  if (version != kVersion) {
    if (!Quiet()) Log(LOG_WARNING, "BasicSerializator::ReadWriteVYRHeader() -> Unsupported vyr file version");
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
    Log(LOG_ERROR, "BasicSerializator::SaveHierarchy(%s/%s) -> Failed", object->GetName().c_str(),
        object->GetClassName().c_str());
  return ok;
}

bool BasicSerializator::WriteObjectHeader(Object* object) {
  uint32_t id = IdOf(object);
  return file_->WriteString(object->GetClassName()) && file_->WriteU32Array(&id, 1) == 1 &&
         file_->WriteString(object->GetName());
}

bool BasicSerializator::SaveObjectRecursive(Object* object) {
  // The reader stops at this depth: a deeper tree would load cut short, so it does not save at all.
  DepthGuard guard(*this);
  if (guard.TooDeep()) {
    return Vyr::Fail("BasicSerializator::SaveObjectRecursive(%s/%s) -> Object tree nested too deeply",
                     object->GetName().c_str(), object->GetClassName().c_str());
  }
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
  if (!loading_) {
    int start = Position();
    uint32_t size = 0;
    if (WriteWords(*file_, &size, 1) != 1) return false;
    bool ok = object->Serialize(this);
    if (!ok) {
      if (!Quiet())
        Log(LOG_WARNING, "Object %s of class %s failed to serialize(save)", object->GetName().c_str(),
            object->GetClassName().c_str());
      return false;
    }
    int end = Position();
    size = static_cast<uint32_t>(end - start);
    file_->Seek(start, File::SEEK_FROM_START);
    ok = WriteWords(*file_, &size, 1) == 1;
    file_->Seek(end, File::SEEK_FROM_START);
    return ok;
  }

  if (version_ != kVersion) {
    if (!Quiet()) Log(LOG_ERROR, "Unsupported VYR serialize version");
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
  // The record's object owns the references its fields ask for (LoadHierarchyRecursive takes the
  // last owner as the object's).
  uint32_t previousOwner = currentOwner_;
  currentOwner_ = static_cast<uint32_t>(owners_.size());
  owners_.emplace_back(object);
  bool ok = object->Serialize(this);
  currentOwner_ = previousOwner;
  recordEnd_ = previousEnd;
  int64_t consumed = Position() - start;
  if (ok && consumed != static_cast<int64_t>(size) && !Quiet())
    Log(LOG_WARNING,
        "Object %s of class %s loaded properly, BUT read number of bytes (%d) is not equal to what was saved in "
        "object header (%d)",
        object->GetName().c_str(), object->GetClassName().c_str(), static_cast<int>(consumed),
        static_cast<int>(size));
  if (consumed != static_cast<int64_t>(size)) SeekTo(start + size);
  return ok;
}

Object* BasicSerializator::Loaded(int32_t owner) const {
  return owner < 0 ? nullptr : static_cast<Object*>(owners_[static_cast<size_t>(owner)].Get());
}

Class* BasicSerializator::FindClassOf(const std::string& name) {
  if (auto it = classes_.find(name); it != classes_.end()) return it->second;
  // A class that is missing is asked for again, so each such record logs as it always did.
  Class* cls = Class::FindClass(name);
  if (cls) classes_.emplace(name, cls);
  return cls;
}

Class* BasicSerializator::MemberClassOf(Object* parent, VyrGroup group) {
  GroupKindKey key{parent->GetClass(), group};
  if (key == lastGroupKind_) return lastGroupMember_;
  auto [it, added] = groupKinds_.try_emplace(key, nullptr);
  if (added) it->second = GroupMemberClass(parent, group);
  lastGroupKind_ = key;
  lastGroupMember_ = it->second;
  return it->second;
}

BasicSerializator::Header BasicSerializator::CreateObjectFromHeader(Object* existing) {
  Header header;
  Class* required = requiredKind_;  // consumed by the record it was set for
  requiredKind_ = nullptr;
  std::string& className = className_;
  std::string& name = objectName_;
  bool sameClass = false;
  bool read = ReadBoundedString(className, &sameClass);
  // Records of one class follow one another: the class found for the name the buffer held stands.
  if (!sameClass) classNameClass_ = nullptr;
  if (!read || !ReadU32(header.id) || !ReadBoundedString(name)) {
    if (!Quiet())
      Log(LOG_ERROR, "BasicSerializator::CreateObjectFromHeader -> Failed to read obj header, recovery unlikely");
    header.readFailed = true;
    return header;
  }
  if (!classNameClass_) classNameClass_ = FindClassOf(className);
  Class* cls = classNameClass_;
  if (existing) {
    existing->SetName(name);
    if ((!cls || !existing->IsKindOf(cls)) && !Quiet())
      Log(LOG_WARNING, "Reloading object into a possibly unrelated class %s", className.c_str());
    header.object = existing;
    return header;
  }
  // An empty name is a name like any other: the writer stores it, so the reader takes it back.
  if (!cls) {
    if (!Quiet())
      Log(LOG_WARNING, "BasicSerializator::CreateObjectFromHeader -> Could not find class <%s> defined in stream",
          className.c_str());
    return header;
  }
  if (cls->IsAbstract()) {
    if (!Quiet())
      Log(LOG_WARNING, "BasicSerializator::CreateObjectFromHeader -> Class <%s> defined in stream is abstract!",
          className.c_str());
    return header;
  }
  // The kind is checked before anything is made: a stream names classes, the program decides which
  // of them a file may build.
  if (!cls->IsBuildableFromStreams()) {
    if (!Quiet())
      Log(LOG_WARNING, "BasicSerializator::CreateObjectFromHeader -> Class <%s> may not be built from a stream",
          className.c_str());
    return header;
  }
  if (required && !cls->IsKindOf(required)) {
    if (!Quiet())
      Log(LOG_WARNING, "BasicSerializator::CreateObjectFromHeader -> Class <%s> defined in stream is not a %s",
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
  SeekTo(start + size);
}

void BasicSerializator::ReleaseUnowned(Object* object, bool created) {
  // Only objects made here are released; an existing object belongs to the caller.
  if (created) object->Release();
}

Object* BasicSerializator::LoadHierarchyRecursive(Object* existing, bool addReference) {
  if (!file_ || broken_) return nullptr;
  DepthGuard guard(*this);
  if (guard.TooDeep()) {
    if (!Quiet()) Log(LOG_ERROR, "BasicSerializator::LoadHierarchyRecursive() -> Object tree nested too deeply");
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
  if (loaded_.Find(header.id)) {
    // A writer gives each object one record; a second record under an id already read would hide
    // the first object from the id table, so that it could neither be found nor freed if orphaned.
    if (!Quiet())
      Log(LOG_WARNING, "BasicSerializator: a second record with id %u is skipped", header.id);
    if (object) {
      SerializeObject(object);
      ReleaseUnowned(object, created);
    } else if (version_ == kVersion) {
      PassOverRecord();
    }
    SkipChildren();
    return nullptr;
  }
  if (object) {
    if (created && addReference) object->AddRef();
    if (SerializeObject(object)) {
      uint32_t count = 0;
      int32_t owner = static_cast<int32_t>(owners_.size()) - 1;
      if (!ReadU32(count)) {
        ReleaseUnowned(object, created);
        loaded_.Set(header.id, -1);
        Abandon();
        return nullptr;
      }
      loaded_.Set(header.id, owner);
      path_.push_back(object);
      for (uint32_t i = 0; i < count && !broken_; ++i) {
        uint32_t entry[2] = {0, 0};  // child id, group
        if (!ReadU32(entry[0]) || !ReadU32(entry[1])) {
          Abandon();
          break;
        }
        uint32_t childId = entry[0], group = entry[1];
        Object* child = nullptr;
        if (const IdTable::Entry* seen = loaded_.Find(childId)) {
          child = Loaded(seen->owner);
          if (child && std::find(path_.begin(), path_.end(), child) != path_.end()) {
            // An object cannot hold the record that holds it.
            if (!Quiet())
              Log(LOG_WARNING, "BasicSerializator: object %s cannot be its own descendant, entry ignored",
                  child->GetName().c_str());
            child = nullptr;
          }
        } else {
          // A group that names its member class takes nothing else: the kind is checked before the
          // child is made, so a stream cannot build an object its parent would refuse.
          requiredKind_ = MemberClassOf(object, static_cast<VyrGroup>(group));
          child = LoadHierarchyRecursive(nullptr, false);
        }
        // Inserted with no flags, so a list group takes each child at its front: classes that keep
        // an order hand their children over back to front.
        if (child) object->InsertObject(child, static_cast<VyrGroup>(group));
      }
      path_.pop_back();
      if (!created && addReference) object->AddRef();
      return object;
    }
    if (!Quiet())
      Log(LOG_ERROR, "Object (%s/%s) load failed -> object and children will be skipped",
          object->GetName().c_str(), object->GetClassName().c_str());
    ReleaseUnowned(object, created);
  } else if (version_ == kVersion) {
    PassOverRecord();
  } else if (!Quiet()) {
    Log(LOG_ERROR, "BasicSerializator::LoadHierarchyRecursive() -> Critical! Unsupported serialize version");
  }
  loaded_.Set(header.id, -1);
  SkipChildren();
  return nullptr;
}

void BasicSerializator::SkipChildren() {
  if (broken_) return;
  DepthGuard guard(*this);
  if (guard.TooDeep()) {
    if (!Quiet()) Log(LOG_ERROR, "BasicSerializator::SkipChildren() -> Object tree nested too deeply");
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
    if (loaded_.Find(childId)) continue;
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
    loaded_.Set(childId, -1);
    SkipChildren();
  }
}

void BasicSerializator::DestroyOrphans(Object* root) {
  // A loaded object that no group took (its parent refused it) would otherwise never be freed.
  std::vector<Object*> orphans;
  const std::vector<IdTable::Entry>& entries = loaded_.Entries();
  auto loaded = [this](int32_t owner) { return Loaded(owner); };
  for (size_t i = 0; i < entries.size(); ++i) {
    PrefetchLoaded(entries, i + kPrefetchAhead, loaded);
    Object* object = Loaded(entries[i].owner);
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
  Object* root = nullptr;
  {
    struct WindowScope {
      explicit WindowScope(BasicSerializator& s) : owner(s) { owner.OpenWindow(); }
      ~WindowScope() { owner.CloseWindow(); }
      BasicSerializator& owner;
    } window(*this);
    if (!ReadWriteVYRHeader()) {
      Abandon();
      return nullptr;
    }
    requiredKind_ = existing ? nullptr : expectedRoot_;
    root = LoadHierarchyRecursive(existing, addReference);
  }
  if (!root) {
    if (!Quiet()) Log(LOG_ERROR, "BasicSerializator::LoadHierarchy() -> Failed");
    return nullptr;
  }
  WeakRef rootRef(root);
  DestroyOrphans(root);
  for (size_t i = 0; i < refs_.size(); ++i) {
    if (i + kPrefetchAhead < refs_.size()) __builtin_prefetch(refs_[i + kPrefetchAhead].slot, 1);
    const PendingRef& ref = refs_[i];
    if (!owners_[ref.owner].IsAlive()) continue;
    Object* target = nullptr;
    if (const IdTable::Entry* entry = loaded_.Find(ref.id)) {
      target = Loaded(entry->owner);
    } else if (keepRawIds_) {
      if (auto raw = written_.find(ref.id); raw != written_.end()) target = static_cast<Object*>(raw->second.Get());
    }
    *ref.slot = target;
  }
  // In ascending id order. A stream written here gives out ids in reading order, so sorting is
  // rarely needed; each object is looked up when its turn comes, as an earlier one may end it.
  auto byId = [](const IdTable::Entry& a, const IdTable::Entry& b) { return a.id < b.id; };
  const std::vector<IdTable::Entry>& read = loaded_.Entries();
  std::vector<IdTable::Entry> sorted;
  if (!std::is_sorted(read.begin(), read.end(), byId)) {
    sorted = read;
    std::sort(sorted.begin(), sorted.end(), byId);
  }
  const std::vector<IdTable::Entry>& order = sorted.empty() ? read : sorted;
  auto loaded = [this](int32_t owner) { return Loaded(owner); };
  for (size_t i = 0; i < order.size(); ++i) {
    PrefetchLoaded(order, i + kPrefetchAhead, loaded);
    Object* object = Loaded(order[i].owner);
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
      Log(LOG_WARNING, "BasicSerializator::GetLoadHierarchyRootClass -> Could not find class <%s> defined in stream",
          className.c_str());
  }
  file_->Seek(start, File::SEEK_FROM_START);
  return cls;
}

void BasicSerializator::WriteCRC() {
  if (!file_) {
    Log(LOG_WARNING, "Could not wrire CRC");
    return;
  }
  uint32_t crc = file_->CalcCRC();
  file_->Write(kCrcMarker, 3);
  file_->WriteU32Array(&crc, 1);
}

bool BasicSerializator::CheckCRC() {
  if (!file_) return false;
  int start = Position();
  int size = file_->GetSize();
  if (size <= 6) return false;
  CrcTrailer trailer = FindCrcTrailer(file_);
  if (!trailer.present) {
    Log(LOG_INFO, "NO MARKER");
    return true;
  }
  uint32_t stored = 0;
  file_->Seek(static_cast<int>(trailer.payloadSize) + 3, File::SEEK_FROM_START);
  file_->ReadU32Array(&stored, 1);
  file_->Seek(0, File::SEEK_FROM_START);
  uint32_t computed = ~FoldFile(*file_, trailer.payloadSize, 0xFFFFFFFFu);
  file_->Seek(start, File::SEEK_FROM_START);
  Log(LOG_INFO, "CRC calc %x CRC writen %x", computed, stored);
  return computed == stored;
}

}  // namespace Vyr
