/*
 * Draws the images of a card and answers where its parts sit once a transform has changed them. A
 * placement starts neutral in Place and goes through the transform; the draw functions then
 * combine it with an image, and DrawImage picks the routine for a sprite, an effect or a cached
 * text. Sprites and cached texts draw in normal blending and, when the placement adds colour, a
 * second time additively. Blend mode and filter settings are shared device state, so an additive
 * pass ends by going back to normal and DrawSharpenedText restores what it changed.
 */
#include "game/screens/battle_gui/cards/card_renderer.h"

#include <algorithm>

#include "engine/fx/effect_inst_obj.h"
#include "engine/render/render_cache.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"

namespace CardDrawing {

namespace {

constexpr int32_t kBlendNormal = 1;
constexpr int32_t kBlendAdditive = 2;

// The additive pass draws the picture again with this as its colour, so the multiply colour has to
// be worked in here: a part tinted darker then glows less as well.
uint32_t AddPassColour(const CardPartPlacement& placement) {
  return Vyr::Color::Modulate(Vyr::Color(placement.addColour), Vyr::Color(placement.multiplyColour)).argb;
}

// Puts the current transform back when it goes.
class SavedTransform {
 public:
  SavedTransform() : saved_(DX8::GetTransform()) {}
  ~SavedTransform() { DX8::SetTransform(saved_); }
  SavedTransform(const SavedTransform&) = delete;
  SavedTransform& operator=(const SavedTransform&) = delete;

 private:
  d3d9::D3DXMATRIX saved_;
};

// Position and scale reach the effect through the current transform, while the rotation is handed
// to UpdateElements, added to the instance's own. The placement's colours play no part here.
void DrawEffect(const CardEffectImage& image, float x, float y, const CardPartPlacement& placement) {
  Vyr::EffectInstObj* instance = image.instance;
  if (!instance) return;
  SavedTransform saved;
  DX8::Translate(x + placement.offsetX, y + placement.offsetY);
  DX8::Scale(placement.scaleX * image.scaleX, placement.scaleY * image.scaleY);
  if (instance->GetEffect()) {
    const float step = instance->pendingStep;
    // Cleared as it is taken, so the time is spent once: a second draw before more has accumulated
    // advances the effect by 0.
    instance->pendingStep = 0;
    instance->UpdateElements(step, placement.rotation + instance->rotation, {0, 0, 0}, 1.0f, true);
  }
  DX8::SetBlendMode(kBlendNormal);
}

void DrawCached(const CardCachedImage& image, float x, float y, const CardPartPlacement& placement) {
  if (!image.cache) return;
  SavedTransform saved;
  // Applied to the entry's points last to first: scaled and turned about the element's centre,
  // then moved.
  DX8::Translate(placement.offsetX, placement.offsetY);
  DX8::Rotate(x, y, -placement.rotation);
  DX8::Translate(x, y);
  DX8::Scale(placement.scaleX, placement.scaleY);
  DX8::Translate(-x, -y);
  DX8::SetBlendMode(kBlendNormal);
  // Drawn at 0, 0 because the entry already holds the text at its card-space rectangle; x and y
  // serve only as the pivot above. With scale 2, a point 10 right of x lands 20 right of it,
  // before the turn and the offset.
  image.cache->DrawEntry(image.slot, placement.multiplyColour, 0, 0);
  if (HasAddColour(placement.addColour)) {
    DX8::SetBlendMode(kBlendAdditive);
    image.cache->DrawEntry(image.slot, AddPassColour(placement), 0, 0);
    DX8::SetBlendMode(kBlendNormal);
  }
}

}  // namespace

CardPartPlacement Place(CardPartTransform& transform, float x, float y, int32_t part, int32_t index) {
  CardPartPlacement placement;
  transform.Apply(x, y, part, index, placement);
  return placement;
}

CardPoint PlacePoint(CardPartTransform& transform, CardPoint centre, int32_t part) {
  const CardPartPlacement p = Place(transform, centre.x, centre.y, part, 0);
  return {centre.x + p.offsetX, centre.y + p.offsetY};
}

CardRect PlaceRect(CardPartTransform& transform, const CardRect& rect, int32_t part) {
  const float cx = rect.CentreX(), cy = rect.CentreY();
  const CardPartPlacement p = Place(transform, cx, cy, part, 0);
  // A rectangle from 10 to 30 with scale 2 and offset 5 has its centre at 20 and a scaled half
  // width of 20, so it becomes 5 to 45.
  const float halfW = rect.Width() * 0.5f * p.scaleX, halfH = rect.Height() * 0.5f * p.scaleY;
  return {cx - halfW + p.offsetX, cy - halfH + p.offsetY, cx + halfW + p.offsetX, cy + halfH + p.offsetY};
}

void DrawSprite(Vyr::Texture* texture, int32_t spriteId, float x, float y, const CardPartPlacement& placement,
                float scaleX, float scaleY) {
  // Sprite ids come from content: one the sheet does not hold is not drawn.
  if (!texture || spriteId < 0 || static_cast<uint32_t>(spriteId) >= texture->GetSpriteCount()) return;
  const auto id = static_cast<uint32_t>(spriteId);
  const float px = x + placement.offsetX, py = y + placement.offsetY;
  const float sx = placement.scaleX * scaleX, sy = placement.scaleY * scaleY;
  DX8::SetBlendMode(kBlendNormal);
  texture->DrawEx(id, px, py, placement.rotation, sx, sy, 0, placement.multiplyColour);
  if (HasAddColour(placement.addColour)) {
    DX8::SetBlendMode(kBlendAdditive);
    texture->DrawEx(id, px, py, placement.rotation, sx, sy, 0, AddPassColour(placement));
    DX8::SetBlendMode(kBlendNormal);
  }
}

void DrawImage(const CardImage& image, float x, float y, const CardPartPlacement& placement) {
  if (const auto* sprite = std::get_if<CardSpriteImage>(&image)) {
    // The sprite's own offset moves the drawing position itself, so the placement's scale does not
    // stretch it and its rotation does not swing it round.
    DrawSprite(sprite->texture, sprite->spriteId, x + sprite->offsetX, y + sprite->offsetY, placement,
               sprite->scaleX, sprite->scaleY);
  } else if (const auto* effect = std::get_if<CardEffectImage>(&image)) {
    DrawEffect(*effect, x, y, placement);
  } else if (const auto* cached = std::get_if<CardCachedImage>(&image)) {
    DrawCached(*cached, x, y, placement);
  }
}

void DrawSharpenedText(const CardImage& image, float x, float y, const CardPartPlacement& placement) {
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  // Level 2, or as much as the device applies: none on a software rasteriser, where the filter
  // alone costs most of a frame.
  const int32_t level = std::clamp<int32_t>(int32_t(DX8::MaxAnisotropy()), 1, 2);
  if (DX8::ShadersSupported() && g.effect) {
    const int32_t mode = g.renderMode;
    const uint32_t flags = g.postProcessFlags;
    const float bias = g.depthBias;
    const int32_t anisotropy = g.anisotropy;
    DX8::SetRenderMode(DX8::RENDER_2D_SHADER);
    // Sends out what was batched earlier before the fields below change. The flush after DrawImage
    // does the same for the text, which would otherwise still be waiting when the old values
    // return.
    DX8::FlushBatch(false);
    g.postProcessFlags = DX8::PP_DEPTH_BIAS | DX8::PP_SUPER_SAMPLING | DX8::PP_ANISOTROPY;
    g.depthBias = -0.5f;
    g.anisotropy = level;
    DrawImage(image, x, y, placement);
    DX8::FlushBatch(false);
    g.postProcessFlags = flags;
    g.depthBias = bias;
    g.anisotropy = anisotropy;
    DX8::SetRenderMode(mode);
    return;
  }
  // Without shaders the fixed pipeline's anisotropic filter sharpens alone, where the device has one.
  if (level < 2) {
    DrawImage(image, x, y, placement);
    return;
  }
  // The clamp leaves 1 or 2, so the level is 2 here: a device maximum of 16 gives 2, one of 0
  // gives 1 and has returned above.
  const int32_t filter = g.textureFilterLevel;
  DX8::SetTextureFilter(level);
  DrawImage(image, x, y, placement);
  DX8::SetTextureFilter(filter);
}

}  // namespace CardDrawing
