/*
 * Takes the process from the engine's two entry hooks to the launcher's start-up sequence. The
 * first hook sets up crash handling, starts the online platform and, if that works, prepares the
 * log folder, pad source and Discord. The second either imports a translation and ends, or writes
 * the log header, takes the single-instance lock and runs the start-up. The platform has to be
 * started first, because the account number it supplies goes into both the data folder and the
 * lock name.
 */
#include "launcher/app/game_entry.h"

#include <cstdio>
#include <ctime>
#include <thread>

#include "engine/app/entry_hooks.h"
#include "engine/app/program_entry.h"
#include "engine/app/x_input_source.h"
#include "engine/storage/crash_notifier.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"
#include "launcher/app/device_edges.h"
#include "launcher/app/single_instance.h"
#include "launcher/app/startup_config.h"
#include "launcher/app/startup_logic.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/translation_importer.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/version.h"

namespace OrvEntry {

// The scan does not stop at a match, so the flag may stand before or after the file and a later
// file replaces an earlier one: "a.csv -all_files b.csv" gives b.csv with the flag set.
TranslationArgs ScanTranslationArgs(const std::vector<std::string>& args) {
  TranslationArgs result;
  for (const std::string& arg : args) {
    if (OrvTranslationImporter::IsCsvFile(arg)) result.path = arg;
    if (arg == kAllFilesArg) result.allFiles = true;
  }
  return result;
}

MutexTiming& GetMutexTiming() {
  static MutexTiming timing;
  return timing;
}

std::string BuildUserDataFolder() {
  OrvOnlinePlatform* online = OrvDevices::Online();
  std::optional<uint32_t> account = online ? online->AccountId() : std::nullopt;
  if (!account) return Vyr::MakeSaveDirectory(kSaveFolderName, "");
  char number[16];
  // The largest account number, 4294967295, has ten digits, so it fits the 16 bytes with its
  // terminator.
  std::snprintf(number, sizeof number, "%u", *account);
  return Vyr::MakeSaveDirectory(kSaveFolderName, "", number);
}

}  // namespace OrvEntry

// A plain function, so that its address can be stored in the engine's hook.
void GamePreInit(bool& quit) { OrvEntry::PreInitialise(quit); }

void OrvEntry::PreInitialise(bool& quit) {
  Vyr::VyrCrashNotifier::Get()->Init(OrvEntry::kCrashNotifierName, OrvVersion::GetVersionString());
  Vyr::InstallCrashHandler(true, true);
  // Only the file's presence counts; its content is not read. When it opens, the platform dump
  // hook is removed, while the crash handler installed above stays.
  if (std::FILE* noDumps = std::fopen(OrvEntry::kNoDumpsFile, "r")) {
    std::fclose(noDumps);
    Vyr::SetCrashDumpHook(nullptr);
  } else {
    Vyr::SetCrashDumpHook(&SendSteamCrash);
  }

  Vyr::Log(Vyr::LOG_INFO, "Attempting Steam API init");
  OrvOnlinePlatform* online = OrvDevices::Online();
  // A missing platform binding counts as a failed start. Leaving here means no data folder, pad
  // source or Discord session is set up, and the caller learns of it through quit.
  if (!online || !online->Start()) {
    Vyr::Log(Vyr::LOG_INFO, "Returning from program, steam api init failed");
    quit = true;
    return;
  }

  // Must follow Start: the account number comes from the Steam user, and without one the folder
  // would be made without the number.
  std::string folder = OrvEntry::BuildUserDataFolder();
  Vyr::SetLogFolder(folder.c_str());
  online->SetRichPresenceStatus(1);
  online->InitMultiplayer();

  auto* xinput = new Vyr::XInputSource("xinput");
  xinput->Attach();
  Vyr::Root::Get()->InsertObject(xinput, Vyr::Root::INPUT_SOURCES, 1);

  const OrvStartupConfig& config = GetOrvStartupConfig();
  online->InitDiscord(config.discordApplicationId, config.steamAppNumber);
  quit = false;
}

void WriteLogHeader() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char started[32];
  // This format yields 19 characters, such as "2001-02-03 04:05:06", well within the 32 bytes.
  std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S", &local);
  Vyr::Log(Vyr::LOG_INFO, "Started - %s", started);
  Vyr::Log(Vyr::LOG_INFO, "Game version: %s", OrvVersion::GetVersionString().c_str());
  Vyr::Log(Vyr::LOG_INFO, "Orv git hash: %s", OrvVersion::GetLauncherGitHash().c_str());
  Vyr::Log(Vyr::LOG_INFO, "VYR git hash: %s", OrvVersion::GetFrameworkGitHash().c_str());
}

std::string OrvEntry::SingleInstanceLockName() {
  // Two players of one machine are two platform accounts: each runs one copy of its own.
  OrvOnlinePlatform* online = OrvDevices::Online();
  const std::optional<uint32_t> account = online ? online->AccountId() : std::nullopt;
  // Account 1234 gives "Global\Orvenhall_Launcher_Running_1234"; with no account the suffix is
  // left off, and such copies share one lock.
  std::string name = "Global\\";
  name += kMutexName;
  if (account) name += "_" + std::to_string(*account);
  return name;
}

void OrvEntry::ShowOtherInstanceRunning() {
  OrvOnlinePlatform* online = OrvDevices::Online();
  const std::optional<uint32_t> account = online ? online->AccountId() : std::nullopt;
  std::string text = "Duskvane is already running for this player";
  if (account) text += " (platform account " + std::to_string(*account) + ")";
  text +=
      ". Close that copy first. A second player on this machine starts the game as a platform user of their own "
      "(VYR_STEAM_ACCOUNT).";
  OrvUtils::ShowMessageBox("Duskvane", text, 0, 2);
}

bool AcquireSingleInstanceMutex() {
  OrvEntry::MutexTiming& timing = OrvEntry::GetMutexTiming();
  int budget = timing.budgetMs;
  // A step of 0 or less becomes 1, because the budget would otherwise never shrink and the loop
  // might not end.
  const int step = timing.stepMs > 0 ? timing.stepMs : 1;
  const std::string name = OrvEntry::SingleInstanceLockName();
  // The first try comes before the budget is looked at, so even a budget of 0 gets one attempt.
  // With 10000 and 250 there are up to 40 tries, each failure followed by a wait, about ten
  // seconds in all. This gives a copy that is just closing time to let go of the lock.
  do {
    int error = OrvSingleInstance::Acquire(name);
    if (error == OrvSingleInstance::kOk) return true;
    // The error only chooses the log text; each kind is retried alike.
    switch (error) {
      case OrvSingleInstance::kAlreadyExists:
        Vyr::Log(Vyr::LOG_ERROR, "System mutex already exists (%d).", error);
        break;
      case OrvSingleInstance::kAccessDenied:
        Vyr::Log(Vyr::LOG_ERROR, "System mutex - access denied (%d).", error);
        break;
      case OrvSingleInstance::kInvalidHandle:
        Vyr::Log(Vyr::LOG_ERROR, "System mutex - invalid handle (%d).", error);
        break;
      default:
        Vyr::Log(Vyr::LOG_ERROR, "System mutex - unknown error (%d).", error);
        break;
    }
    if (timing.sleep)
      timing.sleep(step);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(step));
    // The budget counts the requested waits, not measured time, so slow attempts lengthen the
    // total.
    budget -= step;
  } while (budget >= step);
  return false;
}

void GameMain() {
  OrvEntry::TranslationArgs translation = OrvEntry::ScanTranslationArgs(Vyr::GetCommandLineArgs());
  // Decided before the lock is asked for, so an import can run beside a running game.
  if (!translation.path.empty()) {
    // The whole run is the import; the root stays uninitialised, so the process ends with 0.
    OrvTranslationImporter::Import(translation.path, translation.allFiles);
    return;
  }
  WriteLogHeader();
  if (AcquireSingleInstanceMutex()) {
    Vyr::Root::Get()->SetPauseWhenInactive(false);
    OrvStartupLogic::Run(-1);
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "Cannot start: other instance is running");
    OrvEntry::ShowOtherInstanceRunning();
    // The process then ends with 999, which tells a caller this refusal from an ordinary end with
    // 0.
    Vyr::SetExitCode(OrvEntry::kOtherInstanceExitCode);
  }
}

bool SendSteamCrash(Vyr::ExceptionPointers* pointers) {
  Vyr::Log(Vyr::LOG_ERROR, "Sending Steam crash");
  OrvSettings* settings = OrvSettings::Instance();
  const std::string& language = settings->GetMainLanguage();
  std::string comment = OrvVersion::GetVersionString() + " " + language + " " + language + " " + settings->GetUserId();
  // A null pointer block is allowed and reports code 0.
  uint32_t code = pointers ? static_cast<uint32_t>(pointers->signal) : 0;
  // Without the platform's dump writer the local report must still be written.
  OrvOnlinePlatform* online = OrvDevices::Online();
  // The result passes on whether the platform kept the dump; false, also given with no platform
  // bound, leaves the report to the local writer.
  return online && online->WriteMiniDump(comment, code, pointers, OrvVersion::GetBuildId());
}

// Only stores the two addresses; nothing runs until the engine calls them, so binding must come
// before the engine reaches its entry hooks.
void OrvEntry::BindEntryEdges() {
  Vyr::EntryHooks& entry = Vyr::GetEntryHooks();
  entry.PreInit = &GamePreInit;
  entry.Main = &GameMain;
}
