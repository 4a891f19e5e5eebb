#pragma once
// A saving child process for the crash tests: started over a save folder, it prints one number per
// committed save until it is killed with SIGKILL.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace SaveTest {

// Kept small so the suite stays fast; VYR_SAVE_CRASH_KILLS asks for a longer run.
inline int KillCount() {
  const char* text = std::getenv("VYR_SAVE_CRASH_KILLS");
  return text && std::atoi(text) > 0 ? std::atoi(text) : 15;
}

class CrashChild {
 public:
  CrashChild(const char* program, const std::string& folder) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      execl(program, program, folder.c_str(), static_cast<char*>(nullptr));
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
inline std::string CrashFolder(const std::filesystem::path& fallback) {
  std::error_code ec;
  if (!std::filesystem::is_directory("/dev/shm", ec)) return fallback.string();
  return (std::filesystem::path("/dev/shm") / ("vyr_save_crash_" + std::to_string(getpid()))).string();
}

}  // namespace SaveTest
