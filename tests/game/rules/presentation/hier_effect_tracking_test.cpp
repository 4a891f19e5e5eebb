// The influence-tracking action effect: what its dependent spawn attaches to the owner figure, how
// the tracker switches the effects with the influence's counter and state, and how it ends.
#include <gtest/gtest.h>

#include "engine/anim/hier_attached_effects.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/nekomata_influence.h"
#include "game/rules/influences/action_fx_hier_effect_tracking_influence.h"
#include "game/rules/influences/action_fx_hier_effect_tracking_influence_tracker.h"
#include "tests/engine/anim/effects_fixture.h"
#include "tests/game/rules/influences/influence_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Tracker = DskActionFXHierEffectTrackingInfluenceTracker;

// Gives the tests a figure whose hierarchy has a group to attach effects to, two registered
// particle effects, and a nekomata influence class. The action effect under test joins them: it
// attaches the particle effects to the figure and puts a tracker on the board that follows the
// influence.
class HierEffectTrackingTest : public InfluenceFixture {
 protected:
  static constexpr const char* kFront = "effects\\nekomata_front.vyr";
  static constexpr const char* kBack = "effects\\nekomata_back.vyr";

  void SetUp() override {
    InfluenceFixture::SetUp();
    // The tracker is looked up through the board's cells, so the board needs a grid before
    // anything is spawned.
    arena->AllocateGrid(4, 4);
    figure->SetPos(400, 400);
    hierarchy = StrongRef<Vyr::HierHierarchy>(AnimTest::MakeFigure("tracked.hier"));
    // The StrongRef holds its own reference, so the one that came with the new figure is given up
    // here. Without this the hierarchy would outlive the fixture's reference.
    hierarchy->Release();
    // Attached effects are bound to a group of this name, so it has to exist before the spawn.
    AnimTest::AddOutlineGroup(hierarchy.Get(), "Effects", hierarchy->BodyParts()[1]);
    // The figure looks its hierarchy up by name, so registration has to come before SetHierarchy
    // below.
    Vyr::HierarchyManager::Get()->InsertObject(hierarchy.Get());
    for (const char* name : {kFront, kBack}) {
      effects.emplace_back(new Vyr::ParticleEffect(name));
      // Registered under the same paths that the action effect is given below, so that its spawn
      // can find them.
      Vyr::EffectManager::Get()->InsertObject(effects.back().Get());
    }
    ASSERT_TRUE(figure->SetHierarchy("tracked.hier", 0));
    DskInfluenceClass* nekomata = AddClass("nekomata", "DskNekomataInfluence", 0, 0);
    auto* repeat = nekomata->FindParam<ParamObjectInt>("Repeat count");
    ASSERT_NE(repeat, nullptr);
    // With 3 repeats the effects are due from counter 2 on, one below the repeat count; the cases
    // in the first test depend on this value.
    repeat->value = 3;
    effect = new DskActionFXHierEffectTrackingInfluence("tracking");
    effect->frontPath = kFront;
    effect->backPath = kBack;
  }
  void TearDown() override {
    // The manager is told first, while the references still keep the effects alive.
    for (auto& e : effects) Vyr::EffectManager::Get()->RemoveObject(e.Get());
    effects.clear();
    effect.Reset();
    hierarchy.Reset();
    InfluenceFixture::TearDown();
  }
  // Walks the object list of each cell and returns the first tracker, or null if there is none.
  // The tests keep at most one on the board, so the first is the one meant. Callers that go on
  // using it after it may have left the board wrap it in a StrongRef.
  Tracker* TrackerOnBoard() {
    for (int cx = 0; cx < arena->GetGridWidth(); ++cx)
      for (int cy = 0; cy < arena->GetGridHeight(); ++cy)
        for (EmwDungObj* o = arena->GetCell(cx, cy)->objects; o; o = o->nextInCell)
          if (auto* t = Vyr::Cast<Tracker>(o)) return t;
    return nullptr;
  }
  // Gives the first effect on the front or back side of the figure. It needs a figure with an
  // instance and an effect attached on that side.
  Vyr::HierAttachedEffect& Attached(bool front) {
    auto& list = front ? figure->GetInstance()->front_effects : figure->GetInstance()->back_effects;
    return *list.at(0);
  }

  StrongRef<Vyr::HierHierarchy> hierarchy;
  std::vector<StrongRef<Vyr::ParticleEffect>> effects;
  StrongRef<DskActionFXHierEffectTrackingInfluence> effect;
};

// The tracker reads the influence at its updates, so the test changes the influence, runs one
// update and then looks at the effects.
TEST_F(HierEffectTrackingTest, TheEffectsBurnOnlyWhileTheInfluenceIsPrimedAndDieWithIt) {
  StrongRef<DskNekomataInfluence> influence = Make<DskNekomataInfluence>("nekomata");
  ASSERT_TRUE(influence);
  effect->SpawnDependentDungObj(arena.Get(), figure.Get(), 0, 0, influence.Get());
  // This reference keeps the tracker alive past its removal, so that the last check can still ask
  // whether it is in the scene.
  StrongRef<Tracker> tracker(TrackerOnBoard());
  ASSERT_TRUE(tracker);
  EXPECT_FLOAT_EQ(tracker->x, figure->x);
  // One id is kept for each path that was set, so the tracker knows which of the figure's effects
  // are its own to switch.
  ASSERT_EQ(tracker->frontIds.size(), 1u);
  ASSERT_EQ(tracker->backIds.size(), 1u);
  EXPECT_EQ(Attached(true).effect_name, kFront);
  EXPECT_EQ(Attached(false).effect_name, kBack);
  EXPECT_EQ(Attached(true).poly_group_name, "Effects");

  // "Repeat count" 3: the effects burn from counter 2 on, while the influence is active.
  struct Case {
    int32_t counter;
    bool active;
    bool burns;
  };
  // Counter 2 appears with and without the active state, showing that losing that state alone puts
  // the effects out. The last case lights them again, so being stopped this way is not final.
  const Case cases[] = {{0, true, false}, {1, true, false}, {2, true, true}, {2, false, false}, {3, true, true}};
  for (const Case& c : cases) {
    influence->SetCounter(c.counter);
    influence->SetActive(c.active);
    tracker->UpdateObj(0.016f, arena.Get());
    EXPECT_EQ(!Attached(true).effect_instance.IsStopped(), c.burns) << c.counter << " " << c.active;
    EXPECT_EQ(!Attached(false).effect_instance.IsStopped(), c.burns) << c.counter << " " << c.active;
  }

  // The influence ends: the effects die, and the tracker leaves at the next update.
  influence.Reset();
  // The test held the last reference to the influence, so the tracker has to notice its end
  // without having kept it alive. This update stops both effects and marks them dying, but the
  // tracker itself stays for one more.
  tracker->UpdateObj(0.016f, arena.Get());
  EXPECT_EQ(Attached(true).dying, 1);
  EXPECT_TRUE(Attached(true).effect_instance.IsStopped());
  EXPECT_EQ(Attached(false).dying, 1);
  EXPECT_TRUE(tracker->IsInScene());
  tracker->UpdateObj(0.016f, arena.Get());
  EXPECT_FALSE(tracker->IsInScene());
}

TEST_F(HierEffectTrackingTest, SpawnsOnlyAsADependentOnAFigureWithAHierarchy) {
  {
    SCOPED_TRACE("both paths empty: a tracker all the same, gone after the influence");
    // The empty paths carry over to the blocks below. The front one is set again there and the
    // back one stays empty, so the later tracker has a front effect to look at and no back one.
    effect->frontPath.clear();
    effect->backPath.clear();
    StrongRef<DskNekomataInfluence> influence = Make<DskNekomataInfluence>("nekomata");
    effect->SpawnDependentDungObj(arena.Get(), figure.Get(), 0, 0, influence.Get());
    StrongRef<Tracker> tracker(TrackerOnBoard());
    ASSERT_TRUE(tracker);
    // Without paths there is nothing to attach and no id to keep, yet the tracker still follows
    // the influence and leaves on the second update after its end.
    EXPECT_TRUE(tracker->frontIds.empty());
    EXPECT_FALSE(figure->GetInstance()->HasAttachedEffects());
    influence.Reset();
    tracker->UpdateObj(0.016f, arena.Get());
    tracker->UpdateObj(0.016f, arena.Get());
    EXPECT_FALSE(tracker->IsInScene());
  }
  {
    SCOPED_TRACE("another influence class leaves the effects as they are");
    effect->frontPath = kFront;
    DskInfluenceClass* other = AddClass("other", "DskSpectaclesInfluence", 0, 0);
    ASSERT_NE(other, nullptr);
    StrongRef<DskInfluenceInstanceBase> influence = Make("other");
    effect->SpawnDependentDungObj(arena.Get(), figure.Get(), 0, 0, influence.Get());
    StrongRef<Tracker> tracker(TrackerOnBoard());
    ASSERT_TRUE(tracker);
    // Both directions are tried: a stopped effect must stay stopped through an update, and a
    // running one must keep running. Otherwise a tracker that set one fixed state would pass.
    Attached(true).effect_instance.Stop();
    tracker->UpdateObj(0.016f, arena.Get());
    EXPECT_TRUE(Attached(true).effect_instance.IsStopped());
    // Clearing the flags undoes the stop by hand, since this influence gives the tracker no reason
    // to do it.
    Attached(true).effect_instance.flags = 0;
    tracker->UpdateObj(0.016f, arena.Get());
    EXPECT_FALSE(Attached(true).effect_instance.IsStopped());
    // The influence is still alive, so the tracker would not leave by itself, and the next block
    // expects a board without one.
    arena->RemoveDungObj(tracker.Get(), 0.0f);
  }
  {
    SCOPED_TRACE("the plain spawns do nothing, and the dependent one needs a figure with a hierarchy");
    EXPECT_TRUE(effect->IsDependent());
    // The capture has to exist before the calls whose messages are checked.
    VyrTest::LogCapture log;
    effect->Spawn(arena.Get(), figure.Get(), 0, 0, false, 0, 0);
    effect->SpawnDungObj(arena.Get(), figure.Get(), 0, 0);
    // Both plain spawns have run by now, and neither put a tracker on the board.
    EXPECT_EQ(TrackerOnBoard(), nullptr);
    effect->SpawnDependentDungObj(arena.Get(), nullptr, 0, 0, nullptr);
    EXPECT_TRUE(log.Contains("DskActionFXHierEffectTrackingInfluence::SpawnDependentDungObj -> object is null"));
    StrongRef<EmwDungObj> plain(new EmwDungObj);
    // A board object without visuals is refused, and the message names the class it got.
    effect->SpawnDependentDungObj(arena.Get(), plain.Get(), 0, 0, nullptr);
    EXPECT_TRUE(log.Contains(
        "DskActionFXHierEffectTrackingInfluence::SpawnDependentDungObj -> expecting visual object, got 'EmwDungObj'"));
    // An empty name takes the figure's hierarchy away. This comes last because the earlier blocks
    // need the hierarchy to attach effects.
    figure->SetHierarchy("", 0);
    effect->SpawnDependentDungObj(arena.Get(), figure.Get(), 0, 0, nullptr);
    EXPECT_TRUE(log.Contains("DskActionFXHierEffectTrackingInfluence::SpawnDependentDungObj -> missing hierarchy"));
    // The three refused spawns must not leave a tracker behind either; logging the refusal is not
    // enough.
    EXPECT_EQ(TrackerOnBoard(), nullptr);
  }
}

}  // namespace
}  // namespace InfluenceTest
