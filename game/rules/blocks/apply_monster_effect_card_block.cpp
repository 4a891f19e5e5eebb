/*
 * Starts or ends a stun or freeze on each targeted monster. IsEligible is the shared gate: Execute
 * asks it before playing effects, and ApplyToMonster asks it again before touching the monster.
 * Effects play wherever Execute runs, while the state changes only on the machine that is
 * authoritative for that monster. A freeze starts at once as a parallel controller, whereas a stun
 * is queued as an ordinary one.
 */
#include "game/rules/blocks/apply_monster_effect_card_block.h"

#include <utility>

#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_freeze_controller.h"
#include "game/rules/monsters/monster_push_stun_controller.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskBlockSupport;

namespace {
// Everything other than TYPE_STUN maps to the freeze controller, so an unknown type has to be
// rejected before this is called, as IsEligible does.
uint8_t StateController(uint8_t type) {
  return type == DskApplyMonsterEffectCardBlock::TYPE_STUN ? DskMonsterObjController::TYPE_STUN
                                                            : DskMonsterObjController::TYPE_FREEZE;
}
}  // namespace

VYR_CLASS(DskApplyMonsterEffectCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskApplyMonsterEffectCardBlock)

void DskApplyMonsterEffectCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using E = DskApplyMonsterEffectCardBlock;
  AddEffectGroup(cls, "Effects on source", E::EFFECTS_ON_SOURCE);
  AddEffectGroup(cls, "Effects on target", E::EFFECTS_ON_TARGET);
  Vyr::AddMemberField(cls, "Action", &E::action);
  Vyr::AddMemberField(cls, "Type", &E::type);
  Vyr::AddMemberField(cls, "Default FX", &E::defaultFX);
}

DskApplyMonsterEffectCardBlock::DskApplyMonsterEffectCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  // One slot for each value of Groups; the same values index effects_, so the enum, this count and
  // the array size must change together.
  SetGroupCount(2);
  InstallEffectGroup(*this, EFFECTS_ON_SOURCE, effects_[EFFECTS_ON_SOURCE]);
  InstallEffectGroup(*this, EFFECTS_ON_TARGET, effects_[EFFECTS_ON_TARGET]);
}

// The base was given pointers to the lists in effects_, and members are destroyed before the base
// destructor runs, so the groups are detached while the lists still exist.
DskApplyMonsterEffectCardBlock::~DskApplyMonsterEffectCardBlock() { RemoveAllGroups(true); }

bool DskApplyMonsterEffectCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // Action and type are taken as plain bytes with no range check here; values outside the enums
  // make IsEligible answer false, so such a block does nothing.
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, action) &&
         DskRecord::SerializeByte(s, type) && DskRecord::SerializeBool(s, defaultFX);
}

bool DskApplyMonsterEffectCardBlock::IsEligible(DskDungeon* arena, DskMonsterObj* monster) const {
  if (!monster || (type != TYPE_STUN && type != TYPE_FREEZE)) return false;
  const bool present = monster->GetParallelController(StateController(type)) != nullptr;
  // A running state can only be removed and a missing one only applied. For example, a monster
  // with a freeze controller refuses ACTION_APPLY with TYPE_FREEZE, so a second freeze is not put
  // on top of the first.
  if (present) return action == ACTION_REMOVE;
  if (action != ACTION_APPLY) return false;
  return type == TYPE_STUN ? monster->CanBeStunned(arena) : monster->CanBeFrozen(arena);
}

void DskApplyMonsterEffectCardBlock::ApplyToMonster(DskDungeon* arena, DskMonsterObj* monster) const {
  if (!IsEligible(arena, monster)) return;
  if (action == ACTION_REMOVE) {
    // IsEligible has just found this controller, so the lookup is not null here.
    monster->StopParallelController(arena, monster->GetParallelController(StateController(type)));
    return;
  }
  if (type == TYPE_FREEZE) {
    Vyr::StrongRef<DskMonsterFreezeController> freeze(new DskMonsterFreezeController());
    freeze->showEffect = defaultFX;
    monster->StartParallelController(freeze.Get(), arena);
    return;
  }
  // The stun arrives in turn: a push-stun queued behind what the monster already plays.
  Vyr::StrongRef<DskMonsterPushStunController> stun(new DskMonsterPushStunController());
  stun->showEffect = defaultFX;
  stun->startTime = monster->GetControllersEndTime();
  monster->PushController(stun.Get());
}

void DskApplyMonsterEffectCardBlock::Execute(DskCardContext context, EffectOrigin) {
  bool anyEligible = false;
  for (DskMultiplayerObj* target : context.targets) {
    auto* monster = Vyr::Cast<DskMonsterObj>(target);
    if (!monster) {
      Vyr::Log(Vyr::LOG_WARNING, "DskApplyMonsterEffectCardBlock::Execute -> Target is not a monster");
      continue;
    }
    if (!IsEligible(context.dungeon, monster)) continue;
    // This must come before ApplyToMonster, which changes the very state that eligibility depends
    // on. It also stands ahead of the authority test so that machines which do not own the monster
    // still show the effect.
    SpawnEffects(effects_[EFFECTS_ON_TARGET], context.dungeon, monster);
    anyEligible = true;
    if (monster->authoritative) ApplyToMonster(context.dungeon, monster);
  }
  // Played once for the whole card: three eligible monsters give three rounds of target effects
  // and one of source effects. With no eligible target the source shows nothing.
  if (anyEligible) SpawnEffects(effects_[EFFECTS_ON_SOURCE], context.dungeon, context.character);
}

void DskApplyMonsterEffectCardBlock::CollectResources(DskResourceList& list) {
  for (auto& effects : effects_) CollectEffects(effects, list);
}
