#pragma once
// The battle's shared, named action effects (hits, heals, shields, mana...), loaded from the data
// folder "card_effects" and spawned by name.
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/list_manager.h"

class EmwDungeonBase;
class EmwDungObj;

namespace Vyr {
class AppLoaderLayer;
}

class DskCommonEffectsManager
    : public DskListManager<DskCommonEffectsManager, DskActionFXBase, Vyr::StdVectorDynGroup<DskActionFXBase>> {
  VYR_DECLARE_CLASS(DskCommonEffectsManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "card_effects";
  enum Group : Vyr::VyrGroup { EFFECTS = 0 };

  explicit DskCommonEffectsManager(std::string name = "Common Effects") : DskListManager(std::move(name)) {}

  // Spawns the named effect on the target with the offset; an unknown name is logged.
  void SpawnFX(const std::string& name, EmwDungeonBase* arena, EmwDungObj* target, float offsetX, float offsetY);
  // The current manager's SpawnFX; without a manager nothing is spawned and an error is logged.
  static void Spawn(const std::string& name, EmwDungeonBase* arena, EmwDungObj* target, float offsetX = 0.0f,
                    float offsetY = 0.0f);
};
