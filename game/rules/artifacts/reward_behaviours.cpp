#include "game/rules/artifacts/reward_behaviours.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_events.h"

void DskChangeCardRewardChoiceBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskChangeCardRewardChoiceBehaviour;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, uint8_t>(
      "Rarity", 0, [](T& t) { return t.rarity; }, [](T& t, const uint8_t& v) { t.rarity = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Change", 0, [](T& t) { return int32_t(t.change); },
      [](T& t, const int32_t& v) { t.change = static_cast<int16_t>(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Rarity bumps", 0, [](T& t) { return t.rarityBumps; }, [](T& t, const int32_t& v) { t.rarityBumps = v; }));
}

void DskExtraGemsRewardBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskExtraGemsRewardBehaviour;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Count", 0, [](T& t) { return t.count; }, [](T& t, const int32_t& v) { t.count = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, std::string>(
      "Tooltip", 0, [](T& t) { return t.tooltip; }, [](T& t, const std::string& v) { t.tooltip = v; }));
}

void DskCantSkipRewardBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskCantSkipRewardBehaviour;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, uint8_t>(
      "Type", 0, [](T& t) { return t.type; }, [](T& t, const uint8_t& v) { t.type = v; }));
}

bool DskHasUntakenReward(const std::vector<DskRewardOption>& rewards, uint8_t kind) {
  return std::any_of(rewards.begin(), rewards.end(),
                     [&](const DskRewardOption& o) { return o.kind == kind && o.taken != 1; });
}

VYR_CLASS(DskChangeCardRewardChoiceBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskChangeCardRewardChoiceBehaviour)

VYR_CLASS(DskExtraGemsRewardBehaviour, DskAlterRewardsBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskExtraGemsRewardBehaviour)

VYR_CLASS(DskCantSkipRewardBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskCantSkipRewardBehaviour)

VYR_CLASS(DskChangeCharParamOnSkippingRewardBehaviour, DskOnRewardsSelectedBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskChangeCharParamOnSkippingRewardBehaviour)

VYR_CLASS(DskChangeCharParamOnChoosingRewardBehaviour, DskOnRewardSelectedBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskChangeCharParamOnChoosingRewardBehaviour)

DskChangeCardRewardChoiceBehaviour::DskChangeCardRewardChoiceBehaviour(std::string name)
    : DskArtifactBehaviour(std::move(name)) {}

DskChangeCardRewardChoiceBehaviour::~DskChangeCardRewardChoiceBehaviour() = default;

bool DskChangeCardRewardChoiceBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskArtifactBehaviour::Serialize(s)) return false;
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  if (!DskRecord::SerializeByte(s, rarity) || !DskRecord::SerializeI16(s, change)) return false;
  if (version < 2) {
    rarityBumps = 0;
    return true;
  }
  return DskRecord::SerializeI32(s, rarityBumps);
}

DskExtraGemsRewardBehaviour::DskExtraGemsRewardBehaviour(std::string name)
    : DskAlterRewardsBehaviour(std::move(name)) {}

DskExtraGemsRewardBehaviour::~DskExtraGemsRewardBehaviour() = default;

bool DskExtraGemsRewardBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskAlterRewardsBehaviour::Serialize(s)) return false;
  uint8_t version = kVersion;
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
  if (firstGems == rewards.end())
    rewards.push_back(std::move(option));
  else
    rewards.insert(firstGems + 1, std::move(option));
}

DskCantSkipRewardBehaviour::DskCantSkipRewardBehaviour(std::string name) : DskArtifactBehaviour(std::move(name)) {}

DskCantSkipRewardBehaviour::~DskCantSkipRewardBehaviour() = default;

bool DskCantSkipRewardBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskArtifactBehaviour::Serialize(s)) return false;
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return DskRecord::SerializeByte(s, type);
}

template <class Hook>
bool DskChangeParamOnRewardBehaviourBase<Hook>::Serialize(Vyr::ObjectSerializator* s) {
  if (!Hook::Serialize(s)) return false;
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return DskRecord::SerializeByte(s, rewardKind) && DskRecord::SerializeByte(s, param) &&
         DskRecord::SerializeI16(s, change);
}

template <class Hook>
void DskChangeParamOnRewardBehaviourBase<Hook>::ApplyChange(DskCharacterInstanceBase* hero) const {
  if (!hero) return;
  // The record is content: a number past the hero's parameters changes nothing.
  if (param > DskCharParamEvent::kMaxParam) {
    return Vyr::Fail<void>("DskChangeParamOnRewardBehaviourBase (%s) -> Hero parameter index %d is out of range",
                           this->GetName().c_str(), int(param));
  }
  int32_t value = change;
  // Healing stops at the maximum; a loss is taken whole.
  if (param == CP_CURRENT_HP && value > 0)
    value = std::min(value, std::max(0, hero->GetCharParam(CP_MAX_HP) - hero->GetCharParam(CP_CURRENT_HP)));
  Vyr::StrongRef<DskRunEvent> event(new DskCharParamEvent(param, value, true, false));
  hero->PushRunEvent(event.Get());
  if (param == CP_MAX_HP) {
    Vyr::StrongRef<DskRunEvent> current(new DskCharParamEvent(CP_CURRENT_HP, value, true, false));
    hero->PushRunEvent(current.Get());
  }
}

template class DskChangeParamOnRewardBehaviourBase<DskOnRewardsSelectedBehaviour>;
template class DskChangeParamOnRewardBehaviourBase<DskOnRewardSelectedBehaviour>;

DskChangeCharParamOnSkippingRewardBehaviour::DskChangeCharParamOnSkippingRewardBehaviour(std::string name)
    : DskChangeParamOnRewardBehaviourBase(std::move(name)) {}

DskChangeCharParamOnSkippingRewardBehaviour::~DskChangeCharParamOnSkippingRewardBehaviour() = default;

bool DskChangeCharParamOnSkippingRewardBehaviour::Skips(const std::vector<DskRewardOption>& rewards) const {
  return DskHasUntakenReward(rewards, rewardKind);
}

void DskChangeCharParamOnSkippingRewardBehaviour::OnRewardsSelected(DskCharacterInstanceBase* hero,
                                                                    const std::vector<DskRewardOption>& rewards) {
  if (Skips(rewards)) ApplyChange(hero);
}

DskChangeCharParamOnChoosingRewardBehaviour::DskChangeCharParamOnChoosingRewardBehaviour(std::string name)
    : DskChangeParamOnRewardBehaviourBase(std::move(name)) {}

DskChangeCharParamOnChoosingRewardBehaviour::~DskChangeCharParamOnChoosingRewardBehaviour() = default;

void DskChangeCharParamOnChoosingRewardBehaviour::OnRewardSelected(DskCharacterInstanceBase* hero,
                                                                   DskRewardOption option) {
  if (option.kind == rewardKind && option.taken == 1) ApplyChange(hero);
}
