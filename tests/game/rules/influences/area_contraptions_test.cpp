// The area contraptions: which monsters a circle or a cone around each target reaches, which
// targets they choose, the hits they queue and the markers they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "game/rules/influences/area_contraptions.h"
#include "game/rules/influences/damage_monsters_with_radius_influence.h"
#include "game/rules/influences/damage_nearest_monsters_in_cone_influence.h"
#include "game/rules/presentation/floor_outline_objs.h"
#include "game/rules/presentation/circle_renderer_obj.h"
#include "game/rules/presentation/cone_renderer_obj.h"
#include "tests/game/rules/influences/contraption_fixture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// A monster to place, in board units. `target` marks those the activation names; the others are
// bystanders that can only be hit by standing within reach.
struct Body {
  float x, y, radius;
  bool target;
};

class AreaContraptionTest : public ContraptionFixture {
 protected:
  // Places the bodies, carries out one activation on the targets among them (as a peer receives it)
  // and answers the hits each body took, in order.
  std::vector<size_t> HitsFor(DskModifyMonstersOnTurnBeginInfluence* contraption, const std::vector<Body>& bodies) {
    std::vector<StrongRef<DskMonsterObj>> placed;
    // Each activation takes a fresh sequence number, so that a later record is not mistaken for a
    // repeat of an earlier one.
    Entry entry{{}, sequence++};
    for (const Body& body : bodies) {
      placed.push_back(AddMonsterAt(body.x, body.y, body.radius));
      if (body.target) entry.targets.push_back(placed.back()->id);
    }
    // The targets come from the record, so this path tests reach alone; how a contraption chooses
    // its own targets is left to the last test.
    EXPECT_TRUE(Receive(contraption, Record(contraption, {entry}).Get()));
    Frame(0.01f);
    std::vector<size_t> hits;
    for (auto& monster : placed) hits.push_back(Hits(monster.Get()).size());
    // Kept so that a test can look at the hits themselves after the counts have been returned.
    lastPlaced = placed;
    return hits;
  }
  // Needed between cases, because monsters left on the board would stand within reach of the next
  // case's areas.
  void RemoveMonsters() {
    for (auto& monster : monsters) arena->RemoveObject(monster.Get());
    monsters.clear();
    lastPlaced.clear();
  }

  // The outlines of that kind in the board's cells.
  template <class T>
  std::vector<T*> Markers() {
    // Walks the object list of every cell, so the arena must have been given a grid of kGrid by
    // kGrid cells beforehand.
    std::vector<T*> found;
    for (int cx = 0; cx < kGrid; ++cx)
      for (int cy = 0; cy < kGrid; ++cy)
        for (EmwDungObj* object = arena->GetCell(cx, cy)->objects; object; object = object->nextInCell)
          if (auto* marker = Vyr::Cast<T>(object)) found.push_back(marker);
    return found;
  }
  // Updates the outlines of that kind as the board does, for `seconds`.
  template <class T>
  void AgeMarkers(float seconds) {
    // The markers are collected anew for each step, because expired ones leave the board and an
    // older list would still name them. Within a step the list is complete before the first
    // update, so a marker that unlinks itself does not disturb the walk through the cells.
    for (float t = 0; t < seconds; t += 0.05f)
      for (T* marker : Markers<T>()) marker->UpdateObj(0.05f, arena.Get());
  }

  static constexpr int kGrid = 4;
  int32_t sequence = 0;
  std::vector<StrongRef<DskMonsterObj>> lastPlaced;
};

TEST_F(AreaContraptionTest, CirclesReachByRadiusTypeAndBodyAndHitOncePerTarget) {
  DskInfluenceClass* cls = AddContraption("turret", "DskDamageMonstersWithRadiusInfluence", 1, 0);
  Set<ParamObjectInt>(cls, "Damage", 4);
  auto* turret = Push<DskDamageMonstersWithRadiusInfluence>("turret");
  struct Case {
    const char* what;
    uint8_t radiusType;
    std::vector<Body> bodies;
    std::vector<size_t> hits;
  };
  // A body is reached when its distance is at most the circle's radius plus its own. With type 6
  // that is 240 + 12 = 252 against 250, a hit, and 240 + 8 = 248, a miss. In the third row each
  // target's circle holds both targets and the body between them, hence two hits each. The unknown
  // type acts as radius 0: 8 is within the body's 10, 30 is not.
  const Case cases[] = {
      {"a body 250 away with radius 12 is reached by 240", 6, {{0, 0, 20, true}, {250, 0, 12, false}}, {1, 1}},
      {"with radius 8 it is not", 6, {{0, 0, 20, true}, {250, 0, 8, false}}, {1, 0}},
      {"two targets reach each other and a body near both is hit twice",
       7,
       {{0, 0, 20, true}, {100, 0, 20, true}, {50, 30, 10, false}, {600, 0, 10, false}},
       {2, 2, 2, 0}},
      {"an unknown radius type reaches only bodies over the centre", 3,
       {{0, 0, 20, true}, {8, 0, 10, false}, {30, 0, 10, false}}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set<ParamObjectRadiusType>(cls, "Radius type", c.radiusType);
    EXPECT_EQ(HitsFor(turret, c.bodies), c.hits);
    RemoveMonsters();
  }

  // Every hit carries the contraption's damage, swoosh and source; the radius never pierces.
  Set<ParamObjectRadiusType>(cls, "Radius type", 5);
  HitsFor(turret, {{0, 0, 20, true}});
  // A lone target stands at the centre of its own circle and takes exactly one hit, which makes
  // every field below attributable to this activation.
  const std::vector<DskMonsterHitController*> hits = Hits(lastPlaced[0].Get());
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->damage, 4);
  EXPECT_EQ(hits[0]->damageFlags, 0);
  EXPECT_EQ(hits[0]->swooshKind, 5u);
  EXPECT_TRUE(hits[0]->showSwoosh);
  EXPECT_EQ(hits[0]->duration, 250u);
  EXPECT_EQ(hits[0]->sourceObjectId, figure->id);
  EXPECT_EQ(hits[0]->sourceId, figure->id);
  EXPECT_EQ(hits[0]->sourceName, "contraption");
  EXPECT_FALSE(hits[0]->cache.has_value());
  RemoveMonsters();

  // A chosen monster that left the board is skipped; a peer's monsters (no authority) get no hit.
  std::vector<Body> bodies = {{0, 0, 20, true}};
  StrongRef<DskMonsterObj> gone = AddMonsterAt(40, 0);
  // The id is read while the monster is on the board and used after it has left, as happens when a
  // target vanishes before a record arrives.
  const uint32_t goneId = gone->id;
  arena->RemoveObject(gone.Get());
  // AddMonsterAt appended it last, so this keeps the fixture's list in step with the board.
  monsters.pop_back();
  StrongRef<DskMonsterObj> remote = AddMonsterAt(30, 0);
  // It stands only 30 from the target, so the missing authority and not the distance is what
  // spares it.
  remote->authoritative = false;
  StrongRef<DskMonsterObj> target = AddMonsterAt(0, 0);
  // The vanished monster comes first in the entry, which proves that skipping it does not end the
  // loop before the living target.
  EXPECT_TRUE(Receive(turret, Record(turret, {Entry{{goneId, target->id}, sequence++}}).Get()));
  Frame(0.01f);
  EXPECT_EQ(Hits(target.Get()).size(), 1u);
  EXPECT_TRUE(Hits(remote.Get()).empty());
  RemoveMonsters();
}

TEST_F(AreaContraptionTest, ConesReachByLengthOpeningAndEdges) {
  DskInfluenceClass* cls = AddContraption("fan", "DskDamageNearestMonstersInConeInfluence", 1, 0);
  Set<ParamObjectConeWidth>(cls, "Cone width", 0);  // π/4
  Set<ParamObjectInt>(cls, "Damage", 3);
  auto* fan = Push<DskDamageNearestMonstersInConeInfluence>("fan");
  // A point 200 from the centre at 30 degrees lies 7.5 degrees outside the opening, about 26.1
  // from its edge.
  const float outside = 30.0f * std::numbers::pi_v<float> / 180.0f;
  // The cone starts at the board's centre and points at the target, here along angle 0. An opening
  // of 45 degrees leaves 22.5 on either side, and the point at 30 degrees becomes about (173.2,
  // 100).
  const float ox = 200.0f * std::cos(outside), oy = 200.0f * std::sin(outside);
  struct Case {
    const char* what;
    uint8_t length;
    std::vector<Body> bodies;
    std::vector<size_t> hits;
  };
  // Length and opening treat the body differently. Length looks at its centre alone, so radius 100
  // does not help at 380 when length 0 ends at 370. The sides count its radius: 30 covers the 26.1
  // to the edge, 20 does not. With the target on the centre, (100, 10) lies at about 5.7 degrees,
  // inside the opening, while (0, 100) lies at 90.
  const Case cases[] = {
      {"length 0 never reaches 380, whatever the body", 0, {{200, 0, 20, true}, {380, 0, 100, false}}, {1, 0}},
      {"length 1 reaches 380", 1, {{200, 0, 20, true}, {380, 0, 5, false}}, {1, 1}},
      {"a body touching an edge is hit", 0, {{200, 0, 20, true}, {ox, oy, 30, false}}, {1, 1}},
      {"a body short of the edge is not", 0, {{200, 0, 20, true}, {ox, oy, 20, false}}, {1, 0}},
      {"a target on the centre measures against angle 0", 0,
       {{0, 0, 20, true}, {100, 10, 5, false}, {0, 100, 20, false}}, {1, 1, 0}},
      {"an unknown length reaches nothing", 7, {{200, 0, 20, true}}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set<ParamObjectConeLength>(cls, "Cone length", c.length);
    EXPECT_EQ(HitsFor(fan, c.bodies), c.hits);
    RemoveMonsters();
  }

  // "Piercing" makes the cone's hits ignore block.
  Set<ParamObjectConeLength>(cls, "Cone length", 0);
  // True comes first, so the second pass also shows that the flag is read afresh for each
  // activation and does not stick to the contraption.
  for (bool piercing : {true, false}) {
    Set<ParamObjectBool>(cls, "Piercing", piercing);
    HitsFor(fan, {{100, 0, 20, true}});
    const std::vector<DskMonsterHitController*> hits = Hits(lastPlaced[0].Get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->damageFlags, piercing ? DskMonsterHitController::kPiercing : 0);
    EXPECT_EQ(hits[0]->swooshKind, 9u);
    EXPECT_EQ(hits[0]->damage, 3);
    RemoveMonsters();
  }
}

TEST_F(AreaContraptionTest, EveryTargetLeavesAMarkerAtEachMarkedPlaceForAMoment) {
  // Markers are looked up through the cells, so the grid has to exist before any are placed.
  arena->AllocateGrid(kGrid, kGrid);
  DskInfluenceClass* circle = AddContraption("turret", "DskDamageMonstersWithRadiusInfluence", 1, 0);
  Set<ParamObjectRadiusType>(circle, "Radius type", 7);
  DskInfluenceClass* cone = AddContraption("fan", "DskDamageNearestMonstersInConeInfluence", 1, 0);
  Set<ParamObjectConeWidth>(cone, "Cone width", 2);
  Set<ParamObjectConeLength>(cone, "Cone length", 0);
  auto* turret = Push<DskDamageMonstersWithRadiusInfluence>("turret");
  auto* fan = Push<DskDamageNearestMonstersInConeInfluence>("fan");
  // Three targets, and a chosen monster that has left the board since.
  std::vector<Body> bodies = {{300, 0, 20, true}, {0, 400, 20, true}, {-500, 0, 20, true}};
  StrongRef<DskMonsterObj> gone = AddMonsterAt(10, 10);
  // The id goes last into both records below and stands for a chosen monster that can no longer be
  // found.
  const uint32_t goneId = gone->id;
  arena->RemoveObject(gone.Get());
  monsters.clear();
  std::vector<uint32_t> ids;
  for (const Body& body : bodies) ids.push_back(AddMonsterAt(body.x, body.y, body.radius)->id);
  ids.push_back(goneId);
  ASSERT_TRUE(Receive(turret, Record(turret, {Entry{ids, 0}}).Get()));
  ASSERT_TRUE(Receive(fan, Record(fan, {Entry{ids, 0}}).Get()));
  Frame(0.01f);

  // n living targets leave n markers at each of the n + 1 marked places.
  std::map<std::pair<float, float>, int> circles;
  // Three living targets and four marked places make 12 circles. The vanished monster still has a
  // place, which falls to (0, 0) as it has no position any more.
  for (DskCircleRendererObj* marker : Markers<DskCircleRendererObj>()) {
    ++circles[{marker->centreX, marker->centreY}];
    EXPECT_EQ(marker->circleRadius, 320.0f);
    EXPECT_EQ(marker->color.argb, DskAreaContraption::kMarkerColor);
    EXPECT_EQ(marker->fade.owner.Get(), static_cast<Vyr::Object*>(turret));
    EXPECT_FLOAT_EQ(marker->fade.life, 0.3f);
  }
  const std::map<std::pair<float, float>, int> expectedCircles = {
      {{300, 0}, 3}, {{0, 400}, 3}, {{-500, 0}, 3}, {{0, 0}, 3}};
  EXPECT_EQ(circles, expectedCircles);
  std::map<std::pair<float, float>, int> cones;
  // Cones share one origin, so they are grouped by direction: (300, 0) becomes (1, 0) and (-500,
  // 0) becomes (-1, 0). All targets lie on an axis, which gives exact unit vectors and lets floats
  // serve as map keys.
  for (DskConeRendererObj* marker : Markers<DskConeRendererObj>()) {
    ++cones[{marker->directionX, marker->directionY}];
    // The vanished monster's cone has neither direction nor size. It is still placed, three times
    // like the others, but with radius and width 0.
    const bool missing = marker->outerRadius == 0.0f;
    EXPECT_EQ(marker->outerRadius, missing ? 0.0f : 370.0f);
    EXPECT_FLOAT_EQ(marker->width, missing ? 0.0f : std::numbers::pi_v<float>);
    EXPECT_EQ(marker->innerRadius, 0.0f);
    EXPECT_EQ(marker->color.argb, DskAreaContraption::kMarkerColor);
  }
  const std::map<std::pair<float, float>, int> expectedCones = {
      {{1, 0}, 3}, {{0, 1}, 3}, {{-1, 0}, 3}, {{0, 0}, 3}};
  EXPECT_EQ(cones, expectedCones);

  // They fade once their 0.3 s are over and leave the board.
  AgeMarkers<DskCircleRendererObj>(0.3f);
  AgeMarkers<DskConeRendererObj>(0.3f);
  // At 0.3 s all 3 x 4 circles are still on the board, as the end of their life only begins the
  // fade. The further 0.5 s is enough for it to finish.
  EXPECT_EQ(Markers<DskCircleRendererObj>().size(), 12u);
  AgeMarkers<DskCircleRendererObj>(0.5f);
  AgeMarkers<DskConeRendererObj>(0.5f);
  EXPECT_TRUE(Markers<DskCircleRendererObj>().empty());
  EXPECT_TRUE(Markers<DskConeRendererObj>().empty());
}

TEST_F(AreaContraptionTest, TargetsAreLivingMonstersUpToTheCount) {
  DskInfluenceClass* circle = AddContraption("turret", "DskDamageMonstersWithRadiusInfluence", 1, 0);
  DskInfluenceClass* cone = AddContraption("fan", "DskDamageNearestMonstersInConeInfluence", 1, 0);
  StrongRef<DskMonsterObj> far = AddMonsterAt(300, 0);
  StrongRef<DskMonsterObj> near = AddMonsterAt(0, 100);
  StrongRef<DskMonsterObj> middle = AddMonsterAt(-200, 0);
  StrongRef<DskMonsterObj> dead = AddMonsterAt(50, 0);
  // At distance 50 this would be the nearest of all, so a selection that ignored hit points would
  // show up at once in the cone's rows.
  dead->hitPoints = 0;
  struct Case {
    DskInfluenceClass* cls;
    int32_t count;
    std::vector<uint32_t> chosen;  // in order; empty: the count alone is checked
    size_t size;
  };
  // The cone takes the nearest first: 100, 200, then 300. Asking for 9 yields the three that live.
  // For the circle only the number is checked, since no order is expected of it, and a count of 0
  // or below selects nothing.
  const Case cases[] = {
      {cone, 2, {near->id, middle->id}, 2},
      {cone, 9, {near->id, middle->id, far->id}, 3},
      {circle, 9, {}, 3},
      {circle, 1, {}, 1},
      {circle, 0, {}, 0},
      {circle, -1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cls->GetName() << " " << c.count);
    // The count is set on the class before the instance is pushed, so the new contraption has it
    // when its phase runs.
    Set<ParamObjectInt>(c.cls, "Monster count", c.count);
    // Both contraptions share this base type, which is all the selection check needs.
    auto* contraption = Push<DskModifyMonstersOnTurnBeginInfluence>(c.cls->GetName());
    RunContraptionPhase(contraption, Phase::PHASE_TURN_START, false, 10);
    const std::vector<uint32_t>& chosen = contraption->GetSelection();
    EXPECT_EQ(chosen.size(), c.size);
    if (!c.chosen.empty()) {
      EXPECT_EQ(chosen, c.chosen);
    }
    EXPECT_EQ(std::count(chosen.begin(), chosen.end(), dead->id), 0);
    // Summed over all monsters, but compared only when nothing was selected: an empty selection
    // must not queue a single hit. In the other rows the sum depends on who stands within reach.
    size_t hits = 0;
    for (auto& monster : monsters) hits += Hits(monster.Get()).size();
    if (c.size == 0) {
      EXPECT_EQ(hits, 0u);
    }
    // The same four monsters serve every row. Without removing the contraption, emptying the
    // queues and running a frame, its hits would be counted in the next row.
    contraption->MarkForRemoval();
    ClearQueues();
    Frame(0.01f);
  }
}

}  // namespace
}  // namespace InfluenceTest
