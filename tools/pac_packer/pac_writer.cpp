#include "tools/pac_packer/pac_writer.h"

#include <algorithm>
#include <cstdint>

#include "engine/storage/disk_utils.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/pac_format.h"

namespace Vyr {

bool PacWriter::AddEntry(const std::string& name, std::vector<uint8_t> bytes) {
  if (name.empty() || name.size() > kPacMaxNameLength) return false;
  entries_.emplace_back(name, std::move(bytes));
  return true;
}

bool PacWriter::AddEntry(const std::string& name, std::string_view bytes) {
  return AddEntry(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

bool PacWriter::AddFolder(const std::string& folder) {
  std::vector<std::string> files;
  if (DiskUtils::ListFilesRecursive(folder, files) != DISK_UTILS_OK) {
    error_ = "cannot list " + folder;
    return false;
  }
  std::string prefix = DiskUtils::PathToUtf8(DiskUtils::ToAbsolutePath(folder));
  std::replace(prefix.begin(), prefix.end(), '/', '\\');
  while (!prefix.empty() && prefix.back() == '\\') prefix.pop_back();
  prefix += '\\';
  std::sort(files.begin(), files.end());
  // Listed paths use backslashes, so a file whose name holds one and a file in a folder of that
  // name come out alike; the archive could only keep one of them.
  if (auto twin = std::adjacent_find(files.begin(), files.end()); twin != files.end()) {
    error_ = "two files are both named " + twin->substr(std::min(prefix.size(), twin->size())) +
             " once path separators are unified";
    return false;
  }
  for (const std::string& path : files) {
    if (path.compare(0, prefix.size(), prefix) != 0) {
      error_ = "cannot name " + path + " below " + folder;
      return false;
    }
    StrongRef<DiskFile> file(new DiskFile(path, "rb"));
    std::vector<uint8_t> bytes;
    bool ok = file->IsOpen() && ReadWholeFile(file.Get(), bytes, INT32_MAX);
    if (!ok || !AddEntry(path.substr(prefix.size()), std::move(bytes))) {
      error_ = "cannot read " + path;
      return false;
    }
  }
  return true;
}

bool PacWriter::Build(std::vector<uint8_t>& archive) const {
  // The table first, then the data in entry order; each entry's offset is known once the table's
  // size is.
  uint64_t tableSize = 4;
  for (const auto& [name, bytes] : entries_) tableSize += 2 + name.size() + 4 + 4;
  uint64_t end = tableSize;
  for (const auto& [name, bytes] : entries_) end += bytes.size();
  if (end > INT32_MAX) return false;

  auto* plain = new VectorFile;
  plain->AddRef();
  uint32_t count = static_cast<uint32_t>(entries_.size());
  plain->WriteU32Array(&count, 1);
  uint32_t dataOffset = static_cast<uint32_t>(tableSize);
  for (const auto& [name, bytes] : entries_) {
    uint16_t length = static_cast<uint16_t>(name.size());
    uint32_t fields[2] = {dataOffset, static_cast<uint32_t>(bytes.size())};
    plain->WriteU16Array(&length, 1);
    plain->Write(name.data(), static_cast<int>(name.size()));
    plain->WriteU32Array(fields, 2);
    dataOffset += static_cast<uint32_t>(bytes.size());
  }
  for (const auto& [name, bytes] : entries_)
    if (!bytes.empty()) plain->Write(bytes.data(), static_cast<int>(bytes.size()));
  archive = plain->Bytes();
  plain->Release();
  for (uint8_t& b : archive) b ^= kPacMask;
  return true;
}

bool PacWriter::Write(File& out) const {
  std::vector<uint8_t> archive;
  if (!Build(archive)) return false;
  return out.Write(archive.data(), static_cast<int>(archive.size())) == static_cast<int>(archive.size());
}

bool PacWriter::WriteToPath(const std::string& path) const {
  std::vector<uint8_t> archive;
  if (!Build(archive)) return false;
  // A save file commits only a complete archive: after a failed write the old file stays.
  return CommitWholeFile(path, archive.data(), archive.size());
}

}  // namespace Vyr
