/*
 * Starts the complete program in a child process and turns its exit status and log file into a
 * result the parent test can query. There are two ways in: a plain fork that goes straight into
 * RunChild, or a fork followed by execv, where the run travels through environment variables and
 * the re-executed test rebuilds it before entering RunChild. Both ways write run_log.txt in the
 * scratch folder, which is the channel for the child's text, while the exit code carries the
 * verdict. The parent starts a child, may poll it without collecting it, then waits once and reads
 * the log after the child is gone. Children running at the same time therefore need scratch
 * folders of their own.
 */
#include "tests/launcher/app/program_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "engine/app/app_window.h"
#include "engine/app/program_entry.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/root.h"
#include "launcher/app/game_entry.h"
#include "launcher/app/wiring.h"
#include "launcher/core/mod_config.h"
#include "launcher/core/settings_folder.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/version.h"
#include "platform/d3d9/d3d9.h"
#include "tests/support/allowed_missing.h"

namespace VyrTest {
namespace {

namespace fs = std::filesystem;

// The log file, with the lines of other threads tagged so the parent can tell who did what.
class ThreadTaggedLogOutput : public Vyr::FileLogOutput {
 public:
  // The constructing thread counts as the main one, so this must be created on the thread that
  // goes on to run the program, as RunChild does.
  explicit ThreadTaggedLogOutput(const std::string& path)
      : Vyr::FileLogOutput(path), mainThread_(std::this_thread::get_id()) {}
  void Write(const char* line) override {
    if (std::this_thread::get_id() == mainThread_) {
      FileLogOutput::Write(line);
      return;
    }
    // The tag goes in once per call, in front of the whole text.
    FileLogOutput::Write((std::string(kWorkerTag) + line).c_str());
  }

 private:
  std::thread::id mainThread_;
};

int RunChild(const ProgramRun& run, const fs::path& logPath, const std::function<Vyr::Object*()>& makeWatcher,
             const std::function<bool(Vyr::Object*)>& finished) {
  // Set in the child, because fork does not pass pending alarms on. SIGALRM's default action kills
  // the process, which the parent sees as a signal and not as an exit code.
  alarm(run.alarmSeconds);  // a run that never ends must not hang the suite
  setenv("VYR_USER_DATA_DIR", (run.scratch / "user").c_str(), 1);
  // The copy starts as a player would: its lock and lobby entries in its runtime folder, the scratch folder unless the
  // run shares one between its children (as two players of one machine share theirs).
  unsetenv("VYR_LOCK_DIR");
  setenv("XDG_RUNTIME_DIR", run.scratch.c_str(), 1);
  // The settings the program reads and writes live in the user's settings folder.
  setenv("VYR_CONFIG_DIR", run.scratch.c_str(), 1);
  setenv("VYR_STEAM_ACCOUNT", run.account.c_str(), 1);
  // Applied after the defaults above, so a run's own entry wins: an XDG_RUNTIME_DIR given here
  // replaces the scratch folder set before.
  for (const auto& [name, value] : run.environment) setenv(name.c_str(), value.c_str(), 1);
  OrvSettingsFolder::Set("");
  fs::current_path(run.data);
  d3d9::SkipUnseenFrames(run.skipUnseenFrames);
  Vyr::MissingResources::Clear();

  // A forked child inherits the parent's memory, including any root that existed there; dropping
  // it makes the next Get build one that belongs to this run.
  Vyr::Singleton<Vyr::Root>::DestroyCurrent();
  Vyr::Root* root = Vyr::Root::Get();
  root->SetEchoToStdErr(false);
  root->InsertObject(new ThreadTaggedLogOutput(logPath.string()));

  // A returning player: no language window stands between the loader and the menu.
  const std::string version = run.recordedVersion.empty() ? OrvVersion::GetVersionString() : run.recordedVersion;
  // firstStart wins over recordedVersion: the element is left out entirely, even when a version
  // was given.
  const std::string compilation = run.firstStart ? std::string() : "<Compilation val=\"" + version + "\" />";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the program starts.
  std::ofstream(run.scratch / OrvSettings::kFileName)
      << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Orvenhall>\n<global><ScreenResolution val=\""
      << run.resolution << "\" /><Fullscreen val=\"0\" /><MainLanguage val=\"en\" /><OSLanguageSeen val=\"1\" />"
      << compilation << "</global></Orvenhall>\n";
  if (!run.customSettings.empty()) {
    std::ofstream custom(run.scratch / OrvModConfig::kFileName);
    for (const std::string& line : run.customSettings) custom << line << "\n";
  }
  // Made only now because a watcher may rely on the new root. The strong reference keeps it alive
  // beyond the frame loop, so `finished` can still question it.
  Vyr::StrongRef<Vyr::Object> watcher(makeWatcher());
  root->InsertObject(watcher.Get());

  // The launcher's edges, as the program's main binds them before the engine starts (the test main
  // bound the engine's).
  OrvWiring::Bind();
  bool quit = false;
  GamePreInit(quit);
  if (quit) return 2;
  // The engine runner makes the program's folder the working folder before the main entry.
  fs::current_path(run.data);
  Vyr::SetLogFolder(nullptr);
  GameMain();
  if (!root->IsInitialised()) return 3;
  Vyr::RunFrameLoop();
  // Listed after the loop, when the run can ask for nothing more in it, and before the root that
  // holds the log output is deleted.
  for (const Vyr::MissingResources::Entry& entry : Vyr::MissingResources::List())
    Vyr::Log(Vyr::LOG_INFO, "%s%s %s", kMissingTag, entry.kind.c_str(), entry.name.c_str());
  const bool done = finished(watcher.Get());
  // Our reference is given up before the root goes, and after the verdict has been taken from the
  // watcher.
  watcher.Reset();
  Vyr::Root::Get()->DeleteThis();
  return done ? 0 : 4;
}

}  // namespace

bool ProgramResult::Contains(const std::string& text) const { return !Matching(text).empty(); }

// A plain substring search anywhere in the line, so lines with a worker tag in front match too; an
// empty `text` matches every line.
std::vector<std::string> ProgramResult::Matching(const std::string& text) const {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

std::vector<std::string> ProgramResult::Reported(const std::string& tag, const std::string& start) const {
  std::vector<std::string> found;
  // Cuts after the first occurrence of the tag, dropping whatever precedes it. With tag "T: " and
  // start "step", the line "[worker] T: step 3" gives "step 3".
  for (const std::string& line : Matching(tag + start)) found.push_back(line.substr(line.find(tag) + tag.size()));
  return found;
}

std::vector<std::string> ProgramResult::Missing() const {
  std::vector<std::string> missing;
  for (const std::string& line : Matching(kMissingTag))
    missing.push_back(line.substr(line.find(kMissingTag) + std::strlen(kMissingTag)));
  return missing;
}

std::string ProgramResult::Tail(size_t count) const {
  std::string text;
  for (const std::string& line : Matching(kStallMark)) text += "the run stalled: " + line + "\n";
  // The comparison guards the unsigned subtraction: 100 lines with a count of 60 start at index
  // 40, while 20 lines start at 0 instead of wrapping round.
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) text += lines[i] + "\n";
  return text;
}

ProgramResult RunProgramInChild(const ProgramRun& run, const std::function<Vyr::Object*()>& makeWatcher,
                                const std::function<bool(Vyr::Object*)>& finished) {
  return WaitForProgram(StartProgramInChild(run, makeWatcher, finished));
}

StartedProgram StartProgramInChild(const ProgramRun& run, const std::function<Vyr::Object*()>& makeWatcher,
                                   const std::function<bool(Vyr::Object*)>& finished) {
  StartedProgram started;
  started.log = run.scratch / "run_log.txt";
  started.alsoMissing = run.alsoMissing;
  const pid_t pid = fork();
  // _exit skips the exit handlers and stdio buffers copied from the parent, so the child neither
  // runs the test program's teardown nor prints its pending output twice.
  if (pid == 0) _exit(RunChild(run, started.log, makeWatcher, finished));
  started.pid = pid;
  return started;
}

bool HasEnded(const StartedProgram& started) {
  if (started.pid < 0) return true;
  siginfo_t info{};
  // WNOWAIT leaves the child collectable for WaitForProgram. While it still runs, waitid returns 0
  // and si_pid stays 0, hence the zeroed `info`; an error, such as a child already collected,
  // counts as ended.
  return waitid(P_PID, static_cast<id_t>(started.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid == started.pid;
}

ProgramResult WaitForProgram(const StartedProgram& started) {
  const fs::path& logPath = started.log;
  const pid_t pid = started.pid;
  ProgramResult result;
  int status = 0;
  // A failed fork or wait gives the default result: not exited, code -1, no lines. Collecting
  // removes the child, so a second call for the same one also ends here.
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return result;
  result.exited = WIFEXITED(status);
  if (result.exited) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  std::ifstream in(logPath);
  for (std::string line; std::getline(in, line);) result.lines.push_back(line);
  // ADD_FAILURE does not stop the test, so each unexpected entry is listed and the caller still
  // gets the result. Entries of alsoMissing must equal the whole "<kind> <name>" text.
  for (const std::string& missing : result.Missing())
    if (!IsAllowedMissing(missing) && std::find(started.alsoMissing.begin(), started.alsoMissing.end(), missing) ==
                                          started.alsoMissing.end())
      ADD_FAILURE() << "the run asked for what the content lacks: " << missing << " (" << logPath.string() << ")";
  return result;
}

namespace {
// These names are the contract between StartProgramWithArguments, which sets them, and
// ChildRunFromEnvironment, which reads them; a field added to one side needs the other.
constexpr const char* kChildData = "VYR_CHILD_RUN_DATA";
constexpr const char* kChildScratch = "VYR_CHILD_RUN_SCRATCH";
constexpr const char* kChildAccount = "VYR_CHILD_RUN_ACCOUNT";
constexpr const char* kChildResolution = "VYR_CHILD_RUN_RESOLUTION";
constexpr const char* kChildSettings = "VYR_CHILD_RUN_SETTINGS";
constexpr const char* kChildSkipsUnseenFrames = "VYR_CHILD_RUN_SKIPS_UNSEEN_FRAMES";
// The names of the run's own environment variables, one a line: their values are in the environment too.
constexpr const char* kChildEnvironment = "VYR_CHILD_RUN_ENVIRONMENT";
}  // namespace

StartedProgram StartProgramWithArguments(const ProgramRun& run, const std::string& childTest,
                                         const std::vector<std::string>& arguments) {
  StartedProgram started;
  started.log = run.scratch / "run_log.txt";
  started.alsoMissing = run.alsoMissing;
  std::string settings;
  // Each line needs its closing newline, since the reader only accepts terminated lines: "a = 1"
  // and "b = 2" travel as "a = 1\nb = 2\n".
  for (const std::string& line : run.customSettings) settings += line + "\n";
  std::vector<std::string> words{"/proc/self/exe", "--gtest_filter=" + childTest};
  words.insert(words.end(), arguments.begin(), arguments.end());
  const pid_t pid = fork();
  if (pid == 0) {
    setenv(kChildData, run.data.c_str(), 1);
    setenv(kChildScratch, run.scratch.c_str(), 1);
    setenv(kChildAccount, run.account.c_str(), 1);
    setenv(kChildResolution, run.resolution.c_str(), 1);
    setenv(kChildSettings, settings.c_str(), 1);
    setenv(kChildSkipsUnseenFrames, run.skipUnseenFrames ? "1" : "0", 1);
    std::string names;
    for (const auto& [name, value] : run.environment) {
      setenv(name.c_str(), value.c_str(), 1);
      names += name + "\n";
    }
    setenv(kChildEnvironment, names.c_str(), 1);
    std::vector<char*> argv;
    // The pointers refer into `words`, which must stay unchanged until execv has copied the
    // strings; the null pointer after them ends the list.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    // Reached only when execv fails, as success replaces the process. Code 5 is distinct from
    // those RunChild returns.
    _exit(5);
  }
  started.pid = pid;
  return started;
}

std::optional<ProgramRun> ChildRunFromEnvironment() {
  const char* data = std::getenv(kChildData);
  const char* scratch = std::getenv(kChildScratch);
  // Data and scratch together mark a process as such a child; the other variables are optional and
  // leave the field's default when unset.
  if (!data || !scratch) return std::nullopt;
  ProgramRun run;
  run.data = data;
  run.scratch = scratch;
  if (const char* account = std::getenv(kChildAccount)) run.account = account;
  if (const char* resolution = std::getenv(kChildResolution)) run.resolution = resolution;
  if (const char* skips = std::getenv(kChildSkipsUnseenFrames)) run.skipUnseenFrames = std::string(skips) == "1";
  auto lines = [](const char* text) {
    std::vector<std::string> found;
    const std::string all = text ? text : "";
    // Takes the text between newlines: "a\nb\n" gives "a" and "b". Anything after the last newline
    // is dropped, and a null or empty text gives no lines.
    for (size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
      found.push_back(all.substr(start, end - start));
    return found;
  };
  run.customSettings = lines(std::getenv(kChildSettings));
  for (const std::string& name : lines(std::getenv(kChildEnvironment)))
    if (const char* value = std::getenv(name.c_str())) run.environment.emplace_back(name, value);
  return run;
}

void RunProgramHere(const ProgramRun& run, const std::function<Vyr::Object*()>& makeWatcher,
                    const std::function<bool(Vyr::Object*)>& finished) {
  // The log name must match the one StartProgramWithArguments put into its StartedProgram, or the
  // parent would read no log.
  _exit(RunChild(run, run.scratch / "run_log.txt", makeWatcher, finished));
}

fs::path ProgramFolderWithPackages(const std::string& binary) {
  const fs::path data = fs::path(binary).parent_path();
  // Either form will do, the packed file or the unpacked folder; with neither, the empty path
  // tells the caller there is nothing to run.
  if (!fs::exists(data / "launcher.pac") && !fs::is_directory(data / "launcher")) return {};
  return data;
}

fs::path FolderWithout(const fs::path& data, const fs::path& into, const std::vector<std::string>& left) {
  fs::create_directories(into);
  for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    // Only names directly inside `data` are compared, so a file deeper in a subfolder cannot be
    // left out this way.
    if (std::find(left.begin(), left.end(), name) != left.end()) continue;
    // The folder is linked as a whole, so writing through the link changes the original. A name
    // already present in `into` makes the call throw.
    if (entry.is_directory()) fs::create_directory_symlink(entry.path(), into / name);
    else fs::create_symlink(entry.path(), into / name);
  }
  return into;
}

void ReportTagged(const char* tag, const char* format, va_list args) {
  char text[2048];
  // Longer reports are cut to 2047 characters plus the terminator.
  std::vsnprintf(text, sizeof(text), format, args);
  // The finished text is passed as an argument, not as the format, so a percent sign in it is
  // logged as it stands.
  Vyr::Log(Vyr::LOG_INFO, "%s%s", tag, text);
}

}  // namespace VyrTest
