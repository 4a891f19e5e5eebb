// The scene's sector grid: placement, removal and movement of board objects, wall edges and the
// floor test, the active window, pointer picking and the camera transforms.
#include <algorithm>
#include <cmath>
#include <functional>

#include "dungeon/scene/drop_collider_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/i_dung_populator.h"
#include "dungeon/scene/light_fade_obj.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"

namespace {

constexpr float kSector = EmwDungeonBase::kSectorSize;
using Board = EmwBoard;

int ClampInt(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// The distance between two segments: 0 when they cross, else the nearest end point to the other.
float SegmentDistance(float px, float py, float qx, float qy, float ax, float ay, float bx, float by) {
  // Solves P + t·D = A + s·E for the two segments; both t and s within 0 .. 1 mean that they
  // cross. With P (0,0), Q (2,0), A (1,-1), B (1,1), den is 4 and t and s are both 0.5, so the
  // distance is 0. A den near zero means parallel segments, which skip the division.
  float dx = qx - px, dy = qy - py, ex = bx - ax, ey = by - ay;
  float den = dx * ey - dy * ex;
  if (std::fabs(den) > 1e-12f) {
    float wx = ax - px, wy = ay - py;
    float t = (wx * ey - wy * ex) / den;
    float s = (wx * dy - wy * dx) / den;
    if (t >= 0 && t <= 1 && s >= 0 && s <= 1) return 0.0f;
  }
  // Two segments that don't cross are nearest at an end point of one of them, so four point tests
  // are enough. Parallel segments that overlap also come out as 0 here.
  float best = std::min({Board::PointSegmentDistanceSq(px, py, ax, ay, bx, by),
                         Board::PointSegmentDistanceSq(qx, qy, ax, ay, bx, by),
                         Board::PointSegmentDistanceSq(ax, ay, px, py, qx, qy),
                         Board::PointSegmentDistanceSq(bx, by, px, py, qx, qy)});
  return std::sqrt(best);
}

}  // namespace

// ---- grid storage ----

void EmwDungeonBase::AllocateGrid(uint16_t width, uint16_t height) {
  FreeGrid();
  EmwBoard::AllocateGrid(width, height);
  // -1 means that no window has been active yet: the next UpdateActiveCells then activates the
  // whole visible range instead of comparing it with a window of the former grid.
  activeX0_ = activeY0_ = activeX1_ = activeY1_ = -1;
}

// Gives back the one reference that InsertDungObj took for each object. Neither SetActive nor
// OnRemove is called on this path.
void EmwDungeonBase::FreeGrid() {
  for (auto& column : grid_) {
    for (EmwDungCell& cell : column) {
      for (EmwDungObj* object = cell.objects; object;) {
        // Read before Release, which may destroy the object. The links and sector are cleared
        // first, so that an object someone else still holds counts as outside the scene and can be
        // inserted again.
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

// Puts the object at the head of the sector's list and leaves its reference count alone. An object
// still linked elsewhere must go through UnlinkFromCell first.
void EmwDungeonBase::LinkIntoCell(EmwDungObj* object, int cx, int cy) {
  EmwDungCell& cell = Cell(cx, cy);
  object->cellX = static_cast<int16_t>(cx);
  object->cellY = static_cast<int16_t>(cy);
  object->prevInCell = nullptr;
  object->nextInCell = cell.objects;
  if (cell.objects) cell.objects->prevInCell = object;
  cell.objects = object;
}

// An object without a predecessor is the head of its list, so the cell itself has to be changed.
// cellX and cellY keep their old values: the caller must link the object again or set them to -1.
void EmwDungeonBase::UnlinkFromCell(EmwDungObj* object) {
  if (object->nextInCell) object->nextInCell->prevInCell = object->prevInCell;
  if (object->prevInCell)
    object->prevInCell->nextInCell = object->nextInCell;
  else
    Cell(object->cellX, object->cellY).objects = object->nextInCell;
  object->prevInCell = nullptr;
  object->nextInCell = nullptr;
}

// Checks the sector first and then that the list really leads to the object: its predecessor
// points to it, or the cell starts with it.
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

// Both ends are included, unlike the half-open sector ranges in MoveDungObj and FindBlockingObj.
bool EmwDungeonBase::InWindow(int cx, int cy, int x0, int x1, int y0, int y1) const {
  return cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1;
}

// ---- placement ----

bool EmwDungeonBase::InsertDungObj(EmwDungObj* object, bool test) {
  // On failure no reference is taken and the object is left as it was.
  if (!object || !HasGrid()) return false;
  // An object in a scene already would end up in two sector lists.
  if (object->cellX >= 0 || object->prevInCell || object->nextInCell) return false;
  if (test && !Admits(object->x, object->y, object->radius, object->flags)) return false;
  int cx, cy;
  PlacementSector(object->x, object->y, cx, cy);
  LinkIntoCell(object, cx, cy);
  // The scene's own reference, separate from the caller's. It is taken before SetActive and
  // OnInsert, so it already counts when they run.
  object->AddRef();
  if (IsCellActive(cx, cy)) object->SetActive(true, false);
  object->OnInsert(this);
  return true;
}

// Makes the object from its recipe at the first call only. If the insertion fails, the object
// stays in `built`, and a later call tries the same one again.
bool EmwDungeonBase::PlaceBuilt(EmwBuiltObject& built, bool test) {
  if (!built.object && built.recipe) {
    Vyr::StrongRef<EmwDungObj> made = built.recipe->Make(this);
    if (!made) return false;
    built.object = made.Get();
    // `made` drops its reference at the end of this block, so `built` needs one of its own.
    built.object->AddRef();
  }
  return InsertDungObj(built.object, test);
}

// Expects an object that PlaceBuilt has put on the board, as built.object is used without a null
// test. The populator hears of it before the object does.
void EmwDungeonBase::BuiltPlaced(EmwBuiltObject& built, EmwIDungPopulator* populator, int referencePoint) {
  if (populator) populator->OnObjectPlaced(this, built.object);
  built.object->OnPlaced(built.companion, this, referencePoint);
}

void EmwDungeonBase::MoveBuilt(EmwBuiltObject& built, float dx, float dy) { built.object->MoveBy(dx, dy, this); }

// FreeGrid releases each non-null entry of layer9Textures once, so every entry stored there needs
// a reference of its own.
void EmwDungeonBase::HoldSectorTexture(Vyr::Texture* texture) {
  if (texture) texture->AddRef();
}

void EmwDungeonBase::RemoveDungObj(EmwDungObj* object, float lightFadeTime) {
  if (!HasGrid() || !Holds(object)) return;
  // The fade object is built while the removed object still has its light, and takes over for
  // lightFadeTime.
  if (lightFadeTime > 0.001f && object->light) {
    auto* fade = new EmwLightFadeObj(lightFadeTime, object);
    if (!InsertDungObj(fade, false)) fade->Release();
  }
  // Has to come before the unlinking and the reset below, because it needs the object's sector.
  if (IsCellActive(object->cellX, object->cellY)) object->SetActive(false, false);
  UnlinkFromCell(object);
  object->cellX = -1;
  object->cellY = -1;
  object->OnRemove(this);
  // The extra reference is taken before the scene's own is dropped, so the count can't reach zero
  // in between and pointers gathered this frame stay usable. While the deferred list itself is
  // being released, nothing is added to it.
  if (!releasingDeferred_) {
    object->AddRef();
    deferredReleases_.push_back(object);
  }
  object->Release();
}

// Returns true when something was hit or a callback stopped the move, false for a free move and
// also when nothing was tried.
bool EmwDungeonBase::MoveDungObj(EmwDungObj* object, float dx, float dy) {
  // The limit is on the squared length, so a step shorter than about 0.032 is dropped, not saved
  // up: (0.03, 0) gives 0.0009. Written as a negated >= so that a NaN step is refused too.
  if (!(dx * dx + dy * dy >= 0.001f) || !Holds(object)) return false;
  // The callbacks below may remove the object from the scene; this reference keeps it valid until
  // the end.
  Vyr::StrongRef<EmwDungObj> held(object);
  const float px = object->x, py = object->y, r = object->radius;
  float moveX = dx, moveY = dy;
  bool collided = false;
  int hits = 0;

  if (object->HasFlags(EmwDungObj::FLAG_COLLIDES_WITH_WALLS | EmwDungObj::FLAG_BLOCKING)) {
    // The range covers the start and the end of the move, widened by the radius and 100 units. The
    // upper bounds are one past the last sector.
    const float reach = r + 100.0f;
    int wx0 = ClampInt(SectorIndex(std::min(px, px + dx) - reach), 0, gridWidth_ - 1);
    int wx1 = ClampInt(SectorIndex(std::max(px, px + dx) + reach) + 1, 0, gridWidth_);
    int wy0 = ClampInt(SectorIndex(std::min(py, py + dy) - reach), 0, gridHeight_ - 1);
    int wy1 = ClampInt(SectorIndex(std::max(py, py + dy) + reach) + 1, 0, gridHeight_);

    if (object->HasFlags(EmwDungObj::FLAG_COLLIDES_WITH_WALLS)) {
      const bool skipSpecial = object->HasFlags(EmwDungObj::FLAG_IGNORES_SPECIAL_EDGES);
      // Being pushed off one wall can drive the object into another, as in a corner, so the
      // corrected move is tested once more. `hits` restarts with each pass: after a clean second
      // pass the corrected move is carried out, after another hit it is not.
      for (int pass = 0; pass < 2; ++pass) {
        hits = 0;
        for (int cx = wx0; cx < wx1; ++cx) {
          for (int cy = wy0; cy < wy1; ++cy) {
            EmwDungCell& cell = Cell(cx, cy);
            size_t special = std::min<size_t>(cell.specialEdgeCount, cell.edges.size());
            // Special edges sit at the end of the list, so leaving them out only shortens the
            // loop. With 6 edges of which 2 are special, n is 4, and indices 4 and 5 are the
            // special ones.
            size_t n = cell.edges.size() - (skipSpecial ? special : 0);
            for (size_t i = 0; i < n && i < cell.edges.size(); ++i) {
              // A copy, because OnWallHit may change the list while the normal is still needed.
              // The size is read again each round for the same reason.
              const EmwWallEdge e = cell.edges[i];
              // Only walls whose normal points to the side where the object starts can stop it;
              // from behind they let it through.
              if (!((e.startX - px) * e.normalX + (e.startY - py) * e.normalY < 0)) continue;
              // d is the negated distance of the end position from the wall's line. With r 20, a
              // wall at x = 0 facing +x and a move from x = 50 to 10, d is -10, which is above
              // -20, so the end lies too close.
              float d = (e.startX - (px + moveX)) * e.normalX + (e.startY - (py + moveY)) * e.normalY;
              if (!(d > -r)) continue;
              // The line runs on beyond the wall's ends; this test limits the hit to the wall
              // itself and covers the whole path, so a fast object can't jump across it.
              if (!(SegmentDistance(px, py, px + moveX, py + moveY, e.startX, e.startY, e.endX, e.endY) < r)) continue;
              bool isSpecial = i + special >= cell.edges.size();
              if (object->OnWallHit(this, e.normalX, e.normalY, isSpecial) == 0) return true;
              // Moves the end out along the normal until it is r + 0.01 away: in the example above
              // 10.01 is added and the object ends at x = 20.01. The part of the move along the
              // wall is kept, so the object slides.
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
      // Objects are listed by the sector of their centre, so one more sector on each side is
      // searched for those that reach in.
      int ox0 = std::max(wx0 - 1, 0), ox1 = std::min(wx1 + 1, gridWidth_);
      int oy0 = std::max(wy0 - 1, 0), oy1 = std::min(wy1 + 1, gridHeight_);
      for (int cx = ox0; cx < ox1; ++cx) {
        for (int cy = oy0; cy < oy1; ++cy) {
          for (EmwDungObj* other = Cell(cx, cy).objects; other;) {
            Vyr::StrongRef<EmwDungObj> examined(other);
            // `examined` accounts for one reference itself, so a count of 2 means that someone
            // else holds the object as well.
            if (other->GetRefCount() >= 2 && other->HasFlags(EmwDungObj::FLAG_BLOCKING)) {
              float length = std::sqrt(moveX * moveX + moveY * moveY);
              if (length != 0) {
                float ux = moveX / length, uy = moveY / length;
                float wx = other->x - px, wy = other->y - py;
                // p is how far ahead the other centre lies along the move, q its squared distance
                // sideways. An object behind, with p not above 0, never blocks, so the mover can
                // walk away from an overlap.
                float p = wx * ux + wy * uy;
                float reachR = r + other->radius;
                float q = wx * wx + wy * wy - p * p;
                float h = reachR * reachR - q;
                if (p > 0 && q < reachR * reachR && h >= 0) {
                  // The distance travelled at first touch. With radii 10 and 20, p 50 and 18
                  // sideways, h is 900 - 324 = 576 and t is 50 - 24 = 26, so a move of 40 is cut
                  // to 26. If the two overlap already, t can be negative.
                  float t = p - std::sqrt(h);
                  if (t <= length) {
                    float keptX = moveX, keptY = moveY;
                    moveX = ux * t;
                    moveY = uy * t;
                    int c = object->OnObjCollision(other, this);
                    if (c == 1) other->OnObjCollision(object, this);
                    // -1 ignores the contact and restores the move, 0 ends the call without
                    // moving, 1 counts as a hit. The order of the sectors matters, since a
                    // shortened move is what the following objects are tested against.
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

  // A hit from the last wall pass or from an object leaves the position unchanged.
  if (hits > 0) return true;
  object->OffsetPos(moveX, moveY);
  // A callback may have taken the object out of the scene meanwhile.
  if (object->cellX >= 0) {
    int cx, cy;
    PlacementSector(object->x, object->y, cx, cy);
    if (cx != object->cellX || cy != object->cellY) {
      // The object only changes lists, so the scene's reference carries over. The sector must
      // follow the position, since collision, picking and updating all find objects through it.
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

bool EmwDungeonBase::FindBlockingObj(float radius, float px, float py) {
  if (!HasGrid()) return false;
  int x0, x1, y0, y1;
  // The 100 units allow for the radius of the other object, which is listed by its centre. The
  // asking object isn't left out: a blocking one already on the board can find itself.
  ReachWindow(px, py, radius + 100.0f, x0, x1, y0, y1);
  for (int cx = x0; cx < x1; ++cx) {
    for (int cy = y0; cy < y1; ++cy) {
      for (EmwDungObj* o = Cell(cx, cy).objects; o; o = o->nextInCell) {
        if (o->GetRefCount() <= 0 || !o->HasFlags(EmwDungObj::FLAG_BLOCKING)) continue;
        if (CirclesOverlap(radius, px, py, o->radius, o->x, o->y)) return true;
      }
    }
  }
  return false;
}

// ---- the active window ----

void EmwDungeonBase::GetVisibleCellRange(int& x0, int& x1, int& y0, int& y1) {
  // All four results are inclusive and lie within the grid.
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
  // The margin is added before the vertical scale is applied. With a view 800 high, Zoom() 2,
  // margin 300 and a scale of 2, hh is (200 + 300) * 2 = 1000.
  float hh = ((viewBottom - viewTop) * 0.5f / Zoom() + margin) * verticalScale;
  float camX = static_cast<float>(cameraX), camY = static_cast<float>(cameraY);
  x0 = ClampInt(SectorIndex(camX - hw - margin) - 3, 0, gridWidth_ - 1);
  x1 = ClampInt(SectorIndex(camX + hw + margin) + 3, 0, gridWidth_ - 1);
  y0 = ClampInt(SectorIndex(camY - hh) - 3, 0, gridHeight_ - 1);
  y1 = ClampInt(SectorIndex(camY + hh) + 3, 0, gridHeight_ - 1);
}

void EmwDungeonBase::SetActiveInCell(int cx, int cy, bool active) {
  for (EmwDungObj* object = Cell(cx, cy).objects; object;) {
    // Keeps the object valid through SetActive, so that its nextInCell can still be read
    // afterwards.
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
    // Walks the smallest range that holds both windows and touches only sectors that changed
    // sides. From columns 4 .. 10 to 6 .. 12, columns 4 and 5 are switched off, 11 and 12 on, and
    // 6 .. 10 are left alone.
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
  // Stored only now, because the comparison above needs the former window.
  activeX0_ = x0;
  activeX1_ = x1;
  activeY0_ = y0;
  activeY1_ = y1;

  // The list is fixed before the updates, so an object that moves to another sector isn't updated
  // twice or skipped, and one inserted meanwhile waits for the next call.
  gathered_.clear();
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx)
      for (EmwDungObj* object = Cell(cx, cy).objects; object; object = object->nextInCell) gathered_.push_back(object);
  OnCellWindow(1, x0, y0, x1, y1, dt);
  // Objects removed during the loop stay valid until the deferred releases at the end of the frame.
  for (size_t i = 0; i < gathered_.size(); ++i) {
    EmwDungObj* object = gathered_[i];
    // Removed by an earlier update in this loop.
    if (object->cellX < 0) continue;
    // The two flags are independent: one drops the game speed, the other replaces dt by
    // lastFrameStep. With dt 0.02 and speed 2, a plain object gets 0.04 and an unscaled one 0.02.
    float speed = object->HasFlags(EmwDungObj::FLAG_UNSCALED) ? 1.0f : gameSpeed;
    float step = object->HasFlags(EmwDungObj::FLAG_EFFECT_STEP) ? lastFrameStep : dt;
    object->UpdateObj(speed * step, this);
  }
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) Cell(cx, cy).lastUpdateTime = sceneTime;
}

// ---- pointer picking ----

EmwDungObj* EmwDungeonBase::GetHoveredObject() const { return hovered_.GetAs<EmwDungObj>(); }
// May differ from GetHoveredObject, which has to pass CanHighlight as well.
EmwDungObj* EmwDungeonBase::GetObjectUnderCursor() const { return underCursor_.GetAs<EmwDungObj>(); }

void EmwDungeonBase::UpdateHoveredObject() {
  Vyr::Root* root = Vyr::Root::Get();
  const Vyr::InputState& input = root->GetInputState();
  Vyr::Point2D<float> mouse = GetMouseWorldPos();
  // Cleared before the early returns, so no earlier result survives when the pointer is outside or
  // covered.
  hovered_.Reset();
  underCursor_.Reset();
  float sx = static_cast<float>(input.cursorX), sy = static_cast<float>(input.cursorY);
  if (!HasGrid() || !root->IsCursorOverWindow() || cinematic_ || pointerCovered_) return;
  if (sx < viewLeft || sx > viewRight || sy < viewTop || sy > viewBottom) return;

  int x0 = ClampInt(SectorIndex(mouse.x - 200.0f), 0, gridWidth_ - 1);
  int x1 = ClampInt(SectorIndex(mouse.x + 200.0f), 0, gridWidth_ - 1);
  int y0 = ClampInt(SectorIndex(mouse.y - 200.0f), 0, gridHeight_ - 1);
  // Reaches further down than up, because a tall object is listed at its foot while its picture
  // extends upward to the pointer.
  int y1 = ClampInt(SectorIndex(mouse.y + 600.0f), 0, gridHeight_ - 1);
  hoverCandidates_.clear();
  for (int cx = x0; cx <= x1; ++cx)
    for (int cy = y0; cy <= y1; ++cy)
      for (EmwDungObj* o = Cell(cx, cy).objects; o; o = o->nextInCell)
        if (o->HasFlags(EmwDungObj::FLAG_HOVERABLE) && o->HitTest(this, mouse.x, mouse.y, true, false))
          hoverCandidates_.push_back(o);
  if (hoverCandidates_.empty()) return;
  // A single candidate is accepted without the second hit test.
  if (hoverCandidates_.size() == 1) {
    EmwDungObj* only = hoverCandidates_.front();
    underCursor_ = only;
    if (CanHighlight(only)) hovered_ = only;
    return;
  }
  // Equal y falls back to the address, which gives the sort a strict order; std::less is defined
  // for unrelated pointers, where a plain < is not.
  std::sort(hoverCandidates_.begin(), hoverCandidates_.end(), [](EmwDungObj* a, EmwDungObj* b) {
    if (a->y != b->y) return a->y < b->y;
    return std::less<EmwDungObj*>()(a, b);
  });
  EmwDungObj* fallback = nullptr;
  // Goes from the largest y to the smallest, so objects further down the board come first.
  for (auto it = hoverCandidates_.rbegin(); it != hoverCandidates_.rend(); ++it) {
    EmwDungObj* o = *it;
    bool accepted = CanHighlight(o);
    // The first highlightable candidate, kept in case the second hit test accepts none.
    if (accepted && !fallback) fallback = o;
    if (!o->HitTest(this, mouse.x, mouse.y, false, true)) continue;
    if (accepted) {
      hovered_ = o;
      if (!underCursor_.IsAlive()) underCursor_ = o;
      // With this flag the search goes on, and a highlightable object behind may replace hovered_,
      // while underCursor_ stays with the first one.
      if (!o->HasFlags(EmwDungObj::FLAG_HOVER_PASSES_BEHIND)) break;
    } else if (!underCursor_.IsAlive()) {
      underCursor_ = o;
    }
  }
  // Also overwrites an underCursor_ found in the loop with the candidate of largest y. The
  // fallback may be null.
  if (!hovered_.IsAlive()) {
    hovered_ = fallback;
    underCursor_ = hoverCandidates_.back();
  }
}

// Searches the whole grid, since a collider's rectangle isn't tied to its sector. Borders count as
// inside, and the first match in row order wins.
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
  // With a view 1600 wide starting at 0 and Zoom() 2, hw is 400, and sx 1200 becomes 0.75 * 800 -
  // 400 = 200 to the right of the camera. The view must not be empty, as its size is a divisor.
  float hw = (viewRight - viewLeft) * 0.5f / Zoom();
  float hh = (viewBottom - viewTop) * 0.5f / Zoom() * verticalScale;
  float camX = static_cast<float>(cameraX), camY = static_cast<float>(cameraY);
  return {(sx - viewLeft) / (viewRight - viewLeft) * 2.0f * hw + camX - hw,
          (sy - viewTop) / (viewBottom - viewTop) * 2.0f * hh + camY - hh};
}

// The inverse of ScreenToWorld; the two must be changed together, or picking no longer matches
// what is drawn.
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
  // The order left, top, right, bottom runs round the outline, so neighbours in the array form its
  // edges; Overlaps and InsideKite depend on that.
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
    // The one-sided comparison counts a corner at exactly p.y for one side only and skips level
    // edges, so the division never sees a zero height.
    if ((a.y > p.y) != (b.y > p.y)) {
      float xAtY = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (xAtY > p.x) inside = !inside;
    }
  }
  return inside;
}
}  // namespace

bool EmwDeltoidShape::Overlaps(const EmwDeltoidShape& other) const {
  // Cheap rejection by the bounding boxes; boxes that merely touch go on to the exact tests.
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
      if (EmwBoard::SegmentsCross(a0.x, a0.y, a1.x, a1.y, b0.x, b0.y, b1.x, b1.y)) return true;
    }
  }
  // No edges cross when one shape lies wholly inside the other, so the corners are tested as well.
  for (int i = 0; i < 4; ++i)
    if (InsideKite(a, b[i]) || InsideKite(b, a[i])) return true;
  return false;
}
