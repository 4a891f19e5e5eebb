#pragma once
// The game's two entries into the engine's start of the process, bound to the engine's entry edges,
// and the small routines they use.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/crash_handler.h"

// OrvEntry::PreInitialise.
void GamePreInit(bool& quit);
// A translation import when the arguments name a CSV file; otherwise the log header, the
// single-instance check and the start-up sequence.
void GameMain();
void WriteLogHeader();
// Tries to take the single-instance lock for the wait budget; true when this process holds it.
bool AcquireSingleInstanceMutex();
// The crash-dump hook: a minidump through the platform with a comment naming the build.
bool SendSteamCrash(Vyr::ExceptionPointers* pointers);

namespace OrvEntry {

// Binds the engine's entry edges to GamePreInit and GameMain.
void BindEntryEdges();

constexpr const char* kCrashNotifierName = "DuskvaneCrashNotifier";
constexpr const char* kNoDumpsFile = "nodumps.txt";
constexpr const char* kSaveFolderName = "Orv_Duskvane";
constexpr const char* kMutexName = "Orvenhall_Launcher_Running";
constexpr int32_t kOtherInstanceExitCode = 999;
constexpr const char* kAllFilesArg = "-all_files";

// The translation file (the last argument the importer accepts as a CSV file, empty when none)
// and the all-files flag.
struct TranslationArgs {
  std::string path;
  bool allFiles = false;
};
TranslationArgs ScanTranslationArgs(const std::vector<std::string>& args);

// The wait budget and step of the single-instance check; tests shorten them.
struct MutexTiming {
  int budgetMs = 10000;
  int stepMs = 250;
  std::function<void(int ms)> sleep;  // null: the thread sleeps
};
MutexTiming& GetMutexTiming();

// The single-instance lock's name: one per platform account when the platform knows it, so that two
// players of one machine (two accounts) each run a copy.
std::string SingleInstanceLockName();
// Tells the player, in a system message box, why this copy does not start.
void ShowOtherInstanceRunning();

// The user data folder: the save folder, with the account number ("%u") below it when known.
std::string BuildUserDataFolder();

// Crash handling, the online platform, the user data folder, the pad source and Discord, through
// the edges as they are bound. Sets `quit` when the platform does not start.
void PreInitialise(bool& quit);

}  // namespace OrvEntry
