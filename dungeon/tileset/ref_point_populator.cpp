/*
 * Spends a number of placements on the board's reference points and, where allowed, on random
 * floor positions. PopulateDungeon first settles the count, then fills a scratch builder and
 * loops: pick a position, test its distance to earlier placements, and let TryPlaceAt attempt it.
 * A reference point that gets an object is removed from the board's own list, so whatever uses
 * that list afterwards sees only the points left over. Repeated failures move the loop from
 * reference points to random positions, and then end it.
 */
#include "dungeon/tileset/ref_point_populator.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <vector>

#include "dungeon/scene/board.h"
#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "engine/core/dyn_group.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;

VYR_CLASS(EmwRefPointPopulator, EmwPopulatorBase)
VYR_BUILDABLE_FROM_STREAMS(EmwRefPointPopulator)

void EmwRefPointPopulator::RegisterProperties(Vyr::CppClass* cls) {
  using P = EmwRefPointPopulator;
  Vyr::AddMemberField<P, float>(cls, "Fill Percent RefPoints", &P::fillPercent);
  Vyr::AddMemberField<P, float>(cls, "Min Obj Distance", &P::minObjDistance);
  Vyr::AddMemberField<P, bool>(cls, "Place Rand When No RefPoints", &P::placeRandomly);
}

bool EmwRefPointPopulator::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  if (!R::Version(s, kRefPointVersion, 1, version)) return false;
  if (version == 1) {
    // Version 1 records hold one more float here; it must be read, though unused, so that the
    // fields after it line up.
    float dropped = 0;
    if (!R::F32(s, dropped)) return false;
  }
  return R::F32(s, minObjDistance) && R::Bool(s, placeRandomly);
}

void EmwRefPointPopulator::PopulateDungeon(EmwBoard* board, Vyr::RandomEngine& random, EmwTileset* tileset,
                                           float pathLength, int countArgument, float stairsFactor) {
  bool exact = false;
  int count = ComputeCount(board, random, pathLength, countArgument, exact);
  if (fillPercent > 0 && countArgument < 0) {
    // A share of the points, rounded to nearest: 10 points at 0.25 give 2.5 + 0.5, so 3. An
    // explicit count argument of 0 or more takes precedence over the share.
    count = static_cast<int>(static_cast<float>(board->referencePoints.size()) * fillPercent + 0.5f);
    exact = true;
  }
  if (count == 0) return;
  // A scratch builder of props only, at tile position (0, 0), drawing from the populator's generator.
  EmwDungeonBuilder builder(random, false, false, false, tileset);
  builder.ServeBoard(*board);
  if (!FillBuilder(builder)) return;
  std::vector<Vyr::Point2D<float>> placed;
  int failures = 0;
  bool randomPhase = false;
  // A minimum distance of 1 or less turns the spacing test off.
  const bool checkDistance = minObjDistance > 1.0f;
  // The extra 1 makes the far edge reachable: a grid 3 wide draws x from 0 to 1200 inclusive.
  const uint32_t width = static_cast<uint32_t>(board->GetGridWidth()) * 400u + 1u;
  const uint32_t height = static_cast<uint32_t>(board->GetGridHeight()) * 400u + 1u;
  auto& points = board->referencePoints;
  while (count > 0) {
    // What remains after a failed attempt: an exact count is kept and tried again, any other count
    // loses one.
    const int next = exact ? count : count - 1;
    // The 51st failure in a row ends the current phase; a success resets the tally.
    if (failures > 50) {
      if (randomPhase) {
        return Vyr::Fail<void>("EmwRefPointPopulator::PopulateDungeon -> could not complete populator");
      }
      randomPhase = true;
      failures = 0;
    }
    int index = -1;
    float x = 0, y = 0;
    if (!randomPhase && !points.empty()) {
      index = static_cast<int>(random.Next() % static_cast<uint32_t>(points.size()));
      x = points[static_cast<size_t>(index)].x;
      // Points are stored without the vertical scale, so y is scaled before it is compared or
      // placed.
      y = points[static_cast<size_t>(index)].y * board->verticalScale;
    } else {
      if (!placeRandomly) {
        Vyr::Log(Vyr::LOG_WARNING, "EmwRefPointPopulator::PopulateDungeon -> ref points ended");
        return;
      }
      x = static_cast<float>(random.Next() % width);
      y = static_cast<float>(random.Next() % height);
      if (!board->IsPointOnFloor(x, y)) {
        count = next;
        continue;
      }
    }
    ++failures;
    if (checkDistance) {
      // Squared distances are compared, which avoids a square root for each earlier placement.
      const float limit = minObjDistance * minObjDistance;
      bool tooClose = std::any_of(placed.begin(), placed.end(), [&](const Vyr::Point2D<float>& p) {
        return (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y) < limit;
      });
      if (tooClose) {
        count = next;
        continue;
      }
    }
    if (!TryPlaceAt(board, builder, x, y, stairsFactor, index)) {
      count = next;
      continue;
    }
    if (index >= 0) {
      // The last point fills the gap, so removal is cheap but the list's order changes.
      points[static_cast<size_t>(index)] = points.back();
      points.pop_back();
    }
    placed.push_back({x, y});
    // One random success is enough to go back to the remaining reference points.
    if (randomPhase && !points.empty()) randomPhase = false;
    failures = 0;
    --count;
  }
}
