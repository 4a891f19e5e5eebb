#pragma once
// Our own analytics client: the calls the program makes of an analytics SDK (configuration,
// initialisation with a game key and a secret key, sessions, custom dimensions and design,
// progression, resource and error events, shut-down), answered locally. Nothing leaves the process:
// the client keeps what it is given for inspection, and the keys only as their lengths, so that no
// secret sits in the kept record. The client applies its own rules (an event before initialisation,
// or after shut-down, is refused) without telling the caller.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Analytics {

// A list entry as the client takes it: at most 64 characters and a terminating zero.
using Entry = std::array<char, 65>;
// The entries of the texts, each cut to 64 characters.
std::vector<Entry> MakeEntries(const std::vector<std::string>& texts);

enum ProgressionStatus : int32_t { PROGRESSION_START = 1, PROGRESSION_COMPLETE = 2, PROGRESSION_FAIL = 3 };
enum ResourceFlow : int32_t { FLOW_SOURCE = 1, FLOW_SINK = 2 };
enum ErrorSeverity : int32_t { SEVERITY_DEBUG = 1, SEVERITY_INFO = 2, SEVERITY_WARNING = 3, SEVERITY_ERROR = 4,
                               SEVERITY_CRITICAL = 5 };

// The client's limit on an error message, in characters.
constexpr size_t kMaxErrorMessage = 8192;

void EnableInfoLog(bool on);
void EnableVerboseLog(bool on);
void SetWritablePath(const std::string& path);
void SetEnabledEventSubmission(bool on);
void ConfigureBuild(const std::string& build);
void ConfigureAvailableCustomDimensions01(const std::vector<Entry>& values);
void ConfigureAvailableCustomDimensions02(const std::vector<Entry>& values);
void ConfigureAvailableCustomDimensions03(const std::vector<Entry>& values);
void ConfigureAvailableResourceCurrencies(const std::vector<Entry>& values);
void ConfigureAvailableResourceItemTypes(const std::vector<Entry>& values);
void Initialize(const std::string& gameKey, const std::string& secretKey);
void StartSession();
void EndSession();
void SetCustomDimension01(const std::string& value);
void SetCustomDimension02(const std::string& value);
void SetCustomDimension03(const std::string& value);
void AddDesignEvent(const std::string& id);
void AddDesignEvent(const std::string& id, double value);
void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                         const std::string& p3);
void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                         const std::string& p3, int32_t score);
void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                      const std::string& itemId);
void AddErrorEvent(ErrorSeverity severity, const std::string& message);
// Ends the session and stops the client.
void OnQuit();

// What the client was told, for the tests.
struct StandInState {
  bool infoLog = false;
  bool verboseLog = false;
  bool submission = false;
  std::string writablePath;
  std::string build;
  std::vector<std::string> dimensions01, dimensions02, dimensions03, currencies, itemTypes;
  bool initialised = false;
  size_t gameKeyLength = 0;
  size_t secretKeyLength = 0;
  bool sessionActive = false;
  std::string dimension01, dimension02, dimension03;
  // Every accepted event and session change as one line ("design id 1.000", "session start", ...).
  std::vector<std::string> calls;
  uint32_t refused = 0;
  uint32_t shutdowns = 0;
};
StandInState& StandIn();
void ResetStandIn();

}  // namespace Analytics
