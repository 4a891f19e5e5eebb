/*
 * Remembers a heavy hit on the linked hero and pays for it at the next turn start.
 * OnCharacterDamaged stores the bonuses as pending amounts on the authoritative side, and
 * BeginExecute queues them, clears them and starts a timer that ExecuteStep runs down. The pending
 * amounts are part of the saved state, so a bonus that is earned but not yet paid survives
 * EncodeState and DecodeState.
 */
#include "game/rules/influences/starting_damage_influence.h"

#include "engine/core/log_fail.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kTreshold = "Treshold";
constexpr const char* kHPBonus = "HP bonus";
constexpr const char* kManaBonus = "Mana bonus";
}  // namespace

VYR_CLASS(DskStartingDamageInfluence, DskInfluenceInstanceBase, IOnCharacterDamageInfluence)

void DskStartingDamageInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kTreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kHPBonus));
  DeclareParam(influenceClass, new ParamObjectInt(kManaBonus));
}

// Pending amounts should change only through here: a plain assignment would neither mark the state
// dirty nor tell the parents.
void DskStartingDamageInfluence::SetPending(int32_t& field, int32_t value) {
  field = value;
  SetDirty(true);
  SendToParents(InfluenceInstanceChanged);
}

void DskStartingDamageInfluence::OnCharacterDamaged(EmwDungeonBase*, EmwDungObj* hero, EmwDungObj*, int32_t hpLost,
                                                    int32_t) {
  auto* figure = Vyr::Cast<DskCharacterObj>(hero);
  // The threshold is inclusive: at 5, a loss of 5 counts and 4 does not. Only HP really lost is
  // compared.
  if (!figure || figure->id != GetLinkedCharacterId() || hpLost < GetParamInt(kTreshold, 0)) return;
  NotifyUsed();
  if (!figure->authoritative) return;
  // The amounts are set, not added, so two heavy hits before the next turn start earn the bonus
  // once.
  SetPending(pendingMana_, GetParamInt(kManaBonus, 0));
  SetPending(pendingHP_, GetParamInt(kHPBonus, 0));
}

void DskStartingDamageInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START || (pendingMana_ < 1 && pendingHP_ < 1)) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  // A dead or missing hero gets nothing, but the pending amounts are still cleared below, so the
  // bonus is not kept for later.
  if (IsLiving(hero)) {
    if (pendingMana_ != 0) QueueMana(hero, pendingMana_, true);
    if (pendingHP_ != 0) QueueHP(hero, pendingHP_, true);
  }
  SetPending(pendingMana_, 0);
  SetPending(pendingHP_, 0);
  timer_ = kPresentationTime;
  TriggerOwnerEffects(arena);
  NotifyUsed();
}

bool DskStartingDamageInfluence::ExecuteStep(const DskInfluenceStep& step) {
  // The timer starts at 0, so when nothing was paid the first frame of positive length already
  // ends the step.
  timer_ -= step.frameTime;
  return timer_ < 0.0f;
}

void DskStartingDamageInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  // Nothing is read from the stream and nothing is queued; this peer only shows the effect, and
  // only while its own copy of the pending amounts is still above 0.
  if (execution.phase != PHASE_TURN_START || (pendingMana_ < 1 && pendingHP_ < 1)) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}

template <class S>
bool DskStartingDamageInfluence::Fields(S& s) {
  // The order here is the order in the stream, for writing and reading alike; a field added or
  // moved changes the format of both.
  return s(pendingMana_, pendingHP_);
}

bool DskStartingDamageInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && Vyr::WriteFields(stream, *this);
}

bool DskStartingDamageInfluence::DecodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::DecodeState(stream) && Vyr::ReadFields(stream, *this);
}
