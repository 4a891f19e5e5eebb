/*
 * Gives a monster's leaf actions the checks and steps they share, as free functions that keep no
 * state of their own. A leaf being chosen passes the repeat limit and then a random skip; once
 * performed, it queues controllers on the monster and counts as running until the monster has none
 * left. The draws come from the engine's shared generator, so each one also moves the sequence on
 * for its other users.
 */
#include "game/rules/monsters/monster_actions.h"

#include <cstdint>
#include <vector>

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/action_fx_spawn.h"

using namespace DskMonsterActionsShared;

namespace DskMonsterActionsShared {

float DrawFraction() { return static_cast<float>(Vyr::SharedRandomEngine().Next()) * (1.0f / 4294967296.0f); }

const DskEventObjControllerRecord* AsControllerStart(Vyr::VyrEvent* event) {
  return event && event->kind == &DskEventObjControllerStarted::kKind
             ? static_cast<const DskEventObjControllerRecord*>(event)
             : nullptr;
}

}  // namespace DskMonsterActionsShared

// ---- shared leaf rules ----

namespace DskMonsterActionRules {

bool IsRepeatLimitReached(DskMonsterActionBase* leaf, DskMonsterObj* monster) {
  const int32_t count = leaf->repeatControlCounter;
  if (count <= 0 || !monster) return false;
  const auto& history = monster->GetActionHistory();
  if (history.size() < static_cast<size_t>(count)) return false;
  // The newest entry is at the back, so the walk goes backwards and one mismatch lifts the block.
  // With a count of 2, the last two entries must both match.
  for (size_t i = 0; i < static_cast<size_t>(count); ++i)
    if (!DskMonsterActionBase::Matches(leaf->repeatCheckType, leaf, history[history.size() - 1 - i].Get()))
      return false;
  return true;
}

DskMonsterActionBase* AcceptLeaf(DskMonsterActionBase* leaf, DskMonsterObj* monster) {
  if (IsRepeatLimitReached(leaf, monster)) return nullptr;
  // The draw can round up to 1.0 as a float, which the strict test below would let pass, so a
  // certain skip is settled here without drawing.
  if (leaf->skipChance >= 1.0f) return nullptr;
  // With a chance of 0.25 a draw of 0.1 skips and a draw of 0.25 passes. A chance of 0 skips
  // nothing but still uses up a draw.
  if (leaf->skipChance > DrawFraction()) return nullptr;
  return leaf;
}

bool LeafCanFail(DskMonsterActionBase* leaf) { return leaf->skipChance > 0 || leaf->repeatControlCounter > 0; }

int32_t LeafProgress(DskMonsterObj* monster) {
  return monster && monster->HasControllers() ? DskMonsterActionBase::RUNNING : DskMonsterActionBase::FINISHED;
}

void SpawnEffects(Vyr::StdVectorDynGroup<DskActionFXBase>& effects, EmwDungeonBase* dungeon, EmwDungObj* figure) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  if (!arena || !figure) return;
  std::vector<DskActionFXBase*> list(effects.Members().begin(), effects.Members().end());
  DskActionFX::SpawnEffectList(list, arena, figure);
}

DskMonsterFeatureBase* OwningFeature(DskMonsterActionBase* action) {
  if (!action) return nullptr;
  return Vyr::Cast<DskMonsterFeatureBase>(action->FindParent(nullptr, DskMonsterFeatureBase::StaticClass(), true));
}

bool BelongsToFeature(DskMonsterActionBase* action) { return OwningFeature(action) != nullptr; }

void QueueController(DskMonsterObj* monster, DskMonsterObjController* controller, uint32_t startTime,
                     Vyr::Object* observer) {
  // Holds the controller through the set-up and the push, so a caller can hand over one it has
  // just made.
  Vyr::StrongRef<DskMonsterObjController> held(controller);
  controller->startTime = startTime;
  if (observer) controller->AddObserver(observer);
  monster->PushController(controller);
}

}  // namespace DskMonsterActionRules
