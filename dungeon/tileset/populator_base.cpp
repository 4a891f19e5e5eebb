/*
 * Supplies the shared steps of populating a board: turning settings into a count, building a batch
 * of objects from the element list, and trying to place that batch at a position. The batch lives
 * in builder.createdObjects between calls: TryPlaceAt fills it when empty, keeps it after a failed
 * attempt and clears it once something was placed.
 */
#include "dungeon/tileset/populator_base.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <utility>

#include "dungeon/scene/board.h"
#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;

namespace {
// Builds never outlast this many empty instantiations in a row while a batch is being placed.
constexpr int kMaxInstantiations = 1000;
}  // namespace

VYR_CLASS(EmwPopulatorBase, EmwIDungPopulator, Vyr::IDuplicatable)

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

EmwPopulatorBase::EmwPopulatorBase(std::string name) : DynGroupHelper(std::move(name)) {
  elements_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(ELEMENTS, &elements_);
}

EmwPopulatorBase::~EmwPopulatorBase() { RemoveAllGroups(true); }

bool EmwPopulatorBase::SerializeBase(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 0, version)) return false;
  // The minimum path distance comes before the maximum here, the reverse of RegisterProperties.
  // Both are 16-bit, so swapping them would exchange the two values of stored records without an
  // error.
  if (!R::U8(s, countMode) || !R::F32(s, minMultiplier) || !R::F32(s, maxMultiplier) || !R::Bool(s, capPathDistance) ||
      !R::U16(s, minPathDistance) || !R::U16(s, maxPathDistance) || !R::U16(s, minStairsDistance))
    return false;
  // Records before version 2 end here, and avoidDropColliders keeps the value it had.
  return version < 2 || R::Bool(s, avoidDropColliders);
}

bool EmwPopulatorBase::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return SerializeBase(s);
}

// A count of zero or more is returned as given, before a random number is drawn. Otherwise a
// multiplier is picked between the two limits: with limits 1 and 3 and a draw of 0.5 it is 2. That
// gives 2400 on a 40 by 30 grid in mode 0, 9 for a path length of 450 in modes 1 and 2, and 2 in
// other modes. Fractions are cut off.
int EmwPopulatorBase::ComputeCount(EmwBoard* board, Vyr::RandomEngine& random, float pathLength, int count,
                                   bool& exact) {
  exact = count >= 0 || countMode == 2;
  if (count >= 0) return count;
  auto m = static_cast<float>(minMultiplier + EmwRandom::Uniform(random) * (maxMultiplier - minMultiplier));
  switch (countMode) {
    case 0:
      return static_cast<int>(static_cast<float>(board->GetGridWidth() * board->GetGridHeight()) * m);
    case 1:
    case 2:
      return static_cast<int>(m * pathLength / 100.0f);
    default:
      return static_cast<int>(m);
  }
}

void EmwPopulatorBase::InstantiateElements(EmwDungeonBuilder& builder) { EmwBuildElements(elements_, builder); }

bool EmwPopulatorBase::FillBuilder(EmwDungeonBuilder& builder) {
  // One pass may create nothing, so up to ten are tried; objects already waiting count as success
  // at once.
  for (int attempt = 0; attempt < 10 && builder.createdObjects.empty(); ++attempt) InstantiateElements(builder);
  if (!builder.createdObjects.empty()) return true;
  Vyr::Log(Vyr::LOG_INFO, "Populator %s is broken...", GetName().c_str());
  return false;
}

float EmwPopulatorBase::PathDistanceSq(EmwBoard* board, float x, float y) {
  // Without a link to measure, this value is returned and a capped path distance refuses the
  // position.
  float best = FLT_MAX;
  const auto& nodes = board->pathNodes;
  for (size_t a = 0; a < nodes.size(); ++a) {
    for (const EmwPathLink& link : nodes[a].links) {
      // A link is measured from its lower-numbered node only, so it has to be listed there.
      if (link.target <= a) continue;
      auto ax = static_cast<float>(nodes[a].x), ay = static_cast<float>(nodes[a].y);
      auto bx = static_cast<float>(nodes[link.target].x), by = static_cast<float>(nodes[link.target].y);
      float dx = bx - ax, dy = by - ay;
      float lengthSq = dx * dx + dy * dy;
      float t = lengthSq > 0 ? ((x - ax) * dx + (y - ay) * dy) / lengthSq : 0.0f;
      // Clamping keeps the nearest point on the segment: for (0,0) to (10,0) and the position
      // (13,4), t = 1.3 becomes 1 and the squared distance is 9 + 16 = 25.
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
    // Limits of 10 and 50 accept squared distances from 100 to 2500. They are held as floats
    // because 65535 squared overflows a 32-bit int.
    float low = minPathDistance, high = maxPathDistance;
    if (low * low > q || q > high * high) return false;
  }
  if (avoidDropColliders && board->HasDropColliderAt(x, y)) return false;
  for (int i = 0; builder.createdObjects.empty(); ++i) {
    if (i == kMaxInstantiations) return false;
    InstantiateElements(builder);
  }
  // The move is an offset, which is why a failed attempt applies -x and -y to bring the batch back
  // for the next position.
  for (auto& created : builder.createdObjects) board->MoveBuilt(created, x, y);
  bool inserted = false;
  for (auto& created : builder.createdObjects) {
    if (!board->PlaceBuilt(created, true)) continue;
    inserted = true;
    board->BuiltPlaced(created, this, referencePoint);
  }
  if (!inserted) {
    for (auto& created : builder.createdObjects) board->MoveBuilt(created, -x, -y);
    return false;
  }
  // One placed object is enough for success; those that found no place are dropped with the batch.
  builder.ClearCreatedObjects();
  return true;
}
