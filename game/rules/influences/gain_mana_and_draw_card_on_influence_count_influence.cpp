/*
 * Extends the mana variant with a draw bonus for the linked hero, scaled by the same kind of step
 * count.
 */
#include "game/rules/influences/gain_mana_and_draw_card_on_influence_count_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"

namespace {
constexpr const char* kDrawCount = "Draw count";
}  // namespace

VYR_CLASS(DskGainManaAndDrawCardOnInfluenceCountInfluence, DskGainManaOnInfluenceCountInfluence,
          IModifyBeginTurnDrawInfluence)

void DskGainManaAndDrawCardOnInfluenceCountInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  // Keeps the three parameters of the mana part declared.
  DskGainManaOnInfluenceCountInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kDrawCount));
}

int32_t DskGainManaAndDrawCardOnInfluenceCountInfluence::ModifyTurnDraw(DskCharacterObj* hero, int32_t count) {
  if (!hero || hero->id != GetLinkedCharacterId()) return count;
  // The hook passes no arena, so the current one is used.
  const int32_t steps = CountSteps(DskDungeon::GetCurrentArena());
  // Three steps with a draw count of 2 turn 5 cards into 11.
  return steps > 0 ? count + steps * GetParamInt(kDrawCount, 2) : count;
}
