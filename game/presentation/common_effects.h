#pragma once
// The battle's shared, named action effects (hits, heals, shields, mana...), loaded from the data
// folder "card_effects" and spawned by name.
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "game/content/action_fx_base.h"

class EmwDungeonBase;
class EmwDungObj;

namespace Vyr {
class AppLoaderLayer;
}

class DskCommonEffectsManager : public Vyr::DynGroupHelper<Vyr::Object>,
                                public Vyr::SingletonEx<DskCommonEffectsManager> {
  VYR_DECLARE_CLASS(DskCommonEffectsManager)
 public:
  static constexpr const char* kFolder = "card_effects";
  enum Group : Vyr::VyrGroup { EFFECTS = 0 };

  explicit DskCommonEffectsManager(std::string name = "Common Effects");
  ~DskCommonEffectsManager() override;

  // The first effect whose name is exactly `name`, or null.
  DskActionFXBase* FindEffect(const std::string& name);
  // Spawns the named effect on the target with the offset; an unknown name is logged.
  void SpawnFX(const std::string& name, EmwDungeonBase* arena, EmwDungObj* target, float offsetX, float offsetY);
  // The current manager's SpawnFX; without a manager nothing is spawned and an error is logged.
  static void Spawn(const std::string& name, EmwDungeonBase* arena, EmwDungObj* target, float offsetX = 0.0f,
                    float offsetY = 0.0f);

  // One load task per class file of the data folder, into the effects group.
  void QueueLoadTasks(Vyr::AppLoaderLayer* layer, DskResourceList* resources);
  bool SaveAll();
  void ReloadAll();

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_;
};
