/*
 * Takes a card out of the hero's deck by instance id and keeps its name for later readers. The
 * stored payload is the base's flags, the id and the reason byte. A missing card is logged and
 * does not stop the run.
 */
#include "game/rules/run/remove_card_event.h"

#include "engine/core/object_serializator.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_base.h"

using namespace DskRunEventsShared;

namespace {
// Indexed by the Reason value, so the names must keep the enum's order: 3 gives
// "CompanionLevelUp", 5 and above "Unknown".
const char* RemoveReasonName(uint8_t reason) {
  static const char* const kNames[] = {"Remove", "Upgrade", "Other", "CompanionLevelUp", "StartingDeckModification"};
  return reason < 5 ? kNames[reason] : "Unknown";
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskRemoveCardEvent, "DskRemoveCardEvent", nullptr, &Vyr::UnnamedFactoryOf<DskRemoveCardEvent>, nullptr,
                    nullptr, VYR_BASE(DskRemoveCardEvent, DskRunEvent))

std::string DskRemoveCardEvent::ToString(DskCharacterInstanceBase*) {
  return "REMOVE_CARD (" + std::to_string(instanceId) + ", " + RemoveReasonName(reason) + ")";
}

bool DskRemoveCardEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && U16(s, instanceId) && Byte(s, reason);
}

void DskRemoveCardEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) {
  if (!hero) return;
  if (DskCardInstance* card = hero->FindCard(instanceId)) {
    // The name is copied before RemoveObject, after which the card pointer should not be used.
    removedCardName = card->GetName();
    hero->RemoveObject(card, DskCharacterInstanceBase::CARDS, 0);
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "DskRemoveCardEvent::ExecuteLogic -> Trying to remove non-existent card (id: %d)",
             int(instanceId));
  }
  // Posted after the removal, so listeners see the deck without the card.
  if (!replay && reason == REMOVE) {
    DskAchievementEvents::DeckEvent deck(hero);
    Post(&deck);
  }
}
