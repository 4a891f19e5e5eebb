/*
 * Creates the script engine together with one execution context that is reused for ordinary calls,
 * and ties both to the manager's lifetime. A caller that runs script borrows a context with
 * RequestContext, prepares it, passes it to ExecuteScriptContext and hands it back with
 * ReturnContext. Compiler messages and script exceptions both end up in the log. Teardown runs in
 * the opposite direction to construction: modules first, then the context, then the engine.
 */
#include "engine/app/script_manager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/app/script_module.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"

using namespace AngelScript;

namespace Vyr {

namespace {
// Set by the first manager constructed and cleared at the very end of that manager's destructor,
// so modules destroyed during teardown can still reach the engine through Live().
ScriptManager* g_liveManager = nullptr;

void OnScriptMessage(const asSMessageInfo* message, void*) {
  int level = message->type == asMSGTYPE_ERROR ? LOG_ERROR : message->type == asMSGTYPE_WARNING ? LOG_WARNING : LOG_INFO;
  Log(level, "SCRIPT: %s (%d,%d) %s", message->section, message->row, message->col, message->message);
}
}  // namespace

namespace ScriptManagerShared {

std::string SectionNameOf(File* file, const std::string& requested) {
  if (Cast<DiskFile>(file)) return file->GetName();
  return requested;
}

}  // namespace ScriptManagerShared

// Only the address matters: an event's `kind` points here, which tells its type apart from others.
// The value 0 is never read in that role.
const char ScriptModuleRebuiltEvent::kKind = 0;

ScriptManager* ScriptManager::Instance() {
  if (ScriptManager* manager = Singleton<ScriptManager>::Instance()) return manager;
  return new ScriptManager();
}

ScriptManager* ScriptManager::Live() { return g_liveManager; }

ScriptManager::ScriptManager() : DynGroupHelper<ResourceManagerBase>("ScriptManager") {
  LogScope scope(LOG_INFO, "ScriptManager Init ... ");
  if (!g_liveManager) g_liveManager = this;
  SetGroupCount(1);
  SetGroup(0, &modules_);
  engine_ = asCreateScriptEngine(ANGELSCRIPT_VERSION);
  if (engine_) {
    engine_->SetMessageCallback(asFUNCTION(OnScriptMessage), this, asCALL_CDECL);
    // The engine keeps its own copy of each section's text, which lets ScriptModule::AddSection
    // pass pointers into a local string that is gone by the time the module is built.
    engine_->SetEngineProperty(asEP_COPY_SCRIPT_SECTIONS, true);
    sharedContext_ = engine_->CreateContext();
  }
  contextLent_ = false;
  Root::Get()->InsertObject(this, Root::RESOURCE_MANAGERS);
  RegistrationFlags = 0;
}

ScriptManager::~ScriptManager() {
  // The modules run their CloseModule functions on the shared context before the engine goes.
  RemoveAllGroups(true);
  if (sharedContext_) sharedContext_->Release();
  sharedContext_ = nullptr;
  if (engine_) engine_->ShutDownAndRelease();
  engine_ = nullptr;
  // Deleted directly (at exit) rather than released: leave the root's list without a dangling entry.
  if (Root* root = Root::Instance())
    if (IDynGroup* group = root->GetGroup(Root::RESOURCE_MANAGERS)) group->Remove(this);
  if (g_liveManager == this) g_liveManager = nullptr;
}

// Calls can nest: when a script running on the shared context calls into the engine and that
// starts another script, the second request finds contextLent_ set and gets a context from the
// engine's pool.
asIScriptContext* ScriptManager::RequestContext() {
  if (!contextLent_ && sharedContext_) {
    contextLent_ = true;
    return sharedContext_;
  }
  return engine_ ? engine_->RequestContext() : nullptr;
}

void ScriptManager::ReturnContext(asIScriptContext* context) {
  if (!context) return;
  if (context == sharedContext_) {
    if (contextLent_) contextLent_ = false;
    return;
  }
  if (engine_) engine_->ReturnContext(context);
}

bool ScriptManager::ExecuteScriptContext(asIScriptContext* context) {
  if (!context) return false;
  int result = context->Execute();
  // A suspended script counts as success, so true does not prove that the function ran to its end.
  switch (result) {
    case asEXECUTION_FINISHED:
    case asEXECUTION_SUSPENDED:
      return true;
    case asEXECUTION_ABORTED:
      Log(LOG_WARNING, "Script call: aborted");
      return false;
    case asEXECUTION_EXCEPTION: {
      int column = 0;
      const char* section = nullptr;
      int line = context->GetExceptionLineNumber(&column, &section);
      Log(LOG_ERROR, "EXCEPTION IN SCIPT %s (%d, %d): %s", section ? section : "", line, column,
          context->GetExceptionString());
      if (asIScriptFunction* function = context->GetExceptionFunction())
        Log(LOG_ERROR, " Function: %s", function->GetDeclaration(true, false, false));
      return false;
    }
    case asCONTEXT_NOT_PREPARED:
      return Vyr::Fail("ScriptManager::ExecuteScriptContext -> Cannot execute unprepared context");
    default:
      return Vyr::Fail("ScriptManager::ExecuteScriptContext -> Unknown error");
  }
}

void ScriptManager::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Script Modules", 0, ScriptModule::StaticClass()));
}

VYR_IMPLEMENT_CLASS(ScriptManager, "ScriptManager", nullptr, nullptr, nullptr, &ScriptManager::RegisterProperties,
                    VYR_BASE(ScriptManager, ResourceManagerBase))

}  // namespace Vyr
