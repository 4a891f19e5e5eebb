/*
 * Swaps the whole draw pile for a list of card classes. The record holds a count followed by one
 * name per class, and loading turns the names back into classes in the NEW_DECK group. Perform
 * then makes one fresh card for each member of that group, so an empty group leaves the draw pile
 * empty.
 */
#include "game/rules/artifacts/battle_deck_replace_battle_deck_operation.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_battle_hooks.h"

using namespace DskBattleDeckOperationShared;

VYR_CLASS(DskBattleDeckReplaceBattleDeckOperation, DskBattleDeckOperation)
VYR_BUILDABLE_FROM_STREAMS(DskBattleDeckReplaceBattleDeckOperation)

void DskBattleDeckReplaceBattleDeckOperation::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("New deck", DskBattleDeckReplaceBattleDeckOperation::NEW_DECK,
                                               DskCardClass::StaticClass()));
}

DskBattleDeckReplaceBattleDeckOperation::DskBattleDeckReplaceBattleDeckOperation(std::string name)
    : DskBattleDeckOperation(std::move(name)) {
  newDeck_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(NEW_DECK, &newDeck_);
}

DskBattleDeckReplaceBattleDeckOperation::~DskBattleDeckReplaceBattleDeckOperation() { RemoveAllGroups(true); }

bool DskBattleDeckReplaceBattleDeckOperation::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskBattleDeckOperation::Serialize(s) || !SerializeVersion(s)) return false;
  uint32_t count = static_cast<uint32_t>(newDeck_.Size());
  if (!DskRecord::SerializeU32(s, count)) return false;
  if (!s->IsLoading()) {
    for (DskCardClass* cls : newDeck_.Members()) {
      std::string name = cls->GetName();
      if (!s->SerializeString(name)) return false;
    }
    return true;
  }
  // Each name takes at least its 4-byte length.
  Vyr::File* file = s->GetFile();
  // Checked before the old list is touched. The 64-bit product matters: a count of 0x40000000
  // times 4 would wrap to 0 in 32 bits and pass.
  if (file && int64_t(count) * 4 > DskRecord::BytesLeft(file)) return false;
  std::vector<Vyr::Object*> previous;
  // The members are copied out first, because removing them changes the group that would otherwise
  // be walked.
  EnumObjects(NEW_DECK, previous);
  for (Vyr::Object* cls : previous) RemoveObject(cls, NEW_DECK);
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (!s->SerializeString(name)) return false;
    // An unresolved name is skipped, so five names with one unknown give a deck of four.
    if (DskCardClass* cls = FindCard(name)) InsertObject(cls, NEW_DECK, 1);
  }
  return true;
}

void DskBattleDeckReplaceBattleDeckOperation::Perform(DskCharacterDungeonComponent* piles) {
  // Must come before the new cards are made, since those join the same pile and would be moved
  // away too.
  piles->MoveAllCards(PILE_DRAW, PILE_VOID);
  const std::vector<DskCardClass*> deck(newDeck_.Members().begin(), newDeck_.Members().end());
  for (DskCardClass* cls : deck) MakeCard(piles, cls);
}
