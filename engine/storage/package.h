#pragma once
// Packages the root mounts to open files by name: folders on disk, .pac archives and the files built
// into the program.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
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

// Files in a folder on disk, named by their paths below it with backslash separators. Made with an
// empty name it is the "WorkingFolderPackage": bare names relative to the working folder, nothing
// listed. Names that would leave the folder ("..", absolute paths) are never opened.
class FolderPackage : public Package {
  VYR_DECLARE_CLASS(FolderPackage)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit FolderPackage(const std::string& name);
  File* OpenFile(const std::string& name) override;
  void EnumFiles(std::vector<std::string>& names) override;
  const std::string& GetFolder() const { return folder_; }
  // A non-empty folder prefixes every name; an empty one means the working folder.
  void SetFolder(const std::string& folder);

  // True when the name stays inside the folder it is looked up in.
  static bool IsContainedName(std::string_view name);

 private:
  std::string folder_;
  bool prefix_ = false;
};

// A .pac archive's entry table: name -> (offset, size), names compared byte by byte.
struct PacEntry {
  int32_t offset = 0;
  int32_t size = 0;
};
using PacDirectory = std::map<std::string, PacEntry>;

// A .pac archive whose entries are each read through their own stream.
class PacPackage : public Package {
  VYR_DECLARE_CLASS(PacPackage)
 public:
  explicit PacPackage(const std::string& path);
  File* OpenFile(const std::string& name) override;
  // Entry names in descending order.
  void EnumFiles(std::vector<std::string>& names) override;
  const std::string& GetPath() const { return path_; }
  const PacDirectory& GetDirectory() const { return directory_; }
  bool IsWhole() const override { return whole_; }

 private:
  std::string path_;
  PacDirectory directory_;
  bool whole_ = false;
};

// A .pac archive read through whole when mounted, then kept open: a file opened from it reads the
// entry's bytes from the archive by position as they are asked for, so no copy of the archive is
// held in memory. When the archive cannot be read whole it streams instead.
class PacMemPackage : public Package {
  VYR_DECLARE_CLASS(PacMemPackage)
 public:
  explicit PacMemPackage(const std::string& path);
  ~PacMemPackage() override;
  // Null when the entry is missing, or when the archive no longer holds all of its bytes.
  File* OpenFile(const std::string& name) override;
  // Entry names in ascending order.
  void EnumFiles(std::vector<std::string>& names) override;
  bool IsInMemory() const { return inMemory_; }
  const std::string& GetPath() const { return path_; }
  bool IsWhole() const override { return whole_; }

 private:
  std::string path_;
  PacDirectory directory_;
  // The archive, read by position from any thread; -1 when it streams or is not mounted.
  int descriptor_ = -1;
  bool inMemory_ = false;
  bool whole_ = false;
};

// The files built into the program.
class CppPackage : public Package {
  VYR_DECLARE_CLASS(CppPackage)
 public:
  using Package::Package;
  File* OpenFile(const std::string& name) override;
  void EnumFiles(std::vector<std::string>& names) override;
};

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

}  // namespace Vyr
