/*
 * Applies queued changes to a monster's HP, maximum HP, block and strength, and deals hits. The
 * change happens once, in NotifyStart, after a check that the figure is a living monster; Update
 * only reports whether the monster is down. The value changes write the monster's number and pass
 * it on to its display, then play an effect if one is wanted. Hits go through TakeDamage and then
 * report the outcome as an event. Encode and Decode must agree field by field, and Decode fills
 * locals first, so a failed read leaves the fields declared by these classes as they were.
 */
#include "game/monsters/monster_value_controller.h"

#include <algorithm>

#include "dungeon/scene/part_fx_obj.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/battle/battle_events.h"
#include "game/battle/battle_timing.h"
#include "game/battle/controller_stream.h"
#include "game/battle/dungeon.h"
#include "game/content/content_record.h"
#include "game/influences/monster_influences.h"
#include "game/monsters/monster_controllers.h"
#include "game/monsters/monster_obj.h"
#include "game/presentation/common_effects.h"
#include "game/presentation/swist_obj.h"

namespace {

// One factory template serves every descriptor below, since each instantiation has the same
// signature returning the common base pointer.
template <class T>
Vyr::RefObj* MakeController() {
  return new T;
}

using DskControllerStream::ReadFlag;
using DskControllerStream::ReadI32;
using DskControllerStream::ReadU32;
using DskControllerStream::WriteFlag;
using DskControllerStream::WriteI32;
using DskControllerStream::WriteU32;

using DskControllerStream::WriteByte;
using DskControllerStream::ReadByte;

// The monster a controller acts on, when it is alive enough for the change to apply.
DskMonsterObj* LivingMonster(DskMultiplayerObj* figure, int32_t threshold) {
  // A figure of another class gives null, just like a monster below the threshold. The callers
  // pass 1, so a monster with 1 HP still qualifies and one with 0 does not.
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  return monster && monster->hitPoints >= threshold ? monster : nullptr;
}

// Effect controllers end at once on a monster that is down.
bool MonsterDown(DskMultiplayerObj* figure) {
  // A figure that is no monster counts as down too, so a controller does not wait on something it
  // cannot change.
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

// This order is the stream format: base part, duration, change, flag. A new field has to be added
// at the same place in Decode.
void DskMonsterValueController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  WriteU32(stream, duration);
  WriteI32(stream, change);
  WriteFlag(stream, showEffect);
}

bool DskMonsterValueController::Decode(Vyr::File* stream) {
  uint32_t readDuration = 0;
  int32_t readChange = 0;
  bool readShow = false;
  // The reads run in Encode's order, and the chain stops at the first failure, so the assignments
  // below happen only with a complete set of values. The base part may already have been decoded
  // by then.
  if (!DskMonsterObjController::Decode(stream) || !ReadU32(stream, readDuration) || !ReadI32(stream, readChange) ||
      !ReadFlag(stream, readShow))
    return false;
  duration = readDuration;
  change = readChange;
  showEffect = readShow;
  return true;
}

void DskMonsterHPController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObj* monster = LivingMonster(figure, 1);
  if (!monster) return;
  // These references keep the controller and the monster alive until the method returns, even if
  // the base start or OnKilled releases them elsewhere.
  Vyr::StrongRef<DskMonsterHPController> self(this);
  Vyr::StrongRef<DskMonsterObj> keep(monster);
  DskMonsterObjController::NotifyStart(arena, figure);
  // Adding in 64 bits keeps an extreme change from overflowing before it is limited. With 7 of 10
  // HP, a change of 5 sums to 12 and stores 10, while -9 sums to -2 and stores 0.
  const int64_t sum = int64_t(monster->hitPoints) + change;
  monster->hitPoints = static_cast<int32_t>(sum < 0 ? 0 : std::min<int64_t>(sum, monster->maxHitPoints));
  monster->SetBarHP(monster->hitPoints);
  if (showEffect) {
    if (change > 0)
      DskCommonEffectsManager::Spawn("monster_heal", arena, monster);
    else if (change < 0)
      Vyr::Log(Vyr::LOG_WARNING, "DskMonsterHPController::NotifyStart -> change < 0 not implemented");
  }
  // The limit above makes 0 the lowest value, so this catches a change that used up the remaining
  // HP. It comes last, when the field and the bar already agree.
  if (monster->hitPoints < 1) monster->OnKilled(arena, nullptr, nullptr, "");
}

void DskMonsterMaxHPController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObj* monster = LivingMonster(figure, 1);
  if (!monster) return;
  Vyr::StrongRef<DskMonsterMaxHPController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  const int64_t sum = int64_t(monster->maxHitPoints) + change;
  // The upper limit makes the narrowing to 32 bits exact: 2147483647 plus 1 stays at 2147483647
  // instead of wrapping to a negative maximum.
  monster->maxHitPoints = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
  monster->SetBarMaxHP(monster->maxHitPoints);
  if (showEffect) Vyr::Log(Vyr::LOG_ERROR, "DskMonsterMaxHPController::NotifyStart -> effect not implemented");
}

// Changes from or to zero are tested before the general rise and fall, so they keep their own
// sounds. 0 to 5 plays appear, 5 to 0 destroy, 5 to 8 block and 8 to 5 hit.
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
  // Read before SetBlock, because the sound and the particles both depend on comparing the old
  // block with the new one. A loss larger than the block stops at zero: 4 with a change of -6
  // gives 0.
  const int32_t oldBlock = monster->block;
  const int32_t newBlock = static_cast<int32_t>(std::clamp<int64_t>(int64_t(oldBlock) + change, 0, INT32_MAX));
  monster->SetBlock(newBlock);
  // The block is already stored here, so a missing arena or a silent change costs only the sound
  // and the particles.
  if (!showEffect || !arena) return;
  const char* sound = ChooseSound(oldBlock, newBlock);
  // No sound means the block stayed the same, for instance when a loss met a block of 0, so there
  // are no particles either.
  if (!sound) return;
  arena->PlayDungSoundByName(sound, monster->x, monster->y, 1.0f, 1.0f, 0.0f, 1);
  if (newBlock > oldBlock) {
    Vyr::StrongRef<EmwPartFXObj> effect(new EmwPartFXObj());
    effect->SetEffect("effects\\monster_block_fx.vyr", 0.0f, 0.0f, 0.0f);
    // An effect that did not load is dropped.
    if (effect->GetEffectInstance()) {
      effect->SetPos(monster->x, monster->y);
      effect->Follow(monster, true, true);
      // Takes over only the monster's effect-step bit and leaves the effect's other flags alone.
      effect->flags |= monster->flags & EmwDungObj::FLAG_EFFECT_STEP;
      effect->autoRelease = true;
      arena->InsertDungObj(effect.Get(), false);
    }
  }
}

void DskMonsterBlockController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  WriteI32(stream, change);
  WriteU32(stream, duration);
  WriteFlag(stream, showEffect);
}

bool DskMonsterBlockController::Decode(Vyr::File* stream) {
  uint32_t readDuration = 0;
  int32_t readChange = 0;
  bool readShow = false;
  // Change is read before duration, the reverse of the base class; using the base Decode here
  // would swap the two numbers.
  if (!DskMonsterObjController::Decode(stream) || !ReadI32(stream, readChange) || !ReadU32(stream, readDuration) ||
      !ReadFlag(stream, readShow))
    return false;
  duration = readDuration;
  change = readChange;
  showEffect = readShow;
  return true;
}

// ---- strength ----

uint32_t DskMonsterStrengthController::GetDuration() { return DskBattleTiming::Scaled(duration); }

void DskMonsterStrengthController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObj* monster = LivingMonster(figure, 1);
  if (!monster) return;
  Vyr::StrongRef<DskMonsterStrengthController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  // A reset wins over the change: with strength 9, base 6 and change 2 it stores 6, without it 11.
  // The sign of the change still selects the effect below.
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

void DskMonsterStrengthController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  WriteU32(stream, duration);
  WriteI32(stream, change);
  WriteByte(stream, creatorFlag);
  WriteFlag(stream, resetToBase);
  WriteFlag(stream, showEffect);
}

bool DskMonsterStrengthController::Decode(Vyr::File* stream) {
  uint32_t readDuration = 0;
  int32_t readChange = 0;
  uint8_t readFlag = 0;
  bool readReset = false, readShow = false;
  if (!DskMonsterObjController::Decode(stream) || !ReadU32(stream, readDuration) || !ReadI32(stream, readChange) ||
      !ReadByte(stream, readFlag) || !ReadFlag(stream, readReset) || !ReadFlag(stream, readShow))
    return false;
  duration = readDuration;
  change = readChange;
  creatorFlag = readFlag;
  resetToBase = readReset;
  showEffect = readShow;
  return true;
}

// ---- hit ----

float DskMonsterHitController::GetSpeedUpFactor(DskDungeon* arena, DskMonsterObj* monster) {
  // Without a monster or an influence the factor is 1.0, which OnQueued takes as leaving the
  // duration alone.
  DskSpeedUpMonsterActionsInfluence* speedUp =
      monster ? DskDungeonHelpers::FindSpeedUpMonsterActionsInfluence(arena, monster) : nullptr;
  return speedUp ? speedUp->StartAction() : 1.0f;
}

void DskMonsterHitController::OnQueued(DskDungeon* arena, DskMultiplayerObj* figure) {
  const float factor = GetSpeedUpFactor(arena, Vyr::Cast<DskMonsterObj>(figure));
  // The conversion drops the fraction: 333 at a factor of 0.5 becomes 166. The result overwrites
  // the duration, so queuing the same controller again would apply a factor to the shortened
  // value.
  if (factor != 1.0f) duration = static_cast<uint32_t>(static_cast<float>(duration) * factor);
}

void DskMonsterHitController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  if (!monster || monster->hitPoints <= 0) return;
  Vyr::StrongRef<DskMonsterHitController> self(this);
  Vyr::StrongRef<DskMonsterObj> keep(monster);
  DskMonsterObjController::NotifyStart(arena, figure);
  // The source is kept as an id and looked up only now; id 0 means there is none, and the hit then
  // goes ahead with a null source.
  DskMultiplayerObj* source = arena && sourceObjectId != 0 ? arena->GetObjectById(sourceObjectId) : nullptr;
  std::optional<DskCardContext> context;
  // Built before the damage, because TakeDamage receives the context and the events below carry
  // the same one.
  if (cache) context = cache->CreateContext(false, arena);

  const int32_t hpBefore = monster->hitPoints;
  DskMonsterObj::Hit hit;
  hit.damage = damage;
  hit.flags = damageFlags;
  const int result = monster->TakeDamage(source, hit, arena, context ? &*context : nullptr, sourceName);
  // Measured on the monster instead of taken from the damage, so only what really left its HP is
  // reported: 10 before and 6 after give 4, whatever the hit's nominal damage was.
  const int32_t hpLost = hpBefore - monster->hitPoints;

  // The swing depends neither on the result nor on the cache, so a hit without a card context can
  // show it too.
  if (showSwoosh && arena) {
    Vyr::StrongRef<DskSwistObj> swing(new DskSwistObj());
    swing->SetupSwistOverEnemy(swooshKind, 3, true, monster->x, monster->y);
    swing->InitMotion(arena);
    swing->SetTarget(monster);
    swing->PlayHitSound(arena);
    arena->InsertDungObj(swing.Get(), false);
  }
  // The events carry a card context, so a hit without a cache ends here: its damage is done, but
  // no killed or damaged event is sent.
  if (!cache) return;
  if (!context) {
    return Vyr::Fail<void>("DskMonsterHitController->NotifyBegin -> Cannot create context from cache");
  }
  // Only a result of 2 raises the killed event. Any other result raises the damaged one, even when
  // no HP was lost.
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

void DskMonsterHitController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  WriteU32(stream, sourceObjectId);
  stream->WriteU16Array(&damage, 1);
  WriteByte(stream, damageFlags);
  WriteFlag(stream, showSwoosh);
  // The kind is in the stream only when its flag is set, and the cache below works the same way.
  // Decode has to test the same flags, or each later field would be read from the wrong place.
  if (showSwoosh) WriteU32(stream, swooshKind);
  stream->WriteString(sourceName);
  WriteFlag(stream, cache.has_value());
  if (cache) DskCardContextSerialiator::EncodeCache(stream, *cache);
}

bool DskMonsterHitController::Decode(Vyr::File* stream) {
  if (!DskMonsterObjController::Decode(stream)) return false;
  uint32_t source = 0, kind = 0;
  uint16_t amount = 0;
  uint8_t flags = 0;
  bool swoosh = false, hasCache = false;
  std::string name;
  if (!ReadU32(stream, source) || stream->ReadU16Array(&amount, 1) != 1 || !ReadByte(stream, flags) ||
      !ReadFlag(stream, swoosh))
    return false;
  // Without the flag the kind stays 0, and that 0 replaces any earlier kind when the values are
  // stored below.
  if (swoosh && !ReadU32(stream, kind)) return false;
  if (!DskRecord::ReadBoundedString(stream, name) || !ReadFlag(stream, hasCache)) return false;
  std::optional<DskCardContextCache> readCache;
  // The emplace creates the cache that the decoder fills. Without the flag the local stays empty,
  // and storing it clears a cache the controller held before.
  if (hasCache && !DskCardContextSerialiator::DecodeCache(stream, readCache.emplace())) return false;
  sourceObjectId = source;
  damage = amount;
  damageFlags = flags;
  showSwoosh = swoosh;
  swooshKind = kind;
  sourceName = std::move(name);
  cache = std::move(readCache);
  return true;
}

bool DskMonsterHitController::UsesCardContext(const DskCardContext& context) {
  // A controller without a cache matches no context.
  return cache && cache->Matches(context);
}

// Replaces any earlier cache with a fresh one before filling it. Having a cache is also what makes
// NotifyStart send its events.
void DskMonsterHitController::SetContext(const DskCardContext& context) { cache.emplace().Assign(context); }
