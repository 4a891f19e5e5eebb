/*
 * Takes up to a set number of cards of one class out of the draw pile. The property list and the
 * record both fill the same card group and count, and Perform hands them to the base class's
 * TakeOut.
 */
#include "game/rules/artifacts/battle_deck_remove_card_operation.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/content_record.h"

VYR_CLASS(DskBattleDeckRemoveCardOperation, DskBattleDeckOperation)
VYR_BUILDABLE_FROM_STREAMS(DskBattleDeckRemoveCardOperation)

void DskBattleDeckRemoveCardOperation::RegisterProperties(Vyr::CppClass* cls) {
  using O = DskBattleDeckRemoveCardOperation;
  cls->AddGroupProperty(new Vyr::GroupProperty("Card", O::CARD, DskCardClass::StaticClass()));
  Vyr::AddMemberField(cls, "Count", &O::count);
}

DskBattleDeckRemoveCardOperation::DskBattleDeckRemoveCardOperation(std::string name)
    : DskBattleDeckOperation(std::move(name)) {
  card_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(CARD, &card_);
}

// The base holds a pointer to card_, and members are destroyed before the base destructor runs, so
// the groups are removed while card_ still exists.
DskBattleDeckRemoveCardOperation::~DskBattleDeckRemoveCardOperation() { RemoveAllGroups(true); }

// The order of the chain is the layout of the record, so moving a term makes existing records
// unreadable.
bool DskBattleDeckRemoveCardOperation::Serialize(Vyr::ObjectSerializator* s) {
  return DskBattleDeckOperation::Serialize(s) && SerializeVersion(s) && DskRecord::SerializeByte(s, count) &&
         SerializeCard(s, CARD, card_);
}

void DskBattleDeckRemoveCardOperation::Perform(DskCharacterDungeonComponent* piles) {
  DskCardClass* cls = card_.Get();
  if (!cls) {
    return Vyr::Fail<void>("DskBattleDeckRemoveCardOperation::Perform -> card not set");
  }
  // A pile with too few cards is no failure: with count 3 and two matches, two cards go and the
  // third try logs and ends the loop.
  for (uint8_t i = 0; i < count; ++i)
    if (!TakeOut(piles, cls)) {
      Vyr::Log(Vyr::LOG_INFO, "DskBattleDeckRemoveCardOperation::Perform -> card '%s' not in deck",
               cls->GetName().c_str());
      return;
    }
}
