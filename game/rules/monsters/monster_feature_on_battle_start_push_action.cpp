/*
 * Lets a monster queue actions at the start of a battle. The feature holds a group of actions and
 * passes resource collection, numbering, lookup, display and validation on to it through the
 * shared battle-feature helpers. Execute has the group choose and push actions, and does so only
 * on the server.
 */
#include "game/rules/monsters/monster_feature_on_battle_start_push_action.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/monsters/monster_battle_features.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterBattleFeaturesShared;

VYR_IMPLEMENT_CLASS(DskMonsterFeatureOnBattleStart_PushAction, "DskMonsterFeatureOnBattleStart_PushAction",
                    &Vyr::NamedFactoryOf<DskMonsterFeatureOnBattleStart_PushAction>,
                    &Vyr::DefaultFactoryOf<DskMonsterFeatureOnBattleStart_PushAction>, nullptr, &RegisterActionsGroup,
                    VYR_BASE(DskMonsterFeatureOnBattleStart_PushAction, DskMonsterFeatureOnBattleStart))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnBattleStart_PushAction)

DskMonsterFeatureOnBattleStart_PushAction::DskMonsterFeatureOnBattleStart_PushAction(std::string name)
    : DynGroupHelper(std::move(name)) {
  actions_.flags = kOwnedGroup;
  SetGroupCount(1);
  SetGroup(ACTIONS, &actions_);
}

// Clears the group before actions_ is destroyed, since the base holds a pointer to it.
DskMonsterFeatureOnBattleStart_PushAction::~DskMonsterFeatureOnBattleStart_PushAction() { RemoveAllGroups(true); }

bool DskMonsterFeatureOnBattleStart_PushAction::Serialize(Vyr::ObjectSerializator* s) {
  // The actions go through the stream ahead of the feature's record, so swapping the two calls
  // would change the stored format.
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskMonsterFeatureBase::Serialize(s);
}

void DskMonsterFeatureOnBattleStart_PushAction::CollectResources(DskResourceList& list) {
  for (DskMonsterActionBase* action : actions_.Members()) action->CollectResources(list);
}

// The feature uses no counters itself, so the total is that of its actions and has to agree with
// AssignIds.
int32_t DskMonsterFeatureOnBattleStart_PushAction::GetTotalSequenceCounters() { return SumCounters(actions_); }

int32_t DskMonsterFeatureOnBattleStart_PushAction::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  // Takes one id but leaves the counter index alone: called with id 7 and index 4, the feature
  // becomes 7 and its actions are numbered from id 8 and index 4.
  SetNumbers(idCounter++, indexCounter);
  return AssignChildren(actions_, idCounter, indexCounter);
}

DskMonsterBlockBase* DskMonsterFeatureOnBattleStart_PushAction::FindById(int32_t id) { return FindChild(actions_, id); }

bool DskMonsterFeatureOnBattleStart_PushAction::GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster,
                                                                int32_t& value) {
  return FirstIntentValue(actions_, scene, monster, value);
}

bool DskMonsterFeatureOnBattleStart_PushAction::Validate() { return ValidateAll(actions_); }

void DskMonsterFeatureOnBattleStart_PushAction::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  if (!monster || !arena || !arena->IsServer()) return;
  // Choosing nothing is a normal outcome, logged as information and not as an error.
  if (!PushChosen(actions_, dungeon, monster))
    Vyr::Log(Vyr::LOG_INFO, "DskMonsterFeatureOnBattleStart_PushAction::Execute -> No action selected");
}
