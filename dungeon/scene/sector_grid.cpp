// The scene's sector grid: placement, removal and movement of board objects, wall edges and the
// floor test, the active window, pointer picking and the camera transforms.
#include <algorithm>
#include <cmath>
#include <functional>

#include "dungeon/objects/drop_collider_obj.h"
#include "dungeon/objects/light_objects.h"
#include "dungeon/scene/dungeon_scene.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"

namespace {

constexpr float kSector = EmwDungeonBase::kSectorSize;
constexpr float kTolerance = 0.001f;

// The sector index of a coordinate, truncated toward zero. The division and the bounds are taken in
// float, so that a NaN or huge coordinate (from a save or a script) never reaches an out-of-range
// integer conversion: NaN gives -1 (off the grid), huge values an index far outside it.
int SectorIndex(float coordinate) {
  float q = coordinate / kSector;
  if (std::isnan(q)) return -1;
  return static_cast<int>(std::clamp(q, -1.0e6f, 1.0e6f));
}

int ClampInt(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// Whether segment p -> q and segment a -> b cross; collinear segments count.
bool SegmentsCross(float px, float py, float qx, float qy, float ax, float ay, float bx, float by) {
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

float PointSegmentDistanceSq(float px, float py, float ax, float ay, float bx, float by) {
  float ex = bx - ax, ey = by - ay;
  float lengthSq = ex * ex + ey * ey;
  float t = lengthSq > 0 ? ((px - ax) * ex + (py - ay) * ey) / lengthSq : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  float cx = ax + ex * t - px, cy = ay + ey * t - py;
  return cx * cx + cy * cy;
}

// The distance between two segments: 0 when they cross, else the nearest end point to the other.
float SegmentDistance(float px, float py, float qx, float qy, float ax, float ay, float bx, float by) {
  float dx = qx - px, dy = qy - py, ex = bx - ax, ey = by - ay;
  float den = dx * ey - dy * ex;
  if (std::fabs(den) > 1e-12f) {
    float wx = ax - px, wy = ay - py;
    float t = (wx * ey - wy * ex) / den;
    float s = (wx * dy - wy * dx) / den;
    if (t >= 0 && t <= 1 && s >= 0 && s <= 1) return 0.0f;
  }
  float best = std::min({PointSegmentDistanceSq(px, py, ax, ay, bx, by), PointSegmentDistanceSq(qx, qy, ax, ay, bx, by),
                         PointSegmentDistanceSq(ax, ay, px, py, qx, qy), PointSegmentDistanceSq(bx, by, px, py, qx, qy)});
  return std::sqrt(best);
}

}  // namespace

// ---- grid storage ----

void EmwDungeonBase::AllocateGrid(uint16_t width, uint16_t height) {
  FreeGrid();
  gridWidth_ = width;
  gridHeight_ = height;
  grid_.assign(width, std::vector<EmwDungCell>(height));
  activeX0_ = activeY0_ = activeX1_ = activeY1_ = -1;
}

void EmwDungeonBase::FreeGrid() {
  for (auto& column : grid_) {
    for (EmwDungCell& cell : column) {
      for (EmwDungObj* object = cell.objects; object;) {
        EmwDungObj* next = object->nextInCell;
        object->nextInCell = nullptr;
        object->prevInCell = nullptr;
        object->cellX = -1;
        object->cellY = -1;
        object->Release();
        object = next;
      }
      cell.objects = nullptr;
      for (EmwPathMark* mark : cell.pathMarks) delete mark;
      cell.pathMarks.clear();
      for (auto& entry : cell.layer9Textures)
        if (entry.first) entry.first->Release();
    }
  }
  grid_.clear();
  gridWidth_ = gridHeight_ = 0;
}

EmwDungCell* EmwDungeonBase::GetCell(int cx, int cy) {
  if (cx < 0 || cy < 0 || cx >= gridWidth_ || cy >= gridHeight_) return nullptr;
  return &Cell(cx, cy);
}

void EmwDungeonBase::PlacementSector(float px, float py, int& cx, int& cy) const {
  cx = ClampInt(SectorIndex(px), 0, gridWidth_ - 1);
  cy = ClampInt(SectorIndex(py), 0, gridHeight_ - 1);
}

void EmwDungeonBase::LinkIntoCell(EmwDungObj* object, int cx, int cy) {
  EmwDungCell& cell = Cell(cx, cy);
  object->cellX = static_cast<int16_t>(cx);
  object->cellY = static_cast<int16_t>(cy);
  object->prevInCell = nullptr;
  object->nextInCell = cell.objects;
  if (cell.objects) cell.objects->prevInCell = object;
  cell.objects = object;
}

void EmwDungeonBase::UnlinkFromCell(EmwDungObj* object) {
  if (object->nextInCell) object->nextInCell->prevInCell = object->prevInCell;
  if (object->prevInCell)
    object->prevInCell->nextInCell = object->nextInCell;
  else
    Cell(object->cellX, object->cellY).objects = object->nextInCell;
  object->prevInCell = nullptr;
  object->nextInCell = nullptr;
}

bool EmwDungeonBase::Holds(EmwDungObj* object) {
  if (!object || object->cellX < 0 || object->cellX >= gridWidth_ || object->cellY < 0 ||
      object->cellY >= gridHeight_)
    return false;
  return object->prevInCell ? object->prevInCell->nextInCell == object
                            : Cell(object->cellX, object->cellY).objects == object;
}

bool EmwDungeonBase::IsCellActive(int cx, int cy) const {
  return activeX1_ >= 0 && InWindow(cx, cy, activeX0_, activeX1_, activeY0_, activeY1_);
}

bool EmwDungeonBase::InWindow(int cx, int cy, int x0, int x1, int y0, int y1) const {
  return cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1;
}

// ---- placement ----

bool EmwDungeonBase::InsertDungObj(EmwDungObj* object, bool test) {
  if (!object || !HasGrid()) return false;
  // An object in a scene already would end up in two sector lists.
  if (object->cellX >= 0 || object->prevInCell || object->nextInCell) return false;
  if (test) {
    if (!object->HasFlags(EmwDungObj::FLAG_NO_FLOOR_TEST) && !IsPointOnFloor(object->x, object->y)) return false;
    if (object->HasFlags(EmwDungObj::FLAG_COLLIDES_WITH_WALLS) && CircleHitsWall(object->radius, object->x, object->y))
      return false;
    if (object->HasFlags(EmwDungObj::FLAG_BLOCKING) && FindBlockingObj(object->radius, object->x, object->y))
      return false;
  }
  int cx, cy;
  PlacementSector(object->x, object->y, cx, cy);
  LinkIntoCell(object, cx, cy);
  object->AddRef();
  if (IsCellActive(cx, cy)) object->SetActive(true, false);
  object->OnInsert(this);
  return true;
}

void EmwDungeonBase::RemoveDungObj(EmwDungObj* object, float lightFadeTime) {
  if (!HasGrid() || !Holds(object)) return;
  if (lightFadeTime > 0.001f && object->light) {
    auto* fade = new EmwLightFadeObj(lightFadeTime, object);
    if (!InsertDungObj(fade, false)) fade->Release();
  }
  if (IsCellActive(object->cellX, object->cellY)) object->SetActive(false, false);
  UnlinkFromCell(object);
  object->cellX = -1;
  object->cellY = -1;
  object->OnRemove(this);
  if (!releasingDeferred_) {
    object->AddRef();
    deferredReleases_.push_back(object);
  }
  object->Release();
}

bool EmwDungeonBase::MoveDungObj(EmwDungObj* object, float dx, float dy) {
  if (!(dx * dx + dy * dy >= 0.001f) || !Holds(object)) return false;
  Vyr::StrongRef<EmwDungObj> held(object);
  const float px = object->x, py = object->y, r = object->radius;
  float moveX = dx, moveY = dy;
  bool collided = false;
  int hits = 0;

  if (object->HasFlags(EmwDungObj::FLAG_COLLIDES_WITH_WALLS | EmwDungObj::FLAG_BLOCKING)) {
    const float reach = r + 100.0f;
    int wx0 = ClampInt(SectorIndex(std::min(px, px + dx) - reach), 0, gridWidth_ - 1);
    int wx1 = ClampInt(SectorIndex(std::max(px, px + dx) + reach) + 1, 0, gridWidth_);
    int wy0 = ClampInt(SectorIndex(std::min(py, py + dy) - reach), 0, gridHeight_ - 1);
    int wy1 = ClampInt(SectorIndex(std::max(py, py + dy) + reach) + 1, 0, gridHeight_);

    if (object->HasFlags(EmwDungObj::FLAG_COLLIDES_WITH_WALLS)) {
      const bool skipSpecial = object->HasFlags(EmwDungObj::FLAG_IGNORES_SPECIAL_EDGES);
      for (int pass = 0; pass < 2; ++pass) {
        hits = 0;
        for (int cx = wx0; cx < wx1; ++cx) {
          for (int cy = wy0; cy < wy1; ++cy) {
            EmwDungCell& cell = Cell(cx, cy);
            size_t special = std::min<size_t>(cell.specialEdgeCount, cell.edges.size());
            size_t n = cell.edges.size() - (skipSpecial ? special : 0);
            for (size_t i = 0; i < n && i < cell.edges.size(); ++i) {
              const EmwWallEdge e = cell.edges[i];
              if (!((e.startX - px) * e.normalX + (e.startY - py) * e.normalY < 0)) continue;
              float d = (e.startX - (px + moveX)) * e.normalX + (e.startY - (py + moveY)) * e.normalY;
              if (!(d > -r)) continue;
              if (!(SegmentDistance(px, py, px + moveX, py + moveY, e.startX, e.startY, e.endX, e.endY) < r)) continue;
              bool isSpecial = i + special >= cell.edges.size();
              if (object->OnWallHit(this, e.normalX, e.normalY, isSpecial) == 0) return true;
              moveX += e.normalX * (r + d + 0.01f);
              moveY += e.normalY * (r + d + 0.01f);
              ++hits;
              collided = true;
            }
          }
        }
        if (hits == 0) break;
      }
    }

    if (object->HasFlags(EmwDungObj::FLAG_BLOCKING)) {
      int ox0 = std::max(wx0 - 1, 0), ox1 = std::min(wx1 + 1, gridWidth_);
      int oy0 = std::max(wy0 - 1, 0), oy1 = std::min(wy1 + 1, gridHeight_);
      for (int cx = ox0; cx < ox1; ++cx) {
        for (int cy = oy0; cy < oy1; ++cy) {
          for (EmwDungObj* other = Cell(cx, cy).objects; other;) {
            Vyr::StrongRef<EmwDungObj> examined(other);
            if (other->GetRefCount() >= 2 && other->HasFlags(EmwDungObj::FLAG_BLOCKING)) {
              float length = std::sqrt(moveX * moveX + moveY * moveY);
              if (length != 0) {
                float ux = moveX / length, uy = moveY / length;
                float wx = other->x - px, wy = other->y - py;
                float p = wx * ux + wy * uy;
                float reachR = r + other->radius;
                float q = wx * wx + wy * wy - p * p;
                float h = reachR * reachR - q;
                if (p > 0 && q < reachR * reachR && h >= 0) {
                  float t = p - std::sqrt(h);
                  if (t <= length) {
                    float keptX = moveX, keptY = moveY;
                    moveX = ux * t;
                    moveY = uy * t;
                    int c = object->OnObjCollision(other, this);
                    if (c == 1) other->OnObjCollision(object, this);
                    if (c == -1) {
                      moveX = keptX;
                      moveY = keptY;
                    } else if (c == 0) {
                      return true;
                    } else if (c == 1) {
                      ++hits;
                      collided = true;
                    }
                  }
                }
              }
            }
            other = other->nextInCell;
          }
        }
      }
    }
  }

  if (hits > 0) return true;
  object->OffsetPos(moveX, moveY);
  // A callback may have taken the object out of the scene meanwhile.
  if (object->cellX >= 0) {
    int cx, cy;
    PlacementSector(object->x, object->y, cx, cy);
    if (cx != object->cellX || cy != object->cellY) {
      UnlinkFromCell(object);
      LinkIntoCell(object, cx, cy);
      int x0, x1, y0, y1;
      GetVisibleCellRange(x0, x1, y0, y1);
      if (!InWindow(cx, cy, x0, x1, y0, y1)) object->SetActive(false, true);
    }
  }
  return collided;
}

// ---- floor and walls ----

bool EmwDungeonBase::IsPointOnFloor(float px, float py) {
  return IsPointOnFloorInCell(px, py, SectorIndex(px), SectorIndex(py));
}

bool EmwDungeonBase::IsPointOnFloorInCell(float px, float py, int cx, int cy) {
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

bool EmwDungeonBase::CircleHitsWall(float radius, float px, float py) {
  if (!HasGrid()) return false;
  int x0 = ClampInt(SectorIndex(px - radius), 0, gridWidth_ - 1);
  int x1 = ClampInt(SectorIndex(px + radius) + 1, 0, gridWidth_);
  int y0 = ClampInt(SectorIndex(py - radius), 0, gridHeight_ - 1);
  int y1 = ClampInt(SectorIndex(py + radius) + 1, 0, gridHeight_);
  for (int cx = x0; cx < x1; ++cx)
    for (int cy = y0; cy < y1; ++cy)
      for (const EmwWallEdge& e : Cell(cx, cy).edges)
        if (PointSegmentDistanceSq(px, py, e.startX, e.startY, e.endX, e.endY) < radius * radius) return true;
  return false;
}

bool EmwDungeonBase::FindBlockingObj(float radius, float px, float py) {
  if (!HasGrid()) return false;
  float reach = radius + 100.0f;
  int x0 = ClampInt(SectorIndex(px - reach), 0, gridWidth_ - 1);
  int x1 = ClampInt(SectorIndex(px + reach) + 1, 0, gridWidth_);
  int y0 = ClampInt(SectorIndex(py - reach), 0, gridHeight_ - 1);
  int y1 = ClampInt(SectorIndex(py + reach) + 1, 0, gridHeight_);
  for (int cx = x0; cx < x1; ++cx) {
    for (int cy = y0; cy < y1; ++cy) {
      for (EmwDungObj* o = Cell(cx, cy).objects; o; o = o->nextInCell) {
        if (o->GetRefCount() <= 0 || !o->HasFlags(EmwDungObj::FLAG_BLOCKING)) continue;
        float both = radius + o->radius;
        float ddx = o->x - px, ddy = o->y - py;
        if (both * both > ddx * ddx + ddy * ddy) return true;
      }
    }
  }
  return false;
}

void EmwDungeonBase::AddWallEdge(int cx, int cy, uint8_t kind, float x0, float y0, float x1, float y1) {
  if (!HasGrid()) return;
  if (cx < 0 || cy < 0) {
    // Split at the sector columns (or rows); every piece keeps the direction of the whole edge.
    const bool byColumns = cx < 0;
    float a0 = byColumns ? x0 : y0, b0 = byColumns ? y0 : x0;  // along the split axis, and across
    float a1 = byColumns ? x1 : y1, b1 = byColumns ? y1 : x1;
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
    if (first == last) {
      add(first, a0, b0, a1, b1);
      return;
    }
    auto across = [&](float a) { return b0 + (b1 - b0) * (a - a0) / (a1 - a0); };
    for (int i = first; i <= last; ++i) {
      float sa = i == first ? a0 : kSector * static_cast<float>(i);
      float ea = i == last ? a1 : kSector * static_cast<float>(i + 1);
      add(i, sa, i == first ? b0 : across(sa), ea, i == last ? b1 : across(ea));
    }
    return;
  }
  AddWallEdgeToCell(cx, cy, kind, x0, y0, x1, y1);
}

void EmwDungeonBase::AddWallEdgeToCell(int cx, int cy, uint8_t kind, float x0, float y0, float x1, float y1) {
  EmwDungCell* cell = GetCell(cx, cy);
  if (!cell || (x0 == x1 && y0 == y1)) return;
  float ex = x1 - x0, ey = y1 - y0;
  float length = std::sqrt(ex * ex + ey * ey);
  float nx = ey, ny = -ex;
  if (length != 0) {
    nx /= length;
    ny /= length;
  }
  cell->edges.push_back({x0, y0, x1, y1, nx, ny});
  if (kind == 4) ++cell->tempEdgeCount;
  if (kind == 3) ++cell->specialEdgeCount;
}

void EmwDungeonBase::RemoveTempWallColliders() {
  Vyr::Root::Log(Vyr::LOG_INFO, "EmwDungeon::RemoveTempWallColliders()");
  for (auto& column : grid_) {
    for (EmwDungCell& cell : column) {
      cell.floor = cell.savedFloor;
      cell.edges.resize(cell.edges.size() - std::min<size_t>(cell.tempEdgeCount, cell.edges.size()));
      cell.tempEdgeCount = 0;
    }
  }
}

void EmwDungeonBase::FixCellGeometryCenters() {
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

void EmwDungeonBase::FixCellGeomCenter(int cx, int cy) {
  EmwDungCell* cell = GetCell(cx, cy);
  if (!cell) return;
  float centreX = (static_cast<float>(cx) + 0.5f) * kSector;
  float centreY = (static_cast<float>(cy) + 0.5f) * kSector;
  int agree = 0, disagree = 0;
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      if ((i == 0 && j == 0) || !GetCell(cx + j, cy + i)) continue;
      float tx = centreX + 200.0f * static_cast<float>(j), ty = centreY + 200.0f * static_cast<float>(i);
      if (IsPointOnFloorInCell(tx, ty, cx, cy) == IsPointOnFloorInCell(tx, ty, cx + j, cy + i))
        ++agree;
      else
        ++disagree;
    }
  }
  if (agree < disagree) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "Fixing cell geom center(%d,%d) - %d vs %d", cx, cy, disagree, agree);
    cell->floor = cell->floor ? 0 : 1;
  }
}

// ---- the active window ----

void EmwDungeonBase::GetVisibleCellRange(int& x0, int& x1, int& y0, int& y1) {
  if (updateAllObjects_) {
    x0 = 0;
    x1 = gridWidth_ - 1;
    y0 = 0;
    y1 = gridHeight_ - 1;
    return;
  }
  float margin = 0;
  if (gridTimer > 0)
    margin = static_cast<float>(gridMargin);
  else
    gridMargin = 300;
  float hw = (viewRight - viewLeft) * 0.5f / Zoom();
  float hh = ((viewBottom - viewTop) * 0.5f / Zoom() + margin) * verticalScale;
  float camX = static_cast<float>(cameraX), camY = static_cast<float>(cameraY);
  x0 = ClampInt(SectorIndex(camX - hw - margin) - 3, 0, gridWidth_ - 1);
  x1 = ClampInt(SectorIndex(camX + hw + margin) + 3, 0, gridWidth_ - 1);
  y0 = ClampInt(SectorIndex(camY - hh) - 3, 0, gridHeight_ - 1);
  y1 = ClampInt(SectorIndex(camY + hh) + 3, 0, gridHeight_ - 1);
}

void EmwDungeonBase::SetActiveInCell(int cx, int cy, bool active) {
  for (EmwDungObj* object = Cell(cx, cy).objects; object;) {
    Vyr::StrongRef<EmwDungObj> held(object);
    object->SetActive(active, true);
    object = object->nextInCell;
  }
}

void EmwDungeonBase::UpdateActiveCells(float dt) {
  if (!HasGrid()) return;
  if (gridTimer <= 0) gridMargin = 300;
  int x0, x1, y0, y1;
  GetVisibleCellRange(x0, x1, y0, y1);
  if (activeX1_ < 0) {
    for (int cy = y0; cy <= y1; ++cy)
      for (int cx = x0; cx <= x1; ++cx) SetActiveInCell(cx, cy, true);
  } else {
    int ux0 = std::max(std::min(x0, activeX0_), 0), ux1 = std::max(x1, activeX1_);
    int uy0 = std::max(std::min(y0, activeY0_), 0), uy1 = std::max(y1, activeY1_);
    for (int cy = uy0; cy <= uy1; ++cy) {
      for (int cx = ux0; cx <= ux1; ++cx) {
        bool wasIn = InWindow(cx, cy, activeX0_, activeX1_, activeY0_, activeY1_);
        bool isIn = InWindow(cx, cy, x0, x1, y0, y1);
        if (wasIn != isIn && GetCell(cx, cy)) SetActiveInCell(cx, cy, isIn);
      }
    }
  }
  activeX0_ = x0;
  activeX1_ = x1;
  activeY0_ = y0;
  activeY1_ = y1;

  gathered_.clear();
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx)
      for (EmwDungObj* object = Cell(cx, cy).objects; object; object = object->nextInCell) gathered_.push_back(object);
  OnCellWindow(1, x0, y0, x1, y1, dt);
  // Objects removed during the loop stay valid until the deferred releases at the end of the frame.
  for (size_t i = 0; i < gathered_.size(); ++i) {
    EmwDungObj* object = gathered_[i];
    if (object->cellX < 0) continue;
    float speed = object->HasFlags(EmwDungObj::FLAG_UNSCALED) ? 1.0f : gameSpeed;
    float step = object->HasFlags(EmwDungObj::FLAG_EFFECT_STEP) ? lastFrameStep : dt;
    object->UpdateObj(speed * step, this);
  }
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) Cell(cx, cy).lastUpdateTime = sceneTime;
}

// ---- pointer picking ----

EmwDungObj* EmwDungeonBase::GetHoveredObject() const { return hovered_.GetAs<EmwDungObj>(); }
EmwDungObj* EmwDungeonBase::GetObjectUnderCursor() const { return underCursor_.GetAs<EmwDungObj>(); }

void EmwDungeonBase::UpdateHoveredObject() {
  Vyr::Root* root = Vyr::Root::Get();
  const Vyr::InputState& input = root->GetInputState();
  Vyr::Point2D<float> mouse = GetMouseWorldPos();
  hovered_.Reset();
  underCursor_.Reset();
  float sx = static_cast<float>(input.cursorX), sy = static_cast<float>(input.cursorY);
  if (!HasGrid() || !root->IsCursorOverWindow() || cinematic_) return;
  if (sx < viewLeft || sx > viewRight || sy < viewTop || sy > viewBottom) return;

  int x0 = ClampInt(SectorIndex(mouse.x - 200.0f), 0, gridWidth_ - 1);
  int x1 = ClampInt(SectorIndex(mouse.x + 200.0f), 0, gridWidth_ - 1);
  int y0 = ClampInt(SectorIndex(mouse.y - 200.0f), 0, gridHeight_ - 1);
  int y1 = ClampInt(SectorIndex(mouse.y + 600.0f), 0, gridHeight_ - 1);
  hoverCandidates_.clear();
  for (int cx = x0; cx <= x1; ++cx)
    for (int cy = y0; cy <= y1; ++cy)
      for (EmwDungObj* o = Cell(cx, cy).objects; o; o = o->nextInCell)
        if (o->HasFlags(EmwDungObj::FLAG_HOVERABLE) && o->HitTest(this, mouse.x, mouse.y, true, false))
          hoverCandidates_.push_back(o);
  if (hoverCandidates_.empty()) return;
  if (hoverCandidates_.size() == 1) {
    EmwDungObj* only = hoverCandidates_.front();
    underCursor_ = only;
    if (CanHighlight(only)) hovered_ = only;
    return;
  }
  std::sort(hoverCandidates_.begin(), hoverCandidates_.end(), [](EmwDungObj* a, EmwDungObj* b) {
    if (a->y != b->y) return a->y < b->y;
    return std::less<EmwDungObj*>()(a, b);
  });
  EmwDungObj* fallback = nullptr;
  for (auto it = hoverCandidates_.rbegin(); it != hoverCandidates_.rend(); ++it) {
    EmwDungObj* o = *it;
    bool accepted = CanHighlight(o);
    if (accepted && !fallback) fallback = o;
    if (!o->HitTest(this, mouse.x, mouse.y, false, true)) continue;
    if (accepted) {
      hovered_ = o;
      if (!underCursor_.IsAlive()) underCursor_ = o;
      if (!o->HasFlags(EmwDungObj::FLAG_HOVER_PASSES_BEHIND)) break;
    } else if (!underCursor_.IsAlive()) {
      underCursor_ = o;
    }
  }
  if (!hovered_.IsAlive()) {
    hovered_ = fallback;
    underCursor_ = hoverCandidates_.back();
  }
}

EmwDropColliderObj* EmwDungeonBase::FindDropColliderAt(float px, float py) {
  for (int cy = 0; cy < gridHeight_; ++cy) {
    for (int cx = 0; cx < gridWidth_; ++cx) {
      for (EmwDungObj* o = Cell(cx, cy).objects; o; o = o->nextInCell) {
        auto* collider = Vyr::Cast<EmwDropColliderObj>(o);
        if (!collider) continue;
        float left, top, right, bottom;
        collider->GetRect(left, top, right, bottom);
        if (px >= left && px <= right && py >= top && py <= bottom) return collider;
      }
    }
  }
  return nullptr;
}

// ---- camera transforms ----

Vyr::Point2D<float> EmwDungeonBase::ScreenToWorld(float sx, float sy) const {
  float hw = (viewRight - viewLeft) * 0.5f / Zoom();
  float hh = (viewBottom - viewTop) * 0.5f / Zoom() * verticalScale;
  float camX = static_cast<float>(cameraX), camY = static_cast<float>(cameraY);
  return {(sx - viewLeft) / (viewRight - viewLeft) * 2.0f * hw + camX - hw,
          (sy - viewTop) / (viewBottom - viewTop) * 2.0f * hh + camY - hh};
}

Vyr::Point2D<float> EmwDungeonBase::WorldToScreen(float wx, float wy) const {
  float hw = (viewRight - viewLeft) * 0.5f / Zoom();
  float hh = (viewBottom - viewTop) * 0.5f / Zoom() * verticalScale;
  float camX = static_cast<float>(cameraX), camY = static_cast<float>(cameraY);
  return {(wx - (camX - hw)) * (viewRight - viewLeft) / (2.0f * hw) + viewLeft,
          (wy - (camY - hh)) * (viewBottom - viewTop) / (2.0f * hh) + viewTop};
}

Vyr::Point2D<float> EmwDungeonBase::GetMouseWorldPos() {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  return ScreenToWorld(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY));
}

// ---- footprints ----

void EmwDeltoidShape::GetCorners(Vyr::Point2D<float> (&corners)[4]) const {
  corners[0] = {x - width / 2, y + offset};
  corners[1] = {x, y + offset - above};
  corners[2] = {x + width / 2, y + offset};
  corners[3] = {x, y + offset + below};
}

namespace {
// Even-odd rule with a ray toward +x.
bool InsideKite(const Vyr::Point2D<float> (&k)[4], Vyr::Point2D<float> p) {
  bool inside = false;
  for (int i = 0; i < 4; ++i) {
    const Vyr::Point2D<float>& a = k[i];
    const Vyr::Point2D<float>& b = k[(i + 1) % 4];
    if ((a.y > p.y) != (b.y > p.y)) {
      float xAtY = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (xAtY > p.x) inside = !inside;
    }
  }
  return inside;
}
}  // namespace

bool EmwDeltoidShape::Overlaps(const EmwDeltoidShape& other) const {
  if (x + width / 2 < other.x - other.width / 2 || other.x + other.width / 2 < x - width / 2) return false;
  if (y + offset + below < other.y + other.offset - other.above ||
      other.y + other.offset + other.below < y + offset - above)
    return false;
  Vyr::Point2D<float> a[4], b[4];
  GetCorners(a);
  other.GetCorners(b);
  for (int i = 0; i < 4; ++i) {
    const auto& a0 = a[i];
    const auto& a1 = a[(i + 1) % 4];
    for (int j = 0; j < 4; ++j) {
      const auto& b0 = b[j];
      const auto& b1 = b[(j + 1) % 4];
      if (SegmentsCross(a0.x, a0.y, a1.x, a1.y, b0.x, b0.y, b1.x, b1.y)) return true;
    }
  }
  for (int i = 0; i < 4; ++i)
    if (InsideKite(a, b[i]) || InsideKite(b, a[i])) return true;
  return false;
}
