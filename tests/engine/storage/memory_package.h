#pragma once
// A package over files held in memory, for tests that load through the root.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/package.h"

namespace VyrTest {

class MemoryPackage : public Vyr::Package {
 public:
  using Package::Package;
  // Each opened file owns a copy of the bytes, so tests may change the map afterwards.
  Vyr::File* OpenFile(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return nullptr;
    auto* file = new Vyr::VectorFile;
    file->Write(it->second.data(), static_cast<int>(it->second.size()));
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    return file;
  }
  void EnumFiles(std::vector<std::string>& names) override {
    for (const auto& entry : files) names.push_back(entry.first);
  }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) { files[name].assign(bytes.begin(), bytes.end()); }
  std::map<std::string, std::string> files;
};

}  // namespace VyrTest
