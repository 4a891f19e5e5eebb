#pragma once
// A fresh root and an empty scratch folder per test, plus a way to make writes fail part-way.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/disk_utils.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace LauncherTest {

namespace fs = std::filesystem;

class LauncherTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    dir = VyrTest::MakeScratchFolder("launcher");
    DiskUtils::SetRetrySleep([](int) {});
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
  bool Exists(const std::string& relative) const { return fs::exists(dir / relative); }

  fs::path dir;
};

// While alive, no file of this process can grow past `bytes`: a longer write stops part-way with an
// error, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace LauncherTest
