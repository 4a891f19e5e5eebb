#pragma once
// The script engine's owner, its modules and the flags choosing which script interfaces get registered.
#include <cstdint>
#include <string>

#include "engine/app/angel_script_addons/angel_script.h"
#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "engine/storage/resource_manager.h"
#include "engine/storage/resource_manager_base.h"

namespace Vyr {

class ScriptModule;

// Bits of ScriptManager::RegistrationFlags: each group of the script interface is registered only
// when its bit is set.
enum ScriptRegistrationBits : uint32_t {
  SCRIPT_REG_BASICS = 0x01,      // string, array, Rand, RandFloat, charptr
  SCRIPT_REG_LOG = 0x02,         // LOG, LOG_ERR, LOG_WRN, LOG_TMP
  SCRIPT_REG_DEV = 0x04,         // editor hooks and LoadResFile
  SCRIPT_REG_REFOBJ = 0x08,      // RefObj
  SCRIPT_REG_OBJECTS = 0x10,     // VyrGroupSpecialType, Class, Object, Root
  SCRIPT_REG_GRAPHICS = 0x20,    // points, Color, TextureModifier, SpriteRange
  SCRIPT_REG_APP = 0x40,         // AppObject, App
  SCRIPT_REG_AUDIO = 0x80,       // the audio interface
};

// The event a module sends the root after a rebuild, when asked to.
struct ScriptModuleRebuiltEvent : VyrEvent {
  static const char kKind;
  ScriptModuleRebuiltEvent() { kind = &kKind; }
  int32_t value = 0;
  ScriptModule* module = nullptr;
};

// Owns the process's one script engine, a shared execution context and the script modules.
class ScriptManager : public DynGroupHelper<ResourceManagerBase>, public Singleton<ScriptManager> {
  VYR_DECLARE_CLASS(ScriptManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The manager, constructed on first use.
  static ScriptManager* Instance();
  // The manager while it exists, without creating one (also during its own teardown).
  static ScriptManager* Live();

  ScriptManager();
  ~ScriptManager() override;

  Object* GetResource(const std::string& name, bool addReference, Class* cls) override { return nullptr; }
  bool ReloadResource(Object* resource) override { return false; }
  int GetTeardownPriority() override { return 100; }
  Object* GetDefaultResource() override { return nullptr; }

  asIScriptEngine* GetEngine() const { return engine_; }
  // The shared context, or a pooled one while the shared one is lent.
  asIScriptContext* RequestContext();
  void ReturnContext(asIScriptContext* context);
  // True when the script finished or suspended; failures are logged.
  bool ExecuteScriptContext(asIScriptContext* context);
  // Registers the engine's core script interface, as far as the registration flags allow.
  void RegisterCoreAPI();

  bool IsContextLent() const { return contextLent_; }
  asIScriptContext* GetSharedContext() const { return sharedContext_; }

  uint32_t RegistrationFlags = 0;

 private:
  StdVectorDynGroup<ScriptModule> modules_;
  asIScriptEngine* engine_ = nullptr;
  asIScriptContext* sharedContext_ = nullptr;
  bool contextLent_ = false;
};

namespace ScriptManagerShared {

// The section name of a file read for a script: its path on disk, or the name it was asked by.
std::string SectionNameOf(File* file, const std::string& requested);

}  // namespace ScriptManagerShared

}  // namespace Vyr
