/*
 * Builds one extra gemstone option from two stored fields and places it into a reward list that
 * others have already filled. Count and tooltip can be set through the registered properties or
 * read from a stream, and AlterRewards reads them when it is called.
 */
#include "game/rules/artifacts/extra_gems_reward_behaviour.h"

#include <algorithm>
#include <utility>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_events.h"

VYR_CLASS(DskExtraGemsRewardBehaviour, DskAlterRewardsBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskExtraGemsRewardBehaviour)

void DskExtraGemsRewardBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskExtraGemsRewardBehaviour;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Count", 0, [](T& t) { return t.count; }, [](T& t, const int32_t& v) { t.count = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, std::string>(
      "Tooltip", 0, [](T& t) { return t.tooltip; }, [](T& t, const std::string& v) { t.tooltip = v; }));
}

DskExtraGemsRewardBehaviour::DskExtraGemsRewardBehaviour(std::string name)
    : DskAlterRewardsBehaviour(std::move(name)) {}

DskExtraGemsRewardBehaviour::~DskExtraGemsRewardBehaviour() = default;

bool DskExtraGemsRewardBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskAlterRewardsBehaviour::Serialize(s)) return false;
  uint8_t version = kVersion;
  // The version is checked before the fields are touched, so a stream with another version leaves
  // count and tooltip as they were.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return DskRecord::SerializeI32(s, count) && s->SerializeString(tooltip);
}

void DskExtraGemsRewardBehaviour::AlterRewards(DskCharacterInstanceBase*, std::vector<DskRewardOption>& rewards) {
  DskRewardOption option;
  option.kind = RewardGemstones;
  option.amount = count;
  option.tooltip = tooltip;
  auto firstGems =
      std::find_if(rewards.begin(), rewards.end(), [](const DskRewardOption& o) { return o.kind == RewardGemstones; });
  // The empty case needs its own branch because end() + 1 is not a valid position. With gems
  // present, [card, gems, gems] becomes [card, gems, extra, gems].
  if (firstGems == rewards.end())
    rewards.push_back(std::move(option));
  else
    rewards.insert(firstGems + 1, std::move(option));
}
