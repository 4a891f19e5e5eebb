// The reward and location hook walks over a hero's artifacts, and the description an artifact's
// wording behaviours give it.
#include "game/rules/run/alter_locations_behaviour.h"
#include "game/rules/run/alter_rewards_behaviour.h"
#include "game/rules/run/on_reward_selected_behaviour.h"
#include "game/rules/run/on_rewards_selected_behaviour.h"
#include "game/rules/run/run_hooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/storage/random_engine.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

// The hooks are run by the walks under test and have no link back to the fixture, so they report
// through this one list. A function-local static outlives a single test, which is why SetUp
// empties it and the tests clear it again before a walk they measure.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// An entry is the hook's word, a space and the behaviour's name, so RewardsHook "r1" leaves "alter
// r1". Comparing whole lists of entries then checks who ran, how often and in what order.
void Note(const char* hook, const Vyr::Object& behaviour) {
  Calls().push_back(std::string(hook) + " " + behaviour.GetName());
}

class RewardsHook : public DskAlterRewardsBehaviour {
  VYR_DECLARE_CLASS(RewardsHook)
 public:
  using DskAlterRewardsBehaviour::DskAlterRewardsBehaviour;
  void AlterRewards(DskCharacterInstanceBase*, std::vector<DskRewardOption>& rewards) override {
    Note("alter", *this);
    // Growing the list by one default option per call lets the caller's list size prove that the
    // walk handed over its own vector and not a copy.
    rewards.emplace_back();
  }
};
VYR_IMPLEMENT_CLASS(RewardsHook, "ArtifactHooksTestRewards", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(RewardsHook, DskAlterRewardsBehaviour))

class LocationsHook : public DskAlterLocationsBehaviour {
  VYR_DECLARE_CLASS(LocationsHook)
 public:
  using DskAlterLocationsBehaviour::DskAlterLocationsBehaviour;
  void AlterLocations(std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine&) override {
    Note("locations", *this);
    // The tests look at the list's size and not at its elements, so a null stands in for a
    // location.
    locations.push_back(nullptr);
  }
};
VYR_IMPLEMENT_CLASS(LocationsHook, "ArtifactHooksTestLocations", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(LocationsHook, DskAlterLocationsBehaviour))

class SelectedHook : public DskOnRewardSelectedBehaviour {
  VYR_DECLARE_CLASS(SelectedHook)
 public:
  using DskOnRewardSelectedBehaviour::DskOnRewardSelectedBehaviour;
  void OnRewardSelected(DskCharacterInstanceBase*, DskRewardOption option) override {
    Note("selected", *this);
    // The option is a by-value parameter, so this write ends with the call. The walk test reads
    // the caller's option afterwards and expects 0 there, not -1.
    option.amount = -1;
  }
};
VYR_IMPLEMENT_CLASS(SelectedHook, "ArtifactHooksTestSelected", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(SelectedHook, DskOnRewardSelectedBehaviour))

class LeftHook : public DskOnRewardsSelectedBehaviour {
  VYR_DECLARE_CLASS(LeftHook)
 public:
  using DskOnRewardsSelectedBehaviour::DskOnRewardsSelectedBehaviour;
  void OnRewardsSelected(DskCharacterInstanceBase*, const std::vector<DskRewardOption>&) override {
    Note("left", *this);
  }
};
VYR_IMPLEMENT_CLASS(LeftHook, "ArtifactHooksTestLeft", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(LeftHook, DskOnRewardsSelectedBehaviour))

// Words the description with a fixed text.
class Wording : public DskArtifactBehaviour, public IArtifactBehaviourOverrideDescription {
  // The description interface is a second base beside the behaviour base, and both are listed in
  // the class registration below.
  VYR_DECLARE_CLASS(Wording)
 public:
  Wording(std::string name, std::string text_) : DskArtifactBehaviour(std::move(name)), text(std::move(text_)) {}
  std::string GetOverrideDescription(DskArtifactInstance&) override {
    // Being asked is recorded apart from the text returned, so a test can tell a behaviour that
    // was asked and overruled from one that was passed over.
    Note("word", *this);
    return text;
  }
  std::string text;
};
VYR_IMPLEMENT_CLASS(Wording, "ArtifactHooksTestWording", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(Wording, DskArtifactBehaviour), VYR_BASE(Wording, IArtifactBehaviourOverrideDescription))

// A torment modifier with both location hooks.
class LocationTormentHook : public DskTormentModifier,
                            public IDskAlterLocations,
                            public IDskModifyLocationsAfterLocationUsed {
  VYR_DECLARE_CLASS(LocationTormentHook)
 public:
  using DskTormentModifier::DskTormentModifier;
  void AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase*,
                      std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine&) override {
    // The torment's own name goes into the entry because one modifier object can serve several
    // torments of the same class. Modifier "m" gives "torment run/m" for one and "torment
    // battle/m" for the other.
    Calls().push_back("torment " + torment->GetName() + "/" + GetName());
    locations.push_back(nullptr);
  }
  void ModifyLocationsAfterLocationUsed(DskTormentInstance* torment, DskCharacterInstanceBase*,
                                        const std::vector<IDskLocationColumn*>& columns,
                                        IDskLocationOption*) override {
    // The column count is added to show that the caller's columns arrive: two columns end the
    // entry with " 2".
    Calls().push_back("used " + torment->GetName() + "/" + GetName() + " " + std::to_string(columns.size()));
  }
};
VYR_IMPLEMENT_CLASS(LocationTormentHook, "ArtifactHooksTestLocationTorment", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(LocationTormentHook, DskTormentModifier), VYR_BASE(LocationTormentHook, IDskAlterLocations),
                    VYR_BASE(LocationTormentHook, IDskModifyLocationsAfterLocationUsed))

class ArtifactHooksTest : public VyrTest::FreshRootTest {
 protected:
  // The base set-up goes first, before the hero is created. Entries left by an earlier test are
  // dropped here because the list is static.
  void SetUp() override {
    FreshRootTest::SetUp();
    Calls().clear();
    hero = new DskCharacterInstanceSingle("hero");
  }
  // Behaviours are inserted in the order given, which is the order the walks are expected to
  // follow. The strong reference kept in `classes` keeps the class alive, so the raw pointer
  // returned stays usable for the whole test.
  DskArtifactClass* Class(const std::string& name, std::vector<DskArtifactBehaviour*> behaviours) {
    StrongRef<DskArtifactClass> cls(new DskArtifactClass(name));
    for (DskArtifactBehaviour* b : behaviours) cls->InsertObject(b, DskArtifactClass::BEHAVIOURS, 1);
    classes.push_back(cls);
    return cls.Get();
  }
  DskArtifactInstance* Give(DskArtifactClass* cls, uint8_t state = DskArtifactInstance::STATE_ACTIVE) {
    // The artifact is put straight into the hero's list with its state already set, with no run
    // event pushed here, so a test can start from a used or lost artifact directly.
    auto* artifact = new DskArtifactInstance(cls, static_cast<int16_t>(hero->GetEventLog().size() + 1));
    artifact->SetState(state);
    hero->InsertObject(artifact, DskCharacterInstanceBase::ARTIFACTS, 1);
    return artifact;
  }

  StrongRef<DskCharacterInstanceSingle> hero;
  std::vector<StrongRef<DskArtifactClass>> classes;
};

// Every hook walk: active artifacts in order, each of their behaviours of the hook's kind in file
// order (two of a kind both run, two copies of a class both contribute), used and lost ones skipped
// with the info line, a class without behaviours silent.
TEST_F(ArtifactHooksTest, EachRewardAndLocationWalkRunsEveryMatchingBehaviourOfEveryActiveArtifact) {
  // The four kinds are interleaved and appear twice, so a walk has to pick its own kind and carry
  // on past the first match. The tag marks the owner: a call from the used artifact would show up
  // as "r1_spent".
  auto all = [](const std::string& tag) {
    return std::vector<DskArtifactBehaviour*>{new RewardsHook("r1" + tag),  new LocationsHook("l1" + tag),
                                              new SelectedHook("s1" + tag), new LeftHook("f1" + tag),
                                              new RewardsHook("r2" + tag),  new LocationsHook("l2" + tag),
                                              new SelectedHook("s2" + tag), new LeftHook("f2" + tag)};
  };
  DskArtifactClass* pair = Class("pair", all(""));
  // The hero ends up with pair, bare, spent, pair, gone. The skipped artifacts stand between and
  // after the active ones, so a walk that stopped at the first of them would miss the second pair.
  Give(pair);
  Give(Class("bare", {}));
  Give(Class("spent", all("_spent")), DskArtifactInstance::STATE_USED);
  Give(pair);
  Give(Class("gone", all("_gone")), DskArtifactInstance::STATE_LOST);

  // One option is there from the start, so that rewards[0] exists for the "selected" walk even
  // without the "alter" walk before it.
  std::vector<DskRewardOption> rewards(1);
  std::vector<DskLocationClassInstance*> locations;
  Vyr::RandomEngine engine(1);
  struct Case {
    const char* hook;
    std::function<void()> walk;
  };
  // The lambdas capture by reference and index rewards when they run. The "alter" walk may
  // reallocate the vector, and a reference to rewards[0] taken earlier would then dangle.
  const std::vector<Case> cases = {
      {"alter", [&] { DskRunHooks::AlterRewards(hero.Get(), rewards); }},
      {"locations", [&] { DskRunHooks::AlterLocations(hero.Get(), locations, engine); }},
      {"selected", [&] { DskRunHooks::OnRewardSelected(hero.Get(), rewards[0]); }},
      {"left", [&] { DskRunHooks::OnRewardsSelected(hero.Get(), rewards); }},
  };
  // Matched to the cases by index: the first letter of the behaviour names whose hook that case
  // runs.
  const char* const prefixes[] = {"r", "l", "s", "f"};
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].hook);
    // Both records are emptied per case, so the counts below belong to a single walk.
    Calls().clear();
    log->Clear();
    cases[i].walk();
    const std::string hook = cases[i].hook;
    const std::string p = prefixes[i];
    // Two active copies of the class times two behaviours of the kind make four calls. For "alter"
    // these are r1, r2, r1, r2: one copy is finished before the next begins.
    EXPECT_EQ(Calls(), (std::vector<std::string>{hook + " " + p + "1", hook + " " + p + "2", hook + " " + p + "1",
                                                 hook + " " + p + "2"}));
    // One line per skipped artifact, although each holds two behaviours of the kind. The artifact
    // without behaviours adds none.
    EXPECT_EQ(log->lines.size(), 2u);
    EXPECT_EQ(log->Count("Artifact 'spent' is 'used', so it won't perform"), 1u);
    EXPECT_EQ(log->Count("Artifact 'gone' is 'lost', so it won't perform"), 1u);
  }
  // The lists are changed in place; a taken option reaches the hooks as a copy.
  EXPECT_EQ(rewards.size(), 5u);
  EXPECT_EQ(rewards[0].amount, 0);
  // Four calls added one entry each to an empty list. The rewards began with one option and so
  // reach 1 + 4 = 5.
  EXPECT_EQ(locations.size(), 4u);
}

// Every wording behaviour is asked in order, whatever the artifact's state; the last text stands,
// and an empty one leaves the class's own description.
TEST_F(ArtifactHooksTest, TheLastWordingBehaviourAskedGivesTheDescriptionAndAnEmptyOneTheClasss) {
  struct Case {
    const char* name;
    std::vector<const char*> texts;
    const char* description;  // null: the class's own
  };
  const std::vector<Case> cases = {
      {"no wording", {}, nullptr},
      {"one", {"a"}, "a"},
      {"the last of two", {"a", "b"}, "b"},
      {"the last empty", {"a", ""}, nullptr},
      {"an empty one first", {"", "b"}, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A behaviour with no wording comes first, so the description has to pass over it and still
    // find those behind it.
    std::vector<DskArtifactBehaviour*> behaviours = {new RewardsHook("plain")};
    std::vector<std::string> asked;
    for (size_t i = 0; i < c.texts.size(); ++i) {
      behaviours.push_back(new Wording("w" + std::to_string(i), c.texts[i]));
      asked.push_back("word w" + std::to_string(i));
    }
    DskArtifactClass* cls = Class(c.name, behaviours);
    // A lost artifact is skipped by the hook walks above, so using one here shows that the
    // description does not depend on the state.
    DskArtifactInstance* artifact = Give(cls, DskArtifactInstance::STATE_LOST);
    Calls().clear();
    // A null description must not reach the std::string constructor, so the choice is made first.
    // With texts "a" and "" the result is the class's own description and not "a", as the last
    // answer counts even when empty.
    EXPECT_EQ(artifact->GetDescription(), c.description ? std::string(c.description) : cls->GetDescription());
    // With "a" and "b" both w0 and w1 must have been asked, so the search may not stop at the
    // first text it gets.
    EXPECT_EQ(Calls(), asked);
  }
}

// The location hooks reach the hero's torments ("Torments", then "Battle Torments"; a modifier
// without the hook is passed over) and only then its artifacts.
TEST_F(ArtifactHooksTest, LocationWalksReachTheTormentsBeforeTheArtifacts) {
  StrongRef<DskTormentClass> torment(new DskTormentClass("toll"));
  torment->InsertObject(new DskTormentModifier("inert"), DskTormentClass::MODIFIERS, 1);
  torment->InsertObject(new LocationTormentHook("m"), DskTormentClass::MODIFIERS, 1);
  // Both torments share one class and so the same modifier objects; the names set here tell their
  // calls apart. The battle torment is inserted first on purpose: the expected order must come
  // from the walk, not from insertion.
  auto* inBattle = new DskTormentInstance(torment.Get(), 2);
  inBattle->SetName("battle");
  hero->InsertObject(inBattle, DskCharacterInstanceBase::BATTLE_TORMENTS, 1);
  auto* inRun = new DskTormentInstance(torment.Get(), 1);
  inRun->SetName("run");
  hero->InsertObject(inRun, DskCharacterInstanceBase::TORMENTS, 1);
  Give(Class("lamp", {new LocationsHook("l")}));

  std::vector<DskLocationClassInstance*> locations;
  Vyr::RandomEngine engine(1);
  DskRunHooks::AlterLocations(hero.Get(), locations, engine);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"torment run/m", "torment battle/m", "locations l"}));
  // Two torments and one artifact each appended an entry to the same list.
  EXPECT_EQ(locations.size(), 3u);

  Calls().clear();
  // The hook uses the columns' count alone and ignores the option, so nulls will do. The lamp has
  // no behaviour for this hook and leaves no entry.
  DskRunHooks::ModifyLocationsAfterLocationUsed(hero.Get(), {nullptr, nullptr}, nullptr);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"used run/m 2", "used battle/m 2"}));
}

}  // namespace
