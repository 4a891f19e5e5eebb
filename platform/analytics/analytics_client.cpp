#include "platform/analytics/analytics_client.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Analytics {

namespace {

std::vector<std::string> Texts(const std::vector<Entry>& entries) {
  std::vector<std::string> texts;
  for (const Entry& entry : entries) texts.emplace_back(entry.data(), strnlen(entry.data(), entry.size()));
  return texts;
}

// Events are accepted only between initialisation and shut-down.
bool Accept() {
  if (StandIn().initialised) return true;
  ++StandIn().refused;
  return false;
}

void Record(const std::string& line) { StandIn().calls.push_back(line); }

std::string Number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

}  // namespace

StandInState& StandIn() {
  static StandInState state;
  return state;
}

void ResetStandIn() { StandIn() = StandInState{}; }

std::vector<Entry> MakeEntries(const std::vector<std::string>& texts) {
  std::vector<Entry> entries;
  for (const std::string& text : texts) {
    Entry entry{};
    text.copy(entry.data(), std::min(text.size(), entry.size() - 1));
    entries.push_back(entry);
  }
  return entries;
}

void EnableInfoLog(bool on) { StandIn().infoLog = on; }
void EnableVerboseLog(bool on) { StandIn().verboseLog = on; }
void SetWritablePath(const std::string& path) { StandIn().writablePath = path; }
void SetEnabledEventSubmission(bool on) { StandIn().submission = on; }
void ConfigureBuild(const std::string& build) { StandIn().build = build; }
void ConfigureAvailableCustomDimensions01(const std::vector<Entry>& values) { StandIn().dimensions01 = Texts(values); }
void ConfigureAvailableCustomDimensions02(const std::vector<Entry>& values) { StandIn().dimensions02 = Texts(values); }
void ConfigureAvailableCustomDimensions03(const std::vector<Entry>& values) { StandIn().dimensions03 = Texts(values); }
void ConfigureAvailableResourceCurrencies(const std::vector<Entry>& values) { StandIn().currencies = Texts(values); }
void ConfigureAvailableResourceItemTypes(const std::vector<Entry>& values) { StandIn().itemTypes = Texts(values); }

void Initialize(const std::string& gameKey, const std::string& secretKey) {
  // Only the lengths are kept: the keys are secrets of the deployment.
  StandIn().gameKeyLength = gameKey.size();
  StandIn().secretKeyLength = secretKey.size();
  StandIn().initialised = !gameKey.empty() && !secretKey.empty();
}

void StartSession() {
  if (!Accept()) return;
  StandIn().sessionActive = true;
  Record("session start");
}

void EndSession() {
  if (!Accept()) return;
  StandIn().sessionActive = false;
  Record("session end");
}

void SetCustomDimension01(const std::string& value) { StandIn().dimension01 = value; }
void SetCustomDimension02(const std::string& value) { StandIn().dimension02 = value; }
void SetCustomDimension03(const std::string& value) { StandIn().dimension03 = value; }

void AddDesignEvent(const std::string& id) {
  if (Accept()) Record("design " + id);
}

void AddDesignEvent(const std::string& id, double value) {
  if (Accept()) Record("design " + id + " " + Number(value));
}

void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                         const std::string& p3) {
  if (Accept()) Record("progression " + std::to_string(status) + " " + p1 + "/" + p2 + "/" + p3);
}

void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                         const std::string& p3, int32_t score) {
  if (Accept())
    Record("progression " + std::to_string(status) + " " + p1 + "/" + p2 + "/" + p3 + " " + std::to_string(score));
}

void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                      const std::string& itemId) {
  if (Accept())
    Record("resource " + std::to_string(flow) + " " + currency + " " + Number(amount) + " " + itemType + " " + itemId);
}

void AddErrorEvent(ErrorSeverity severity, const std::string& message) {
  // A message beyond the client's limit is refused.
  if (message.size() > kMaxErrorMessage) {
    ++StandIn().refused;
    return;
  }
  if (Accept()) Record("error " + std::to_string(severity) + " " + message);
}

void OnQuit() {
  if (StandIn().initialised && StandIn().sessionActive) Record("session end");
  StandIn().sessionActive = false;
  StandIn().initialised = false;
  ++StandIn().shutdowns;
}

}  // namespace Analytics
