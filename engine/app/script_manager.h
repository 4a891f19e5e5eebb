#pragma once
// The script engine's owner, its modules and the flags choosing which script interfaces get registered.
#include <cstdint>
#include <set>
#include <string>

#include "engine/app/angel_script_addons/angel_script.h"
#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "engine/storage/resource_manager.h"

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

// A source of script text.
class ScriptProviderBase : public Object {
  VYR_DECLARE_CLASS(ScriptProviderBase)
 public:
  using Object::Object;
  virtual void AddToModule(ScriptModule* module) = 0;
};

// A script file read through the root's packages; its name is the file's path.
class ScriptFile : public ScriptProviderBase {
  VYR_DECLARE_CLASS(ScriptFile)
 public:
  using ScriptProviderBase::ScriptProviderBase;
  void AddToModule(ScriptModule* module) override;
};

// One compiled script module built from its providers' text, with a small preprocessor of its own:
// #define, #ifdef, #ifndef, #endif and #include.
class ScriptModule : public DynGroupHelper<Object> {
  VYR_DECLARE_CLASS(ScriptModule)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum SectionFlags : uint32_t { SECTION_RAW = 0x01 };

  ScriptModule(std::string name, bool callInitClose);
  ~ScriptModule() override;

  // Adds script text, preprocessed unless SECTION_RAW is set; true when the engine accepted the last
  // piece.
  bool AddSection(const std::string& sectionName, const char* code, size_t length, uint32_t flags);
  // 1 when added, 0 when already included in this module, -1 when the file cannot be opened.
  int IncludeFile(const std::string& path, const std::string& includingSection, uint32_t flags);
  // Adds the providers' text, compiles, and runs InitModule when asked to. False when the build fails.
  bool Build();

  asIScriptModule* GetModule() const { return module_; }
  StdListDynGroup<ScriptProviderBase>& Providers() { return providers_; }
  const std::set<std::string>& DefinedWords() const { return definedWords_; }
  const std::set<std::string>& IncludedFiles() const { return includedFiles_; }

  bool sendRebuildNotifications = false;
  bool callInitClose = false;

 private:
  void RunFunction(const char* declaration);
  bool AddPiece(const std::string& name, const char* code, size_t length, int lineOffset);

  StdListDynGroup<ScriptProviderBase> providers_;
  asIScriptModule* module_ = nullptr;
  std::set<std::string> includedFiles_;
  std::set<std::string> definedWords_;
};

}  // namespace Vyr
