#include "dungeon/tileset/basic_elements.h"

#include <cmath>

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/prefab.h"
#include "dungeon/tileset/tileset.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"

namespace R = EmwTileRecord;

namespace {
void SetColour(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a, uint8_t cr, uint8_t cg, uint8_t cb) {
  r = cr;
  g = cg;
  b = cb;
  a = 255;
}

// A mirrored direction of sixteen: 2 and 10 stay, the others swap about that axis.
uint8_t MirrorDirection(uint8_t d) { return static_cast<uint8_t>((20 - d) % 16); }
}  // namespace

void EmwSpriteElement::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwSpriteElement, uint32_t>(cls, "Sprite ID", &EmwSpriteElement::spriteId);
  Vyr::AddMemberField<EmwSpriteElement, uint8_t>(cls, "Layer", &EmwSpriteElement::layer);
  Vyr::AddMemberField<EmwSpriteElement, Vyr::Point2D<int32_t>>(cls, "Position", &EmwSpriteElement::position);
  Vyr::AddMemberField<EmwSpriteElement, Vyr::Point2D<float>>(cls, "Scale", &EmwSpriteElement::scale);
  Vyr::AddMemberField<EmwSpriteElement, Vyr::Color>(cls, "Color", &EmwSpriteElement::color);
  Vyr::AddMemberField<EmwSpriteElement, uint8_t>(cls, "Filter Color ID", &EmwSpriteElement::filterColorId);
}

VYR_CLASS(EmwSpriteElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwSpriteElement)

void EmwGeomElement::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwGeomElement, uint8_t>(cls, "Geom Function", &EmwGeomElement::kind);
  Vyr::AddMemberField<EmwGeomElement, bool>(cls, "Closed Poly", &EmwGeomElement::closed);
  cls->AddFunctionProperty(new Vyr::FunctionProperty<EmwGeomElement>("Reverse Geom", [](EmwGeomElement& e) { e.Reverse(); }));
}

VYR_CLASS(EmwGeomElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwGeomElement)

void EmwRefPointElement::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwRefPointElement, Vyr::Point2D<int32_t>>(cls, "Position", &EmwRefPointElement::position);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<EmwRefPointElement, uint8_t>(
      "Dir", 0, [](EmwRefPointElement& e) { return e.direction; },
      [](EmwRefPointElement& e, const uint8_t& v) { e.SetDirection(v); }));
}

VYR_CLASS(EmwRefPointElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwRefPointElement)

void EmwGroupElement::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Elements", EmwGroupElement::ELEMENTS, EmwTilesetElement::StaticClass()));
}

VYR_CLASS(EmwGroupElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwGroupElement)
VYR_CLASS(EmwElementRandomizer, EmwGroupElement)
VYR_BUILDABLE_FROM_STREAMS(EmwElementRandomizer)

void EmwVersionsElement::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwVersionsElement, uint8_t>(cls, "Channel", &EmwVersionsElement::channel);
}

VYR_CLASS(EmwVersionsElement, EmwGroupElement)
VYR_BUILDABLE_FROM_STREAMS(EmwVersionsElement)

void EmwElementClipper::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwElementClipper, Vyr::Point2D<int32_t>>(cls, "Clip Left-Top", &EmwElementClipper::leftTop);
  Vyr::AddMemberField<EmwElementClipper, Vyr::Point2D<int32_t>>(cls, "Clip Right-Bottom",
                                                                &EmwElementClipper::rightBottom);
}

VYR_CLASS(EmwElementClipper, EmwGroupElement)
VYR_BUILDABLE_FROM_STREAMS(EmwElementClipper)

uint32_t EmwFilterColour(uint32_t colour, uint32_t filter) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t c = (colour >> shift) & 0xFF, f = (filter >> shift) & 0xFF;
    out |= (c * f / 255) << shift;
  }
  return out;
}

std::vector<EmwSpriteQuad> EmwSpriteQuads(Vyr::Texture* texture, uint32_t spriteId, float x, float y, float sx,
                                          float sy, uint32_t colour) {
  std::vector<EmwSpriteQuad> quads;
  if (!texture || texture->GetSpriteCount() == 0) return quads;
  uint32_t count = texture->GetSpriteCount();
  if (spriteId >= count) spriteId = 0;
  const Vyr::SpriteRecord& sprite = texture->GetSprite(spriteId);
  uint32_t first = spriteId, last = spriteId;
  if (sprite.composite) {
    first = sprite.firstPart;
    last = sprite.lastPart;
    if (first >= count || last >= count || first > last) return quads;
  }
  for (uint32_t i = first; i <= last; ++i) {
    const Vyr::SpriteRecord& part = texture->GetSprite(i);
    float left = x - part.hotX * sx, top = y - part.hotY * sy;
    float right = left + part.width * sx, bottom = top + part.height * sy;
    EmwSpriteQuad q;
    q.v[0] = {left, top, 0, colour, part.left, part.top};
    q.v[1] = {right, top, 0, colour, part.right, part.top};
    q.v[2] = {right, bottom, 0, colour, part.right, part.bottom};
    q.v[3] = {left, bottom, 0, colour, part.left, part.bottom};
    quads.push_back(q);
  }
  return quads;
}

// ---- EmwSpriteElement ----

bool EmwSpriteElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 0, version)) return false;
  if (!R::U32(s, spriteId) || !R::Point(s, position) || !R::PointF(s, scale) || !R::Colour(s, color) ||
      !R::U8(s, layer) || !R::U8(s, filterColorId))
    return false;
  return version < 2 || R::U32(s, spriteTag);
}

void EmwSpriteElement::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) { SetColour(r, g, b, a, 255, 128, 32); }

void EmwSpriteElement::Build(EmwDungeonBuilder& builder) {
  if (!builder.tileset || !builder.spriteSwitch || !InWindow(builder)) return;
  if (layer >= EmwTileset::kLayerCount || filterColorId >= EmwDungeonBuilder::kFilterColours) return;
  Vyr::Texture* texture = builder.tileset->GetLayerTexture(layer);
  if (!texture) return;
  uint32_t colour = EmwFilterColour(color.argb, builder.filterColours[filterColorId]);
  builder.BeginBatch(position.x, position.y, position.x, position.y);
  for (EmwSpriteQuad& q : EmwSpriteQuads(texture, spriteId, static_cast<float>(position.x),
                                         static_cast<float>(position.y), scale.x, scale.y, colour))
    builder.AddTileSprite(layer, spriteTag, q.v);
  builder.EndBatch();
}

// ---- EmwGeomElement ----

bool EmwGeomElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 1, version) || !R::Bool(s, closed) || !R::U8(s, kind)) return false;
  uint16_t count = static_cast<uint16_t>(points.size());
  if (!R::U16(s, count)) return false;
  if (s->IsLoading()) {
    if (count == 0) return true;
    if (!R::CountFits(s, count, 8)) return false;
    points.assign(count, {});
  }
  for (auto& p : points)
    if (!R::Point(s, p)) return false;
  return true;
}

void EmwGeomElement::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) { SetColour(r, g, b, a, 0, 255, 128); }

void EmwGeomElement::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder) || !builder.geometrySwitch || points.size() < 2) return;
  if (kind >= EmwDungeonBuilder::kGeometryKinds) return;
  size_t n = points.size();
  size_t edges = closed ? n : n - 1;
  for (size_t b = 0; b < edges; ++b) {
    const auto& start = points[b];
    const auto& end = points[(b + 1) % n];
    uint16_t endIndex = 0, startIndex = 0;
    if (!builder.AddPoint(end.x, end.y, endIndex) || !builder.AddPoint(start.x, start.y, startIndex)) return;
    builder.AddSegment(kind, startIndex, endIndex);
  }
}

void EmwGeomElement::Mirror() {
  for (auto& p : points) p.x = -p.x;
  Reverse();
}

void EmwGeomElement::Translate(int32_t dx, int32_t dy) {
  for (auto& p : points) {
    p.x += dx;
    p.y += dy;
  }
}

void EmwGeomElement::Reverse() { std::reverse(points.begin(), points.end()); }

float EmwGeomElement::GetPathLength() {
  if (kind != 1) return 0.0f;
  EmwTileset* tileset = FindTileset();
  if (!tileset || tileset->subTileStride.y == 0) return 0.0f;
  int32_t k = static_cast<int32_t>(static_cast<float>(tileset->subTileStride.x) / static_cast<float>(tileset->subTileStride.y));
  auto segment = [k](const Vyr::Point2D<int32_t>& a, const Vyr::Point2D<int32_t>& b) {
    double dx = b.x - a.x, dy = static_cast<double>(b.y - a.y) * k;
    return std::sqrt(dx * dx + dy * dy);
  };
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += segment(points[i - 1], points[i]);
  if (closed && points.size() >= 3) length += segment(points.back(), points.front());
  return static_cast<float>(length);
}

// ---- EmwRefPointElement ----

bool EmwRefPointElement::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return R::Version(s, kVersion, 1, version) && EmwTilesetElement::Serialize(s) && R::Point(s, position) &&
         R::U8(s, direction);
}

void EmwRefPointElement::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  SetColour(r, g, b, a, 205, 146, 96);
}

void EmwRefPointElement::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder) || !builder.refPointSwitch) return;
  builder.AddRefPoint(static_cast<float>(builder.tileX + position.x), static_cast<float>(builder.tileY + position.y),
                      direction);
}

void EmwRefPointElement::Mirror() {
  position.x = -position.x;
  direction = MirrorDirection(direction);
}

// ---- EmwGroupElement ----

EmwGroupElement::EmwGroupElement(std::string name) : DynGroupHelper(std::move(name)) {
  elements_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(ELEMENTS, &elements_);
}

EmwGroupElement::~EmwGroupElement() { RemoveAllGroups(true); }

bool EmwGroupElement::SerializeGroup(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  return R::Version(s, kVersion, 1, version);
}

bool EmwGroupElement::Serialize(Vyr::ObjectSerializator* s) { return SerializeGroup(s); }

Vyr::VyrGroup EmwGroupElement::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                            Vyr::Object* parameter) {
  if (!object || object == static_cast<Vyr::Object*>(this)) return Vyr::VYR_GROUP_NONE;
  if (object->GetClass() == EmwPrefab::StaticClass()) {
    auto* prefab = Vyr::Cast<EmwPrefab>(object);
    Vyr::StrongRef<EmwPrefabInstElement> element(new EmwPrefabInstElement(object->GetName() + "_inst"));
    Vyr::VyrGroup result = DynGroupHelper::InsertObject(element.Get(), group, flags, parameter);
    element->SetPrefab(prefab);
    if (element->GetPrefab() == prefab) {
      Vyr::Log(Vyr::LOG_INFO, "Prefab converted to PrefabInstance on the fly");
      return result;
    }
    DynGroupHelper::RemoveObject(element.Get());
    return Vyr::VYR_GROUP_NONE;
  }
  if (auto* instance = Vyr::Cast<EmwPrefabInstElement>(object); instance && instance->GetPrefab()) {
    Vyr::StrongRef<EmwPrefab> prefab(instance->GetPrefab());
    instance->SetPrefab(nullptr);
    Vyr::VyrGroup result = DynGroupHelper::InsertObject(object, group, flags, parameter);
    instance->SetPrefab(prefab.Get());
    if (instance->GetPrefab() == prefab.Get())
      Vyr::Log(Vyr::LOG_INFO, "Prefab converted to PrefabInstance on the fly");
    else
      Vyr::Log(Vyr::LOG_WARNING, "Prefab set to NULL to avoid circular prefab references");
    return result;
  }
  return DynGroupHelper::InsertObject(object, group, flags, parameter);
}

void EmwGroupElement::Build(EmwDungeonBuilder& builder) {
  if (InWindow(builder)) EmwBuildElements(elements_, builder);
}

bool EmwGroupElement::UsesPrefab(EmwPrefab* prefab) {
  for (EmwTilesetElement* e : elements_.Members())
    if (e->UsesPrefab(prefab)) return true;
  return false;
}

void EmwGroupElement::Mirror() {
  for (EmwTilesetElement* e : elements_.Members()) e->Mirror();
}

void EmwGroupElement::Translate(int32_t dx, int32_t dy) {
  for (EmwTilesetElement* e : elements_.Members()) e->Translate(dx, dy);
}

float EmwGroupElement::GetPathLength() {
  float length = 0;
  for (EmwTilesetElement* e : elements_.Members())
    if (e->weight >= 1.0f) length += e->GetPathLength();
  return length;
}

// ---- EmwElementRandomizer ----

bool EmwElementRandomizer::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return SerializeGroup(s) && R::Version(s, kVersion, 1, version);
}

void EmwElementRandomizer::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder)) return;
  float m = builder.BuildModifier();
  double total = 0;
  for (EmwTilesetElement* e : Elements().Members())
    if (e->InWindow(m)) total += e->weight;
  double x = builder.Uniform() * total;
  if (total <= 0) return;
  for (EmwTilesetElement* e : Elements().Members()) {
    if (!e->InWindow(m)) continue;
    if (x < e->weight) {
      e->Build(builder);
      return;
    }
    x -= e->weight;
  }
}

float EmwElementRandomizer::GetPathLength() {
  for (EmwTilesetElement* e : Elements().Members())
    if (e->weight >= 1.0f) return e->GetPathLength();
  return 0.0f;
}

// ---- EmwVersionsElement ----

bool EmwVersionsElement::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return R::Version(s, kVersion, 1, version) && SerializeGroup(s) && R::U8(s, channel);
}

void EmwVersionsElement::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  SetColour(r, g, b, a, 205, 0, 205);
}

void EmwVersionsElement::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder) || !builder.tileset || channel >= EmwTileset::kChannels) return;
  size_t n = builder.VersionSelector(channel);
  auto& members = Elements().Members();
  size_t c = members.size();
  if (n >= c) return;
  auto it = members.begin();
  std::advance(it, c - 1 - n);
  (*it)->Build(builder);
}

// ---- EmwElementClipper ----

bool EmwElementClipper::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return SerializeGroup(s) && R::Version(s, kVersion, 1, version) && R::I32(s, leftTop.x) && R::I32(s, leftTop.y) &&
         R::I32(s, rightBottom.x) && R::I32(s, rightBottom.y);
}

void EmwElementClipper::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) { SetColour(r, g, b, a, 255, 0, 0); }

void EmwElementClipper::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder)) return;
  EmwDungeonBuilder::Rect saved = builder.clip;
  if (rightBottom.x >= leftTop.x && rightBottom.y >= leftTop.y)
    builder.NarrowClip({builder.tileX + leftTop.x, builder.tileY + leftTop.y, builder.tileX + rightBottom.x,
                        builder.tileY + rightBottom.y},
                       true);
  EmwBuildElements(Elements(), builder);
  builder.clip = saved;
}

void EmwElementClipper::Mirror() {
  EmwGroupElement::Mirror();
  int32_t left = leftTop.x;
  leftTop.x = -rightBottom.x;
  rightBottom.x = -left;
}

void EmwElementClipper::Translate(int32_t dx, int32_t dy) {
  leftTop.x += dx;
  leftTop.y += dy;
  rightBottom.x += dx;
  rightBottom.y += dy;
  EmwGroupElement::Translate(dx, dy);
}
