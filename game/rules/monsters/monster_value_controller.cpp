/*
 * Times a change to a monster's numbers, cuts it short when the monster is down and carries its
 * fields over a stream. The change itself is not applied here, so a derived controller has to do
 * that.
 */
#include "game/rules/monsters/monster_value_controller.h"

#include <cstdint>

#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterValueControllerShared;

namespace DskMonsterValueControllerShared {

// The caller picks the limit: a threshold of 1 rules out a monster at 0 hit points, a threshold of
// 0 lets it through.
DskMonsterObj* LivingMonster(DskMultiplayerObj* figure, int32_t threshold) {
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  return monster && monster->hitPoints >= threshold ? monster : nullptr;
}

// A figure that is null or no monster counts as down too, so Update ends the controller.
bool MonsterDown(DskMultiplayerObj* figure) {
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  return !monster || monster->hitPoints < 1;
}

}  // namespace DskMonsterValueControllerShared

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
