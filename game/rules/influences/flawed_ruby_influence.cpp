/*
 * Adjusts the owner's turn mana by one of two params, chosen by comparing the arena's turn with
 * "N". The turn start phase shows the effects, through BeginExecute or, for a decoded execution,
 * DecodeExecution; neither touches the mana.
 */
#include "game/rules/influences/flawed_ruby_influence.h"

#include "engine/storage/file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_mana_influences.h"

using namespace DskInfluenceSupport;
using namespace DskTurnManaInfluencesShared;

namespace {
constexpr const char* kBefore = "Mana change before end of N Turn";
constexpr const char* kAfter = "Mana change after N Turn(s)";
constexpr const char* kN = "N";
}  // namespace

VYR_CLASS(DskFlawedRubyInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)

void DskFlawedRubyInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBefore));
  DeclareParam(influenceClass, new ParamObjectInt(kAfter));
  DeclareParam(influenceClass, new ParamObjectInt(kN));
}

int32_t DskFlawedRubyInfluence::ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  if (!hero || hero->id != GetLinkedCharacterId()) return mana;
  // Turn N itself still belongs to the first period: with N at 3, turns 1 to 3 use the "before"
  // change and turn 4 the "after" one. The defaults turn 5 mana into 2 on turn 1 and into 6 from
  // turn 2.
  if (GetParamInt(kN, 1) < ArenaTurn(arena)) return mana + GetParamInt(kAfter, 1);
  return mana + GetParamInt(kBefore, -3);
}

void DskFlawedRubyInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Phases other than the turn start leave the timer at 0.
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

// Reads nothing from the stream, so data added by an encoder would need a matching read here.
void DskFlawedRubyInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}
