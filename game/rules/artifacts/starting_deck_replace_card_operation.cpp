/*
 * Swaps cards of one class in the hero's deck for new cards of another. Two groups hold the old
 * and the replacement class, and Perform pushes a remove and an add for each copy SelectCards
 * finds.
 */
#include "game/rules/artifacts/starting_deck_replace_card_operation.h"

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

VYR_CLASS(DskStartingDeckReplaceCardOperation, DskStartingDeckOperation)
VYR_BUILDABLE_FROM_STREAMS(DskStartingDeckReplaceCardOperation)

void DskStartingDeckReplaceCardOperation::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskStartingDeckReplaceCardOperation;
  // The property is tied to the same enum index that the constructor and Serialize use, so the two
  // cards cannot trade places unless all of them change together.
  cls->AddGroupProperty(new Vyr::GroupProperty("Card to replace", T::TO_REPLACE, DskCardClass::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Replacement card", T::REPLACEMENT, DskCardClass::StaticClass()));
  AddCountProperty<T>(cls);
}

DskStartingDeckReplaceCardOperation::DskStartingDeckReplaceCardOperation(std::string name)
    : DskStartingDeckOperation(std::move(name)) {
  toReplace_.flags = kHeldOnly;
  replacement_.flags = kHeldOnly;
  // The group count is set before the two groups are assigned to their indexes.
  SetGroupCount(2);
  SetGroup(TO_REPLACE, &toReplace_);
  SetGroup(REPLACEMENT, &replacement_);
}

DskStartingDeckReplaceCardOperation::~DskStartingDeckReplaceCardOperation() { RemoveAllGroups(true); }

bool DskStartingDeckReplaceCardOperation::Serialize(Vyr::ObjectSerializator* s) {
  // The card to replace is stored before the replacement; swapping the calls would exchange the
  // two in existing records.
  return SerializeVersionOne(s) && DskRecord::SerializeByte(s, count) && SerializeCard(s, TO_REPLACE) &&
         SerializeCard(s, REPLACEMENT);
}

void DskStartingDeckReplaceCardOperation::Perform(DskCharacterInstanceBase* hero) {
  DskCardClass* old = GetCardToReplace();
  DskCardClass* replacement = GetReplacement();
  // Both classes are checked before the first event, so a missing replacement cannot cost the hero
  // a card.
  if (!old) {
    return Vyr::Fail<void>("DskStartingDeckReplaceCardOperation::Perform -> card to replace not set");
  }
  if (!replacement) {
    return Vyr::Fail<void>("DskStartingDeckReplaceCardOperation::Perform -> replacement card not set");
  }
  // Pairing one add with each removal keeps the deck size: a count of 3 with two matches swaps
  // two. The list is complete beforehand, so new cards are not picked again, even if both classes
  // are the same.
  for (DskCardInstance* card : SelectCards(hero, *old, count)) {
    PushRemove(hero, card);
    PushAdd(hero, replacement);
  }
}
