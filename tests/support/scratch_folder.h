#pragma once
// A fresh, empty folder for the running test: <VYR_TEST_TMP>/<area>/<suite>.<test>.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace VyrTest {

inline std::filesystem::path MakeScratchFolder(const std::string& area) {
  const char* tmp = std::getenv("VYR_TEST_TMP");
  std::filesystem::path base =
      tmp && *tmp ? std::filesystem::path(tmp) : std::filesystem::temp_directory_path() / "vyr_test_tmp";
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = base / area / (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace VyrTest
