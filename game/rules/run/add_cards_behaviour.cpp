/*
 * Draws filtered cards for a hero who picks up the artifact and adds them to the deck. OnPickup
 * takes the rarity weights from the hero's floor, draws up to the count, and adds what it got even
 * when that is too few.
 */
#include "game/rules/run/add_cards_behaviour.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/card_pool.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/pickup_behaviours.h"
#include "game/rules/run/run_events.h"

VYR_CLASS(DskAddCardsBehaviour, DskArtifactOnPickupBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskAddCardsBehaviour)

void DskAddCardsBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  // The name is the key under which the count is registered, so renaming it changes what outside
  // data must use.
  Vyr::AddMemberField(cls, "Count", &DskAddCardsBehaviour::count);
}

DskAddCardsBehaviour::DskAddCardsBehaviour(std::string name) : DskArtifactOnPickupBehaviour(std::move(name)) {}

DskAddCardsBehaviour::~DskAddCardsBehaviour() = default;

bool DskAddCardsBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  // Newer records are refused; older ones are read with the same fields, as nothing below branches
  // on the version.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  return DskRecord::SerializeI32(s, count) && SerializeFilter(s);
}

void DskAddCardsBehaviour::OnPickup(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  const DskRarityWeights weights = DskCardPool::GetRarityWeightsForFloor(hero->GetCharParam(CP_FLOOR));
  const DskGainedCards::Draw draw = DskGainedCards::DrawFiltered(*this, hero, &weights, count);
  // Compared as signed 64-bit numbers, so a negative count logs no warning; as an unsigned number
  // it would look huge.
  if (static_cast<int64_t>(draw.cards.size()) < count)
    Vyr::Log(Vyr::LOG_WARNING, "DskAddCardsBehaviour::OnPickup -> Not enough cards (%d) to satisfy the given count (%d)",
             static_cast<int>(draw.candidates), static_cast<int>(count));
  DskGainedCards::AddToDeck(hero, draw.cards, true);
}
