/*
 * Exchanges cards one at a time: each pass takes one card of the first class out of the draw pile
 * and makes one of the second class at its end. Both classes and the count come from the
 * properties or the record, and the pile keeps its size however early the loop stops.
 */
#include "game/rules/artifacts/battle_deck_replace_card_operation.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/content_record.h"

VYR_CLASS(DskBattleDeckReplaceCardOperation, DskBattleDeckOperation)
VYR_BUILDABLE_FROM_STREAMS(DskBattleDeckReplaceCardOperation)

void DskBattleDeckReplaceCardOperation::RegisterProperties(Vyr::CppClass* cls) {
  using O = DskBattleDeckReplaceCardOperation;
  cls->AddGroupProperty(new Vyr::GroupProperty("Card to replace", O::CARD_TO_REPLACE, DskCardClass::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Replacement card", O::REPLACEMENT_CARD, DskCardClass::StaticClass()));
  Vyr::AddMemberField(cls, "Count", &O::count);
}

DskBattleDeckReplaceCardOperation::DskBattleDeckReplaceCardOperation(std::string name)
    : DskBattleDeckOperation(std::move(name)) {
  toReplace_.flags = replacement_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(2);
  SetGroup(CARD_TO_REPLACE, &toReplace_);
  SetGroup(REPLACEMENT_CARD, &replacement_);
}

DskBattleDeckReplaceCardOperation::~DskBattleDeckReplaceCardOperation() { RemoveAllGroups(true); }

bool DskBattleDeckReplaceCardOperation::Serialize(Vyr::ObjectSerializator* s) {
  // The two card names have no label in the record; their order alone tells the replaced card from
  // its replacement.
  return DskBattleDeckOperation::Serialize(s) && SerializeVersion(s) && DskRecord::SerializeByte(s, count) &&
         SerializeCard(s, CARD_TO_REPLACE, toReplace_) && SerializeCard(s, REPLACEMENT_CARD, replacement_);
}

void DskBattleDeckReplaceCardOperation::Perform(DskCharacterDungeonComponent* piles) {
  DskCardClass* from = toReplace_.Get();
  DskCardClass* to = replacement_.Get();
  // Both classes are checked before the loop, so no card is taken out without a replacement at
  // hand.
  if (!from) {
    return Vyr::Fail<void>("DskBattleDeckReplaceCardOperation::Perform -> card to replace not set");
  }
  if (!to) {
    return Vyr::Fail<void>("DskBattleDeckReplaceCardOperation::Perform -> replacement card not set");
  }
  for (uint8_t i = 0; i < count; ++i) {
    // The replacement is made after a successful removal. With count 3 and two matching cards, two
    // are swapped and the third pass ends the method.
    if (!TakeOut(piles, from)) {
      Vyr::Log(Vyr::LOG_INFO, "DskBattleDeckReplaceCardOperation::Perform -> card '%s' not in deck",
               from->GetName().c_str());
      return;
    }
    MakeCard(piles, to);
  }
}
