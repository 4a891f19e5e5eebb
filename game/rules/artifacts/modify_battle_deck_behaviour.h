#pragma once
// The battle-deck operations of an artifact, performed in order at the start of every battle.
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/artifacts/battle_deck_operation.h"
#include "game/rules/content/artifact_behaviour.h"

class DskCharacterDungeonComponent;

class DskModifyBattleDeckBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskModifyBattleDeckBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { OPERATIONS = 0 };

  explicit DskModifyBattleDeckBehaviour(std::string name = "unnamed");
  ~DskModifyBattleDeckBehaviour() override;

  // No record of its own: the operations are written as children, in an order that reads back the same.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The name rule, and a list that is not empty.
  bool Validate() override;
  // Every operation on the piles, in list order.
  void Perform(DskCharacterDungeonComponent* piles);

  Vyr::StdVectorDynGroup<DskBattleDeckOperation>& Operations() { return operations_; }

 private:
  Vyr::StdVectorDynGroup<DskBattleDeckOperation> operations_;
};
