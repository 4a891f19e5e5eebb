/*
 * Carries three settings for the card-choice reward, exposes them as properties and stores them in
 * a record that has grown once. The code here applies none of them; it just keeps the values for
 * the reader.
 */
#include "game/rules/artifacts/change_card_reward_choice_behaviour.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/run_events.h"

VYR_CLASS(DskChangeCardRewardChoiceBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskChangeCardRewardChoiceBehaviour)

void DskChangeCardRewardChoiceBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskChangeCardRewardChoiceBehaviour;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, uint8_t>(
      "Rarity", 0, [](T& t) { return t.rarity; }, [](T& t, const uint8_t& v) { t.rarity = v; }));
  // Exposed as 32 bits but held in 16, so only values from -32768 to 32767 come back as they were
  // set.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Change", 0, [](T& t) { return int32_t(t.change); },
      [](T& t, const int32_t& v) { t.change = static_cast<int16_t>(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Rarity bumps", 0, [](T& t) { return t.rarityBumps; }, [](T& t, const int32_t& v) { t.rarityBumps = v; }));
}

DskChangeCardRewardChoiceBehaviour::DskChangeCardRewardChoiceBehaviour(std::string name)
    : DskArtifactBehaviour(std::move(name)) {}

DskChangeCardRewardChoiceBehaviour::~DskChangeCardRewardChoiceBehaviour() = default;

bool DskChangeCardRewardChoiceBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskArtifactBehaviour::Serialize(s)) return false;
  uint8_t version = kVersion;
  // Older versions are accepted and newer ones refused, since their layout is unknown here.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  if (!DskRecord::SerializeByte(s, rarity) || !DskRecord::SerializeI16(s, change)) return false;
  // A version 1 record ends after the change value; reading on would consume bytes that belong to
  // whatever follows. The bumps are set to 0 explicitly so that an object already holding a value
  // does not keep it.
  if (version < 2) {
    rarityBumps = 0;
    return true;
  }
  return DskRecord::SerializeI32(s, rarityBumps);
}
