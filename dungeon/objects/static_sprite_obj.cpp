/*
 * Draws one unchanging sprite at a board position and saves it with the scene. Setup or a loading
 * Serialize fills in the texture, sprite number and scale, and the render passes then go through
 * DrawSprite, differing only in the vertical scale they pass. The object owns one texture
 * reference, which is swapped through Hold and given back by the destructor. Without a texture it
 * stays in the scene and draws nothing.
 */
#include "dungeon/objects/static_sprite_obj.h"

#include <string>

#include "dungeon/objects/static_objects.h"
#include "dungeon/scene/dungeon_base.h"
#include "engine/core/object_serializator.h"
#include "engine/gui/widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

using namespace EmwStaticObjectsShared;

namespace {
Vyr::RefObj* CreateStaticSprite() { return new EmwStaticSpriteObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwStaticSpriteObj, "EmwStaticSpriteObj", nullptr, &CreateStaticSprite, nullptr, nullptr,
                    VYR_BASE(EmwStaticSpriteObj, EmwDungObj))

EmwStaticSpriteObj::~EmwStaticSpriteObj() { Hold(texture_, nullptr); }

void EmwStaticSpriteObj::Setup(float posX, float posY, Vyr::Texture* spriteTexture, uint32_t spriteId,
                               float spriteScale) {
  Hold(texture_, spriteTexture);
  SetPos(posX, posY);
  sprite = spriteId;
  scale = spriteScale;
  radius = kEmwStaticRadius;
  flags = kEmwStaticFlags;
}

void EmwStaticSpriteObj::DrawSprite(float yScale) {
  if (texture_) texture_->DrawEx(sprite, x, y / yScale, 0, scale, scale, 0, 0xFFFFFFFFu);
}

void EmwStaticSpriteObj::Render(float, EmwDungeonBase* scene) {
  if (scene) DrawSprite(scene->verticalScale);
}

void EmwStaticSpriteObj::RenderFront(float, EmwDungeonBase* scene) {
  if (scene) DrawSprite(scene->verticalScale);
}

void EmwStaticSpriteObj::RenderBack(float, EmwDungeonBase* scene) {
  if (scene) DrawSprite(scene->verticalScale);
}

void EmwStaticSpriteObj::RenderTop(float, EmwDungeonBase* scene) {
  if (scene) DrawSprite(scene->verticalScale);
}

void EmwStaticSpriteObj::RenderPreview(float, const Vyr::GUIRect& view) {
  const float width = view.right - view.left, height = view.bottom - view.top;
  // The view's aspect takes the place of the scene's vertical scale: a 200 by 100 view gives 2, so
  // a y of 50 is drawn at 25. An empty or inverted view is skipped, which also keeps the division
  // off zero.
  if (width > 0 && height > 0) DrawSprite(width / height);
}

bool EmwStaticSpriteObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  std::string name = texture_ ? texture_->GetName() : std::string();
  // The same call writes the name when saving and replaces it when loading, so the texture may
  // only be looked up afterwards.
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    Hold(texture_, nullptr);
    if (!name.empty()) {
      Vyr::Texture* loaded = Vyr::TextureManager::Get()->GetTexture(name, true);
      // A missing file gives the null texture: the object then has none and draws nothing.
      if (loaded && loaded == Vyr::Texture::PeekNullTexture()) {
        loaded->Release();
        loaded = nullptr;
      }
      // The reference that came with the lookup is kept as the object's own, so Hold, which would
      // add a second, is not used here.
      texture_ = loaded;
    }
  }
  // The scale is still passed through when the sprite number fails; the result is true only if
  // both succeed.
  bool ok = s->Serialize32(&sprite, 1);
  return s->Serialize32(reinterpret_cast<uint32_t*>(&scale), 1) && ok;
}
