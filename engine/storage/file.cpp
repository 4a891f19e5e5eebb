#include "engine/storage/file.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/log_fail.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/pac_format.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
// Little-endian fixed-width arrays, written or read in one call.
template <class T>
int WriteLE(File& file, const T* values, int n) {
  if (n <= 0) return 0;
  std::vector<uint8_t> bytes(static_cast<size_t>(n) * sizeof(T));
  for (int i = 0; i < n; ++i) StoreLE<T>(bytes.data() + i * sizeof(T), values[i]);
  return file.Write(bytes.data(), static_cast<int>(bytes.size())) / static_cast<int>(sizeof(T));
}
template <class T>
int ReadLE(File& file, T* values, int n) {
  if (n <= 0) return 0;
  std::vector<uint8_t> bytes(static_cast<size_t>(n) * sizeof(T));
  int got = std::max(0, file.Read(bytes.data(), static_cast<int>(bytes.size()))) / static_cast<int>(sizeof(T));
  for (int i = 0; i < got; ++i) values[i] = LoadLE<T>(bytes.data() + i * sizeof(T));
  return got;
}
}  // namespace

int File::GetSize() {
  int position = Seek(0, SEEK_FROM_END);
  return Seek(position, SEEK_FROM_START);
}

int64_t File::BytesLeft() {
  int64_t left = static_cast<int64_t>(GetSize()) - Seek(0, SEEK_FROM_CURRENT);
  return left > 0 ? left : 0;
}

bool File::WriteString(const std::string& value) {
  uint32_t length = static_cast<uint32_t>(value.size());
  if (WriteU32Array(&length, 1) != 1) return false;
  if (length == 0) return true;
  return Write(value.data(), static_cast<int>(length)) == static_cast<int>(length);
}

bool File::ReadString(std::string& value) {
  uint32_t length = 0;
  if (ReadU32Array(&length, 1) != 1) return false;
  if (static_cast<int64_t>(length) > BytesLeft()) {
    Seek(-4, SEEK_FROM_CURRENT);
    value.clear();
    return false;
  }
  value.assign(length, '\0');
  if (length == 0) return true;
  return Read(value.data(), static_cast<int>(length)) == static_cast<int>(length);
}

int File::ReadLine(char* buffer, int capacity) {
  if (capacity <= 0) return 0;
  int stored = 0;
  while (true) {
    char c;
    if (Read(&c, 1) != 1) break;
    if (c == '\n') break;
    if (c == '\r') {
      char next;
      if (Read(&next, 1) == 1 && next != '\n') Seek(-1, SEEK_FROM_CURRENT);
      break;
    }
    buffer[stored++] = c;
    if (stored == capacity) {
      buffer[capacity - 1] = '\0';  // the last stored byte gives way to the terminator
      return capacity - 1;
    }
  }
  buffer[stored] = '\0';
  return stored;
}

int File::WriteBoolArray(const bool* values, int n) {
  int written = 0;
  for (int i = 0; i < n; ++i) {
    uint8_t b = values[i] ? 1 : 0;
    written += std::max(0, Write(&b, 1));
  }
  return written;
}

int File::ReadBoolArray(bool* values, int n) {
  int read = 0;
  for (int i = 0; i < n; ++i) {
    uint8_t b = 0;
    int got = std::max(0, Read(&b, 1));
    read += got;
    values[i] = got == 1 && b != 0;
  }
  return read;
}

int File::WriteU16Array(const uint16_t* values, int n) { return WriteLE(*this, values, n); }
int File::WriteU32Array(const uint32_t* values, int n) { return WriteLE(*this, values, n); }
int File::WriteU64Array(const uint64_t* values, int n) { return WriteLE(*this, values, n); }
int File::ReadU16Array(uint16_t* values, int n) { return ReadLE(*this, values, n); }
int File::ReadU32Array(uint32_t* values, int n) { return ReadLE(*this, values, n); }
int File::ReadU64Array(uint64_t* values, int n) { return ReadLE(*this, values, n); }

int SeekWithin(int& position, int size, int offset, int origin) {
  int previous = position;
  switch (origin) {
    case File::SEEK_FROM_START: position = offset; break;
    case File::SEEK_FROM_CURRENT: position += offset; break;
    case File::SEEK_FROM_END: position = size + offset; break;
    default: return 0;
  }
  return previous;
}

namespace {
template <class Bytes>
bool ReadWhole(File* file, Bytes& out, int limit) {
  out.clear();
  if (!file || limit < 0) return false;
  int size = file->GetSize();
  if (size > limit) {
    std::string name = file->GetName();
    Log(LOG_WARNING, "File %s holds %d bytes, more than the %d read whole; not read",
        name.empty() ? "(unnamed)" : name.c_str(), size, limit);
    return false;
  }
  if (size < 0) return false;
  file->Seek(0, File::SEEK_FROM_START);
  constexpr int kChunk = 1 << 20;
  while (static_cast<int>(out.size()) < size) {
    int want = std::min(kChunk, size - static_cast<int>(out.size()));
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(want));
    int got = file->Read(out.data() + at, want);
    out.resize(at + static_cast<size_t>(std::max(got, 0)));
    if (got <= 0) break;
  }
  if (static_cast<int>(out.size()) == size) return true;
  out.clear();
  return false;
}
}  // namespace

bool ReadWholeFile(File* file, std::string& out, int limit) { return ReadWhole(file, out, limit); }
bool ReadWholeFile(File* file, std::vector<uint8_t>& out, int limit) { return ReadWhole(file, out, limit); }

MemoryFile::MemoryFile(const void* data, int size, RefObj* owner)
    : data_(static_cast<uint8_t*>(const_cast<void*>(data))), size_(std::max(0, size)), owner_(owner) {
  if (owner_) owner_->AddRef();
}

MemoryFile::~MemoryFile() {
  if (owner_) owner_->Release();
}

int MemoryFile::Read(void* buffer, int count) {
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

int VectorFile::Read(void* buffer, int count) {
  int n = std::min(count, static_cast<int>(bytes_.size()) - position_);
  if (count == 0 || n <= 0 || position_ < 0) return 0;
  std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int VectorFile::Write(const void* buffer, int count) {
  if (count <= 0 || position_ < 0) return 0;
  if (static_cast<int>(bytes_.size()) - position_ < count) bytes_.resize(static_cast<size_t>(position_ + count), 0);
  std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
  return count;
}

int VectorFile::Seek(int offset, int origin) {
  return SeekWithin(position_, static_cast<int>(bytes_.size()), offset, origin);
}

bool IsValidFileName(const std::string& name) {
  if (name.find_first_of("<>:\"|?*") != std::string::npos) return false;
  if (!name.empty() && (name.back() == ' ' || name.back() == '.')) return false;
  return true;
}

std::string_view TrimTrailingBackslashes(std::string_view text) {
  while (!text.empty() && text.back() == '\\') text.remove_suffix(1);
  return text;
}

std::string_view TrimBackslashes(std::string_view text) {
  while (!text.empty() && text.front() == '\\') text.remove_prefix(1);
  return TrimTrailingBackslashes(text);
}

DiskFile::DiskFile(const std::string& path, const char* mode) : name_(path) { stream_.Open(path, mode); }

int DiskFile::Read(void* buffer, int count) {
  if (count <= 0) return 0;
  return static_cast<int>(stream_.Read(buffer, static_cast<size_t>(count)));
}

int DiskFile::Write(const void* buffer, int count) {
  if (count <= 0) return 0;
  return static_cast<int>(stream_.Write(buffer, static_cast<size_t>(count)));
}

int DiskFile::Seek(int offset, int origin) {
  if (!stream_.IsOpen()) return 0;
  return static_cast<int>(stream_.Seek(offset, origin));
}

bool DiskFile::IsEOF() { return stream_.IsEOF(); }

SaveFile::SaveFile(const std::string& path, const char* mode) {
  SetName(path);
  if (!mode) mode = "rb";
  commit_ = std::strchr(mode, 'w') != nullptr;
  if (!file_.Open(commit_ ? tempName_ : name_, mode)) return;
  // A temporary file left by an interrupted save may be longer than what is written now.
  if (commit_ && !file_.Truncate(0)) {
    Log(LOG_ERROR, "SaveFile -> could not empty %s (code %d)", tempName_.c_str(), errno);
    file_.Close();
  }
}

SaveFile::~SaveFile() { Close(); }

void SaveFile::SetName(const std::string& name) {
  name_ = name;
  tempName_ = name + ".tmp";
}

int SaveFile::Read(void* buffer, int count) {
  if (count <= 0) return 0;
  int64_t got = file_.Read(buffer, static_cast<size_t>(count));
  if (got < 0) {
    Log(LOG_ERROR, "SimpleFile2::Read() failed (code %d).", errno);
    got = 0;
  }
  if (got < count) std::memset(static_cast<uint8_t*>(buffer) + got, 0, static_cast<size_t>(count - got));
  return static_cast<int>(got);
}

int SaveFile::Write(const void* buffer, int count) {
  if (count <= 0) return 0;
  if (file_.Write(buffer, static_cast<size_t>(count)) < 0) {
    Log(LOG_ERROR, "SimpleFile2::Write() failed (code %d).", errno);
    writeFailed_ = true;
    return 0;
  }
  return count;
}

int SaveFile::Seek(int offset, int origin) {
  if (!file_.IsOpen()) return 0;
  int64_t before = file_.Seek(0, SEEK_FROM_CURRENT);
  if (origin == SEEK_FROM_START || origin == SEEK_FROM_CURRENT || origin == SEEK_FROM_END) file_.Seek(offset, origin);
  return static_cast<int>(before);
}

bool SaveFile::IsEOF() {
  if (!file_.IsOpen()) return false;
  int64_t position = file_.Seek(0, SEEK_FROM_CURRENT);
  int64_t end = file_.Seek(0, SEEK_FROM_END);
  if (position == end) return true;
  file_.Seek(position, SEEK_FROM_START);
  return false;
}

bool SaveFile::Close() {
  if (!file_.IsOpen()) return false;
  file_.Close();
  if (!commit_) return true;
  commit_ = false;
  if (writeFailed_) {
    // An incomplete version must never replace the good one.
    return Vyr::Fail("SaveFile::Close() -> %s not committed: a write failed", name_.c_str());
  }
  int result = DiskUtils::RenameFile(tempName_, name_);
  if (result != DISK_UTILS_OK) return Vyr::Fail("SaveFile::Close() -> failed with code %d", result);
  return true;
}

bool SaveFile::WriteAllAndClose(const void* data, size_t size) {
  if (size > static_cast<size_t>(INT_MAX)) {
    Log(LOG_ERROR, "SaveFile -> %zu bytes are too many for %s", size, name_.c_str());
    writeFailed_ = true;
  } else if (size > 0) {
    Write(data, static_cast<int>(size));
  }
  return Close();
}

bool CommitWholeFile(const std::string& path, const void* data, size_t size, bool sync) {
  StrongRef<SaveFile> file(new SaveFile(path, sync ? "wbc" : "wb"));
  return file->WriteAllAndClose(data, size);
}

PacFile::PacFile(const std::string& packagePath, int offset, int size)
    : offset_(std::max(0, offset)), size_(std::max(0, size)) {
  if (!stream_.Open(packagePath, "rb")) {
    Log(LOG_ERROR, "Can't open resource (pac) file %s", packagePath.c_str());
    return;
  }
  stream_.Seek(offset_, SEEK_SET);
}

int PacFile::Read(void* buffer, int count) {
  int n = std::min(count, size_ - position_);
  if (!stream_.IsOpen() || n <= 0 || position_ < 0) return 0;
  int got = static_cast<int>(stream_.Read(buffer, static_cast<size_t>(n)));
  uint8_t* bytes = static_cast<uint8_t*>(buffer);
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
      position_ = size_ + offset;
      before = stream_.Seek(static_cast<long>(offset_) + size_ + offset, SEEK_SET);
      break;
    default:
      return 0;
  }
  return static_cast<int>(before - offset_);
}

VYR_CLASS(File, RefObj)
VYR_IMPLEMENT_CLASS(MemoryFile, "MemoryFile", [](const char*) -> Object* { return nullptr; },
                    []() -> RefObj* { return new MemoryFile(); }, nullptr, nullptr, VYR_BASE(MemoryFile, File))
VYR_IMPLEMENT_CLASS(VectorFile, "VectorFile", [](const char*) -> Object* { return nullptr; },
                    []() -> RefObj* { return new VectorFile(); }, nullptr, nullptr, VYR_BASE(VectorFile, File))

VYR_IMPLEMENT_CLASS(DiskFile, "DiskFile", [](const char*) -> Object* { return nullptr; },
                    []() -> RefObj* { return new DiskFile(); }, nullptr, nullptr, VYR_BASE(DiskFile, File))
VYR_IMPLEMENT_CLASS(SaveFile, "SaveFile", [](const char*) -> Object* { return nullptr; },
                    []() -> RefObj* { return new SaveFile(); }, nullptr, nullptr, VYR_BASE(SaveFile, File))
VYR_IMPLEMENT_CLASS(PacFile, "PacFile", [](const char*) -> Object* { return nullptr; },
                    []() -> RefObj* { return new PacFile(); }, nullptr, nullptr, VYR_BASE(PacFile, File))

}  // namespace Vyr
