/*
 * Resets process-wide state around each test: SetUp swaps the hook tables, the clock and the log
 * settings, and TearDown destroys the window while the root still exists. Tests script time
 * through clock.readings and look at clock.sleeps afterwards. The helpers open a window, drain its
 * messages and reach files below the scratch folder.
 */
#pragma once
// A fresh root, a scratch folder, a stepped clock and clean window-module state per test. The
// window hooks are the real ones; graphics and audio hooks are left to each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/app_window.h"
#include "engine/app/crash_handler.h"
#include "engine/app/entry_hooks.h"
#include "engine/app/log_archive.h"
#include "engine/app/program_entry.h"
#include "engine/app/window_proc.h"
#include "engine/storage/disk_utils.h"
#include "platform/win32/clock.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace AppShellTest {

namespace fs = std::filesystem;

// The millisecond clock as a script of readings; once they run out each reading adds 1 ms.
// Sleeping moves nothing, it is only recorded.
struct SteppedClock {
  std::deque<uint32_t> readings;
  uint32_t last = 1000;
  std::vector<uint32_t> sleeps;
  // The fallback counts on from the last scripted value: after the readings {7, 7} the third call
  // gives 8. Without a script the first call gives 1001.
  uint32_t Read() {
    if (!readings.empty()) {
      last = readings.front();
      readings.pop_front();
    } else {
      last += 1;
    }
    return last;
  }
};

class AppShellTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    dir = VyrTest::MakeScratchFolder("app_shell");
    DiskUtils::SetRetrySleep([](int) {});
    // Copied before the table is emptied, because TearDown puts this copy back. Tests can set
    // entry hooks freely.
    savedEntryHooks_ = Vyr::GetEntryHooks();
    Vyr::GetEntryHooks() = Vyr::EntryHooks{};
    Vyr::PlatformHooks& hooks = Vyr::GetPlatformHooks();
    hooks.WindowCreate = &Vyr::CreateAppWindow;
    hooks.WindowReInit = &Vyr::ReInitAppWindow;
    hooks.Quit = &Vyr::PostQuit;
    // Both lambdas capture the fixture, so this source must not outlive it; TearDown replaces it.
    Win32::SetClockSource({[this] { return clock.Read(); }, [this](uint32_t ms) { clock.sleeps.push_back(ms); }});
    Vyr::DestroyAppWindow();
    // Emptied after the window is destroyed, so that messages caused by the destruction go too.
    Win32::ClearMessageQueue();
    Vyr::GetWindowProcState() = Vyr::WindowProcState{};
    Vyr::SetLogFolder(nullptr);
    Vyr::SetExitCode(0);
    Vyr::PreviousLogPath.clear();
    Vyr::SetLogArchiveClock(nullptr);
  }
  void TearDown() override {
    Vyr::DestroyAppWindow();
    Win32::ClearMessageQueue();
    Win32::SetClockSource({});
    Vyr::GetEntryHooks() = savedEntryHooks_;
    DiskUtils::SetRetrySleep(nullptr);
    Vyr::SetLogArchiveClock(nullptr);
    // With an error code a failed removal does not throw, so the base TearDown still runs.
    std::error_code ec;
    fs::remove_all(dir, ec);
    FreshRootTest::TearDown();
  }

  static Vyr::GraphicsSettings Windowed(int width = 640, int height = 480) {
    Vyr::GraphicsSettings s;
    s.width = width;
    s.height = height;
    s.windowTitle = "test";
    return s;
  }
  // Initialises the root with a window and lets the window's activation through.
  void OpenWindow(const Vyr::GraphicsSettings& settings = Windowed()) {
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_TRUE(root->VyrInit(settings));
    ASSERT_NE(Vyr::GetAppWindow(), nullptr);
    DispatchPending();
    ASSERT_TRUE(root->IsActive());
  }
  // Also handles messages that a window procedure posts while the loop runs.
  void DispatchPending() {
    Win32::MSG m;
    while (Win32::PeekMessage(&m, nullptr, 0, 0, Win32::PM_REMOVE)) {
      Win32::TranslateMessage(&m);
      Win32::DispatchMessage(&m);
    }
  }
  // Removes the messages without dispatching them, so no window procedure acts on them.
  std::vector<Win32::MSG> TakePending() {
    std::vector<Win32::MSG> out;
    Win32::MSG m;
    while (Win32::PeekMessage(&m, nullptr, 0, 0, Win32::PM_REMOVE)) out.push_back(m);
    return out;
  }
  std::string Path(const std::string& relative) const { return (dir / relative).string(); }
  void Write(const std::string& relative, const std::string& text) const {
    fs::path p = dir / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // A missing file reads as an empty string.
  std::string Read(const std::string& relative) const {
    std::ifstream in(dir / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir;
  SteppedClock clock;

 private:
  Vyr::EntryHooks savedEntryHooks_;
};

}  // namespace AppShellTest
