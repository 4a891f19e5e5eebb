/*
 * Removes cards of one class from the hero's deck, up to a set number. Perform takes the class
 * from group 0, lets SelectCards choose the copies and pushes one remove event for each.
 */
#include "game/rules/artifacts/starting_deck_remove_card_operation.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_events.h"

using namespace DskStartingDeckOperationShared;

VYR_IMPLEMENT_CLASS(DskStartingDeckRemoveCardOperation, "DskStartingDeckRemoveCardOperation",
                    &Vyr::NamedFactoryOf<DskStartingDeckRemoveCardOperation>,
                    &Vyr::DefaultFactoryOf<DskStartingDeckRemoveCardOperation>, nullptr,
                    &RegisterCardAndCount<DskStartingDeckRemoveCardOperation>,
                    VYR_BASE(DskStartingDeckRemoveCardOperation, DskStartingDeckOperation))
VYR_BUILDABLE_FROM_STREAMS(DskStartingDeckRemoveCardOperation)

DskStartingDeckRemoveCardOperation::DskStartingDeckRemoveCardOperation(std::string name)
    : DskStartingDeckOperation(std::move(name)) {
  card_.flags = kHeldOnly;
  // Group 0 must be registered before Serialize or GetCard runs, as both address the card by that
  // index.
  SetGroupCount(1);
  SetGroup(0, &card_);
}

// Drops the groups while card_ still exists; it is gone once the base destructor starts.
DskStartingDeckRemoveCardOperation::~DskStartingDeckRemoveCardOperation() { RemoveAllGroups(true); }

bool DskStartingDeckRemoveCardOperation::Serialize(Vyr::ObjectSerializator* s) {
  return SerializeVersionOne(s) && DskRecord::SerializeByte(s, count) && SerializeCard(s, 0);
}

void DskStartingDeckRemoveCardOperation::Perform(DskCharacterInstanceBase* hero) {
  DskCardClass* cls = GetCard();
  // An unset class is reported and the deck stays as it was.
  if (!cls) {
    return Vyr::Fail<void>("DskStartingDeckRemoveCardOperation::Perform -> card not set");
  }
  // The copies are chosen before the first removal, so the loop does not depend on the changing
  // deck. With a count of 3 and two matching cards, both go and no error is raised.
  for (DskCardInstance* card : SelectCards(hero, *cls, count)) PushRemove(hero, card);
}
