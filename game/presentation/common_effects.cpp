/*
 * Keeps named effects in one dynamic group and spawns them by name. The static Spawn forwards to
 * the current instance's SpawnFX, which looks the name up and hands the board, target and offsets
 * to the effect. Loading, saving and reloading go through DskManagerHelper with the same folder
 * and group, so what is saved is what a reload looks for.
 */
#include "game/presentation/common_effects.h"

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "game/content/manager_helper.h"

namespace {
// A std::string must not be built from a null pointer, hence the fallback name.
Vyr::Object* CreateNamed(const char* name) { return new DskCommonEffectsManager(name ? name : "unnamed"); }
Vyr::RefObj* CreateDefault() { return new DskCommonEffectsManager("unnamed"); }
void RegisterProperties(Vyr::CppClass* cls) {
  using M = DskCommonEffectsManager;
  cls->AddFunctionProperty(new Vyr::FunctionProperty<M>("Save All", [](M& m) { m.SaveAll(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<M>("Reload All", [](M& m) { m.ReloadAll(); }));
  cls->AddGroupProperty(new Vyr::GroupProperty("Common Effects", DskCommonEffectsManager::EFFECTS,
                                               DskActionFXBase::StaticClass()));
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskCommonEffectsManager, "DskCommonEffectsManager", &CreateNamed, &CreateDefault, nullptr,
                    &RegisterProperties, VYR_BASE(DskCommonEffectsManager, Vyr::Object))

DskCommonEffectsManager::DskCommonEffectsManager(std::string name) : DynGroupHelper(std::move(name)) {
  effects_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  // The base gets the address of the member, so effects_ must stay in place as long as the group
  // is registered.
  SetGroup(EFFECTS, &effects_);
}

// Emptied here while effects_ still exists; members are destroyed before the base class destructor
// runs.
DskCommonEffectsManager::~DskCommonEffectsManager() { RemoveAllGroups(true); }

void DskCommonEffectsManager::QueueLoadTasks(Vyr::AppLoaderLayer* layer, DskResourceList* resources) {
  DskManagerHelper::QueueLoadTasks(this, layer, kFolder, EFFECTS, resources);
}

bool DskCommonEffectsManager::SaveAll() { return DskManagerHelper::SaveAll(this, EFFECTS, kFolder); }

void DskCommonEffectsManager::ReloadAll() { DskManagerHelper::ReloadAll(this, EFFECTS, kFolder); }

DskActionFXBase* DskCommonEffectsManager::FindEffect(const std::string& name) {
  // A linear search that skips null entries; with duplicate names the earlier member wins and the
  // later one cannot be reached by name.
  for (DskActionFXBase* effect : effects_.Members())
    if (effect && effect->GetName() == name) return effect;
  return nullptr;
}

void DskCommonEffectsManager::SpawnFX(const std::string& name, EmwDungeonBase* arena, EmwDungObj* target,
                                      float offsetX, float offsetY) {
  DskActionFXBase* effect = FindEffect(name);
  if (!effect) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCommonEffectsManager::SpawnFX -> %s effect not found", name.c_str());
    return;
  }
  effect->Spawn(arena, target, 0.0f, 0.0f, false, offsetX, offsetY);
}

void DskCommonEffectsManager::Spawn(const std::string& name, EmwDungeonBase* arena, EmwDungObj* target, float offsetX,
                                    float offsetY) {
  if (DskCommonEffectsManager* manager = Instance()) {
    manager->SpawnFX(name, arena, target, offsetX, offsetY);
    return;
  }
  Vyr::Log(Vyr::LOG_ERROR, "DskCommonEffectsManager -> no manager for effect %s", name.c_str());
}
