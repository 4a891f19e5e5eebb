// Registers the animation scripting types for the start-up, in the order the scripts expect.
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"
#include "launcher/app/startup_hooks.h"

namespace {

Vyr::Class* MoverClass() { return Vyr::HierMover::StaticClass(); }

void RegisterAnimationScripts(AngelScript::asIScriptEngine* engine) {
  using namespace AngelScript;
  int type = engine->RegisterObjectType("HierMover", 0, asOBJ_REF);
  if (type >= 0)
    if (asITypeInfo* info = engine->GetTypeInfoById(type)) info->SetUserData(MoverClass());
  // The class accessor needs the engine's "Class" type; without it scripts cannot name it anyway.
  if (engine->GetTypeInfoByName("Class")) {
    engine->SetDefaultNamespace("HierMover");
    engine->RegisterGlobalFunction("Class@+ StaticGetClass()", asFUNCTION(MoverClass), asCALL_CDECL);
    engine->SetDefaultNamespace("");
  }
  Vyr::HierMover::RegisterScriptMethods(engine, "HierMover");
  engine->RegisterObjectType("HierHierarchyInstance", 0, asOBJ_REF | asOBJ_NOCOUNT);
  Vyr::HierHierarchyInstance::RegisterScriptMethods(engine);
}

const bool kWired [[maybe_unused]] = [] {
  GetOrvStartupHooks().registerAnimationScripts = &RegisterAnimationScripts;
  return true;
}();

}  // namespace
