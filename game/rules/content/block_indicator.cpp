/*
 * Animates the block display through two timers, progress for the fade and pop for the number.
 * SetBlock restarts them, Update moves them towards 1, and Draw turns them into scales. Init has
 * to come first, and it clears both sprites, so the owner sets them afterwards; a sprite of 0 is
 * not drawn.
 */
#include "game/rules/content/block_indicator.h"

#include <algorithm>
#include <cstdio>

#include "dungeon/scene/part_fx_obj.h"
#include "engine/anim/easing.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

void DskBlockIndicator::Init() {
  // The GUI atlas stays loaded between battles: every battle's board draws with it.
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetKeptTexture(kTexture);
  texture_ = texture;
  if (texture) texture->Release();
  // So does its font: every figure and every monster has an indicator.
  Vyr::Font* font = Vyr::FontManager::Get()->GetKeptFont(kFont);
  font_ = font;
  if (font) font->Release();
  crushEffect_ = EmwNewEffectInstance(kCrushEffect);
  if (crushEffect_) crushEffect_->Stop();
  spriteA = spriteB = 0;
  previousKind = kind = block = 0;
  from = to = 0;
  progress = 1;
  justShown = false;
  pop = 1;
}

void DskBlockIndicator::SetBlock(int32_t newBlock, int32_t newKind) {
  if (newBlock == block && newKind == kind) return;
  float target = newKind == 1 || newBlock >= 1 ? 1.0f : 0.0f;
  // Read before `to` and progress change, because it is computed from them. A fade reversed half
  // way thus continues from 0.5 without a jump.
  from = GetAppearValue();
  to = target;
  progress = 0;
  // Tests the old block, so it must come before the new one is stored; a first block fades in
  // without a pop.
  if (block >= 1) {
    if (target == 1.0f)
      pop = 0;
    else if (crushEffect_)
      crushEffect_->Reset(false);  // also clears the stopped flag
  }
  previousKind = kind;
  kind = newKind;
  block = newBlock;
}

void DskBlockIndicator::Update(float dt) {
  float old = progress;
  // A full fade takes half a second and a pop a quarter. justShown is true for the one update that
  // completes a fade, in either direction.
  progress = std::min(progress + 2 * dt, 1.0f);
  justShown = old < 1.0f && progress == 1.0f;
  pop = std::min(pop + 4 * dt, 1.0f);
  if (crushEffect_) {
    const Vyr::ParticleEffect* effect = crushEffect_->GetEffect();
    EmwPartFXObj::AdvancePending(*crushEffect_, dt * (effect ? effect->speedMultiplier : 1.0f), {0, 0, 0});
  }
}

std::string DskBlockIndicator::ShortNumberText(int32_t value) {
  char text[32];
  // The division drops the remainder: 12999 becomes "12k".
  if (value < 10000)
    std::snprintf(text, sizeof text, "%d", value);
  else if (value < 1000000)
    std::snprintf(text, sizeof text, "%dk", value / 1000);
  else
    std::snprintf(text, sizeof text, "%dM", value / 1000000);
  return text;
}

void DskBlockIndicator::Draw(uint32_t colour, float x, float y) {
  float v = GetAppearValue();
  // Hiding from 1, the icon is gone by half of the fade: 0.75 gives 0.5, and 0.5 gives 0. IsHiding
  // also holds for a change from 1 to 1, where the result stays 1.
  if (IsHiding()) v = std::max((v - 0.5f) * 2.0f, 0.0f);
  float s = Vyr::EaseBack(v);
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  if (s > 0) {
    DX8::Translate(x, y);
    DX8::Scale(s, s);
    DX8::Translate(-x, -y);
    // kind has already changed while the icon shrinks, so previousKind keeps the right picture.
    uint32_t sprite = kind == 1 || (previousKind == 1 && IsHiding()) ? spriteB : spriteA;
    if (sprite != 0 && texture_) texture_->Draw(sprite, x, y - 8, 0, colour);
    if (block > 0 && font_) {
      // The number swells in the first half of the pop and settles in the second: at pop 0.75 k is
      // 0.5 and the scale 0.875, at rest 0.75.
      float k = pop <= 0.5f ? Vyr::EaseElastic(2 * pop) : 1 - 2 * (pop - 0.5f);
      Vyr::TextRect rect{x - 14, y - 18, x + 16, y};
      font_->RenderTextInRectScaled(rect, 0, 6, ShortNumberText(block).c_str(), 0.75f + 0.25f * k, colour, 1.2f,
                                    0, nullptr);
    }
    DX8::SetTransform(saved);
  }
  // The shards fly while the shield shrinks away, so they are drawn unscaled.
  if (crushEffect_) {
    DX8::Translate(x, y - 8);
    crushEffect_->ApplyPendingTime(0.0f, {0, 0, 0}, 1.0f);
    DX8::SetTransform(saved);
  }
}
