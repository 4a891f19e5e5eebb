/*
 * Scales the linked hero's card damage to monsters and the block it receives, and tries an
 * activation at turn start. Both modifiers check whom the value concerns, then pass it with their
 * multiplier to Scale, which does the rounding and the range checks.
 */
#include "game/rules/influences/magnum_opus_influence.h"

#include <cmath>

#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kBlockMultiplier = "Block multiplier";
constexpr const char* kDamageMultiplier = "Damage multiplier";
constexpr uint8_t kBlockKind = 0;

// floor(value x factor) in single precision, kept inside the 32-bit range.
int32_t Scale(int32_t value, float factor) {
  // Rounds down, also below zero: 5 x 1.5 = 7.5 gives 7, and -5 x 1.5 = -7.5 gives -8.
  const float scaled = std::floor(static_cast<float>(value) * factor);
  // Only NaN differs from itself. The value is then returned unscaled, since both range tests
  // below would be false and the cast undefined.
  if (!(scaled == scaled)) return value;
  // 2147483520 is the largest float below 2^31, so anything from there up becomes the maximum;
  // casting a float beyond the range would be undefined.
  if (scaled >= 2147483520.0f) return INT32_MAX;
  if (scaled <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(scaled);
}

// Puts the parameter first in the class's list.
void DeclareFirst(DskInfluenceClass* influenceClass, ParamObject* param) {
  // Holds the new parameter for the length of the call, so that it has an owner even when there is
  // no class to take it.
  Vyr::StrongRef<ParamObject> held(param);
  if (influenceClass) influenceClass->InsertObject(param, DskInfluenceClass::PARAMS, 0);
}
}  // namespace

VYR_CLASS(DskMagnumOpusInfluence, DskContraptionInfluence, ICardDamageModifierInfluence,
          ICardParamValueModifierInfluence)

void DskMagnumOpusInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareContraptionParams(influenceClass);
  // DeclareFirst inserts at index 0, so the last call ends up in front: damage goes ahead of the
  // contraption parameters, then block ahead of damage.
  DeclareFirst(influenceClass, new ParamObjectFloat(kDamageMultiplier));
  DeclareFirst(influenceClass, new ParamObjectFloat(kBlockMultiplier));
}

void DskMagnumOpusInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // The multipliers hold whether or not this turn's payment succeeds.
  if (execution.phase == PHASE_TURN_START) TryActivate(ArenaOf(execution.controller));
}

int32_t DskMagnumOpusInfluence::GetModifiedDamage_Additive(DskCardContext, EmwDungObj*, int32_t damage) {
  return damage;
}

int32_t DskMagnumOpusInfluence::GetModifiedDamage_Multiplicative(DskCardContext context, EmwDungObj* target,
                                                                 int32_t damage) {
  if (damage == 0 || !context.character || context.character->id != GetLinkedCharacterId() ||
      !Vyr::Cast<DskMonsterObj>(target))
    return damage;
  return Scale(damage, GetParamFloat(kDamageMultiplier, 1.0f));
}

int32_t DskMagnumOpusInfluence::GetModifiedParamValue(DskCardContext, uint8_t kind, EmwDungObj* receiver,
                                                      int32_t value) {
  auto* hero = Vyr::Cast<DskMultiplayerObj>(receiver);
  // Zero and negative values pass through, so a loss of block is not scaled.
  if (value <= 0 || kind != kBlockKind || !hero || hero->id != GetLinkedCharacterId()) return value;
  return Scale(value, GetParamFloat(kBlockMultiplier, 1.0f));
}
