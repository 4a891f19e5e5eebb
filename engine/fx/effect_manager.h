#pragma once
// The resource manager of particle effects: each effect file is loaded once and shared by name.
#include <set>
#include <string>

#include "engine/core/singleton.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

class EffectManager : public ResourceTableManager<ParticleEffect>, public Singleton<EffectManager> {
  VYR_DECLARE_CLASS(EffectManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The manager, created on first use and kept in the root's "Resource Managers" group.
  static EffectManager* Get();

  EffectManager();

  // The effect of a file, loaded on first use; null when no package has the file or the file does
  // not hold an effect. With addReference the caller receives one reference.
  ParticleEffect* GetEffect(const std::string& name, bool addReference);
  // A new placed instance of the named effect, bound to it, or null (with a warning) when the effect
  // cannot be loaded. It carries no reference: the caller places it into its scene. With
  // insertIntoEffect it is also held by the effect's "Instances" group.
  EffectInstObj* CreateObjInstance(const std::string& effectName, const std::string& instanceName,
                                   Point3D<float> position, bool releaseWhenFinished, bool insertIntoEffect);

  // With keep on, effects loaded from then on stay loaded for the rest of the run.
  void SetKeepEffects(bool keep) { keep_ = keep; }
  bool GetKeepEffects() const { return keep_; }

  Object* GetResource(const std::string& name, bool addReference, Class* cls = nullptr) override {
    return GetEffect(name, addReference);
  }
  // Reads the file again into the same effect object; an effect whose file is gone stays as it is.
  bool ReloadResource(Object* resource) override;
  int GetTeardownPriority() override { return 5; }
  // A failed load gives null, never a stand-in effect.
  Object* GetDefaultResource() override { return nullptr; }

  size_t GetEffectCount() const { return GetResourceCount(); }

 private:
  bool keep_ = false;
};

}  // namespace Vyr
