// Effects, decals, shrapnel and lights that the scene places at positions or on objects; the scene
// owns each object from its insertion and the caller gets a pointer it does not own.
#include <cmath>
#include <numbers>

#include "dungeon/scene/decal_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/light_fx_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/shrapnel_obj.h"
#include "engine/storage/root.h"

namespace {

// Makes visual objects, sets them up and hands them to InsertDungObj, returning null if any step
// fails. A local strong reference owns the object until then: a refused one is freed on return, an
// inserted one lives on with the scene. Variation is drawn from EmwRandom's visual functions;
// Between skips the draw when both ends are equal, and a draw of 0.5 between 2 and 4 gives 3. The
// fade-preserved list at the end is separate and holds weak references.
float Between(float low, float high) {
  return low == high ? low : static_cast<float>(low + (high - low) * EmwRandom::VisualUniform());
}

// A pooled effect object of the named effect, or null when the effect is unknown.
Vyr::StrongRef<EmwPartFXObj> MakeEffect(const char* name, float delay) {
  Vyr::StrongRef<EmwPartFXObj> object(new EmwPartFXObj);
  object->SetEffect(name, delay, 0.0f, 0.0f);
  if (!object->GetEffectInstance()) object.Reset();
  return object;
}

// Floor-pass objects are drawn with the decals instead of in the object pass.
void PutOnFloor(EmwPartFXObj* object) {
  object->layer = 1;
  object->flatOnGround = true;
  // One pass bit is exchanged for the other, since leaving both set would put the object in two
  // passes.
  object->flags = (object->flags & ~EmwDungObj::FLAG_MAIN_PASS) | EmwDungObj::FLAG_FLOOR_PASS;
}

}  // namespace

EmwPartFXObj* EmwDungeonBase::AddFxOnPos(const char* effect, float px, float py, float delay, bool floorPass) {
  if (!effect) return nullptr;
  Vyr::StrongRef<EmwPartFXObj> object = MakeEffect(effect, delay);
  if (!object) return nullptr;
  object->SetPos(px, py);
  if (floorPass) PutOnFloor(object.Get());
  // The raw pointer is taken before the local reference goes, and stays valid because the scene
  // holds its own. Callers must not release it.
  return InsertDungObj(object.Get(), false) ? object.Get() : nullptr;
}

EmwPartFXObj* EmwDungeonBase::AddFxToObj(const char* effect, EmwDungObj* target, bool follow, bool inFront,
                                         float delay, bool floorPass) {
  if (!effect || !target) return nullptr;
  Vyr::StrongRef<EmwPartFXObj> object = MakeEffect(effect, delay);
  if (!object) return nullptr;
  // A following effect is tied to the target, while the other kind takes the target's position
  // once and stays there. Its y is shifted by 1: for a target at y 10 it stands at 11 in front or
  // 9 behind.
  if (follow) {
    object->Follow(target, inFront, false);
  } else {
    Vyr::Point2D<float> at = target->GetPos();
    object->SetPos(at.x, at.y + (inFront ? 1.0f : -1.0f));
  }
  // Copies the target's bit in both directions: it is set if the target has it and cleared if not,
  // so the effect is stepped under the same condition as its target.
  object->flags = (object->flags & ~EmwDungObj::FLAG_EFFECT_STEP) | (target->flags & EmwDungObj::FLAG_EFFECT_STEP);
  if (floorPass) PutOnFloor(object.Get());
  return InsertDungObj(object.Get(), false) ? object.Get() : nullptr;
}

EmwDungObj* EmwDungeonBase::AddDecalOnPos(float px, float py, int32_t preset, float lifetime, float delay,
                                          bool testFloor, bool quickFade) {
  // Tested before the random draws, so a rejected decal uses up none of them.
  if (testFloor && !IsPointOnFloor(px, py)) return nullptr;
  Vyr::StrongRef<EmwDecalObj> decal(new EmwDecalObj);
  // A draw of 0.5 gives rotation 0 and scale 1.0; the formulas vary them by up to 0.2 either way.
  float rotation = static_cast<float>(0.4 * EmwRandom::VisualUniform() - 0.2);
  float scale = static_cast<float>(0.8 + 0.4 * EmwRandom::VisualUniform());
  // Adds half a turn on an odd draw. It changes rotation by reference, so it has to run before
  // Init receives the value.
  auto flip = [&rotation] {
    if (EmwRandom::VisualNext() & 1u) rotation += std::numbers::pi_v<float>;
  };
  // The count is a length, not an end: pick(259, 4) gives 259 to 262. It must not be 0, as it is
  // the divisor.
  auto pick = [](uint32_t first, uint32_t count) { return first + EmwRandom::VisualNext() % count; };
  uint32_t sprite = 0;
  uint8_t style = 2;
  switch (preset) {
    case DECAL_BLOOD: sprite = pick(259, 4); break;
    case DECAL_POISON: sprite = pick(155, 6); break;
    case DECAL_CRATER:
    case DECAL_CRATER_BIG:
      flip();
      sprite = preset == DECAL_CRATER ? 165 : 166;
      style = 1;
      break;
    case DECAL_ICE:
    case DECAL_ICE_BIG:
      flip();
      sprite = pick(preset == DECAL_ICE ? 161 : 163, 2);
      style = 0;
      break;
    // Preset 6 draws from 426 to 437, while 7 and 8 are narrower choices from that range: 426 to
    // 429 and 430 to 433.
    case 6: sprite = pick(426, 12); style = 3; break;
    case 7: sprite = pick(426, 4); style = 3; break;
    case 8: sprite = pick(430, 4); style = 3; break;
    case DECAL_MUD_SMALL: sprite = pick(554, 4); break;
    // An unknown preset is logged but still yields a decal, with the poison sprites and the
    // default style 2.
    default:
      Vyr::Log(Vyr::LOG_ERROR, "EmwDungeonBase::AddDecalOnPos -> Incorrect decal preset");
      sprite = pick(155, 6);
      break;
  }
  decal->Init(px, py, sprite, scale, rotation, lifetime, style, quickFade, delay);
  if (preset >= 6 && preset <= 8)
    decal->flags = (decal->flags & ~EmwDungObj::FLAG_FLOOR_PASS) | EmwDungObj::FLAG_MAIN_PASS;
  return InsertDungObj(decal.Get(), false) ? decal.Get() : nullptr;
}

void EmwDungeonBase::AddShrapnelsOnPos(float px, float py, float spread, float arc, uint32_t firstSprite,
                                       uint32_t endSprite, int32_t decalPreset, const char* effect, float aMin,
                                       float aMax, int32_t count, float bMin, float bMax, bool unpaused,
                                       float startMin, float startMax) {
  // Pieces are independent: one that finds no floor in 100 attempts is left out and the rest still
  // fly. The cap keeps the search finite where no floor is in reach. A count of 0 or less makes
  // none.
  for (int32_t piece = 0; piece < count; ++piece) {
    bool found = false;
    float targetX = 0, targetY = 0;
    for (int attempt = 0; attempt < 100 && !found; ++attempt) {
      // Targets fill a square rather than a circle: spread 3 reaches up to 3 along each axis.
      // Swapping the two draws would change the result for the same random sequence.
      float offsetY = spread * static_cast<float>(2.0 * EmwRandom::VisualUniform() - 1.0);
      float offsetX = spread * static_cast<float>(2.0 * EmwRandom::VisualUniform() - 1.0);
      targetX = px + offsetX;
      targetY = py + offsetY;
      found = IsPointOnFloor(targetX, targetY);
    }
    if (!found) continue;
    // endSprite is exclusive, so 10 and 13 give 10, 11 or 12. Equal values avoid a division by
    // zero, and endSprite must not be below firstSprite because the subtraction is unsigned.
    uint32_t sprite =
        firstSprite == endSprite ? firstSprite : firstSprite + EmwRandom::VisualNext() % (endSprite - firstSprite);
    float a = Between(aMin, aMax);
    float b = Between(bMin, bMax);
    float startX = px + Between(startMin, startMax);
    Vyr::StrongRef<EmwShrapnelObj> shrapnel(new EmwShrapnelObj);
    shrapnel->Init(arc, sprite, sceneTexture_, decalPreset, effect ? effect : "", a, b, unpaused, startX, py, targetX,
                   targetY);
    if (unpaused) shrapnel->flags |= EmwDungObj::FLAG_EFFECT_STEP;
    InsertDungObj(shrapnel.Get(), false);
  }
}

EmwLightFXObj* EmwDungeonBase::AddLightFxToObj(EmwDungObj* object, float fadeIn, float keep, float fadeOut,
                                               float size, Vyr::Color color) {
  if (!object) return nullptr;
  Vyr::StrongRef<EmwLightFXObj> light(new EmwLightFXObj);
  light->Init(fadeIn, keep, fadeOut, size, color, false);
  light->followTarget = object;
  light->hasTarget = true;
  Vyr::Point2D<float> at = object->GetPos();
  // The light is placed at its target before insertion, so it enters the scene at the right spot
  // instead of at a default position.
  light->SetPos(at.x, at.y);
  return InsertDungObj(light.Get(), false) ? light.Get() : nullptr;
}

// Keeps an object at most once, so one removal is enough. The entries are weak and do not keep the
// object alive.
void EmwDungeonBase::AddFadePreservedObj(EmwDungObj* object) {
  if (!object) return;
  for (const Vyr::WeakRef& entry : fadePreserved_)
    if (entry.Get() == object) return;
  fadePreserved_.emplace_back(object);
}

// Entries whose object is gone are dropped along the way, so calling it with null just tidies the
// list.
void EmwDungeonBase::RemoveFadePreservedObj(const EmwDungObj* object) {
  std::erase_if(fadePreserved_, [object](const Vyr::WeakRef& entry) {
    const Vyr::RefObj* held = entry.Get();
    return !held || held == object;
  });
}
