#pragma once
// The action effect that animates a figure: spawned on a figure drawn by a hierarchy, it makes one
// mover of the kind its type code names from its list of typed parameters and puts it at the head
// of the figure's mover list.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/param_objects.h"

class DskActionFXMover : public Vyr::DynGroupHelper<DskActionFXBase> {
  VYR_DECLARE_CLASS(DskActionFXMover)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Groups : Vyr::VyrGroup { PARAMS = 0 };

  explicit DskActionFXMover(std::string name = "unnamed");
  ~DskActionFXMover() override;

  // The parameters first, then the base block, then the type code.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList&) override {}
  bool IsTargetted() override { return false; }
  // A mover needs a figure: at a position nothing is made.
  void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) override;
  void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) override;

  // Stores the code and replaces the parameters with that code's defaults (none for a code without
  // a mover).
  void SetMoverType(uint8_t code);
  uint8_t GetMoverType() const { return moverType_; }
  Vyr::StdVectorDynGroup<ParamObject>& Params() { return params_; }

 private:
  Vyr::StdVectorDynGroup<ParamObject> params_;
  uint8_t moverType_ = 0;
};
