// The walks over a hero's artifact behaviours and torment modifiers.
#include "game/rules/run/force_starting_card_behaviour.h"
#include "game/rules/run/run_hooks.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/support/log_capture.h"

namespace BattleTest {
namespace {

using Vyr::StrongRef;

// The list outlives each modifier object that writes to it. The fixture empties it in SetUp, so a
// test sees no calls left by an earlier one.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A torment modifier acting at the battle start.
class StartModifier : public DskTormentModifier, public IDskOnBattleStart {
  VYR_DECLARE_CLASS(StartModifier)
 public:
  using DskTormentModifier::DskTormentModifier;
  // The entry joins the torment's name and the modifier's, as in "run/m1", so one string shows
  // both which instance was walked and which of its modifiers ran.
  void OnBattleStart(DskTormentInstance* torment, DskDungeon*, DskCharacterDungeonComponent*) override {
    Calls().push_back(torment->GetName() + "/" + GetName());
  }
};
VYR_IMPLEMENT_CLASS(StartModifier, "RunHooksTestStartModifier", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(StartModifier, DskTormentModifier), VYR_BASE(StartModifier, IDskOnBattleStart))

// A hero's run state with the torment groups.
class TormentedHero : public Vyr::DynGroupHelper<Vyr::Object> {
 public:
  TormentedHero() : DynGroupHelper("hero") {
    SetGroupCount(5);
    for (auto* group : {&torments_, &battleTorments_}) group->flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroup(DskRunHooks::kTormentsGroup, &torments_);
    SetGroup(DskRunHooks::kBattleTormentsGroup, &battleTorments_);
  }
  // Members are destroyed before the base class's destructor runs. The groups are taken off here,
  // while they still exist, so the base isn't left pointing at dead lists.
  ~TormentedHero() override { RemoveAllGroups(true); }

 private:
  Vyr::StdListDynGroup<Vyr::Object> torments_, battleTorments_;
};

class RunHooksTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Calls().clear();
  }
  // Behaviours go in by the order of the list, which the walk's expected order relies on. An empty
  // list gives a class with no behaviours.
  StrongRef<DskArtifactClass> ArtifactClass(const std::string& name, std::vector<std::string> behaviours) {
    StrongRef<DskArtifactClass> cls(new DskArtifactClass(name));
    for (const std::string& behaviour : behaviours)
      cls->InsertObject(new DskForceStartingCardBehaviour(behaviour), 0, 1);
    return cls;
  }
  // Each call makes a new instance, so giving one class twice puts two separate artifacts on the
  // hero.
  void Give(DskArtifactClass* cls, uint8_t state = DskArtifactInstance::STATE_ACTIVE) {
    StrongRef<DskArtifactInstance> artifact(new DskArtifactInstance(cls, 1));
    artifact->SetState(state);
    hero->InsertObject(artifact.Get(), DskRunHooks::kArtifactsGroup, 1);
  }
  // Returns "artifact/behaviour" strings in visiting order, so order and repeats can be compared
  // as well as presence.
  std::vector<std::string> Walk(DskRunHooks::SkipLog log) {
    std::vector<std::string> seen;
    DskRunHooks::ForEachArtifactBehaviour<DskForceStartingCardBehaviour>(
        hero.Get(), log, [&](DskArtifactInstance* artifact, DskForceStartingCardBehaviour* behaviour) {
          seen.push_back(artifact->GetName() + "/" + behaviour->GetName());
        });
    return seen;
  }
};

// "pair" is given on both sides of the used artifact, so its behaviours must appear twice and the
// walk must go on past a skipped one.
TEST_F(RunHooksTest, EveryBehaviourOfEveryPerformingArtifactRunsInOrder) {
  StrongRef<DskArtifactClass> pair = ArtifactClass("pair", {"a", "b"});
  StrongRef<DskArtifactClass> bare = ArtifactClass("bare", {});
  StrongRef<DskArtifactClass> spent = ArtifactClass("spent", {"c"});
  StrongRef<DskArtifactClass> gone = ArtifactClass("gone", {"d"});
  Give(pair.Get());
  Give(bare.Get());
  Give(spent.Get(), DskArtifactInstance::STATE_USED);
  Give(pair.Get());
  Give(gone.Get(), DskArtifactInstance::STATE_LOST);
  const std::vector<std::string> expected = {"pair/a", "pair/b", "pair/a", "pair/b"};

  VyrTest::LogCapture lines;
  EXPECT_EQ(Walk(DskRunHooks::LOG_SKIPPED), expected);
  // Two lines for five artifacts: "bare" adds no string to the walk and no line to the log, since
  // having no behaviours isn't the same as being skipped.
  EXPECT_EQ(lines.Lines().size(), 2u);
  EXPECT_EQ(lines.Count("Artifact 'spent' is 'used', so it won't perform"), 1u);
  EXPECT_EQ(lines.Count("Artifact 'gone' is 'lost', so it won't perform"), 1u);
  lines.Clear();
  EXPECT_EQ(Walk(DskRunHooks::QUIET), expected);
  EXPECT_TRUE(lines.Lines().empty());
}

// The battle torment is inserted first, yet its calls are expected last: the order comes from the
// groups, not from insertion.
TEST_F(RunHooksTest, BattleStartReachesTormentsThenBattleTorments) {
  StrongRef<DskTormentClass> plain(new DskTormentClass("plain"));
  StrongRef<DskTormentClass> twice(new DskTormentClass("twice"));
  // This modifier doesn't implement IDskOnBattleStart, so the walk has to pass over it and still
  // reach the torment after it.
  plain->InsertObject(new DskTormentModifier("inert"), DskTormentClass::MODIFIERS, 1);
  twice->InsertObject(new StartModifier("m1"), DskTormentClass::MODIFIERS, 1);
  twice->InsertObject(new StartModifier("m2"), DskTormentClass::MODIFIERS, 1);
  StrongRef<TormentedHero> tormented(new TormentedHero);
  StrongRef<DskTormentInstance> inBattle(new DskTormentInstance(twice.Get(), 2));
  StrongRef<DskTormentInstance> inRun(new DskTormentInstance(plain.Get(), 1));
  StrongRef<DskTormentInstance> inRunToo(new DskTormentInstance(twice.Get(), 3));
  tormented->InsertObject(inBattle.Get(), DskRunHooks::kBattleTormentsGroup, 1);
  tormented->InsertObject(inRun.Get(), DskRunHooks::kTormentsGroup, 1);
  tormented->InsertObject(inRunToo.Get(), DskRunHooks::kTormentsGroup, 1);
  // Both instances share the class "twice"; their own names tell their entries apart in the list.
  inBattle->SetName("battle");
  inRunToo->SetName("run");
  DskRunHooks::OnBattleStart(tormented.Get(), arena.Get(), hero->piles.Get());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"run/m1", "run/m2", "battle/m1", "battle/m2"}));
}

}  // namespace
}  // namespace BattleTest
