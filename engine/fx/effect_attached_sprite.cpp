/*
 * Draws one sprite per effect instance from settings held in the element and a small pooled State
 * held for the instance. CreateState fixes the random values, a drawing Update advances the age or
 * the kill fade, and alpha, turn, scale, frame and colour are then computed afresh from them. A
 * pass without drawing returns early and does not age the sprite. Update and GetDrawnArea share
 * LifeProgress and ModeColor, so the area estimate tests the same base colour that is drawn.
 */
#include "engine/fx/effect_attached_sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/block_pool.h"
#include "engine/core/property.h"
#include "engine/fx/attached_sprites.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/emitter_mover.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"

namespace Vyr {

using namespace AttachedSpritesShared;

namespace {
// constinit has the pool ready before any dynamic initialiser runs, so states can be made during
// static start-up.
constinit SlotPool stateSlots(sizeof(EffectAttachedSprite::State), alignof(EffectAttachedSprite::State), 64, false);

// |v| without overflow at the most negative value.
uint32_t Magnitude(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

// Frames of a flip-book at `fps` after `seconds`; 0 for none or what a count cannot hold.
uint64_t FramesAfter(float seconds, float fps) {
  // Converting a double outside the range of uint64_t is undefined, hence the bound just under
  // 2^64; NaN fails the comparison and gives 0 too. For example, 2.5 seconds at 10 fps give 25.
  const double k = double(seconds) * fps;
  return k >= 0 && k < 1.8e19 ? static_cast<uint64_t>(k) : 0;
}
}  // namespace

VYR_CLASS(EffectAttachedSprite, EffectElement)
VYR_BUILDABLE_FROM_STREAMS(EffectAttachedSprite)

void EffectAttachedSprite::RegisterProperties(CppClass* cls) {
  using S = EffectAttachedSprite;
  AddMemberField<S>(cls, "Enable render", &S::enableRender);
  AddEmitterIdProperty<S>(cls);
  AddTextureProperty<S>(cls);
  AddMemberField<S>(cls, "Sprite ID (Min,Max)", &S::spriteId);
  AddMemberField<S>(cls, "Sprite animation FPS", &S::spriteFps);
  AddMemberField<S>(cls, "Inst. Start trim", &S::instStartTrim);
  AddMemberField<S>(cls, "Inst. Fade In Time", &S::instFadeIn);
  AddMemberField<S>(cls, "Inst. End trim", &S::instEndTrim);
  AddMemberField<S>(cls, "Inst. Fade out time", &S::instFadeOut);
  AddMemberField<S>(cls, "Kill / Complete fade out (sec)", &S::killFadeOut);
  AddMemberField<S>(cls, "Effect Start Trim (sec)", &S::effectStartTrim);
  AddMemberField<S>(cls, "Effect FadeStart (sec)", &S::effectFadeStart);
  AddMemberField<S>(cls, "Effect End Trim(sec)", &S::effectEndTrim);
  AddMemberField<S>(cls, "Effect FadeEnd (sec)", &S::effectFadeEnd);
  AddMemberField<S>(cls, "AlphaNoiseSpeed", &S::alphaNoiseSpeed);
  AddMemberField<S>(cls, "AlphaNoiseScale", &S::alphaNoiseScale);
  AddMemberField<S>(cls, "Blend Mode", &S::blendMode);
  AddMemberField<S>(cls, "Color A", &S::colorA);
  AddMemberField<S>(cls, "Color B", &S::colorB);
  AddMemberField<S>(cls, "Color Mode", &S::colorMode);
  AddMemberField<S>(cls, "Color noise speed", &S::colorNoiseSpeed);
  AddMemberField<S>(cls, "Size", &S::size);
  AddMemberField<S>(cls, "Scale noise speed", &S::scaleNoiseSpeed);
  AddMemberField<S>(cls, "Scale noise scale", &S::scaleNoiseScale);
  AddMemberField<S>(cls, "Position Offset", &S::positionOffset);
  AddMemberField<S>(cls, "Rot. Offset Min-Max", &S::rotOffset);
  AddMemberField<S>(cls, "Rotation Speed Min-Max", &S::rotSpeed);
  cls->AddGroupProperty(new GroupProperty("Movers", S::MOVERS, EmitterMover::StaticClass()));
}

EffectAttachedSprite::EffectAttachedSprite(std::string name) : DynGroupHelper<EffectElement>(std::move(name)) {
  movers_.flags = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(MOVERS, &movers_);
}

// The groups must be emptied here, while movers_ still exists; it is destroyed before the base
// class destructor runs.
EffectAttachedSprite::~EffectAttachedSprite() {
  RemoveAllGroups(true);
  SetTexture(nullptr);
}

void EffectAttachedSprite::SetTexture(Texture* texture) { Hold(texture_, texture); }

void* EffectAttachedSprite::CreateState() {
  auto* s = new (stateSlots.Take()) State{0, 0, 0, 0};
  s->randomFraction = FxUniform();
  // The word may turn out negative, so code that needs an index or a remainder takes its Magnitude
  // first.
  s->randomInt = static_cast<int32_t>(FxRandomWord());
  return s;
}

void EffectAttachedSprite::DestroyState(void* state) {
  // State has nothing to destruct, so handing back the slot is enough.
  if (state) stateSlots.Give(state);
}

void EffectAttachedSprite::ResetState(bool, void* state, EffectInstanceBase*) {
  auto* s = static_cast<State*>(state);
  if (!s) return;
  s->kill = 0;
  s->age = 0;
}

// Progress reaches 1 when the fade-out ends, not when the effect does. With length 2, loops 2,
// start trim 1, end trim 1 and fade-out 0.5, whole is 6 and span 4.5, so age 5.5 gives 1. With
// loops at -1 whole is 0, and progress runs over each pass by the effect time instead. A span not
// above 0 gives 0, which avoids the division.
float EffectAttachedSprite::LifeProgress(const State& s, const EffectInstanceBase* instance) const {
  const ParticleEffect* effect = instance->GetEffect();
  const float length = effect->effectTime;
  const float whole = static_cast<float>(effect->loops + 1) * length;
  float span, t;
  if (whole == 0) {
    span = length - effectStartTrim - (effectEndTrim - effectFadeEnd);
    t = instance->effectTime - effectStartTrim;
  } else {
    span = whole - instStartTrim - (instEndTrim - instFadeOut);
    t = s.age - instStartTrim;
  }
  return span > 0 ? std::max(0.0f, t) / span : 0;
}

// Modes 2 and 3 depend on the state's random values alone, so an instance keeps its colour for
// life: randomInt -7 has magnitude 7, which is odd, and picks colorA. Mode 1 blends like mode 0
// but holds colorA for an endless effect. Mode 4 maps noise -1, 0 and 1 to colorA, the midpoint
// and colorB. An unknown mode gives opaque white.
Color EffectAttachedSprite::ModeColor(const State& s, float progress, const ParticleEffect* effect) const {
  switch (colorMode) {
    case 0:
      return Color::Lerp(colorA, colorB, progress);
    case 1:
      return effect->loops == -1 ? colorA : Color::Lerp(colorA, colorB, progress);
    case 2:
      return Magnitude(s.randomInt) % 2 ? colorA : colorB;
    case 3:
      return Color::Lerp(colorA, colorB, s.randomFraction);
    case 4: {
      const float n = PerlinNoise3D(s.randomFraction, s.age * colorNoiseSpeed, static_cast<float>(s.randomInt) / 1000.0f);
      return Color::Lerp(colorA, colorB, 0.5f + 0.5f * n);
    }
    default:
      return Color(0xFFFFFFFFu);
  }
}

int EffectAttachedSprite::Update(float dt, Point3D<float> p, float r, float w, bool draw, void* state,
                                 EffectInstanceBase* instance) {
  auto* s = static_cast<State*>(state);
  if (!draw || !texture_ || !enableRender || !s || !instance || !instance->GetEffect()) return 0;
  // A stopped instance freezes the age and raises kill instead: with killFadeOut 2, a dt of 0.1
  // adds 0.05. A zero killFadeOut goes straight to 1 and skips the division.
  if (instance->IsStopped())
    s->kill = killFadeOut == 0 ? 1.0f : std::min(1.0f, s->kill + dt / killFadeOut);
  else
    s->age += dt;
  const float e = instance->effectTime;
  // This return comes before the blend mode and transform are touched, so there is nothing to
  // restore; the age has already advanced.
  if (instStartTrim > s->age || effectStartTrim > e) return 0;

  DX8::SetBlendMode(blendMode);
  // An inverted range is corrected in the element itself, so {5, 2} stays {5, 5} after the draw.
  if (spriteId.y < spriteId.x) spriteId.y = spriteId.x;
  const ParticleEffect* effect = instance->GetEffect();
  const float q = LifeProgress(*s, instance);
  const float length = effect->effectTime;
  const float whole = static_cast<float>(effect->loops + 1) * length;

  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const Point2D<float> m = SumMoverOffsets(movers_.Members(), this, instance, p, r);
  DX8::Translate(p.x + m.x + positionOffset.x, p.y + m.y + positionOffset.y);
  // Turning after the translation makes the sprite turn about its own spot; positionOffset itself
  // is not turned by r.
  DX8::Rotate(0, 0, r);

  // Speed takes its fraction from randomInt and the start angle from randomFraction, so the two
  // vary separately. With rotSpeed {1, 3}, f 0.5 and age 2, the speed part is 2 * 2 = 4 radians.
  const float f = static_cast<float>(Magnitude(s->randomInt) % 10000) / 10000.0f;
  const float spin = (rotSpeed.x + (rotSpeed.y - rotSpeed.x) * f) * s->age + rotOffset.x +
                     (rotOffset.y - rotOffset.x) * s->randomFraction;

  // Alpha: the instance's fade in and out, then the effect pass's.
  float a;
  // At exactly the trim time the sprite is invisible, even without a fade-in.
  if (s->age == instStartTrim)
    a = 0;
  else if (s->age < instStartTrim + instFadeIn && instFadeIn != 0)
    a = EffectEase((s->age - instStartTrim) / instFadeIn);
  else
    a = 1;
  // An endless effect has no last moment, so this fade applies to counted loops alone. With whole
  // 6 and instEndTrim 1 it begins at age 5.
  if (effect->loops >= 0 && s->age > whole - instEndTrim) {
    const float d = s->age - (whole - instEndTrim);
    if (d < instFadeOut)
      a = instance->IsStopped() ? 0 : a * (1 - EffectEase(d / instFadeOut));
    else if (killFadeOut == 0)
      a = 0;
  }
  // The early return above guarantees e is at least effectStartTrim, so a zero effectFadeStart
  // never reaches the division.
  if (e < effectStartTrim + effectFadeStart)
    a *= std::max(0.0f, EffectEase((e - effectStartTrim) / effectFadeStart));
  // Length 4, effectEndTrim 1 and effectFadeEnd 0.5 fade the sprite from 3 to 3.5 and keep this
  // factor at 0 until the pass ends. A zero trim switches the step off.
  if (effectEndTrim > 0 && e > length - effectEndTrim) {
    const float d = e - (length - effectEndTrim);
    a = d < effectFadeEnd ? a * (1 - EffectEase(d / effectFadeEnd)) : 0;
  }

  const float seed = static_cast<float>(s->randomInt) / 1000.0f, g = s->randomFraction;
  // Scale and alpha swap the two random values in their noise arguments, so they do not pulse in
  // step.
  const float z = 1 + scaleNoiseScale * PerlinNoise3D(g, s->age * scaleNoiseSpeed, seed);
  const float n = alphaNoiseScale * PerlinNoise3D(seed, s->age * alphaNoiseSpeed, g);
  const uint64_t k = spriteFps > 0 ? FramesAfter(s->age, spriteFps) : Magnitude(s->randomInt);
  const uint32_t frame = FrameInRange(spriteId.x, spriteId.y, k);
  // Noise is added, not multiplied, and can leave 0..1, so the clamp is needed. With kill 0.25, a
  // 0.8, n 0.1 and w 0.5 the result is (0.6 + 0.1) * 0.5 = 0.35.
  const float alpha = std::clamp(((1 - s->kill) * a + n) * w, 0.0f, 1.0f);
  const Color colour = Color::ScaleAlpha(ModeColor(*s, q, effect), alpha);

  // A frame beyond the texture's table draws nothing.
  const float scale = instance->sizeScale;
  texture_->DrawEx(frame, 0, 0, spin, size.x * z * scale, size.y * z * scale, p.z, colour.argb);
  DX8::SetTransform(saved);
  return 0;
}

// An element that would not draw counts as 0. Otherwise the area grows with the square of the
// instance's scale: a 32 by 16 sprite with size {2, 1} at scale 1.5 gives 512 * 2 * 2.25 = 2304.
int EffectAttachedSprite::GetDrawnArea(void* state, EffectInstanceBase* instance) {
  auto* s = static_cast<State*>(state);
  if (!s || !instance || !instance->GetEffect() || !texture_ || !enableRender) return 0;
  if (ModeColor(*s, LifeProgress(*s, instance), instance->GetEffect()).a() == 0) return 0;
  if (instStartTrim > static_cast<float>(instance->loopsLeft) * instance->effectTime) return 0;
  const uint32_t lo = spriteId.x, hi = spriteId.y;
  // The hi > lo test also keeps the remainder's divisor above zero.
  const uint32_t index =
      hi > lo ? lo + static_cast<uint32_t>(FramesAfter(instance->effectTime, spriteFps) % (uint64_t(hi) - lo)) : lo;
  if (index >= texture_->GetSpriteCount()) return 0;
  const SpriteRecord& sprite = texture_->GetSprite(index);
  const double scale = instance->sizeScale;
  return TruncToInt(double(sprite.width) * sprite.height * size.x * size.y * scale * scale);
}

// One chain both reads and writes, so its order is the record layout and must not change. It stops
// at the first failure, and fields before that point may already hold loaded values; the colours
// go through a local copy and change after full success only.
bool EffectAttachedSprite::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  if (!SerializeGroupElementPart(*this, s)) return false;
  uint32_t colours[2] = {colorA.argb, colorB.argb};
  bool ok = ExactVersion(s, 1) && U32(s, spriteId.x) && U32(s, spriteId.y) && F32(s, instStartTrim) &&
            F32(s, instFadeIn) && F32(s, instEndTrim) && F32(s, instFadeOut) && F32(s, effectStartTrim) &&
            F32(s, effectFadeStart) && F32(s, effectEndTrim) && F32(s, effectFadeEnd) && F32(s, killFadeOut) &&
            U32(s, colours[0]) && U32(s, colours[1]) && F32(s, colorNoiseSpeed) && U8(s, colorMode) &&
            U8(s, blendMode) && U8(s, emitterId) && Bool(s, enableRender) && Pair(s, size) &&
            Pair(s, positionOffset) && Pair(s, rotOffset) && Pair(s, rotSpeed) && F32(s, scaleNoiseSpeed) &&
            F32(s, scaleNoiseScale) && F32(s, alphaNoiseScale) && F32(s, alphaNoiseSpeed) &&
            SerializeTexture(s, texture_) && F32(s, spriteFps);
  if (!ok) return false;
  colorA = Color(colours[0]);
  colorB = Color(colours[1]);
  return true;
}

}  // namespace Vyr
