#pragma once
// The rules the leaf actions of a monster's behaviour tree share (repeat limit, skip chance, the
// finishing test, effects, queuing a controller); the leaves that make the monster pause, be stunned,
// escape or move each have a header of their own in this folder.
#include <cstdint>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_feature_base.h"

class DskMonsterObjController;
struct DskEventObjControllerRecord;

namespace DskMonsterActionRules {

// Whether the monster's newest finished actions, as many as the leaf's repeat count, all match the
// leaf by its repeat check type. A count of 0 or less, or a shorter history, never blocks.
bool IsRepeatLimitReached(DskMonsterActionBase* leaf, DskMonsterObj* monster);
// The leaf, unless the repeat rule blocks it or it skips by its chance (drawn from the shared
// generator); null then.
DskMonsterActionBase* AcceptLeaf(DskMonsterActionBase* leaf, DskMonsterObj* monster);
// A skip chance above 0 or a repeat count above 0.
bool LeafCanFail(DskMonsterActionBase* leaf);
// Running while the monster has a running or queued controller, else finished.
int32_t LeafProgress(DskMonsterObj* monster);
// Plays every effect of the list on the figure.
void SpawnEffects(Vyr::StdVectorDynGroup<DskActionFXBase>& effects, EmwDungeonBase* dungeon, EmwDungObj* figure);
// The feature the action belongs to (its nearest ancestor that is a feature), or null for an intent.
DskMonsterFeatureBase* OwningFeature(DskMonsterActionBase* action);
bool BelongsToFeature(DskMonsterActionBase* action);
// Sets the start time, adds the observer (none for null) and queues the controller at the back.
void QueueController(DskMonsterObj* monster, DskMonsterObjController* controller, uint32_t startTime,
                     Vyr::Object* observer);

}  // namespace DskMonsterActionRules

namespace DskMonsterActionsShared {

constexpr uint32_t kGroupFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

// A draw of the shared generator as a fraction of 2^32.
float DrawFraction();

// The record of a controller that starts, or null for any other event.
const DskEventObjControllerRecord* AsControllerStart(Vyr::VyrEvent* event);

}  // namespace DskMonsterActionsShared
