#include "engine/fx/attached_sprites.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/block_pool.h"
#include "engine/core/property.h"
#include "engine/fx/effect_instance.h"
#include "engine/fx/emitter_mover.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"

namespace Vyr {

namespace {

constinit SlotPool stateSlots(sizeof(EffectAttachedSprite::State), alignof(EffectAttachedSprite::State), 64, false);

// |v| without overflow at the most negative value.
uint32_t Magnitude(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

// lo + k mod (hi - lo + 1), or lo when the range is empty; never beyond hi.
uint32_t FrameInRange(uint32_t lo, uint32_t hi, uint64_t k) {
  if (lo >= hi) return lo;
  return lo + static_cast<uint32_t>(k % (uint64_t(hi) - lo + 1));
}

// Frames of a flip-book at `fps` after `seconds`; 0 for none or what a count cannot hold.
uint64_t FramesAfter(float seconds, float fps) {
  const double k = double(seconds) * fps;
  return k >= 0 && k < 1.8e19 ? static_cast<uint64_t>(k) : 0;
}

// An ARGB colour from a particle's float channels as particles are drawn.
Color ParticleColor(const Particle& p) {
  return Color(ChannelByte(p.alpha) << 24 | ChannelByte(p.red) << 16 | ChannelByte(p.green) << 8 |
               ChannelByte(p.blue));
}

template <class E>
void AddTextureProperty(CppClass* cls) {
  cls->AddValueProperty(new GetSetPointerProp<E, Texture>(
      "Texture", 0, Texture::StaticClass(), [](E& e) { return e.GetTexture(); },
      [](E& e, Texture* t) { e.SetTexture(t); }));
}

// "Emitter ID" shows as a 32-bit value and is kept in a byte.
template <class E>
void AddEmitterIdProperty(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<E, uint32_t>(
      "Emitter ID", 0, [](E& e) { return uint32_t(e.emitterId); },
      [](E& e, const uint32_t& v) { e.emitterId = static_cast<uint8_t>(v); }));
}

}  // namespace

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

void ParAttachedSprite::RegisterProperties(CppClass* cls) {
  using P = ParAttachedSprite;
  AddMemberField<P>(cls, "Enable render", &P::enableRender);
  AddEmitterIdProperty<P>(cls);
  AddTextureProperty<P>(cls);
  AddMemberField<P>(cls, "Sprite ID (Min,Max)", &P::spriteId);
  AddMemberField<P>(cls, "Effect (Start,End)", &P::effectWindow);
  AddMemberField<P>(cls, "Effect Time Fade", &P::effectFade);
  AddMemberField<P>(cls, "Part. Life (Start,End)", &P::lifeWindow);
  AddMemberField<P>(cls, "Part Time Fade", &P::partFade);
  AddMemberField<P>(cls, "Blend Mode", &P::blendMode);
  AddMemberField<P>(cls, "Color A", &P::colorA);
  AddMemberField<P>(cls, "Color B", &P::colorB);
  AddMemberField<P>(cls, "Color Mode", &P::colorMode);
  AddMemberField<P>(cls, "Color noise speed", &P::colorNoiseSpeed);
  AddMemberField<P>(cls, "Size", &P::size);
  AddMemberField<P>(cls, "Part Size Contrib.", &P::partSizeContrib);
  AddMemberField<P>(cls, "End Size Multi", &P::endSizeMulti);
  AddMemberField<P>(cls, "Size Variation", &P::sizeVariation);
  AddMemberField<P>(cls, "Rotation Offset", &P::rotOffset);
  AddMemberField<P>(cls, "Rotation Speed", &P::rotSpeed);
  AddMemberField<P>(cls, "Part. Rot. Contrib.", &P::partRotContrib);
}

namespace {

// The texture part of a sprite's record: whether one is set, then its file name. A record naming
// one replaces the current texture with the manager's; a record naming none leaves it.
bool SerializeTexture(ObjectSerializator* s, Texture*& texture) {
  bool hasTexture = texture != nullptr;
  if (!FxRecord::Bool(s, hasTexture)) return false;
  if (!hasTexture) return true;
  std::string name = texture ? texture->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    // The manager hands over a reference of its own.
    Texture* loaded = TextureManager::Get()->GetTexture(name, true);
    if (texture) texture->Release();
    texture = loaded;
  }
  return true;
}

void Hold(Texture*& slot, Texture* texture) {
  if (texture) texture->AddRef();
  if (slot) slot->Release();
  slot = texture;
}

}  // namespace

// ---- sprite per instance ----

EffectAttachedSprite::EffectAttachedSprite(std::string name) : DynGroupHelper<EffectElement>(std::move(name)) {
  movers_.flags = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(MOVERS, &movers_);
}

EffectAttachedSprite::~EffectAttachedSprite() {
  RemoveAllGroups(true);
  SetTexture(nullptr);
}

void EffectAttachedSprite::SetTexture(Texture* texture) { Hold(texture_, texture); }

void* EffectAttachedSprite::CreateState() {
  auto* s = new (stateSlots.Take()) State{0, 0, 0, 0};
  s->randomFraction = FxUniform();
  s->randomInt = static_cast<int32_t>(FxRandomWord());
  return s;
}

void EffectAttachedSprite::DestroyState(void* state) {
  if (state) stateSlots.Give(state);
}

void EffectAttachedSprite::ResetState(bool, void* state, EffectInstanceBase*) {
  auto* s = static_cast<State*>(state);
  if (!s) return;
  s->kill = 0;
  s->age = 0;
}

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
  if (instance->IsStopped())
    s->kill = killFadeOut == 0 ? 1.0f : std::min(1.0f, s->kill + dt / killFadeOut);
  else
    s->age += dt;
  const float e = instance->effectTime;
  if (instStartTrim > s->age || effectStartTrim > e) return 0;

  DX8::SetBlendMode(blendMode);
  if (spriteId.y < spriteId.x) spriteId.y = spriteId.x;
  const ParticleEffect* effect = instance->GetEffect();
  const float q = LifeProgress(*s, instance);
  const float length = effect->effectTime;
  const float whole = static_cast<float>(effect->loops + 1) * length;

  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const Point2D<float> m = SumMoverOffsets(movers_.Members(), this, instance, p, r);
  DX8::Translate(p.x + m.x + positionOffset.x, p.y + m.y + positionOffset.y);
  DX8::Rotate(0, 0, r);

  const float f = static_cast<float>(Magnitude(s->randomInt) % 10000) / 10000.0f;
  const float spin = (rotSpeed.x + (rotSpeed.y - rotSpeed.x) * f) * s->age + rotOffset.x +
                     (rotOffset.y - rotOffset.x) * s->randomFraction;

  // Alpha: the instance's fade in and out, then the effect pass's.
  float a;
  if (s->age == instStartTrim)
    a = 0;
  else if (s->age < instStartTrim + instFadeIn && instFadeIn != 0)
    a = EffectEase((s->age - instStartTrim) / instFadeIn);
  else
    a = 1;
  if (effect->loops >= 0 && s->age > whole - instEndTrim) {
    const float d = s->age - (whole - instEndTrim);
    if (d < instFadeOut)
      a = instance->IsStopped() ? 0 : a * (1 - EffectEase(d / instFadeOut));
    else if (killFadeOut == 0)
      a = 0;
  }
  if (e < effectStartTrim + effectFadeStart)
    a *= std::max(0.0f, EffectEase((e - effectStartTrim) / effectFadeStart));
  if (effectEndTrim > 0 && e > length - effectEndTrim) {
    const float d = e - (length - effectEndTrim);
    a = d < effectFadeEnd ? a * (1 - EffectEase(d / effectFadeEnd)) : 0;
  }

  const float seed = static_cast<float>(s->randomInt) / 1000.0f, g = s->randomFraction;
  const float z = 1 + scaleNoiseScale * PerlinNoise3D(g, s->age * scaleNoiseSpeed, seed);
  const float n = alphaNoiseScale * PerlinNoise3D(seed, s->age * alphaNoiseSpeed, g);
  const uint64_t k = spriteFps > 0 ? FramesAfter(s->age, spriteFps) : Magnitude(s->randomInt);
  const uint32_t frame = FrameInRange(spriteId.x, spriteId.y, k);
  const float alpha = std::clamp(((1 - s->kill) * a + n) * w, 0.0f, 1.0f);
  const Color colour = Color::ScaleAlpha(ModeColor(*s, q, effect), alpha);

  // A frame beyond the texture's table draws nothing.
  const float scale = instance->sizeScale;
  texture_->DrawEx(frame, 0, 0, spin, size.x * z * scale, size.y * z * scale, p.z, colour.argb);
  DX8::SetTransform(saved);
  return 0;
}

int EffectAttachedSprite::GetDrawnArea(void* state, EffectInstanceBase* instance) {
  auto* s = static_cast<State*>(state);
  if (!s || !instance || !instance->GetEffect() || !texture_ || !enableRender) return 0;
  if (ModeColor(*s, LifeProgress(*s, instance), instance->GetEffect()).a() == 0) return 0;
  if (instStartTrim > static_cast<float>(instance->loopsLeft) * instance->effectTime) return 0;
  const uint32_t lo = spriteId.x, hi = spriteId.y;
  const uint32_t index =
      hi > lo ? lo + static_cast<uint32_t>(FramesAfter(instance->effectTime, spriteFps) % (uint64_t(hi) - lo)) : lo;
  if (index >= texture_->GetSpriteCount()) return 0;
  const SpriteRecord& sprite = texture_->GetSprite(index);
  const double scale = instance->sizeScale;
  return TruncToInt(double(sprite.width) * sprite.height * size.x * size.y * scale * scale);
}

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

// ---- sprite per particle ----

ParAttachedSprite::~ParAttachedSprite() { SetTexture(nullptr); }

void ParAttachedSprite::SetTexture(Texture* texture) { Hold(texture_, texture); }

int ParAttachedSprite::Update(float, Point3D<float> p, float, float w, bool draw, void*, EffectInstanceBase* instance) {
  if (!draw || !texture_ || !enableRender || !instance || !instance->GetEffect()) return 0;
  const float t = instance->effectTime, length = instance->GetEffect()->effectTime;
  if (t < effectWindow.x || t > effectWindow.y) return 0;
  // Fades of no length have nothing to ease.
  const float fadeStart = length * effectWindow.x, fadeEnd = length * effectWindow.y;
  if (effectFade.x > 0 && t < fadeStart + effectFade.x) w *= EffectEase((t - fadeStart) / effectFade.x);
  if (effectFade.y > 0 && t > fadeEnd - effectFade.y) w *= 1 - EffectEase((t - (fadeEnd - effectFade.y)) / effectFade.y);
  ParticleList* list = ParticleEmitter::ListOfElement(instance, emitterId, this);
  if (!list) return 0;

  DX8::SetBlendMode(blendMode);
  if (spriteId.y < spriteId.x) spriteId.y = spriteId.x;
  const float u = length > 0 ? t / length : 0;
  for (const Particle* q = list->first; q; q = q->next) {
    const float g = q->age, lo = q->life * lifeWindow.x, hi = q->life * lifeWindow.y;
    if (g < lo || g > hi) continue;
    float a = g < lo + partFade.x ? (g - lo) * w / partFade.x : w;
    // A window of no length has no progress through it.
    const float x = hi > lo ? (g - lo) / (hi - lo) : 0;
    if (g > hi - partFade.y) a *= 1 - (g - (hi - partFade.y)) / partFade.y;

    const float base = q->size * partSizeContrib;
    const float factor =
        (1 + (endSizeMulti - 1) * x) * (1 + q->randomFactor * sizeVariation) * instance->sizeScale;
    const float width = (base + size.x) * factor, height = (base + size.y) * factor;
    const uint32_t v = q->randomWord;
    const float angle = (rotSpeed.x + (rotSpeed.y - rotSpeed.x) * static_cast<float>(v % 10000) / 10000.0f) * g +
                        rotOffset.x + (rotOffset.y - rotOffset.x) * q->randomFactor +
                        (q->rotationOffset + q->spinAngle) * partRotContrib;
    Color colour;
    switch (colorMode) {
      case 0: colour = Color::Lerp(colorA, colorB, x); break;
      case 1: colour = Color::Lerp(colorA, colorB, u); break;
      case 2: colour = v % 2 ? colorA : colorB; break;
      case 3: colour = Color::Lerp(colorA, colorB, q->randomFactor); break;
      case 4:
        colour = Color::Lerp(colorA, colorB,
                             0.5f + 0.5f * PerlinNoise3D(q->randomFactor, x * colorNoiseSpeed, static_cast<float>(v) / 1000.0f));
        break;
      case 5: colour = ParticleColor(*q); break;
      default: colour = Color(0xFFFFFFFFu); break;
    }
    colour = Color::ScaleAlpha(colour, std::clamp(a, 0.0f, 1.0f));
    // A frame beyond the texture's table draws nothing.
    texture_->DrawRotatedScaled(FrameInRange(spriteId.x, spriteId.y, v), q->x, q->y, angle, width, height, p.z,
                                colour.argb);
  }
  return 0;
}

bool ParAttachedSprite::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  uint32_t colours[2] = {colorA.argb, colorB.argb};
  bool ok = SerializeElementPart(s) && ExactVersion(s, 1) && U32(s, spriteId.x) && U32(s, spriteId.y) &&
            Pair(s, lifeWindow) && Pair(s, effectWindow) && Pair(s, effectFade) && Pair(s, partFade) &&
            U32(s, colours[0]) && U32(s, colours[1]) && F32(s, colorNoiseSpeed) && U8(s, colorMode) &&
            U8(s, blendMode) && U8(s, emitterId) && Bool(s, enableRender) && Pair(s, size) &&
            F32(s, partSizeContrib) && F32(s, endSizeMulti) && F32(s, sizeVariation) && Pair(s, rotOffset) &&
            Pair(s, rotSpeed) && F32(s, partRotContrib) && SerializeTexture(s, texture_);
  if (!ok) return false;
  colorA = Color(colours[0]);
  colorB = Color(colours[1]);
  return true;
}

VYR_CLASS(EffectAttachedSprite, EffectElement)
VYR_BUILDABLE_FROM_STREAMS(EffectAttachedSprite)
VYR_CLASS(ParAttachedSprite, EffectElement)
VYR_BUILDABLE_FROM_STREAMS(ParAttachedSprite)

}  // namespace Vyr
