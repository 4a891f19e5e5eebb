/*
 * Runs and draws the statue portal through its dormant, rising and burning states. SetState loads
 * a countdown from its duration, so the durations must be set first; UpdateObj counts it down past
 * zero to -1, and the stretch below zero times what follows the rise or the burn. Render and its
 * helpers derive position, clipping, figures and opacity from those countdowns. Neither updating
 * nor drawing changes the state, so the owner must call SetState to move on from rising to
 * burning.
 */
#include "game/rules/presentation/erectus_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/sound_output.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "launcher/app/app.h"

namespace {
Vyr::Object* CreateNamedNothing(const char*) { return nullptr; }
Vyr::RefObj* CreateStatue() { return new DskErectusObj; }

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The alpha is not clamped, so callers must stay within 0 to 255: 127.5 gives 127, while 256 would
// lose its top bit and give 0.
uint32_t WhiteAlpha(float alpha) { return (static_cast<uint32_t>(static_cast<int>(alpha)) << 24) | 0xFFFFFFu; }

void SetCursor(int sprite) {
  if (OrvApp* app = OrvApp::Instance()) app->SetCursorSprite(sprite);
}

// A null, empty or unknown name gives no figure. The caller owns the instance and deletes it.
Vyr::HierHierarchyInstance* MakeFigure(const char* name) {
  Vyr::HierHierarchy* h = name && *name ? Vyr::HierarchyManager::Get()->GetHierarchy(name, false) : nullptr;
  return h ? h->CreateInstance() : nullptr;
}

void RenderFigure(Vyr::HierHierarchyInstance* figure, float dt, int32_t pass, uint32_t colour, float px, float py) {
  if (figure) figure->Render(dt, pass, Vyr::Color(colour), false, px, py);
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskErectusObj, "DskErectusObj", &CreateNamedNothing, &CreateStatue, nullptr, nullptr,
                    VYR_BASE(DskErectusObj, EmwDungObj))

DskErectusObj::~DskErectusObj() {
  // The figures are owned outright and deleted; the textures and effects are shared and give back
  // the one reference held on each.
  delete figureA_;
  delete figureB_;
  if (glow.texture) glow.texture->Release();
  if (texture_) texture_->Release();
  for (int i = kEffectCount - 1; i >= 0; --i)
    if (effects_[i]) effects_[i]->Release();
}

void DskErectusObj::SetStatueTexture(Vyr::Texture* texture) {
  // Taking the new reference before dropping the old one keeps the texture alive when the same one
  // is set again.
  if (texture) texture->AddRef();
  if (texture_) texture_->Release();
  texture_ = texture;
}

// Both old figures go even if a new one cannot be made. One missing name still leaves the other
// figure in place, but without figure A the update does nothing.
bool DskErectusObj::SetFigures(const char* burning, const char* burnt) {
  delete figureA_;
  delete figureB_;
  figureA_ = MakeFigure(burning);
  figureB_ = MakeFigure(burnt);
  return figureA_ && figureB_;
}

// The old effect is released first, so an empty name serves to clear the slot, although it returns
// false.
bool DskErectusObj::SetEffect(int slot, const char* effectFile) {
  if (slot < 0 || slot >= kEffectCount) return false;
  if (effects_[slot]) effects_[slot]->Release();
  effects_[slot] = effectFile && *effectFile
                       ? Vyr::EffectManager::Get()->CreateObjInstance(effectFile, "erectus_fx", {x, y, 0}, false, false)
                       : nullptr;
  if (!effects_[slot]) return false;
  effects_[slot]->AddRef();
  // The burn effect waits until the portal mark of the burn starts it.
  if (slot == 0) effects_[slot]->Stop();
  return true;
}

void DskErectusObj::SetGlow(Vyr::Texture* texture, int32_t sprite, int32_t offsetX, int32_t offsetY, float scaleX,
                            float scaleY, Vyr::Color color) {
  if (texture) texture->AddRef();
  if (glow.texture) glow.texture->Release();
  glow = {scaleX, scaleY, offsetX, offsetY, color, texture, sprite};
}

void DskErectusObj::SetState(int32_t next) {
  state = next;
  // The update and the drawing count down from the full duration; an unset countdown would skip
  // the rise or the burn.
  if (next == STATE_RISING) riseCountdown = riseDuration;
  if (next == STATE_BURNING) burnCountdown = burnDuration;
}

Vyr::EffectInstObj* DskErectusObj::GetEffect(int slot) const {
  return slot >= 0 && slot < kEffectCount ? effects_[slot] : nullptr;
}

// The cubic makes the statue shoot up and then settle slowly: halfway through the rise only an
// eighth of the depth is left, 810 * 0.125 = 101.25.
float DskErectusObj::Rise() const {
  if (state != STATE_RISING || riseCountdown <= 0.0f || riseDuration <= 0.0f) return 0.0f;
  const float f = riseCountdown / riseDuration;
  return kRiseDepth * f * f * f;
}

void DskErectusObj::UpdateLight() {
  if (!light) return;
  if (riseCountdown >= 0.0f) {
    // The light grows during the first second of the rise. With a duration of 5, a countdown of 5
    // gives 0, 4.5 gives 0.5, and 4 or less gives 1.
    const float k = 1.0f - std::max(0.0f, riseCountdown - (riseDuration - 1.0f));
    light->size = 6.0f + 3.0f * k;
    light->color = Vyr::Color::Lerp(Vyr::Color(0xB2545454u), Vyr::Color(0xB2B8B8B8u), k);
  }
  // This comes after the rise block so that burning has the last word on size and colour.
  if (state == STATE_BURNING) {
    float k;
    if (burnCountdown >= 0.0f) {
      // The light brightens in the second before the countdown reaches a third of its duration:
      // with 6, from a countdown of 3 to 2.
      k = 1.0f - std::clamp(burnCountdown - burnDuration / 3.0f, 0.0f, 1.0f);
      light->color = Vyr::Color::Lerp(Vyr::Color(0xB2B8B8B8u), Vyr::Color(0xB2E6DCDCu), k);
    } else {
      // After the burn k falls from 1 to 0, which brings the size back from 11 to 9.
      k = burnCountdown + 1.0f;
      light->color = Vyr::Color::Lerp(Vyr::Color(0xB2B8B8B8u), Vyr::Color(0xB2E6E6E6u), k);
    }
    light->size = 9.0f + 2.0f * k;
  }
}

void DskErectusObj::StepBurn(float dt) {
  if (state != STATE_BURNING || burnCountdown <= -1.0f) return;
  const float before = burnCountdown, after = burnCountdown - dt;
  const float d2 = burnDuration;
  // A mark counts when the step starts on or above it and ends below it. Each mark thus fires once
  // per burn, however long the step: going from 3.0 to 2.9 fires 3.0, and the next step from 2.9
  // does not.
  auto passes = [&](float mark) { return before >= mark && mark > after; };
  Vyr::EffectInstObj* burn = effects_[0];
  if (passes(d2 - 0.7f)) {
    // Clearing the flag lets the effect that SetEffect stopped run; the mark at -0.5 stops it
    // again.
    if (burn) burn->flags &= static_cast<uint8_t>(~Vyr::EffectInstanceBase::FLAG_STOPPED);
    if (EmwSoundOutput* out = EmwSoundOutput::Get()) out->PlayOnce(kPortalSound);
  }
  struct Mark {
    float at;
    const char* figureState;
  };
  // Marks are countdown values, so higher ones come sooner. With a duration of 10, Burn_1 comes at
  // 7.5, Burn_0 at 6.6 and Burn_2 at 5. The entry without a figure state stops the burn effect.
  const Mark marks[] = {{0.66f * d2, "Burn_0"}, {0.75f * d2, "Burn_1"}, {0.5f * d2, "Burn_2"}, {-0.5f, nullptr},
                        {0.8f, "Noburn_0"},     {0.6f, "Noburn_1"},     {0.4f, "Noburn_2"}};
  for (const Mark& m : marks) {
    if (!passes(m.at)) continue;
    if (!m.figureState) {
      if (burn) burn->Stop();
    } else if (figureA_) {
      figureA_->SetState(m.figureState, 0.3f);
    }
  }
  // Resting at exactly -1 makes the check at the top end all further steps.
  burnCountdown = after <= -1.0f ? -1.0f : after;
}

bool DskErectusObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (!figureA_) return true;
  // World y is divided by the view's vertical scale for drawing; x is not.
  const float V = EmwView::VerticalScale(scene);
  figureA_->Update(dt, x, y / V);
  clock += dt;
  // Starting over keeps the clock small enough for float steps of one frame to still register.
  if (clock > 100000.0f) clock = 0.0f;
  flicker = 0.5f + 0.5f * Vyr::PerlinNoise3D(clock / 3.0f, clock, clock / 100.0f);
  jitterPhase += 0.25f * dt;
  const float p = jitterPhase;
  jitterX = Vyr::PerlinNoise3D(p, 1.0f - p, 0.5f * p);
  jitterY = Vyr::PerlinNoise3D(2.0f * p, -5.0f * p, p);

  // While rising, hovering shows the figure's select part. While burning that part stays hidden,
  // and a glow takes its place that fills in 0.1 seconds and fades in 0.2.
  const bool hovered = scene && scene->GetHoveredObject() == this;
  if (state == STATE_RISING) {
    if (hovered) SetCursor(kRisingCursorSprite);
    figureA_->SetBodyPartShow(kSelectPart, hovered, 0.0f);
  } else if (state == STATE_BURNING) {
    figureA_->SetBodyPartShow(kSelectPart, false, 0.0f);
    if (hovered) {
      SetCursor(kBurningCursorSprite);
      hoverGlow = std::min(1.0f, hoverGlow + 10.0f * dt);
    } else {
      hoverGlow = std::max(0.0f, hoverGlow - 5.0f * dt);
    }
  }
  // The rise countdown moves in the rising state alone, so a burn begun early freezes it where it
  // stands, along with the offset-free drawing and intensity that depend on it.
  if (state == STATE_RISING) riseCountdown = std::max(-1.0f, riseCountdown - dt);
  // The light reads the burn countdown before StepBurn moves it.
  UpdateLight();
  StepBurn(dt);
  if (state == STATE_DORMANT) return true;

  // Offsets are in world units, so they are added before the division by the vertical scale.
  // Placing the effects on every update lets them follow a moved statue.
  auto place = [&](int slot, float ex, float ey) {
    if (effects_[slot]) effects_[slot]->SetPosition({ex, ey / V, 0.0f});
  };
  place(1, x - 170.0f, y + 400.0f);
  place(2, x + 50.0f, y + 440.0f);
  place(3, x, y + 100.0f);
  place(4, x + 10.0f, y - 110.0f);
  place(5, x + 10.0f, y - 110.0f);
  place(0, x + 10.0f, y + 120.0f);
  for (int slot : {1, 2})
    if (effects_[slot]) effects_[slot]->Update(dt);
  if (effects_[3] && riseDuration - 2.0f > riseCountdown) effects_[3]->Update(dt);
  if (state == STATE_BURNING) {
    if (effects_[0]) effects_[0]->Update(dt);
    for (int slot : {4, 5}) {
      if (!effects_[slot]) continue;
      effects_[slot]->Update(dt);
      // The portal effects gain power from 0 to 1 during the last second, as the countdown goes
      // from 0 to -1.
      effects_[slot]->power = burnCountdown < 0.0f ? -burnCountdown : 0.0f;
    }
  }
  return true;
}

void DskErectusObj::DrawEffect(int slot, float dt) {
  if (effects_[slot]) effects_[slot]->Render(dt);
}

void DskErectusObj::DrawFlame(float dt, float py) {
  if (state < STATE_RISING) return;
  DX8::SetBlendMode(2);
  // Flicker moves the opacity over the top fifth: at flicker 0.5 and full intensity, 0.9 * 255
  // gives an alpha of 229.
  if (texture_)
    texture_->DrawEx(kFlameSprite, x, py, 0.0f, 1.0f, 1.0f, 0.0f,
                     WhiteAlpha((0.2f * flicker + 0.8f) * 255.0f * intensity));
  DX8::SetBlendMode(1);
  DrawEffect(1, dt);
  DrawEffect(2, dt);
  DX8::SetBlendMode(1);
}

void DskErectusObj::DrawStatue(float dt, EmwDungeonBase* scene) {
  const float V = EmwView::VerticalScale(scene);
  // The jitter shifts everything drawn below, so the transform is saved here and put back at the
  // end, or the shake would leak into later drawing.
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Translate(jitterX, jitterY);
  const float rise = Rise();
  const float sy = (y + rise) / V;
  if (state >= STATE_RISING && texture_) {
    texture_->Draw(kStatueGlowSprite, x, sy, 0.0f, kWhite);
    texture_->DrawEx(kStatueAuraSprite, x, sy, 0.0f, 2.0f, 2.0f, 0.0f, 0x9BFFFFFFu);
  }
  // Effect 5 is drawn before the figure and effect 4 after it, which puts the portal both behind
  // and in front.
  if (state == STATE_BURNING && burnCountdown < 0.0f) DrawEffect(5, dt);
  if (figureA_) {
    // HitTest uses the same offsets of 6 and 112; change them together or clicks will miss the
    // figure.
    const float px = x + 6.0f, py = (y + 112.0f + rise) / V;
    const float a = 0.2f * flicker + 0.8f;
    auto burnAura = [&](uint32_t sprite, float alpha) {
      if (!texture_) return;
      DX8::SetBlendMode(2);
      texture_->DrawEx(sprite, x, sy, 0.0f, 2.0f, 2.0f, 0.0f, WhiteAlpha(alpha));
      DX8::SetBlendMode(1);
    };
    // The burn has three looks. With a duration of 10, figure A stands alone down to 6.6, both
    // figures share the picture until 0, and figure B remains from then on.
    const float t2 = burnCountdown, d2 = burnDuration;
    if (state == STATE_RISING) {
      const uint32_t faded = WhiteAlpha(255.0f * intensity);
      RenderFigure(figureA_, dt, 1, faded, px, py);
      RenderFigure(figureA_, dt, 2, faded, px, py);
      burnAura(static_cast<uint32_t>(burnAuraSprite), a * 255.0f * intensity);
    } else if (state == STATE_BURNING && t2 >= 0.66f * d2) {
      RenderFigure(figureA_, dt, 1, kWhite, px, py);
      RenderFigure(figureA_, dt, 2, kWhite, px, py);
      DrawEffect(0, dt);
      burnAura(static_cast<uint32_t>(burnAuraSprite), a * 255.0f * intensity);
    } else if (state == STATE_BURNING && t2 > 0.0f) {
      // The burn line sweeps down: burning above it, burnt below.
      const float f = t2 / (0.66f * d2);
      Vyr::HierRect bounds;
      figureA_->GetBounds(bounds);
      const float x0 = px + bounds.left - 600.0f, x1 = px + bounds.right + 600.0f;
      // As f falls from 1 to 0, the split moves from the bottom of the bounds to the top. With
      // bounds from -200 to 200, f of 0.25 puts it at py - 100, with figure A above it and figure
      // B below.
      const float split = py + bounds.top + (bounds.bottom - bounds.top) * f;
      Vyr::ClipRectScope outer;
      outer.Replace({x0, py + bounds.top, x1, split}, outer.SavedInScreenSpace());
      RenderFigure(figureA_, dt, 1, kWhite, px, py);
      // The lower part reaches down to the saved clip's edge instead of the figure's own bounds.
      outer.Replace({x0, split, x1, outer.Saved().y2}, outer.SavedInScreenSpace());
      RenderFigure(figureB_, dt, 1, kWhite, px, py);
      // The second pass of figure A is not split, so the earlier clip must be back before it.
      outer.Restore();
      RenderFigure(figureA_, dt, 2, kWhite, px, py);
      DrawEffect(0, dt);
      // The two auras cross-fade: at f of 0.25 the burning one has a quarter of its strength and
      // the burnt one three quarters.
      burnAura(static_cast<uint32_t>(burnAuraSprite), a * 255.0f * intensity * f);
      burnAura(kBurntAuraSprite, a * 255.0f * (1.0f - f));
    } else if (state == STATE_BURNING) {
      RenderFigure(figureB_, dt, 1, kWhite, px, py);
      RenderFigure(figureB_, dt, 2, kWhite, px, py);
      // What is left of figure A's second pass fades out in half a second: at -0.25 its alpha is
      // 127, at -0.5 it is 0.
      if (t2 > -1.0f) RenderFigure(figureA_, dt, 2, WhiteAlpha((1.0f - 2.0f * std::min(-t2, 0.5f)) * 255.0f), px, py);
      const float m = Vyr::PerlinNoise3D(clock / 3.0f, clock, clock / 100.0f);
      if (texture_) {
        DX8::SetBlendMode(2);
        texture_->DrawEx(kBurntAuraSprite, x, y / V, 0.0f, 2.0f, 2.0f, 0.0f, WhiteAlpha((0.2f * m + 0.8f) * 255.0f));
        DX8::SetBlendMode(1);
      }
      DrawEffect(0, dt);
    }
  }
  if (state == STATE_BURNING && burnCountdown < 0.0f) DrawEffect(4, dt);
  DX8::SetTransform(saved);
}

void DskErectusObj::Render(float dt, EmwDungeonBase* scene) {
  const float V = EmwView::VerticalScale(scene);
  const float py = y / V;
  // DrawStatue and DrawFlame read the intensity, so it is worked out before either runs. It
  // follows the same first second of the rise as the light.
  intensity = riseCountdown >= 0.0f ? 1.0f - std::max(0.0f, riseCountdown - (riseDuration - 1.0f)) : 1.0f;
  if (texture_) texture_->Draw(kBackSprite, x, py, 0.0f, kWhite);
  if (state >= STATE_RISING) {
    const float n = Vyr::PerlinNoise3D(clock, 1.0f - clock, clock / 300.0f);
    DX8::SetBlendMode(2);
    if (texture_)
      texture_->DrawEx(kAuraSprite, x, py, 0.0f, 2.0f, 2.0f, 0.0f, WhiteAlpha((0.2f * n + 0.8f) * 255.0f * intensity));
    DX8::SetBlendMode(1);
  }
  struct Rect {
    float left, top, right, bottom;
  };
  // The three columns meet at x - 175 and x + 199 without overlapping, so nothing blended is drawn
  // twice. Each has its own lower edge, which hides the part of the statue still below the ground
  // there.
  const Rect centre{x - 175.0f, (y - 800.0f) / V, x + 199.0f, (y + 450.0f) / V};
  const Rect left{x - 400.0f, (y - 800.0f) / V, x - 175.0f, (y + 355.0f) / V};
  const Rect right{x + 199.0f, (y - 800.0f) / V, x + 400.0f, (y + 338.0f) / V};
  const Rect whole{x - 400.0f, (y - 800.0f) / V, x + 400.0f, (y + 450.0f) / V};
  Vyr::ClipRectScope saved;
  auto clip = [&](const Rect& r) { saved.Replace({r.left, r.top, r.right, r.bottom}, false); };
  if (state >= STATE_RISING) {
    DrawEffect(3, dt);
    DX8::SetBlendMode(1);
  }
  // The statue stays cut into columns until 0.9 seconds after the rise ends. From then on it is
  // drawn once through the whole area, and the flames alone keep the columns.
  if (state < STATE_BURNING && riseCountdown > -0.9f) {
    for (const Rect* r : {&centre, &left, &right}) {
      clip(*r);
      DrawStatue(dt, scene);
      DrawFlame(dt, py);
    }
  } else {
    clip(whole);
    DrawStatue(dt, scene);
    for (const Rect* r : {&centre, &left, &right}) {
      clip(*r);
      DrawFlame(dt, py);
    }
  }
  // The hover glow and the front sprite must not be cut by the columns, so the clip ends here.
  saved.Restore();
  if (state == STATE_BURNING && glow.texture && hoverGlow > 0.0f) {
    DX8::SetBlendMode(2);
    glow.texture->DrawEx(static_cast<uint32_t>(glow.sprite), x + float(glow.offsetX), py + float(glow.offsetY), 0.0f,
                         glow.scaleX, glow.scaleY, 0.0f, Vyr::Color::ScaleAlpha(glow.color, hoverGlow).argb);
    DX8::SetBlendMode(1);
  }
  // The front sprite comes last to cover the statue and its effects.
  if (texture_) texture_->Draw(kFrontSprite, x, py, 0.0f, kWhite);
}

void DskErectusObj::RenderLight(float, EmwDungeonBase* scene) {
  if (state != STATE_BURNING || burnCountdown > 0.0f || !scene || !scene->GetSceneTexture()) return;
  DX8::SetBlendMode(2);
  // The light grows as the countdown runs below zero: -0.5 gives 127 and -1 gives 255.
  const uint32_t alpha = static_cast<uint32_t>(static_cast<int>(-burnCountdown * 255.0f)) & 0xFFu;
  scene->GetSceneTexture()->DrawEx(6, x, (y - 40.0f) / EmwView::VerticalScale(scene), 0.0f, 2.0f, 5.0f, 0.0f,
                                   (alpha << 24) | 0xC814FAu);
}

bool DskErectusObj::HitTest(EmwDungeonBase* scene, float px, float py, bool, bool) {
  const float V = EmwView::VerticalScale(scene);
  // A dormant statue draws no figure, so a plain box stands in for it. In the other states the
  // sprites of figure A decide, even once figure B is the one on show.
  if (state == STATE_DORMANT)
    return x - 360.0f <= px && px <= x + 360.0f && (y - 450.0f) / V <= py / V && py / V <= (y + 420.0f) / V;
  if (!figureA_ || !figureA_->GetHierarchy()) return false;
  return figureA_->GetHierarchy()->HitTestSprites(px, py / V, figureA_, true, x + 6.0f, (y + 112.0f) / V);
}
