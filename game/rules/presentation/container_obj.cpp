/*
 * Draws a container as a ground sprite with a second sprite on top, both picked by SpritesOf from
 * the look set through SetLook. The update advances the fade and the effect; Render turns the fade
 * into a grey tint and adds the hover outline. Hit testing and the preview go through the same
 * sprite table, so they stay in step with what is drawn.
 */
#include "game/rules/presentation/container_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/app/app_hooks.h"
#include "engine/gui/widget.h"
#include "engine/render/render_state.h"

namespace {
Vyr::RefObj* CreateContainer() { return new DskContainerObj; }
constexpr int32_t kBlendAlpha = 1;
constexpr int32_t kColourModulate = 1;
constexpr int32_t kColourConstant = 2;
constexpr float kGroundScale = 2.0f;

}  // namespace

VYR_IMPLEMENT_CLASS(DskContainerObj, "DskContainerObj", nullptr, &CreateContainer, nullptr, nullptr,
                    VYR_BASE(DskContainerObj, EmwDungObj))

DskContainerObj::DskContainerObj() = default;
DskContainerObj::~DskContainerObj() = default;

DskContainerObj::Sprites DskContainerObj::SpritesOf(int32_t kind, uint8_t variant, uint8_t state) {
  // Kinds below 10 ignore the state. From 10 on, each variant owns two neighbouring sprites, one
  // per state: kind 10, variant 1, state 1 gives 3, so ground 633 and container 629.
  const uint32_t v = variant, vs = 2u * variant + state;
  switch (kind) {
    case 0: return {625u, 622u + v};
    case 1: return {123u, 120u + v};
    case 2: return {57u, 54u + v};
    case 3: return {625u, 887u + v};
    case 10: return {630u + vs, 626u + vs};
    case 11: return {116u + vs, 112u + vs};
    case 12: return {64u + vs, 60u + vs};
    case 20: return {80u + vs, 1u + vs};
    default: return {std::nullopt, 0u};
  }
}

void DskContainerObj::SetTexture(Vyr::Texture* texture) { texture_ = texture; }

// The fade is left alone, so a change of look on a visible container does not start it again.
void DskContainerObj::SetLook(int32_t newKind, uint8_t newVariant, uint8_t newState) {
  kind = newKind;
  variant = newVariant;
  state = newState;
}

void DskContainerObj::SetEffect(const char* name) { effect_ = EmwNewEffectInstance(name); }

bool DskContainerObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // The board shows every object it updates: the container fades in.
  fade = std::min(fade + 5.0f * dt, 1.0f);
  if (effect_) effect_->Update(dt, 0.0f, {x, y / EmwView::VerticalScale(scene), 0.0f}, 1.0f);
  return true;
}

uint8_t DskContainerObj::Grey() const {
  // Kinds from 10 on with a state set skip the fade at once.
  if (kind >= 10 && state != 0) return 255;
  // The result runs from 128 at fade 0 to 255 at fade 1; halfway, 63.5 is cut to 63 and gives 191.
  return static_cast<uint8_t>(std::trunc(127.0f * Vyr::EaseInOutQuad(std::clamp(fade, 0.0f, 1.0f))) + 128.0f);
}

void DskContainerObj::Render(float, EmwDungeonBase* scene) {
  Vyr::Texture* texture = texture_.Get();
  if (!texture) return;
  const Sprites sprites = SpritesOf(kind, variant, state);
  const float drawY = y / EmwView::VerticalScale(scene);
  if (sprites.ground) texture->DrawEx(*sprites.ground, x, drawY, 0.0f, kGroundScale, kGroundScale, 0.0f, 0xFFFFFFFFu);
  const std::optional<Vyr::Color> outline = EmwVisualBaseObj::OutlineColorOf(layer);
  if (outline && scene && scene->GetHoveredObject() == this) {
    // The outline is four copies in one flat colour, each shifted a unit diagonally. They must
    // come before the container, which covers all but their rim, and the modulate operation must
    // return before it or its own colours would be lost.
    DX8::SetColorOperation(kColourConstant);
    DX8::SetConstantColor(outline->argb);
    for (const auto& [dx, dy] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}})
      texture->DrawEx(sprites.container, x + dx, drawY + dy, 0.0f, 1.0f, 1.0f, 0.0f, 0xFF000000u);
    DX8::SetColorOperation(kColourModulate);
  }
  const uint32_t g = Grey();
  texture->DrawEx(sprites.container, x, drawY, 0.0f, 1.0f, 1.0f, 0.0f, 0xFF000000u | g << 16 | g << 8 | g);
  if (effect_) effect_->ApplyPendingTime(0.0f, {x, drawY, 0.0f}, 1.0f);
  // Later drawing expects alpha blending, whatever the effect used.
  DX8::SetBlendMode(kBlendAlpha);
}

void DskContainerObj::RenderPreview(float, const Vyr::GUIRect& view) {
  Vyr::Texture* texture = texture_.Get();
  if (!texture) return;
  const int width = static_cast<int>(view.right - view.left), height = static_cast<int>(view.bottom - view.top);
  // An empty view falls back to a ratio of 1, which avoids dividing by zero. A 200 by 100 view
  // gives 2, so a y of 50 is drawn at 25.
  const float ratio = width > 0 && height > 0 ? float(width) / float(height) : 1.0f;
  const Sprites sprites = SpritesOf(kind, variant, state);
  if (sprites.ground)
    texture->DrawEx(*sprites.ground, x, y / ratio, 0.0f, kGroundScale, kGroundScale, 0.0f, 0xFFFFFFFFu);
  texture->DrawEx(sprites.container, x, y / ratio, 0.0f, 1.0f, 1.0f, 0.0f, 0xFFFFFFFFu);
}

// The ground sprite takes no part in the test.
bool DskContainerObj::HitTest(EmwDungeonBase* scene, float px, float py, bool broad, bool precise) {
  return HitTestSprite(scene, px, py, broad, precise, texture_.Get(), SpritesOf(kind, variant, state).container,
                       kHitMargin, 1.0f, 1.0f);
}
