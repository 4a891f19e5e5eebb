/*
 * Animates and draws a lightning bolt along a curve shaped by start, mid and end, with its look
 * taken from a named preset. The constructor copies the preset's starting values and keeps a
 * pointer to the preset for the rest. Update advances timers, reveal, jitter, life and fade;
 * DrawBolt turns that state into a strip of textured quads. Drawing can also fill an outline
 * polygon, which a later Update measures when the bolt has particles. The end of life starts the
 * fade, and the end of the fade can drop the reference the bolt holds on itself.
 */
#include "engine/fx/lightning_fx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/lightning_particle_instance.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/random_engine.h"

namespace Vyr {

namespace {
// Never destroyed: presets hold textures, which must not be released after the renderer is gone.
std::map<std::string, LightningPreset>& Presets() {
  static auto* presets = new std::map<std::string, LightningPreset>();
  return *presets;
}

// Maps a 32-bit draw to the range 0 to 1: 0x80000000 gives 0.5. The largest draws round to exactly
// 1 as a float.
float Unit(uint32_t draw) { return static_cast<float>(static_cast<double>(draw) * (1.0 / 4294967296.0)); }

float Rnd() { return Unit(VisualRandomEngine().Next()); }

Object* MakeNamedBolt(const char* name) {
  return new VyrLightningFX(name ? name : "unnamed", VyrLightningFX::kDefaultPreset, 100.0f, 100.0f, 1000.0f, 100.0f,
                            512.0f, 700.0f);
}

RefObj* MakeBolt() { return MakeNamedBolt("unnamed"); }

float Length(Point2D<float> d) { return std::sqrt(d.x * d.x + d.y * d.y); }
}  // namespace

void VyrLightningFX::RegisterProperties(CppClass* cls) {
  AddMemberField<VyrLightningFX>(cls, "Start Pos", &VyrLightningFX::start);
  AddMemberField<VyrLightningFX>(cls, "Mid Pos", &VyrLightningFX::mid);
  AddMemberField<VyrLightningFX>(cls, "End Pos", &VyrLightningFX::end);
}

VYR_IMPLEMENT_CLASS(VyrLightningFX, "VyrLightningFX", &MakeNamedBolt, &MakeBolt, nullptr,
                    &VyrLightningFX::RegisterProperties,
                    VYR_BASE(VyrLightningFX, AppObject))

Texture* LightningPreset::DefaultBeamTexture() {
  return TextureManager::Get()->GetTexture("textures\\beam.tex", false);
}

// An existing entry is assigned in place, so bolts already using that preset see the new values at
// their next update or draw.
void VyrLightningFX::AddPreset(const std::string& name, const LightningPreset& preset) {
  Presets().insert_or_assign(name, preset);
}

// Bolts keep a plain pointer to their preset, so an entry has to stay in the table as long as a
// bolt uses it.
bool VyrLightningFX::ErasePreset(const std::string& name) { return Presets().erase(name) > 0; }

const LightningPreset* VyrLightningFX::FindPreset(const std::string& name) {
  auto it = Presets().find(name);
  return it == Presets().end() ? nullptr : &it->second;
}

VyrLightningFX::VyrLightningFX(std::string name, const std::string& presetName, float startX, float startY,
                               float midX, float midY, float endX, float endY)
    : AppObject(std::move(name)), start{startX, startY}, mid{midX, midY}, end{endX, endY} {
  // The default is added only to an empty table. If other presets were registered first and none
  // has the default name, the fallback below finds nothing and preset_ stays null.
  if (Presets().empty()) Presets().emplace(kDefaultPreset, LightningPreset());
  preset_ = FindPreset(presetName);
  if (!preset_) {
    Log(LOG_ERROR, "VyrLightningFX preset %s not found, reverting to defaults", presetName.c_str());
    preset_ = FindPreset(kDefaultPreset);
    if (!preset_)
      Log(LOG_ERROR, "VyrLightningFX preset %s not found, will remove on the first update", kDefaultPreset);
  }
  if (preset_) {
    const LightningPreset& p = *preset_;
    jitterOffsets.resize(static_cast<size_t>(std::max(p.jitterPoints, 0)));
    for (Point2D<float>& offset : jitterOffsets) {
      // Gives a value between minus and plus the amplitude: a draw of 0.75 with amplitude 10 gives
      // 5.
      offset.x = (Rnd() - 0.5f) * 2.0f * p.jitterAmplitude;
      offset.y = (Rnd() - 0.5f) * 2.0f * p.jitterAmplitude;
      jitterTimer = p.jitterIntervalMin + Rnd() * (p.jitterIntervalMax - p.jitterIntervalMin);
    }
    remainingLife = p.lifetime;
    removeWhenDone = p.removeWhenDone;
    reveal = p.revealStart;
    intensity = p.intensity;
    // Two points for each of the segments + 1 cross-sections: 4 segments need 10 points. DrawBolt
    // relies on this size.
    outline.assign(static_cast<size_t>(2 * std::max(p.segments, 1) + 2), Point2D<float>{0.0f, 0.0f});
    if (!p.particleEffect.empty()) {
      particles_ = std::make_unique<VyrLightningParticleInstance>(this);
      particles_->SetEffect(EffectManager::Get()->GetEffect(p.particleEffect, false));
    }
  }
  RandomEngine& random = VisualRandomEngine();
  // Random starting points give bolts created together different texture positions and noise.
  textureScroll = -400.0f - static_cast<float>(random.Next() % 10000);
  midWanderTime = -static_cast<float>(random.Next() % 10000);
  // A negative fade means that fading has not begun; 0 to 1 is its progress.
  fade = -1.0f;
  widthNoiseTime = -static_cast<float>(random.Next() % 10000);
}

VyrLightningFX::~VyrLightningFX() = default;

// The bolt holds at most one reference on itself, so repeated calls add nothing.
void VyrLightningFX::SetAutoRelease() {
  if (holdsItself_) return;
  holdsItself_ = true;
  AddRef();
}

// The flag is cleared before the release because the release may destroy the bolt. Callers must
// not touch members afterwards.
void VyrLightningFX::LetGo() {
  if (!holdsItself_) return;
  holdsItself_ = false;
  Release();
}

int VyrLightningFX::Update(VyrTime dt) {
  if (!preset_) {
    LetGo();
    return 0;
  }
  const LightningPreset& p = *preset_;
  textureScroll += dt * p.textureScrollSpeed;
  widthNoiseTime += dt * p.widthNoiseSpeed;
  midWanderTime += dt * p.midWanderSpeed;
  // All three points move by the same amount, so the bolt travels without changing shape.
  const Point2D<float> step{velocity.x * dt, velocity.y * dt};
  start = start + step;
  mid = mid + step;
  end = end + step;
  // A lifetime that starts at 0 or below is never counted down, so it does not start the fade.
  if (remainingLife > 0.0f) {
    remainingLife -= dt;
    if (remainingLife <= 0.0f) {
      remainingLife = -1.0f;
      fade = 0.0f;
    }
  }
  // At 3.5 per second a bolt starting at 0 is fully revealed after about 0.29 seconds.
  if (reveal < 1.0f) reveal = std::min(reveal + 3.5f * dt, 1.0f);
  if (particles_) {
    particles_->Update(dt, 0.0f, {0.0f, 0.0f, 0.0f}, 1.0f);
    // Measures the outline as the last draw left it.
    UpdatePolygonExtents();
  }
  if (!jitterOffsets.empty()) {
    jitterTimer -= dt;
    if (jitterTimer < 0.0f) {
      jitterTimer = p.jitterIntervalMin + Rnd() * (p.jitterIntervalMax - p.jitterIntervalMin);
      for (Point2D<float>& offset : jitterOffsets) {
        // The draw is 0 to 99, so a chance of 99 or more moves every point. The signed cast lets a
        // negative chance compare below every draw, which moves none.
        if (static_cast<int64_t>(VisualRandomEngine().Next() % 100) > p.jitterChance) continue;
        offset.x = (Rnd() - 0.5f) * 2.0f * p.jitterAmplitude;
        offset.y = (Rnd() - 0.5f) * 2.0f * p.jitterAmplitude;
      }
    }
  }
  // Runs in the same update that ended the life and takes 0.4 seconds from 0 to 1.
  if (fade >= 0.0f) {
    fade += 2.5f * dt;
    if (fade > 1.0f) {
      fade = 1.0f;
      // Fade stays at 1, so this test is repeated on later updates until the last particle is
      // gone.
      if (removeWhenDone && (!particles_ || particles_->particleCount == 0)) {
        LetGo();
        // The bolt may no longer exist here, so nothing of it is read after LetGo.
        return 1;
      }
    }
  }
  return 1;
}

int VyrLightningFX::Render(VyrTime) { return DrawBolt(1.0f); }

// A quadratic Bezier curve: it touches start and end and is only pulled towards mid. The points of
// MakeNamedBolt give (653, 250) at t = 0.5, where x is 25 + 500 + 128.
Point2D<float> VyrLightningFX::CurveAt(float t) const {
  const float u = 1.0f - t;
  return {u * u * start.x + 2.0f * t * u * mid.x + t * t * end.x,
          u * u * start.y + 2.0f * t * u * mid.y + t * t * end.y};
}

// Spreads n offsets over n + 1 equal spans and blends linearly between neighbours, rising from
// zero in the first span and falling off in the last. With 3 offsets, t = 0.5 gives x = 2 and
// lands exactly on the middle one.
void VyrLightningFX::GetJitterOffset(float t, Point2D<float>& point) const {
  const size_t n = jitterOffsets.size();
  if (n == 0) return;
  const float x = static_cast<float>(n + 1) * t;
  const int64_t k = x > 0.0f ? static_cast<int64_t>(x) : 0;
  const float f = x - static_cast<float>(k);
  if (k == 0) {
    point.x += f * jitterOffsets[0].x;
    point.y += f * jitterOffsets[0].y;
  } else if (static_cast<size_t>(k) >= n) {
    point.x += (1.0f - f) * jitterOffsets[n - 1].x;
    point.y += (1.0f - f) * jitterOffsets[n - 1].y;
  } else {
    const Point2D<float>& a = jitterOffsets[static_cast<size_t>(k) - 1];
    const Point2D<float>& b = jitterOffsets[static_cast<size_t>(k)];
    point.x += a.x + f * (b.x - a.x);
    point.y += a.y + f * (b.y - a.y);
  }
}

float VyrLightningFX::GetHalfWidth(float t) const {
  if (!preset_) return 0.0f;
  const LightningPreset& p = *preset_;
  // Here u runs from 1 at the start to 0 at the end, the reverse of t.
  const float u = 1.0f - t;
  float w = p.endHalfWidth + (p.startHalfWidth - p.endHalfWidth) * u;
  if (fade > 0.0f) w *= 1.0f - fade;
  if (p.widthNoiseAmount > 0.0f)
    w *= 1.0f + p.widthNoiseAmount * PerlinNoise3D(u * p.widthNoiseFrequency, widthNoiseTime, 0.0f);
  // Tapers narrow the bolt to half width at its tips: an end taper of 0.2 gives 0.75 of the width
  // at u = 0.1. A taper of 0 fails the comparison, so there is no division by 0.
  if (u < p.endTaper)
    w *= 0.5f + 0.5f * u / p.endTaper;
  else if (u > 1.0f - p.startTaper)
    w *= 0.5f + 0.5f * (1.0f - u) / p.startTaper;
  return w;
}

uint32_t VyrLightningFX::GetColor(float t) const {
  if (!preset_) return 0;
  const LightningPreset& p = *preset_;
  const float u = 1.0f - t;
  const uint32_t rgb = p.color & 0x00FFFFFFu;
  // Parts not yet revealed get alpha 0. As u is 0 at the end point, the bolt grows from its end
  // towards its start.
  if (u > reveal) return rgb;
  int32_t alpha = TruncToInt(static_cast<float>(p.color >> 24) * intensity) & 0xFF;
  // The fade opens a gap from the middle outwards while dimming the rest: at 0.5, everything with
  // u between 0.25 and 0.75 is gone and the remainder has half its alpha.
  if (fade > 0.0f) alpha = fade * 0.5f > std::fabs(u - 0.5f) ? 0 : TruncToInt((1.0f - fade) * static_cast<float>(alpha));
  // At the tips a quarter of the alpha is left, rising to all of it where the taper ends.
  if (u < p.endTaper)
    alpha = TruncToInt((u / p.endTaper * 0.75f + 0.25f) * static_cast<float>(alpha));
  else if (u > 1.0f - p.startTaper)
    alpha = TruncToInt(((1.0f - u) / p.startTaper * 0.75f + 0.25f) * static_cast<float>(alpha));
  return rgb | (static_cast<uint32_t>(alpha) & 0xFFu) << 24;
}

void VyrLightningFX::UpdatePolygonExtents() {
  outlinePerimeter = 0.0f;
  const size_t m = outline.size();
  if (m == 0) return;
  outlineMin = outlineMax = outline[0];
  for (const Point2D<float>& q : outline) {
    outlineMin.x = std::min(outlineMin.x, q.x);
    outlineMin.y = std::min(outlineMin.y, q.y);
    outlineMax.x = std::max(outlineMax.x, q.x);
    outlineMax.y = std::max(outlineMax.y, q.y);
  }
  for (size_t i = 0; i < m; ++i) outlinePerimeter += Length(outline[(i + 1) % m] - outline[i]);
  // The loop above counts the closing edge from the last point to the first; an open outline has
  // none, so it is taken off again.
  if (outlineType == IPolyProvider::kOpenOutline) outlinePerimeter -= Length(outline[0] - outline[m - 1]);
}

int VyrLightningFX::DrawBolt(float s) {
  // Skipping the draw also skips the particles and leaves the outline as it was. Update still
  // simulates the particles' pending steps.
  if (reveal == 0.0f || fade >= 1.0f || !preset_) return 1;
  const LightningPreset& p = *preset_;
  DX8::SetTexture(p.beamTexture ? p.beamTexture->GetDeviceTexture() : nullptr);
  DX8::SetBlendMode(2);
  const int32_t segments = std::max(p.segments, 1);
  const float step = 1.0f / static_cast<float>(segments);
  // CurveAt reads the member, so the wander is written into mid for this draw and undone below.
  // Without the restore it would add up from frame to frame, so nothing in between may return
  // early.
  const Point2D<float> savedMid = mid;
  mid.x += PerlinNoise3D(midWanderTime, 0.0f, 0.0f) * p.midWanderAmplitude;
  mid.y += PerlinNoise3D(0.0f, midWanderTime, 0.0f) * p.midWanderAmplitude;

  // A segment of no length has no direction of its own: it keeps the previous normal.
  Point2D<float> normal{0.0f, 0.0f};
  auto normalOf = [&normal](Point2D<float> d) {
    const float len = Length(d);
    if (len > 0.0f && std::isfinite(len)) normal = {-d.y / len, d.x / len};
    return len;
  };
  // The size is fixed at construction while the preset can be reassigned later. On a mismatch no
  // outline is written, which keeps the indices below in range.
  const bool build = p.buildPolygon && outline.size() == static_cast<size_t>(2 * segments + 2);

  normalOf(CurveAt(step) - start);
  float w = GetHalfWidth(0.0f) * s;
  Point2D<float> left{start.x + w * normal.x, start.y + w * normal.y};
  Point2D<float> right{start.x - w * normal.x, start.y - w * normal.y};
  uint32_t color = GetColor(0.0f);
  float v = textureScroll;
  if (build) {
    // The left side is stored backwards and the right side forwards, so the points run around the
    // bolt in order. With 4 segments the left side fills 4 down to 0 and the right side 5 up to 9.
    outline[static_cast<size_t>(segments)] = left;
    outline[static_cast<size_t>(segments) + 1] = right;
  }
  // The tolerance absorbs rounding: as many passes as segments.
  for (int pass = 1; static_cast<float>(pass) * step <= 1.0001f; ++pass) {
    const float t = static_cast<float>(pass) * step;
    Point2D<float> a = CurveAt(t);
    // On the last pass this point lies beyond the end and serves only to give a direction. Jitter
    // is skipped there, so the bolt still finishes exactly at its end point.
    Point2D<float> b = CurveAt(t + step);
    if (!jitterOffsets.empty() && t + step <= 1.0001f) {
      GetJitterOffset(t, a);
      GetJitterOffset(t + step, b);
    }
    const float len = normalOf(b - a);
    // The texture coordinate grows with length rather than per segment, so longer steps show more
    // of the texture instead of stretching it.
    const float nextV = v + len * p.textureDensity;
    w = GetHalfWidth(t) * s;
    const Point2D<float> nextLeft{a.x + w * normal.x, a.y + w * normal.y};
    const Point2D<float> nextRight{a.x - w * normal.x, a.y - w * normal.y};
    const uint32_t nextColor = GetColor(t);
    if (build && pass < segments) {
      outline[static_cast<size_t>(segments + 1 + pass)] = nextRight;
      outline[static_cast<size_t>(segments - pass)] = nextLeft;
    }
    // Each quad starts on the edge where the one before it finished, so the strip has no gaps at
    // bends.
    DX8::AddQuad(DX8::Quad{{{right.x, right.y, 0.0f, color, 0.0f, v},
                            {left.x, left.y, 0.0f, color, 1.0f, v},
                            {nextLeft.x, nextLeft.y, 0.0f, nextColor, 1.0f, nextV},
                            {nextRight.x, nextRight.y, 0.0f, nextColor, 0.0f, nextV}}});
    left = nextLeft;
    right = nextRight;
    color = nextColor;
    v = nextV;
  }
  if (build) {
    outline[static_cast<size_t>(2 * segments + 1)] = right;
    outline[0] = left;
  }
  mid = savedMid;
  if (particles_ && particles_->GetEffect()) particles_->ApplyPendingTime(0.0f, {0.0f, 0.0f, 0.0f}, 1.0f);
  // Later drawing gets mode 1, whatever was set before the bolt was drawn.
  DX8::SetBlendMode(1);
  return 1;
}

}  // namespace Vyr
