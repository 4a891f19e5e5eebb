/*
 * Adds a set number of cards of one class to the hero's deck. The class sits in group 0, which the
 * constructor, Serialize and GetCard all rely on, and Perform pushes one add event per card
 * through the base.
 */
#include "game/rules/artifacts/starting_deck_add_card_operation.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_events.h"

using namespace DskStartingDeckOperationShared;

VYR_IMPLEMENT_CLASS(DskStartingDeckAddCardOperation, "DskStartingDeckAddCardOperation",
                    &Vyr::NamedFactoryOf<DskStartingDeckAddCardOperation>,
                    &Vyr::DefaultFactoryOf<DskStartingDeckAddCardOperation>, nullptr,
                    &RegisterCardAndCount<DskStartingDeckAddCardOperation>,
                    VYR_BASE(DskStartingDeckAddCardOperation, DskStartingDeckOperation))
VYR_BUILDABLE_FROM_STREAMS(DskStartingDeckAddCardOperation)

DskStartingDeckAddCardOperation::DskStartingDeckAddCardOperation(std::string name)
    : DskStartingDeckOperation(std::move(name)) {
  card_.flags = kHeldOnly;
  SetGroupCount(1);
  SetGroup(0, &card_);
}

// card_ is destroyed before the base destructor runs, so the groups are removed here while it
// still exists.
DskStartingDeckAddCardOperation::~DskStartingDeckAddCardOperation() { RemoveAllGroups(true); }

bool DskStartingDeckAddCardOperation::Serialize(Vyr::ObjectSerializator* s) {
  // The order is the stored format: version, count, card name. The first failure skips the rest.
  return SerializeVersionOne(s) && DskRecord::SerializeByte(s, count) && SerializeCard(s, 0);
}

void DskStartingDeckAddCardOperation::Perform(DskCharacterInstanceBase* hero) {
  DskCardClass* cls = GetCard();
  if (!cls) {
    return Vyr::Fail<void>("DskStartingDeckAddCardOperation::Perform -> card not set");
  }
  // A count of 3 pushes three events, each with its own instance id; 0 pushes none. The index
  // cannot wrap, as it stops at 255 at the latest.
  for (uint8_t i = 0; i < count; ++i) PushAdd(hero, cls);
}
