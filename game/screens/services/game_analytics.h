#pragma once
// The analytics services: the one channel through which play data leaves the game. Game code posts
// analytics events to the game object, which hands each to every service of its list; the event
// makes the calls below. GameAnalytics drives the analytics client, DebugGameAnalytics writes every
// call as one line of "game_analytics.log".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "game/screens/services/analytics_crash_guard.h"
#include "game/screens/services/append_file_log_output.h"

class IGameAnalytics {
 public:
  enum ProgressionStatus : int32_t { Start = 0, Complete = 1, Fail = 2 };
  enum ErrorSeverity : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3, Critical = 4 };
  enum ResourceFlow : int32_t { Source = 0, Sink = 1 };

  // The analytics configuration: the build and the values each custom dimension, resource currency
  // and resource item type may take.
  struct Config {
    std::string build;
    std::vector<std::string> dimensions01, dimensions02, dimensions03;
    std::vector<std::string> resourceCurrencies, resourceItemTypes;
  };
  struct DesignEvent {
    std::string id;
    float value = 0;
    bool hasValue = false;
  };
  struct ProgressionEvent {
    ProgressionStatus status = Start;
    std::string progression01, progression02, progression03;
    int32_t score = 0;
    bool hasScore = false;
  };
  struct ErrorEvent {
    // The message carries the analytics data version in front: "v02:" and the text.
    ErrorEvent(ErrorSeverity severity_, const std::string& text);
    ErrorSeverity severity;
    std::string message;
    std::vector<std::string> lines;
  };
  struct ResourceEvent {
    ResourceFlow flow = Source;
    std::string currency;
    float amount = 0;
    std::string itemType, itemId;
  };
  static constexpr int kDataVersion = 2;

  virtual ~IGameAnalytics() = default;
  virtual void Init(const Config& config) = 0;
  virtual void SetCustomDimension01(const std::string& value) = 0;
  virtual void SetCustomDimension02(const std::string& value) = 0;
  virtual void SetCustomDimension03(const std::string& value) = 0;
  virtual void AddErrorEvent(ErrorEvent event) = 0;
  virtual void AddDesignEvent(DesignEvent event) = 0;
  virtual void AddProgressionEvent(ProgressionEvent event) = 0;
  virtual void AddResourceEvent(ResourceEvent event) = 0;
  virtual void StartSession() = 0;
  virtual void EndSession() = 0;
};

// Drives the analytics client. Only the first instance alive in the process does; a later one stays
// silent until the first is gone.
class GameAnalytics : public IGameAnalytics {
 public:
  enum LogMode : int32_t { LOG_NONE = 0, LOG_INFO = 1, LOG_VERBOSE = 2 };
  static constexpr const char* kCacheFolder = "gameanalytics_cache";

  GameAnalytics(std::string gameKey, std::string secretKey, int32_t logMode);
  ~GameAnalytics() override;
  GameAnalytics(const GameAnalytics&) = delete;
  GameAnalytics& operator=(const GameAnalytics&) = delete;

  void Init(const Config& config) override;
  void SetCustomDimension01(const std::string& value) override;
  void SetCustomDimension02(const std::string& value) override;
  void SetCustomDimension03(const std::string& value) override;
  void AddErrorEvent(ErrorEvent event) override;
  void AddDesignEvent(DesignEvent event) override;
  void AddProgressionEvent(ProgressionEvent event) override;
  void AddResourceEvent(ResourceEvent event) override;
  void StartSession() override;
  void EndSession() override;

  // The error record as one message within the client's limit: later lines are cut or dropped.
  static std::string AssembleErrorMessage(const ErrorEvent& event);

  bool IsEnabled() const { return enabled_; }
  bool IsSessionStarted() const { return sessionStarted_; }

 private:
  void EnsureSession();

  std::string gameKey_;
  std::string secretKey_;
  int32_t logMode_;
  bool enabled_ = false;
  bool sessionStarted_ = false;
};

// Writes every call as a readable line of "game_analytics.log".
class DebugGameAnalytics : public IGameAnalytics {
 public:
  static constexpr const char* LogFileName = kAnalyticsLogFileName;
  // Where the game keeps the log: the user's settings folder.
  static std::string LogPath() { return AnalyticsLogPath(); }

  explicit DebugGameAnalytics(AppendFileLogOutput* output);
  ~DebugGameAnalytics() override;
  DebugGameAnalytics(const DebugGameAnalytics&) = delete;
  DebugGameAnalytics& operator=(const DebugGameAnalytics&) = delete;

  void Init(const Config& config) override;
  void SetCustomDimension01(const std::string& value) override;
  void SetCustomDimension02(const std::string& value) override;
  void SetCustomDimension03(const std::string& value) override;
  void AddErrorEvent(ErrorEvent event) override;
  void AddDesignEvent(DesignEvent event) override;
  void AddProgressionEvent(ProgressionEvent event) override;
  void AddResourceEvent(ResourceEvent event) override;
  void StartSession() override;
  void EndSession() override;

  AppendFileLogOutput* GetOutput() const { return output_.Get(); }

 private:
  void Write(const std::string& line);
  Vyr::StrongRef<AppendFileLogOutput> output_;
};
