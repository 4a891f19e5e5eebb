#pragma once
// A package over files held in memory, for tests that load through the root.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/package.h"

namespace VyrTest {

class MemoryPackage : public Vyr::Package {
 public:
  MemoryPackage() : Package("memory package") {}
  using Package::Package;
  // Each opened file owns a copy of the bytes, so tests may change the map afterwards. It carries the
  // name it was opened by, for readers that log a file's name.
  Vyr::File* OpenFile(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return nullptr;
    auto* file = new Vyr::VectorFile;
    file->Bytes() = it->second;
    file->SetName(name);
    return file;
  }
  void EnumFiles(std::vector<std::string>& names) override {
    for (const auto& entry : files) names.push_back(entry.first);
  }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) { files[name] = bytes; }
  void Put(const std::string& name, std::string_view text) { files[name].assign(text.begin(), text.end()); }
  std::map<std::string, std::vector<uint8_t>> files;
};

}  // namespace VyrTest
