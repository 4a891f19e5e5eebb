#pragma once
// A fresh, empty folder for the running test: <VYR_TEST_TMP>/<area>/<suite>.<test>. Once the test
// has passed, the shared test main empties it but for its pictures (screenshots are the suite's
// artefacts): a whole suite's content copies, saves and logs would fill a machine's disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace VyrTest {

// The folders the running test made.
inline std::vector<std::filesystem::path>& ScratchFoldersOfTheTest() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

inline std::filesystem::path MakeScratchFolder(const std::string& area) {
  const char* tmp = std::getenv("VYR_TEST_TMP");
  std::filesystem::path base =
      tmp && *tmp ? std::filesystem::path(tmp) : std::filesystem::temp_directory_path() / "vyr_test_tmp";
  // Fixtures also serve outside a running test (the fuzz targets): then the area's folder is used.
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir =
      base / area / (info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("outside_tests"));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ScratchFoldersOfTheTest().push_back(dir);
  return dir;
}

}  // namespace VyrTest
