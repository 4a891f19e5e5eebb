/*
 * Opens a web address by starting the desktop's opener without a shell. OpenURL refuses what
 * IsWebAddress does not accept, then uses the installed starter or, without one, SpawnDetached.
 */
#include "platform/win32/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <mutex>
#include <thread>

extern char** environ;

namespace Win32 {

namespace {

std::mutex& StarterMutex() {
  static std::mutex mutex;
  return mutex;
}
ProgramStarter& Starter() {
  static ProgramStarter starter;
  return starter;
}

// True means the process was started, not that the page opened. The argv pointers refer to the
// strings in `arguments`, which outlive the spawn call.
bool SpawnDetached(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return false;
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  // The opener returns quickly; reap it so that it leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// `prefix` must be lower case, as only the text's letters are folded.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(const std::string& address) {
  size_t rest = 0;
  if (StartsWithNoCase(address, "http://"))
    rest = 7;
  else if (StartsWithNoCase(address, "https://"))
    rest = 8;
  else
    return false;
  if (rest >= address.size() || address[rest] == '/') return false;
  // Read as unsigned, so UTF-8 bytes from 0x80 up pass instead of counting as negative.
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

void SetProgramStarter(ProgramStarter starter) {
  std::lock_guard<std::mutex> lock(StarterMutex());
  Starter() = std::move(starter);
}

bool OpenURL(const std::string& address) {
  if (!IsWebAddress(address)) return false;
  std::vector<std::string> arguments = {"xdg-open", address};
  ProgramStarter starter;
  {
    // Copied under the lock and called outside it, so a starter may replace itself.
    std::lock_guard<std::mutex> lock(StarterMutex());
    starter = Starter();
  }
  return starter ? starter(arguments) : SpawnDetached(arguments);
}

}  // namespace Win32
