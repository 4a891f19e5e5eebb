/*
 * Registers the frames group through which the property system reaches a billboard's placements,
 * and fetches a texture by name with a reference that the caller has to release.
 */
#include "dungeon/town/backdrop_billboards.h"

#include "dungeon/town/town_billboard.h"
#include "dungeon/town/town_billboard_frame.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

namespace EmwBackdropBillboardsShared {

void RegisterFrames(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Frames", EmwTownBillboard::FRAMES, EmwTownBillboardFrame::StaticClass()));
}

Vyr::Texture* TakeTexture(const char* name) {
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetTexture(name, true);
  return texture;
}

}  // namespace EmwBackdropBillboardsShared
