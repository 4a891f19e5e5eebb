// The geometric queries a hierarchy answers for one of its instances as it is currently drawn.
#include <cmath>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_element_sprite.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/anim/hier_polygon.h"
#include "engine/anim/hier_renderer.h"
#include "engine/render/texture.h"

namespace Vyr {

namespace {
// The filters of the query records: visible main-pass sprites (in turned mode, visible main-pass
// sprite parts).
HierRecordFilter QueryFilter(const HierHierarchyInstance* instance) {
  HierRecordFilter filter;
  filter.pass = 1;
  filter.visible = true;
  filter.spriteElements = true;
  filter.spriteParts = instance->IsTurned();
  return filter;
}

// Fills the shared QueryList() and then applies the movers with a time step of 0. The movers work
// on the records just built, so the two calls can't be swapped. The list is shared: the next query
// overwrites it, so read the records before starting another one.
void BuildQueryRecords(HierHierarchyInstance* instance, const HierRecordFilter& filter, float x, float y) {
  HierDrawList& list = HierHierarchy::QueryList();
  instance->BuildRecords(list, x, y, Color(0xFFFFFFFFu), filter);
  instance->ApplyMovers(0.0f, list);
}

// The sprite element and its sprite for a record, or null when the texture's table has no such id.
const HierElementSprite* SpriteOf(const HierDrawRecord& record, const Texture* texture, const SpriteRecord** out) {
  const auto* sprite = record.element ? Cast<HierElementSprite>(record.element->element) : nullptr;
  // On a null result `out` is left unwritten, so a caller may read the sprite record only after
  // checking the returned pointer.
  if (!sprite || !texture || sprite->SpriteID < 0 || static_cast<uint32_t>(sprite->SpriteID) >= texture->GetSpriteCount())
    return nullptr;
  *out = &texture->GetSprite(static_cast<uint32_t>(sprite->SpriteID));
  return sprite;
}
}  // namespace

HierPolyGroup* HierHierarchy::FindPolyGroup(const char* name) const {
  if (!name) return nullptr;
  // When several groups share the name, the first one in the order of PolyGroups() wins.
  for (HierPolyGroup* group : PolyGroups())
    if (group->GetName() == name) return group;
  return nullptr;
}

void HierHierarchy::GetBoundingRect(HierRect& out, HierHierarchyInstance* instance, float x, float y) {
  // Reset before the null check, so a null instance, or one without drawn sprites, yields the
  // default rectangle and not the caller's old values.
  out = HierRect{};
  if (!instance) return;
  BuildQueryRecords(instance, QueryFilter(instance), x, y);
  // Marks the shared list as belonging to no instance, so that a later HitTestSprites builds its
  // own records.
  LastQueried() = nullptr;
  for (const HierDrawRecord& record : QueryList()) {
    const SpriteRecord* r = nullptr;
    const HierElementSprite* sprite = SpriteOf(record, texture, &r);
    if (!sprite) continue;
    // (x0, y0) is where the sprite's hot spot lands; the corners are measured from it. With x0 =
    // 100, width 40, hot spot 10, scale 2 and no rotation, the left edge is 100 + (0 - 10) * 2 =
    // 80 and the right edge 100 + (40 - 10) * 2 = 160.
    const float x0 = instance->x + record.x - static_cast<float>(sprite->HotSpotOffset.x) + static_cast<float>(sprite->Offset.x);
    const float y0 = instance->y + record.y - static_cast<float>(sprite->HotSpotOffset.y) + static_cast<float>(sprite->Offset.y);
    const float sx = sprite->Scale.x * record.scale_x, sy = sprite->Scale.y * record.scale_y;
    const float w = static_cast<float>(r->width), h = static_cast<float>(r->height);
    const float hx = static_cast<float>(r->hotX), hy = static_cast<float>(r->hotY);
    // A zero area counts as no rectangle yet, and the rectangle restarts at this sprite's hot
    // spot. Without this the default rectangle's own coordinates would be merged into the result.
    if ((out.right - out.left) * (out.bottom - out.top) == 0.0f) out = HierRect{x0, y0, x0, y0};
    const float a = record.rotation;
    const float c = a == 0.0f ? 1.0f : std::cos(a), s = a == 0.0f ? 0.0f : std::sin(a);
    const float corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    for (const auto& corner : corners) {
      const float dx = (corner[0] - hx) * sx, dy = (corner[1] - hy) * sy;
      const float cx = a == 0.0f ? x0 + dx : x0 + dx * c - dy * s;
      const float cy = a == 0.0f ? y0 + dy : y0 + dx * s + dy * c;
      out.left = std::min(out.left, cx);
      out.top = std::min(out.top, cy);
      out.right = std::max(out.right, cx);
      out.bottom = std::max(out.bottom, cy);
    }
  }
}

bool HierHierarchy::GetPolyGroupPoints(HierHierarchyInstance* instance, const char* groupName,
                                       std::vector<Point2D<float>>& points, float x, float y) {
  HierPolyGroup* group = FindPolyGroup(groupName);
  if (!group || !instance) return false;
  // Cleared only after the first check: an unknown group or null instance leaves the caller's
  // points alone, while a direction without a polygon leaves them empty.
  points.clear();
  const HierPolygon* polygon = group->FindForDirection(instance->GetCurrentDir());
  if (!polygon) return false;
  points = polygon->points;
  HierBodyPart* parent = group->GetParentBodyPart();
  Point2D<int32_t> offset{0, 0};
  if (parent) {
    HierRecordFilter filter = QueryFilter(instance);
    filter.nameContains = parent->GetName().c_str();
    if (instance->IsTurned()) filter.onlyPart = parent;
    HierDrawList& list = QueryList();
    instance->BuildRecords(list, x, y, Color(0xFFFFFFFFu), filter);
    if (!list.empty()) offset = list.back().element->element->Offset;
    instance->ApplyMovers(0.0f, list);
  }
  LastQueried() = nullptr;
  // Without a parent part there is nothing to follow, and the stored points are returned
  // untransformed. With a parent that has no record at the moment, the call fails although the
  // points are already filled in, so callers must go by the result.
  if (!parent) return true;
  if (QueryList().empty()) return false;
  if (points.empty()) return true;
  const HierDrawRecord& r = QueryList().front();
  const float c = std::cos(r.rotation), s = std::sin(r.rotation);
  for (auto& p : points) {
    // Scale comes first, then rotation, then translation. For point (10, 0), scale 2, no rotation,
    // offset (3, 4) and a record at (50, 60), the result is (20 + 3 + 50, 0 + 4 + 60) = (73, 64).
    const float px = p.x * r.scale_x, py = p.y * r.scale_y;
    p.x = px * c - py * s + static_cast<float>(offset.x) + r.x;
    p.y = px * s + py * c + static_cast<float>(offset.y) + r.y;
  }
  return true;
}

bool HierHierarchy::HitTestSprites(float px, float py, HierHierarchyInstance* instance, bool force, float x, float y) {
  if (!instance) return false;
  // A list that CollectCrumbleSprites left for this instance is reused unless `force` is set; x
  // and y have no effect in that case.
  if (instance != LastQueried() || force) {
    BuildQueryRecords(instance, QueryFilter(instance), x, y);
    LastQueried() = nullptr;
  }
  for (const HierDrawRecord& record : QueryList()) {
    const HierIBodyPartInstance* part = instance->PartOf(record.element);
    // Parts with an alpha of exactly 0 can't be hit, nor can records whose element has no part in
    // this instance.
    if (!part || part->m_Alpha == 0.0f) continue;
    const SpriteRecord* r = nullptr;
    const HierElementSprite* sprite = SpriteOf(record, texture, &r);
    if (!sprite) continue;
    const float sx = instance->x + record.x - static_cast<float>(sprite->HotSpotOffset.x) + static_cast<float>(sprite->Offset.x);
    const float sy = instance->y + record.y - static_cast<float>(sprite->HotSpotOffset.y) + static_cast<float>(sprite->Offset.y);
    if (texture->HitTestSprite(static_cast<uint32_t>(sprite->SpriteID), px, py, sx, sy, record.rotation,
                               sprite->Scale.x * record.scale_x, sprite->Scale.y * record.scale_y, true, 200))
      return true;
  }
  return false;
}

bool HierHierarchy::HitTestPolygons(HierHierarchyInstance* instance, float px, float py, float x, float y) {
  HierPolyGroup* group = FindPolyGroup("Bounds");
  if (!group || !instance) return false;
  const HierPolygon* polygon = group->FindForDirection(instance->GetCurrentDir());
  HierBodyPart* parent = group->GetParentBodyPart();
  if (!polygon || !parent) return false;
  HierRecordFilter filter;
  filter.pass = 1;
  filter.visible = true;
  filter.noRefPoints = true;
  filter.nameContains = parent->GetName().c_str();
  if (instance->IsTurned()) filter.onlyPart = parent;
  BuildQueryRecords(instance, filter, x, y);
  // When the parent part has no record, the point is tested against the polygon as it was passed
  // in.
  if (!QueryList().empty()) {
    // Into the first record's frame: undo its translation, rotation and scale.
    const HierDrawRecord& r = QueryList().front();
    // Guards the two divisions below; with a zero scale on either axis the point stays as given.
    if (r.scale_x != 0.0f && r.scale_y != 0.0f) {
      const float dx = px - r.x, dy = py - r.y;
      const float c = std::cos(r.rotation), s = std::sin(r.rotation);
      // The inverse rotation comes before the division, the reverse of how GetPolyGroupPoints
      // scales and then rotates. A record at (50, 60) with scale 2 and no rotation turns (70, 64)
      // into (10, 2).
      px = (dx * c + dy * s) / r.scale_x;
      py = (-dx * s + dy * c) / r.scale_y;
    }
  }
  bool inside = false;
  const auto& pts = polygon->points;
  // j trails i by one and starts at the last point, so the closing edge is tested too. The empty
  // check keeps size() - 1 from wrapping around.
  for (size_t i = 0, j = pts.size() - (pts.empty() ? 0 : 1); i < pts.size(); j = i++) {
    const Point2D<float>& a = pts[i];
    const Point2D<float>& b = pts[j];
    // Even-odd rule: each edge crossed to the right of the point flips the result. The two y
    // comparisons differ only when the edge spans py, so a horizontal edge is skipped before its
    // zero height could divide. In a square from (0, 0) to (10, 10), point (5, 5) crosses only the
    // edge at x = 10 and is inside.
    if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool HierHierarchy::CollectCrumbleSprites(HierHierarchyInstance* instance, HierRenderer* renderer) {
  if (!instance || !renderer) return false;
  HierDrawList& list = QueryList();
  instance->BuildRecords(list, 0.0f, 0.0f, Color(0xFFFFFFFFu), QueryFilter(instance));
  // Lets an unforced HitTestSprites on the same instance reuse this list, which is built for the
  // origin (0, 0).
  LastQueried() = instance;
  instance->ApplyMovers(0.0f, list);
  // The crumble renderer reads each sprite's record: ids outside the texture's table are left out.
  std::erase_if(list, [this](const HierDrawRecord& record) {
    const SpriteRecord* r = nullptr;
    return SpriteOf(record, texture, &r) == nullptr;
  });
  return renderer->InitEx(list, instance);
}

bool HierHierarchy::InstallRenderer(HierHierarchyInstance* instance, HierRenderer* renderer) {
  if (!instance || !renderer) return false;
  if (renderer->WantsSpriteList()) {
    // A refused list returns before SetRenderer below, so this function fills the slot only with a
    // renderer that accepted its sprites.
    if (!CollectCrumbleSprites(instance, renderer)) return false;
  } else {
    renderer->Attach(instance);
  }
  instance->SetRenderer(renderer);
  return true;
}

}  // namespace Vyr
