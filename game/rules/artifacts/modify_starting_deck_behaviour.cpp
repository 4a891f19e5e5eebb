/*
 * Runs a list of starting-deck operations on the hero when the pickup hook is called. The
 * operations live in a child group that is owned by this object, saved with it and performed in
 * list order. An empty list fails validation, though the hook itself would simply do nothing with
 * it.
 */
#include "game/rules/artifacts/modify_starting_deck_behaviour.h"

#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_events.h"

VYR_CLASS(DskModifyStartingDeckBehaviour, DskArtifactOnPickupBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskModifyStartingDeckBehaviour)

void DskModifyStartingDeckBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Operations", DskModifyStartingDeckBehaviour::OPERATIONS,
                                               DskStartingDeckOperation::StaticClass()));
}

DskModifyStartingDeckBehaviour::DskModifyStartingDeckBehaviour(std::string name)
    : DskArtifactOnPickupBehaviour(std::move(name)) {
  // Without the serialized flag a saved behaviour would lose its operations.
  operations_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(OPERATIONS, &operations_);
}

// The group has to be emptied here, because operations_ is already gone when the base destructor
// runs.
DskModifyStartingDeckBehaviour::~DskModifyStartingDeckBehaviour() { RemoveAllGroups(true); }

bool DskModifyStartingDeckBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  // The reader puts each child in front: handed over back to front, the operations keep their order.
  Vyr::HandOverMembersBackToFront(*this, s);
  return true;
}

bool DskModifyStartingDeckBehaviour::Validate() {
  // The base result is kept rather than returned at once, so one pass can report both a base error
  // and an empty list.
  bool ok = DskArtifactOnPickupBehaviour::Validate();
  if (operations_.Size() == 0) {
    Vyr::Log(Vyr::LOG_ERROR, "Object '%s': operations list is empty", GetName().c_str());
    ok = false;
  }
  return ok;
}

void DskModifyStartingDeckBehaviour::OnPickup(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  // The copy holds each operation until the loop ends, even if running one of them changes the
  // group or lets go of its members.
  const std::vector<Vyr::StrongRef<DskStartingDeckOperation>> operations(operations_.Members().begin(),
                                                                         operations_.Members().end());
  for (const auto& operation : operations) operation->Perform(hero);
}
