/*
 * Collects HP losses in the counter and turns them into block when the turn-start phase executes.
 * OnCharacterDamaged raises the counter for an authoritative hero only; BeginExecute copies it to
 * storedLoss_, grants the block and clears it. EncodeExecution writes that stored copy, and
 * DecodeExecution repeats the grant from the number it reads, not from the counter.
 */
#include "game/rules/influences/iron_snowflake_influence.h"

#include <algorithm>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kBlockMultiplier = "Block multiplier";
}  // namespace

VYR_CLASS(DskIronSnowflakeInfluence, DskOnBlockLeftInfluence)

void DskIronSnowflakeInfluence::SetCounter(int32_t value) {
  // Setting the same value again, such as clearing a counter already at 0, does not report a use.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskIronSnowflakeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBlockMultiplier));
}

// Every HP loss counts, whether or not block took part of the hit.
void DskIronSnowflakeInfluence::OnCharacterDamaged(EmwDungeonBase*, EmwDungObj* hero, EmwDungObj*, int32_t hpLost,
                                                   int32_t) {
  auto* figure = Vyr::Cast<DskCharacterObj>(hero);
  if (!figure || !figure->authoritative || figure->id != GetLinkedCharacterId()) return;
  SetCounter(static_cast<int32_t>(std::clamp<int64_t>(int64_t(GetCounter()) + hpLost, INT32_MIN, INT32_MAX)));
}

void DskIronSnowflakeInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  // Copied before the reset, so the amount outlives it and EncodeExecution can still write it.
  storedLoss_ = GetCounter();
  GrantBlock(ArenaOf(execution.controller), storedLoss_);
  SetCounter(0);
}

void DskIronSnowflakeInfluence::GrantBlock(DskDungeon* arena, int32_t hpAmount) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!IsLiving(hero)) return;
  TriggerOwnerEffects(arena);
  // The effects above run for a non-authoritative hero too; only the block itself is held back.
  if (!hero->authoritative) return;
  // A loss of 7 at multiplier 2 gives 14 block; a loss of 20000 would give 40000 and is capped at
  // 32767.
  const int64_t block = int64_t(hpAmount) * GetParamInt(kBlockMultiplier, 2);
  if (block != 0)
    DskInfluenceSupport::PushCharacterBlock(PilesOf(hero), static_cast<int32_t>(std::clamp<int64_t>(block, -32768, 32767)));
}

void DskIronSnowflakeInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) WriteI32(stream, storedLoss_);
}

void DskIronSnowflakeInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START || !ReadI32(stream, storedLoss_)) return;
  GrantBlock(ArenaOf(execution.controller), storedLoss_);
}
