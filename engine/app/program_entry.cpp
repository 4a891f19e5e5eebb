#include "engine/app/program_entry.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/app_window.h"
#include "engine/app/crash_handler.h"
#include "engine/app/entry_hooks.h"
#include "engine/app/log_archive.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "platform/win32/clock.h"
#include "platform/win32/messages.h"
#include "platform/win32/process.h"
#include "platform/win32/window.h"

namespace {

struct EntryState {
  std::string logFolder;
  bool hasLogFolder = false;
  int32_t exitCode = 0;
};

EntryState& Entry() {
  static EntryState state;
  return state;
}

// The teardown after the frame loop, or instead of it when start-up did not complete.
void TearDownRoot() { Vyr::Root::Get()->DeleteThis(); }

}  // namespace

int WinMain(void* instance, void*, const char* commandLine, int) {
  // From the start, SIGTERM and Ctrl+C ask the program to end its session; the request is delivered
  // to the window once there is one.
  Win32::WatchSessionEnd();
  bool quit = false;
  if (auto& preInit = Vyr::GetEntryHooks().PreInit) preInit(quit);
  if (quit) return -1;
  return Vyr::RunEngine(instance, commandLine);
}

namespace Vyr {

void SetLogFolder(const char* folder) {
  EntryState& e = Entry();
  e.hasLogFolder = folder != nullptr;
  e.logFolder = folder ? folder : "";
}

const char* GetLogFolder() { return Entry().hasLogFolder ? Entry().logFolder.c_str() : nullptr; }

void SetExitCode(int32_t code) { Entry().exitCode = code; }
int32_t GetExitCode() { return Entry().exitCode; }

std::vector<std::string> GetCommandLineArgs() {
  std::vector<std::string> args = Win32::GetProcessArguments();
  if (!args.empty()) args.erase(args.begin());
  return args;
}

int RunEngine(void*, const char*) {
  Win32::SetProcessDPIAware();
  std::srand(Win32::GetTickCount());
  SharedRandomEngine().seed(Win32::GetTickCount());

  std::string exe = Win32::GetModuleFileName();
  std::filesystem::path exePath(exe);
  if (!exe.empty()) {
    std::error_code ec;
    std::filesystem::current_path(exePath.parent_path(), ec);
  }
  std::error_code ignored;
  std::filesystem::remove("mem_leaks_log.txt", ignored);

  std::string logName = (exe.empty() ? std::string("duskvane") : exePath.stem().string()) + "_log.txt";
  const char* folder = GetLogFolder();
  std::string base = folder ? folder : ".";
  ArchiveLogs(base, logName, "logs", ".txt");
  std::string logPath = base == "." ? logName : JoinPath(base, logName);
  Root* root = Root::Get();
  root->InsertObject(new FileLogOutput(logPath));
  // The local crash report goes beside the log.
  SetCrashReportFolder(DiskUtils::PathToUtf8(DiskUtils::ToAbsolutePath(base)));
  SetLogFolder(nullptr);

  if (auto& main = GetEntryHooks().Main) main();

  if (!root->IsInitialised()) {
    TearDownRoot();
    return GetExitCode();
  }

  const GraphicsSettings& settings = root->GetSettings();
  Win32::RECT client;
  if (settings.windowMode == GraphicsSettings::WINDOWED && Win32::GetClientRect(GetAppWindow(), &client) &&
      (client.right != settings.width || client.bottom != settings.height)) {
    // The desktop may shrink a window that does not fit on it.
    Log(LOG_WARNING, "Windows clipped client rect = %d, %d", client.right, client.bottom);
    GraphicsSettings clipped = settings;
    clipped.width = client.right;
    clipped.height = client.bottom;
    root->VyrInit(clipped);
  }

  RunFrameLoop();
  TearDownRoot();
  return GetExitCode();
}

void RunFrameLoop() {
  uint32_t t0 = Win32::timeGetTime();
  while (GetAppWindow()) {
    Win32::MSG msg;
    bool quit = false;
    while (Win32::PeekMessage(&msg, nullptr, 0, 0, Win32::PM_REMOVE)) {
      if (msg.message == Win32::WM_QUIT) {
        Log(LOG_WARNING, "WM_QUIT received");
        DestroyAppWindow();
        quit = true;
        break;
      }
      Win32::TranslateMessage(&msg);
      Win32::DispatchMessage(&msg);
    }
    // The window may also have gone while a message was handled.
    if (quit || !GetAppWindow() || !Win32::IsWindow(GetAppWindow())) break;

    uint32_t t = Win32::timeGetTime();
    while (t == t0) {
      Win32::Sleep(0);
      t = Win32::timeGetTime();
    }
    // Unsigned difference: the clock's wrap after 49.7 days still gives a small positive step.
    auto dt = static_cast<float>(static_cast<double>(static_cast<uint32_t>(t - t0)) / 1000.0);
    Root::Get()->Update(dt);
    Win32::Sleep(1);
    t0 = t;
  }
}

}  // namespace Vyr
