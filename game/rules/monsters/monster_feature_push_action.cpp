/*
 * Lets a monster class queue extra actions through features that each own one group of actions.
 * The tree methods, such as numbering, lookup, counting and validation, pass the work on to that
 * group. Execute is static and starts from the monster's class rather than from one feature, so a
 * single call serves all its push-action features.
 */
#include "game/rules/monsters/monster_feature_push_action.h"

#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_battle_features.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterBattleFeaturesShared;

VYR_IMPLEMENT_CLASS(DskMonsterFeaturePushAction, "DskMonsterFeaturePushAction",
                    &Vyr::NamedFactoryOf<DskMonsterFeaturePushAction>,
                    &Vyr::DefaultFactoryOf<DskMonsterFeaturePushAction>, nullptr, &RegisterActionsGroup,
                    VYR_BASE(DskMonsterFeaturePushAction, DskMonsterFeatureBase))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeaturePushAction)

DskMonsterFeaturePushAction::DskMonsterFeaturePushAction(std::string name) : DynGroupHelper(std::move(name)) {
  actions_.flags = kOwnedGroup;
  // The slot count is set before the slot is filled.
  SetGroupCount(1);
  SetGroup(ACTIONS, &actions_);
}

// The base knows the group by its address, so the groups are detached here, while actions_ still
// exists.
DskMonsterFeaturePushAction::~DskMonsterFeaturePushAction() { RemoveAllGroups(true); }

bool DskMonsterFeaturePushAction::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskMonsterFeatureBase::Serialize(s);
}

void DskMonsterFeaturePushAction::CollectResources(DskResourceList& list) {
  for (DskMonsterActionBase* action : actions_.Members()) action->CollectResources(list);
}

int32_t DskMonsterFeaturePushAction::GetTotalSequenceCounters() { return SumCounters(actions_); }

// The feature takes an id but no counter slot: from id 5 and index 2 it is numbered 5 and 2, and
// its actions are handed 6 and 2.
int32_t DskMonsterFeaturePushAction::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  SetNumbers(idCounter++, indexCounter);
  return AssignChildren(actions_, idCounter, indexCounter);
}

DskMonsterBlockBase* DskMonsterFeaturePushAction::FindById(int32_t id) { return FindChild(actions_, id); }

bool DskMonsterFeaturePushAction::GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) {
  return FirstIntentValue(actions_, scene, monster, value);
}

bool DskMonsterFeaturePushAction::Validate() { return ValidateAll(actions_); }

void DskMonsterFeaturePushAction::Execute(DskMonsterObj* monster, EmwDungeonBase* dungeon) {
  DskMonsterClass* cls = monster ? monster->GetMonsterClass() : nullptr;
  if (!cls) return;
  // The walk runs over a copy of strong references, so the features stay alive and the iteration
  // valid even if pushing an action changes the class's list.
  std::vector<Vyr::StrongRef<DskMonsterFeatureBase>> features(cls->Features().Members().begin(),
                                                               cls->Features().Members().end());
  for (auto& feature : features) {
    auto* push = Vyr::Cast<DskMonsterFeaturePushAction>(feature.Get());
    if (!push) continue;
    // Each feature chooses for itself. One that selects nothing is logged and does not stop those
    // after it, and the monster is marked dirty only when something was pushed.
    if (PushChosen(push->actions_, dungeon, monster))
      monster->dirty = true;
    else
      Vyr::Log(Vyr::LOG_INFO, "DskMonsterFeaturePushAction::Execute -> No action selected");
  }
}
