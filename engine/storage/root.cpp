#include "engine/storage/root.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/platform_features.h"
#include "engine/storage/platform_hooks.h"

namespace Vyr {

const char Root::kNotifyEvent = 0;
const char Root::kShutdownEvent = 0;

namespace {
constexpr size_t kLineBufferSize = 8192;
constexpr size_t kPrefixSize = 16;  // "hh:mm:ss.f - " plus the level tag written over its last blank
const char* const kLevelTags[] = {" E. ", " W. ", " I. ", " D. ", " Y. "};

// Set while a root exists, so logging never re-creates one; read by threads that log while the main
// thread makes or destroys a root.
std::atomic<Root*> g_liveRoot{nullptr};
std::atomic<bool> g_rootDestroyed{false};  // after the root's destruction, late lines go to standard error
char g_lineBuffer[kLineBufferSize];

std::tm SystemLocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
Root::LocalTimeSource& TimeSource() {
  static Root::LocalTimeSource* source = new Root::LocalTimeSource(&SystemLocalTime);
  return *source;
}

// The resource managers by teardown priority, higher first; equal ones keep their order.
std::vector<ResourceManagerBase*> ManagersInTeardownOrder(const std::list<ResourceManagerBase*>& members) {
  std::vector<ResourceManagerBase*> managers(members.begin(), members.end());
  std::stable_sort(managers.begin(), managers.end(), [](ResourceManagerBase* a, ResourceManagerBase* b) {
    return a->GetTeardownPriority() > b->GetTeardownPriority();
  });
  return managers;
}

// Key, button, pointer and wheel events as the input state takes them.
void ApplyInputEvent(Root& root, int kind, int value, int value2) {
  InputState& input = root.GetInputState();
  switch (kind) {
    case Root::APP_KEY_DOWN: {
      // Codes outside the key table come from no window message; they are ignored, not stored.
      if (value < 0 || value >= InputState::kKeyCount) break;
      uint8_t& key = input.keys[value];
      if (key & KEY_HELD) break;
      key |= KEY_HELD | KEY_PRESSED;
      input.padMode = 0;
      root.MouseButtonWentDown(value);
      break;
    }
    case Root::APP_KEY_UP: {
      if (value < 0 || value >= InputState::kKeyCount) break;
      uint8_t& key = input.keys[value];
      key = static_cast<uint8_t>((key & ~KEY_HELD) | KEY_RELEASED);
      root.MouseButtonWentUp(value);
      break;
    }
    case Root::APP_MOUSE_MOVE:
      if (value != input.previousCursorX || value2 != input.previousCursorY) {
        input.cursorX = input.previousCursorX = value;
        input.cursorY = input.previousCursorY = value2;
        input.padMode = 0;
      }
      break;
    case Root::APP_WHEEL:
      input.wheel += static_cast<float>(value);
      input.padMode = 0;
      break;
    default:
      break;
  }
}

}  // namespace

PlatformHooks& GetPlatformHooks() { return Edges::Kept<PlatformHooks>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kPlatformEdgesEnrolled [[maybe_unused]] = (GetPlatformHooks(), true);
}  // namespace

VyrExtPlatformFeaturesAPI*& VyrExtPlatformFeaturesAPI::Instance() {
  static VyrExtPlatformFeaturesAPI* instance = nullptr;
  return instance;
}

void Root::SetLocalTimeSource(LocalTimeSource source) { TimeSource() = source ? std::move(source) : &SystemLocalTime; }

std::tm Root::GetLocalTime() { return TimeSource()(); }

Root* Root::Create() { return new Root(); }

Root::Root() : DynGroupHelper<Object>("Root") {
  // Blocks of several MB (pictures' pixels, the GL's copies of them, render targets) come from and
  // go back to the system one by one. Left to the heap's own threshold, which rises to the size of
  // the largest such block freed, they would be carved from the heap, and once freed their pages
  // taken by small blocks that stay: resident, however little of them is in use.
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
  g_liveRoot = this;
  g_rootDestroyed = false;
  inputState_.Reset();
  SetGroupCount(5);
  SetGroup(LOG_OUTPUTS, &logOutputs_);
  SetGroup(PACKAGES, &packages_);
  SetGroup(RESOURCE_MANAGERS, &resourceManagers_);
  SetGroup(UPDATE, &updateObjects_);
  SetGroup(INPUT_SOURCES, &inputSources_);
  logOutputs_.flags = IDynGroup::FLAG_HOLDS_REFERENCES;
  packages_.flags = IDynGroup::FLAG_HOLDS_REFERENCES;
  resourceManagers_.flags = IDynGroup::FLAG_UPDATE | IDynGroup::FLAG_HOLDS_REFERENCES;
  updateObjects_.flags = IDynGroup::FLAG_UPDATE | IDynGroup::FLAG_HOLDS_REFERENCES;
  inputSources_.flags = IDynGroup::FLAG_UPDATE | IDynGroup::FLAG_HOLDS_REFERENCES;
  creatorThread_ = std::this_thread::get_id();
  AddRef();  // the root holds itself: no Release by others ever destroys it
}

Root::~Root() {
  Log(LOG_INFO, "Vyr::Root::~Root -> Destroying log outputs");
  std::list<Object*> outputs;
  {
    std::lock_guard<std::recursive_mutex> lock(logMutex_);
    logOutputs_.EnumInto(outputs);
    logOutputs_.Members().clear();
  }
  for (Object* output : outputs) UnlinkChild(output, LOG_OUTPUTS);
  VyrExtPlatformFeaturesAPI*& features = VyrExtPlatformFeaturesAPI::Instance();
  delete features;
  features = nullptr;
  // What the update group holds (an app and the fonts it keeps) goes before the managers that
  // would destroy those resources under it.
  std::vector<Object*> updated;
  updateObjects_.EnumInto(updated);
  updateObjects_.Clear(nullptr, VYR_GROUP_NONE);
  for (Object* member : updated) UnlinkChild(member, UPDATE);
  // The managers go in their teardown order, as DeleteThis releases them: a resource that holds
  // others (a tileset its textures) dies before the manager of what it holds.
  std::vector<ResourceManagerBase*> managers = ManagersInTeardownOrder(resourceManagers_.Members());
  resourceManagers_.Clear(nullptr, VYR_GROUP_NONE);
  for (ResourceManagerBase* manager : managers) UnlinkChild(manager, RESOURCE_MANAGERS);
  RemoveAllGroups(true);
  g_liveRoot = nullptr;
  g_rootDestroyed = true;
}

// First of the program's dynamic initialisers, so that a line logged by any other one reaches the root
// as it would once main runs.
struct Root::LogSinkInstaller {
  LogSinkInstaller() { SetLogSink(&Root::LogSink); }
};
Root::LogSinkInstaller Root::logSinkInstaller_ __attribute__((init_priority(101)));

void Root::LogSink(int level, const char* format, va_list args) {
  Root* root = g_liveRoot;
  if (!root && !g_rootDestroyed) root = Get();
  if (!root) {
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    return;
  }
  root->WriteLogLine(level, format, args);
}

void Root::WriteLogLine(int level, const char* format, va_list args) {
  // While a fault is reported a line never waits: the lock's holder may be the thread that failed,
  // and the outputs may need the heap that the fault broke.
  if (IsCrashLogging()) {
    WriteLogLineUnlocked(level, frameCounter_, logIndentation_, format, args);
    return;
  }
  std::lock_guard<std::recursive_mutex> lock(logMutex_);
  std::tm local = TimeSource()();
  std::snprintf(g_lineBuffer, kLineBufferSize, "%02d:%02d:%02d.%d - ", local.tm_hour, local.tm_min, local.tm_sec,
                ((frameCounter_.load() % 10) + 10) % 10);
  if (level < 0 || level > 4) level = 4;
  std::memcpy(g_lineBuffer + 12, kLevelTags[level], 4);
  size_t indentation = static_cast<size_t>(std::max(0, logIndentation_.load()));
  indentation = std::min(indentation, kLineBufferSize - kPrefixSize - 1);
  std::memset(g_lineBuffer + kPrefixSize, ' ', indentation);
  va_list copy;
  va_copy(copy, args);
  std::vsnprintf(g_lineBuffer + kPrefixSize + indentation, kLineBufferSize - kPrefixSize - indentation, format, copy);
  va_end(copy);
  for (LogOutput* output : logOutputs_.Members()) output->Write(g_lineBuffer);
  if (echoToStdErr_) {
    std::fputs(g_lineBuffer, stderr);
    std::fputc('\n', stderr);
  }
}

bool Root::VyrInit(const GraphicsSettings& settings) {
  PlatformHooks& hooks = GetPlatformHooks();
  if (!initialised_) {
    if (Package* builtIn = CreateBuiltInPackage()) InsertObject(builtIn, VYR_GROUP_DEFAULT);
    LogScope scope(LOG_INFO, "Vyr::Root::VyrInit");
    if (hooks.RegisterCoreScriptInterface) hooks.RegisterCoreScriptInterface();
    settings_ = settings;
    bool result = hooks.WindowCreate ? hooks.WindowCreate(settings_) : true;
    if (hooks.GraphicsInit) result = hooks.GraphicsInit(settings_) && result;
    if (hooks.AudioInit) result = hooks.AudioInit() && result;
    initialised_ = true;
    return result;
  }
  LogScope scope(LOG_INFO, "Vyr::Root::VyrInit -> reinitializing VYR with new settings");
  GraphicsSettings next = settings;
  bool ranDisplayHook = false;
  if (hooks.GraphicsReInit) {
    ranDisplayHook = true;
    if (!hooks.GraphicsReInit(next)) return Vyr::Fail("Vyr::Root::VyrInit -> Graphics::ReInit failed");
  }
  if (hooks.WindowReInit) {
    ranDisplayHook = true;
    if (!hooks.WindowReInit(next)) return Vyr::Fail("Vyr::Root::VyrInit -> WindowSystem::ReInit failed");
  }
  if (hooks.AudioReInit && !hooks.AudioReInit(ranDisplayHook ? &next : nullptr))
    return Vyr::Fail("Vyr::Root::VyrInit -> Audio::ReInit failed");
  settings_ = next;
  NotifyListeners();
  return true;
}

int Root::Update(VyrTime elapsed) {
  if (pauseWhenInactive_ && (!active_ || minimised_)) return 1;
  ++frameCounter_;
  for (VyrInputSource* source : inputSources_.Members())
    if (source->Poll()) break;
  VyrTime dt = std::min(elapsed, 0.25f);
  for (float& timer : doubleClickTimer) timer = std::max(0.0f, timer - dt);
  if (VyrExtPlatformFeaturesAPI* features = VyrExtPlatformFeaturesAPI::Instance()) features->Update(dt);
  DynGroupHelper<Object>::Update(dt);
  inputState_.Update(dt);
  return 1;
}

int Root::ProcessEvent(VyrEvent* event) {
  for (Object* member : updateObjects_.Members())
    if (member->ProcessEvent(event) == 0) return 0;
  return 1;
}

void Root::NotifyListeners() {
  rootListeners_.remove_if([](const RootListener& l) { return !l.object.IsAlive(); });
  for (RootListener& listener : rootListeners_) {
    RootEvent event;
    event.kind = &kNotifyEvent;
    event.parameter = listener.parameter;
    event.sender = this;
    if (auto* object = listener.object.GetAs<Object>()) object->ProcessEvent(&event);
  }
}

void Root::MouseButtonWentDown(int button) {
  if (button != 1 && button != 2) return;
  float& timer = doubleClickTimer[button - 1];
  if (timer > 0) {
    uint8_t& doubleClick = inputState_.keys[button == 1 ? InputState::kLeftDoubleClick : InputState::kRightDoubleClick];
    doubleClick |= KEY_HELD | KEY_PRESSED;
    timer = 0;
  } else {
    timer = kDoubleClickTime;
  }
}

void Root::MouseButtonWentUp(int button) {
  if (button != 1 && button != 2) return;
  uint8_t& doubleClick = inputState_.keys[button == 1 ? InputState::kLeftDoubleClick : InputState::kRightDoubleClick];
  if (doubleClick & KEY_HELD) doubleClick = static_cast<uint8_t>((doubleClick & ~KEY_HELD) | KEY_RELEASED);
}

void Root::OnAppEvent(int kind, int value, int value2) {
  switch (kind) {
    case APP_KEY_DOWN:
    case APP_KEY_UP:
    case APP_MOUSE_MOVE:
    case APP_WHEEL:
      ApplyInputEvent(*this, kind, value, value2);
      break;
    case APP_CHAR: {
      // A listener may remove itself while it handles the character.
      std::list<ICharEventReceiver*> listeners = textListeners_;
      for (ICharEventReceiver* listener : listeners)
        if (!listener->OnChar(static_cast<uint32_t>(value))) break;
      break;
    }
    case APP_CURSOR_OVER_WINDOW:
      cursorOverWindow_ = value > 0;
      break;
    case APP_ACTIVATE: {
      Log(LOG_INFO, "Vyr::Root::App activated... %d", value);
      bool nowActive = value != 0;
      if (nowActive != active_) {
        PlatformHooks& hooks = GetPlatformHooks();
        if (hooks.AudioActivate) hooks.AudioActivate((nowActive && !minimised_) || !pauseWhenInactive_);
        if (hooks.GraphicsActivate) hooks.GraphicsActivate(nowActive);
        active_ = nowActive;
        for (IActivityEventReceiver* listener : activationListeners_)
          if (!listener->OnActivityChanged(nowActive)) break;
        if (active_) NotifyListeners();
      }
      if (!active_) inputState_.ReleaseHeldKeys();
      break;
    }
    default:
      break;
  }
}

bool Root::Close() {
  LogScope scope(LOG_INFO, "Vyr::Root::Close");
  closing_ = true;
  PlatformHooks& hooks = GetPlatformHooks();
  return hooks.Quit ? hooks.Quit() : true;
}

File* Root::OpenFile(const std::string& path, bool logWhenMissing) {
  {
    std::shared_lock lock(packagesLock_);
    for (Package* package : packages_.Members())
      if (File* file = package->OpenFile(path)) return file;
  }
  if (logWhenMissing) {
    Log(LOG_WARNING, "Vyr::Root::OpenFile -> Could not open file %s in any package", path.c_str());
    MissingResources::Note("file", path);
  }
  return nullptr;
}

VyrGroup Root::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object* parameter) {
  if (Cast<LogOutput>(object)) {
    std::lock_guard<std::recursive_mutex> lock(logMutex_);
    return DynGroupHelper::InsertObject(object, group, flags, parameter);
  }
  if (!Cast<Package>(object)) return DynGroupHelper::InsertObject(object, group, flags, parameter);
  std::unique_lock lock(packagesLock_);
  return DynGroupHelper::InsertObject(object, group, flags, parameter);
}

int Root::RemoveObject(Object* object, VyrGroup group, uint32_t flags) {
  if (Cast<LogOutput>(object)) {
    // The output may be released here: held until the lock is let go, so that its destruction
    // never runs under it.
    StrongRef<Object> held(object);
    std::lock_guard<std::recursive_mutex> lock(logMutex_);
    return DynGroupHelper::RemoveObject(object, group, flags);
  }
  if (!Cast<Package>(object)) return DynGroupHelper::RemoveObject(object, group, flags);
  std::unique_lock lock(packagesLock_);
  return DynGroupHelper::RemoveObject(object, group, flags);
}

Object* Root::FindObject(const char* name, const Class* cls, VyrGroup group) {
  if (group != PACKAGES && group != VYR_GROUP_MULTIPLE) return DynGroupHelper::FindObject(name, cls, group);
  std::shared_lock lock(packagesLock_);
  return DynGroupHelper::FindObject(name, cls, group);
}

void Root::DeleteThis() {
  LogScope scope(LOG_INFO, "Vyr::Root::DeleteThis()");
  // Every group is emptied before its members are released, so a member that dies while the
  // teardown runs never leaves a dangling pointer in a group.
  auto takeMembers = [](IDynGroup& group) {
    std::vector<Object*> members;
    group.EnumInto(members);
    group.Clear(nullptr, VYR_GROUP_NONE);
    return members;
  };
  for (Object* member : takeMembers(updateObjects_)) UnlinkChild(member, UPDATE);
  textListeners_.clear();

  std::vector<ResourceManagerBase*> managers = ManagersInTeardownOrder(resourceManagers_.Members());
  for (ResourceManagerBase* manager : managers) {
    if (auto* previewable = Cast<CExternalPreviewable>(manager)) previewable->DeleteExternalPreview();
    RootEvent event;
    event.kind = &kShutdownEvent;
    event.sender = this;
    manager->ProcessEvent(&event);
  }
  resourceManagers_.Clear(nullptr, VYR_GROUP_NONE);
  for (ResourceManagerBase* manager : managers) UnlinkChild(manager, RESOURCE_MANAGERS);
  std::vector<Object*> packages;
  {
    std::unique_lock lock(packagesLock_);
    packages = takeMembers(packages_);
  }
  for (Object* package : packages) UnlinkChild(package, PACKAGES);
  for (Object* source : takeMembers(inputSources_)) UnlinkChild(source, INPUT_SOURCES);

  VyrExtPlatformFeaturesAPI*& features = VyrExtPlatformFeaturesAPI::Instance();
  delete features;
  features = nullptr;
  if (GetPlatformHooks().AudioShutDown) GetPlatformHooks().AudioShutDown();
  if (GetPlatformHooks().GraphicsShutDown) GetPlatformHooks().GraphicsShutDown();
}

void Root::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Update", Root::UPDATE, Object::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Log Outputs", Root::LOG_OUTPUTS, LogOutput::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Packages", Root::PACKAGES, Package::StaticClass()));
  cls->AddGroupProperty(
      new GroupProperty("Resource Managers", Root::RESOURCE_MANAGERS, ResourceManagerBase::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Input Sources", Root::INPUT_SOURCES, VyrInputSource::StaticClass()));
}

VYR_IMPLEMENT_CLASS(Root, "Root", nullptr, nullptr, nullptr, &Root::RegisterProperties, VYR_BASE(Root, Object))

}  // namespace Vyr
