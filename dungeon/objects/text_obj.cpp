/*
 * Shows a line of text that waits out a delay, then rises while fading in and out until its
 * lifetime is over. SetText fills in the content and restarts the age, UpdateObj runs the clock,
 * and both render passes share Draw, which derives height and opacity from the age. The delay is
 * separate from SetText, so restarting a text does not change it.
 */
#include "dungeon/objects/text_obj.h"

#include <algorithm>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/text/font_manager.h"

// Made in code only.
VYR_IMPLEMENT_CLASS(EmwTextObj, "EmwTextObj", nullptr, nullptr, nullptr, nullptr, VYR_BASE(EmwTextObj, EmwDungObj))

EmwTextObj::EmwTextObj(Vyr::Font* textFont) {
  radius = 1.0f;
  flags = FLAG_FRONT_PASS | FLAG_NO_FLOOR_TEST | FLAG_EFFECT_STEP | FLAG_PROP;
  if (textFont) {
    font = textFont;
  } else if (Vyr::Font* loaded = Vyr::FontManager::Get()->GetKeptFont(kDefaultFont)) {
    // Kept: a battle makes texts by the dozen, each would read the font again.
    font = loaded;
    // The reference handed out by the font manager is given back only after the font member has
    // taken the font.
    loaded->Release();
  }
}

EmwTextObj::~EmwTextObj() = default;

void EmwTextObj::SetText(float heightOffset_, const std::string& text_, Vyr::Color color_, float lifetime_,
                         Vyr::SpriteInfoArray* sprites) {
  heightOffset = heightOffset_;
  text = text_;
  color = color_;
  lifetime = lifetime_;
  age = 0.0f;
  spriteTable = sprites;
}

bool EmwTextObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // Because 0 counts as waiting, even a text without a delay spends its first update here and
  // starts to age on the next one.
  if (delay >= 0.0f) {
    delay -= dt;
    return true;
  }
  age += dt;
  if (lifetime <= age && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}

// With a lifetime of 2 the fade out starts at 1.5, and an age of 1.75 gives 0.5. Past the lifetime
// the result drops below 0, which is why Draw clamps it.
float EmwTextObj::Fade() const {
  if (age < kFadeIn) return age / kFadeIn;
  if (age > lifetime - kFadeOut) return 1.0f - (age - (lifetime - kFadeOut)) / kFadeOut;
  return 1.0f;
}

void EmwTextObj::Draw(EmwDungeonBase* scene) {
  if (!font || delay > 0.0f) return;
  const float f = std::clamp(Fade(), 0.0f, 1.0f);
  // The fade scales the colour's own alpha instead of replacing it: an alpha of 128 at factor 0.5
  // becomes 64.
  const uint32_t alpha = static_cast<uint32_t>(static_cast<int32_t>(float(color.argb >> 24) * f)) & 0xFFu;
  const uint32_t colour = (color.argb & 0x00FFFFFFu) | alpha << 24;
  const float v = EmwView::VerticalScale(scene);
  // A smaller y is higher up: with the point at 100, a height offset of 20 and an age of 1 second,
  // the line is centred at 30.
  const float centreY = y / v - (age * kRiseSpeed + heightOffset);
  const Vyr::TextRect rect{x - 200.0f, centreY - kLineHeight / 2, x + 200.0f, centreY + kLineHeight / 2};
  const uint32_t count = spriteTable ? spriteTable->GetCount() : 0;
  const Vyr::SpriteInfo* sprites = spriteTable ? spriteTable->GetElements() : nullptr;
  font->RenderTextInRectScaled(rect, 0.0f, Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER, text.c_str(), scale, colour, 1.2f,
                               count, sprites);
}

void EmwTextObj::RenderFront(float, EmwDungeonBase* scene) { Draw(scene); }
void EmwTextObj::RenderTop(float, EmwDungeonBase* scene) { Draw(scene); }
