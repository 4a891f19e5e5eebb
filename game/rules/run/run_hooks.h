#pragma once
// The walks by which run code reaches a hero's artifact behaviours and torment modifiers at the
// fixed points of a run, the reward and location hook kinds of artifact behaviours, and the torment
// hook the battle start calls. Every matching behaviour of
// every performing artifact runs, in "Artifacts" order and then "Behaviours" order; there is no
// early exit.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/run/reward_option.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"

namespace Vyr {
class RandomEngine;
}
class DskDungeon;
class DskCharacterDungeonComponent;
class DskCharacterInstanceBase;
class DskLocationClassInstance;
class IDskLocationColumn;
class IDskLocationOption;

// Mixed into a torment modifier that acts on the battle when it starts.
class IDskOnBattleStart {
  VYR_DECLARE_INTERFACE(IDskOnBattleStart)
 public:
  virtual void OnBattleStart(DskTormentInstance* torment, DskDungeon* arena, DskCharacterDungeonComponent* piles) = 0;
};

// Mixed into a torment modifier that acts once, when the hero takes the torment.
class IDskOnTormentPickup {
  VYR_DECLARE_INTERFACE(IDskOnTormentPickup)
 public:
  virtual void OnTormentPickup(DskTormentInstance* torment, DskCharacterInstanceBase* hero) = 0;
};

// Mixed into a torment modifier that changes the locations offered between floors, in place, with
// the location screen's random engine.
class IDskAlterLocations {
  VYR_DECLARE_INTERFACE(IDskAlterLocations)
 public:
  virtual void AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                              std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) = 0;
};

// Mixed into a torment modifier that acts on the location screen's columns once an option was used.
class IDskModifyLocationsAfterLocationUsed {
  VYR_DECLARE_INTERFACE(IDskModifyLocationsAfterLocationUsed)
 public:
  virtual void ModifyLocationsAfterLocationUsed(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                                const std::vector<IDskLocationColumn*>& columns,
                                                IDskLocationOption* used) = 0;
};

namespace DskRunHooks {

// A hero's run state keeps its artifacts in group 1 ("Artifacts"), its torments in 3 ("Torments")
// and its battle torments in 4 ("Battle Torments").
constexpr Vyr::VyrGroup kArtifactsGroup = 1;
constexpr Vyr::VyrGroup kTormentsGroup = 3;
constexpr Vyr::VyrGroup kBattleTormentsGroup = 4;

// The hero's artifact instances in group order.
std::vector<Vyr::StrongRef<DskArtifactInstance>> GetArtifacts(Vyr::Object* hero);
// Whether a used or lost artifact is skipped with the info line or silently.
enum SkipLog : bool { QUIET = false, LOG_SKIPPED = true };
// Active artifacts perform; used and lost ones do not.
bool Performs(DskArtifactInstance* artifact, SkipLog log);

// visit(artifact, behaviour) for every behaviour of class T of every performing artifact.
template <class T, class Visit>
void ForEachArtifactBehaviour(Vyr::Object* hero, SkipLog log, Visit&& visit) {
  for (const auto& artifact : GetArtifacts(hero)) {
    if (!Performs(artifact.Get(), log)) continue;
    DskArtifactClass* cls = artifact->GetArtifactClass();
    if (!cls) continue;
    const std::vector<DskArtifactBehaviour*> behaviours(cls->Behaviours().Members().begin(),
                                                        cls->Behaviours().Members().end());
    for (DskArtifactBehaviour* behaviour : behaviours)
      if (T* matching = Vyr::Cast<T>(static_cast<Vyr::Object*>(behaviour))) visit(artifact.Get(), matching);
  }
}

// The hero's torment instances: "Torments", then "Battle Torments".
std::vector<Vyr::StrongRef<DskTormentInstance>> GetTorments(Vyr::Object* hero);

// visit(torment, hook) for every modifier mixing in I of every torment of the hero.
template <class I, class Visit>
void ForEachTormentModifier(Vyr::Object* hero, Visit&& visit) {
  for (const auto& torment : GetTorments(hero)) {
    DskTormentClass* cls = torment->GetTormentClass();
    if (!cls) continue;
    const std::vector<DskTormentModifier*> modifiers(cls->Modifiers().Members().begin(),
                                                     cls->Modifiers().Members().end());
    for (DskTormentModifier* modifier : modifiers)
      if (I* hook = Vyr::Cast<I>(static_cast<Vyr::Object*>(modifier))) visit(torment.Get(), hook);
  }
}

// Every battle-start modifier of the hero's torments acts on the arena and the hero's piles.
void OnBattleStart(Vyr::Object* hero, DskDungeon* arena, DskCharacterDungeonComponent* piles);
// Every pick-up modifier of one torment the hero has just taken acts on the hero.
void OnTormentPickup(DskTormentInstance* torment, DskCharacterInstanceBase* hero);

// The reward and location hooks of the hero's performing artifacts; used and lost ones are skipped
// with the info line.
void AlterRewards(DskCharacterInstanceBase* hero, std::vector<DskRewardOption>& rewards);
void OnRewardSelected(DskCharacterInstanceBase* hero, const DskRewardOption& option);
void OnRewardsSelected(DskCharacterInstanceBase* hero, const std::vector<DskRewardOption>& rewards);
// The offered locations are changed by the hero's torments first, then by its artifacts.
void AlterLocations(DskCharacterInstanceBase* hero, std::vector<DskLocationClassInstance*>& locations,
                    Vyr::RandomEngine& engine);
// Every used-location modifier of the hero's torments acts on the screen's columns.
void ModifyLocationsAfterLocationUsed(DskCharacterInstanceBase* hero, const std::vector<IDskLocationColumn*>& columns,
                                      IDskLocationOption* used);

}  // namespace DskRunHooks

namespace Vyr {
class RandomEngine;
}
