/*
 * Applies a change to a monster's block when the controller starts, with a sound and, for a gain,
 * an effect that follows the monster. The whole change happens at the start; the old and new
 * amounts then decide what is heard and seen.
 */
#include "game/rules/monsters/monster_block_controller.h"

#include <algorithm>

#include "dungeon/scene/part_fx_obj.h"
#include "engine/core/log_fail.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/monsters/monster_edges.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterValueControllerShared;

VYR_IMPLEMENT_CLASS(DskMonsterBlockController, "DskMonsterBlockController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterBlockController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterBlockController, DskMonsterObjController))

const char* DskMonsterBlockController::ChooseSound(int32_t oldBlock, int32_t newBlock) {
  // The cases to or from 0 come before the general ones: 0 to 5 appears, 5 to 0 is destroyed, 5 to
  // 8 blocks and 8 to 5 is a hit.
  if (oldBlock == newBlock) return nullptr;
  if (oldBlock == 0 && newBlock > 0) return "sound_emw\\shield_appear.ogg";
  if (newBlock == 0 && oldBlock > 0) return "sound_emw\\shield_destroy.ogg";
  return newBlock > oldBlock ? "sound_emw\\shield_block.ogg" : "sound_emw\\shield_hit.ogg";
}

void DskMonsterBlockController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObj* monster = LivingMonster(figure, 1);
  // With no monster from the check, neither the block nor the base class's start is touched.
  if (!monster) return;
  Vyr::StrongRef<DskMonsterBlockController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  const int32_t oldBlock = monster->block;
  // Added in 64 bits so the sum cannot overflow before it is clamped: block 5 with a change of -8
  // ends at 0.
  const int32_t newBlock = static_cast<int32_t>(std::clamp<int64_t>(int64_t(oldBlock) + change, 0, INT32_MAX));
  monster->SetBlock(newBlock);
  // The block is already set by now; only sound and effect depend on the flag and the arena.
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
  // Calls DskMonsterObjController directly, so just the fields listed above follow its part;
  // Decode must read in the same order.
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterBlockController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
