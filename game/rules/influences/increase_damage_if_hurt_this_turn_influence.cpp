/*
 * Measures the linked hero's HP against its value at turn start and strengthens attack cards once
 * enough has been lost. BeginExecute takes the baseline and clears the flag, Tick compares until
 * the flag is set, and GetModifiedDamage_Additive reads both. The baseline must therefore be taken
 * before the ticks and damage queries of that turn.
 */
#include "game/rules/influences/increase_damage_if_hurt_this_turn_influence.h"

#include <algorithm>
#include <cmath>

#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/health_damage_influences.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskHealthDamageInfluencesShared;

namespace {
constexpr const char* kBuffOthers = "Buff other characters";
constexpr const char* kHPThreshold = "HP threshold";
constexpr const char* kHPLossMultiplier = "HP loss damage multiplier";
constexpr const char* kTotalHPLossMultiplier = "Total HP loss damage multiplier";
constexpr const char* kLimitWithHPLoss = "Limit damage with HP loss";
}  // namespace

VYR_CLASS(DskIncreaseDamageIfHurtThisTurnInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

bool DskIncreaseDamageIfHurtThisTurnInfluence::ShowsCounter() { return GetParamInt(kDamageMultiplier, 1) > 0; }

void DskIncreaseDamageIfHurtThisTurnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectBool(kBuffOthers));
  DeclareParam(influenceClass, new ParamObjectInt(kHPThreshold));
  DeclareParam(influenceClass, new ParamObjectFloat(kHPLossMultiplier));
  DeclareParam(influenceClass, new ParamObjectFloat(kTotalHPLossMultiplier));
  DeclareParam(influenceClass, new ParamObjectBool(kLimitWithHPLoss));
}

void DskIncreaseDamageIfHurtThisTurnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  hurt_ = false;
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(ArenaOf(execution.controller), GetLinkedCharacterId()));
  // If the hero or its component cannot be found, the baseline is 0.
  recordedHP_ = piles ? piles->hitPoints : 0;
}

void DskIncreaseDamageIfHurtThisTurnInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  // Once set, the flag holds until the next turn start, so healing back above the threshold does
  // not end the bonus.
  if (hurt_) return;
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(ArenaOf(controller), GetLinkedCharacterId()));
  // The test is strict: from 50 HP with a threshold of 5, 45 HP does not count as hurt and 44
  // does.
  if (piles && piles->hitPoints < int64_t(recordedHP_) - GetParamInt(kHPThreshold, 0)) hurt_ = true;
}

int32_t DskIncreaseDamageIfHurtThisTurnInfluence::GetModifiedDamage_Additive(DskCardContext context,
                                                                            EmwDungObj* target, int32_t damage) {
  if (!hurt_ || !IsAttackCard(context) || !Vyr::Cast<DskMonsterObj>(target) || !context.character) return damage;
  if (context.character->id != GetLinkedCharacterId() && !GetParamBool(kBuffOthers, false)) return damage;
  // HP is read from the linked hero even when another hero plays the card.
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(ArenaOfContext(context), GetLinkedCharacterId()));
  if (!piles) return damage;
  // This turns negative when the hero has healed above its HP at turn start.
  const int64_t lostThisTurn = int64_t(recordedHP_) - piles->hitPoints;
  const int64_t missing = int64_t(piles->maxHitPoints) - piles->hitPoints;
  // Each part is held at 0 or more, so a negative one cannot eat into the others. Multiplier 2
  // with counter 3 gives 6, 10 HP lost this turn at 0.5 gives 5, and 22 HP missing at 0.25 is 5.5,
  // rounded down to 5, for 16 in all.
  int64_t extra = std::max<int64_t>(0, int64_t(GetParamInt(kDamageMultiplier, 1)) * GetCounter()) +
                  std::max<int64_t>(0, int64_t(std::floor(double(lostThisTurn) * GetParamFloat(kHPLossMultiplier, 0.0f)))) +
                  std::max<int64_t>(0, int64_t(std::floor(double(missing) * GetParamFloat(kTotalHPLossMultiplier, 0.0f))));
  // The cap is all the HP missing from the maximum, not just this turn's loss: an extra of 16 with
  // 12 HP missing becomes 12.
  if (GetParamBool(kLimitWithHPLoss, false)) extra = std::min(extra, missing);
  return Saturate(int64_t(damage) + extra);
}
