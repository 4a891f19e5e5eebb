#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {
std::filesystem::path& UserDataFolder() {
  static auto* folder = new std::filesystem::path();
  return *folder;
}
pid_t g_owner = 0;
// Registered first, so it runs after the exit handlers and destructors that may still write there.
// Forked children (death tests, child-process runs) inherit it and must leave the folder alone.
void RemoveUserDataFolder() {
  if (::getpid() != g_owner) return;
  std::error_code ec;
  std::filesystem::remove_all(UserDataFolder(), ec);
}

// Everything but the pictures in a folder and below it; folders left empty go too.
void KeepOnlyPictures(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files, folders;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec))
      folders.push_back(it->path());
    else if (it->path().extension() != ".png")
      files.push_back(it->path());
  }
  for (const auto& file : files) std::filesystem::remove(file, ec);
  // Deepest first: a folder's sub-folders are emptied before it.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it)
    if (std::filesystem::is_empty(*it, ec)) std::filesystem::remove(*it, ec);
  if (std::filesystem::is_empty(folder, ec)) std::filesystem::remove(folder, ec);
}

// A passed test's scratch folders keep only their pictures; a failed test's stay whole for a look, and
// so does every test's with VYR_KEEP_SCRATCH set (to compare the logs of two runs).
class ScratchFolderCleaner : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo& info) override {
    std::vector<std::filesystem::path> folders;
    folders.swap(VyrTest::ScratchFoldersOfTheTest());
    if (::getpid() != g_owner || !info.result() || info.result()->Failed() || std::getenv("VYR_KEEP_SCRATCH")) return;
    for (const auto& folder : folders) KeepOnlyPictures(folder);
  }
};
}  // namespace

namespace VyrTest {
// Defined by each binary's generated source (tests/support/linked_edges.inc).
void BindLinkedEdges();
}  // namespace VyrTest

// Tests run headless: no window, no sound device, scratch files in the build folder. Settings given
// by the caller win, except the user's data folder: test processes run side by side and the crash
// markers, saves and stand-in data kept there must be neither shared between them nor the user's.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("VYR_TEST_TMP", VYR_TEST_TMP_DIR, 0);
  const std::filesystem::path userData =
      std::filesystem::absolute(std::getenv("VYR_TEST_TMP")) / "user_data" / std::to_string(::getpid());
  UserDataFolder() = userData;
  g_owner = ::getpid();
  std::atexit(&RemoveUserDataFolder);
  std::error_code ec;
  std::filesystem::remove_all(userData, ec);
  setenv("XDG_DATA_HOME", userData.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (userData / "config").c_str(), 1);
  // The runtime folder too: the platform stand-in's lobby entries and user files there would make the users of
  // test processes running side by side each other's friends and lobbies. A process a test started keeps the one it
  // was given.
  if (!std::getenv("VYR_TEST_OWN_RUNTIME")) {
    const std::filesystem::path runtime = userData / "runtime";
    std::filesystem::create_directories(runtime, ec);
    ::chmod(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("VYR_TEST_OWN_RUNTIME", "1", 1);
  }
  unsetenv("VYR_USER_DATA_DIR");
  unsetenv("VYR_CONFIG_DIR");
  VyrTest::BindLinkedEdges();
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ScratchFolderCleaner);
  return RUN_ALL_TESTS();
}
