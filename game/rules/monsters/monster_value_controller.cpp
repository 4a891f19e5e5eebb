#include "game/rules/monsters/monster_value_controller.h"

#include <algorithm>

#include "dungeon/scene/part_fx_obj.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_edges.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/common_effects_manager.h"
#include "game/rules/presentation/swist_obj.h"

namespace {

template <class T>
Vyr::RefObj* MakeController() {
  return new T;
}

// The monster a controller acts on, when it is alive enough for the change to apply.
DskMonsterObj* LivingMonster(DskMultiplayerObj* figure, int32_t threshold) {
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  return monster && monster->hitPoints >= threshold ? monster : nullptr;
}

// Effect controllers end at once on a monster that is down.
bool MonsterDown(DskMultiplayerObj* figure) {
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  return !monster || monster->hitPoints < 1;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterHPController, "DskMonsterHPController", nullptr, &MakeController<DskMonsterHPController>,
                    nullptr, nullptr, VYR_BASE(DskMonsterHPController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterMaxHPController, "DskMonsterMaxHPController", nullptr,
                    &MakeController<DskMonsterMaxHPController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterMaxHPController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterBlockController, "DskMonsterBlockController", nullptr,
                    &MakeController<DskMonsterBlockController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterBlockController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterStrengthController, "DskMonsterStrengthController", nullptr,
                    &MakeController<DskMonsterStrengthController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterStrengthController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterHitController, "DskMonsterHitController", nullptr,
                    &MakeController<DskMonsterHitController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterHitController, DskMonsterObjController))

// ---- HP, maximum HP, block ----

uint32_t DskMonsterValueController::GetDuration() { return DskBattleTiming::Scaled(duration); }

bool DskMonsterValueController::Update(DskDungeon*, DskMultiplayerObj* figure) { return MonsterDown(figure); }

template <class S>
bool DskMonsterValueController::Fields(S& s) {
  return s(duration, change, showEffect);
}

void DskMonsterValueController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterValueController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

void DskMonsterHPController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObj* monster = LivingMonster(figure, 1);
  if (!monster) return;
  Vyr::StrongRef<DskMonsterHPController> self(this);
  Vyr::StrongRef<DskMonsterObj> keep(monster);
  DskMonsterObjController::NotifyStart(arena, figure);
  const int64_t sum = int64_t(monster->hitPoints) + change;
  monster->hitPoints = static_cast<int32_t>(sum < 0 ? 0 : std::min<int64_t>(sum, monster->maxHitPoints));
  monster->SetBarHP(monster->hitPoints);
  if (showEffect) {
    if (change > 0)
      DskCommonEffectsManager::Spawn("monster_heal", arena, monster);
    else if (change < 0)
      Vyr::Log(Vyr::LOG_WARNING, "DskMonsterHPController::NotifyStart -> change < 0 not implemented");
  }
  if (monster->hitPoints < 1) monster->OnKilled(arena, nullptr, nullptr, "");
}

void DskMonsterMaxHPController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObj* monster = LivingMonster(figure, 1);
  if (!monster) return;
  Vyr::StrongRef<DskMonsterMaxHPController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  const int64_t sum = int64_t(monster->maxHitPoints) + change;
  monster->maxHitPoints = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
  monster->SetBarMaxHP(monster->maxHitPoints);
  if (showEffect) Vyr::Log(Vyr::LOG_ERROR, "DskMonsterMaxHPController::NotifyStart -> effect not implemented");
}

const char* DskMonsterBlockController::ChooseSound(int32_t oldBlock, int32_t newBlock) {
  if (oldBlock == newBlock) return nullptr;
  if (oldBlock == 0 && newBlock > 0) return "sound_emw\\shield_appear.ogg";
  if (newBlock == 0 && oldBlock > 0) return "sound_emw\\shield_destroy.ogg";
  return newBlock > oldBlock ? "sound_emw\\shield_block.ogg" : "sound_emw\\shield_hit.ogg";
}

void DskMonsterBlockController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObj* monster = LivingMonster(figure, 1);
  if (!monster) return;
  Vyr::StrongRef<DskMonsterBlockController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  const int32_t oldBlock = monster->block;
  const int32_t newBlock = static_cast<int32_t>(std::clamp<int64_t>(int64_t(oldBlock) + change, 0, INT32_MAX));
  monster->SetBlock(newBlock);
  if (!showEffect || !arena) return;
  const char* sound = ChooseSound(oldBlock, newBlock);
  if (!sound) return;
  arena->PlayDungSoundByName(sound, monster->x, monster->y, 1.0f, 1.0f, 0.0f, 1);
  if (newBlock > oldBlock) {
    Vyr::StrongRef<EmwPartFXObj> effect(new EmwPartFXObj());
    effect->SetEffect("effects\\monster_block_fx.vyr", 0.0f, 0.0f, 0.0f);
    // An effect that did not load is dropped.
    if (effect->GetEffectInstance()) {
      effect->SetPos(monster->x, monster->y);
      effect->Follow(monster, true, true);
      effect->flags |= monster->flags & EmwDungObj::FLAG_EFFECT_STEP;
      effect->autoRelease = true;
      arena->InsertDungObj(effect.Get(), false);
    }
  }
}

template <class S>
bool DskMonsterBlockController::Fields(S& s) {
  return s(change, duration, showEffect);
}

void DskMonsterBlockController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterBlockController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

// ---- strength ----

uint32_t DskMonsterStrengthController::GetDuration() { return DskBattleTiming::Scaled(duration); }

void DskMonsterStrengthController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObj* monster = LivingMonster(figure, 1);
  if (!monster) return;
  Vyr::StrongRef<DskMonsterStrengthController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  if (resetToBase)
    monster->strength = monster->baseStrength;
  else
    monster->strength = static_cast<int32_t>(std::clamp<int64_t>(int64_t(monster->strength) + change, 0, INT32_MAX));
  monster->SetBarStrength(monster->strength);
  if (!showEffect) return;
  if (change > 0)
    DskCommonEffectsManager::Spawn("monster_grow", arena, monster);
  else if (change < 0)
    Vyr::Log(Vyr::LOG_WARNING, "DskMonsterStrengthController::NotifyStart -> No effects for negative strength change");
}

bool DskMonsterStrengthController::Update(DskDungeon*, DskMultiplayerObj* figure) { return MonsterDown(figure); }

template <class S>
bool DskMonsterStrengthController::Fields(S& s) {
  return s(duration, change, creatorFlag, resetToBase, showEffect);
}

void DskMonsterStrengthController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterStrengthController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

// ---- hit ----

float DskMonsterHitController::GetSpeedUpFactor(DskDungeon* arena, DskMonsterObj* monster) {
  if (!monster) return 1.0f;
  IDskMonsterInfluences* influences = GetDskMonsterEdges().Influences.Get();
  return influences ? influences->StartSpedUpAction(arena, monster).value_or(1.0f) : 1.0f;
}

void DskMonsterHitController::OnQueued(DskDungeon* arena, DskMultiplayerObj* figure) {
  const float factor = GetSpeedUpFactor(arena, Vyr::Cast<DskMonsterObj>(figure));
  if (factor != 1.0f) duration = static_cast<uint32_t>(static_cast<float>(duration) * factor);
}

void DskMonsterHitController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  if (!monster || monster->hitPoints <= 0) return;
  Vyr::StrongRef<DskMonsterHitController> self(this);
  Vyr::StrongRef<DskMonsterObj> keep(monster);
  DskMonsterObjController::NotifyStart(arena, figure);
  DskMultiplayerObj* source = arena && sourceObjectId != 0 ? arena->GetObjectById(sourceObjectId) : nullptr;
  std::optional<DskCardContext> context;
  if (cache) context = cache->CreateContext(false, arena);

  const int32_t hpBefore = monster->hitPoints;
  DskMonsterObj::Hit hit;
  hit.damage = damage;
  hit.flags = damageFlags;
  const int result = monster->TakeDamage(source, hit, arena, context ? &*context : nullptr, sourceName);
  const int32_t hpLost = hpBefore - monster->hitPoints;

  if (showSwoosh && arena) {
    Vyr::StrongRef<DskSwistObj> swing(new DskSwistObj());
    swing->SetupSwistOverEnemy(swooshKind, 3, true, monster->x, monster->y);
    swing->InitMotion(arena);
    swing->SetTarget(monster);
    swing->PlayHitSound(arena);
    arena->InsertDungObj(swing.Get(), false);
  }
  if (!cache) return;
  if (!context) {
    return Vyr::Fail<void>("DskMonsterHitController->NotifyBegin -> Cannot create context from cache");
  }
  if (result == 2) {
    DskEventObjControllerTargetKilled killed(monster, this, arena);
    killed.hpLost = hpLost;
    killed.context = *context;
    NotifyEvent(&killed);
  } else {
    DskEventObjControllerTargetDamaged damaged(monster, this, arena);
    damaged.hpLost = hpLost;
    damaged.context = *context;
    NotifyEvent(&damaged);
  }
}

bool DskMonsterHitController::Update(DskDungeon*, DskMultiplayerObj* figure) { return MonsterDown(figure); }

template <class S>
bool DskMonsterHitController::Fields(S& s) {
  // The swoosh kind travels only with a shown swoosh.
  return s(sourceObjectId, damage, damageFlags, showSwoosh) && (!showSwoosh || s(swooshKind)) &&
         s(sourceName, cache);
}

void DskMonsterHitController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterHitController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

bool DskMonsterHitController::UsesCardContext(const DskCardContext& context) {
  return cache && cache->Matches(context);
}

void DskMonsterHitController::SetContext(const DskCardContext& context) { cache.emplace().Assign(context); }
