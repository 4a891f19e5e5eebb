#pragma once
// Our own analytics client: the calls the program makes of an analytics SDK (configuration,
// initialisation with a game key and a secret key, sessions, custom dimensions and design,
// progression, resource and error events, shut-down). Accepted events are kept in a SQLite store in
// the writable folder ("gameanalytics_cache" unless told otherwise) and a worker thread posts them,
// oldest first, in zlib-compressed batches with libcurl to the collector address of the settings.
// Each batch is signed with the secret key (an HMAC-SHA256 of the body, in the "Authorization"
// header); the secret key itself is kept in memory only, never in the store, a log line or a body.
// Without an address nothing is kept or sent. A batch the collector does not answer stays in the
// store for a later try, also after the next start; a batch it refuses (4xx) is dropped. The store
// keeps at most a fixed number of events: the oldest go first. The client applies its own rules (an
// event before initialisation or after shut-down is refused) without telling the caller.
#include <array>
#include <cstdint>
#include <functional>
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
// The writable folder used when none is set.
constexpr const char* kDefaultWritablePath = "gameanalytics_cache";
// The store's file inside the writable folder.
constexpr const char* kStoreFileName = "events.sqlite";

// How the client reaches its collector. Read at initialisation.
struct ClientSettings {
  // The collector's base address (http or https); batches go to <address>/v2/<game key>/events.
  // Empty: nothing is kept or sent.
  std::string collectorAddress;
  // Events kept at most; beyond it the oldest are dropped.
  size_t maxStoredEvents = 10000;
  // Events per batch.
  size_t batchSize = 100;
  // Seconds between two submissions while events arrive.
  double submitInterval = 20.0;
  // Seconds a batch may take.
  long requestTimeout = 20;
  // The clock of the submissions, in seconds; unset: a monotonic clock.
  std::function<double()> clock;
};
ClientSettings& Settings();

// Receives the client's log lines: level 1 information, 2 warning, 3 error.
using LogFunction = void (*)(int level, const char* line);
void SetLogFunction(LogFunction fn);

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
// Opens the store and starts the worker, which sends at once what an earlier run left.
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
// Asks the worker to send what the store holds now.
void Submit();
// Waits until the worker has nothing left to do (or the time is up); false on the limit.
bool WaitForIdle(int milliseconds);
// Ends the session, makes one last submission (bounded by the request timeout) and stops the client.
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
// Stops a running client and forgets what it was told (the store on disk stays).
void ResetStandIn();
// Events waiting in the store; 0 while no store is open.
size_t StoredEventCount();
// Batches the collector accepted since initialisation, and the events they carried.
struct SentCounts {
  uint32_t batches = 0;
  uint32_t events = 0;
};
SentCounts Sent();

// The HMAC-SHA256 of the data with the key, in base64: the signature a batch carries.
std::string Signature(const std::string& key, const std::string& data);

}  // namespace Analytics
