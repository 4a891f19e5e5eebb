/*
 * Keeps a list of battle-deck operations as a child group and runs them one after another on a
 * character's piles. The list is filled through the registered group property, the accessor or a
 * stream, and validation rejects it when empty.
 */
#include "game/rules/artifacts/modify_battle_deck_behaviour.h"

#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/board/character_dungeon_component.h"

VYR_CLASS(DskModifyBattleDeckBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskModifyBattleDeckBehaviour)

void DskModifyBattleDeckBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Operations", DskModifyBattleDeckBehaviour::OPERATIONS,
                                               DskBattleDeckOperation::StaticClass()));
}

DskModifyBattleDeckBehaviour::DskModifyBattleDeckBehaviour(std::string name) : DskArtifactBehaviour(std::move(name)) {
  // Saved with the behaviour so that a saved artifact keeps its operations.
  operations_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(OPERATIONS, &operations_);
}

// Empties the group while operations_ still exists: members are destroyed after this body but
// before the base class, which was given the group's address.
DskModifyBattleDeckBehaviour::~DskModifyBattleDeckBehaviour() { RemoveAllGroups(true); }

bool DskModifyBattleDeckBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return true;
}

bool DskModifyBattleDeckBehaviour::Validate() {
  // An empty list ends the check here, so the base rules run only for a list with content.
  if (operations_.Size() == 0) return Vyr::Fail("Object '%s': operations list is empty", GetName().c_str());
  return DskArtifactBehaviour::Validate();
}

void DskModifyBattleDeckBehaviour::Perform(DskCharacterDungeonComponent* piles) {
  // Runs over a copy with strong references, so an operation that changes the list neither breaks
  // the loop nor releases an operation still to run.
  const std::vector<Vyr::StrongRef<DskBattleDeckOperation>> operations(operations_.Members().begin(),
                                                                       operations_.Members().end());
  for (const auto& operation : operations) operation->Perform(piles);
}
