#pragma once
// The dependent action effect of an influence: particle effects attached to the owner figure's
// hierarchy that burn only while the influence is primed, switched by a tracker on the board.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/action_fx_base.h"

class DskActionFXHierEffectTrackingInfluence : public DskActionFXBase {
  VYR_DECLARE_CLASS(DskActionFXHierEffectTrackingInfluence)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskActionFXHierEffectTrackingInfluence(std::string name = "unnamed") : DskActionFXBase(std::move(name)) {}

  bool IsTargetted() override { return false; }
  bool IsDependent() override { return true; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  // Only the dependent spawn on a figure does anything.
  void SpawnDungObj(EmwDungeonBase*, float, float, float, float) override {}
  void SpawnDungObj(EmwDungeonBase*, EmwDungObj*, float, float) override {}
  void SpawnDependentDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY,
                             Vyr::RefObj* dependent) override;

  std::string frontPath;
  std::string backPath;
};
