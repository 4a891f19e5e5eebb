/*
 * Implements two artifact behaviours around battle rewards. The card-choice one only carries data:
 * its fields are registered as properties and serialized here, and it changes no rewards itself.
 * The gemstone one also acts, adding its own option to a reward list in AlterRewards. Both
 * serialize the base class first and then their own version and fields, and they differ in how
 * they treat older versions.
 */
#include "game/artifacts/reward_behaviours.h"

#include <algorithm>

#include "engine/core/property.h"
#include "engine/core/object_serializator.h"
#include "game/content/content_record.h"

namespace {

void RegisterCardChoiceProperties(Vyr::CppClass* cls) {
  using T = DskChangeCardRewardChoiceBehaviour;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, uint8_t>(
      "Rarity", 0, [](T& t) { return t.rarity; }, [](T& t, const uint8_t& v) { t.rarity = v; }));
  // The property is an int32_t while the field is an int16_t, so the getter widens and the setter
  // narrows; only values from -32768 to 32767 come back unchanged.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Change", 0, [](T& t) { return int32_t(t.change); },
      [](T& t, const int32_t& v) { t.change = static_cast<int16_t>(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Rarity bumps", 0, [](T& t) { return t.rarityBumps; }, [](T& t, const int32_t& v) { t.rarityBumps = v; }));
}

void RegisterExtraGemsProperties(Vyr::CppClass* cls) {
  using T = DskExtraGemsRewardBehaviour;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Count", 0, [](T& t) { return t.count; }, [](T& t, const int32_t& v) { t.count = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, std::string>(
      "Tooltip", 0, [](T& t) { return t.tooltip; }, [](T& t, const std::string& v) { t.tooltip = v; }));
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskChangeCardRewardChoiceBehaviour, "DskChangeCardRewardChoiceBehaviour",
                    &Vyr::NamedFactoryOf<DskChangeCardRewardChoiceBehaviour>,
                    &Vyr::DefaultFactoryOf<DskChangeCardRewardChoiceBehaviour>, nullptr,
                    &RegisterCardChoiceProperties, VYR_BASE(DskChangeCardRewardChoiceBehaviour, DskArtifactBehaviour))
VYR_BUILDABLE_FROM_STREAMS(DskChangeCardRewardChoiceBehaviour)

VYR_IMPLEMENT_CLASS(DskExtraGemsRewardBehaviour, "DskExtraGemsRewardBehaviour",
                    &Vyr::NamedFactoryOf<DskExtraGemsRewardBehaviour>,
                    &Vyr::DefaultFactoryOf<DskExtraGemsRewardBehaviour>, nullptr, &RegisterExtraGemsProperties,
                    VYR_BASE(DskExtraGemsRewardBehaviour, DskArtifactBehaviour))
VYR_BUILDABLE_FROM_STREAMS(DskExtraGemsRewardBehaviour)

DskChangeCardRewardChoiceBehaviour::DskChangeCardRewardChoiceBehaviour(std::string name)
    : DskArtifactBehaviour(std::move(name)) {}

DskChangeCardRewardChoiceBehaviour::~DskChangeCardRewardChoiceBehaviour() = default;

bool DskChangeCardRewardChoiceBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  // The base part comes first in the record, so it must be handled before this class's version
  // byte is.
  if (!DskArtifactBehaviour::Serialize(s)) return false;
  uint8_t version = kVersion;
  // Older versions pass this test, unlike in the gemstone behaviour, and are told apart below.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  if (!DskRecord::SerializeByte(s, rarity) || !DskRecord::SerializeI16(s, change)) return false;
  // A version 1 record ends after the change. Reading on would consume data that belongs to
  // whatever follows, so the bumps are reset instead, which also clears a value left from before.
  if (version < 2) {
    rarityBumps = 0;
    return true;
  }
  return DskRecord::SerializeI32(s, rarityBumps);
}

DskExtraGemsRewardBehaviour::DskExtraGemsRewardBehaviour(std::string name) : DskArtifactBehaviour(std::move(name)) {}

DskExtraGemsRewardBehaviour::~DskExtraGemsRewardBehaviour() = default;

bool DskExtraGemsRewardBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskArtifactBehaviour::Serialize(s)) return false;
  uint8_t version = kVersion;
  // The fields have had a single layout, so there is no older form to fall back on and any other
  // version is refused.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return DskRecord::SerializeI32(s, count) && s->SerializeString(tooltip);
}

void DskExtraGemsRewardBehaviour::AlterRewards(std::vector<DskRewardOption>& rewards) const {
  // The count is not checked, so a count of 0 still adds an option with amount 0.
  DskRewardOption option;
  option.kind = RewardGemstones;
  option.amount = count;
  option.tooltip = tooltip;
  auto firstGems =
      std::find_if(rewards.begin(), rewards.end(), [](const DskRewardOption& o) { return o.kind == RewardGemstones; });
  // The end iterator cannot be advanced, so a list without gemstones needs the separate push_back.
  // With cards, gems, artifact the new option lands between gems and artifact; with gems last,
  // firstGems + 1 is the end, where insert is still valid.
  if (firstGems == rewards.end())
    rewards.push_back(std::move(option));
  else
    rewards.insert(firstGems + 1, std::move(option));
}
