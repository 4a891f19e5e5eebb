/*
 * Passes moments of a run, such as a battle start, a reward list or a choice of locations, to the
 * hero's torments and artifacts. Collect gathers the instances from the hero's object groups, and
 * each hook function picks out the modifiers or behaviours that implement its interface and calls
 * them. Lists to be altered are handed on from one to the next, so the calling order can affect
 * the result.
 */
#include "game/rules/run/run_hooks.h"

#include <vector>

#include "engine/core/log_sink.h"
#include "game/rules/run/alter_locations_behaviour.h"
#include "game/rules/run/alter_rewards_behaviour.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/on_reward_selected_behaviour.h"
#include "game/rules/run/on_rewards_selected_behaviour.h"

VYR_IMPLEMENT_INTERFACE(IDskOnBattleStart, "IDskOnBattleStart", nullptr)
VYR_IMPLEMENT_INTERFACE(IDskOnTormentPickup, "IDskOnTormentPickup", nullptr)
VYR_IMPLEMENT_INTERFACE(IDskAlterLocations, "IDskAlterLocations", nullptr)
VYR_IMPLEMENT_INTERFACE(IDskModifyLocationsAfterLocationUsed, "IDskModifyLocationsAfterLocationUsed", nullptr)

namespace DskRunHooks {

namespace {

// Goes through the groups in the order given and drops members that are not a T. The strong
// references keep the instances alive while a hook changes the hero's groups. A null hero gives an
// empty list.
template <class T>
std::vector<Vyr::StrongRef<T>> Collect(Vyr::Object* hero, std::initializer_list<Vyr::VyrGroup> groups) {
  std::vector<Vyr::StrongRef<T>> out;
  if (!hero) return out;
  for (Vyr::VyrGroup group : groups) {
    std::vector<Vyr::Object*> members;
    hero->EnumObjects(group, members);
    for (Vyr::Object* member : members)
      if (T* typed = Vyr::Cast<T>(member)) out.emplace_back(typed);
  }
  return out;
}

}  // namespace

std::vector<Vyr::StrongRef<DskArtifactInstance>> GetArtifacts(Vyr::Object* hero) {
  return Collect<DskArtifactInstance>(hero, {kArtifactsGroup});
}

// Only an active artifact performs. A null one is refused without a log line, as there is no name
// to print.
bool Performs(DskArtifactInstance* artifact, SkipLog log) {
  if (!artifact) return false;
  if (artifact->GetState() == DskArtifactInstance::STATE_ACTIVE) return true;
  if (log == LOG_SKIPPED)
    Vyr::Log(Vyr::LOG_INFO, "Artifact '%s' is '%s', so it won't perform", artifact->GetName().c_str(),
             artifact->GetState() == DskArtifactInstance::STATE_USED ? "used" : "lost");
  // States other than used are logged as "lost".
  return false;
}

std::vector<Vyr::StrongRef<DskTormentInstance>> GetTorments(Vyr::Object* hero) {
  // The hero's own torments come before those of the battle group, and both kinds are returned in
  // one list.
  return Collect<DskTormentInstance>(hero, {kTormentsGroup, kBattleTormentsGroup});
}

void OnBattleStart(Vyr::Object* hero, DskDungeon* arena, DskCharacterDungeonComponent* piles) {
  ForEachTormentModifier<IDskOnBattleStart>(
      hero, [&](DskTormentInstance* torment, IDskOnBattleStart* hook) { hook->OnBattleStart(torment, arena, piles); });
}

void OnTormentPickup(DskTormentInstance* torment, DskCharacterInstanceBase* hero) {
  // Only the modifiers of the torment just picked up are asked, not those of the hero's other
  // torments. A null torment or one without a class does nothing.
  DskTormentClass* cls = torment ? torment->GetTormentClass() : nullptr;
  if (!cls) return;
  // Copied into strong references first, so a hook that changes the class's modifiers cannot upset
  // the loop or free the modifier being called.
  const std::vector<Vyr::StrongRef<DskTormentModifier>> modifiers(cls->Modifiers().Members().begin(),
                                                                  cls->Modifiers().Members().end());
  for (const auto& modifier : modifiers)
    if (auto* hook = Vyr::Cast<IDskOnTormentPickup>(static_cast<Vyr::Object*>(modifier.Get())))
      hook->OnTormentPickup(torment, hero);
}

void AlterRewards(DskCharacterInstanceBase* hero, std::vector<DskRewardOption>& rewards) {
  // The same list goes to each behaviour in turn, so a later one works on what the earlier ones
  // left.
  ForEachArtifactBehaviour<DskAlterRewardsBehaviour>(
      hero, LOG_SKIPPED, [&](DskArtifactInstance*, DskAlterRewardsBehaviour* b) { b->AlterRewards(hero, rewards); });
}

void OnRewardSelected(DskCharacterInstanceBase* hero, const DskRewardOption& option) {
  ForEachArtifactBehaviour<DskOnRewardSelectedBehaviour>(
      hero, LOG_SKIPPED,
      [&](DskArtifactInstance*, DskOnRewardSelectedBehaviour* b) { b->OnRewardSelected(hero, option); });
}

void OnRewardsSelected(DskCharacterInstanceBase* hero, const std::vector<DskRewardOption>& rewards) {
  // Gets the whole reward list at once, where OnRewardSelected gets a single option.
  ForEachArtifactBehaviour<DskOnRewardsSelectedBehaviour>(
      hero, LOG_SKIPPED,
      [&](DskArtifactInstance*, DskOnRewardsSelectedBehaviour* b) { b->OnRewardsSelected(hero, rewards); });
}

void AlterLocations(DskCharacterInstanceBase* hero, std::vector<DskLocationClassInstance*>& locations,
                    Vyr::RandomEngine& engine) {
  // Torments go first, so artifacts work on the locations the torments have already altered. Both
  // draw from the same random engine; swapping the two passes could change the outcome for the
  // same seed.
  ForEachTormentModifier<IDskAlterLocations>(hero, [&](DskTormentInstance* torment, IDskAlterLocations* hook) {
    hook->AlterLocations(torment, hero, locations, engine);
  });
  ForEachArtifactBehaviour<DskAlterLocationsBehaviour>(
      hero, LOG_SKIPPED,
      [&](DskArtifactInstance*, DskAlterLocationsBehaviour* b) { b->AlterLocations(locations, engine); });
}

void ModifyLocationsAfterLocationUsed(DskCharacterInstanceBase* hero, const std::vector<IDskLocationColumn*>& columns,
                                      IDskLocationOption* used) {
  // Torment modifiers alone are asked here; artifacts have no part in this step.
  ForEachTormentModifier<IDskModifyLocationsAfterLocationUsed>(
      hero, [&](DskTormentInstance* torment, IDskModifyLocationsAfterLocationUsed* hook) {
        hook->ModifyLocationsAfterLocationUsed(torment, hero, columns, used);
      });
}

}  // namespace DskRunHooks
