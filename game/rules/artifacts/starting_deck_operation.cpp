/*
 * Supplies what the concrete starting-deck operations share: finding cards in the deck, pushing
 * add and remove events, and storing a card class by name. The operations hold their classes in
 * groups, which SerializeCard fills on loading and GetCard reads back when they perform.
 */
#include "game/rules/artifacts/starting_deck_operation.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/remove_card_event.h"

using namespace DskStartingDeckOperationShared;

namespace DskStartingDeckOperationShared {

// Null when there is no card manager, the name is empty or the lookup finds nothing.
DskCardClass* FindCard(const std::string& name) {
  DskCardManager* manager = DskCardManager::Instance();
  return manager && !name.empty() ? manager->FindCardClass(name.c_str()) : nullptr;
}

// Starts from the current version for saving; on loading, a record of another version makes this
// false and ends the caller's chain.
bool SerializeVersionOne(Vyr::ObjectSerializator* s) {
  uint8_t version = DskStartingDeckOperation::kVersion;
  return DskRecord::SerializeVersion(s, DskStartingDeckOperation::kVersion, version) &&
         version == DskStartingDeckOperation::kVersion;
}

}  // namespace DskStartingDeckOperationShared

VYR_CLASS(DskStartingDeckOperation, Vyr::Object)

// ---- the operation base ----

DskStartingDeckOperation::DskStartingDeckOperation(std::string name) : DynGroupHelper(std::move(name)) {}

DskStartingDeckOperation::~DskStartingDeckOperation() { RemoveAllGroups(true); }

// Builds a separate list, so callers can push removals while walking it. For a deck A, B, A, A and
// a count of 2 it returns the first and third cards; a count of 0 returns none, and too few
// matches return what there is.
std::vector<DskCardInstance*> DskStartingDeckOperation::SelectCards(DskCharacterInstanceBase* hero,
                                                                    const DskCardClass& cls, uint8_t count) {
  std::vector<DskCardInstance*> selected;
  for (DskCardInstance* card : hero->GetDeckCards()) {
    if (selected.size() >= count) break;
    DskCardClass* own = card->GetCardClass();
    // Classes are matched by name, not by pointer, and a card without a class is passed over.
    if (own && own->GetName() == cls.GetName()) selected.push_back(card);
  }
  return selected;
}

void DskStartingDeckOperation::PushAdd(DskCharacterInstanceBase* hero, DskCardClass* cls) {
  // Quiet: a starting-deck change announces no deck change.
  Vyr::StrongRef<DskRunEvent> event(new DskAddCardEvent(cls, hero->GenerateCardInstanceId(), true));
  hero->PushRunEvent(event.Get());
}

// The event names the card by instance id, so just this copy is meant and not others of its class.
void DskStartingDeckOperation::PushRemove(DskCharacterInstanceBase* hero, DskCardInstance* card) {
  Vyr::StrongRef<DskRunEvent> event(new DskRemoveCardEvent(card->GetInstanceId(), DskRemoveCardEvent::STARTING_DECK));
  hero->PushRunEvent(event.Get());
}

bool DskStartingDeckOperation::SerializeCard(Vyr::ObjectSerializator* s, Vyr::VyrGroup group) {
  DskCardClass* held = GetCard(group);
  // An empty group is saved as an empty name, which FindCard resolves to null on loading, so it
  // comes back empty.
  std::string name = held ? held->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    // Cleared before the lookup result is known, so a class held earlier does not survive a name
    // that fails to resolve. An unknown name still returns true, and Perform then reports the
    // unset card.
    GetGroup(group)->Clear(this, group);
    if (DskCardClass* found = FindCard(name)) InsertObject(found, group, 1);
  }
  return true;
}

// Null if the group is unregistered or empty; otherwise the first object held.
DskCardClass* DskStartingDeckOperation::GetCard(Vyr::VyrGroup group) const {
  std::vector<Vyr::Object*> held;
  if (Vyr::IDynGroup* g = GetGroup(group)) g->EnumInto(held);
  return held.empty() ? nullptr : Vyr::Cast<DskCardClass>(held.front());
}
