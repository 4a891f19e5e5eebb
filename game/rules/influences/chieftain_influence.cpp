/*
 * Strengthens the living monsters at the end of the monsters' turn, provided the linked monster
 * took no damage. OnMonsterDamaged sets one of two flags according to the last phase seen, and
 * BeginExecute carries the late flag over at turn start and decides on the buff at the monsters'
 * turn end. Both flags travel through EncodeExecution and DecodeExecution.
 */
#include "game/rules/influences/chieftain_influence.h"

#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kUseDefaultBuffFx = "Use default buff fx";
}  // namespace

VYR_CLASS(DskChieftainInfluence, DskIncreaseMonstersStrengthInfluence, IOnMonsterDamageInfluence)

void DskChieftainInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kUseDefaultBuffFx));
}

// Damage that arrives while the last phase is the monsters' turn end is too late for the buff just
// decided, so it goes to hurtLate_ and counts against the next one. Hits on other monsters and
// hits of 0 or less are ignored.
void DskChieftainInfluence::OnMonsterDamaged(DskDungeon*, DskMonsterObj* monster, EmwDungObj*, int32_t damage, int32_t,
                                             uint32_t) {
  if (!monster || monster->id != GetLinkedCharacterId() || damage <= 0) return;
  (lastPhase_ == PHASE_MONSTERS_TURN_END ? hurtLate_ : hurt_) = true;
}

void DskChieftainInfluence::Tick(IDskRunningBattle* controller) {
  DskIncreaseMonstersStrengthInfluence::Tick(controller);
  SetActive(!hurt_);
}

void DskChieftainInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  lastPhase_ = execution.phase;
  presentationTimer_.Set(0.0f);
  if (execution.phase == PHASE_TURN_START) {
    // Copy first, then clear: the other order would forget the late hit. The copy also drops last
    // round's hurt_.
    hurt_ = hurtLate_;
    hurtLate_ = false;
    return;
  }
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  // hurtLate_ is still set here if no turn start has run since the hit, and merging it keeps that
  // hit from being missed.
  hurt_ = hurt_ || hurtLate_;
  if (hurt_) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  presentationTimer_.Set(kPresentationTime);
  BuffLivingMonsters(arena, GetCounter(), GetParamBool(kUseDefaultBuffFx, true));
}

void DskChieftainInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  WriteByte(stream, hurt_ ? 1 : 0);
  WriteByte(stream, hurtLate_ ? 1 : 0);
}

void DskChieftainInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  uint8_t hurt = 0, late = 0;
  // Both bytes are read before either flag changes, so a short stream leaves the state as it was.
  if (!ReadByte(stream, hurt) || !ReadByte(stream, late)) return;
  hurt_ = hurt != 0;
  hurtLate_ = late != 0;
  if (hurt_) return;
  NotifyUsed();
  TriggerOwnerEffects(ArenaOf(execution.controller));
}
