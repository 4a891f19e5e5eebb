/*
 * Stores a card joining the hero and carries it out by building a new card instance from the class
 * and id. Serialize keeps the class by name and reads the two flags only from records new enough
 * to hold them. A replay restores the card but skips the mark and the achievement event.
 */
#include "game/rules/run/add_card_event.h"

#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_base.h"

using namespace DskRunEventsShared;

VYR_IMPLEMENT_CLASS(DskAddCardEvent, "DskAddCardEvent", nullptr, &Vyr::UnnamedFactoryOf<DskAddCardEvent>, nullptr, nullptr,
                    VYR_BASE(DskAddCardEvent, DskRunEvent))

std::string DskAddCardEvent::ToString(DskCharacterInstanceBase*) {
  if (!cardClass) return "Error: nullptr card class";
  return "ADD_CARD (" + std::to_string(instanceId) + ", " + cardClass->GetName() + (startingCard ? ", starting" : "") +
         ")";
}

bool DskAddCardEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  // The id comes before the class name in the record, unlike in DskAddArtifactEvent.
  if (!DskRunEvent::Serialize(s, version) || !U16(s, instanceId)) return false;
  std::string name = Name(cardClass.Get());
  if (!s->IsLoading() && !cardClass) {
    return Vyr::Fail("DskAddCardEvent::Serialize -> Serializing event with nullptr card class");
  }
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    DskCardManager* manager = DskCardManager::Instance();
    cardClass = manager ? manager->FindCardClass(name.c_str()) : nullptr;
    // A name without a class fails the load, so ExecuteLogic does not get a half-read event from
    // here.
    if (!cardClass) {
      Vyr::Log(Vyr::LOG_WARNING, "DskAddCardEvent::Serialize -> Deserialized card class (%s) does not exist",
               name.c_str());
      return false;
    }
  }
  // Version 0 has neither flag and version 1 only the first; a flag that is not read keeps its
  // value, false in a default-built event.
  if (version >= 1 && !Bool(s, startingCard)) return false;
  if (version >= 2 && !Bool(s, artifactBound)) return false;
  return true;
}

void DskAddCardEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) {
  if (!hero || !cardClass) return;
  Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cardClass->GetName()));
  card->Init(cardClass.Get(), instanceId, true);
  hero->InsertObject(card.Get(), DskCharacterInstanceBase::CARDS, 1);
  // Starting cards are left out as well, so dealing the first deck posts no deck event.
  if (!replay && !startingCard) {
    card->Params().marked = artifactBound;
    DskAchievementEvents::DeckEvent deck(hero);
    Post(&deck);
  }
}
