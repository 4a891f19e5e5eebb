#include "engine/storage/pac_mem_package.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/property.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/pac_format.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

using namespace PackageShared;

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

VYR_CLASS(PacMemPackage, Package)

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

}  // namespace Vyr
