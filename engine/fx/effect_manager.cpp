#include "engine/fx/effect_manager.h"

#include <set>
#include <vector>

#include "engine/core/property.h"
#include "engine/fx/particle_emitter.h"
#include "engine/storage/file.h"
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

// Destroys an effect whatever its count, as a last release would.
void DestroyRegardless(RefObj* object) {
  while (object->GetRefCount() > 1) object->Release();
  if (object->GetRefCount() >= 0) object->Release();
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

EffectManager::EffectManager() : ResourceManagerBase("resmgr") { SetName("ParticleEffectManager"); }

EffectManager::~EffectManager() {
  // Destroyed directly (at exit): effects that outlive the manager must not link back to it.
  for (auto& entry : effects_)
    while (UnlinkChild(entry.second, 0)) {
    }
}

EffectManager* EffectManager::Get() {
  if (EffectManager* manager = Instance()) return manager;
  auto* manager = new EffectManager();
  Root::Get()->InsertObject(manager, Root::RESOURCE_MANAGERS);
  return manager;
}

void EffectManager::DeleteThis() {
  Root::Log(LOG_INFO, "Releasing resource manager for class: %s", ParticleEffect::StaticClass()->GetName().c_str());
  std::vector<WeakRef> left;
  {
    std::shared_lock lock(TableLock());
    for (auto& entry : effects_) left.emplace_back(entry.second);
  }
  if (!left.empty()) {
    Root::Log(LOG_WARNING, " - %d resources still referenced", static_cast<int>(left.size()));
    for (WeakRef& effect : left)
      if (RefObj* object = effect.Get()) DestroyRegardless(object);
  }
  for (auto& entry : effects_)
    while (UnlinkChild(entry.second, 0)) {
    }
  effects_.clear();
  Object::DeleteThis();
}

ParticleEffect* EffectManager::GetEffect(const std::string& name, bool addReference) {
  {
    std::shared_lock lock(TableLock());
    if (auto it = effects_.find(name); it != effects_.end()) {
      if (addReference) it->second->AddRef();
      return it->second;
    }
  }
  StrongRef<File> file = OpenEffectFile(name);
  if (!file) {
    Root::Log(LOG_WARNING, "Effect Resource <%s> not found...", name.c_str());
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
  ParticleEffect* entered = EnterLoaded(effects_, name, effect, addReference);
  if (keep_ && entered == effect) effect->AddRef();
  return entered;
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

VyrGroup EffectManager::InsertObject(Object* object, VyrGroup, uint32_t, Object*) {
  auto* effect = Cast<ParticleEffect>(object);
  if (!effect) {
    Root::Log(LOG_WARNING, "Bad resource class (%s, %s)", object ? object->GetName().c_str() : "",
              GetName().c_str());
    return VYR_GROUP_NONE;
  }
  bool added = false;
  {
    std::unique_lock lock(TableLock());
    added = effects_.try_emplace(effect->GetName(), effect).second;
  }
  if (!added) {
    Root::Log(LOG_WARNING, "Resource <%s> is already managed in %s", effect->GetName().c_str(), GetName().c_str());
    return VYR_GROUP_NONE;
  }
  LinkChild(effect, 0, false);
  return 0;
}

int EffectManager::RemoveObject(Object* object, VyrGroup, uint32_t) {
  auto* effect = Cast<ParticleEffect>(object);
  if (!effect) return 0;
  {
    std::unique_lock lock(TableLock());
    auto found = EntryOf(effects_, effect);
    if (found == effects_.end()) return 0;
    effects_.erase(found);
  }
  UnlinkChild(effect, 0);
  if (effect->GetRefCount() == 0) effect->Release();
  return 1;
}

Object* EffectManager::FindObject(const char* name, const Class*, VyrGroup) {
  if (!name) {
    Root::Log(LOG_WARNING, "Resources can only be found by name...");
    return nullptr;
  }
  std::shared_lock lock(TableLock());
  auto it = effects_.find(name);
  return it == effects_.end() ? nullptr : it->second;
}

uint32_t EffectManager::EnumObjects(VyrGroup, std::vector<Object*>& out) {
  std::shared_lock lock(TableLock());
  for (auto& entry : effects_) out.push_back(entry.second);
  return static_cast<uint32_t>(effects_.size());
}

uint32_t EffectManager::EnumObjects(VyrGroup, std::list<Object*>& out) {
  std::shared_lock lock(TableLock());
  for (auto& entry : effects_) out.push_back(entry.second);
  return static_cast<uint32_t>(effects_.size());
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
