/*
 * Gives the battle-deck operations their shared steps: making a card in the draw pile, taking one
 * out of it, and storing a version and a card reference. Cards are stored by class name and looked
 * up again through the card manager on loading. Both pile steps pass the shared random generator
 * to the piles.
 */
#include "game/rules/artifacts/battle_deck_operation.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_battle_hooks.h"

using namespace DskBattleDeckOperationShared;

namespace DskBattleDeckOperationShared {

DskCardClass* FindCard(const std::string& name) {
  DskCardManager* cards = DskCardManager::Instance();
  // Null when there is no manager, the name is empty or no class is found.
  return cards && !name.empty() ? cards->FindCardClass(name.c_str()) : nullptr;
}

}  // namespace DskBattleDeckOperationShared

VYR_CLASS(DskBattleDeckOperation, Vyr::Object)

// ---- the operation base ----

DskBattleDeckOperation::DskBattleDeckOperation(std::string name) : DynGroupHelper(std::move(name)) {}

DskBattleDeckOperation::~DskBattleDeckOperation() { RemoveAllGroups(true); }

// Both pointers must be valid, as neither is checked.
void DskBattleDeckOperation::MakeCard(DskCharacterDungeonComponent* piles, DskCardClass* cls) {
  DskCharacterObj* figure = piles->GetCharacterObj();
  auto* hero = figure ? Vyr::Cast<IDskInfluenceCharacter>(figure->GetCharacterInstance()) : nullptr;
  Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cls->GetName()));
  // The hero hands out the instance id; without a figure, or with one whose character does not
  // answer the interface, the id is 0.
  card->Init(cls, hero ? hero->GenerateCardInstanceId() : 0, false);
  piles->AddCard(card.Get(), PILE_DRAW, INSERT_BOTTOM, Vyr::SharedRandomEngine());
}

// Takes out at most one card per call and searches only the draw pile; false means it held no card
// of the class.
bool DskBattleDeckOperation::TakeOut(DskCharacterDungeonComponent* piles, DskCardClass* cls) {
  DskCardInstance* card = piles->FindDrawPileCardByClass(cls);
  if (!card) return false;
  piles->MoveCardFromAnyPile(card, PILE_VOID, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  return true;
}

bool DskBattleDeckOperation::SerializeVersion(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  // The version starts at the current one for saving; on loading any other value is refused.
  return DskRecord::SerializeVersion(s, kVersion, version) && version == kVersion;
}

bool DskBattleDeckOperation::SerializeCard(Vyr::ObjectSerializator* s, Vyr::VyrGroup group,
                                           Vyr::SingleObjectDynGroup<DskCardClass>& card) {
  // An operation without a card is saved with an empty name, which loads back as no card.
  std::string name = card.Get() ? card.Get()->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (!s->IsLoading()) return true;
  // The old card goes first, even if the new name is not found, so a reload cannot leave a stale
  // card behind.
  if (DskCardClass* previous = card.Get()) RemoveObject(previous, group);
  // A name no card has leaves the operation without card: it reports that when it runs.
  if (DskCardClass* cls = FindCard(name)) InsertObject(cls, group, 1);
  return true;
}
