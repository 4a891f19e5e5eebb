#include "dungeon/objects/static_objects.h"

#include "dungeon/scene/dungeon_scene.h"
#include "engine/core/object_serializator.h"
#include "engine/gui/widget.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

namespace {

Vyr::RefObj* CreateStaticSprite() { return new EmwStaticSpriteObj; }

void Hold(Vyr::Texture*& slot, Vyr::Texture* texture) {
  if (texture) texture->AddRef();
  if (slot) slot->Release();
  slot = texture;
}

}  // namespace

VYR_IMPLEMENT_CLASS(EmwStaticObj, "EmwStaticObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwStaticObj, EmwDungObj))
VYR_IMPLEMENT_CLASS(EmwStaticSpriteObj, "EmwStaticSpriteObj", nullptr, &CreateStaticSprite, nullptr, nullptr,
                    VYR_BASE(EmwStaticSpriteObj, EmwDungObj))

EmwStaticObj::~EmwStaticObj() { Hold(texture_, nullptr); }

void EmwStaticObj::Setup(float posX, float posY, Vyr::Texture* quadTexture, std::vector<DX8::Vertex> quadVertices) {
  SetPos(posX, posY);
  Hold(texture_, quadTexture);
  vertices_ = std::move(quadVertices);
  quadCount_ = static_cast<uint32_t>(vertices_.size() / 4);
  vertices_.resize(quadCount_ * 4u);
  radius = kEmwStaticRadius;
  flags = kEmwStaticFlags;
}

void EmwStaticObj::DrawQuads() {
  if (!texture_) return;
  static_assert(sizeof(DX8::Quad) == 4 * sizeof(DX8::Vertex), "a quad is four vertices");
  DX8::SetTexture(texture_->GetDeviceTexture());
  DX8::AddQuads(reinterpret_cast<const DX8::Quad*>(vertices_.data()), quadCount_);
}

void EmwStaticObj::Render(float, EmwDungeonBase* scene) {
  if (scene) DrawQuads();
}
void EmwStaticObj::RenderFront(float, EmwDungeonBase* scene) {
  if (scene) DrawQuads();
}
void EmwStaticObj::RenderBack(float, EmwDungeonBase* scene) {
  if (scene) DrawQuads();
}
void EmwStaticObj::RenderTop(float, EmwDungeonBase* scene) {
  if (scene) DrawQuads();
}
void EmwStaticObj::RenderPreview(float, const Vyr::GUIRect&) { DrawQuads(); }

void EmwStaticObj::MoveBy(float dx, float dy, EmwDungeonBase* scene) {
  OffsetPos(dx, dy);
  float screenDy = dy / (scene ? scene->verticalScale : 1.0f);
  for (DX8::Vertex& vertex : vertices_) {
    vertex.x += dx;
    vertex.y += screenDy;
  }
}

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
  if (width > 0 && height > 0) DrawSprite(width / height);
}

bool EmwStaticSpriteObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  std::string name = texture_ ? texture_->GetName() : std::string();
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
      texture_ = loaded;
    }
  }
  bool ok = s->Serialize32(&sprite, 1);
  return s->Serialize32(reinterpret_cast<uint32_t*>(&scale), 1) && ok;
}
