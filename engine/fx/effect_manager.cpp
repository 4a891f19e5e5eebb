/*
 * Loads particle effects by name through the shared resource table and creates placed instances of
 * them. Plain lookups, GetResource and CreateObjInstance all go through GetEffect, which logs and
 * notes a missing file. ReloadResource refills the existing effect object, so pointers to it stay
 * valid.
 */
#include "engine/fx/effect_manager.h"

#include <set>
#include <vector>

#include "engine/core/property.h"
#include "engine/fx/particle_emitter.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"

namespace Vyr {

void EffectManager::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("ParticleEffects", 0, ParticleEffect::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<EffectManager, bool>(
      "Keep Effects", 0, [](EffectManager& m) { return m.GetKeepEffects(); },
      [](EffectManager& m, const bool& keep) { m.SetKeepEffects(keep); }));
  // The process-wide detail multiplier of the emitters; values below 0 are ignored.
  cls->AddValueProperty(new GetSetMemberProp<EffectManager, float>(
      "Particle Detail Multi.", 0, [](EffectManager&) { return ParticleEmitter::GetDetailMultiplier(); },
      [](EffectManager&, const float& v) { ParticleEmitter::SetDetailMultiplier(v); }));
}

VYR_IMPLEMENT_CLASS(EffectManager, "EffectManager", nullptr, nullptr, nullptr, &EffectManager::RegisterProperties,
                    VYR_BASE(EffectManager, ResourceManagerBase))

EffectManager::EffectManager() : ResourceTableManager("resmgr") { SetName("ParticleEffectManager"); }

// The caller gets a plain pointer and no reference of its own.
EffectManager* EffectManager::Get() {
  if (EffectManager* manager = Instance()) return manager;
  auto* manager = new EffectManager();
  Root::Get()->InsertObject(manager, Root::RESOURCE_MANAGERS);
  return manager;
}

// Only a load flagged as missing is logged and noted here; any other null result is passed on
// silently. The keep setting is handed over with each call, so changing it does not by itself
// touch effects loaded earlier.
ParticleEffect* EffectManager::GetEffect(const std::string& name, bool addReference) {
  bool missing = false;
  Object* effect = LoadTreeResource(name, addReference, ParticleEffect::StaticClass(), &missing, keep_);
  if (missing) {
    Log(LOG_WARNING, "Effect Resource <%s> not found...", name.c_str());
    MissingResources::Note("effect", name);
  }
  return static_cast<ParticleEffect*>(effect);
}

// Bound instances need no notice of a reload: they compare element lists before running and
// rebuild their states. The result is true for any object, also one that is not an effect and was
// skipped.
bool EffectManager::ReloadResource(Object* resource) {
  if (auto* effect = Cast<ParticleEffect>(resource))
    ReloadTreeResource(effect, ParticleEffect::StaticClass(),
                       [](Object* loaded) { static_cast<ParticleEffect*>(loaded)->ClearForReload(); });
  return true;
}

EffectInstObj* EffectManager::CreateObjInstance(const std::string& effectName, const std::string& instanceName,
                                                Point3D<float> position, bool releaseWhenFinished,
                                                bool insertIntoEffect) {
  // This reference keeps the effect alive until the instance has taken its own in SetEffect; the
  // release at the end gives it back.
  ParticleEffect* effect = GetEffect(effectName, true);
  if (!effect) {
    Log(LOG_WARNING, "EffectManager::CreateObjInstance -> Could not load effect: %s", effectName.c_str());
    return nullptr;
  }
  auto* instance = new EffectInstObj(instanceName, position);
  instance->SetEffect(effect);
  // The flag is set or cleared explicitly, so the outcome does not depend on what the constructor
  // left in flags.
  if (releaseWhenFinished)
    instance->flags |= EffectInstanceBase::FLAG_RELEASE_WHEN_FINISHED;
  else
    instance->flags &= static_cast<uint8_t>(~EffectInstanceBase::FLAG_RELEASE_WHEN_FINISHED);
  if (insertIntoEffect) effect->InsertObject(instance);
  effect->Release();
  return instance;
}

}  // namespace Vyr
