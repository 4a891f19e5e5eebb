/*
 * Exercises the scene's grid of sectors, 400 units on a side: placing, moving and removing
 * objects, walls and floor tests, the active window, hovering and coordinate transforms, and also
 * the overlap of kite shapes. The usual path is to lay floor and walls, place probes whose answers
 * are set beforehand, make one scene call, and compare positions and recorded callbacks. A placed
 * object is linked into one sector and holds that sector's indices, so inserts, moves and removals
 * have to keep the list and the indices in step.
 */
#include <cmath>
#include <limits>

#include "dungeon/objects/reserved_space_obj.h"
#include "dungeon/scene/drop_collider_obj.h"
#include "tests/dungeon/dungeon_fixture.h"

namespace DungeonTest {
namespace {

using Flags = EmwDungObj::Flags;

// The order of the ends decides the side the wall works from: for a direction (dx, dy) the normal
// is (dy, -dx) scaled to length 1. A wall from (600, 100) to (600, 1100) thus faces +x. In these
// tests kind 0 is a plain edge, 3 a special one and 4 a temporary one.
struct Wall {
  uint8_t kind;
  float x0, y0, x1, y1;
};

class SectorGridTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    FloorGrid(3, 3);
  }
  void AddWalls(const std::vector<Wall>& walls) {
    // Sector indices of -1 make the scene find the sectors itself and cut the edge at their
    // borders; tests that pass real indices put the edge into that one sector.
    for (const Wall& w : walls) scene->AddWallEdge(-1, -1, w.kind, w.x0, w.y0, w.x1, w.y1);
  }
};

// A wall at x = 600 whose normal points to +x, cut into the sectors it crosses.
const Wall kWallAt600{0, 600, 100, 600, 1100};

struct MoveCase {
  const char* name;
  std::vector<Wall> walls;
  uint32_t flags;
  float startX, startY, dx, dy;
  bool result;
  float endX, endY;
  size_t wallHits;
};

TEST_F(SectorGridTest, MovesSlideAlongWallsStopInCornersAndPassFromBehind) {
  // The slide case in numbers: the target is (550, 550), 50 behind the wall at x = 600. Sliding
  // keeps y and sets x to 600 + 20 + 0.01 = 620.01, where 20 is the probe's radius.
  const MoveCase cases[] = {
      // Diagonally into the wall: slides along it to 0.01 beyond the radius.
      {"slide", {kWallAt600}, Flags::FLAG_COLLIDES_WITH_WALLS, 700, 600, -150, -50, true, 620.01f, 550, 1},
      // The slid target still touches the first wall in the second pass: no move at all.
      {"corner", {{0, 610, 610, 790, 610}, {0, 600, 450, 600, 750}}, Flags::FLAG_COLLIDES_WITH_WALLS, 650, 500, -100,
       100, true, 650, 500, 2},
      // Standing on the side the normal does not point to: the wall is not there.
      {"behind", {kWallAt600}, Flags::FLAG_COLLIDES_WITH_WALLS, 500, 600, 200, 0, false, 700, 600, 0},
      // Without a collision flag walls do not count.
      {"no flags", {kWallAt600}, 0, 700, 600, -200, 0, false, 500, 600, 0},
      // Special edges are skipped by objects that ignore them.
      {"ignores special", {{3, 600, 100, 600, 1100}}, Flags::FLAG_COLLIDES_WITH_WALLS | Flags::FLAG_IGNORES_SPECIAL_EDGES,
       700, 600, -200, 0, false, 500, 600, 0},
      // Too short a move changes nothing.
      {"too short", {kWallAt600}, Flags::FLAG_COLLIDES_WITH_WALLS, 700, 600, 0.02f, 0.02f, false, 700, 600, 0},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new grid drops the walls of the case before; otherwise the plain wall at 600 would also
    // stop the case that is meant to meet just a special edge.
    FloorGrid(3, 3);
    AddWalls(c.walls);
    Vyr::StrongRef<ProbeObj> probe = Place(c.startX, c.startY, c.flags);
    EXPECT_EQ(scene->MoveDungObj(probe.Get(), c.dx, c.dy), c.result);
    EXPECT_NEAR(probe->x, c.endX, 1e-3f);
    EXPECT_NEAR(probe->y, c.endY, 1e-3f);
    EXPECT_EQ(probe->wallHits.size(), c.wallHits);
    if (c.wallHits) {
      EXPECT_EQ(probe->wallHits.back()[2], 0.0f);  // plain edges are not special
    }
  }
}

TEST_F(SectorGridTest, SpecialEdgesAreReportedAndAWallThatSaysStopKeepsTheObject) {
  AddWalls({{3, 600, 100, 600, 1100}});
  Vyr::StrongRef<ProbeObj> sliding = Place(700, 600, Flags::FLAG_COLLIDES_WITH_WALLS);
  // The target 500 lies 100 beyond the wall, further than the radius of 20, so the path has to be
  // tested and not just the end point.
  EXPECT_TRUE(scene->MoveDungObj(sliding.Get(), -200, 0));
  ASSERT_EQ(sliding->wallHits.size(), 1u);
  // A hit records the normal's x and y and then 1 for a special edge.
  EXPECT_EQ(sliding->wallHits[0], (std::vector<float>{1.0f, 0.0f, 1.0f}));
  EXPECT_NEAR(sliding->x, 620.01f, 1e-3f);

  Vyr::StrongRef<ProbeObj> stopped = Place(700, 200, Flags::FLAG_COLLIDES_WITH_WALLS);
  // An answer of 0 cancels the whole move instead of sliding, so x stays exactly 700.
  stopped->wallAnswer = 0;
  EXPECT_TRUE(scene->MoveDungObj(stopped.Get(), -200, 0));
  EXPECT_EQ(stopped->x, 700.0f);
}

TEST_F(SectorGridTest, ABlockingObjectCutsTheMoveAsTheMoverAnswers) {
  struct Case {
    // What the mover's collision callback returns: -1 passes through, 0 stays put, 1 lets the
    // other object be asked as well, 2 moves up to the contact.
    int answer;
    bool result;
    float endX;
    bool otherAsked;
  };
  // Mover of radius 20 at x 100 toward another of radius 20 at x 300: contact at x 260.
  const Case cases[] = {{-1, false, 400, false}, {0, true, 100, false}, {1, true, 100, true}, {2, false, 260, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    FloorGrid(3, 3);
    Vyr::StrongRef<ProbeObj> mover = Place(100, 600, Flags::FLAG_BLOCKING);
    Vyr::StrongRef<ProbeObj> other = Place(300, 600, Flags::FLAG_BLOCKING);
    mover->collisionAnswer = c.answer;
    EXPECT_EQ(scene->MoveDungObj(mover.Get(), 300, 0), c.result);
    EXPECT_NEAR(mover->x, c.endX, 1e-3f);
    ASSERT_EQ(mover->collisions.size(), 1u);
    EXPECT_EQ(mover->collisions[0], other.Get());
    EXPECT_EQ(other->collisions.size(), c.otherAsked ? 1u : 0u);
  }
}

TEST_F(SectorGridTest, ObjectsWithoutCollisionFlagsPassThroughObjects) {
  Vyr::StrongRef<ProbeObj> mover = Place(100, 600);
  Vyr::StrongRef<ProbeObj> other = Place(300, 600, Flags::FLAG_BLOCKING);
  EXPECT_FALSE(scene->MoveDungObj(mover.Get(), 300, 0));
  EXPECT_EQ(mover->x, 400.0f);
  EXPECT_TRUE(mover->collisions.empty());
  // A move of an object that is in no scene does nothing.
  Vyr::StrongRef<ProbeObj> outside(new ProbeObj(100, 100));
  EXPECT_FALSE(scene->MoveDungObj(outside.Get(), 50, 0));
  EXPECT_EQ(outside->x, 100.0f);
}

TEST_F(SectorGridTest, InsertsTestFloorWallsAndBlockersAndClampToTheGrid) {
  AddWalls({kWallAt600});
  Vyr::StrongRef<EmwReservedSpaceObj> reserved(new EmwReservedSpaceObj);
  reserved->Init(50, 1, "calculations", -1.0f, 1000, 200);
  ASSERT_TRUE(scene->InsertDungObj(reserved.Get(), false));

  struct Case {
    const char* name;
    float x, y;
    uint32_t flags;
    bool test, inserted;
    // The sector the probe ends in, or -1 when it is refused. Positions off the grid are clamped
    // to the nearest sector: x = 5000 gives column 2 and y = -3000 gives row 0.
    int cellX, cellY;
  };
  // A probe of radius 20 at x = 610 is 10 from the wall and is refused, while at 650 it is 50
  // away. NaN and 1e30 have no int value, and casting them is undefined in C++, so the limits have
  // to apply before the conversion.
  const Case cases[] = {
      {"off the grid", -500, 600, 0, true, false, -1, -1},
      {"off the grid, no floor test", -500, 600, Flags::FLAG_NO_FLOOR_TEST, true, true, 0, 1},
      {"off the grid, untested", 5000, -3000, 0, false, true, 2, 0},
      {"touching the wall", 610, 300, Flags::FLAG_COLLIDES_WITH_WALLS | Flags::FLAG_NO_FLOOR_TEST, true, false, -1, -1},
      {"clear of the wall", 650, 300, Flags::FLAG_COLLIDES_WITH_WALLS | Flags::FLAG_NO_FLOOR_TEST, true, true, 1, 0},
      {"on the reserved space", 1040, 200, Flags::FLAG_BLOCKING, true, false, -1, -1},
      {"beside the reserved space", 1100, 200, Flags::FLAG_BLOCKING, true, true, 2, 0},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), 600, Flags::FLAG_NO_FLOOR_TEST, false, true, 0, 1},
      {"huge", 1e30f, -1e30f, 0, false, true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<ProbeObj> probe(new ProbeObj(c.x, c.y, c.flags));
    EXPECT_EQ(scene->InsertDungObj(probe.Get(), c.test), c.inserted);
    EXPECT_EQ(probe->cellX, c.cellX);
    EXPECT_EQ(probe->cellY, c.cellY);
    EXPECT_EQ(probe->inserts, c.inserted ? 1 : 0);
    // Two references are the test's and the scene's; a refused insert must not leave one behind.
    EXPECT_EQ(probe->GetRefCount(), c.inserted ? 2 : 1);
    scene->RemoveDungObj(probe.Get(), 0);
  }
}

TEST_F(SectorGridTest, AnObjectInAScenePlacedAgainIsRefused) {
  Vyr::StrongRef<ProbeObj> probe = Place(200, 200);
  EXPECT_FALSE(scene->InsertDungObj(probe.Get(), false));
  Vyr::StrongRef<EmwDungeonBase> other(new EmwDungeonBase("other"));
  other->AllocateGrid(2, 2);
  EXPECT_FALSE(other->InsertDungObj(probe.Get(), false));
  // Neither refused insert took a reference, so one removal still balances the count.
  EXPECT_EQ(probe->GetRefCount(), 2);
  EXPECT_EQ(probe->inserts, 1);
  // Removing through the other scene touches neither.
  other->RemoveDungObj(probe.Get(), 0);
  EXPECT_EQ(probe->cellX, 0);
  EXPECT_EQ(scene->GetCell(0, 0)->objects, probe.Get());
}

TEST_F(SectorGridTest, RemovedObjectsLiveToTheEndOfTheFrameAndASecondRemovalDoesNothing) {
  Vyr::WeakRef watch;
  {
    Vyr::StrongRef<ProbeObj> probe = Place(200, 200);
    // New objects go to the head of the sector's list, so the probe stands behind this one when it
    // is unlinked.
    Vyr::StrongRef<ProbeObj> neighbour = Place(210, 220);
    watch = probe.Get();
    scene->RemoveDungObj(probe.Get(), 0.001f);  // no light and no fade: nothing else is made
    scene->RemoveDungObj(probe.Get(), 0);
    EXPECT_EQ(probe->removes, 1);
    EXPECT_EQ(probe->cellX, -1);
    EXPECT_EQ(scene->GetCell(0, 0)->objects, neighbour.Get());
    EXPECT_EQ(neighbour->prevInCell, nullptr);
    // One entry after two removals: a second would release the scene's reference twice.
    EXPECT_EQ(scene->GetDeferredReleaseCount(), 1u);
  }
  EXPECT_TRUE(watch.IsAlive());
  scene->Update(0.1f);
  EXPECT_FALSE(watch.IsAlive());
}

TEST_F(SectorGridTest, FloorTestCountsCrossingsOnTheWayToTheSectorCentre) {
  // Sector (1, 1) covers 400 to 800 on both axes, with its centre at (600, 600). A point gets the
  // sector's floor flag, inverted once for each edge crossed on the straight line to the centre.
  EmwDungCell* cell = scene->GetCell(1, 1);
  // Without edges a sector answers its floor flag everywhere.
  EXPECT_TRUE(scene->IsPointOnFloor(420, 790));
  cell->floor = 0;
  EXPECT_FALSE(scene->IsPointOnFloor(420, 790));
  cell->floor = 1;
  // One edge between the point and the centre (600, 600) inverts it, two restore it.
  scene->AddWallEdge(1, 1, 0, 500, 400, 500, 800);
  EXPECT_FALSE(scene->IsPointOnFloor(450, 600));
  EXPECT_TRUE(scene->IsPointOnFloor(550, 600));
  scene->AddWallEdge(1, 1, 0, 470, 400, 470, 800);
  EXPECT_TRUE(scene->IsPointOnFloor(450, 600));
  // An edge along the line to the centre counts as crossed.
  scene->AddWallEdge(1, 1, 0, 600, 700, 600, 750);
  // The line from (600, 780) to the centre overlaps the new edge and misses the two others, so
  // there is one inversion.
  EXPECT_FALSE(scene->IsPointOnFloor(600, 780));
  // Outside the grid, or not a number: off the floor.
  EXPECT_FALSE(scene->IsPointOnFloor(-500, 600));
  EXPECT_FALSE(scene->IsPointOnFloor(600, 1300));
  EXPECT_FALSE(scene->IsPointOnFloor(std::numeric_limits<float>::quiet_NaN(), 600));
  EXPECT_FALSE(scene->IsPointOnFloorInCell(600, 600, 3, 0));
}

TEST_F(SectorGridTest, CircleAndBlockerTests) {
  AddWalls({kWallAt600});
  EXPECT_TRUE(scene->CircleHitsWall(20, 619, 300));
  // Unlike a move, this test has no free side: 600 - 581 = 19 is less than the radius, so it hits
  // from behind too.
  EXPECT_TRUE(scene->CircleHitsWall(20, 581, 300));  // either side of an edge
  EXPECT_FALSE(scene->CircleHitsWall(20, 621, 300));
  EXPECT_FALSE(scene->CircleHitsWall(20, 600, 1130));  // beyond the end of the edge

  Vyr::StrongRef<ProbeObj> blocker = Place(200, 200, Flags::FLAG_BLOCKING, 30);
  Vyr::StrongRef<ProbeObj> plain = Place(1000, 1000, 0, 30);
  EXPECT_TRUE(scene->FindBlockingObj(20, 249, 200));
  // The radii add up to 50, and a distance of exactly 50 is not a hit.
  EXPECT_FALSE(scene->FindBlockingObj(20, 250, 200));
  EXPECT_FALSE(scene->FindBlockingObj(20, 1000, 1000));
}

TEST_F(SectorGridTest, WallEdgesAreSplitAtSectorBordersAndKeepTheirDirection) {
  scene->AddWallEdge(-1, -1, 0, 100, 100, 900, 100);
  scene->AddWallEdge(-1, -1, 0, 900, 300, 100, 300);
  scene->AddWallEdge(-1, -1, 4, 100, 500, 300, 900);
  scene->AddWallEdge(-1, -1, 0, 50, 50, 50, 50);  // a point is no edge
  const EmwDungCell* first = scene->GetCell(0, 0);
  ASSERT_EQ(first->edges.size(), 2u);
  const EmwWallEdge& forward = first->edges[0];
  EXPECT_EQ(std::vector<float>({forward.startX, forward.startY, forward.endX, forward.endY}),
            std::vector<float>({100, 100, 400, 100}));
  EXPECT_FLOAT_EQ(forward.normalY, -1.0f);
  const EmwWallEdge& backward = first->edges[1];
  // The piece of a reversed edge starts at the border, 400, and ends at 100; swapping the ends
  // would turn its normal round.
  EXPECT_EQ(std::vector<float>({backward.startX, backward.endX}), std::vector<float>({400, 100}));
  EXPECT_FLOAT_EQ(backward.normalY, 1.0f);
  EXPECT_EQ(scene->GetCell(1, 0)->edges.size(), 2u);
  EXPECT_EQ(scene->GetCell(2, 0)->edges[0].startX, 800.0f);

  // A diagonal edge crossing a row border: the piece ends where the edge meets y = 800.
  const EmwDungCell* lower = scene->GetCell(0, 1);
  ASSERT_EQ(lower->edges.size(), 1u);
  // The edge gains 400 in y while x grows by 200, so y = 800 is three quarters along and x = 100 +
  // 0.75 * 200 = 250.
  EXPECT_FLOAT_EQ(lower->edges[0].endY, 800.0f);
  EXPECT_FLOAT_EQ(lower->edges[0].endX, 250.0f);
  EXPECT_EQ(lower->tempEdgeCount, 1);
  EXPECT_EQ(scene->GetCell(0, 2)->tempEdgeCount, 1);

  // Removing the temporary walls restores the saved floor flags.
  scene->GetCell(0, 1)->floor = 0;
  scene->RemoveTempWallColliders();
  EXPECT_TRUE(lower->edges.empty());
  EXPECT_EQ(lower->tempEdgeCount, 0);
  EXPECT_EQ(lower->floor, 1);
  EXPECT_TRUE(log->Contains("EmwDungeon::RemoveTempWallColliders()"));
}

TEST_F(SectorGridTest, CentreRepairFlipsSectorsTheirNeighboursDisagreeWith) {
  // An interior sector alone in its opinion.
  scene->GetCell(1, 1)->floor = 0;
  // Each sector is compared with its neighbours, and the log line gives the votes for and against
  // a flip: 8 around an inner sector, 3 around a corner.
  scene->FixCellGeometryCenters();
  EXPECT_EQ(scene->GetCell(1, 1)->floor, 1);
  EXPECT_TRUE(log->Contains("Fixing cell geom center(1,1) - 8 vs 0"));

  // A corner is repaired last, after its neighbours kept their flags.
  log->Clear();
  scene->GetCell(0, 0)->floor = 0;
  scene->FixCellGeometryCenters();
  EXPECT_EQ(scene->GetCell(0, 0)->floor, 1);
  EXPECT_EQ(log->Count("Fixing cell geom center"), 1u);
  EXPECT_TRUE(log->Contains("Fixing cell geom center(0,0) - 3 vs 0"));

  // A sector with edges that put its sides on the floor's side agrees and stays.
  log->Clear();
  scene->GetCell(2, 2)->floor = 0;
  // Four edges form a box around the centre (1000, 1000). A point near the border, such as (810,
  // 1000), crosses one of them on its way in, so the flag 0 means floor there, as the neighbours
  // say.
  scene->AddWallEdge(2, 2, 0, 880, 910, 1110, 910);
  scene->AddWallEdge(2, 2, 0, 1110, 910, 1110, 1090);
  scene->AddWallEdge(2, 2, 0, 1110, 1090, 880, 1090);
  scene->AddWallEdge(2, 2, 0, 880, 1090, 880, 910);
  scene->FixCellGeometryCenters();
  EXPECT_EQ(scene->GetCell(2, 2)->floor, 0);
  EXPECT_EQ(log->Count("Fixing cell geom center"), 0u);
}

TEST_F(SectorGridTest, TheActiveWindowFollowsTheCameraAndMovesCarryObjectsOut) {
  FloorGrid(10, 10);
  Vyr::StrongRef<ProbeObj> near = Place(900, 900);     // sector (2, 2)
  Vyr::StrongRef<ProbeObj> far = Place(3300, 3300);    // sector (8, 8)
  scene->UpdateActiveCells(0.1f);                      // window (0..4, 0..3) around (0, 0)
  // Each entry holds the new active state and a second value that is true when the window or the
  // object moved, and false for an insert or a removal.
  EXPECT_EQ(near->activity, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_TRUE(far->activity.empty());
  EXPECT_TRUE(scene->IsCellActive(4, 3));
  EXPECT_FALSE(scene->IsCellActive(5, 3));

  // Inserted into and removed from the window.
  Vyr::StrongRef<ProbeObj> added = Place(100, 100);
  EXPECT_EQ(added->activity, (std::vector<std::pair<bool, bool>>{{true, false}}));
  scene->RemoveDungObj(added.Get(), 0);
  EXPECT_EQ(added->activity.back(), std::make_pair(false, false));

  scene->cameraX = 3200;
  scene->cameraY = 3200;  // window (3..9, 4..9)
  scene->UpdateActiveCells(0.1f);
  EXPECT_EQ(near->activity.back(), std::make_pair(false, true));
  EXPECT_EQ(far->activity, (std::vector<std::pair<bool, bool>>{{true, true}}));

  // A move into a sector outside the visible window makes the object inactive.
  EXPECT_FALSE(scene->MoveDungObj(far.Get(), -2000, -2000));
  // The move ends at 3300 - 2000 = 1300, and 1300 / 400 gives sector 3, outside the window's rows
  // 4 to 9.
  EXPECT_EQ(far->cellX, 3);
  EXPECT_EQ(far->activity.back(), std::make_pair(false, true));

  // "Update all objects" takes the whole grid.
  scene->SetUpdateAllObjects(true);
  int x0, x1, y0, y1;
  scene->GetVisibleCellRange(x0, x1, y0, y1);
  EXPECT_EQ(std::vector<int>({x0, x1, y0, y1}), std::vector<int>({0, 9, 0, 9}));
}

TEST_F(SectorGridTest, AnObjectRemovedDuringTheUpdateLoopIsNotUpdated) {
  Vyr::StrongRef<ProbeObj> second = Place(200, 200);
  Vyr::StrongRef<ProbeObj> first = Place(210, 210);  // the sector's head is updated first
  // This runs while the scene is walking the sector's list, so the removal must leave the walk
  // intact and the removed object without a step.
  first->onUpdate = [&] { scene->RemoveDungObj(second.Get(), 0); };
  scene->UpdateActiveCells(0.1f);
  EXPECT_EQ(first->steps.size(), 1u);
  EXPECT_TRUE(second->steps.empty());
  EXPECT_EQ(scene->GetCell(0, 0)->lastUpdateTime, scene->sceneTime);
}

class FilteringScene : public EmwDungeonBase {
 public:
  using EmwDungeonBase::EmwDungeonBase;
  bool CanHighlight(EmwDungObj* object) override { return object != rejected; }
  EmwDungObj* rejected = nullptr;
};

TEST_F(SectorGridTest, HoverPicksTheFrontObjectOrPassesBehindIt) {
  struct Case {
    const char* name;
    uint32_t frontFlags;
    bool rejectFront, frontPrecise, backPrecise;
    const char* hovered;
    // The pick made before the pass-behind flag and the filter are applied; those two can hand the
    // hover to the object behind but leave this one as it is.
    const char* under;
  };
  const Case cases[] = {
      {"front wins", 0, false, true, true, "front", "front"},
      {"front lets the hover pass", Flags::FLAG_HOVER_PASSES_BEHIND, false, true, true, "back", "front"},
      {"front refused by the filter", 0, true, true, true, "back", "front"},
      {"no precise hit", 0, false, false, false, "front", "front"},
      {"only the back hits", 0, false, false, true, "back", "back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<FilteringScene> filtering(new FilteringScene("filtering"));
    EmwDungeonBase* s = filtering.Get();
    s->viewRight = 1000;
    s->viewBottom = 500;
    s->cameraX = 1000;
    s->cameraY = 1000;
    s->AllocateGrid(5, 5);
    // The mouse at the view's centre points at the camera, (1000, 1000), between the two probes;
    // the one with the larger y, 1010, counts as in front.
    Vyr::StrongRef<ProbeObj> front(new ProbeObj(1000, 1010, Flags::FLAG_HOVERABLE | c.frontFlags));
    Vyr::StrongRef<ProbeObj> back(new ProbeObj(1000, 990, Flags::FLAG_HOVERABLE));
    front->preciseHit = c.frontPrecise;
    back->preciseHit = c.backPrecise;
    if (c.rejectFront) filtering->rejected = front.Get();
    ASSERT_TRUE(s->InsertDungObj(front.Get(), false));
    ASSERT_TRUE(s->InsertDungObj(back.Get(), false));
    PointMouse(500, 250);
    s->UpdateHoveredObject();
    auto name = [&](EmwDungObj* o) { return o == front.Get() ? "front" : (o == back.Get() ? "back" : "none"); };
    EXPECT_STREQ(name(s->GetHoveredObject()), c.hovered);
    EXPECT_STREQ(name(s->GetObjectUnderCursor()), c.under);
  }
}

TEST_F(SectorGridTest, HoverNeedsTheMouseInTheViewOutsideCinematicMode) {
  scene->cameraX = 600;
  scene->cameraY = 600;
  Vyr::StrongRef<ProbeObj> only = Place(600, 600, Flags::FLAG_HOVERABLE);
  PointMouse(500, 250);
  scene->UpdateHoveredObject();
  EXPECT_EQ(scene->GetHoveredObject(), only.Get());
  EXPECT_EQ(scene->GetObjectUnderCursor(), only.Get());

  only->broadHit = false;  // the broad test decides who is a candidate
  scene->UpdateHoveredObject();
  EXPECT_EQ(scene->GetHoveredObject(), nullptr);
  only->broadHit = true;

  PointMouse(1200, 250);  // right of the view rectangle
  scene->UpdateHoveredObject();
  EXPECT_EQ(scene->GetHoveredObject(), nullptr);
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 0, 0);
  // The cursor is put back inside the view, so the refusal comes from the window event and not
  // from the position.
  root->GetInputState().cursorX = 500;
  scene->UpdateHoveredObject();
  EXPECT_EQ(scene->GetHoveredObject(), nullptr);
  PointMouse(500, 250);
  scene->SetCinematicMode(true);
  scene->UpdateHoveredObject();
  EXPECT_EQ(scene->GetObjectUnderCursor(), nullptr);
}

TEST_F(SectorGridTest, ScreenAndWorldTransformsAreInverse) {
  scene->cameraX = 1000;
  scene->cameraY = 600;
  scene->zoom = 2.0f;
  scene->verticalScale = 2.0f;
  Vyr::Point2D<float> centre = scene->ScreenToWorld(500, 250);
  EXPECT_EQ(centre, Vyr::Point2D<float>(1000, 600));
  Vyr::Point2D<float> corner = scene->ScreenToWorld(0, 0);
  // Across, 500 / 2 = 250. Down, the zoom halves 250 and the vertical scale doubles it again, so
  // the corner is (1000 - 250, 600 - 250).
  EXPECT_EQ(corner, Vyr::Point2D<float>(750, 350));  // half widths 250 and 250
  Vyr::Point2D<float> back = scene->WorldToScreen(corner.x, corner.y);
  EXPECT_NEAR(back.x, 0, 1e-3f);
  EXPECT_NEAR(back.y, 0, 1e-3f);
  PointMouse(1000, 500);
  EXPECT_EQ(scene->GetMouseWorldPos(), Vyr::Point2D<float>(1250, 850));
  EXPECT_EQ(scene->GetCursorWorldPos(), scene->GetMouseWorldPos());
}

TEST_F(SectorGridTest, DropCollidersAreFoundWithTheirBorders) {
  Vyr::StrongRef<EmwDropColliderObj> collider(new EmwDropColliderObj);
  collider->SetPos(600, 600);
  ASSERT_TRUE(scene->InsertDungObj(collider.Get(), true));  // no floor test needed: it is on floor
  Vyr::StrongRef<ProbeObj> other = Place(640, 600);
  // Each border is 50 from the middle and belongs to the collider. The corner (650, 650) is hit as
  // well, so the shape is a square and not a circle.
  EXPECT_EQ(scene->FindDropColliderAt(650, 650), collider.Get());
  EXPECT_EQ(scene->FindDropColliderAt(550, 600), collider.Get());
  EXPECT_EQ(scene->FindDropColliderAt(650.5f, 600), nullptr);
}

TEST(DeltoidShape, CornersAndOverlaps) {
  EmwDeltoidShape a{0, 0, 100, 50, 50, 0, 1};
  Vyr::Point2D<float> corners[4];
  // Half the width 40 goes to each side of x = 10; the side corners lie at y = 20 + 5 = 25, the
  // top 10 above them and the bottom 30 below.
  EmwDeltoidShape shifted{10, 20, 40, 10, 30, 5, 1};
  shifted.GetCorners(corners);
  EXPECT_EQ(corners[0], Vyr::Point2D<float>(-10, 25));
  EXPECT_EQ(corners[1], Vyr::Point2D<float>(10, 15));
  EXPECT_EQ(corners[2], Vyr::Point2D<float>(30, 25));
  EXPECT_EQ(corners[3], Vyr::Point2D<float>(10, 55));

  struct Case {
    const char* name;
    EmwDeltoidShape b;
    bool overlaps;
  };
  // The kite a reaches 50 from its middle each way. At (90, 45) the boxes still meet, but 90 + 45
  // = 135 is more than the 100 that two such kites span together. The inside case crosses no
  // sides, so it needs a containment test.
  const Case cases[] = {
      {"crossing sides", {60, 0, 100, 50, 50, 0, 1}, true},
      {"corners touching", {100, 0, 100, 50, 50, 0, 1}, true},
      {"apart", {101, 0, 100, 50, 50, 0, 1}, false},
      {"boxes meet, kites do not", {90, 45, 100, 50, 50, 0, 1}, false},
      {"inside", {0, 0, 20, 10, 10, 0, 1}, true},
      {"offset below", {0, 0, 100, 50, 50, 101, 1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a.Overlaps(c.b), c.overlaps) << c.name;
    // Asked the other way round too, since containment has to be found whichever shape is the
    // inner one.
    EXPECT_EQ(c.b.Overlaps(a), c.overlaps) << c.name;
  }
}

}  // namespace
}  // namespace DungeonTest
