/*
 * Counts the owner's plays of the flagged card types and pays mana when the counter reaches the
 * threshold. Two numbers are kept: the shown counter, which returns to zero on a payout and at
 * turn start, and a running total that only grows and travels with the state. ProcessEvent raises
 * both for a play seen directly, while DecodeState compares totals and replays CheckBonus for the
 * difference.
 */
#include "game/rules/influences/toy_compass_influence.h"

#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_mana_influences.h"

using namespace DskInfluenceSupport;
using namespace DskTurnManaInfluencesShared;

namespace {
constexpr const char* kAttack = "Attack";
constexpr const char* kSkill = "Skill";
constexpr const char* kInfluence = "Influence";
constexpr const char* kStatus = "Status";
constexpr const char* kTreshold = "Treshold";
}  // namespace

VYR_CLASS(DskToyCompassInfluence, DskInfluenceInstanceBase)

void DskToyCompassInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kAttack));
  DeclareParam(influenceClass, new ParamObjectBool(kSkill));
  DeclareParam(influenceClass, new ParamObjectBool(kInfluence));
  DeclareParam(influenceClass, new ParamObjectBool(kStatus));
  DeclareParam(influenceClass, new ParamObjectInt(kTreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kManaBonus));
}

int DskToyCompassInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    const DskCardContext& context = static_cast<DskEventPlayCard*>(event)->context;
    CardTypeFlags flags;
    flags.attack = GetParamBool(kAttack, false);
    flags.skill = GetParamBool(kSkill, false);
    flags.influence = GetParamBool(kInfluence, false);
    flags.status = GetParamBool(kStatus, false);
    if (IsLiving(context.character) && context.character->id == GetLinkedCharacterId() &&
        flags.Matches(context.cardClass)) {
      // The total rises with the counter but outlives its resets, which lets a peer tell how many
      // uses it has yet to see.
      ++qualifyingUses_;
      SetCounter(GetCounter() + 1);
      CheckBonus(context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena());
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskToyCompassInfluence::CheckBonus(DskDungeon* arena) {
  NotifyUsed();
  // With a threshold of 3, two uses only notify and the third plays the effects, queues the mana
  // and puts the counter back to 0. An owner that fails IsLiving gets no mana, but the counter is
  // still spent.
  if (GetCounter() < GetParamInt(kTreshold, 1)) return;
  TriggerOwnerEffects(arena);
  DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
  if (IsLiving(owner)) QueueMana(owner, GetParamInt(kManaBonus, 1), true);
  SetCounter(0);
}

void DskToyCompassInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  SetCounter(0);
  NotifyUsed();
}

bool DskToyCompassInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && stream->WriteU32Array(&qualifyingUses_, 1) == 1;
}

bool DskToyCompassInfluence::DecodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  uint32_t total = 0;
  // Read after the base state, in the order EncodeState wrote them; a short read fails before the
  // total is touched.
  if (stream->ReadU32Array(&total, 1) != 1) return false;
  // The peer's total only moves the count forward; outside a battle it is taken without replay.
  if (total <= qualifyingUses_) return true;
  if (DskDungeon* arena = ReplayArena())
    for (int64_t i = ReplaySteps(qualifyingUses_, total, "DskToyCompassInfluence", "uses"); i > 0; --i)
      CheckBonus(arena);
  qualifyingUses_ = total;
  return true;
}
