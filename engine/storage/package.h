#pragma once
// The package interface the root mounts to open files by name, the .pac archive's entry table, and
// what the package kinds share.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"

namespace Vyr {

class File;
class SimpleFile;

// A named source of files mounted in the root's "Packages" group.
class Package : public Object {
  VYR_DECLARE_CLASS(Package)
 public:
  using Object::Object;
  // A new file with no reference taken yet, or null when the package has no such file.
  virtual File* OpenFile(const std::string& name) = 0;
  // Appends the names of the package's files.
  virtual void EnumFiles(std::vector<std::string>& names) = 0;
  // False for an archive that could not be read whole: missing or damaged entry table, entries that
  // run past its end, data that would not read. What could be read stays mounted.
  virtual bool IsWhole() const { return true; }
};

// A .pac archive's entry table: name -> (offset, size), names compared byte by byte.
struct PacEntry {
  int32_t offset = 0;
  int32_t size = 0;
};
using PacDirectory = std::map<std::string, PacEntry>;

// Reads a .pac entry table from the start of `stream` (of `fileSize` bytes). False when the table is
// damaged: its counts or lengths run past the file, a name is longer than the limit, or an entry's
// offset and size do not fit the file format's signed positions. `directory` then holds nothing. An
// entry whose data would run past the end of the file is refused with a warning naming `path`; the
// other entries stay, and `refused` (when given) counts them.
bool ReadPacDirectory(SimpleFile& stream, int64_t fileSize, PacDirectory& directory, const std::string& path,
                      size_t* refused = nullptr);

// The names of the built-in files, in the order the built-in package lists them: the debug font's
// glyph image ("debugfont.png"), its font object tree ("debugfont.vyr") and the image's sprite table
// ("debugfont.png_ex").
const std::vector<std::string>& BuiltInFileNames();
// Gives one of the built-in names its bytes, which must outlive the program's use of them (static
// data). Until then the built-in package does not have that file. False for any other name.
bool SetBuiltInFile(const std::string& name, const uint8_t* data, size_t size);

// The package of the files built into the program ("_cpp_res_package"), mounted by the root's
// first initialisation.
Package* CreateBuiltInPackage();

namespace PackageShared {

// A file that did not open is dropped, and the package answers that it has no such file.
File* OpenedOrNull(File* file);
int64_t StreamSize(SimpleFile& stream);

// Opens the archive and reads its table; a missing or damaged archive leaves the package mounted
// with no entries and " (!)" after its name. `whole` tells that every entry of the table was kept.
bool MountPac(Package& package, const std::string& path, SimpleFile& stream, PacDirectory& directory,
              int64_t& fileSize, bool& whole);
std::map<std::string, std::pair<const uint8_t*, size_t>>& BuiltInBytes();
inline std::mutex g_builtInMutex;

}  // namespace PackageShared

}  // namespace Vyr
