/*
 * Answers a hit with a monster action when the damage fits the entry's bounds. RunAll in
 * DskMonsterFeatureOnDamage first calls ShouldTrigger, then GetValue and last Execute, which lets
 * the held action pick what is pushed onto the monster. The entry is a thin wrapper in the block
 * tree: ids, counters and resources are those of its action, and an empty action group counts as
 * nothing.
 */
#include "game/rules/monsters/monster_feature_on_damage_perform_action.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/monsters/monster_battle_features.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskMonsterBattleFeaturesShared;

namespace {
// A bound as stored: present, then min and max only when present.
bool SerializeBound(Vyr::ObjectSerializator* s, std::optional<DskMonsterFeatureOnDamage_PerformAction::Bound>& bound) {
  // One function serves both directions: the flag starts from the current state for writing and is
  // replaced when reading.
  bool present = bound.has_value();
  if (!DskRecord::SerializeBool(s, present)) return false;
  if (!present) {
    // Clears a bound left from before when the stream says there is none.
    bound.reset();
    return true;
  }
  DskMonsterFeatureOnDamage_PerformAction::Bound value = bound.value_or(DskMonsterFeatureOnDamage_PerformAction::Bound{});
  if (!DskRecord::SerializeI32(s, value.min) || !DskRecord::SerializeI32(s, value.max)) return false;
  // Assigned after both numbers went through, so a failed read leaves the old bound as it was.
  bound = value;
  return true;
}
}  // namespace

VYR_CLASS(DskMonsterFeatureOnDamage_PerformAction, DskMonsterFeatureOnDamageAction)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDamage_PerformAction)

void DskMonsterFeatureOnDamage_PerformAction::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Monster action", DskMonsterFeatureOnDamage_PerformAction::ACTION,
                                               DskMonsterActionBase::StaticClass()));
}

DskMonsterFeatureOnDamage_PerformAction::DskMonsterFeatureOnDamage_PerformAction(std::string name)
    : DynGroupHelper(std::move(name)) {
  action_.flags = kOwnedGroup;
  SetGroupCount(1);
  SetGroup(ACTION, &action_);
}

DskMonsterFeatureOnDamage_PerformAction::~DskMonsterFeatureOnDamage_PerformAction() { RemoveAllGroups(true); }

bool DskMonsterFeatureOnDamage_PerformAction::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  // The order is version, total, HP, block, and the first failure ends the chain.
  return DskSerializeExactVersion(s, kVersion) && SerializeBound(s, totalBound) && SerializeBound(s, hpBound) &&
         SerializeBound(s, blockBound);
}

void DskMonsterFeatureOnDamage_PerformAction::CollectResources(DskResourceList& list) {
  if (DskMonsterActionBase* action = action_.Get()) action->CollectResources(list);
}

int32_t DskMonsterFeatureOnDamage_PerformAction::GetTotalSequenceCounters() {
  DskMonsterActionBase* action = action_.Get();
  return action ? action->GetTotalSequenceCounters() : 0;
}

int32_t DskMonsterFeatureOnDamage_PerformAction::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  DskMonsterActionBase* action = action_.Get();
  // The entry takes no id itself, so the next free one goes to its action, and FindById likewise
  // searches only the action.
  return action ? action->AssignIds(idCounter, indexCounter) : 0;
}

DskMonsterBlockBase* DskMonsterFeatureOnDamage_PerformAction::FindById(int32_t id) {
  DskMonsterActionBase* action = action_.Get();
  return action ? action->FindById(id) : nullptr;
}

int32_t DskMonsterFeatureOnDamage_PerformAction::GetValue(EmwDungeonBase*, DskMonsterObj*, EmwDungObj*, int32_t,
                                                          int32_t) {
  // Ignores the hit and reports 0, which RunAll then stores as the entry's value.
  return 0;
}

bool DskMonsterFeatureOnDamage_PerformAction::ShouldTrigger(EmwDungeonBase* scene, DskMonsterObj* monster,
                                                            EmwDungObj*, int32_t hpLost, int32_t blockAbsorbed) {
  if (!scene || !monster) return false;
  // Added in 64 bits so that two large amounts can't overflow. Losing 3 HP with 5 absorbed by
  // block makes a total of 8.
  const int64_t total = int64_t(hpLost) + blockAbsorbed;
  // A hit that neither cost HP nor was absorbed triggers nothing, even with no bounds set.
  if (total <= 0) return false;
  // Both ends are included, so a total of 8 passes a bound of 1 to 8. An unset bound lets any
  // amount through, and the bounds that are set must all hold.
  if (totalBound && !(totalBound->min <= total && total <= totalBound->max)) return false;
  if (hpBound && !hpBound->Holds(hpLost)) return false;
  if (blockBound && !blockBound->Holds(blockAbsorbed)) return false;
  return true;
}

void DskMonsterFeatureOnDamage_PerformAction::Execute(EmwDungeonBase* scene, DskMonsterObj* monster, EmwDungObj*,
                                                      int32_t, int32_t) {
  DskMonsterActionBase* action = action_.Get();
  if (!action || !monster) return;
  // What gets pushed is the action chosen by the held one, which may be a different object; a null
  // choice pushes nothing.
  if (DskMonsterActionBase* chosen = action->GetMonsterAction(scene, monster)) monster->PushAction(chosen, false);
}
