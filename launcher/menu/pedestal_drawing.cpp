// How a pedestal is drawn: back layers, dust, the book, its logos and rays, effects, the highlight,
// the beta ribbon, its sprites and the shaft of light, in the manager's layout space.
#include <algorithm>
#include <cmath>

#include "engine/fx/perlin_noise.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/highlighted_pedestal.h"
#include "launcher/menu/pedestal.h"
#include "launcher/menu/pedestal_slots.h"

namespace {
constexpr float kRibbonX = kOrvRibbonPoint[0], kRibbonY = kOrvRibbonPoint[1];

uint32_t Tinted(Vyr::Color c, float alpha) {
  const auto a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
  return a << 24 | (c.argb & 0x00FFFFFFu);
}
uint32_t White(float alpha) { return Tinted(Vyr::Color(0xFFFFFFFFu), alpha); }

// Signed sprite fields are cast to unsigned by their callers, so a negative index turns into a
// huge one and fails this test as well.
bool Has(Vyr::Texture* texture, uint32_t sprite) { return texture && sprite < texture->GetSpriteCount(); }

void Sprite(Vyr::Texture* texture, uint32_t sprite, float x, float y, float scale, uint32_t colour) {
  if (!Has(texture, sprite) || (colour >> 24) == 0) return;
  if (scale == 1.0f)
    texture->Draw(sprite, x, y, 0.0f, colour);
  else
    texture->DrawEx(sprite, x, y, 0.0f, scale, scale, 0.0f, colour);
}

// Scales what is drawn next about (cx, cy).
void ScaleAbout(float cx, float cy, float s) {
  // The last call acts on the points first: they move to the origin, shrink or grow, then move
  // back. With cx 100 and s 0.8, x 200 lands at 180.
  DX8::Translate(cx, cy);
  DX8::Scale(s, s);
  DX8::Translate(-cx, -cy);
}
}  // namespace

int OrvPedestal::Render(Vyr::VyrTime dt) {
  const Vyr::Point2D<float> P = pos;
  // From here b is the layered book itself, b + 1 the closed backdrop, b + 2 the open one and b +
  // 3 the alternative book. The open variant is the same set four sprites further on, so book 1
  // becomes 5.
  const uint32_t b = bookSprite + (openBookVariant ? 4u : 0u);
  const float v = visibility, m = dimFactor;
  // Layout y grows downwards, so subtracting lifts the book. A fully open pedestal at 615 with the
  // default lift of 15 bobs between 595 and 605.
  const float bookY = P.y + 5.0f * std::sin(bobPhase) - OrvPedestalEase(openProgress) * liftHeight;

  DX8::SetBlendMode(1);
  // The two backdrops cross-fade: their alphas add up to v * m at every openProgress from 0 to 1.
  Sprite(logoTexture_, b + 1, P.x, P.y, 2.0f, White((1.0f - openProgress) * v * m));
  Sprite(logoTexture_, b + 2, P.x, P.y, 2.0f, White(openProgress * v * m));
  dustEffect.Draw(P.x, P.y + 35.0f, v * m);
  Sprite(logoTexture_, alternativeBook ? b + 3 : b, P.x, bookY, 1.0f, White(alternativeBook ? v : v * m));
  if (launching) {
    // The launching book outlives the pedestal's own fade.
    Sprite(logoTexture_, b + 2, P.x, P.y, 2.0f, White(std::min(1.0f, launchTimer2)));
    Sprite(logoTexture_, b, P.x, bookY, 1.0f, White(std::min(1.0f, launchTimer1)));
  }

  if (logoFade > 0.0f) {
    const d3d9::D3DXMATRIX saved = DX8::GetTransform();
    const float x = logoPop - 1.0f;
    // A cubic ease-out from 0.8 to 1: logoPop 0 gives 0.8, 0.5 gives 0.975 and 1 gives 1.
    ScaleAbout(P.x, P.y, (x * x * x + 1.0f) * 0.2f + 0.8f);
    for (const auto& logo : logos_) {
      const d3d9::D3DXMATRIX inner = DX8::GetTransform();
      // The hover scale is about the pedestal's base point, not the logo's centre, so a growing
      // logo also moves slightly away from that point. Restoring the inner matrix keeps one logo's
      // scale from reaching the next.
      ScaleAbout(P.x, P.y, OrvPedestalLogo::HoverScale(logo->hoverAmount));
      logo->Render(logoFade, logoTime);
      logo->DrawTexts(logoFade);
      DX8::SetTransform(inner);
    }
    DX8::SetTransform(saved);
  }
  DX8::SetBlendMode(2);
  // While the sine is negative Tinted clamps the alpha to 0, so the rays show for half of each
  // cycle and peak at 0.2.
  Sprite(logoTexture_, static_cast<uint32_t>(raySprites[openBookVariant ? 1 : 0]), P.x, bookY, 4.0f,
         White(0.2f * std::sin(rayPhase) * v));

  // These calls are made even at zero alpha, because Draw also records the place at which the
  // effect is later advanced.
  glowEffect.Draw(P.x, P.y, 0.5f * openGlow * m);
  stateEffect.Draw(P.x, P.y, v);
  launchEffect.Draw(P.x + launchEffectPos.x, P.y + launchEffectPos.y, 1.0f);

  Sprite(pedestalTexture_, highlightSprite, posHighlight.x, posHighlight.y, 1.0f,
         Tinted(colourA, glow * v * colourA.a() / 255.0f));

  DX8::SetBlendMode(1);
  // Has must pass before GetSprite below, which is given the index directly.
  if (betaRibbon && Has(pedestalTexture_, static_cast<uint32_t>(ribbonSprite)) && v > 0.0f) {
    const Vyr::SpriteRecord& s = pedestalTexture_->GetSprite(static_cast<uint32_t>(ribbonSprite));
    const float grow = OrvSettings::Instance()->GetBigUI() ? 10.0f : 0.0f;
    // The quad is built by hand, so the sprite's anchor is subtracted here. Big UI moves each edge
    // out by 10 units, which stretches the ribbon by 20 in both directions.
    const float l = kRibbonX - s.hotX - grow, t = kRibbonY - s.hotY - grow;
    const float r = l + s.width + 2 * grow, bottom = t + s.height + 2 * grow;
    // The lower corners sway, each ribbon in its own phase.
    const float sway = clock == 0.0f ? 0.0f : 3.0f * Vyr::PerlinNoise3D(clock - 0.01f * s.hotX, -clock, 1.33f);
    const uint32_t c = White(v);
    DX8::SetTexture(pedestalTexture_->GetDeviceTexture());
    DX8::AddQuad(DX8::Quad{{{l, t, 0, c, s.left, s.top},
                            {r, t, 0, c, s.right, s.top},
                            {r + sway, bottom, 0, c, s.right, s.bottom},
                            {l + sway, bottom, 0, c, s.left, s.bottom}}});
  }
  for (Vyr::GUISpriteWidget* widget : sprites_.Members()) {
    widget->SetColor(Vyr::Color(White(v * m)));
    widget->RenderWidget(dt, {P.x, P.y, 0.0f}, 0);
  }

  DX8::SetBlendMode(2);
  Sprite(pedestalTexture_, shaftSprite, posShaft.x, posShaft.y, 4.0f, Tinted(colourB, glow * v * colourB.a() / 255.0f));
  // Leaves the blend mode that the next pedestal's sprites and the logo code's normal passes use,
  // instead of the additive one.
  DX8::SetBlendMode(1);
  return 1;
}

int OrvHighlightedPedestal::Render(Vyr::VyrTime dt) {
  const float p = std::clamp(landingTimer, 0.0f, 1.0f);
  // The height follows the square of the timer: 50 units above the base at 1, 12.5 at 0.5 and 0 on
  // landing. The ordinary pedestal is drawn once the timer has run out.
  const float fall = -50.0f * p * p;
  if (landingTimer > 0.0f && showTimer <= 0.0f)
    Sprite(logoTexture_, bookSprite + 2, pos.x, pos.y, 2.0f, White(0.3f + 0.3f * (1.0f - p)));
  stillEffect.Draw(pos.x, pos.y + fall + 30.0f, 1.0f);
  if (landingTimer <= 0.0f) OrvPedestal::Render(dt);
  if (landingTimer > 0.0f) fallEffect.Draw(pos.x, pos.y + fall, 1.0f);
  return 1;
}
