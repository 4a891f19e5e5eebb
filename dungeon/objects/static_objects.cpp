/*
 * Replaces a held texture reference, adding the new one before dropping the old, so storing the
 * same texture again cannot destroy it in between.
 */
#include "dungeon/objects/static_objects.h"

#include "engine/render/texture.h"

namespace EmwStaticObjectsShared {

void Hold(Vyr::Texture*& slot, Vyr::Texture* texture) {
  if (texture) texture->AddRef();
  if (slot) slot->Release();
  slot = texture;
}

}  // namespace EmwStaticObjectsShared
