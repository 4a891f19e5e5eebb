/*
 * Marks one of the hero's artifacts as lost or used up; the instance is not taken from the hero
 * here, only its state changes. The stored payload is the base's flags, then the 16-bit instance
 * id and the kind byte. Applied live, the event goes on to unmark a card tied to the artifact,
 * while a replay stops after the state.
 */
#include "game/rules/run/remove_artifact_event.h"

#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/force_starting_card_behaviour.h"

using namespace DskRunEventsShared;

VYR_IMPLEMENT_CLASS(DskRemoveArtifactEvent, "DskRemoveArtifactEvent", nullptr, &Vyr::UnnamedFactoryOf<DskRemoveArtifactEvent>,
                    nullptr, nullptr, VYR_BASE(DskRemoveArtifactEvent, DskRunEvent))

std::string DskRemoveArtifactEvent::ToString(DskCharacterInstanceBase*) {
  const char* kindName = kind == LOSE ? "Lose" : kind == USE ? "Use" : "Unknown";
  return "ARTIFACT (" + std::to_string(instanceId) + ", " + kindName + ")";
}

bool DskRemoveArtifactEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && U16(s, instanceId) && Byte(s, kind);
}

void DskRemoveArtifactEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) {
  if (!hero) return;
  DskArtifactInstance* artifact = hero->FindArtifact(instanceId);
  if (!artifact) {
    return Vyr::Fail<void>("DskRemoveArtifactEvent::ExecuteLogic -> Trying to remove non-existent artifact instance");
  }
  if (kind == LOSE) artifact->SetState(DskArtifactInstance::STATE_LOST);
  else if (kind == USE) artifact->SetState(DskArtifactInstance::STATE_USED);
  if (replay) return;
  for ([[maybe_unused]] DskForceStartingCardBehaviour* forced : ForcedCardBehaviours(artifact->GetArtifactClass())) {
    // The card id is read from the artifact instance and not from the behaviour, so a class
    // without such behaviours leaves the cards alone. It is signed here but looked up unsigned: -1
    // would search for card 65535.
    int16_t cardId = DskForceStartingCardBehaviour::GetCardId(*artifact);
    if (DskCardInstance* card = hero->FindCard(static_cast<uint16_t>(cardId))) card->Params().marked = false;
    else
      Vyr::Log(Vyr::LOG_ERROR, "DskRemoveArtifactEvent::ExecuteLogic (%s) -> card %d not found",
               artifact->GetName().c_str(), int(cardId));
  }
}
