/*
 * Adjusts the linked hero's turn mana by a random draw. ModifyTurnMana makes the draw and keeps it
 * in the counter for display, while BeginExecute and DecodeExecution only present the influence at
 * turn start and leave the mana alone.
 */
#include "game/rules/influences/randomize_mana_influence.h"

#include <algorithm>

#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kMinMana = "Min mana";
constexpr const char* kMaxMana = "Max mana";
}  // namespace

VYR_CLASS(DskRandomizeManaInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)

void DskRandomizeManaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kMinMana));
  DeclareParam(influenceClass, new ParamObjectInt(kMaxMana));
}

int32_t DskRandomizeManaInfluence::ModifyTurnMana(DskDungeon*, DskCharacterObj* hero, int32_t mana) {
  // Other heroes leave before the draw, so they neither advance the shared random engine nor
  // overwrite the counter.
  if (!hero || hero->id != GetLinkedCharacterId()) return mana;
  const int32_t low = std::max(0, GetParamInt(kMinMana, 0));
  const int32_t high = std::max(low, GetParamInt(kMaxMana, 0));
  // With low at least 0 and high at least low, span is 1 or more and the modulo never divides by
  // zero; 2 and 5 give a span of 4.
  const auto span = static_cast<uint32_t>(high - low) + 1u;
  const int32_t drawn = low + static_cast<int32_t>(Vyr::SharedRandomEngine().Next() % span);
  SetCounter(drawn);
  // Bonuses on top of the base survive: mana 4 with a draw of 5 becomes 6.
  return mana + drawn - 3;
}

void DskRandomizeManaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  NotifyUsed();
  TriggerOwnerEffects(ArenaOf(execution.controller));
  presentationTimer_.Set(kPresentationTime);
}

void DskRandomizeManaInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}
