// The built program, run as a user runs it, ends the way a desktop program ends: SIGTERM (logout,
// shutdown, kill) and Ctrl+C end the session, and an X display that goes away, or a window that
// another client destroys, leave through the normal end too. Each run gets a copy of the program's
// folder (the program works in its own folder) and scratch folders for everything it writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_folder.h"

// Last: Xlib's macros (None, Bool, ...) would clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Printed once the start-up has run and the frame loop is about to start.
constexpr const char* kStarted = ">>> Orv VERSION: ";
// Waiting for a process is bounded so that a program that hangs fails the test instead of the suite.
constexpr auto kPatience = std::chrono::seconds(120);

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts `argv` with the environment changed by `env` ("NAME=value" each), its output (both
// streams) into `output`; -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& output) {
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& change : env) replaced |= change.compare(0, name.size() + 1, name + "=") == 0;
    if (!replaced) environment.push_back(entry);
  }
  environment.insert(environment.end(), env.begin(), env.end());
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  int result = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return result == 0 ? pid : -1;
}

// Waits until `done` holds, at most kPatience; false when it never does.
bool WaitUntil(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The process's wait status once it ended; it is killed when it does not end in time (-1).
int WaitForEnd(pid_t pid) {
  int status = 0;
  bool ended = WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
  if (ended) return status;
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// An X server of its own on a free display, for as long as the object lives.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const fs::path& output) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // The server writes the number of the display it took to the descriptor it is given.
    std::vector<std::string> argv = {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp",
                                      "-screen", "0", "1024x768x24"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() { Kill(); }
  const std::string& Name() const { return name_; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

class ProgramEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = fs::path(DUSKVANE_BINARY);
    if (!fs::exists(program_)) GTEST_SKIP() << "the program is not built: " << program_;
    if (!fs::exists(program_.parent_path() / "launcher.pac")) GTEST_SKIP() << "no start-up packages beside the program";
    dir = VyrTest::MakeScratchFolder("program_end");
    Stage();
  }

  // The program's folder again: the program itself and links to its packages, so that what it
  // writes beside itself stays in the scratch folder.
  void Stage() {
    fs::path folder = dir / "program";
    fs::create_directories(folder);
    copy_ = folder / program_.filename();
    std::error_code ec;
    fs::create_hard_link(program_, copy_, ec);
    if (ec) fs::copy_file(program_, copy_);
    for (const auto& entry : fs::directory_iterator(program_.parent_path())) {
      std::string name = entry.path().filename().string();
      bool data = entry.is_directory() ? name.rfind("lang_", 0) == 0 || name.find("_lang_") != std::string::npos
                                       : name.ends_with(".pac") || name.ends_with(".utf8") || name.ends_with(".xml");
      if (data) fs::create_symlink(entry.path(), folder / name);
    }
  }

  // Starts the program with its own user folders; `env` adds to its environment.
  pid_t Start(const std::vector<std::string>& env = {}) {
    std::vector<std::string> all = {"VYR_USER_DATA_DIR=" + (dir / "user").string(),
                                    "VYR_LOCK_DIR=" + dir.string(),
                                    "VYR_STEAM_STORE=" + (dir / "steam").string(),
                                    "XDG_DATA_HOME=" + (dir / "data").string(),
                                    "XDG_CONFIG_HOME=" + (dir / "config").string(),
                                    "HOME=" + (dir / "home").string(),
                                    "ALSOFT_DRIVERS=null"};
    all.insert(all.end(), env.begin(), env.end());
    return Spawn({copy_.string()}, all, Output());
  }
  fs::path Output() const { return dir / "output.txt"; }
  std::string Said() const { return ReadAll(Output()); }
  bool Started() const { return Said().find(kStarted) != std::string::npos; }

  // The run ended by itself with exit code 0, through the teardown, without a fault.
  void ExpectCleanEnd(int status) {
    std::string said = Said();
    ASSERT_NE(status, -1) << "the program did not end\n" << said;
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << said;
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_NE(said.find("Vyr::Root::DeleteThis() -> Scope closed"), std::string::npos) << said;
    for (const char* fault : {"Sanitizer", "runtime error", "double free", "corruption", "free(): ", "malloc(): ",
                              " E. Invalid", " E. Caught", " E. Abnormal", " E. Structured"})
      EXPECT_EQ(said.find(fault), std::string::npos) << fault << "\n" << said;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      EXPECT_NE(entry.path().filename(), "crashdump.dmp") << entry.path();
  }

  fs::path dir;

 private:
  fs::path program_, copy_;
};

TEST_F(ProgramEndTest, TerminationAndInterruptEndTheSessionWithExitCode0) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    pid_t pid = Start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntil([&] { return Started(); })) << Said();
    kill(pid, sig);
    ExpectCleanEnd(WaitForEnd(pid));
    EXPECT_NE(Said().find(" W. WM_QUERYENDSESSION reveived"), std::string::npos) << Said();
  }
}

// The program's top-level window on `display`: the one that carries the program's process id.
Window WindowOfProcess(Display* display, pid_t pid) {
  Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  Window rootWindow = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (pidAtom == None || !XQueryTree(display, rootWindow, &rootWindow, &parent, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
      found = children[i];
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
}

TEST_F(ProgramEndTest, DisplayThatGoesAwayEndsTheProgramWithoutAFault) {
  enum Ending { SERVER_KILLED, WINDOW_DESTROYED };
  for (Ending ending : {SERVER_KILLED, WINDOW_DESTROYED}) {
    SCOPED_TRACE(ending == SERVER_KILLED ? "server killed" : "window destroyed by another client");
    VirtualDisplay display(dir / "server.txt");
    if (display.Name().empty()) GTEST_SKIP() << "no X server: " << ReadAll(dir / "server.txt");
    pid_t pid = Start({"SDL_VIDEODRIVER=x11", "DISPLAY=" + display.Name()});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntil([&] { return Started(); })) << Said();
    if (ending == SERVER_KILLED) {
      display.Kill();
    } else {
      Display* other = XOpenDisplay(display.Name().c_str());
      ASSERT_NE(other, nullptr);
      Window window = 0;
      ASSERT_TRUE(WaitUntil([&] { return (window = WindowOfProcess(other, pid)) != 0; }));
      XDestroyWindow(other, window);
      XSync(other, False);
      XCloseDisplay(other);
    }
    ExpectCleanEnd(WaitForEnd(pid));
    const char* line = ending == SERVER_KILLED ? " W. WM_DESTROY received (the display connection ended)"
                                               : " W. WM_DESTROY received";
    EXPECT_NE(Said().find(line), std::string::npos) << Said();
  }
}

}  // namespace
