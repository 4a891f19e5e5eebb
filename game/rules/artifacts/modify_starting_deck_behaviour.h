#pragma once
// Artifact behaviour that runs its starting-deck operations in order when its artifact is gained live.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "engine/core/property.h"
#include "game/rules/artifacts/starting_deck_operation.h"
#include "game/rules/run/artifact_on_pickup_behaviour.h"

class DskCharacterInstanceBase;

class DskModifyStartingDeckBehaviour : public DskArtifactOnPickupBehaviour {
  VYR_DECLARE_CLASS(DskModifyStartingDeckBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { OPERATIONS = 0 };

  explicit DskModifyStartingDeckBehaviour(std::string name = "unnamed");
  ~DskModifyStartingDeckBehaviour() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The name rule, and at least one operation.
  bool Validate() override;
  void OnPickup(DskCharacterInstanceBase* hero) override;

  Vyr::StdVectorDynGroup<DskStartingDeckOperation>& Operations() { return operations_; }

 private:
  Vyr::StdVectorDynGroup<DskStartingDeckOperation> operations_;
};
