#pragma once
// The dependent action effect of an influence: particle effects attached to the owner figure's
// hierarchy that burn only while the influence is primed, and the small board object that switches
// them with the influence's state and ends them with it.
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/action_fx_base.h"

class DskActionFXHierEffectTrackingInfluenceTracker : public EmwDungObj {
  VYR_DECLARE_CLASS(DskActionFXHierEffectTrackingInfluenceTracker)
 public:
  // Emission follows the influence each frame; once it is gone the effects die and the tracker
  // leaves at the next update.
  bool UpdateObj(float dt, EmwDungeonBase* dungeon) override;

  Vyr::WeakRef figure;     // the EmwVisualBaseObj carrying the effects
  Vyr::WeakRef influence;  // the dependent object
  std::vector<uint8_t> frontIds;
  std::vector<uint8_t> backIds;
};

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
