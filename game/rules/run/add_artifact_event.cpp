/*
 * Stores the gain of an artifact and carries it out on a hero. Serialize keeps the class by name,
 * and ExecuteLogic builds a new instance from that class and the stored id. Pickup behaviours run
 * only on a live gain, but forced starting cards are marked on replay too.
 */
#include "game/rules/run/add_artifact_event.h"

#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/artifact_on_pickup_behaviour.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/force_starting_card_behaviour.h"

using namespace DskRunEventsShared;

VYR_IMPLEMENT_CLASS(DskAddArtifactEvent, "DskAddArtifactEvent", nullptr, &Vyr::UnnamedFactoryOf<DskAddArtifactEvent>, nullptr,
                    nullptr, VYR_BASE(DskAddArtifactEvent, DskRunEvent))

std::string DskAddArtifactEvent::ToString(DskCharacterInstanceBase*) {
  std::string text = "ARTIFACT (" + (artifactClass ? artifactClass->GetName() : std::string("[Nullptr artifact class!]")) +
                     ", Add";
  if (!source.empty()) text += ", " + source;
  return text + ")";
}

bool DskAddArtifactEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  if (!DskRunEvent::Serialize(s, version)) return false;
  // Only saving needs the class beforehand; on loading it is still to be found from the name.
  if (!s->IsLoading() && !artifactClass) {
    return Vyr::Fail("DskAddArtifactEvent::Serialize -> Serializing event with nullptr artifact class");
  }
  std::string name = Name(artifactClass.Get());
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    // The class is looked up again by name, and a name without a class fails the whole event.
    artifactClass = DskArtifactManager::FindArtifactClass(name);
    if (!artifactClass) {
      Vyr::Log(Vyr::LOG_WARNING,
               "DskAddArtifactEvent::Serialize -> Deserialized artifact class (%s) does not exist", name.c_str());
      return false;
    }
  }
  // The same calls read and write, so their order, name then id then source, is the record's
  // layout and must not change.
  return U16(s, instanceId) && s->SerializeString(source);
}

void DskAddArtifactEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) {
  if (!hero) return;
  if (!artifactClass) {
    return Vyr::Fail<void>("DskAddArtifactEvent::ExecuteLogic -> Trying to execute action of non-existent artifact");
  }
  Vyr::StrongRef<DskArtifactInstance> artifact(
      new DskArtifactInstance(artifactClass.Get(), static_cast<int16_t>(instanceId)));
  // Inserted before the pickups run, so they meet a hero who already has the artifact.
  hero->InsertObject(artifact.Get(), DskCharacterInstanceBase::ARTIFACTS, 1);
  artifact->SetParameter(source);
  if (!replay) {
    // Strong references are copied first, so a pickup that changes the behaviour list or releases
    // a member cannot disturb the loop that calls it.
    std::vector<Vyr::StrongRef<DskArtifactBehaviour>> behaviours;
    for (DskArtifactBehaviour* behaviour : artifactClass->Behaviours().Members()) behaviours.emplace_back(behaviour);
    for (auto& behaviour : behaviours)
      if (auto* pickup = Vyr::Cast<DskArtifactOnPickupBehaviour>(behaviour.Get())) pickup->OnPickup(hero);
  }
  for ([[maybe_unused]] DskForceStartingCardBehaviour* forced : ForcedCardBehaviours(artifactClass.Get())) {
    // The id arrives signed and is cast back for the search: -1 becomes 65535. The card must
    // already be with the hero, otherwise the error below is logged and nothing is marked.
    int16_t cardId = DskForceStartingCardBehaviour::GetCardId(*artifact);
    if (DskCardInstance* card = hero->FindCard(static_cast<uint16_t>(cardId))) card->Params().marked = true;
    else
      Vyr::Log(Vyr::LOG_ERROR, "DskAddArtifactEvent::ExecuteLogic (%s) -> card %d not found",
               artifact->GetName().c_str(), int(cardId));
  }
}
