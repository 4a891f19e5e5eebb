#pragma once
// Runs the whole program (start-up, launcher, frame loop) in a forked child on the offscreen driver,
// with the program's own packages beside the built binary, and hands the parent the child's log. A
// watcher object in the root's update group drives the run and ends it with a posted quit; the log
// is how the child reports what it saw.
#include <cstdarg>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace VyrTest {

struct ProgramRun {
  // The program's folder: its working folder, holding the packages.
  std::filesystem::path data{};
  // User data, settings and the log live here (an empty folder); it is the runtime folder (lock files, lobby entries)
  // unless `environment` names another.
  std::filesystem::path scratch{};
  // The game version the settings recorded at the previous start; empty: this version (a
  // returning player). Another version is an update, after which the launcher menu shows the
  // changelog.
  std::string recordedVersion{};
  // Lines of the custom settings file ("name = \"value\""), none when empty.
  std::vector<std::string> customSettings{};
  // The settings record no game version at all: the game's first start with this user folder.
  bool firstStart = false;
  // The window's size as the settings record it ("WIDTHxHEIGHT").
  std::string resolution = "1280x720";
  // The platform user's account number: children running at once play as users of their own.
  std::string account = "3000000000";
  // More variables of the child's environment (name, value), e.g. the runtime folder (XDG_RUNTIME_DIR) of players that
  // meet in one lobby directory.
  std::vector<std::pair<std::string, std::string>> environment{};
  // Seconds after which a child that has not ended is stopped by its alarm; a road through many screens
  // on the software renderer of a loaded machine needs more than the default.
  unsigned alarmSeconds = 600;
  // The watcher looks only at the frames it reads back (RoadPlayer::Camera asks for each): the others
  // are stepped through undrawn, which spares the software renderer most of a road's frames.
  bool skipUnseenFrames = false;
  // What this run may miss beyond what every run may ("<kind> <name>", tests/support/allowed_missing.h):
  // for a run that takes files away on purpose.
  std::vector<std::string> alsoMissing{};
};

struct ProgramResult {
  bool exited = false;  // false: ended by a signal
  int exitCode = -1;
  int signal = 0;
  std::vector<std::string> lines;

  bool Contains(const std::string& text) const;
  // Lines holding `text`, in log order.
  std::vector<std::string> Matching(const std::string& text) const;
  // A watcher's reports under `tag` (see ReportTagged) that start with `start`, without the tag.
  std::vector<std::string> Reported(const std::string& tag, const std::string& start) const;
  // The watcher's stall reports, then the last `count` lines, for a failure message.
  std::string Tail(size_t count = 60) const;
  // What the run asked for and did not find, "<kind> <name>" each.
  std::vector<std::string> Missing() const;
};

// A log line written from any thread but the one that created the root starts with this tag.
inline constexpr const char* kWorkerTag = "[worker] ";
// A watcher that ends a run because what it waited for did not come says so in a line holding this
// mark, naming the step and what was on the screen; Tail() puts such lines first.
inline constexpr const char* kStallMark = "stalled: ";
// At its end a run lists what it asked for by name and did not find (Vyr::MissingResources), a line
// each: this tag, the kind and the name.
inline constexpr const char* kMissingTag = "Missing resource: ";

// Forks; the child runs the program with the watcher made by `makeWatcher` (after the child's root
// exists) in the root and exits with 0 when `finished` answers true after the frame loop, 4
// otherwise (2: the pre-start refused, 3: the root did not initialise). A run that hangs ends by the
// alarm after `alarmSeconds` (ten minutes unless the run says more).
ProgramResult RunProgramInChild(const ProgramRun& run, const std::function<Vyr::Object*()>& makeWatcher,
                                const std::function<bool(Vyr::Object* watcher)>& finished);

// A child started by StartProgramInChild, for several running at once.
struct StartedProgram {
  int pid = -1;  // -1: the fork failed
  std::filesystem::path log;
  std::vector<std::string> alsoMissing;  // the run's own
};
// Forks as RunProgramInChild does and returns at once.
StartedProgram StartProgramInChild(const ProgramRun& run, const std::function<Vyr::Object*()>& makeWatcher,
                                   const std::function<bool(Vyr::Object* watcher)>& finished);
// Waits for the child to end and reads its log. Anything the run missed that no run may miss fails the
// test, listed.
ProgramResult WaitForProgram(const StartedProgram& started);
// Whether the child has ended (a failed fork counts as ended); WaitForProgram still collects it.
bool HasEnded(const StartedProgram& started);

// A child whose command line holds `arguments` (e.g. "+connect_lobby" and a lobby id), as the program reads its own
// from the process: a new process of this test program that runs only the test `childTest`. That test takes the run
// from ChildRunFromEnvironment and ends its process with RunProgramHere. The run's data, scratch, account,
// resolution, custom settings, environment and frame skipping are handed over; the other fields keep
// their defaults.
StartedProgram StartProgramWithArguments(const ProgramRun& run, const std::string& childTest,
                                         const std::vector<std::string>& arguments);
// In a test started so: the run the parent described; none in any other process.
std::optional<ProgramRun> ChildRunFromEnvironment();
// Runs the program in this process as a forked child would and ends the process with its exit code.
[[noreturn]] void RunProgramHere(const ProgramRun& run, const std::function<Vyr::Object*()>& makeWatcher,
                                 const std::function<bool(Vyr::Object* watcher)>& finished);

// A watcher's report: one info line of the child's log starting with `tag`, for the parent to find.
void ReportTagged(const char* tag, const char* format, va_list args);

// The built program's folder, when it holds the start-up packages; empty otherwise.
std::filesystem::path ProgramFolderWithPackages(const std::string& binary);

// A program folder `into` with everything of `data` but the named files, linked entry by entry.
std::filesystem::path FolderWithout(const std::filesystem::path& data, const std::filesystem::path& into,
                                    const std::vector<std::string>& left);

}  // namespace VyrTest
