/*
 * Holds a counted reference to a texture and, when the tileset is built, turns one sprite of it
 * into quads for the board. Loading and the property table both go through SetTexture, so the
 * count stays balanced until the destructor releases it.
 */
#include "game/rules/presentation/first_plan_sprite_element.h"

#include "dungeon/scene/load_texture.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/basic_elements.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"

namespace R = EmwTileRecord;

void DskFirstPlanSpriteElement::RegisterProperties(Vyr::CppClass* cls) {
  using E = DskFirstPlanSpriteElement;
  // Goes through the accessors, because a plain member field would overwrite the pointer without
  // adjusting reference counts.
  cls->AddValueProperty(new Vyr::GetSetPointerProp<E, Vyr::Texture>(
      "Texture", 0, Vyr::Texture::StaticClass(), [](E& e) { return e.GetTexture(); },
      [](E& e, Vyr::Texture* t) { e.SetTexture(t); }));
  Vyr::AddMemberField<E, uint32_t>(cls, "Sprite ID", &E::spriteId);
  Vyr::AddMemberField<E, Vyr::Point2D<int32_t>>(cls, "Position", &E::position);
  Vyr::AddMemberField<E, Vyr::Point2D<float>>(cls, "Scale", &E::scale);
  Vyr::AddMemberField<E, Vyr::Color>(cls, "Color", &E::color);
}

VYR_CLASS(DskFirstPlanSpriteElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(DskFirstPlanSpriteElement)

DskFirstPlanSpriteElement::~DskFirstPlanSpriteElement() { SetTexture(nullptr); }

void DskFirstPlanSpriteElement::SetTexture(Vyr::Texture* texture) {
  // The new texture is referenced before the old one is released, so setting the same texture
  // again cannot drop its last reference.
  if (texture) texture->AddRef();
  if (texture_) texture_->Release();
  texture_ = texture;
}

void DskFirstPlanSpriteElement::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  r = 255;
  g = 128;
  b = 32;
  a = 255;
}

bool DskFirstPlanSpriteElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kVersion, kVersion, version)) return false;
  std::string name = texture_ ? texture_->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    Vyr::Texture* loaded = EmwLoadTexture(name);
    SetTexture(loaded);
    // SetTexture took its own reference, so the one returned by the load is given up here.
    if (loaded) loaded->Release();
  }
  // The order of these fields is the stored layout; the chain stops at the first failure, leaving
  // later fields as they were.
  return R::U32(s, spriteId) && R::Point(s, position) && R::PointF(s, scale) && R::Colour(s, color) &&
         R::I32(s, renderMode) && R::U8(s, colorSlot);
}

void DskFirstPlanSpriteElement::Build(EmwDungeonBuilder& builder) {
  if (!builder.tileset || !builder.spriteSwitch || !InWindow(builder) || !texture_) return;
  if (spriteId >= texture_->GetSpriteCount() || colorSlot >= EmwDungeonBuilder::kFilterColours) return;
  uint32_t colour = EmwFilterColour(color.argb, builder.filterColours[colorSlot]);
  builder.BeginBatch(position.x, position.y, position.x, position.y);
  for (EmwSpriteQuad& q : EmwSpriteQuads(texture_, spriteId, static_cast<float>(position.x),
                                         static_cast<float>(position.y), scale.x, scale.y, colour)) {
    // The quad count is read before the sprite is added, so it is the index the new quad will get.
    builder.SetLayer9Texture(builder.QuadCount(kLayer), texture_, static_cast<uint32_t>(renderMode));
    builder.AddTileSprite(kLayer, static_cast<uint32_t>(renderMode), q.v);
  }
  builder.EndBatch();
}
