/*
 * Samples the board as a grid of points and picks one that passes every filter of a query, either
 * at random or by the highest score. Both searches shift the grid by a random part of a cell, let
 * EvaluateQuery mark the passing cells in cellBits_, and then walk those bits. Filters run in the
 * order the query keeps them and ask the dungeon about floor, walls and objects. Sectors and rings
 * are measured from the centre given to Init, so Init has to come first.
 */
#include "game/rules/board/dungeon_space.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/shared_random.h"
#include "game/rules/board/dungeon.h"

namespace {

// Squares of 100, 370 and 750, the radii in kRingRadii, because GetRing compares squared
// distances; the two places must change together.
constexpr float kRing0InnerSq = 10000.0f;
constexpr float kRing0OuterSq = 136900.0f;
constexpr float kRing1OuterSq = 562500.0f;

}  // namespace

// The filter must not be null, as its priority is read at once. With priorities 1, 3 and 5 in the
// list, a new 3 goes to index 1, ahead of the older 3.
void DskDungeonSpaceQuery::AddFilter(std::shared_ptr<DskDungeonSpaceFilter> filter) {
  const int32_t priority = filter->GetPriority();
  auto it = std::find_if(filters_.begin(), filters_.end(),
                         [priority](const auto& f) { return f->GetPriority() >= priority; });
  filters_.insert(it, std::move(filter));
}

void DskDungeonSpace::Init(uint32_t sectorCount, DskDungeon* dungeon, uint32_t seed, float centreX, float centreY) {
  // At least one sector, or GetSectorIndex would end up answering -1.
  sectorCount_ = std::max<uint32_t>(sectorCount, 1);
  dungeon_ = dungeon;
  centreX_ = centreX;
  centreY_ = centreY;
  // The same seed replays the same jitters and random picks.
  engine_.seed(seed);
  cellBits_.reset();
  cellScores_.assign(kCellCount, 0.0f);
  minScore_ = maxScore_ = 0;
}

DskDungeon* DskDungeonSpace::GetDungeon() const { return dungeon_.GetAs<DskDungeon>(); }

int32_t DskDungeonSpace::GetSectorIndex(float x, float y) const {
  if (sectorCount_ == 1) return 0;
  if (x == centreX_ && y == centreY_) return 0;
  const float dx = x - centreX_, dy = y - centreY_;
  // Rotated by -pi/2 with the float sine and cosine of that angle, as the sector drawings assume.
  const float sine = -1.0f, cosine = -4.371139e-08f;
  const float u = -(dx * sine + dy * cosine);
  const float v = -(dx * cosine - dy * sine);
  const float a = static_cast<float>(std::atan2(static_cast<double>(u), static_cast<double>(v)));
  const auto index = static_cast<int32_t>((a + 3.1415927f) / 6.2831855f * static_cast<float>(sectorCount_));
  // An angle of exactly +pi (a hair left of straight down) would give the sector count itself.
  return std::min(index, static_cast<int32_t>(sectorCount_) - 1);
}

// A bound belongs to the ring outside it: the offset (60, 80) gives exactly 10000 and is
// RING_NEAR.
DskDungeonSpace::Ring DskDungeonSpace::GetRing(float x, float y) const {
  const float dx = x - centreX_, dy = y - centreY_;
  const float s = dx * dx + dy * dy;
  if (s < kRing0InnerSq) return RING_INNER;
  if (s < kRing0OuterSq) return RING_NEAR;
  if (s < kRing1OuterSq) return RING_FAR;
  return RING_OUTSIDE;
}

// The inner disc and everything from 750 outward both answer 2, so a Range filter that lists 2
// accepts either.
int DskDungeonSpace::GetRangeRing(float x, float y) const {
  switch (GetRing(x, y)) {
    case RING_NEAR: return 0;
    case RING_FAR: return 1;
    default: return 2;
  }
}

uint32_t DskDungeonSpace::EvaluateQuery(const DskDungeonSpaceQuery& query, float originX, float originY) {
  DskDungeon* dungeon = GetDungeon();
  // Stays in force until after EndQuery, so all filters judge the same board; a return added in
  // between would skip the clearing call.
  if (dungeon) dungeon->SetMonstersBlocking();
  cellBits_.reset();
  uint32_t count = 0;
  const auto& filters = query.Filters();
  for (const auto& filter : filters) filter->BeginQuery(dungeon);
  for (int r = 0; r < kGridSize; ++r) {
    const float py = originY + kCellSize * static_cast<float>(r);
    for (int c = 0; c < kGridSize; ++c) {
      const float px = originX + kCellSize * static_cast<float>(c);
      bool passes = true;
      for (const auto& filter : filters) {
        if (!filter->Test(px, py, dungeon)) {
          passes = false;
          break;
        }
      }
      if (passes) {
        cellBits_.set(static_cast<size_t>(r * kGridSize + c));
        ++count;
      }
    }
  }
  for (const auto& filter : filters) filter->EndQuery();
  if (dungeon) dungeon->ClearMonstersBlocking();
  return count;
}

// Undoes the row * 94 + column numbering of EvaluateQuery: index 200 is row 2, column 12, so the
// point lies (192, 32) from the origin.
Vyr::Point2D<float> DskDungeonSpace::CellPoint(Vyr::Point2D<float> origin, int index) {
  return {origin.x + kCellSize * static_cast<float>(index % kGridSize),
          origin.y + kCellSize * static_cast<float>(index / kGridSize)};
}

// Shifts the grid's low corner by up to one cell on each axis, so repeated searches do not sample
// the same points; a draw of 2147483648 shifts by 8. It takes two draws, x first.
Vyr::Point2D<float> DskDungeonSpace::JitteredOrigin() {
  const float jitterX = static_cast<float>(static_cast<double>(engine_.Next()) * (1.0 / 4294967296.0) * 16.0);
  const float jitterY = static_cast<float>(static_cast<double>(engine_.Next()) * (1.0 / 4294967296.0) * 16.0);
  return {centreX_ - kHalfExtent + jitterX, centreY_ - kHalfExtent + jitterY};
}

std::optional<Vyr::Point2D<float>> DskDungeonSpace::FindRandomFreePosition(const DskDungeonSpaceQuery& query) {
  const Vyr::Point2D<float> origin = JitteredOrigin();
  const uint32_t count = EvaluateQuery(query, origin.x, origin.y);
  if (count == 0) return std::nullopt;
  // Counts down to the k-th passing cell: with 5 cells and a draw of 12, k is 3.
  uint32_t k = engine_.Next() % count + 1;
  for (int i = 0; i < kCellCount; ++i)
    if (cellBits_.test(static_cast<size_t>(i)) && --k == 0) return CellPoint(origin, i);
  return std::nullopt;
}

std::optional<Vyr::Point2D<float>> DskDungeonSpace::FindPosition(const DskDungeonSpaceQuery& query,
                                                                 ScoreFunction score) {
  const Vyr::Point2D<float> origin = JitteredOrigin();
  if (EvaluateQuery(query, origin.x, origin.y) == 0) return std::nullopt;
  // Scoring starts after EvaluateQuery has cleared the monsters' blocking, so the score function
  // sees the board without it.
  DskDungeon* dungeon = GetDungeon();
  bool first = true;
  float lowest = 0, highest = 0;
  uint32_t highestCount = 0;
  for (int i = 0; i < kCellCount; ++i) {
    if (!cellBits_.test(static_cast<size_t>(i))) continue;
    const float s = score(CellPoint(origin, i), dungeon);
    // Only passing cells are written, so a score is meaningful just where CellPassed holds.
    cellScores_[static_cast<size_t>(i)] = s;
    if (first || s < lowest) lowest = s;
    // A new highest restarts the tie count: scores 3, 7, 7, 2 end with highest 7 and a count of 2.
    if (first || s > highest) {
      highest = s;
      highestCount = 1;
    } else if (s == highest) {
      ++highestCount;
    }
    first = false;
  }
  minScore_ = lowest;
  maxScore_ = highest;
  uint32_t pick = EmwRandom::Next() % highestCount + 1;
  for (int i = 0; i < kCellCount; ++i) {
    // Exact comparison works because highest is a copy of one of these stored scores.
    if (!cellBits_.test(static_cast<size_t>(i)) || cellScores_[static_cast<size_t>(i)] != highest) continue;
    if (--pick == 0) return CellPoint(origin, i);
  }
  return std::nullopt;
}

namespace DskSpaceFilters {

bool Sector::Test(float x, float y, DskDungeon* dungeon) {
  if (!dungeon) return false;
  const int32_t sector = dungeon->GetSpace().GetSectorIndex(x, y);
  return std::find(sectors.begin(), sectors.end(), sector) != sectors.end();
}

// Needs no dungeon, unlike the other filters that test the board.
bool Circle::Test(float x, float y, DskDungeon*) {
  const float dx = x - centreX, dy = y - centreY;
  return radius * radius >= dx * dx + dy * dy;
}

bool Range::Test(float x, float y, DskDungeon* dungeon) {
  if (!dungeon) return false;
  const int ring = dungeon->GetSpace().GetRangeRing(x, y);
  return std::find(rings.begin(), rings.end(), static_cast<uint8_t>(ring)) != rings.end();
}

bool FloorTest::Test(float x, float y, DskDungeon* dungeon) { return dungeon && dungeon->IsPointOnFloor(x, y); }

bool Collision::Test(float x, float y, DskDungeon* dungeon) {
  if (!dungeon) return false;
  if (dungeon->CircleHitsWall(radius, x, y)) return false;
  return !dungeon->FindBlockingObj(radius, x, y);
}

namespace {

// The enabled footprints of the board's objects, every column but the last and every row but the
// last, as the board has always been scanned.
void GatherFootprints(DskDungeon* dungeon, std::vector<EmwDeltoidShape>& shapes) {
  for (int cx = 0; cx + 1 < dungeon->GetGridWidth(); ++cx) {
    for (int cy = 0; cy + 1 < dungeon->GetGridHeight(); ++cy) {
      for (EmwDungObj* object = dungeon->GetCell(cx, cy)->objects; object; object = object->nextInCell) {
        EmwDeltoidShape shape;
        if (object->GetDeltoid(shape) && shape.enabled) shapes.push_back(shape);
      }
    }
  }
}

}  // namespace

void DeltoidCollision::BeginQuery(DskDungeon* dungeon) {
  shapes_.clear();
  // Tells a gathered but empty board from one not gathered at all, which Test would scan again.
  gathered_ = dungeon != nullptr;
  if (dungeon) GatherFootprints(dungeon, shapes_);
}

// Drops the footprints so that a later Test outside a query does not judge by old positions.
void DeltoidCollision::EndQuery() {
  gathered_ = false;
  shapes_.clear();
}

bool DeltoidCollision::Test(float x, float y, DskDungeon* dungeon) {
  if (!dungeon) return false;
  EmwDeltoidShape candidate;
  candidate.x = x;
  candidate.y = y;
  candidate.width = width;
  candidate.above = upperExtent;
  candidate.below = lowerExtent;
  candidate.offset = verticalOffset;
  candidate.enabled = 1;
  std::vector<EmwDeltoidShape> looked;
  // Outside a query each call scans the whole board.
  if (!gathered_) GatherFootprints(dungeon, looked);
  // Both choices are vectors of the same type, so the loop refers to the chosen one without
  // copying it.
  for (const EmwDeltoidShape& shape : gathered_ ? shapes_ : looked)
    if (candidate.Overlaps(shape)) return false;
  return true;
}

}  // namespace DskSpaceFilters
