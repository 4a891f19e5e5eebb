/*
 * Builds the list of rewards after a battle and applies the artifact rules to it. Compute starts
 * with gemstones and cards, may add a companion, and lets the run hooks alter the finished list.
 * The screen then passes entries of that same list to Take, and the whole list to MaySkip and
 * Leave. No state is kept here: everything comes from the character and the list.
 */
#include "game/screens/battle_gui/rewards/battle_rewards.h"

#include <algorithm>

#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/artifacts/cant_skip_reward_behaviour.h"
#include "game/rules/artifacts/change_card_reward_choice_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_skipping_reward_behaviour.h"
#include "game/rules/artifacts/reward_behaviours.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"

namespace {
constexpr const char* kBossTooltip = "rewards_summary_tooltip_boss_gemstone";

// A missing path or monster is logged and still pays the ordinary single gemstone.
DskRewardOption GemstonesFor(DskCharacterInstanceBase* character) {
  DskRewardOption gems;
  gems.kind = RewardGemstones;
  gems.amount = 1;
  const DskRunMapPath* path = character->GetRunMap().GetSelectedPath(character->GetCurrentFloor());
  if (!path) {
    Vyr::Log(Vyr::LOG_ERROR, "DskBattleRewards -> No selected path for current floor");
  } else if (!path->monsterClass) {
    Vyr::Log(Vyr::LOG_ERROR, "DskBattleRewards -> No monster");
  } else if (path->monsterClass->boss) {
    gems.amount = DskBattleRewards::kBossGemstones;
    gems.tooltip = kBossTooltip;
  }
  return gems;
}
}  // namespace

void DskCharacterInstanceBase::CollectCardRewardChanges(DskRewardOption& option) {
  DskRunHooks::ForEachArtifactBehaviour<DskChangeCardRewardChoiceBehaviour>(
      this, DskRunHooks::LOG_SKIPPED, [&](DskArtifactInstance*, DskChangeCardRewardChoiceBehaviour* change) {
        // A negative change lowers the amount and forces no rarity, as the loop then runs zero
        // times. The limit is applied after all artifacts, so 3 choices with -4 and +2 give 1,
        // whatever their order.
        option.amount += change->change;
        if (change->rarity != DskChangeCardRewardChoiceBehaviour::kNoRarity)
          for (int32_t i = 0; i < change->change; ++i) option.forcedRarities.push_back(change->rarity);
        option.rarityBumps += change->rarityBumps;
      });
  // Artifacts that take choices away cannot leave fewer than none.
  option.amount = std::max(option.amount, 0);
}

bool DskBattleRewards::OffersCompanion(uint32_t seed, int32_t floor) {
  if (floor <= 2) return true;
  // Seeded anew on each call, so a seed and floor give the same answer however often they are
  // asked. The order of draws matters: the first picks among floors 3 to 6, the second among 7 to
  // 10.
  Vyr::RandomEngine engine(seed);
  if (floor <= 12) {
    if (floor == int32_t(engine.Next() % 4) + 3) return true;
    return floor == int32_t(engine.Next() % 4) + 7;
  }
  // One draw serves each block of six. Floor 20 skips (20 - 12) / 6 = 1 draw, and the next one
  // modulo 6 must equal 20 % 6 = 2.
  for (int32_t skipped = (floor - 12) / 6; skipped > 0; --skipped) engine.Next();
  return engine.Next() % 6 == uint32_t(floor % 6);
}

std::vector<DskRewardOption> DskBattleRewards::Compute(DskCharacterInstanceBase* character) {
  std::vector<DskRewardOption> rewards;
  if (!character) return rewards;
  rewards.push_back(GemstonesFor(character));

  DskRewardOption cards;
  cards.kind = RewardCardChoice;
  cards.amount = kCardChoices;
  character->CollectCardRewardChanges(cards);
  rewards.push_back(std::move(cards));

  if (Vyr::Cast<DskCharacterInstanceSingle>(character) || Vyr::Cast<DskCharacterInstanceCompanion>(character)) {
    if (OffersCompanion(character->GetMapSeed(), character->GetCurrentFloor())) {
      DskRewardOption companion;
      companion.kind = RewardCompanionChoice;
      companion.amount = 1;
      rewards.push_back(std::move(companion));
    }
  }

  // Runs last, so the hooks see the complete list.
  DskRunHooks::AlterRewards(character, rewards);
  return rewards;
}

void DskBattleRewards::Take(DskCharacterInstanceBase* character, DskRewardOption& option) {
  // The option must be the list's own entry, not a copy, for MaySkip to see it as taken.
  option.taken = 1;
  DskRunHooks::OnRewardSelected(character, option);
}

bool DskBattleRewards::MaySkip(DskCharacterInstanceBase* character, const std::vector<DskRewardOption>& rewards) {
  if (!character) return false;
  bool demanded = false;
  DskRunHooks::ForEachArtifactBehaviour<DskCantSkipRewardBehaviour>(
      character, DskRunHooks::LOG_SKIPPED, [&](DskArtifactInstance*, DskCantSkipRewardBehaviour* cantSkip) {
        if (DskHasUntakenReward(rewards, cantSkip->type)) demanded = true;
      });
  if (demanded) return false;
  // Only a forecast; the character is not changed. Costs and gains are summed before the test, so
  // 5 HP with -6 and +2 leaves 1 and allows skipping.
  int64_t hp = character->GetCharParam(CP_CURRENT_HP);
  DskRunHooks::ForEachArtifactBehaviour<DskChangeCharParamOnSkippingRewardBehaviour>(
      character, DskRunHooks::LOG_SKIPPED,
      [&](DskArtifactInstance*, DskChangeCharParamOnSkippingRewardBehaviour* onSkip) {
        if (onSkip->param == CP_CURRENT_HP && onSkip->Skips(rewards)) hp += onSkip->change;
      });
  return hp > 0;
}

void DskBattleRewards::Leave(DskCharacterInstanceBase* character, const std::vector<DskRewardOption>& rewards) {
  // Does not ask MaySkip; that is up to the caller.
  DskRunHooks::OnRewardsSelected(character, rewards);
}
