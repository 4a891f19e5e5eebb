#include "engine/fx/effect_manager.h"

#include <set>
#include <vector>

#include "engine/core/property.h"
#include "engine/fx/particle_emitter.h"
#include "engine/storage/file.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/root.h"
#include "engine/storage/serializator.h"

namespace Vyr {

namespace {

void RegisterEffectManagerProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("ParticleEffects", 0, ParticleEffect::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<EffectManager, bool>(
      "Keep Effects", 0, [](EffectManager& m) { return m.GetKeepEffects(); },
      [](EffectManager& m, const bool& keep) { m.SetKeepEffects(keep); }));
  // The process-wide detail multiplier of the emitters; values below 0 are ignored.
  cls->AddValueProperty(new GetSetMemberProp<EffectManager, float>(
      "Particle Detail Multi.", 0, [](EffectManager&) { return ParticleEmitter::GetDetailMultiplier(); },
      [](EffectManager&, const float& v) { ParticleEmitter::SetDetailMultiplier(v); }));
}

// The effect file as the first package that has it gives it, with a reference, or null (logged).
StrongRef<File> OpenEffectFile(const std::string& name) {
  File* file = Root::Get()->OpenFile(name, true);
  return StrongRef<File>(file);
}

bool RootIsEffect(File* file) {
  BasicSerializator reader(file);
  Class* cls = reader.GetLoadHierarchyRootClass();
  return cls && cls->IsKindOf(ParticleEffect::StaticClass());
}

// Files this thread is reading: an effect that nests itself, directly or through others, is not
// loaded again while it loads. Nested effects load on the thread of the outer one.
thread_local std::set<std::string> t_loading;

bool IsLoading(const std::string& name) { return t_loading.count(name) != 0; }

struct LoadingMark {
  explicit LoadingMark(const std::string& name) : name(name) { t_loading.insert(name); }
  ~LoadingMark() { t_loading.erase(name); }
  std::string name;
};

}  // namespace

VYR_IMPLEMENT_CLASS(EffectManager, "EffectManager", nullptr, nullptr, nullptr, &RegisterEffectManagerProperties,
                    VYR_BASE(EffectManager, ResourceManagerBase))

EffectManager::EffectManager() : ResourceTableManager("resmgr") { SetName("ParticleEffectManager"); }

EffectManager* EffectManager::Get() {
  if (EffectManager* manager = Instance()) return manager;
  auto* manager = new EffectManager();
  Root::Get()->InsertObject(manager, Root::RESOURCE_MANAGERS);
  return manager;
}

ParticleEffect* EffectManager::GetEffect(const std::string& name, bool addReference) {
  if (Object* found = Lookup(name, addReference)) return static_cast<ParticleEffect*>(found);
  StrongRef<File> file = OpenEffectFile(name);
  if (!file) {
    Root::Log(LOG_WARNING, "Effect Resource <%s> not found...", name.c_str());
    MissingResources::Note("effect", name);
    return nullptr;
  }
  // The class is checked before anything is made of the stream.
  ParticleEffect* effect = nullptr;
  if (!IsLoading(name) && RootIsEffect(file.Get())) {
    LoadingMark mark(name);
    BasicSerializator reader(file.Get());
    Object* loaded = reader.LoadHierarchy(nullptr, false, false);
    effect = Cast<ParticleEffect>(loaded);
    if (!effect && loaded) loaded->Release();
  }
  if (!effect) {
    Root::Log(LOG_WARNING, "Could not load resource <%s>...", name.c_str());
    return nullptr;
  }
  effect->SetName(name);
  Object* entered = Enter(name, effect, addReference);
  if (keep_ && entered == effect) Keep(effect);
  return static_cast<ParticleEffect*>(entered);
}

bool EffectManager::ReloadResource(Object* resource) {
  auto* effect = Cast<ParticleEffect>(resource);
  if (!effect) return true;
  const std::string name = effect->GetName();
  StrongRef<File> file = OpenEffectFile(name);
  if (!file) return true;
  if (!IsLoading(name) && RootIsEffect(file.Get())) {
    effect->ClearForReload();
    LoadingMark mark(name);
    BasicSerializator reader(file.Get());
    reader.LoadHierarchy(effect, false, false);
    effect->SetName(name);
  }
  return true;
}

EffectInstObj* EffectManager::CreateObjInstance(const std::string& effectName, const std::string& instanceName,
                                                Point3D<float> position, bool releaseWhenFinished,
                                                bool insertIntoEffect) {
  ParticleEffect* effect = GetEffect(effectName, true);
  if (!effect) {
    Root::Log(LOG_WARNING, "EffectManager::CreateObjInstance -> Could not load effect: %s", effectName.c_str());
    return nullptr;
  }
  auto* instance = new EffectInstObj(instanceName, position);
  instance->SetEffect(effect);
  if (releaseWhenFinished)
    instance->flags |= EffectInstanceBase::FLAG_RELEASE_WHEN_FINISHED;
  else
    instance->flags &= static_cast<uint8_t>(~EffectInstanceBase::FLAG_RELEASE_WHEN_FINISHED);
  if (insertIntoEffect) effect->InsertObject(instance);
  effect->Release();
  return instance;
}

}  // namespace Vyr
