/*
 * Takes a monster out of the battle by queuing a wait for the set delay and then an escape
 * controller. If the monster is frozen, performing the action removes the freeze and queues a
 * short wait instead, so leaving takes another performance. The delay wait is the one controller
 * queued with this action attached, which ties the source effects to the start of the delay.
 */
#include "game/rules/monsters/monster_action_escape.h"

#include <utility>

#include "engine/core/property.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_escape_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskMonsterActionsShared;

VYR_CLASS(DskMonsterActionEscape, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionEscape)

void DskMonsterActionEscape::RegisterProperties(Vyr::CppClass* cls) {
  using E = DskMonsterActionEscape;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", E::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  // Edits pass through SetDelay, so a negative delay entered here becomes 0.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, float>(
      "Delay", 0, [](E& e) { return e.GetDelay(); }, [](E& e, const float& v) { e.SetDelay(v); }));
  Vyr::AddMemberField(cls, "Transition type", &E::transitionType);
}

DskMonsterActionEscape::DskMonsterActionEscape(std::string name) : DskMonsterActionBase(std::move(name)) {
  effects_.flags = kGroupFlags;
  SetGroupCount(2);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(EFFECTS_ON_SOURCE, &effects_);
}

// Detaches effects_ before it is destroyed as a member.
DskMonsterActionEscape::~DskMonsterActionEscape() { RemoveAllGroups(true); }

bool DskMonsterActionEscape::Serialize(Vyr::ObjectSerializator* s) {
  // The delay is read into a local and set only when the whole record succeeded, so a failed load
  // leaves delay_ alone and a stored negative value still becomes 0.
  float delay = delay_;
  bool ok = DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
            DskRecord::SerializeFloat(s, delay) && DskRecord::SerializeI32(s, transitionType);
  if (ok) SetDelay(delay);
  return ok;
}

void DskMonsterActionEscape::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, EFFECTS_ON_SOURCE, list);
}

DskMonsterActionBase* DskMonsterActionEscape::GetMonsterAction(EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::AcceptLeaf(this, monster);
}

bool DskMonsterActionEscape::CanFail() { return DskMonsterActionRules::LeafCanFail(this); }

void DskMonsterActionEscape::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!monster) return;
  // Thawing uses up the whole action: the return below comes before the escape is queued. The wait
  // after it carries no action, so no source effects belong to it.
  if (DskDungeonObjController* freeze = monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE)) {
    monster->StopParallelController(Vyr::Cast<DskDungeon>(scene), freeze);
    DskMonsterActionRules::QueueController(monster, new DskMonsterWaitController(nullptr, kThawMs),
                                           monster->GetControllersEndTime(), nullptr);
    return;
  }
  // The delay is kept in seconds and the controller wants milliseconds, so 1.5 becomes 1500. A
  // delay of 0 still queues the wait, because the effects depend on its start.
  const uint32_t delayMs = DskBattleTiming::WholeMs(delay_ * 1000.0f);
  DskMonsterActionRules::QueueController(monster, new DskMonsterWaitController(nullptr, delayMs),
                                         monster->GetControllersEndTime(), this);
  // The end time is read after the wait was queued, so the escape begins when the delay is over.
  DskMonsterActionRules::QueueController(monster, new DskMonsterEscapeController(transitionType),
                                         monster->GetControllersEndTime(), nullptr);
}

int32_t DskMonsterActionEscape::UpdateAction(float, EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::LeafProgress(monster);
}

int DskMonsterActionEscape::ProcessEvent(Vyr::VyrEvent* event) {
  const DskEventObjControllerRecord* begin = AsControllerStart(event);
  // AsControllerStart can give null, so that is tested first. The side test then limits the
  // effects to controllers started on the monster side.
  if (begin && begin->param == DskDungeonObjController::kMonsterSide)
    DskMonsterActionRules::SpawnEffects(effects_, begin->arena, begin->figure);
  return 1;
}
