/*
 * Animates and draws the display above a monster: two number panels, the block indicator between
 * them and the intent icon on top. The owner writes the public values, calls Update each frame to
 * move the progress counters from 0 to 1, then Draw, which only turns those counters into sizes,
 * colours and offsets. Panels and block indicator follow the fade, while the intent icon follows
 * its own appear value, so either can go without the other. Sprite choice, number rectangles and
 * bounds share the same digit classes and panel spread, so they stay in step.
 */
#include "game/rules/monsters/monster_intent_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/easing.h"
#include "engine/fx/effect_adv_inst_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/text/font_manager.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_obj.h"

const char DskIntentAppearedEvent::kKind = 0;

namespace {

constexpr float kPi = 3.14159265358979f;

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

uint32_t AlphaByte(float factor) { return static_cast<uint32_t>(std::clamp(factor, 0.0f, 1.0f) * 255.0f) & 0xFF; }

// The overshooting ease of a value going out.
float HideScale(float l) {
  // Only the upper half of the range counts: 1 gives scale 1, 0.75 swells to about 1.09, and 0.5
  // or less gives 0, so the icon is gone halfway through its exit.
  float m = std::max(0.0f, (l - 0.5f) * 2.0f) - 1.0f;
  return 1.0f + m * m * (2.70158f * m + 1.70158f);
}

}  // namespace

DskMonsterIntentIcon::DskMonsterIntentIcon() {
  // The member takes its own reference before the one from the lookup is released; the other order
  // could destroy the texture in between. The font below follows the same pattern.
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetTexture(DskBlockIndicator::kTexture, true);
  texture_ = texture;
  if (texture) texture->Release();
  Vyr::Font* font = Vyr::FontManager::Get()->GetKeptFont(DskBlockIndicator::kFont);
  font_ = font;
  if (font) font->Release();
  blockIndicator_.Init();
  ChooseBlockSprites(312, 765, 766, 428);
}

DskMonsterIntentIcon::~DskMonsterIntentIcon() = default;

void DskMonsterIntentIcon::ChooseBlockSprites(uint32_t frame, uint32_t freezeIcon, uint32_t bothIcon,
                                              uint32_t stunIcon) {
  blockIndicator_.spriteA = frame;
  // With neither mark set spriteB is left alone, so the icon still has its picture while it fades
  // out.
  if (freezeMark)
    blockIndicator_.spriteB = stunMark ? bothIcon : freezeIcon;
  else if (stunMark)
    blockIndicator_.spriteB = stunIcon;
  // The current block value is handed back unchanged; only the flag for the marks is new.
  blockIndicator_.SetBlock(blockIndicator_.GetBlock(), stunMark || freezeMark ? 1 : 0);
}

// Nothing watches kind, stunMark or freezeMark, so this has to be called after one of them
// changes.
void DskMonsterIntentIcon::RefreshMarks() {
  if (kind == 2)
    ChooseBlockSprites(446, 767, 768, 429);
  else
    ChooseBlockSprites(312, 765, 766, 428);
}

int32_t DskMonsterIntentIcon::GetDigitClass(int32_t value) {
  if (value <= 99) return 0;
  if (value <= 999) return 1;
  if (value <= 9999) return 2;
  if (value <= 99999) return 3;
  if (value <= 999999) return 4;
  return 5;
}

// The left panel stops growing at class 2, while the right one has a sprite for each class, and
// kind 1 differs on the right only. For 12345 (class 3) and kind 1 the left gives 240 and the
// right 244.
uint32_t DskMonsterIntentIcon::GetPanelSprite(Side side, int32_t digitClass, int32_t kind) {
  static const uint32_t kLeftKind2[6] = {419, 420, 421, 421, 421, 421};
  static const uint32_t kLeft[6] = {224, 237, 240, 240, 240, 240};
  static const uint32_t kRightKind2[6] = {422, 423, 424, 425, 426, 427};
  static const uint32_t kRightKind1[6] = {236, 239, 242, 244, 246, 248};
  static const uint32_t kRight[6] = {235, 238, 241, 243, 245, 247};
  int32_t c = std::clamp(digitClass, 0, 5);
  if (side == LEFT) return kind == 2 ? kLeftKind2[c] : kLeft[c];
  if (kind == 2) return kRightKind2[c];
  return kind == 1 ? kRightKind1[c] : kRight[c];
}

void DskMonsterIntentIcon::Update(float dt, DskMonsterObj* figure, float x, float y) {
  float oldFade = fadeProgress;
  fadeProgress = std::min(1.0f, fadeProgress + 2 * dt);
  // True only in the update that reaches the end; a fade already at 1 reports false. The exact
  // comparison works because std::min returns 1.0f itself.
  fadeFinished = oldFade < 1.0f && fadeProgress == 1.0f;
  leftPop = std::min(1.0f, leftPop + 4 * dt);
  rightPop = std::min(1.0f, rightPop + 4 * dt);
  // Must be read before appearProgress advances, or the burst test below would compare the new
  // value with itself.
  previousAppearValue = GetAppearValue();
  float oldAppear = appearProgress;
  appearProgress = std::min(1.0f, appearProgress + 2 * dt);
  appearFinished = oldAppear < 1.0f && appearProgress == 1.0f;
  blockIndicator_.Update(dt);
  const float appear = GetAppearValue();
  // Going from 0.28 to 0.32 bursts once, since the next update starts from 0.32. An icon that is
  // hiding does not burst.
  if (appearTo > appearFrom && appear >= kAppearBurst && previousAppearValue < kAppearBurst && figure) {
    if (DskDungeon* arena = DskDungeon::Instance()) {
      const Vyr::Point2D<float> at = arena->ScreenToWorld(x, y - kIconLift);
      arena->AddFxOnPos(kAppearEffect, at.x, at.y);
      DskIntentAppearedEvent appeared(figure);
      arena->NotifyObservers(&appeared);
    }
  }
  // A hidden effect is advanced too, so it has moved on when it is shown again.
  if (effect_) effect_->Update(dt);
}

void DskMonsterIntentIcon::SetEffect(const std::string& name) {
  const Vyr::ParticleEffect* attached = effect_ ? effect_->GetEffect() : nullptr;
  // Asking for the attached name again only unhides it, so the running effect does not start over.
  if (attached && attached->GetName() == name) {
    effectHidden_ = false;
  } else if (!name.empty()) {
    effect_ = Vyr::EffectManager::Get()->CreateObjInstance(name, "intent_fx", {0, 0, 0}, false, false);
    effectHidden_ = false;
  } else {
    effectHidden_ = true;
  }
}

float DskMonsterIntentIcon::GetPanelSpread() {
  float g = blockIndicator_.GetAppearValue();
  // While hiding, only the upper half of the value counts: 0.75 becomes 0.5, and the panels are
  // closed by 0.5. The clamp below cuts the overshoot of the ease, which keeps the spread within 1
  // to 11.
  if (blockIndicator_.IsHiding()) g = std::max(0.0f, (g - 0.5f) * 2.0f);
  float e = std::clamp(Vyr::EaseBack(g), 0.0f, 1.0f);
  return 1.0f + 10.0f * e;
}

Vyr::TextRect DskMonsterIntentIcon::GetLeftPanelRect(float x, float y) {
  Vyr::TextRect rect;
  const uint32_t sprite = GetPanelSprite(LEFT, GetDigitClass(leftValue), kind);
  // A sheet without the panel's sprite gives no rectangle.
  if (!texture_ || sprite >= texture_->GetSpriteCount()) return rect;
  const Vyr::SpriteRecord& s = texture_->GetSprite(sprite);
  // The anchor x is the panel's inner edge. A sprite 60 wide and 40 high at (100, 200) gives left
  // 61, top 166, right 100 and bottom 200.
  rect.left = x - static_cast<float>(s.width) + kLeftPanelRim;
  rect.top = y - static_cast<float>(s.height) + 6;
  rect.right = x;
  rect.bottom = y;
  return rect;
}

Vyr::TextRect DskMonsterIntentIcon::GetRightPanelRect(float x, float y) {
  Vyr::TextRect rect;
  const uint32_t sprite = GetPanelSprite(RIGHT, GetDigitClass(rightValue), kind);
  // A sheet without the panel's sprite gives no rectangle.
  if (!texture_ || sprite >= texture_->GetSpriteCount()) return rect;
  const Vyr::SpriteRecord& s = texture_->GetSprite(sprite);
  rect.left = x;
  rect.top = y - static_cast<float>(s.height) + 6;
  rect.right = x + static_cast<float>(s.width) - kRightPanelRim;
  rect.bottom = y;
  return rect;
}

Vyr::TextRect DskMonsterIntentIcon::GetBounds(float x, float y) {
  float w = GetPanelSpread();
  Vyr::TextRect left = GetLeftPanelRect(x - w, y);
  Vyr::TextRect right = GetRightPanelRect(x + w, y);
  return {left.left, left.top, right.right, right.bottom};
}

// Uses texture_ without a test; Draw returns early when there is none.
void DskMonsterIntentIcon::DrawPanel(Side side, float x, float y, uint32_t baseColour) {
  int32_t value = side == LEFT ? leftValue : rightValue;
  int32_t previous = side == LEFT ? leftPreviousValue : rightPreviousValue;
  float pop = side == LEFT ? leftPop : rightPop;
  uint32_t icon = side == LEFT ? leftIconSprite : rightIconSprite;
  texture_->Draw(GetPanelSprite(side, GetDigitClass(value), kind), x, y, 0, baseColour);
  Vyr::TextRect rect = side == LEFT ? GetLeftPanelRect(x, y) : GetRightPanelRect(x, y);
  if (kind == 2) {
    rect.top += 1;
    rect.bottom += 1;
  }
  // White for no change, green for a rise, red for a fall. The tint depends on the two values and
  // not on the pop, so it lasts until the owner makes them equal.
  uint32_t colour = value == previous ? Argb(255, 255, 255, 255)
                    : value > previous ? Argb(255, 99, 246, 39)
                                       : Argb(255, 255, 94, 70);
  uint32_t alpha = (255u * (baseColour >> 24)) / 255u;
  colour = (colour & 0x00FFFFFFu) | (alpha << 24);
  // Rises elastically in the first half of the pop and falls back evenly in the second, so the
  // text scale goes from 0.75 up to 1 and back; at a pop of 0.75 it is 0.875.
  float p = pop <= 0.5f ? Vyr::EaseElastic(2 * pop) : 1 - (pop - 0.5f) * 2;
  if (font_) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    font_->RenderTextInRectScaled(rect, 0, 6, text, 0.75f + 0.25f * p, colour, 1.2f, 0, nullptr);
  }
  if (icon != 0) texture_->Draw(icon, x, y, 0, baseColour);
}

void DskMonsterIntentIcon::DrawIntent(float x, float y, float effectValue) {
  if (intentSprite == 0) return;
  float l = GetAppearValue();
  // Equal ends, as at construction, count as not appearing; HideScale(1) is 1, so a resting icon
  // has its full size.
  bool appearing = appearTo > appearFrom;
  float f = appearing ? Vyr::EaseElastic(l) : HideScale(l);
  float e = std::clamp(2 * f, 0.0f, 1.0f);
  // The glow swells with the appear value: no alpha at 0, 64 times e at 0.5 and 128 times e at 1.
  float glowAlpha = 128.0f * e * (std::cos(l * kPi - kPi) + 1.0f) / 2.0f;
  uint32_t glow = Argb(static_cast<uint32_t>(glowAlpha) & 0xFF, 0xB4, 0x3C, 0x1E);
  uint32_t iconColour = Argb(AlphaByte(e), 255, 255, 255);
  float iconY = y - kIconLift;
  DX8::SetConstantColor(0xFFFFFFFFu);
  DX8::SetColorOperation(3);
  DX8::SetBlendMode(2);
  texture_->DrawEx(kGlowSprite, x, iconY, 0, 1.2f * f, 1.2f * f, 0, glow);
  DX8::SetBlendMode(1);
  texture_->DrawEx(intentSprite, x, iconY, 0, f, f, 0, iconColour);
  DX8::SetColorOperation(1);
  if (effect_ && !effectHidden_) {
    // The effect is drawn relative to the icon, so the transform is shifted for it and then
    // restored, or later drawing would be displaced.
    const d3d9::D3DXMATRIX saved = DX8::GetTransform();
    DX8::Translate(x, iconY);
    effect_->Render(effectValue);
    DX8::SetTransform(saved);
    DX8::SetBlendMode(1);
  }
}

void DskMonsterIntentIcon::Draw(float x, float y, float effectValue) {
  if (!texture_) return;
  uint32_t baseColour = Argb(AlphaByte(GetFadeValue()), 255, 255, 255);
  float w = GetPanelSpread();
  DrawPanel(LEFT, x - w, y, baseColour);
  DrawPanel(RIGHT, x + w, y, baseColour);
  blockIndicator_.Draw(baseColour, x, y);
  DrawIntent(x, y, effectValue);
}
