#pragma once
// The engine's root object: log, packages, resource managers, per-frame update and input.
#include <atomic>
#include <cstdarg>
#include <ctime>
#include <functional>
#include <list>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/interfaces.h"
#include "engine/core/log_sink.h"
#include "engine/core/singleton.h"
#include "engine/storage/graphics_settings.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/package.h"
#include "engine/storage/resource_manager.h"
#include "engine/storage/resource_manager_base.h"
#include "engine/storage/string_table.h"

namespace Vyr {

class File;
class Root;

// The record the root sends to its listeners and managers.
struct RootEvent : VyrEvent {
  int32_t parameter = 0;
  Root* sender = nullptr;
};

// The engine's one root object: log, packages, resource managers, the per-frame update and input.
class Root : public DynGroupHelper<Object>, public Singleton<Root> {
  VYR_DECLARE_CLASS(Root)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : VyrGroup { LOG_OUTPUTS = 0, PACKAGES = 1, RESOURCE_MANAGERS = 2, UPDATE = 3, INPUT_SOURCES = 4 };
  // Kinds of the application events the window procedure sends.
  enum AppEvent : int { APP_KEY_DOWN = 0, APP_KEY_UP = 1, APP_CHAR = 2, APP_MOUSE_MOVE = 3, APP_ACTIVATE = 4,
                        APP_CURSOR_OVER_WINDOW = 5, APP_WHEEL = 7 };
  static const char kNotifyEvent;
  static const char kShutdownEvent;

  // The instance, created on first use.
  static Root* Get() {
    Root* root = Instance();
    return root ? root : Create();
  }

  bool VyrInit(const GraphicsSettings& settings);
  int Update(VyrTime elapsed) override;
  int ProcessEvent(VyrEvent* event) override;
  void DeleteThis() override;
  void OnAppEvent(int kind, int value, int value2);
  void NotifyListeners();
  bool Close();

  // A file from the first package that has it, with no reference held, or null. Any thread.
  File* OpenFile(const std::string& path, bool logWhenMissing = true);
  // Packages are mounted and dropped through these while other threads open files: a change of the
  // package list takes its lock exclusively, a lookup that may reach the list takes it shared.
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  int RemoveObject(Object* object, VyrGroup group = VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  Object* FindObject(const char* name, const Class* cls = nullptr, VyrGroup group = VYR_GROUP_MULTIPLE) override;
  Package* LoadPackage(const std::string& name, bool inMemory, bool tryArchive);
  int LoadStrings(const std::string& path, bool logWhenMissing = true);

  // Listener lists, filled by the layers above.
  void AddTextListener(ICharEventReceiver* listener) { textListeners_.push_back(listener); }
  void RemoveTextListener(ICharEventReceiver* listener) { textListeners_.remove(listener); }
  void AddActivationListener(IActivityEventReceiver* listener) { activationListeners_.push_back(listener); }
  void RemoveActivationListener(IActivityEventReceiver* listener) { activationListeners_.remove(listener); }
  void AddRootListener(Object* listener, int32_t parameter) { rootListeners_.push_back({WeakRef(listener), parameter}); }
  const std::list<ICharEventReceiver*>& TextListeners() const { return textListeners_; }

  InputState& GetInputState() { return inputState_; }
  StringTable& GetStringTable() { return stringTable_; }
  const GraphicsSettings& GetSettings() const { return settings_; }
  int32_t GetFrameCounter() const { return frameCounter_; }
  int32_t GetLogIndentation() const { return logIndentation_; }
  void SetLogIndentation(int32_t indentation) { logIndentation_ = indentation; }
  bool IsInitialised() const { return initialised_; }
  bool IsClosing() const { return closing_; }
  bool IsActive() const { return active_; }
  bool IsMinimised() const { return minimised_; }
  void SetMinimised(bool minimised) { minimised_ = minimised; }
  bool GetPauseWhenInactive() const { return pauseWhenInactive_; }
  void SetPauseWhenInactive(bool pause) { pauseWhenInactive_ = pause; }
  bool IsCursorOverWindow() const { return cursorOverWindow_; }
  void SetEchoToStdErr(bool echo) { echoToStdErr_ = echo; }
  std::thread::id GetCreatorThread() const { return creatorThread_; }
  float doubleClickTimer[2] = {0, 0};
  static constexpr float kDoubleClickTime = 0.3f;
  // Heap blocks of this size or more are mapped from the system for themselves and unmapped when freed.
  static constexpr int kLargeBlockBytes = 4 << 20;
  // The double-click rule of mouse button 1 (left) or 2 (right), whatever reports the button: when
  // it goes down within kDoubleClickTime of its previous press its double-click state goes down too;
  // when it goes up a held double-click state goes up with it.
  void MouseButtonWentDown(int button);
  void MouseButtonWentUp(int button);
  // The names of the files last dropped on the window (UTF-8), in the reverse of the drop's order.
  std::vector<std::string> droppedFiles;

  // The local time used for log lines and calendar checks; tests replace it.
  using LocalTimeSource = std::function<std::tm()>;
  static void SetLocalTimeSource(LocalTimeSource source);
  static std::tm GetLocalTime();

  Root();
  ~Root() override;

 private:
  static Root* Create();
  // The sink behind Vyr::Log, installed before any other static initialiser of the program runs: a
  // line goes to the live root, made on first use, or to standard error once the root is gone.
  static void LogSink(int level, const char* format, va_list args);
  struct LogSinkInstaller;
  static LogSinkInstaller logSinkInstaller_;
  void WriteLogLine(int level, const char* format, va_list args);

  // Guards the log line buffer and the list of outputs, which threads that log walk while the main
  // thread adds or removes outputs. Recursive: an output inserted or removed under it may log.
  std::recursive_mutex logMutex_;
  bool closing_ = false;
  GraphicsSettings settings_;
  // Read by the lines that threads log while the main thread counts frames and opens scopes.
  std::atomic<int32_t> logIndentation_{0};
  std::atomic<int32_t> frameCounter_{0};
  bool echoToStdErr_ = true;
  InputState inputState_;
  StringTable stringTable_;
  bool initialised_ = false;
  bool pauseWhenInactive_ = true;
  bool minimised_ = false;
  StdListDynGroup<LogOutput> logOutputs_;
  std::shared_mutex packagesLock_;
  StdListDynGroup<Package> packages_;
  StdListDynGroup<ResourceManagerBase> resourceManagers_;
  StdListDynGroup<Object> updateObjects_;
  StdListDynGroup<VyrInputSource> inputSources_;
  std::list<ICharEventReceiver*> textListeners_;
  std::list<IActivityEventReceiver*> activationListeners_;
  struct RootListener {
    WeakRef object;
    int32_t parameter;
  };
  std::list<RootListener> rootListeners_;
  bool active_ = false;
  bool cursorOverWindow_ = false;
  std::thread::id creatorThread_;
};

}  // namespace Vyr
