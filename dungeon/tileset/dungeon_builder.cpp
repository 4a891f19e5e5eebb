/*
 * Collects what tileset elements produce while a layout is built. Elements call in with
 * tile-relative coordinates; the builder adds the current tile position to sprites, batches and
 * geometry points, cuts sprites to the active clip rectangle and appends the results to its public
 * lists, which the board build then reads. The deferred flag decides ownership throughout: a
 * normal builder holds one reference on each created object and layer-9 texture, a deferred one
 * holds recipes and bare texture pointers. ServeBoard sets that flag, so it has to come before the
 * first object or texture.
 */
#include "dungeon/tileset/dungeon_builder.h"

#include <algorithm>
#include <utility>

#include "dungeon/scene/drop_collider_obj.h"
#include "dungeon/scene/dung_obj.h"
#include "dungeon/tileset/tileset.h"
#include "engine/core/log_fail.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"

EmwDungeonBuilder::EmwDungeonBuilder(Vyr::RandomEngine& rng, bool geometry, bool referencePoints, bool sprites,
                                     EmwTileset* set)
    : tileset(set), random(rng), geometrySwitch(geometry), spriteSwitch(sprites), refPointSwitch(referencePoints) {}

EmwDungeonBuilder::~EmwDungeonBuilder() {
  ClearCreatedObjects();
  // A deferred builder took no texture references in SetLayer9Texture, so it has none to give
  // back.
  if (!deferred)
    for (Layer9Texture& entry : layer9Textures)
      if (entry.texture) entry.texture->Release();
}

void EmwDungeonBuilder::ClearCreatedObjects() {
  for (CreatedObject& created : createdObjects)
    if (created.object) created.object->Release();
  createdObjects.clear();
}

void EmwDungeonBuilder::ServeBoard(const EmwBoard& board) {
  deferred = board.DefersObjects();
  state = board.BuildState();
}

namespace {
// Cuts [lo, hi] of one axis to [clipLo, clipHi], moving the texture coordinate along.
bool CutAxis(float& lo, float& hi, float& tLo, float& tHi, float clipLo, float clipHi) {
  float origLo = lo, origHi = hi, origTLo = tLo, origTHi = tHi;
  float span = origHi - origLo;
  // Interpolates from the original ends, so cutting one side does not shift the result for the
  // other. With an axis from 0 to 100, texture from 0 to 1 and a clip starting at 25, lo becomes
  // 25 and tLo 0.25. A zero-length axis keeps its first coordinate and avoids the division.
  auto texAt = [&](float p) { return span != 0 ? origTLo + (origTHi - origTLo) * (p - origLo) / span : origTLo; };
  if (lo < clipLo) {
    lo = clipLo;
    tLo = texAt(lo);
  }
  if (hi > clipHi) {
    hi = clipHi;
    tHi = texAt(hi);
  }
  // An axis wholly outside the clip ends up reversed: 0 to 10 against a clip from 20 gives lo 20
  // and hi 10, and the quad is dropped.
  return lo <= hi;
}
}  // namespace

void EmwDungeonBuilder::AddTileSprite(uint8_t layer, uint32_t tag, const DX8::Vertex (&in)[4]) {
  if (!spriteSwitch || layer >= kLayerCount) return;
  DX8::Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = in[i];
    v[i].x += static_cast<float>(tileX);
    v[i].y += static_cast<float>(tileY);
  }
  if (clip.IsSet()) {
    // Taken as an axis-aligned rectangle: left and top sides first.
    float left = v[0].x, right = v[1].x, uL = v[0].u, uR = v[1].u;
    // CutAxis needs ascending ends. The texture ends swap along with the positions, so a mirrored
    // quad keeps its picture although its corners are written back in left-to-right order.
    if (left > right) {
      std::swap(left, right);
      std::swap(uL, uR);
    }
    float top = v[0].y, bottom = v[3].y, vT = v[0].v, vB = v[3].v;
    if (top > bottom) {
      std::swap(top, bottom);
      std::swap(vT, vB);
    }
    if (!CutAxis(left, right, uL, uR, static_cast<float>(clip.left), static_cast<float>(clip.right))) return;
    if (!CutAxis(top, bottom, vT, vB, static_cast<float>(clip.top), static_cast<float>(clip.bottom))) return;
    const float xs[4] = {left, right, right, left};
    const float ys[4] = {top, top, bottom, bottom};
    const float us[4] = {uL, uR, uR, uL};
    const float vs[4] = {vT, vT, vB, vB};
    for (int i = 0; i < 4; ++i) {
      v[i].x = xs[i];
      v[i].y = ys[i];
      v[i].u = us[i];
      v[i].v = vs[i];
    }
  }
  std::vector<uint32_t>& tags = layerTags[layer];
  // Tags run parallel to quads. Quads put into layerVertices without a tag get tag 1 here, so the
  // new tag lands at the index of the new quad; for that reason it must run before the vertices
  // are appended.
  tags.resize(QuadCount(layer), 1);
  tags.push_back(tag);
  layerVertices[layer].insert(layerVertices[layer].end(), v, v + 4);
}

void EmwDungeonBuilder::BeginBatch(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!batchingSwitch) return;
  // Nested calls only count depth: the outermost pair owns the batch, and its rectangle and vertex
  // ranges cover whatever the inner calls add.
  if (batchDepth == 0) {
    Batch batch;
    for (int l = 0; l < kLayerCount; ++l) batch.start[l] = static_cast<uint32_t>(layerVertices[l].size());
    batch.x1 = x1 + tileX;
    batch.y1 = y1 + tileY;
    batch.x2 = x2 + tileX;
    batch.y2 = y2 + tileY;
    batches.push_back(batch);
  }
  ++batchDepth;
}

void EmwDungeonBuilder::EndBatch() {
  if (!batchingSwitch || batchDepth == 0) return;
  if (--batchDepth == 0 && !batches.empty())
    for (int l = 0; l < kLayerCount; ++l) batches.back().end[l] = static_cast<uint32_t>(layerVertices[l].size());
}

bool EmwDungeonBuilder::AddPoint(int32_t x, int32_t y, uint16_t& index) {
  int64_t qx = static_cast<int64_t>(x) + tileX, qy = static_cast<int64_t>(y) + tileY;
  for (size_t i = 0; i < points.size(); ++i) {
    int64_t dx = points[i][0] - qx, dy = points[i][1] - qy;
    // Compares squared distance, so 100 means 10 units. The first point in range wins, not the
    // nearest. Because tile positions are already added, line ends of neighbouring tiles that
    // nearly meet share one index and so join up.
    if (dx * dx + dy * dy < 100) {
      index = static_cast<uint16_t>(i);
      return true;
    }
  }
  if (points.size() >= kMaxPoints) {
    return Vyr::Fail("EmwDungeonBuilder::AddPoint -> more than %d geometry points", static_cast<int>(kMaxPoints));
  }
  points.push_back({static_cast<int32_t>(qx), static_cast<int32_t>(qy)});
  index = static_cast<uint16_t>(points.size() - 1);
  return true;
}

void EmwDungeonBuilder::AddSegment(uint8_t kind, uint16_t first, uint16_t second) {
  if (kind < kGeometryKinds) segments[kind].push_back({first, second});
}

void EmwDungeonBuilder::NarrowClip(const Rect& rect, bool intersect) {
  if (!intersect || !clip.IsSet()) {
    clip = rect;
    return;
  }
  if (!rect.IsSet()) return;
  Rect cut{std::max(clip.left, rect.left), std::max(clip.top, rect.top), std::min(clip.right, rect.right),
           std::min(clip.bottom, rect.bottom)};
  // An empty overlap must not be stored as it is: clips 0 to 10 and 20 to 30 give left 20 and
  // right 10, which IsSet takes for no clip at all. The zero-area rectangle keeps clipping
  // switched on.
  clip = cut.IsSet() ? cut : Rect{0, 0, 0, 0};
}

void EmwDungeonBuilder::AddCreatedObject(EmwDungObj* object, Vyr::Object* element) {
  if (!object) return;
  if (deferred) {
    EmwObjectRecipe recipe;
    recipe.cls = object->GetClass();
    recipe.x = object->x;
    recipe.y = object->y;
    recipe.radius = object->radius;
    recipe.flags = object->flags;
    if (auto* collider = Vyr::Cast<EmwDropColliderObj>(object)) {
      recipe.dropCollider = true;
      recipe.width = collider->width;
      recipe.height = collider->height;
    }
    // The captured strong reference keeps the finished object alive for as long as the recipe
    // exists.
    recipe.make = [held = Vyr::StrongRef<EmwDungObj>(object)]() { return held; };
    createdObjects.push_back({nullptr, element, std::make_shared<EmwObjectRecipe>(std::move(recipe))});
    return;
  }
  object->AddRef();
  createdObjects.push_back({object, element, nullptr});
}

EmwBuiltObject EmwDungeonBuilder::Built(EmwObjectRecipe recipe, Vyr::Object* element, bool deferred) {
  if (deferred) return {nullptr, element, std::make_shared<EmwObjectRecipe>(std::move(recipe))};
  Vyr::StrongRef<EmwDungObj> made = recipe.make ? recipe.make() : Vyr::StrongRef<EmwDungObj>();
  // The local strong reference ends with this function, so the reference that the returned struct
  // carries is added by hand. Whoever receives it must release it.
  if (made) made->AddRef();
  return {made.Get(), element, nullptr};
}

void EmwDungeonBuilder::AddBuiltObject(EmwObjectRecipe recipe, Vyr::Object* element) {
  if (!recipe.make) return;
  EmwBuiltObject built = Built(std::move(recipe), element, deferred);
  if (built.object || built.recipe) createdObjects.push_back(std::move(built));
}

void EmwDungeonBuilder::AddRefPoint(float x, float y, uint8_t direction) { refPoints.push_back({x, y, direction}); }

void EmwDungeonBuilder::SetLayer9Texture(uint32_t quad, Vyr::Texture* texture, uint32_t blendMode) {
  if (layer9Textures.size() < quad + 1u) layer9Textures.resize(quad + 1u);
  Layer9Texture& entry = layer9Textures[quad];
  if (!deferred) {
    // The new texture is referenced before the old one is released, so setting the same texture
    // again cannot drop its last reference in between.
    if (texture) texture->AddRef();
    if (entry.texture) entry.texture->Release();
  }
  entry.texture = texture;
  entry.blendMode = blendMode;
}

bool EmwDungeonBuilder::IsPointOnFloor(float x, float y, bool includeTemporary) const {
  int count = 0;
  auto scan = [&](const std::vector<Segment>& list) {
    for (const Segment& s : list) {
      if (s.first >= points.size() || s.second >= points.size()) continue;
      float ax = static_cast<float>(points[s.second][0]), ay = static_cast<float>(points[s.second][1]);
      float bx = static_cast<float>(points[s.first][0]), by = static_cast<float>(points[s.first][1]);
      if (ax == bx) continue;
      float lo = std::min(ax, bx), hi = std::max(ax, bx);
      // The interval is open at one end so that a vertex shared by two edges running on in x is
      // counted once. With edges from 0 to 10 and from 10 to 20, x = 10 belongs to the first
      // alone. Vertical edges are skipped above, which also avoids dividing by zero.
      if (!(x > lo && x <= hi)) continue;
      float yAt = by + (ay - by) * (x - bx) / (ax - bx);
      // Counts the edges at a larger y than the point; an odd count means the point is inside.
      if (yAt > y) ++count;
    }
  };
  scan(segments[0]);
  scan(segments[3]);
  if (includeTemporary) scan(segments[4]);
  return (count & 1) != 0;
}

float EmwDungeonBuilder::GetStrideRatio() const {
  if (!tileset || tileset->subTileStride.y == 0) return 1.0f;
  return static_cast<float>(tileset->subTileStride.x) / static_cast<float>(tileset->subTileStride.y);
}

float EmwDungeonBuilder::BuildModifier() const {
  if (state) return state->buildModifier;
  return tileset ? tileset->buildModifier : 0.0f;
}

uint8_t EmwDungeonBuilder::VersionSelector(uint8_t channel) const {
  if (!state) return tileset ? tileset->GetVersionSelector(channel) : 0;
  return channel < state->versionSelectors.size() ? state->versionSelectors[channel] : 0;
}
