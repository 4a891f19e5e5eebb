/*
 * Turns the step count of the base class into extra turn mana for the linked hero. Other heroes,
 * and a count without a whole step, get their mana back unchanged and set off no effects.
 */
#include "game/rules/influences/gain_mana_on_influence_count_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/resource_influences.h"

using namespace DskResourceInfluencesShared;

namespace {
constexpr const char* kManaGain = "Mana gain";
}  // namespace

VYR_CLASS(DskGainManaOnInfluenceCountInfluence, DskActOnInfluenceCountInfluence, IModifyManaInfluence)

void DskGainManaOnInfluenceCountInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectInt(kTargetCount));
  DeclareParam(influenceClass, new ParamObjectInt(kManaGain));
}

int32_t DskGainManaOnInfluenceCountInfluence::ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  if (!hero || hero->id != GetLinkedCharacterId()) return mana;
  const int32_t steps = CountSteps(arena ? arena : DskDungeon::GetCurrentArena());
  if (steps <= 0) return mana;
  // Asking for the mana is also what signals the use, so a repeated call with steps repeats the
  // effects.
  NotifyUsed();
  TriggerOwnerEffects(arena);
  // Two steps with a gain of 1 turn 3 mana into 5.
  return mana + steps * GetParamInt(kManaGain, 1);
}
