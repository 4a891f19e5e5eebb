#pragma once
// The resource manager of particle effects: each effect file is loaded once and shared by name.
#include <map>
#include <string>

#include "engine/core/singleton.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/placed_effect.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

class EffectManager : public ResourceManagerBase, public Singleton<EffectManager> {
  VYR_DECLARE_CLASS(EffectManager)
 public:
  // The manager, created on first use and kept in the root's "Resource Managers" group.
  static EffectManager* Get();

  EffectManager();
  ~EffectManager() override;
  void DeleteThis() override;

  // The effect of a file, loaded on first use; null when no package has the file or the file does
  // not hold an effect. With addReference the caller receives one reference.
  ParticleEffect* GetEffect(const std::string& name, bool addReference);
  // A new placed instance of the named effect (the caller receives one reference), or null when
  // the effect is unknown.
  PlacedEffect* CreateObjInstance(const std::string& effectName, const std::string& instanceName,
                                  Point2D<float> position, uint32_t flags);

  Object* GetResource(const std::string& name, bool addReference, Class* cls = nullptr) override {
    return GetEffect(name, addReference);
  }
  // Reads the file again into the same effect object; an effect whose file is gone stays as it is.
  bool ReloadResource(Object* resource) override;
  int GetTeardownPriority() override { return 5; }
  // A failed load gives null, never a stand-in effect.
  Object* GetDefaultResource() override { return nullptr; }

  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  int RemoveObject(Object* object, VyrGroup group = VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  Object* FindObject(const char* name, const Class* cls = nullptr, VyrGroup group = VYR_GROUP_MULTIPLE) override;
  uint32_t EnumObjects(VyrGroup group, std::vector<Object*>& out) override;
  uint32_t EnumObjects(VyrGroup group, std::list<Object*>& out) override;

  size_t GetEffectCount() const {
    std::shared_lock lock(TableLock());
    return effects_.size();
  }

 private:
  std::map<std::string, ParticleEffect*> effects_;  // no references held
};

}  // namespace Vyr
