#pragma once
// A fresh root plus an empty scratch folder per test, removed afterwards. The retry pause of the
// disk utilities is replaced by a counter, so no test sleeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/disk_utils.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace StorageTest {

namespace fs = std::filesystem;

class StorageTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    dir = VyrTest::MakeScratchFolder("storage");
    DiskUtils::SetRetrySleep([this](int ms) { pauses.push_back(ms); });
  }
  void TearDown() override {
    DiskUtils::SetRetrySleep(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
    FreshRootTest::TearDown();
  }
  std::string Path(const std::string& relative) const { return (dir / relative).string(); }
  void WriteBytes(const std::string& relative, const std::string& bytes) const {
    fs::path p = dir / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string ReadBytes(const std::string& relative) const {
    std::ifstream in(dir / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir;
  std::vector<int> pauses;
};

}  // namespace StorageTest
