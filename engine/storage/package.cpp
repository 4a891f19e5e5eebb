#include "engine/storage/package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

#include "engine/core/property.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/file.h"
#include "engine/storage/pac_format.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

namespace {
constexpr const char* kWorkingFolderName = "WorkingFolderPackage";

// A file that did not open is dropped, and the package answers that it has no such file.
File* OpenedOrNull(File* file) {
  if (file->IsOpen()) return file;
  file->AddRef();
  file->Release();
  return nullptr;
}

// Reads exactly `count` bytes and unscrambles them.
bool ReadScrambled(SimpleFile& stream, void* buffer, size_t count) {
  if (stream.Read(buffer, count) != count) return false;
  uint8_t* bytes = static_cast<uint8_t*>(buffer);
  for (size_t i = 0; i < count; ++i) bytes[i] ^= kPacMask;
  return true;
}

bool ReadU16(SimpleFile& stream, uint32_t& value) {
  uint8_t b[2];
  if (!ReadScrambled(stream, b, 2)) return false;
  value = LoadLE<uint16_t>(b);
  return true;
}

bool ReadU32(SimpleFile& stream, uint32_t& value) {
  uint8_t b[4];
  if (!ReadScrambled(stream, b, 4)) return false;
  value = LoadLE<uint32_t>(b);
  return true;
}

int64_t StreamSize(SimpleFile& stream) {
  long start = stream.Seek(0, SEEK_END);
  long end = stream.Seek(start, SEEK_SET);
  return end;
}

// Opens the archive and reads its table; a missing or damaged archive leaves the package mounted
// with no entries and " (!)" after its name. `whole` tells that every entry of the table was kept.
bool MountPac(Package& package, const std::string& path, SimpleFile& stream, PacDirectory& directory,
              int64_t& fileSize, bool& whole) {
  whole = false;
  if (!stream.Open(path, "rb")) {
    Log(LOG_WARNING, "PacPackage -> package definition file not found (%s)", path.c_str());
    package.SetName(package.GetName() + " (!)");
    return false;
  }
  fileSize = StreamSize(stream);
  size_t refused = 0;
  if (!ReadPacDirectory(stream, fileSize, directory, path, &refused)) {
    Log(LOG_WARNING, "PacPackage -> damaged entry table (%s)", path.c_str());
    package.SetName(package.GetName() + " (!)");
    stream.Close();
    return false;
  }
  whole = refused == 0;
  return true;
}

std::map<std::string, std::pair<const uint8_t*, size_t>>& BuiltInBytes() {
  static auto* bytes = new std::map<std::string, std::pair<const uint8_t*, size_t>>();
  return *bytes;
}
std::mutex g_builtInMutex;
}  // namespace

bool ReadPacDirectory(SimpleFile& stream, int64_t fileSize, PacDirectory& directory, const std::string& path,
                      size_t* refused) {
  directory.clear();
  if (refused) *refused = 0;
  auto damaged = [&directory]() {
    directory.clear();
    return false;
  };
  uint32_t count = 0;
  if (!ReadU32(stream, count)) return damaged();
  int64_t left = fileSize - 4;
  // Every entry takes at least its length, offset and size fields.
  if (static_cast<int64_t>(count) * static_cast<int64_t>(kPacMinEntryBytes) > left) return damaged();
  std::string name;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t length = 0, offset = 0, size = 0;
    if (!ReadU16(stream, length) || length > kPacMaxNameLength) return damaged();
    name.assign(length, '\0');
    if (length > 0 && !ReadScrambled(stream, name.data(), length)) return damaged();
    if (!ReadU32(stream, offset) || !ReadU32(stream, size)) return damaged();
    if (static_cast<int64_t>(offset) + static_cast<int64_t>(size) > INT32_MAX) return damaged();
    // Readers size their buffers by an entry's size, so an entry must lie within the archive.
    if (static_cast<int64_t>(offset) + static_cast<int64_t>(size) > fileSize) {
      Log(LOG_WARNING, "PacPackage -> entry %s lies past the end of the archive, refused (%s)", name.c_str(),
          path.c_str());
      if (refused) ++*refused;
      continue;
    }
    directory[name] = PacEntry{static_cast<int32_t>(offset), static_cast<int32_t>(size)};
  }
  return true;
}

// Folder packages.

FolderPackage::FolderPackage(const std::string& name) : Package(name.empty() ? kWorkingFolderName : name) {
  SetFolder(name);
}

void FolderPackage::SetFolder(const std::string& folder) {
  if (folder.empty()) {
    folder_ = kWorkingFolderName;
    prefix_ = false;
  } else {
    folder_ = folder;
    prefix_ = true;
  }
}

bool FolderPackage::IsContainedName(std::string_view name) { return DiskUtils::IsContainedPath(name); }

File* FolderPackage::OpenFile(const std::string& name) {
  if (!IsContainedName(name)) return nullptr;
  std::string path = prefix_ ? folder_ + "\\" + name : name;
  return OpenedOrNull(new DiskFile(path, "rb"));
}

void FolderPackage::EnumFiles(std::vector<std::string>& names) {
  if (!prefix_) return;
  size_t first = names.size();
  DiskUtils::ListFilesRecursive(folder_, names);
  // Listed paths are absolute; the names are what lies below the folder. The folder's own absolute
  // form is the prefix to remove, so a parent folder of the same name is never mistaken for it.
  std::string prefix = DiskUtils::PathToUtf8(DiskUtils::ToAbsolutePath(folder_));
  for (char& c : prefix)
    if (c == '/') c = '\\';
  while (!prefix.empty() && prefix.back() == '\\') prefix.pop_back();
  prefix += '\\';
  for (size_t i = first; i < names.size(); ++i)
    if (names[i].compare(0, prefix.size(), prefix) == 0) names[i].erase(0, prefix.size());
}

// Streamed archives.

PacPackage::PacPackage(const std::string& path) : Package(path), path_(path) {
  SimpleFile stream;
  int64_t fileSize = 0;
  MountPac(*this, path_, stream, directory_, fileSize, whole_);
}

File* PacPackage::OpenFile(const std::string& name) {
  auto it = directory_.find(name);
  if (it == directory_.end()) return nullptr;
  return OpenedOrNull(new PacFile(path_, it->second.offset, it->second.size));
}

void PacPackage::EnumFiles(std::vector<std::string>& names) {
  for (auto it = directory_.rbegin(); it != directory_.rend(); ++it) names.push_back(it->first);
}

// Archives in memory.

namespace {

// One entry of a checked archive, read by position from the package's descriptor. Small reads (a
// decoder's few bytes at a time) are served from a chunk fetched ahead; large ones go straight into
// the reader's buffer. It keeps the package, and with it the descriptor, alive.
class PacEntryFile : public File {
 public:
  static constexpr int kChunkBytes = 32 << 10;

  PacEntryFile(RefObj* package, int descriptor, int32_t offset, int32_t size)
      : package_(package), descriptor_(descriptor), offset_(offset), size_(std::max(0, size)) {}
  int Read(void* buffer, int count) override {
    int n = std::min(count, size_ - position_);
    if (n <= 0 || position_ < 0) return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    int done = 0;
    while (done < n) {
      const int left = n - done;
      if (position_ >= chunkStart_ && position_ < chunkStart_ + chunkSize_) {
        const int take = std::min(left, chunkStart_ + chunkSize_ - position_);
        std::memcpy(out + done, chunk_.get() + (position_ - chunkStart_), size_t(take));
        done += take;
        position_ += take;
        continue;
      }
      if (left >= kChunkBytes) {
        const int got = Fetch(out + done, left, position_);
        done += got;
        position_ += got;
        if (got < left) break;
        continue;
      }
      if (!chunk_) chunk_ = std::make_unique<uint8_t[]>(size_t(std::min(kChunkBytes, size_)));
      chunkStart_ = position_;
      chunkSize_ = Fetch(chunk_.get(), std::min(kChunkBytes, size_ - position_), position_);
      if (chunkSize_ == 0) break;
    }
    return done;
  }
  int Seek(int offset, int origin) override { return SeekWithin(position_, size_, offset, origin); }
  bool IsEOF() override { return position_ >= size_; }
  bool IsOpen() override { return true; }

 private:
  // Reads and unscrambles up to `count` bytes from `at` in the entry; the count read.
  int Fetch(uint8_t* bytes, int count, int at) const {
    size_t got = 0;
    while (got < size_t(count)) {
      const ssize_t read = ::pread(descriptor_, bytes + got, size_t(count) - got, off_t(offset_) + at + off_t(got));
      if (read < 0 && errno == EINTR) continue;
      if (read <= 0) break;
      got += size_t(read);
    }
    for (size_t i = 0; i < got; ++i) bytes[i] ^= kPacMask;
    return int(got);
  }

  StrongRef<RefObj> package_;
  int descriptor_;
  int32_t offset_;
  int size_;
  int position_ = 0;
  std::unique_ptr<uint8_t[]> chunk_;
  int chunkStart_ = 0;
  int chunkSize_ = 0;
};

// Bytes read at a time while an archive is checked whole.
constexpr size_t kCheckChunkBytes = 1 << 20;

}  // namespace

PacMemPackage::PacMemPackage(const std::string& path) : Package(path), path_(path) {
  SimpleFile stream;
  int64_t fileSize = 0;
  if (!MountPac(*this, path_, stream, directory_, fileSize, whole_) || directory_.empty()) return;
  int64_t lowest = INT64_MAX, highest = 0;
  for (const auto& [name, entry] : directory_) {
    lowest = std::min<int64_t>(lowest, entry.offset);
    highest = std::max<int64_t>(highest, int64_t(entry.offset) + entry.size);
  }
  if (fileSize < highest) {
    Log(LOG_ERROR, "Could not read pac file into memory (too small size): %s", path_.c_str());
    whole_ = false;
    return;
  }
  int64_t span = highest - lowest;
  Log(LOG_INFO, "Reading pac file into memory (%d bytes): %s", static_cast<int>(span), path_.c_str());
  // Every entry's bytes must read now, as they would have had the archive been kept in memory;
  // they pass through a small buffer and only the page cache keeps them.
  std::vector<uint8_t> chunk(static_cast<size_t>(std::min<int64_t>(span, kCheckChunkBytes)));
  stream.Seek(static_cast<long>(lowest), SEEK_SET);
  bool read = true;
  for (int64_t left = span; read && left > 0;) {
    const size_t count = static_cast<size_t>(std::min<int64_t>(left, kCheckChunkBytes));
    read = stream.Read(chunk.data(), count) == count;
    left -= static_cast<int64_t>(count);
  }
  if (read) descriptor_ = ::open(ToNativePath(path_).c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0) {
    Log(LOG_WARNING, " -> Error loading file. Package will be streamed from hdd");
    whole_ = false;
    return;
  }
  inMemory_ = true;
}

PacMemPackage::~PacMemPackage() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

File* PacMemPackage::OpenFile(const std::string& name) {
  auto it = directory_.find(name);
  if (it == directory_.end()) return nullptr;
  if (!inMemory_) return OpenedOrNull(new PacFile(path_, it->second.offset, it->second.size));
  // An archive cut short since it was checked no longer holds the whole entry: it is not there.
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0 ||
      int64_t(status.st_size) < int64_t(it->second.offset) + int64_t(it->second.size)) {
    Log(LOG_WARNING, "PacPackage -> entry %s no longer reads from the archive (%s)", name.c_str(),
        path_.c_str());
    return nullptr;
  }
  return new PacEntryFile(this, descriptor_, it->second.offset, it->second.size);
}

void PacMemPackage::EnumFiles(std::vector<std::string>& names) {
  for (const auto& [name, entry] : directory_) names.push_back(name);
}

// Built-in files.

const std::vector<std::string>& BuiltInFileNames() {
  static const std::vector<std::string> names{"debugfont.png", "debugfont.vyr", "debugfont.png_ex"};
  return names;
}

bool SetBuiltInFile(const std::string& name, const uint8_t* data, size_t size) {
  const auto& names = BuiltInFileNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) return false;
  std::lock_guard<std::mutex> lock(g_builtInMutex);
  if (data && size > 0)
    BuiltInBytes()[name] = {data, size};
  else
    BuiltInBytes().erase(name);
  return true;
}

File* CppPackage::OpenFile(const std::string& name) {
  std::lock_guard<std::mutex> lock(g_builtInMutex);
  auto it = BuiltInBytes().find(name);
  if (it == BuiltInBytes().end()) return nullptr;
  return new MemoryFile(it->second.first, static_cast<int>(it->second.second), nullptr);
}

void CppPackage::EnumFiles(std::vector<std::string>& names) {
  const auto& builtIn = BuiltInFileNames();
  names.insert(names.end(), builtIn.begin(), builtIn.end());
}

Package* CreateBuiltInPackage() { return new CppPackage("_cpp_res_package"); }

void FolderPackage::RegisterProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<FolderPackage, std::string>(
      "Folder", 0, [](FolderPackage& p) { return p.GetFolder(); },
      [](FolderPackage& p, const std::string& folder) { p.SetFolder(folder); }));
}

VYR_CLASS(Package, Object)
VYR_CLASS(CppPackage, Package)
VYR_CLASS(PacPackage, Package)
VYR_CLASS(PacMemPackage, Package)
VYR_CLASS(FolderPackage, Package)

}  // namespace Vyr
