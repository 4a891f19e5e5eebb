// A child process saves in a loop and is killed with SIGKILL at random moments. After every kill the
// profile must load with the last committed content: never a mix of two saves, never nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/storage/crash_child.h"
#include "tests/engine/storage/save_fixture.h"

namespace SaveTest {
namespace {

TEST_F(SaveManagerTest, AKilledSaverAlwaysLeavesTheLastCommittedSave) {
  StopManager();
  saves = CrashFolder(dir / "crash");
  fs::remove_all(Saves());
  fs::create_directories(saves);
  struct Cleanup {
    std::string folder;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(folder, ec);
    }
  } cleanup{saves};
  std::mt19937 random(20240611);
  uint32_t lastReported = 0;
  for (int round = 0, kills = KillCount(); round < kills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    CrashChild child(SAVE_CRASH_CHILD, saves);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForReports(1 + random() % 2)) << "the saver ended by itself";
    // Somewhere inside the next save: preparing, writing or committing.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
    child.Kill();
    ASSERT_FALSE(child.reports.empty());
    EXPECT_GT(child.reports.front(), lastReported);
    lastReported = child.reports.back();

    StartManager(true);
    TestProfile* profile = Current();
    ASSERT_TRUE(profile) << "no profile after the kill";
    EXPECT_EQ(profile->GetName(), "Runner");
    // The save running at the kill may have committed before its number was printed.
    EXPECT_TRUE(profile->value == lastReported || profile->value == lastReported + 1) << profile->value;
    EXPECT_EQ(profile->text, CrashTestText(profile->value));
    for (const char* name : {"progress.dat", "tail.dat"}) {
      Vyr::VectorFile* file = manager->LoadProfileFile(name);
      ASSERT_TRUE(file) << name;
      EXPECT_EQ(std::string(file->Bytes().begin(), file->Bytes().end()), std::to_string(profile->value)) << name;
      file->Release();
    }
    lastReported = profile->value;
    StopManager();
  }
}

}  // namespace
}  // namespace SaveTest
