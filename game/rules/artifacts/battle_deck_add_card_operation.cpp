/*
 * Adds a configured number of cards of one class to the battle piles. The card class sits in a
 * single-object group, is stored by name through the base's SerializeCard, and Perform calls the
 * inherited MakeCard once per copy.
 */
#include "game/rules/artifacts/battle_deck_add_card_operation.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/content_record.h"

VYR_CLASS(DskBattleDeckAddCardOperation, DskBattleDeckOperation)
VYR_BUILDABLE_FROM_STREAMS(DskBattleDeckAddCardOperation)

void DskBattleDeckAddCardOperation::RegisterProperties(Vyr::CppClass* cls) {
  using O = DskBattleDeckAddCardOperation;
  cls->AddGroupProperty(new Vyr::GroupProperty("Card", O::CARD, DskCardClass::StaticClass()));
  Vyr::AddMemberField(cls, "Count", &O::count);
}

DskBattleDeckAddCardOperation::DskBattleDeckAddCardOperation(std::string name)
    : DskBattleDeckOperation(std::move(name)) {
  card_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(CARD, &card_);
}

// Releases the card while card_ still exists, before the base destructor runs.
DskBattleDeckAddCardOperation::~DskBattleDeckAddCardOperation() { RemoveAllGroups(true); }

bool DskBattleDeckAddCardOperation::Serialize(Vyr::ObjectSerializator* s) {
  // This order is the record layout: base data, version, count, card name. The first failure stops
  // the rest.
  return DskBattleDeckOperation::Serialize(s) && SerializeVersion(s) && DskRecord::SerializeByte(s, count) &&
         SerializeCard(s, CARD, card_);
}

void DskBattleDeckAddCardOperation::Perform(DskCharacterDungeonComponent* piles) {
  DskCardClass* cls = card_.Get();
  if (!cls) {
    return Vyr::Fail<void>("DskBattleDeckAddCardOperation::Perform -> card not set");
  }
  // A count of 0 adds nothing; at 255 the byte counter still reaches the limit and the loop ends.
  for (uint8_t i = 0; i < count; ++i) MakeCard(piles, cls);
}
