/*
 * Draws one sprite of a tileset layer straight into the builder, without creating an object. Build
 * checks the switches and indices, fetches the layer's texture, blends the element's colour with
 * the chosen filter colour and adds the resulting quads as one batch. The remaining methods keep
 * the settings behind that drawing in the properties and in the saved record.
 */
#include "dungeon/tileset/sprite_element.h"

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/basic_elements.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"

namespace R = EmwTileRecord;
using namespace EmwBasicElementsShared;

VYR_CLASS(EmwSpriteElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwSpriteElement)

void EmwSpriteElement::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwSpriteElement, uint32_t>(cls, "Sprite ID", &EmwSpriteElement::spriteId);
  Vyr::AddMemberField<EmwSpriteElement, uint8_t>(cls, "Layer", &EmwSpriteElement::layer);
  Vyr::AddMemberField<EmwSpriteElement, Vyr::Point2D<int32_t>>(cls, "Position", &EmwSpriteElement::position);
  Vyr::AddMemberField<EmwSpriteElement, Vyr::Point2D<float>>(cls, "Scale", &EmwSpriteElement::scale);
  Vyr::AddMemberField<EmwSpriteElement, Vyr::Color>(cls, "Color", &EmwSpriteElement::color);
  Vyr::AddMemberField<EmwSpriteElement, uint8_t>(cls, "Filter Color ID", &EmwSpriteElement::filterColorId);
}

bool EmwSpriteElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 0, version)) return false;
  // The record keeps its own field order, with layer and filter id last, unlike the property list;
  // changing it would misread saved elements.
  if (!R::U32(s, spriteId) || !R::Point(s, position) || !R::PointF(s, scale) || !R::Colour(s, color) ||
      !R::U8(s, layer) || !R::U8(s, filterColorId))
    return false;
  // The sprite tag exists from version 2 on; older records leave it unchanged.
  return version < 2 || R::U32(s, spriteTag);
}

void EmwSpriteElement::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) { SetColour(r, g, b, a, 255, 128, 32); }

void EmwSpriteElement::Build(EmwDungeonBuilder& builder) {
  if (!builder.tileset || !builder.spriteSwitch || !InWindow(builder)) return;
  // Both ids are plain bytes from data, so they are checked before the filter id indexes
  // filterColours.
  if (layer >= EmwTileset::kLayerCount || filterColorId >= EmwDungeonBuilder::kFilterColours) return;
  Vyr::Texture* texture = builder.tileset->GetLayerTexture(layer);
  // A layer may have no texture; leaving here, before BeginBatch, means no batch is left open.
  if (!texture) return;
  uint32_t colour = EmwFilterColour(color.argb, builder.filterColours[filterColorId]);
  // The quads of this sprite must be added between BeginBatch and EndBatch to belong to its batch.
  builder.BeginBatch(position.x, position.y, position.x, position.y);
  for (EmwSpriteQuad& q : EmwSpriteQuads(texture, spriteId, static_cast<float>(position.x),
                                         static_cast<float>(position.y), scale.x, scale.y, colour))
    builder.AddTileSprite(layer, spriteTag, q.v);
  builder.EndBatch();
}
