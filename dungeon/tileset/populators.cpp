/*
 * Scatters batches of objects over a finished board. Each PopulateDungeon settles a count, has
 * FillBuilder prepare a first batch in a scratch builder, then offers positions to TryPlaceAt. A
 * refused batch stays in the builder for the next position, while a success empties it and the
 * next call builds a new one. Positions, chances and the builder all draw from the one generator
 * passed in, so adding or moving a draw changes the layout a seed gives.
 */
#include "dungeon/tileset/populators.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "dungeon/scene/board.h"
#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"

namespace R = EmwTileRecord;

namespace {

// Builds never outlast this many empty instantiations in a row while a batch is being placed.
constexpr int kMaxInstantiations = 1000;

// min + rand mod (max - min + 1); a range that is empty or reversed gives min.
int RandomInRange(Vyr::RandomEngine& random, int low, int high) {
  // For 3 to 8 the span is 6 and the remainder runs from 0 to 5, giving 3 to 8; for 5 to 2 the
  // span is -2 and the result is 5.
  int span = high - low + 1;
  // Drawn before the span is tested, so a reversed range uses up one number just as a valid one
  // does.
  uint32_t r = random.Next();
  return span > 0 ? low + static_cast<int>(r % static_cast<uint32_t>(span)) : low;
}

}  // namespace

void EmwAdvancedPopulator::RegisterProperties(Vyr::CppClass* cls) {
  using P = EmwAdvancedPopulator;
  Vyr::AddMemberField<P, uint8_t>(cls, "Group Mode", &P::groupMode);
  Vyr::AddMemberField<P, float>(cls, "Group Chance", &P::groupChance);
  Vyr::AddMemberField<P, uint8_t>(cls, "Uniform Group\\Min Width", &P::uniformMinWidth);
  Vyr::AddMemberField<P, uint8_t>(cls, "Uniform Group\\Max Width", &P::uniformMaxWidth);
  Vyr::AddMemberField<P, uint8_t>(cls, "Uniform Group\\Min Height", &P::uniformMinHeight);
  Vyr::AddMemberField<P, uint8_t>(cls, "Uniform Group\\Max Height", &P::uniformMaxHeight);
  Vyr::AddMemberField<P, float>(cls, "Uniform Group\\Element Chance", &P::uniformElementChance);
  Vyr::AddMemberField<P, Vyr::Point2D<int32_t>>(cls, "Uniform Group\\Stride", &P::uniformStride);
  Vyr::AddMemberField<P, float>(cls, "Non-Uniform Group\\Range", &P::nonUniformRange);
  Vyr::AddMemberField<P, uint8_t>(cls, "Non-Uniform Group\\Min Count", &P::nonUniformMinCount);
  Vyr::AddMemberField<P, uint8_t>(cls, "Non-Uniform Group\\Max Count", &P::nonUniformMaxCount);
}

void EmwRefPointPopulator::RegisterProperties(Vyr::CppClass* cls) {
  using P = EmwRefPointPopulator;
  Vyr::AddMemberField<P, float>(cls, "Fill Percent RefPoints", &P::fillPercent);
  Vyr::AddMemberField<P, float>(cls, "Min Obj Distance", &P::minObjDistance);
  Vyr::AddMemberField<P, bool>(cls, "Place Rand When No RefPoints", &P::placeRandomly);
}

void EmwPopulatorBase::RegisterProperties(Vyr::CppClass* cls) {
  using P = EmwPopulatorBase;
  cls->AddGroupProperty(new Vyr::GroupProperty("Elements", P::ELEMENTS, EmwTilesetElement::StaticClass()));
  Vyr::AddMemberField<P, uint8_t>(cls, "Count Mode", &P::countMode);
  Vyr::AddMemberField<P, float>(cls, "Min. Multiplier", &P::minMultiplier);
  Vyr::AddMemberField<P, float>(cls, "Max. Multiplier", &P::maxMultiplier);
  Vyr::AddMemberField<P, bool>(cls, "Cap Path Distance", &P::capPathDistance);
  Vyr::AddMemberField<P, uint16_t>(cls, "Max Path Distance", &P::maxPathDistance);
  Vyr::AddMemberField<P, uint16_t>(cls, "Min Path Distance", &P::minPathDistance);
  Vyr::AddMemberField<P, bool>(cls, "Avoid Drop Colliders", &P::avoidDropColliders);
  Vyr::AddMemberField<P, uint16_t>(cls, "Min. Stairs Distance", &P::minStairsDistance);
}

VYR_CLASS(EmwPopulatorBase, EmwIDungPopulator, Vyr::IDuplicatable)
VYR_CLASS(EmwAdvancedPopulator, EmwPopulatorBase)
VYR_BUILDABLE_FROM_STREAMS(EmwAdvancedPopulator)
VYR_CLASS(EmwRefPointPopulator, EmwPopulatorBase)
VYR_BUILDABLE_FROM_STREAMS(EmwRefPointPopulator)

// ---- EmwPopulatorBase ----

EmwPopulatorBase::EmwPopulatorBase(std::string name) : DynGroupHelper(std::move(name)) {
  elements_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(ELEMENTS, &elements_);
}

// The base was given the address of elements_, a member destroyed before the base's own destructor
// runs, so the groups are taken out while the list still exists.
EmwPopulatorBase::~EmwPopulatorBase() { RemoveAllGroups(true); }

// Kept apart from the member hand-over so that EmwAdvancedPopulator can put its own version number
// between the two. The order of the reads is the record's layout.
bool EmwPopulatorBase::SerializeBase(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 0, version)) return false;
  if (!R::U8(s, countMode) || !R::F32(s, minMultiplier) || !R::F32(s, maxMultiplier) || !R::Bool(s, capPathDistance) ||
      !R::U16(s, minPathDistance) || !R::U16(s, maxPathDistance) || !R::U16(s, minStairsDistance))
    return false;
  // Records before version 2 end here, and avoidDropColliders then keeps the value it already had.
  return version < 2 || R::Bool(s, avoidDropColliders);
}

bool EmwPopulatorBase::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return SerializeBase(s);
}

int EmwPopulatorBase::ComputeCount(EmwBoard* board, Vyr::RandomEngine& random, float pathLength, int count,
                                   bool& exact) {
  // A negative argument means that no count was given, while 0 is a real request for nothing. Of
  // the drawn counts only mode 2 counts placements; in the other modes misses use the count up
  // too.
  exact = count >= 0 || countMode == 2;
  if (count >= 0) return count;
  // The draw is made even when both multipliers are equal and the result is fixed.
  auto m = static_cast<float>(minMultiplier + EmwRandom::Uniform(random) * (maxMultiplier - minMultiplier));
  switch (countMode) {
    case 0:
      // Scales with the cells of the grid: 10 by 8 cells with a multiplier of 0.5 give 40.
      return static_cast<int>(static_cast<float>(board->GetGridWidth() * board->GetGridHeight()) * m);
    case 1:
    case 2:
      // So many per 100 units of path: a multiplier of 1.5 on a path of 1000 gives 15. The two
      // modes share the number and differ only in `exact`.
      return static_cast<int>(m * pathLength / 100.0f);
    default:
      return static_cast<int>(m);
  }
}

void EmwPopulatorBase::InstantiateElements(EmwDungeonBuilder& builder) { EmwBuildElements(elements_, builder); }

bool EmwPopulatorBase::FillBuilder(EmwDungeonBuilder& builder) {
  // One pass over the elements may create nothing, hence the repeats. A builder that already holds
  // objects is left as it is.
  for (int attempt = 0; attempt < 10 && builder.createdObjects.empty(); ++attempt) InstantiateElements(builder);
  if (!builder.createdObjects.empty()) return true;
  Vyr::Log(Vyr::LOG_INFO, "Populator %s is broken...", GetName().c_str());
  return false;
}

float EmwPopulatorBase::PathDistanceSq(EmwBoard* board, float x, float y) {
  float best = FLT_MAX;
  const auto& nodes = board->pathNodes;
  for (size_t a = 0; a < nodes.size(); ++a) {
    for (const EmwPathLink& link : nodes[a].links) {
      // A link is measured only from its lower-numbered node, so a segment listed at both ends is
      // not computed twice. This relies on the link being listed at that lower end.
      if (link.target <= a) continue;
      auto ax = static_cast<float>(nodes[a].x), ay = static_cast<float>(nodes[a].y);
      auto bx = static_cast<float>(nodes[link.target].x), by = static_cast<float>(nodes[link.target].y);
      float dx = bx - ax, dy = by - ay;
      float lengthSq = dx * dx + dy * dy;
      // The point is projected onto the segment's line. A segment of zero length takes t = 0,
      // which avoids the division and measures to the node itself.
      float t = lengthSq > 0 ? ((x - ax) * dx + (y - ay) * dy) / lengthSq : 0.0f;
      // Limits the nearest point to the segment. From (0, 0) to (10, 0), the point (13, 4) has t =
      // 1.3, cut to 1, so the distance is taken to (10, 0): 9 + 16 = 25.
      t = std::clamp(t, 0.0f, 1.0f);
      float px = ax + t * dx - x, py = ay + t * dy - y;
      best = std::min(best, px * px + py * py);
    }
  }
  return best;
}

bool EmwPopulatorBase::TryPlaceAt(EmwBoard* board, EmwDungeonBuilder& builder, float x, float y, float,
                                  int referencePoint) {
  // The scenes of the board report no stairs object, so the stairs distance never refuses a position.
  if (capPathDistance) {
    float q = PathDistanceSq(board, x, y);
    // Converted to float before squaring, because 65535 squared does not fit an int. The defaults
    // 15 and 150 accept squared distances from 225 to 22500. On a board without path segments the
    // distance is the largest float, so this check refuses every position.
    float low = minPathDistance, high = maxPathDistance;
    if (low * low > q || q > high * high) return false;
  }
  if (avoidDropColliders && board->HasDropColliderAt(x, y)) return false;
  // Empty here means an earlier call placed its batch. The limit ends the search when the elements
  // keep producing nothing.
  for (int i = 0; builder.createdObjects.empty(); ++i) {
    if (i == kMaxInstantiations) return false;
    InstantiateElements(builder);
  }
  // MoveBuilt shifts by an offset, so the batch must still be at its built coordinates when this
  // starts.
  for (auto& created : builder.createdObjects) board->MoveBuilt(created, x, y);
  bool inserted = false;
  // One inserted object makes the whole call a success. Objects refused next to it are not tried
  // elsewhere, since the batch is cleared as a whole below.
  for (auto& created : builder.createdObjects) {
    if (!board->PlaceBuilt(created, true)) continue;
    inserted = true;
    board->BuiltPlaced(created, this, referencePoint);
  }
  if (!inserted) {
    // Takes the shift back for the next try. Otherwise offsets would add up: a refusal at (100,
    // 50) followed by a try at (30, 20) would land at (130, 70).
    for (auto& created : builder.createdObjects) board->MoveBuilt(created, -x, -y);
    return false;
  }
  // Leaves the builder empty, which tells the next call to build a fresh batch instead of placing
  // these objects twice.
  builder.ClearCreatedObjects();
  return true;
}

// ---- EmwAdvancedPopulator ----

bool EmwAdvancedPopulator::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  if (!R::Version(s, kAdvancedVersion, 1, version)) return false;
  if (version == 2) {
    if (!SerializeBase(s)) return false;
  } else {
    // Version 1 has no nested base record: the fields stand here directly, the path distances are
    // floats, and the stairs distance and drop collider flag are absent and keep their values.
    float minPath = 0, maxPath = 0;
    if (!R::U8(s, countMode) || !R::F32(s, minMultiplier) || !R::F32(s, maxMultiplier) ||
        !R::Bool(s, capPathDistance) || !R::F32(s, minPath) || !R::F32(s, maxPath))
      return false;
    // Whole units now; an old record's value outside that range (or not a number) is clamped.
    auto whole = [](float value) { return value > 0 ? static_cast<uint16_t>(std::min(value, 65535.0f)) : uint16_t(0); };
    // A stored 149.7 becomes 149, 70000 becomes 65535, and -3 or a NaN becomes 0.
    minPathDistance = whole(minPath);
    maxPathDistance = whole(maxPath);
  }
  return R::U8(s, groupMode) && R::F32(s, groupChance) && R::U8(s, uniformMinWidth) && R::U8(s, uniformMaxWidth) &&
         R::U8(s, uniformMinHeight) && R::U8(s, uniformMaxHeight) && R::F32(s, uniformElementChance) &&
         R::Point(s, uniformStride) && R::F32(s, nonUniformRange) && R::U8(s, nonUniformMinCount) &&
         R::U8(s, nonUniformMaxCount);
}

void EmwAdvancedPopulator::PopulateDungeon(EmwBoard* board, Vyr::RandomEngine& random, EmwTileset* tileset,
                                           float pathLength, int countArgument, float stairsFactor) {
  bool exact = false;
  int count = ComputeCount(board, random, pathLength, countArgument, exact);
  if (count == 0) return;
  // A scratch builder of props only, at tile position (0, 0), drawing from the populator's generator.
  EmwDungeonBuilder builder(random, false, false, false, tileset);
  builder.ServeBoard(*board);
  if (!FillBuilder(builder)) return;
  int failures = 0;
  // `failures` counts floor points in a row that led to no placement; the pass gives up when it
  // reaches 101. TryPlace changes both counters through its references.
  while (failures <= 100 && count > 0)
    if (TryPlace(board, builder, random, count, exact, failures, stairsFactor)) break;
}

bool EmwAdvancedPopulator::TryPlace(EmwBoard* board, EmwDungeonBuilder& builder, Vyr::RandomEngine& random,
                                    int& count, bool exact, int& failures, float stairsFactor) {
  // A cell spans 400 units, and the extra 1 lets the far edge be drawn: 3 cells give 1201 values,
  // 0 to 1200.
  const uint32_t width = static_cast<uint32_t>(board->GetGridWidth()) * 400u + 1u;
  const uint32_t height = static_cast<uint32_t>(board->GetGridHeight()) * 400u + 1u;
  auto x = static_cast<int32_t>(random.Next() % width);
  auto y = static_cast<int32_t>(random.Next() % height);
  // When attempts are counted, a call costs one whatever comes of it, even a point off the floor.
  if (!exact) --count;
  if (!board->IsPointOnFloor(static_cast<float>(x), static_cast<float>(y))) return count <= 0;
  // Raised in advance and set back to 0 by any placement, so no refusal below has to count itself.
  ++failures;
  // One placed member of a group: true when the count is used up.
  auto placed = [&]() {
    failures = 0;
    // The attempt was already paid for at the top, so a whole group costs one. With an exact count
    // each placed member costs one and the group may be cut short.
    if (!exact) return false;
    --count;
    return count <= 0;
  };
  // Without a group mode no chance is drawn. When the chance fails, a single batch is tried at the
  // point below.
  if (groupMode != 0 && EmwRandom::Uniform(random) <= groupChance) {
    if (groupMode == 1) {
      int w = RandomInRange(random, uniformMinWidth, uniformMaxWidth);
      int h = RandomInRange(random, uniformMinHeight, uniformMaxHeight);
      for (int a = 0; a < h; ++a) {
        for (int b = 0; b < w; ++b) {
          // A failed roll ends the group here; members already placed stay.
          if (EmwRandom::Uniform(random) > uniformElementChance) return false;
          // Lays the grid out as a diamond: b steps right and down, a steps left and down. With
          // strides of 30 and a vertical scale of 0.5, a = 1 and b = 2 give x + 30 and y + 45.
          auto px = static_cast<float>(x + (b - a) * uniformStride.x);
          auto py = static_cast<float>(static_cast<int32_t>(
              static_cast<float>((a + b) * uniformStride.y) * board->verticalScale + static_cast<float>(y)));
          if (TryPlaceAt(board, builder, px, py, stairsFactor, -1) && placed()) return true;
        }
      }
      return false;
    }
    if (groupMode == 2) {
      int n = RandomInRange(random, nonUniformMinCount, nonUniformMaxCount);
      const float r = nonUniformRange;
      for (int i = 0; i < n; ++i) {
        float p = 0, q = 0;
        // Draws from the square around the centre until the point falls inside the circle, which
        // spreads members evenly over the disc. With a range of 300, (200, 250) is redrawn since
        // 102500 exceeds 90000, while (200, 200) is kept.
        do {
          p = static_cast<float>(EmwRandom::Uniform(random) * 2.0 * r - r);
          q = static_cast<float>(EmwRandom::Uniform(random) * 2.0 * r - r);
        } while (p * p + q * q > r * r);
        auto px = static_cast<float>(static_cast<int32_t>(static_cast<float>(x) + q));
        auto py = static_cast<float>(static_cast<int32_t>(static_cast<float>(y) + p));
        if (TryPlaceAt(board, builder, px, py, stairsFactor, -1) && placed()) return true;
      }
      return false;
    }
    return false;
  }
  if (TryPlaceAt(board, builder, static_cast<float>(x), static_cast<float>(y), stairsFactor, -1)) {
    failures = 0;
    if (exact) --count;
  }
  // A count that has just reached 0 is caught by the caller's loop condition.
  return false;
}

// ---- EmwRefPointPopulator ----

bool EmwRefPointPopulator::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  if (!R::Version(s, kRefPointVersion, 1, version)) return false;
  if (version == 1) {
    // A version 1 record begins with a float that version 2 lacks; it is read only to reach the
    // fields behind it.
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
    // The share is a fraction, not a number up to 100, and is rounded to nearest: 10 points at
    // 0.25 give 2.5 and so 3. A count passed by the caller takes precedence.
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
  const bool checkDistance = minObjDistance > 1.0f;
  const uint32_t width = static_cast<uint32_t>(board->GetGridWidth()) * 400u + 1u;
  const uint32_t height = static_cast<uint32_t>(board->GetGridHeight()) * 400u + 1u;
  // A reference to the board's own list: points used up here are gone for whatever reads the list
  // afterwards.
  auto& points = board->referencePoints;
  while (count > 0) {
    // The count after a miss: unchanged when placements are counted, one less when attempts are.
    const int next = exact ? count : count - 1;
    // 51 failures in a row switch from reference points to random positions; 51 more in that phase
    // end the pass, leaving what was placed.
    if (failures > 50) {
      if (randomPhase) {
        return Vyr::Fail<void>("EmwRefPointPopulator::PopulateDungeon -> could not complete populator");
      }
      randomPhase = true;
      failures = 0;
    }
    int index = -1;
    float x = 0, y = 0;
    // An emptied list also leads to random positions, without changing the phase.
    if (!randomPhase && !points.empty()) {
      index = static_cast<int>(random.Next() % static_cast<uint32_t>(points.size()));
      x = points[static_cast<size_t>(index)].x;
      // Reference points hold an unscaled y: 200 at a vertical scale of 0.5 is tried at 100.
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
      // Compared as squares, so no root is needed: a distance of 30 becomes 900. Only positions
      // filled during this call are considered, and a point refused for being too close stays in
      // the list.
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
      // The last point fills the gap, which is cheap but changes the order. This must follow
      // TryPlaceAt, which passes the index on while it still names the chosen point.
      points[static_cast<size_t>(index)] = points.back();
      points.pop_back();
    }
    placed.push_back({x, y});
    // A random success often follows a run of refused points, so the remaining ones get another
    // chance.
    if (randomPhase && !points.empty()) randomPhase = false;
    failures = 0;
    --count;
  }
}
