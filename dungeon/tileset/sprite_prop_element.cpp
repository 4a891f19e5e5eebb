/*
 * Builds a prop from one randomly chosen sprite of a texture. Build picks the sprite and a varied
 * scale, then takes one of two routes: a serializable prop becomes an EmwStaticSpriteObj set up
 * from the sprite id, any other an EmwStaticObj set up from vertices computed in advance. Either
 * way the object is made later by the recipe, from values captured in Build. Serialize reads
 * several record versions and fills in defaults for fields that older ones lack.
 */
#include "dungeon/tileset/sprite_prop_element.h"

#include "dungeon/objects/static_obj.h"
#include "dungeon/objects/static_objects.h"
#include "dungeon/objects/static_sprite_obj.h"
#include "dungeon/scene/load_texture.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/basic_elements.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset_element.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"

namespace R = EmwTileRecord;
using namespace EmwPropElementsShared;

VYR_CLASS(EmwSpritePropElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwSpritePropElement)

void EmwSpritePropElement::RegisterProperties(Vyr::CppClass* cls) {
  using E = EmwSpritePropElement;
  cls->AddValueProperty(new Vyr::GetSetPointerProp<E, Vyr::Texture>(
      "Texture", 0, Vyr::Texture::StaticClass(), [](E& e) { return e.GetTexture(); },
      [](E& e, Vyr::Texture* t) { e.SetTexture(t); }));
  Vyr::AddMemberField<E, Vyr::Point2D<int32_t>>(cls, "Position", &E::position);
  Vyr::AddMemberField<E, Vyr::Point2D<int32_t>>(cls, "Offset", &E::offset);
  Vyr::AddMemberField<E, Vyr::Point2D<float>>(cls, "Scale", &E::scale);
  Vyr::AddMemberField<E, float>(cls, "Scale Variation", &E::scaleVariation);
  Vyr::AddMemberField<E, float>(cls, "Obj Radius", &E::objRadius);
  Vyr::AddMemberField<E, bool>(cls, "Floor Test", &E::floorTest);
  Vyr::AddMemberField<E, bool>(cls, "Wall Collisions", &E::wallCollisions);
  Vyr::AddMemberField<E, bool>(cls, "Obj Collisions", &E::objCollisions);
  Vyr::AddMemberField<E, bool>(cls, "No Missile Collisions", &E::noMissileCollisions);
  Vyr::AddMemberField<E, bool>(cls, "Serializable", &E::serializable);
  Vyr::AddMemberField<E, uint32_t>(cls, "Layer", &E::layerFlags);
}

// Storing null gives back the one reference the element holds.
EmwSpritePropElement::~EmwSpritePropElement() { HoldRef(texture_, static_cast<Vyr::Texture*>(nullptr)); }

void EmwSpritePropElement::SetTexture(Vyr::Texture* texture) { HoldRef(texture_, texture); }

bool EmwSpritePropElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 1, version)) return false;
  bool has = texture_ != nullptr;
  if (!R::Bool(s, has)) return false;
  if (has) {
    std::string name = texture_ ? texture_->GetName() : std::string();
    if (!s->SerializeString(name)) return false;
    if (s->IsLoading()) {
      Vyr::Texture* loaded = EmwLoadTexture(name);
      SetTexture(loaded);
      // SetTexture has taken the element's own reference, so the one that came with the load is
      // given back; without this the texture would never be freed.
      if (loaded) loaded->Release();
    }
  }
  if (!R::Point(s, position)) return false;
  if (version >= 6) {
    if (!R::PointF(s, scale)) return false;
  } else {
    // Before version 6 a single factor served both axes: 1.5 becomes {1.5, 1.5}.
    float single = scale.x;
    if (!R::F32(s, single)) return false;
    scale = {single, single};
  }
  if (!R::F32(s, scaleVariation) || !R::F32(s, objRadius) || !R::Bool(s, floorTest) || !R::Bool(s, objCollisions) ||
      !R::Bool(s, wallCollisions))
    return false;
  if (version >= 3) {
    if (!R::Bool(s, noMissileCollisions)) return false;
  } else {
    // Older records get fixed values rather than whatever the element held before, here and in the
    // branches below.
    noMissileCollisions = true;
  }
  if (version >= 4) {
    if (!R::Bool(s, serializable)) return false;
  } else {
    serializable = false;
  }
  if (version >= 5) {
    if (!R::Point(s, offset)) return false;
    // Versions 5 and 6 have an extra word after the offset; it is read and dropped to reach the
    // sprite count.
    if (version <= 6) {
      uint32_t dropped = 0;
      if (!R::U32(s, dropped)) return false;
    }
  } else {
    offset = {0, 0};
  }
  uint16_t count = static_cast<uint16_t>(spriteIds.size());
  if (!R::U16(s, count)) return false;
  if (s->IsLoading()) {
    // The count is tested, at four bytes an id, before the list is sized, so a rejected count
    // allocates nothing.
    if (!R::CountFits(s, count, 4)) return false;
    spriteIds.assign(count, 0);
  }
  for (uint32_t& id : spriteIds)
    if (!R::U32(s, id)) return false;
  if (version >= 2) return R::U32(s, layerFlags);
  // Version 1 has no layer flags and gets the same 8 that a new element starts with.
  layerFlags = 8;
  return true;
}

void EmwSpritePropElement::Build(EmwDungeonBuilder& builder) {
  // An empty sprite list must stop here, since the pick below takes a remainder by its size.
  if (!InWindow(builder) || !texture_ || spriteIds.empty() || !builder.tileset) return;
  uint32_t k = builder.random.Next() % static_cast<uint32_t>(spriteIds.size());
  double u = builder.Uniform();
  // Spreads the scale evenly around 1 by half the variation each way: with 0.4, a draw of 0 gives
  // 0.8, 0.5 gives 1.0, and draws near 1 approach 1.2.
  float variation = static_cast<float>(1.0 + (2.0 * u - 1.0) * scaleVariation * 0.5);
  float sx = variation * scale.x, sy = variation * scale.y;
  uint32_t id = spriteIds[k];
  // An id beyond the texture's sprites falls back to sprite 0.
  if (id >= texture_->GetSpriteCount()) id = 0;
  const Vyr::Point2D<float> at = WorldPosition(builder);
  std::vector<DX8::Vertex> vertices;
  if (!serializable) {
    // The offset shifts only these vertices; the object's own position stays at the unshifted
    // point.
    float bx = static_cast<float>(position.x) + static_cast<float>(builder.tileX) + static_cast<float>(offset.x);
    float by = static_cast<float>(builder.tileY + position.y) + static_cast<float>(offset.y);
    for (EmwSpriteQuad& q : EmwSpriteQuads(texture_, id, bx, by, sx, sy, 0xFFFFFFFFu))
      vertices.insert(vertices.end(), q.v, q.v + 4);
  }
  uint32_t f = kEmwStaticFlags;
  if (objCollisions) f |= 0x2;
  if (wallCollisions) f |= 0x1;
  // This bit is inverted: it is set when the floor test is off.
  if (!floorTest) f |= 0x40;
  if (noMissileCollisions) f |= 0x4000;
  if (serializable) f |= 0x100;
  // Bit 0x8 is cleared before layerFlags is merged in below, so the element's own value decides
  // it; the default of 8 sets it again.
  f = (f & ~0x8u) | 0x800u;
  EmwObjectRecipe recipe =
      EmwObjectRecipe::Of(serializable ? EmwStaticSpriteObj::StaticClass() : EmwStaticObj::StaticClass(), at.x, at.y,
                          variation * objRadius, f | layerFlags);
  // The element holds the texture as long as its tileset lives.
  recipe.make = [at, texture = texture_, id, sx, vertices = std::move(vertices), serializable = serializable,
                 radius = recipe.radius, flags = recipe.flags]() {
    Vyr::StrongRef<EmwDungObj> made;
    if (serializable) {
      auto* sprite = new EmwStaticSpriteObj;
      // Ownership is taken before Setup runs, in both branches.
      made = sprite;
      sprite->Setup(at.x, at.y, texture, id, sx);
    } else {
      auto* batch = new EmwStaticObj;
      made = batch;
      batch->Setup(at.x, at.y, texture, vertices);
    }
    // Written after Setup, so the recipe's radius and flags are the ones that stay. The radius
    // follows the varied scale: 20 at 1.2 gives 24.
    made->radius = radius;
    made->flags = flags;
    return made;
  };
  builder.AddBuiltObject(std::move(recipe), this);
}
