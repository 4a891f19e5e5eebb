#pragma once
// Writing .pac archives from files and folders.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vyr {

class File;

// Builds .pac archives (see engine/storage/pac_format.h) for the program's data and its tests.
class PacWriter {
 public:
  // Entries are written in the order they were added; a repeated name is written again, and the
  // reader keeps the later one. False for an empty name or one longer than the format allows.
  bool AddEntry(const std::string& name, std::vector<uint8_t> bytes);
  bool AddEntry(const std::string& name, std::string_view bytes);
  // Adds every file below the folder, named by its path relative to the folder with backslash
  // separators, in name order. False, with GetError telling why, when the folder cannot be listed, a
  // file cannot be read, or two files would get the same name.
  bool AddFolder(const std::string& folder);
  const std::string& GetError() const { return error_; }

  // Writes the whole archive through `out`. False when the archive would not fit the format's
  // 32-bit offsets or a write fell short.
  bool Write(File& out) const;
  // Writes to a file on disk, which is replaced only once the archive is complete.
  bool WriteToPath(const std::string& path) const;

  size_t EntryCount() const { return entries_.size(); }

 private:
  // The archive's bytes, scrambled; false when it would not fit the format.
  bool Build(std::vector<uint8_t>& archive) const;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> entries_;
  std::string error_;
};

}  // namespace Vyr
