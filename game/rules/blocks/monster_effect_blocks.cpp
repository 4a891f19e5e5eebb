/*
 * Turns a played card into controllers and effects on the board. The attack block only queues a
 * swing on the hero and then waits as its observer: the start event spawns its effects, and the
 * peak event runs its child blocks with the context carried by that event. The kill block marks
 * expected damage in the preview and queues a lethal hit when executed. The freeze and stun block
 * tests each target, spawns effects and then starts, queues or stops the state. Effects are
 * spawned wherever the code runs, while changes to a figure are made only where it is
 * authoritative.
 */
#include "game/rules/blocks/monster_effect_blocks.h"

#include <algorithm>

#include "engine/core/log_sink.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/monster_freeze_stun_controllers.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskBlockSupport;

void DskAttackCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskAttackCardBlock;
  AddEffectGroup(cls, "Effects on Source", A::EFFECTS_ON_SOURCE);
  AddBlockGroup(cls, "Blocks on peak", A::BLOCKS_ON_PEAK);
  Vyr::AddMemberField(cls, "Receivers", &A::receivers);
  Vyr::AddMemberField(cls, "Speed multiplier", &A::speedMultiplier, &A::SetSpeedMultiplier);
}

void DskKillCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using K = DskKillCardBlock;
  AddEffectGroup(cls, "Effects on source", K::EFFECTS_ON_SOURCE);
  AddEffectGroup(cls, "Effects on target", K::EFFECTS_ON_TARGET);
  Vyr::AddMemberField(cls, "Receivers", &K::receivers);
  Vyr::AddMemberField(cls, "Default swist", &K::defaultSwist);
  Vyr::AddMemberField(cls, "Swist look", &K::swistLook);
}

void DskApplyMonsterEffectCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using E = DskApplyMonsterEffectCardBlock;
  AddEffectGroup(cls, "Effects on source", E::EFFECTS_ON_SOURCE);
  AddEffectGroup(cls, "Effects on target", E::EFFECTS_ON_TARGET);
  Vyr::AddMemberField(cls, "Action", &E::action);
  Vyr::AddMemberField(cls, "Type", &E::type);
  Vyr::AddMemberField(cls, "Default FX", &E::defaultFX);
}

VYR_CLASS(DskAttackCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskAttackCardBlock)
VYR_CLASS(DskKillCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskKillCardBlock)
VYR_CLASS(DskApplyMonsterEffectCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskApplyMonsterEffectCardBlock)

// ---- attack ----

DskAttackCardBlock::DskAttackCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  // The slots are created before the groups are put into them, and the enum values are the slot
  // indices.
  SetGroupCount(2);
  InstallEffectGroup(*this, EFFECTS_ON_SOURCE, effects_);
  blocks_.flags = kOwnedAndSaved;
  SetGroup(BLOCKS_ON_PEAK, &blocks_);
}

// The groups are members whose addresses were handed to the base. Members are destroyed before the
// base destructor runs, so they are detached here while they still exist.
DskAttackCardBlock::~DskAttackCardBlock() { RemoveAllGroups(true); }

bool DskAttackCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // The speed passes through the setter, so a stored 0.05 loads as 0.1. A NaN also becomes 0.1,
  // because its comparison with the minimum is false.
  float speed = speedMultiplier;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeByte(s, receivers) ||
      !DskRecord::SerializeFloat(s, speed))
    return false;
  SetSpeedMultiplier(speed);
  return true;
}

bool DskAttackCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // The swing itself never refuses a card; the verdict is that of the children.
  return PrepareAll(blocks_, context, prepareFlags);
}

void DskAttackCardBlock::Execute(DskCardContext context, EffectOrigin) {
  DskCharacterObj* hero = context.character;
  if (!hero || !hero->authoritative) return;
  Vyr::StrongRef<DskCharacterMeleeAttackController> swing(new DskCharacterMeleeAttackController());
  swing->SetContext(context);
  swing->AddObserver(this);
  // The battle speed is read once, when the swing is queued. With the default multiplier of 2 and
  // a battle speed of 1.5 the swing gets 3.
  swing->speed = speedMultiplier * DskBattleTiming::CurrentSpeed();
  // The end time is taken before the push, so it covers only what the hero already has to play and
  // the swing follows that.
  swing->startTime = hero->GetControllersEndTime();
  swing->sourceId = hero->id;
  hero->PushController(swing.Get());
}

int DskAttackCardBlock::ProcessEvent(Vyr::VyrEvent* event) {
  // Kinds are compared by the address of their static marker, which makes the cast below match the
  // event's type.
  if (event->kind == &DskEventMeleeAttackPeak::kKind) {
    auto* peak = static_cast<DskEventMeleeAttackPeak*>(event);
    // Holds the block while its children run, since one of them may release the last other
    // reference to it.
    Vyr::StrongRef<DskAttackCardBlock> self(this);
    ExecuteAll(blocks_, peak->context, std::nullopt);
  } else if (event->kind == &DskEventObjControllerStarted::kKind) {
    auto* started = static_cast<DskEventObjControllerStarted*>(event);
    SpawnEffects(effects_, started->arena, started->figure);
  }
  return 1;
}

void DskAttackCardBlock::CollectResources(DskResourceList& list) {
  CollectEffects(effects_, list);
  CollectAll(blocks_, list);
}

// ---- kill ----

DskKillCardBlock::DskKillCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(2);
  InstallEffectGroup(*this, EFFECTS_ON_SOURCE, effects_[EFFECTS_ON_SOURCE]);
  InstallEffectGroup(*this, EFFECTS_ON_TARGET, effects_[EFFECTS_ON_TARGET]);
}

DskKillCardBlock::~DskKillCardBlock() { RemoveAllGroups(true); }

bool DskKillCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers) &&
         DskRecord::SerializeBool(s, defaultSwist);
}

bool DskKillCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // Only the preview touches the damage figures; an ordinary prepare leaves the monsters alone and
  // accepts the card.
  if (!(prepareFlags & kPreview)) return true;
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    auto* monster = Vyr::Cast<DskMonsterObj>(receiver);
    if (!monster || monster->IsDead()) continue;
    // The hit points are added to what other blocks have already announced: a monster with 12 hit
    // points and 5 incoming shows 17.
    monster->incomingDamage += monster->hitPoints;
    if (monster->incomingDamage > 0) monster->lastIncomingDamage = monster->incomingDamage;
  }
  return true;
}

void DskKillCardBlock::Execute(DskCardContext context, EffectOrigin) {
  // Source effects play once per execution, even when there is no receiver.
  SpawnEffects(effects_[EFFECTS_ON_SOURCE], context.dungeon, context.character);
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    // Empty entries are skipped before the cast, so they are not reported as targets of the wrong
    // kind.
    if (!receiver) continue;
    auto* monster = Vyr::Cast<DskMonsterObj>(receiver);
    if (!monster) {
      Vyr::Log(Vyr::LOG_ERROR, "DskKillCardBlock::Execute -> target is not a monster");
      continue;
    }
    KillMonster(monster, context);
  }
}

void DskKillCardBlock::KillMonster(DskMonsterObj* monster, DskCardContext context) {
  // The effect comes before the authority check so that machines which do not decide this monster
  // show it too.
  if (!monster->IsDead()) SpawnEffects(effects_[EFFECTS_ON_TARGET], context.dungeon, monster);
  if (!monster->authoritative) return;
  // The context is this call's own copy, so the caller's target list stays whole for the remaining
  // receivers. Every occurrence of the monster is removed, including duplicates.
  context.targets.erase(std::remove(context.targets.begin(), context.targets.end(), monster), context.targets.end());
  // A hit without a playing hero carries source id 0.
  const uint32_t sourceId = context.character ? context.character->id : 0;
  // -1 as the hit's 16-bit amount: more than any monster has.
  DskMonsterHitController* hit = DskBattleHits::Queue(
      monster, {.amount = 0xFFFF,
                .flags = DskMonsterHitController::kPiercing,
                .sourceId = sourceId,
                .swoosh = defaultSwist ? std::optional<uint32_t>(static_cast<uint32_t>(swistLook)) : std::nullopt,
                .durationMs = DskBattleTiming::Scaled(kHitDuration),
                .context = &context,
                .observer = this});
  hit->sourceId = sourceId;
}

void DskKillCardBlock::CollectResources(DskResourceList& list) {
  for (auto& effects : effects_) CollectEffects(effects, list);
}

// ---- freeze and stun ----

DskApplyMonsterEffectCardBlock::DskApplyMonsterEffectCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(2);
  InstallEffectGroup(*this, EFFECTS_ON_SOURCE, effects_[EFFECTS_ON_SOURCE]);
  InstallEffectGroup(*this, EFFECTS_ON_TARGET, effects_[EFFECTS_ON_TARGET]);
}

DskApplyMonsterEffectCardBlock::~DskApplyMonsterEffectCardBlock() { RemoveAllGroups(true); }

bool DskApplyMonsterEffectCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, action) &&
         DskRecord::SerializeByte(s, type) && DskRecord::SerializeBool(s, defaultFX);
}

namespace {
// Every type other than stun maps to freeze, so callers must rule out unknown types first, as
// IsEligible does.
uint8_t StateController(uint8_t type) {
  return type == DskApplyMonsterEffectCardBlock::TYPE_STUN ? DskMonsterObjController::TYPE_STUN
                                                            : DskMonsterObjController::TYPE_FREEZE;
}
}  // namespace

bool DskApplyMonsterEffectCardBlock::IsEligible(DskDungeon* arena, DskMonsterObj* monster) const {
  if (!monster || (type != TYPE_STUN && type != TYPE_FREEZE)) return false;
  // The running state decides which action fits. A frozen monster can only have its freeze
  // removed, so applying freeze again is refused instead of restarting it. Without the state,
  // removal is refused and applying depends on the monster's own limits.
  const bool present = monster->GetParallelController(StateController(type)) != nullptr;
  if (present) return action == ACTION_REMOVE;
  if (action != ACTION_APPLY) return false;
  return type == TYPE_STUN ? monster->CanBeStunned(arena) : monster->CanBeFrozen(arena);
}

void DskApplyMonsterEffectCardBlock::ApplyToMonster(DskDungeon* arena, DskMonsterObj* monster) const {
  // Tested again because this method can be called without Execute. Once it passes, a removal is
  // sure to find the controller it stops.
  if (!IsEligible(arena, monster)) return;
  if (action == ACTION_REMOVE) {
    monster->StopParallelController(arena, monster->GetParallelController(StateController(type)));
    return;
  }
  if (type == TYPE_FREEZE) {
    // Freeze runs beside the monster's queue and starts at once, unlike the stun below.
    Vyr::StrongRef<DskMonsterFreezeController> freeze(new DskMonsterFreezeController());
    freeze->showEffect = defaultFX;
    monster->StartParallelController(freeze.Get(), arena);
    return;
  }
  // The stun arrives in turn: a push-stun queued behind what the monster already plays.
  Vyr::StrongRef<DskMonsterPushStunController> stun(new DskMonsterPushStunController());
  stun->showEffect = defaultFX;
  // Read before the push, so the stun starts when the present queue ends.
  stun->startTime = monster->GetControllersEndTime();
  monster->PushController(stun.Get());
}

void DskApplyMonsterEffectCardBlock::Execute(DskCardContext context, EffectOrigin) {
  // Remembers whether any target qualified, so the source effects play once at most, however many
  // monsters are affected.
  bool anyEligible = false;
  for (DskMultiplayerObj* target : context.targets) {
    auto* monster = Vyr::Cast<DskMonsterObj>(target);
    if (!monster) {
      Vyr::Log(Vyr::LOG_WARNING, "DskApplyMonsterEffectCardBlock::Execute -> Target is not a monster");
      continue;
    }
    // Eligibility is settled before the state changes. Asked after a freeze had started, it would
    // answer false and the target effects would be lost.
    if (!IsEligible(context.dungeon, monster)) continue;
    SpawnEffects(effects_[EFFECTS_ON_TARGET], context.dungeon, monster);
    anyEligible = true;
    if (monster->authoritative) ApplyToMonster(context.dungeon, monster);
  }
  if (anyEligible) SpawnEffects(effects_[EFFECTS_ON_SOURCE], context.dungeon, context.character);
}

void DskApplyMonsterEffectCardBlock::CollectResources(DskResourceList& list) {
  for (auto& effects : effects_) CollectEffects(effects, list);
}
