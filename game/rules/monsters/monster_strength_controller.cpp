/*
 * Changes a monster's strength once, at the controller's start, and keeps its bar in step. The
 * remaining duration, scaled by the battle timing, only lets the change be seen, and Update ends
 * it early when the monster is down. Encode and Decode carry the settings, not the resulting
 * strength.
 */
#include "game/rules/monsters/monster_strength_controller.h"

#include <algorithm>

#include "engine/core/log_sink.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskMonsterValueControllerShared;

VYR_IMPLEMENT_CLASS(DskMonsterStrengthController, "DskMonsterStrengthController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterStrengthController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterStrengthController, DskMonsterObjController))

uint32_t DskMonsterStrengthController::GetDuration() { return DskBattleTiming::Scaled(duration); }

void DskMonsterStrengthController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObj* monster = LivingMonster(figure, 1);
  // Without a living monster even the base class's start is skipped.
  if (!monster) return;
  Vyr::StrongRef<DskMonsterStrengthController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  // A reset wins over change, but the sign of change still decides about the effect below.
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
  // Encode and Decode both use this order, so a field added here alters the stream for both sides.
  return s(duration, change, creatorFlag, resetToBase, showEffect);
}

void DskMonsterStrengthController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterStrengthController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
