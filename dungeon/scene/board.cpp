// The board's sector grid and its geometry: storage, the floor and wall tests, wall edges, the
// clean-up of a built grid, the path segments, and the layout generator's base questions.
#include "dungeon/scene/board.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/shared_random.h"
#include "engine/core/log_fail.h"
#include "engine/storage/root.h"

namespace {

constexpr float kSector = EmwBoard::kSectorSize;
constexpr float kTolerance = 0.001f;

int ClampInt(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

// Builds a fresh object and replays the recorded moves in order. A recipe without a maker gives a
// null reference.
Vyr::StrongRef<EmwDungObj> EmwObjectRecipe::Make(EmwDungeonBase* scene) const {
  Vyr::StrongRef<EmwDungObj> object = make ? make() : Vyr::StrongRef<EmwDungObj>();
  if (object)
    for (const Vyr::Point2D<float>& move : moves) object->MoveBy(move.x, move.y, scene);
  return object;
}

// The live object's class wins over the recipe's; with neither, the name is empty and not null.
const char* EmwBuiltObject::ClassName() const {
  const Vyr::Class* cls = object ? object->GetClass() : (recipe ? recipe->cls : nullptr);
  return cls ? cls->GetName().c_str() : "";
}

EmwBoard::~EmwBoard() = default;

// The division and the bounds are taken in float, so that a NaN or huge coordinate (from a save or a
// script) never reaches an out-of-range integer conversion.
int EmwBoard::SectorIndex(float coordinate) {
  float q = coordinate / kSector;
  if (std::isnan(q)) return -1;
  // The cast truncates towards zero, so a coordinate less than one sector below 0 still gives
  // index 0. The clamp keeps the value within what an int can hold.
  return static_cast<int>(std::clamp(q, -1.0e6f, 1.0e6f));
}

// Solves for s along a-b and t along p-q; both ends count, so touching is crossing. For p (0,0), q
// (10,0), a (5,-5), b (5,5), den is -100 and m1 and m2 are -50, so s and t are 0.5.
bool EmwBoard::SegmentsCross(float px, float py, float qx, float qy, float ax, float ay, float bx, float by) {
  float dx = qx - px, dy = qy - py;
  float ex = bx - ax, ey = by - ay;
  float wx = ax - px, wy = ay - py;
  float den = ex * dy - ey * dx;
  float m1 = wy * dx - wx * dy;
  float m2 = wy * ex - wx * ey;
  if (std::fabs(den) < kTolerance) return std::fabs(m1) < kTolerance && std::fabs(m2) < kTolerance;
  float s = m1 / den, t = m2 / den;
  return s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

// Projects the point on the line and clamps to the segment, so past an end the distance is to that
// end. A segment without length is treated as its start point. The result is squared to spare
// callers a root.
float EmwBoard::PointSegmentDistanceSq(float px, float py, float ax, float ay, float bx, float by) {
  float ex = bx - ax, ey = by - ay;
  float lengthSq = ex * ex + ey * ey;
  float t = lengthSq > 0 ? ((px - ax) * ex + (py - ay) * ey) / lengthSq : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  float cx = ax + ex * t - px, cy = ay + ey * t - py;
  return cx * cx + cy * cy;
}

// ---- grid storage ----

void EmwBoard::AllocateGrid(uint16_t width, uint16_t height) {
  gridWidth_ = width;
  gridHeight_ = height;
  // Indexed by column first, then row. Assigning replaces all cells, so floors and edges of an
  // earlier grid are gone.
  grid_.assign(width, std::vector<EmwDungCell>(height));
}

EmwDungCell* EmwBoard::GetCell(int cx, int cy) {
  if (cx < 0 || cy < 0 || cx >= gridWidth_ || cy >= gridHeight_) return nullptr;
  return &Cell(cx, cy);
}

// Pulls a point off the board to the nearest border sector. It needs a grid: with a width or
// height of 0 the upper bound would be -1.
void EmwBoard::PlacementSector(float px, float py, int& cx, int& cy) const {
  cx = ClampInt(SectorIndex(px), 0, gridWidth_ - 1);
  cy = ClampInt(SectorIndex(py), 0, gridHeight_ - 1);
}

// The range is half-open: x1 and y1 are one past the last sector. Reaching from column 3 to column
// 4 gives 3 and 5. A reach ending at index -1 or lower gives an empty range, while one beyond the
// far side still covers the last column or row.
void EmwBoard::ReachWindow(float px, float py, float reach, int& x0, int& x1, int& y0, int& y1) const {
  x0 = ClampInt(SectorIndex(px - reach), 0, gridWidth_ - 1);
  x1 = ClampInt(SectorIndex(px + reach) + 1, 0, gridWidth_);
  y0 = ClampInt(SectorIndex(py - reach), 0, gridHeight_ - 1);
  y1 = ClampInt(SectorIndex(py + reach) + 1, 0, gridHeight_);
}

void EmwBoard::TakeBoard(EmwBoard& from) {
  grid_ = std::move(from.grid_);
  // The source's size goes to 0 together with its cells, so its GetCell then returns null instead
  // of indexing an emptied grid.
  gridWidth_ = std::exchange(from.gridWidth_, 0);
  gridHeight_ = std::exchange(from.gridHeight_, 0);
  from.grid_.clear();
  generationOptions = from.generationOptions;
  placedTiles = std::move(from.placedTiles);
  pathNodes = std::move(from.pathNodes);
  referencePoints = std::move(from.referencePoints);
  verticalScale = from.verticalScale;
}

// ---- placement ----

bool EmwBoard::Admits(float x, float y, float radius, uint32_t flags) {
  // The floor test is on unless its flag turns it off; the wall and blocking tests are off unless
  // their flags ask for them.
  if (!(flags & EmwDungObj::FLAG_NO_FLOOR_TEST) && !IsPointOnFloor(x, y)) return false;
  if ((flags & EmwDungObj::FLAG_COLLIDES_WITH_WALLS) && CircleHitsWall(radius, x, y)) return false;
  if ((flags & EmwDungObj::FLAG_BLOCKING) && FindBlockingObj(radius, x, y)) return false;
  return true;
}

// ---- floor and walls ----

bool EmwBoard::IsPointOnFloor(float px, float py) {
  return IsPointOnFloorInCell(px, py, SectorIndex(px), SectorIndex(py));
}

// Even-odd test along the line from the point to the sector's centre, where cell->floor holds.
// With floor set, one edge crossed means off the floor and two mean on it. The point may lie
// outside the sector, but just this sector's edges are counted, which FixCellGeomCenter relies on.
bool EmwBoard::IsPointOnFloorInCell(float px, float py, int cx, int cy) {
  EmwDungCell* cell = GetCell(cx, cy);
  if (!cell) return false;
  if (cell->edges.empty()) return cell->floor != 0;
  float centreX = (static_cast<float>(cx) + 0.5f) * kSector;
  float centreY = (static_cast<float>(cy) + 0.5f) * kSector;
  int crossings = 0;
  for (const EmwWallEdge& e : cell->edges)
    if (SegmentsCross(px, py, centreX, centreY, e.startX, e.startY, e.endX, e.endY)) ++crossings;
  bool floor = cell->floor != 0;
  return (crossings % 2 == 0) ? floor : !floor;
}

bool EmwBoard::CircleHitsWall(float radius, float px, float py) {
  if (!HasGrid()) return false;
  int x0, x1, y0, y1;
  ReachWindow(px, py, radius, x0, x1, y0, y1);
  for (int cx = x0; cx < x1; ++cx)
    for (int cy = y0; cy < y1; ++cy)
      for (const EmwWallEdge& e : Cell(cx, cy).edges)
        if (PointSegmentDistanceSq(px, py, e.startX, e.startY, e.endX, e.endY) < radius * radius) return true;
  return false;
}

// A negative cx asks for a split over the columns and a negative cy for one over the rows. With
// both negative, the column pieces come back here with cy still negative and are then split by
// rows.
void EmwBoard::AddWallEdge(int cx, int cy, uint8_t kind, float x0, float y0, float x1, float y1) {
  if (!HasGrid()) return;
  if (cx < 0 || cy < 0) {
    // Split at the sector columns (or rows); every piece keeps the direction of the whole edge.
    const bool byColumns = cx < 0;
    float a0 = byColumns ? x0 : y0, b0 = byColumns ? y0 : x0;  // along the split axis, and across
    float a1 = byColumns ? x1 : y1, b1 = byColumns ? y1 : x1;
    // The walk below needs ascending order; add swaps each piece back, because the edge's normal
    // depends on its direction.
    const bool swapped = a0 > a1;
    if (swapped) {
      std::swap(a0, a1);
      std::swap(b0, b1);
    }
    int count = byColumns ? gridWidth_ : gridHeight_;
    int first = ClampInt(SectorIndex(a0), 0, count - 1);
    int last = ClampInt(SectorIndex(a1), 0, count - 1);
    auto add = [&](int index, float sa, float sb, float ea, float eb) {
      if (swapped) {
        std::swap(sa, ea);
        std::swap(sb, eb);
      }
      if (byColumns)
        AddWallEdge(index, cy, kind, sa, sb, ea, eb);
      else
        AddWallEdge(cx, index, kind, sb, sa, eb, ea);
    };
    // Also catches an edge with no extent along the split axis, for which across would divide by
    // zero.
    if (first == last) {
      add(first, a0, b0, a1, b1);
      return;
    }
    auto across = [&](float a) { return b0 + (b1 - b0) * (a - a0) / (a1 - a0); };
    // The end pieces keep the edge's own end points, so parts beyond the grid go to the first or
    // last sector. An edge from 0.5 to 2.5 sectors, going from 0 to 200 across, is cut at 50 and
    // 150 into three pieces.
    for (int i = first; i <= last; ++i) {
      float sa = i == first ? a0 : kSector * static_cast<float>(i);
      float ea = i == last ? a1 : kSector * static_cast<float>(i + 1);
      add(i, sa, i == first ? b0 : across(sa), ea, i == last ? b1 : across(ea));
    }
    return;
  }
  AddWallEdgeToCell(cx, cy, kind, x0, y0, x1, y1);
}

void EmwBoard::AddWallEdgeToCell(int cx, int cy, uint8_t kind, float x0, float y0, float x1, float y1) {
  EmwDungCell* cell = GetCell(cx, cy);
  if (!cell || (x0 == x1 && y0 == y1)) return;
  float ex = x1 - x0, ey = y1 - y0;
  float length = std::sqrt(ex * ex + ey * ey);
  // The edge turned by a quarter: from (0,0) to (10,0) the normal is (0,-1), and reversing the
  // edge flips it.
  float nx = ey, ny = -ex;
  if (length != 0) {
    nx /= length;
    ny /= length;
  }
  cell->edges.push_back({x0, y0, x1, y1, nx, ny});
  // RemoveTempWallColliders cuts this many edges off the end of the list, so edges of kind 4 have
  // to be added after the lasting ones.
  if (kind == 4) ++cell->tempEdgeCount;
  if (kind == 3) ++cell->specialEdgeCount;
}

void EmwBoard::RemoveTempWallColliders() {
  Vyr::Log(Vyr::LOG_INFO, "EmwDungeon::RemoveTempWallColliders()");
  for (auto& column : grid_) {
    for (EmwDungCell& cell : column) {
      // The floor goes back to its saved value along with the edges, since the parity test needs
      // both to match.
      cell.floor = cell.savedFloor;
      cell.edges.resize(cell.edges.size() - std::min<size_t>(cell.tempEdgeCount, cell.edges.size()));
      cell.tempEdgeCount = 0;
    }
  }
}

// The order matters, as a flipped sector changes the votes of those visited later: the inner
// sectors, which have all eight neighbours, go first, then the borders, then the corners with the
// fewest.
void EmwBoard::FixCellGeometryCenters() {
  const int w = gridWidth_, h = gridHeight_;
  if (h > 2)
    for (int cy = 1; cy <= h - 2; ++cy)
      for (int cx = 1; cx <= w - 2; ++cx) FixCellGeomCenter(cx, cy);
  auto isCorner = [&](int cx, int cy) { return (cx == 0 || cx == w - 1) && (cy == 0 || cy == h - 1); };
  for (int cy = 0; cy < h; ++cy)
    for (int cx = 0; cx < w; ++cx)
      if ((cx == 0 || cy == 0 || cx == w - 1 || cy == h - 1) && !isCorner(cx, cy)) FixCellGeomCenter(cx, cy);
  if (w > 0 && h > 0) {
    FixCellGeomCenter(0, 0);
    FixCellGeomCenter(w - 1, 0);
    FixCellGeomCenter(0, h - 1);
    FixCellGeomCenter(w - 1, h - 1);
  }
}

void EmwBoard::FixCellGeomCenter(int cx, int cy) {
  EmwDungCell* cell = GetCell(cx, cy);
  if (!cell) return;
  float centreX = (static_cast<float>(cx) + 0.5f) * kSector;
  float centreY = (static_cast<float>(cy) + 0.5f) * kSector;
  int agree = 0, disagree = 0;
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      if ((i == 0 && j == 0) || !GetCell(cx + j, cy + i)) continue;
      // The same point is judged once from this sector and once from the neighbour, each with its
      // own centre and edges; correct centres should agree.
      float tx = centreX + 200.0f * static_cast<float>(j), ty = centreY + 200.0f * static_cast<float>(i);
      if (IsPointOnFloorInCell(tx, ty, cx, cy) == IsPointOnFloorInCell(tx, ty, cx + j, cy + i))
        ++agree;
      else
        ++disagree;
    }
  }
  // Flipping the floor value inverts all of this sector's answers, so 3 against 5 becomes 5
  // against 3. A tie changes nothing.
  if (agree < disagree) {
    Vyr::Log(Vyr::LOG_WARNING, "Fixing cell geom center(%d,%d) - %d vs %d", cx, cy, disagree, agree);
    cell->floor = cell->floor ? 0 : 1;
  }
}

// ---- the path network ----

void EmwBoard::AddPathSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int a = -1, b = -1;
  for (size_t i = 0; i < pathNodes.size() && (a < 0 || b < 0); ++i) {
    const EmwPathNode& node = pathNodes[i];
    if (a < 0 && node.x == x1 && node.y == y1)
      a = static_cast<int>(i);
    else if (b < 0 && node.x == x2 && node.y == y2)
      b = static_cast<int>(i);
  }
  // Links name nodes by 16-bit indices: a segment needing a node past them is left out.
  size_t needed = pathNodes.size() + (a < 0 ? 1 : 0) + (b < 0 ? 1 : 0);
  // Checked before either node is added, so a refused segment leaves the network unchanged.
  if (needed > EmwPathNode::kMaxNodes) {
    return Vyr::Fail<void>("EmwBoard::AddPathSegment -> more than %d path nodes",
                           static_cast<int>(EmwPathNode::kMaxNodes));
  }
  if (a < 0) {
    a = static_cast<int>(pathNodes.size());
    pathNodes.push_back(EmwPathNode{x1, y1, -1, 0, {}});
  }
  if (b < 0) {
    b = static_cast<int>(pathNodes.size());
    pathNodes.push_back(EmwPathNode{x2, y2, -1, 0, {}});
  }
  // A segment is stored as two links, one from each end, so it can be walked both ways.
  EmwPathLink toB;
  toB.target = static_cast<uint16_t>(b);
  pathNodes[a].links.push_back(toB);
  EmwPathLink toA;
  toA.target = static_cast<uint16_t>(a);
  pathNodes[b].links.push_back(toA);
}

// ---- building ----

void EmwBoard::CollectFunctionItems(std::vector<EmwFunctionItem>& items, Vyr::RandomEngine& random) {
  const EmwGenerationOptions& o = generationOptions;
  const float requested = o.pathLength;
  // A draw of 0.5 puts the end at 0.7 of the path length, and the items below at 0.5 of it.
  items.push_back({o.endFunction, requested * static_cast<float>(0.5 + 0.4 * EmwRandom::Uniform(random))});
  const std::pair<uint8_t, uint8_t> counts[] = {{5, o.sarcophagusCount}, {8, o.function8Count},
                                                {6, o.bookcaseCount},    {7, o.shrineCount},
                                                {11, o.function11Count}, {12, o.function12Count},
                                                {13, o.function13Count}, {14, o.function14Count}};
  for (const auto& [function, count] : counts)
    for (int i = 0; i < count; ++i)
      items.push_back({function, requested * static_cast<float>(0.2 + 0.6 * EmwRandom::Uniform(random))});
}
