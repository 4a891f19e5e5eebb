/*
 * Shared facing and placement operations for battle figures. The turning functions reduce an angle
 * or vector to a direction through EmwView and end in SetFacing. The two searches work on the
 * arena's space: one compares sector indices, the other hands filters and a score function to
 * FindPosition.
 */
#include "game/rules/board/dungeon_helpers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "dungeon/scene/facing.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/multiplayer_obj.h"

namespace DskDungeonHelpers {

uint8_t DirectionOfVector(float dx, float dy) { return EmwView::DirectionOfVector(dx, dy); }

uint8_t AngleToDirection(float angle) { return EmwView::DirectionOfAngle(angle); }

void SetFacing(DskMultiplayerObj* figure, uint8_t direction) {
  if (!figure) return;
  // The figure keeps its direction even without an animation instance; with one, both must change
  // together or the drawn facing would differ from the stored one.
  figure->direction = direction;
  if (Vyr::HierHierarchyInstance* instance = figure->GetInstance()) instance->SetCurrentDir(direction);
}

void TurnObjToAngle(DskMultiplayerObj* figure, float angle) { SetFacing(figure, AngleToDirection(angle)); }

void TurnObjTowards(DskMultiplayerObj* figure, Vyr::Point2D<float> direction) {
  SetFacing(figure, DirectionOfVector(direction.x, direction.y));
}

DskCharacterObj* FindCharacterInSameSector(DskDungeon* arena, EmwDungObj* object) {
  if (!arena || !object) return nullptr;
  const DskDungeonSpace& space = arena->GetSpace();
  const int32_t sector = space.GetSectorIndex(object->x, object->y);
  // The object itself is not excluded, so a hero figure passed in can be returned as its own
  // match.
  for (DskCharacterObj* figure : arena->GetCharacters())
    if (space.GetSectorIndex(figure->x, figure->y) == sector) return figure;
  return nullptr;
}

std::optional<Vyr::Point2D<float>> FindMoveDestination(DskDungeon* arena, DskMultiplayerObj* monster, int32_t sector,
                                                       uint8_t ring) {
  if (!arena || !monster) return std::nullopt;
  DskDungeonSpace& space = arena->GetSpace();
  const int32_t currentSector = space.GetSectorIndex(monster->x, monster->y);
  const int currentRing = space.GetRangeRing(monster->x, monster->y);

  EmwDeltoidShape footprint;
  // The footprint has to be filled before the filters are built, since its values are passed to
  // the deltoid filter.
  monster->GetDeltoid(footprint);
  DskDungeonSpaceQuery query;
  query.AddFilter(std::make_shared<DskSpaceFilters::Sector>(std::vector<int32_t>{sector}));
  query.AddFilter(std::make_shared<DskSpaceFilters::Range>(std::vector<uint8_t>{ring}));
  query.AddFilter(std::make_shared<DskSpaceFilters::Collision>(monster->radius));
  query.AddFilter(std::make_shared<DskSpaceFilters::DeltoidCollision>(footprint.width, footprint.above,
                                                                      footprint.below, footprint.offset));
  query.AddFilter(std::make_shared<DskSpaceFilters::FloorTest>());

  const float cx = space.GetCentreX(), cy = space.GetCentreY();
  // The score is 0 on the circle of radius 370 and grows by 3 per unit of distance from it: 380
  // gives 30, and the cap of 100 is reached about 33.3 units away on either side.
  auto ringScore = [cx, cy](Vyr::Point2D<float> p) {
    const float distance = std::hypot(p.x - cx, p.y - cy);
    return std::min(100.0f, 3.0f * std::fabs(distance - 370.0f));
  };
  DskDungeonSpace::ScoreFunction score;
  if (sector == currentSector && ring != currentRing) {
    // Inward or outward within the monster's sector: also favour its radial line.
    float ux = monster->x - cx, uy = monster->y - cy;
    const float length = std::hypot(ux, uy);
    if (length > 0) {
      ux /= length;
      uy /= length;
    } else {
      // For a monster exactly on the centre a and b coincide there; lengthSq is then 0, t stays 0
      // and ds is the distance from the centre.
      ux = uy = 0;
    }
    const Vyr::Point2D<float> a(cx + 100.0f * ux, cy + 100.0f * uy), b(cx + 750.0f * ux, cy + 750.0f * uy);
    const Vyr::Point2D<float> at(monster->x, monster->y);
    score = [=](Vyr::Point2D<float> p, DskDungeon*) {
      const float abx = b.x - a.x, aby = b.y - a.y;
      const float lengthSq = abx * abx + aby * aby;
      float t = lengthSq > 0 ? ((p.x - a.x) * abx + (p.y - a.y) * aby) / lengthSq : 0.0f;
      // Limiting t to the segment means that cells nearer than 100 or farther than 750 are
      // measured to its ends.
      t = std::clamp(t, 0.0f, 1.0f);
      const float ds = std::hypot(p.x - (a.x + t * abx), p.y - (a.y + t * aby));
      const float dm = std::min(20.0f, std::hypot(p.x - at.x, p.y - at.y));
      // A cell no farther from the radial line than from the monster keeps full weight, with the
      // latter distance counted up to 20. Beyond that each unit costs 0.25: ds = 60 and dm = 20
      // give 90, so a ring score of 60 becomes 54.
      const float w = dm >= ds ? 100.0f : std::max(0.0f, 100.0f - 0.25f * (ds - dm));
      return ringScore(p) * w / 100.0f;
    };
  } else {
    score = [ringScore](Vyr::Point2D<float> p, DskDungeon*) { return ringScore(p); };
  }
  return space.FindPosition(query, score);
}

}  // namespace DskDungeonHelpers
