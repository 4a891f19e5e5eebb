/*
 * Forwards play data to the analytics client, or writes it as readable lines to a log output,
 * behind one interface. Of the instances that drive the client, one holds the process-wide claim
 * and the others ignore their calls. Init configures the client and opens a session; adding an
 * event opens one again if none is running. An error record reaches the client as a single message
 * of bounded length, while the log variant writes it whole.
 */
#include "game/screens/services/game_analytics.h"

#include <ctime>

#include "engine/core/log_sink.h"
#include "game/screens/services/append_file_log_output.h"
#include "platform/analytics/analytics_client.h"

namespace {

// One client per process: the first GameAnalytics alive drives it.
bool g_clientClaimed = false;

// The client's lines go to the engine's log; they never hold a key.
void LogFromClient(int level, const char* line) {
  // Level 3 and up becomes an error, 2 a warning and the rest information. The line is an argument
  // of "%s", so a percent sign in it is not read as a format.
  Vyr::Log(level >= 3 ? Vyr::LOG_ERROR : level == 2 ? Vyr::LOG_WARNING : Vyr::LOG_INFO, "%s", line);
}

// With "%.3f" the longest float takes 44 characters, so the buffer holds any value a design event
// can carry.
std::string Formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

IGameAnalytics::ErrorEvent::ErrorEvent(ErrorSeverity severity_, const std::string& text) : severity(severity_) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "v%02x:", kDataVersion);
  message = prefix + text;
}

// ---- GameAnalytics ----

GameAnalytics::GameAnalytics(std::string gameKey, std::string secretKey, int32_t logMode)
    : gameKey_(std::move(gameKey)), secretKey_(std::move(secretKey)), logMode_(logMode) {
  // The choice is made only here: an instance built while another holds the claim keeps enabled_
  // false for life, even after the holder is destroyed.
  if (!g_clientClaimed) {
    g_clientClaimed = true;
    enabled_ = true;
    Analytics::SetLogFunction(&LogFromClient);
  }
}

GameAnalytics::~GameAnalytics() {
  if (!enabled_) return;
  // The log function is detached after OnQuit, so lines the client writes while quitting can still
  // reach the engine's log. Giving up the claim lets the next instance constructed take over the
  // client.
  Analytics::OnQuit();
  Analytics::SetLogFunction(nullptr);
  g_clientClaimed = false;
}

void GameAnalytics::Init(const Config& config) {
  if (!enabled_) return;
  if (logMode_ != LOG_NONE) {
    Analytics::EnableInfoLog(true);
    Analytics::SetWritablePath(kCacheFolder);
    Analytics::EnableVerboseLog(logMode_ == LOG_VERBOSE);
  }
  Analytics::SetEnabledEventSubmission(true);
  // The build and the permitted values go in before Initialize, since GameAnalytics takes them as
  // part of its setup. The session follows once the client is initialised.
  Analytics::ConfigureBuild(config.build);
  Analytics::ConfigureAvailableCustomDimensions01(Analytics::MakeEntries(config.dimensions01));
  Analytics::ConfigureAvailableCustomDimensions02(Analytics::MakeEntries(config.dimensions02));
  Analytics::ConfigureAvailableCustomDimensions03(Analytics::MakeEntries(config.dimensions03));
  Analytics::ConfigureAvailableResourceCurrencies(Analytics::MakeEntries(config.resourceCurrencies));
  Analytics::ConfigureAvailableResourceItemTypes(Analytics::MakeEntries(config.resourceItemTypes));
  Analytics::Initialize(gameKey_, secretKey_);
  StartSession();
}

void GameAnalytics::StartSession() {
  if (!enabled_) return;
  Analytics::StartSession();
  sessionStarted_ = true;
}

// On an enabled instance, an event added afterwards opens a new session through EnsureSession.
void GameAnalytics::EndSession() {
  if (enabled_) Analytics::EndSession();
  sessionStarted_ = false;
}

// Callers test enabled_ first: StartSession leaves the flag false on a disabled instance, so each
// event would log the warning again.
void GameAnalytics::EnsureSession() {
  if (sessionStarted_) return;
  Vyr::Log(Vyr::LOG_WARNING, "GameAnalytics:Log: session was not started");
  StartSession();
}

void GameAnalytics::SetCustomDimension01(const std::string& value) {
  if (enabled_) Analytics::SetCustomDimension01(value);
}
void GameAnalytics::SetCustomDimension02(const std::string& value) {
  if (enabled_) Analytics::SetCustomDimension02(value);
}
void GameAnalytics::SetCustomDimension03(const std::string& value) {
  if (enabled_) Analytics::SetCustomDimension03(value);
}

void GameAnalytics::AddDesignEvent(DesignEvent event) {
  if (!enabled_) return;
  EnsureSession();
  // hasValue decides, not the number, so a measured 0 is still sent as a value.
  if (event.hasValue)
    Analytics::AddDesignEvent(event.id, static_cast<double>(event.value));
  else
    Analytics::AddDesignEvent(event.id);
}

void GameAnalytics::AddProgressionEvent(ProgressionEvent event) {
  if (!enabled_) return;
  EnsureSession();
  // A status other than Complete or Fail is sent as a start.
  Analytics::ProgressionStatus status = event.status == Complete ? Analytics::PROGRESSION_COMPLETE
                                        : event.status == Fail   ? Analytics::PROGRESSION_FAIL
                                                                 : Analytics::PROGRESSION_START;
  if (event.hasScore)
    Analytics::AddProgressionEvent(status, event.progression01, event.progression02, event.progression03, event.score);
  else
    Analytics::AddProgressionEvent(status, event.progression01, event.progression02, event.progression03);
}

void GameAnalytics::AddResourceEvent(ResourceEvent event) {
  if (!enabled_) return;
  EnsureSession();
  Analytics::AddResourceEvent(event.flow == Sink ? Analytics::FLOW_SINK : Analytics::FLOW_SOURCE, event.currency,
                              event.amount, event.itemType, event.itemId);
}

// Joins the message and its lines with line breaks. budget is the room left below limit, which is
// one short of the client's maximum: the line break before a cut line is not charged, so the
// result can reach that maximum but not pass it.
std::string GameAnalytics::AssembleErrorMessage(const ErrorEvent& event) {
  std::string text = event.message;
  const long limit = static_cast<long>(Analytics::kMaxErrorMessage) - 1;
  // A message already at the limit is cut there: the client refuses anything longer.
  if (static_cast<long>(text.size()) > limit) text.resize(static_cast<size_t>(limit));
  long budget = limit - static_cast<long>(text.size());
  for (const std::string& line : event.lines) {
    text += '\n';
    const long length = static_cast<long>(line.size());
    // With a budget of 10, a line of 9 fits and leaves 0, while a line of 10 becomes its first 6
    // characters and " ...". Below 4 the marker has no room, so only the line break stays.
    if (length >= budget) {
      if (budget >= 4) text += line.substr(0, static_cast<size_t>(budget - 4)) + " ...";
      break;
    }
    text += line;
    budget -= length + 1;
  }
  return text;
}

void GameAnalytics::AddErrorEvent(ErrorEvent event) {
  if (!enabled_) return;
  EnsureSession();
  // Debug, and any value outside the enum, keeps this default.
  Analytics::ErrorSeverity severity = Analytics::SEVERITY_DEBUG;
  switch (event.severity) {
    case Info: severity = Analytics::SEVERITY_INFO; break;
    case Warning: severity = Analytics::SEVERITY_WARNING; break;
    case Error: severity = Analytics::SEVERITY_ERROR; break;
    case Critical: severity = Analytics::SEVERITY_CRITICAL; break;
    default: break;
  }
  Analytics::AddErrorEvent(severity, AssembleErrorMessage(event));
}

// ---- DebugGameAnalytics ----

DebugGameAnalytics::DebugGameAnalytics(AppendFileLogOutput* output) : output_(output) { Write("Created"); }

DebugGameAnalytics::~DebugGameAnalytics() = default;

// Without an output the line is dropped, so the other methods need no check of their own.
void DebugGameAnalytics::Write(const std::string& line) {
  if (output_) output_->Write(line.c_str());
}

// The configuration leaves no line in the log.
void DebugGameAnalytics::Init(const Config&) {}

void DebugGameAnalytics::SetCustomDimension01(const std::string& value) { Write("Set Active Dimension01: " + value); }
void DebugGameAnalytics::SetCustomDimension02(const std::string& value) { Write("Set Active Dimension02: " + value); }
void DebugGameAnalytics::SetCustomDimension03(const std::string& value) { Write("Set Active Dimension03: " + value); }

void DebugGameAnalytics::AddDesignEvent(DesignEvent event) {
  std::string line = "custom event: " + event.id;
  if (event.hasValue) line += " (" + Formatted("%.3f", event.value) + ")";
  Write(line);
}

void DebugGameAnalytics::AddProgressionEvent(ProgressionEvent event) {
  // An unknown status shows as empty brackets here, whereas GameAnalytics sends it as a start.
  const char* status = event.status == Start ? "start" : event.status == Complete ? "complete"
                     : event.status == Fail  ? "fail"
                                             : "";
  std::string line = std::string("progress event (") + status + "): " + event.progression01 + "/" +
                     event.progression02 + "/" + event.progression03;
  if (event.hasScore) line += " (" + std::to_string(event.score) + ")";
  Write(line);
}

void DebugGameAnalytics::AddErrorEvent(ErrorEvent event) {
  static const char* const kSeverities[] = {"dbg", "inf", "wrn", "err", "cri"};
  // The range test keeps a value outside the enum from indexing past the table.
  const char* severity = event.severity >= Debug && event.severity <= Critical ? kSeverities[event.severity] : "?" "??";
  std::string line = std::string("error event (") + severity + "): " + event.message;
  // Extra lines are written in full, without the length limit of AssembleErrorMessage, so one
  // record can span several lines of the log.
  for (const std::string& extra : event.lines) line += "\n" + extra;
  Write(line);
}

// Only the fact of the event is recorded, not its flow, currency, amount or item.
void DebugGameAnalytics::AddResourceEvent(ResourceEvent) { Write("resource event"); }
// No session state is kept here: events are written whether or not a session was started.
void DebugGameAnalytics::StartSession() { Write("Session started"); }
void DebugGameAnalytics::EndSession() { Write("Session ended"); }
