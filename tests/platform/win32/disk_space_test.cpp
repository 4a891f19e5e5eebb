/*
 * Checks the free space query twice: against the real file system, and against an answer that a
 * test puts in its place.
 */
#include "platform/win32/disk_space.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

TEST(DiskFreeSpace, AnExistingFolderIsAnsweredAndAMissingOneFailsWithTheSystemsText) {
  const std::filesystem::path folder = VyrTest::MakeScratchFolder("disk_space");
  // Starts at the largest value, so a call that reports success without writing a result fails the
  // comparison with the capacity.
  uint64_t available = UINT64_MAX;
  std::string error;
  EXPECT_TRUE(Win32::GetDiskFreeSpaceEx(folder.string(), available, error));
  EXPECT_EQ(error, "");
  EXPECT_LE(available, std::filesystem::space(folder).capacity);

  // A marker value, to show that a failed call leaves the output as it was.
  available = 7;
  EXPECT_FALSE(Win32::GetDiskFreeSpaceEx((folder / "missing").string(), available, error));
  EXPECT_NE(error, "");
  EXPECT_EQ(available, 7u) << "nothing known is nothing written";
}

TEST(DiskFreeSpace, ATestsAnswerStandsInUntilItIsCleared) {
  std::string asked;
  // The function captures a local by reference, so it has to be cleared before this test returns.
  Win32StandIn::SetDiskFreeSpaceForTests([&](const std::string& path, uint64_t& available, std::string&) {
    asked = path;
    available = 1234;
    return true;
  });
  uint64_t available = 0;
  std::string error;
  EXPECT_TRUE(Win32::GetDiskFreeSpaceEx("/no/such/volume", available, error));
  EXPECT_EQ(asked, "/no/such/volume");
  EXPECT_EQ(available, 1234u);
  Win32StandIn::SetDiskFreeSpaceForTests(nullptr);
  // The same path now fails, which shows that the real query is back.
  EXPECT_FALSE(Win32::GetDiskFreeSpaceEx("/no/such/volume", available, error));
}

}  // namespace
