/*
 * Looks up a shared action effect by name and spawns it on a target. Callers without a manager at
 * hand use the static Spawn, which finds the current one and forwards to SpawnFX. A failed lookup
 * ends in a log line, so the caller gets no result to check.
 */
#include "game/rules/presentation/common_effects_manager.h"

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "game/rules/content/manager_helper.h"

namespace {
// A null name is replaced, because building a std::string from null is undefined.
Vyr::Object* CreateNamed(const char* name) { return new DskCommonEffectsManager(name ? name : "unnamed"); }
Vyr::RefObj* CreateDefault() { return new DskCommonEffectsManager("unnamed"); }
}  // namespace

void DskCommonEffectsManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskCommonEffectsManager;
  M::RegisterListProperties(cls, "Common Effects");
}

VYR_IMPLEMENT_CLASS(DskCommonEffectsManager, "DskCommonEffectsManager", &CreateNamed, &CreateDefault, nullptr,
                    &DskCommonEffectsManager::RegisterProperties, VYR_BASE(DskCommonEffectsManager, Vyr::Object))

void DskCommonEffectsManager::SpawnFX(const std::string& name, EmwDungeonBase* arena, EmwDungObj* target,
                                      float offsetX, float offsetY) {
  // A borrowed pointer that may be null, hence the check before use.
  DskActionFXBase* effect = FindByName(name);
  if (!effect) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCommonEffectsManager::SpawnFX -> %s effect not found", name.c_str());
    return;
  }
  // The point is passed as 0, 0, since the place is given by the target and the offset.
  effect->Spawn(arena, target, 0.0f, 0.0f, false, offsetX, offsetY);
}

void DskCommonEffectsManager::Spawn(const std::string& name, EmwDungeonBase* arena, EmwDungObj* target, float offsetX,
                                    float offsetY) {
  // The manager may not exist, so a spawn without one costs a log line and not a crash.
  if (DskCommonEffectsManager* manager = Instance()) {
    manager->SpawnFX(name, arena, target, offsetX, offsetY);
    return;
  }
  Vyr::Log(Vyr::LOG_ERROR, "DskCommonEffectsManager -> no manager for effect %s", name.c_str());
}
