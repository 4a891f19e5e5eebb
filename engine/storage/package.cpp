/*
 * Reads the entry table of a .pac archive and holds the bytes of the files built into the program.
 * MountPac opens the stream, measures it and passes the size to ReadPacDirectory, which checks an
 * entry against it before the entry reaches the directory. A mount that succeeds leaves the stream
 * open for the caller, while a damaged table closes it. The built-in files live in one
 * process-wide map, which SetBuiltInFile changes under g_builtInMutex.
 */
#include "engine/storage/package.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/property.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/cpp_package.h"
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
}  // namespace

namespace PackageShared {

// The file arrives with no reference taken; raising the count to 1 and dropping it again makes
// this release the last one, which destroys the file.
File* OpenedOrNull(File* file) {
  if (file->IsOpen()) return file;
  file->AddRef();
  file->Release();
  return nullptr;
}

int64_t StreamSize(SimpleFile& stream) {
  // Relies on Seek returning the position held before the move: the first call gives the starting
  // position, the second gives the end while putting the stream back.
  long start = stream.Seek(0, SEEK_END);
  long end = stream.Seek(start, SEEK_SET);
  return end;
}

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
  // Allocated once and never deleted, so the map stays usable while other static objects are
  // destroyed at exit.
  static auto* bytes = new std::map<std::string, std::pair<const uint8_t*, size_t>>();
  return *bytes;
}

}  // namespace PackageShared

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
  // The count field took 4 bytes. The check below bounds the loop before an entry is read, in 64
  // bits so that a huge count cannot wrap the product.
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
    // Added in 64 bits: offset 0xFFFFFFFF with size 2 would wrap to 1 in 32 bits and pass. The
    // limit also makes the casts to int32_t below lossless.
    if (static_cast<int64_t>(offset) + static_cast<int64_t>(size) > INT32_MAX) return damaged();
    // Readers size their buffers by an entry's size, so an entry must lie within the archive.
    if (static_cast<int64_t>(offset) + static_cast<int64_t>(size) > fileSize) {
      // In a file of 1000 bytes, offset 900 with size 100 ends at 1000 and is kept; size 101 is
      // refused, and the loop goes on to the next entry.
      Log(LOG_WARNING, "PacPackage -> entry %s lies past the end of the archive, refused (%s)", name.c_str(),
          path.c_str());
      if (refused) ++*refused;
      continue;
    }
    // A name that occurs twice keeps its last accepted entry.
    directory[name] = PacEntry{static_cast<int32_t>(offset), static_cast<int32_t>(size)};
  }
  return true;
}

// Folder packages.

// Streamed archives.

// Archives in memory.

// Built-in files.

const std::vector<std::string>& BuiltInFileNames() {
  static const std::vector<std::string> names{"debugfont.png", "debugfont.vyr", "debugfont.png_ex"};
  return names;
}

bool SetBuiltInFile(const std::string& name, const uint8_t* data, size_t size) {
  const auto& names = BuiltInFileNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) return false;
  std::lock_guard<std::mutex> lock(g_builtInMutex);
  // Null or empty data takes the file away again and still returns true.
  if (data && size > 0)
    BuiltInBytes()[name] = {data, size};
  else
    BuiltInBytes().erase(name);
  return true;
}

Package* CreateBuiltInPackage() { return new CppPackage("_cpp_res_package"); }

VYR_CLASS(Package, Object)

}  // namespace Vyr
