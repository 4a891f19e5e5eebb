/*
 * Implements a monster action that does nothing but occupy time. PerformAction queues a wait
 * controller on the monster, with a length chosen by specialType, and hands over the action
 * itself. When the controller's start event reaches ProcessEvent, the configured effects are
 * spawned on the figure. UpdateAction then reads the progress from the monster, so the action
 * keeps no running state of its own.
 */
#include "game/rules/monsters/monster_special_action.h"

#include <utility>

#include "engine/core/property.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskMonsterActionsShared;

namespace {
// The battle clock of the board, or 0 outside a battle.
uint32_t BattleClock(EmwDungeonBase* scene) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  return arena ? arena->battleClock : 0;
}
}  // namespace

VYR_CLASS(DskMonsterSpecialAction, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterSpecialAction)

void DskMonsterSpecialAction::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Effects", DskMonsterSpecialAction::EFFECTS, DskActionFXBase::StaticClass()));
}

DskMonsterSpecialAction::DskMonsterSpecialAction(std::string name) : DskMonsterActionBase(std::move(name)) {
  effects_.flags = kGroupFlags;
  // The count comes first, since it makes room for the two groups set below: the chain, which the
  // base class supplies, and the effects owned here.
  SetGroupCount(2);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(EFFECTS, &effects_);
}

// The group table points at effects_, a member that is destroyed before the base class, so the
// groups are detached while it still exists.
DskMonsterSpecialAction::~DskMonsterSpecialAction() { RemoveAllGroups(true); }

bool DskMonsterSpecialAction::Serialize(Vyr::ObjectSerializator* s) {
  // The order is the stored layout: base data, version, type. The chain stops at the first
  // failure, so with a version that is not accepted specialType keeps its value.
  return DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         DskRecord::SerializeI32(s, specialType);
}

void DskMonsterSpecialAction::CollectResources(DskResourceList& list) { CollectGroupResources(this, EFFECTS, list); }

DskMonsterActionBase* DskMonsterSpecialAction::GetMonsterAction(EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::AcceptLeaf(this, monster);
}

bool DskMonsterSpecialAction::CanFail() { return DskMonsterActionRules::LeafCanFail(this); }

std::string DskMonsterSpecialAction::GetDefaultUtfPrefix() {
  switch (specialType) {
    case WAIT: return "spec_action_wait";
    case ESCAPE_LOOK: return "spec_action_escape";
    // An unlisted type has no default text, although the sprite and the duration treat it like an
    // escape.
    default: return "";
  }
}

int32_t DskMonsterSpecialAction::GetDefaultSpriteId() { return specialType == WAIT ? 256 : 255; }

uint32_t DskMonsterSpecialAction::GetDurationMs() const {
  return DskBattleTiming::WholeMs((specialType == WAIT ? 0.3f : 1.0f) * 1000.0f);
}

void DskMonsterSpecialAction::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!monster) return;
  DskMonsterActionRules::QueueController(monster, new DskMonsterWaitController(nullptr, GetDurationMs()),
                                         BattleClock(scene), this);
}

int32_t DskMonsterSpecialAction::UpdateAction(float, EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::LeafProgress(monster);
}

int DskMonsterSpecialAction::ProcessEvent(Vyr::VyrEvent* event) {
  const DskEventObjControllerRecord* begin = AsControllerStart(event);
  // 1 leaves the event as not handled here; 0 is returned only after a controller start has
  // spawned the effects.
  if (!begin) return 1;
  DskMonsterActionRules::SpawnEffects(effects_, begin->arena, begin->figure);
  return 0;
}
