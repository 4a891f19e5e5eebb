// A child process saves in a loop and is killed with SIGKILL at random moments. After every kill the
// profile must load with the last committed content: never a mix of two saves, never nothing.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/storage/save_fixture.h"

namespace SaveTest {
namespace {

// Kept small so the suite stays fast; VYR_SAVE_CRASH_KILLS asks for a longer run.
int KillCount() {
  const char* text = std::getenv("VYR_SAVE_CRASH_KILLS");
  return text && std::atoi(text) > 0 ? std::atoi(text) : 15;
}

class CrashChild {
 public:
  explicit CrashChild(const std::string& folder) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      execl(SAVE_CRASH_CHILD, SAVE_CRASH_CHILD, folder.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~CrashChild() {
    if (pid_ > 0) Kill();
    if (out_ >= 0) close(out_);
  }
  bool Started() const { return pid_ > 0 && out_ >= 0; }

  // Reads until `count` more committed numbers were reported; false when the child ended first.
  bool WaitForReports(size_t count) {
    size_t target = reports.size() + count;
    while (reports.size() < target)
      if (!ReadSome()) return false;
    return true;
  }
  void Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    while (ReadSome()) {
    }
  }

  std::vector<uint32_t> reports;

 private:
  bool ReadSome() {
    char buffer[256];
    ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\n') {
        reports.push_back(static_cast<uint32_t>(std::stoul(line_)));
        line_.clear();
      } else {
        line_.push_back(buffer[i]);
      }
    }
    return true;
  }
  pid_t pid_ = -1;
  int out_ = -1;
  std::string line_;
};

// A folder in memory when the machine has one: a kill leaves the page cache intact, so the disk adds
// nothing here but slow flushes, and fast saves let the kills land in every phase of a save.
std::string CrashFolder(const fs::path& fallback) {
  std::error_code ec;
  if (!fs::is_directory("/dev/shm", ec)) return fallback.string();
  return (fs::path("/dev/shm") / ("vyr_save_crash_" + std::to_string(getpid()))).string();
}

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
    CrashChild child(saves);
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
