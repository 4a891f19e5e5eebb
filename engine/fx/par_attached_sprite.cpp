/*
 * Draws one textured sprite per particle of another emitter in the same effect, computing its look
 * afresh on each drawing pass. Update first rejects passes with nothing to draw, folds the
 * effect-time fades into the incoming power, then walks the emitter's particle list. Size, angle,
 * colour and alpha derive from the particle's age and its stored random values, so the element
 * keeps no state per particle or instance.
 */
#include "engine/fx/par_attached_sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>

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
// An ARGB colour from a particle's float channels as particles are drawn.
Color ParticleColor(const Particle& p) {
  // Packs alpha into the top byte, then red, green and blue: bytes 255, 128, 0, 0 give 0xFF800000.
  return Color(ChannelByte(p.alpha) << 24 | ChannelByte(p.red) << 16 | ChannelByte(p.green) << 8 |
               ChannelByte(p.blue));
}
}  // namespace

VYR_CLASS(ParAttachedSprite, EffectElement)
VYR_BUILDABLE_FROM_STREAMS(ParAttachedSprite)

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

// Setting null gives back the one texture reference held.
ParAttachedSprite::~ParAttachedSprite() { SetTexture(nullptr); }

void ParAttachedSprite::SetTexture(Texture* texture) { Hold(texture_, texture); }

int ParAttachedSprite::Update(float, Point3D<float> p, float, float w, bool draw, void*, EffectInstanceBase* instance) {
  if (!draw || !texture_ || !enableRender || !instance || !instance->GetEffect()) return 0;
  const float t = instance->effectTime, length = instance->GetEffect()->effectTime;
  if (t < effectWindow.x || t > effectWindow.y) return 0;
  // Fades of no length have nothing to ease.
  const float fadeStart = length * effectWindow.x, fadeEnd = length * effectWindow.y;
  // Both fades multiply into w, so they compound where they overlap, and w later scales each
  // particle's alpha.
  if (effectFade.x > 0 && t < fadeStart + effectFade.x) w *= EffectEase((t - fadeStart) / effectFade.x);
  // With a fade end at 1 and a fade-out of 0.25, time 0.9 is 0.6 of the way through, so w is
  // scaled by 1 - EffectEase(0.6).
  if (effectFade.y > 0 && t > fadeEnd - effectFade.y) w *= 1 - EffectEase((t - (fadeEnd - effectFade.y)) / effectFade.y);
  ParticleList* list = ParticleEmitter::ListOfElement(instance, emitterId, this);
  if (!list) return 0;

  // Set once for the whole list, and only after the early returns, so a skipped element leaves the
  // blend mode untouched.
  DX8::SetBlendMode(blendMode);
  // This corrects the element's own field, not a copy: a pair of 5 and 2 becomes 5 and 5 and stays
  // so.
  if (spriteId.y < spriteId.x) spriteId.y = spriteId.x;
  const float u = length > 0 ? t / length : 0;
  // Each particle supplies x and y, while the depth of every sprite comes from the origin passed
  // in.
  for (const Particle* q = list->first; q; q = q->next) {
    // A life of 2 with a window of 0.25 to 0.75 draws from age 0.5 to 1.5.
    const float g = q->age, lo = q->life * lifeWindow.x, hi = q->life * lifeWindow.y;
    if (g < lo || g > hi) continue;
    // A fade of 0 never divides: g is at least lo here and at most hi below. If the window is
    // shorter than both fades together, full power is never reached: with lo 0, hi 1 and fades of
    // 1, age 0.5 gives a quarter of w.
    float a = g < lo + partFade.x ? (g - lo) * w / partFade.x : w;
    // A window of no length has no progress through it.
    const float x = hi > lo ? (g - lo) / (hi - lo) : 0;
    if (g > hi - partFade.y) a *= 1 - (g - (hi - partFade.y)) / partFade.y;

    const float base = q->size * partSizeContrib;
    const float factor =
        (1 + (endSizeMulti - 1) * x) * (1 + q->randomFactor * sizeVariation) * instance->sizeScale;
    // The particle's share is added before scaling. A base of 5 plus size 1, halfway towards an
    // end multiplier of 3, gives 6 × 2 = 12 without variation and at instance scale 1.
    const float width = (base + size.x) * factor, height = (base + size.y) * factor;
    // One random word picks the frame, the rotation speed and the colour in mode 2, so these
    // choices are correlated.
    const uint32_t v = q->randomWord;
    // The angle is computed from age, not accumulated. A word of 12500 lies 0.25 of the way
    // between the two speeds, so speeds 0 and 2 give 0.5 per unit of age.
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
        // Noise from -1 to 1 is mapped onto 0 to 1. Only the middle coordinate moves with age; the
        // other two separate the particles from each other.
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
  // The colours pass through plain words and are copied back only if everything succeeded. A
  // failed load therefore keeps the old colours, though other fields may already have changed.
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

}  // namespace Vyr
