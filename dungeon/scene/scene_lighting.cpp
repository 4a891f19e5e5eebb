// The lighting pass: a small light map of the visible area, lit by the board's lights, queued light
// sprites, objects that draw themselves as light and the registered callbacks, dimmed on request,
// then multiplied over the picture together with the ambient colour.
#include <algorithm>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_render_target.h"
#include "engine/app/app_hooks.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"

namespace {

enum : int32_t { BLEND_ALPHA = 1, BLEND_ADD = 2, BLEND_MULTIPLY = 4, BLEND_MAX = 6 };

// Lists of one pass, keeping their storage between frames.
std::vector<EmwDungObj*>& AdditiveLights() {
  static std::vector<EmwDungObj*> list;
  return list;
}
std::vector<EmwDungObj*>& LightDrawers() {
  static std::vector<EmwDungObj*> list;
  return list;
}

// Red, green and blue scaled, alpha kept.
Vyr::Color ScaleRgb(Vyr::Color c, float f) { return Vyr::Color::Scale(c, f, f, f, 1.0f); }

}  // namespace

Vyr::Color EmwDungeonBase::ScaleColor(Vyr::Color colour, float factor) {
  return Vyr::Color::Scale(colour, factor, factor, factor, factor);
}

void EmwDungeonBase::RenderLighting(float frame) {
  auto* lightMap = OrvSharedRenderTarget<0>::GetInstance();
  const uint32_t mapW = uint32_t(std::max(1, lightMapWidth)), mapH = uint32_t(std::max(1, lightMapHeight));
  lightMap->Begin(mapW, mapH, DX8::IntRect{0, 0, int32_t(mapW), int32_t(mapH)});
  if (!lightMap->renderTarget || !lightMap->renderTarget->texture) {
    // No device texture for the map (a failed creation): the scene stays unlit this frame.
    lightMap->End();
    return;
  }
  DX8::Clear(false, 1.0f, 0xFF000000u);
  DX8::SetTexture(lightTexture_ ? lightTexture_->GetDeviceTexture() : nullptr);
  DX8::FlushBatch(false);
  DX8::SetClipRect(0, 0, 0, 0);

  const float halfW = EmwView::HalfWidth(*this);
  const float h = (viewBottom - viewTop) * 0.5f / Zoom();
  const float camX = float(cameraX), camY = float(cameraY) / verticalScale;
  const DX8::IntRect area{int32_t(camX - halfW), int32_t(camY - h), int32_t(camX + halfW), int32_t(camY + h)};
  DX8::SetProjection2D(area, EmwView::ScreenWidth() / float(mapW) * 0.7f);
  DX8::SetBlendMode(BLEND_MAX);

  const float halfH = h * verticalScale;
  const int x0 = EmwView::ClampSector((float(cameraX) - halfW - 500.0f) / kSectorSize, gridWidth_);
  const int x1 = EmwView::ClampSector((float(cameraX) + halfW + 500.0f) / kSectorSize, gridWidth_);
  const int y0 = EmwView::ClampSector((float(cameraY) - halfH - 500.0f) / kSectorSize, gridHeight_);
  const int y1 = EmwView::ClampSector((float(cameraY) + halfH + 500.0f) / kSectorSize, gridHeight_);

  const Vyr::Color tint = GetLightTint();
  std::vector<EmwDungObj*>& additive = AdditiveLights();
  std::vector<EmwDungObj*>& drawers = LightDrawers();
  additive.clear();
  drawers.clear();
  // Sorts one object: additive lights wait for their own pass, the others draw at once.
  auto visit = [&](EmwDungObj* o) {
    if (o->light) {
      if (o->light->lightFlags == 1) additive.push_back(o);
      else DrawLight(o, *o->light, frame, tint);
    }
    if (o->flags & EmwDungObj::FLAG_LIGHT_PASS) drawers.push_back(o);
  };
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx)
      for (EmwDungObj* o = Cell(cx, cy).objects; o; o = o->nextInCell) visit(o);
  auto drawAdditive = [&] {
    DX8::SetBlendMode(BLEND_ADD);
    for (EmwDungObj* o : additive)
      if (o->light) DrawLight(o, *o->light, frame, tint);
  };
  drawAdditive();
  for (auto& callback : lightCallbacks) callback(frame);
  std::vector<EmwLightSprite>& sprites = LightSpriteQueue();
  if (sceneTexture_) {
    for (const EmwLightSprite& s : sprites)
      sceneTexture_->DrawEx(s.sprite, s.x, s.y, 0, s.scale, s.scale, 0, s.color);
  }
  sprites.clear();
  for (EmwDungObj* o : drawers) o->RenderLight(frame, this);

  float keep = 1.0f;
  std::vector<EmwDungObj*> dimmers;
  for (const Vyr::WeakRef& ref : fadePreserved_) {
    if (EmwDungObj* o = ref.GetAs<EmwDungObj>()) {
      keep *= o->GetLightFactor();
      dimmers.push_back(o);
    }
  }
  DX8::SetBlendMode(BLEND_ALPHA);
  DX8::SetTexture(nullptr);
  const DX8::IntRect& projected = DX8::GraphicsState.projection2DRect;
  // With nothing to dim the veil is wholly transparent: a software rasteriser would still shade the
  // whole light map for it.
  const uint32_t veil = uint32_t(int32_t((1.0f - keep) * 255.0f)) << 24;
  if (veil != 0)
    Vyr::DrawRect(float(projected.left), float(projected.top), float(projected.right), float(projected.bottom), 0, veil,
                  0, 0, 1, 1);
  if (keep < 1.0f) {
    // The dimmers' own lights stay bright: they are drawn again over the darkened map.
    additive.clear();
    drawers.clear();
    DX8::SetTexture(lightTexture_ ? lightTexture_->GetDeviceTexture() : nullptr);
    DX8::SetBlendMode(BLEND_MAX);
    for (EmwDungObj* o : dimmers) visit(o);
    if (!additive.empty()) drawAdditive();
    for (EmwDungObj* o : drawers) o->RenderLight(frame, this);
  }
  lightMap->End();

  DX8::RenderTarget* target = lightMap->renderTarget;
  DX8::SetTexture(target->texture);
  DX8::SetBlendMode(BLEND_MULTIPLY);
  DX8::SetColorOperation(2);
  DX8::SetConstantColor(ambientColor.argb);
  Vyr::DrawRect(camX - halfW, camY - h, camX + halfW + 1.0f, camY + h + 1.0f, 0, 0xFFFFFFFFu, 0, 0,
                float(target->width) / float(target->textureWidth),
                float(target->height) / float(target->textureHeight));
  DX8::SetColorOperation(1);
  DX8::SetBlendMode(BLEND_ALPHA);
}

void EmwDungeonBase::DrawLight(EmwDungObj* object, EmwLightParams& light, float frame, Vyr::Color tint) {
  light.time += frame;
  if (light.fade < 0) {
    light.fade += 4.0f * frame;
    if (light.fade >= 0) {
      light.fade = 0;
      light.size = 0;
      object->SetLight(nullptr);  // frees the record
      return;
    }
  } else if (light.fade <= 1.0f) {
    if (light.lightFlags == 2) light.fade = std::max(0.0f, light.fade - 2.0f * frame);
    else light.fade = std::min(1.0f, light.fade + 4.0f * frame);
  }
  if (light.fade == 0 || light.size <= 0) return;

  Vyr::Color c = light.color;
  float size = light.size;
  const float t = light.time;
  if (light.flickerStyle == 1) {
    c = ScaleRgb(c, Vyr::PerlinNoise3D(t, t * 3.33f, t * 5.33f) * 0.1f + 0.9f);
  } else if (light.flickerStyle == 2) {
    c = ScaleRgb(c, Vyr::PerlinNoise3D(t, t * 1.33f, t * 3.33f) * 0.05f + 0.95f);
    size *= Vyr::PerlinNoise3D(t * 0.13f, t * 0.23f, t * 0.33f) * 0.03f + 1.0f;
  }
  if (light.fade < 0) c = ScaleColor(c, Vyr::EaseInOutQuad(-light.fade));
  else if (light.fade < 1.0f) c = ScaleColor(c, Vyr::EaseInOutQuad(light.fade));
  const Vyr::Color lit = ScaleColor(Vyr::Color::Modulate(c, tint), lightBrightnessFactor);
  if (!lightTexture_) return;
  const float scale = size * lightSizeFactor;
  lightTexture_->DrawEx(light.lightSprite, object->x + light.offsetX, (object->y + light.offsetY) / verticalScale, 0,
                        scale, scale, 0, lit.argb);
}
