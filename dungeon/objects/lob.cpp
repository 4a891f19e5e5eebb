/*
 * Simulates and draws a thrown object whose position stays on the ground track while a separate
 * height lifts the sprite. UpdateObj drives it: it advances elapsed, moves the object and its
 * trail, and at flightTime calls LandA or LandB once. Those raise landPhase from -1, and from then
 * on landPhase controls the fade and the removal from the scene. The drawing methods read the same
 * elapsed, height and landPhase, and kind selects the branch in nearly every step. Orient has to
 * run after velocity is set, because the flight itself doesn't refresh rotation from it.
 */
#include "dungeon/objects/lob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/scene/decal_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/load_texture.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_random.h"
#include "engine/app/app_hooks.h"
#include "engine/core/object_serializator.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "launcher/core/mod_config.h"

namespace {
Vyr::RefObj* CreateLob() { return new EmwLob; }

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int32_t kBlendAlpha = 1;
constexpr int32_t kBlendAdd = 2;
constexpr uint32_t kGlowOrange = 0xFF8020u, kGlowBlue = 0x40B9FFu, kGlowGreen = 0xA5FF40u;
constexpr uint32_t kPotLightColour = 0xFF9B9Bu;
constexpr float kDecalLife = 10.0f;

// Landing sound types.
constexpr int32_t kSpearSound = 30, kBlobSound = 27, kPulseSound = 31, kPotSound = 8;

float Random() { return static_cast<float>(EmwRandom::VisualUniform()); }
float Ease(float u) { return Vyr::EaseInOutQuad(u); }
// The back curve that falls from 1 at 0 to 0 at 1.
float Back(float p) { return 1.0f + p * p * (1.70158f - 2.70158f * p); }
// The clamp comes before the shift, because an alpha of 300 would lose its high bits in the top
// byte and turn into 44; here it becomes 255, and -5 becomes 0.
uint32_t WithAlpha(uint32_t rgb, int alpha) { return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | (rgb & 0xFFFFFFu); }

bool IsSpear(uint32_t kind) { return kind >= 1 && kind <= 4; }
bool IsBomb(uint32_t kind) { return kind >= 7 && kind <= 9; }
// These kinds end through LandB, which puts landPhase at 1, so UpdateObj takes them off the scene
// in the same update.
bool LandsByBurst(uint32_t kind) { return IsBomb(kind) || kind == 12; }

// The landing effect of each kind (index = kind), or none.
constexpr const char* kLandingEffects[] = {
    nullptr,
    "effects\\spear_floor_hit.vyr",
    "effects\\spear_fire_floor_hit.vyr",
    "effects\\spear_ice_floor_hit.vyr",
    "effects\\spear_poison_floor_hit.vyr",
    "effects\\spear_ice_floor_hit.vyr",
    "effects\\spear_poison_floor_hit.vyr",
    "effects\\dung_exp_fx.vyr",
    "effects\\ice_boom.vyr",
    "effects\\toxic_boom.vyr",
    "effects\\ice_boom.vyr",
    nullptr,
    "effects\\ice_boom.vyr",
    nullptr,
    nullptr,
    nullptr,
    nullptr,  // the pot's burst is placed with its splashes
};
constexpr const char* kPotBurst = "effects\\cook_pot_exp.vyr";
}  // namespace

VYR_IMPLEMENT_CLASS(EmwLob, "EmwLob", nullptr, &CreateLob, nullptr, nullptr, VYR_BASE(EmwLob, EmwDungObj))

EmwLob::EmwLob() {
  radius = 1.0f;
  // The front pass holds for the flight; LandA swaps it for the main pass. The floor pass stays on
  // for the shadow.
  flags = FLAG_FRONT_PASS | FLAG_SAVED | FLAG_NO_MISSILES | FLAG_IGNORES_SPECIAL_EDGES | FLAG_FLOOR_PASS;
  cellX = -1;
  Vyr::Texture* loaded = EmwLoadTexture(kShadowTexture);
  texture_ = loaded;
  // texture_ holds its own reference, so the one obtained from the load is given back here;
  // keeping both would leak the texture.
  if (loaded) loaded->Release();
}

EmwLob::~EmwLob() = default;

void EmwLob::SetFollowEffect(EmwPartFXObj* effect) { followEffect_ = effect; }
// The reference is weak, so the effect may be gone before the lob is; callers test the result for
// null.
EmwPartFXObj* EmwLob::GetFollowEffect() const { return followEffect_.GetAs<EmwPartFXObj>(); }

float EmwLob::Progress() const { return flightTime > 0 ? elapsed / flightTime : 1.0f; }

// landPhase runs from 0 to 1, so a fade lasts 1 / rate seconds: 2 for kinds 1 to 4, a quarter for
// 16, a hundredth for 14 and 15. Kind 13 takes its rate from noise at its resting place, so
// several of them don't vanish together.
float EmwLob::FadeRate() const {
  switch (kind) {
    case 1: case 2: case 3: case 4: return 0.5f;
    case 13: return 0.8f + 0.2f * Vyr::PerlinNoise3D(0.01f * x, 0.01f * y, 0.0f);
    case 14: case 15: return 100.0f;
    case 16: return 4.0f;
    default: return 1.0f;
  }
}

// Angle 0 points towards negative y and pi / 2 towards positive x. Two bands are snapped to one
// edge: velocity (1, -1) gives 0.785, which becomes 0.5, and (-1, -1) gives about 5.5, which
// becomes 5.0.
void EmwLob::Orient() {
  rotation = std::atan2(-velocity.x, velocity.y) + kPi;
  if (rotation > 5.0f && rotation < 5.6f) rotation = 5.0f;
  if (rotation > 0.5f && rotation < 1.1f) rotation = 0.5f;
}

bool EmwLob::UpdateObj(float dt, EmwDungeonBase* scene) {
  // Capping elapsed at flightTime brings the sine arc back to the ground and makes the landing
  // test below hold exactly at the end.
  elapsed = std::min(elapsed + dt, flightTime);
  if (elapsed < 0) return true;
  // height peaks halfway at 0.3 of arcHeight, or 0.1 for kind 5: an arcHeight of 200 lifts the
  // sprite by 60 or 20.
  const float s = EmwView::VerticalScale(scene);
  // A flight of no length has no arc: it stays on the ground and lands now.
  height = flightTime > 0 ? std::sin(kPi * elapsed / flightTime) * arcHeight * (kind == 5 ? 0.1f : 0.3f) : 0.0f;
  if (elapsed < flightTime) {
    if (scene && IsInScene()) scene->MoveDungObj(this, velocity.x * dt, velocity.y * dt);
    if (EmwPartFXObj* trail = GetFollowEffect()) {
      // The object's position has no height, so the emitter is shifted up to the sprite. Bombs
      // also move it 26 to the right, where Draw puts the spark: height 30 at s = 1 gives (26,
      // -50).
      if (kind == 6 || kind == 10 || kind == 12)
        trail->emitterOffset = {0.0f, -height * s};
      else if (IsBomb(kind))
        trail->emitterOffset = {26.0f, -(height + 20.0f) * s};
      else
        trail->emitterOffset = {0.0f, -height};
    }
  }
  // The landPhase test keeps the landing from running twice, since elapsed stays at flightTime
  // during the whole fade.
  if (!(elapsed < flightTime) && landPhase < 0) {
    if (LandsByBurst(kind))
      LandB(scene);
    else
      LandA(scene);
  }
  // This runs in the landing update too. An object whose landing set landPhase to 1 is therefore
  // removed right away, while one set to 0 begins its fade.
  if (landPhase > -1.0f) {
    landPhase += dt * FadeRate();
    if (landPhase >= 1.0f) {
      if (scene && IsInScene()) scene->RemoveDungObj(this, 0.5f);
      return true;
    }
  }
  if (kind == 6) rotation += dt * 4.0f;
  // The spin stops with the landing, because landPhase has already been advanced above.
  if (kind == 16 && !(landPhase > 0)) rotation += dt * 5.0f;
  return true;
}

// scene must not be null, which both callers check first. The scale falls between 0.8 and 1.2 and
// the turn within 0.2 either way, so repeated decals don't look alike.
void EmwLob::LayDecal(EmwDungeonBase* scene, float px, float py, uint32_t firstSprite, uint32_t choices,
                      uint8_t style, bool flip) {
  const float decalScale = 0.8f + Random() * 0.4f;
  float decalRotation = Random() * 0.4f - 0.2f;
  // firstSprite 161 with 2 choices gives 161 or 162. A count of 0 or 1 skips the modulo, which
  // would otherwise divide by zero for 0.
  const uint32_t sprite = choices > 1 ? firstSprite + EmwRandom::VisualNext() % choices : firstSprite;
  if (flip && (EmwRandom::VisualNext() & 1u)) decalRotation += kPi;
  Vyr::StrongRef<EmwDecalObj> decal(new EmwDecalObj);
  decal->Init(px, py, sprite, decalScale, decalRotation, kDecalLife, style, false, 0.0f);
  scene->InsertDungObj(decal.Get(), false);
}

void EmwLob::PlaceLandingEffect(EmwDungeonBase* scene) {
  // The kind check comes before the lookup because an unknown kind would index past the table.
  const char* effect = IsKnownKind() ? kLandingEffects[kind] : nullptr;
  if (!effect || !scene) return;
  if (kind == 1) {
    Vyr::StrongRef<EmwPartFXObj> hit(new EmwPartFXObj);
    hit->SetEffect(effect, 0.0f, 0.0f, 0.0f);
    // If no effect instance was made, nothing is inserted; the StrongRef then frees the object on
    // return.
    if (!hit->GetEffectInstance()) return;
    hit->SetPos(x, y);
    scene->InsertDungObj(hit.Get(), false);
    return;
  }
  scene->AddFxOnPos(effect, x, kind == 6 ? y + 1.0f : y);
}

void EmwLob::LandA(EmwDungeonBase* scene) {
  // Set before any early return, so that unknown kinds and lobs without a scene also count as
  // landed and start to fade.
  landPhase = 0.0f;
  flags = (flags & ~uint32_t(FLAG_FRONT_PASS)) | FLAG_MAIN_PASS;
  // Kind 10 skips the fade and leaves in this update, though its landing effect is still placed
  // below.
  if (kind == 10) landPhase = 1.0f;
  if (!IsKnownKind()) {
    if (EmwPartFXObj* trail = GetFollowEffect()) trail->Kill();
    return;
  }
  // This needs no scene, so it stands before the scene check: the landed object gets a slightly
  // different size and angle.
  if (kind == 13) {
    scale = 0.8f + Random() * 0.2f;
    rotation += Random() * 0.4f - 0.2f;
  }
  if (!scene) return;
  if (scene->IsPointOnFloor(x, y)) {
    if (kind == 1) LayDecal(scene, x, y, 165, 1, 1, true);
    if (kind == 3 || kind == 5) LayDecal(scene, x, y, 161, 2, 0, true);
  }
  if (kind == 4) scene->AddDecalOnPos(x, y, DECAL_POISON, kDecalLife, 0.0f, true, false);
  if (kind == 16) {
    if (EmwPartFXObj* burst = scene->AddFxOnPos(kPotBurst, x, y - 80.0f)) burst->flags |= FLAG_FRONT_PASS;
    for (int splash = 0; splash < 14; ++splash) {
      const uint32_t r1 = EmwRandom::VisualNext(), r2 = EmwRandom::VisualNext();
      // Splashes spread 140 to either side and 50 to 140 towards positive y. Points off the floor
      // are dropped, so fewer than 14 may appear near an edge.
      const float px = x + static_cast<float>(r1 % 281) - 140.0f, py = y + static_cast<float>(r2 % 91) + 50.0f;
      if (scene->IsPointOnFloor(px, py)) LayDecal(scene, px, py, 259, 4, 2, false);
    }
    scene->AddEarthshake(0.8f);
    scene->AddShrapnelsOnPos(x, y - 80.0f, 200.0f, 1.0f, 277, 286, DECAL_BLOOD, nullptr, 0.0f, 0.1f, 6, 80.0f, 160.0f,
                             true, 0.0f, 0.0f);
  }
  PlaceLandingEffect(scene);
  if (IsSpear(kind)) scene->PlayDungSoundType(kSpearSound, x, y, 1.0f, 1.0f);
  if (kind == 11) scene->PlayDungSoundType(kBlobSound, x, y, 1.0f, 0.8f + Random() * 0.4f);
  if (kind == 14 || kind == 15) scene->PlayDungSoundType(kPulseSound, x, y, 1.0f, 1.0f);
  if (kind == 16) scene->PlayDungSoundType(kPotSound, x, y, 1.0f, 1.0f);
  if (EmwPartFXObj* trail = GetFollowEffect()) trail->Kill();
}

void EmwLob::LandB(EmwDungeonBase* scene) {
  if (scene && scene->IsPointOnFloor(x, y)) {
    if (kind == 9) LayDecal(scene, x, y, 155, 6, 2, false);
    if (kind == 8) LayDecal(scene, x, y, 163, 2, 0, true);
    if (kind == 7) LayDecal(scene, x, y, 166, 1, 1, true);
  }
  PlaceLandingEffect(scene);
  // Full phase at once: there is nothing left to fade, and the pass flags can stay as they are.
  landPhase = 1.0f;
  if (scene && DuskvaneConfig::Instance()->dungeonShake) {
    // The shake time adds up when several bombs land together, while the rumble time is just reset
    // to 0.2.
    scene->smallShakeTime += 0.1f;
    scene->rumbleTime = 0.2f;
  }
}

void EmwLob::DrawSpear(Vyr::Texture* sprites, float s, uint32_t first, uint32_t second, float spriteScale) {
  // The landed look is the sprite after the flying one, so 263 becomes 264 on landing. Both
  // indices are tested before the transform changes, so the early return has nothing to restore.
  const uint32_t k = landPhase >= 0 ? 1u : 0u;
  const uint32_t a = first + k, b = second + k;
  if (a >= sprites->GetSpriteCount() || b >= sprites->GetSpriteCount()) return;
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  // The 1 / s scale does what y / s does in the other draws, so y is passed unscaled. The two
  // translations make (x, y) the fixed point of spriteScale.
  DX8::Scale(1.0f, 1.0f / s);
  DX8::Translate(x, y);
  DX8::Scale(spriteScale, spriteScale);
  DX8::Translate(-x, -y);
  // The tilt runs from -1 at launch through 0 at the top to 1 at landing and is added to rotation.
  // A flight of no length uses the landed value.
  const float tilt = flightTime > 0 ? -std::cos(kPi * elapsed / flightTime) : -std::cos(kPi);
  // The callback captures nothing, so what it needs and what it produces travel through this
  // struct.
  struct Corners {
    const Vyr::SpriteRecord* second;
    DX8::Quad quad;
    bool filled;
  } corners{&sprites->GetSprite(b), {}, false};
  // The near edge of the shaft is shaded: the lower of its two diagonal corners on the right darkens it.
  auto shade = [](DX8::Vertex* v, void* user) {
    auto* out = static_cast<Corners*>(user);
    const DX8::Vertex& right = v[0].x >= v[2].x ? v[0] : v[2];
    const DX8::Vertex& other = v[0].x >= v[2].x ? v[2] : v[0];
    // A right corner 50 lower than the other gives f = 0.5 and a channel of 191; at 100 or more it
    // bottoms out at 128.
    const float f = std::clamp((right.y - other.y) / 100.0f, 0.0f, 1.0f);
    const auto channel = static_cast<uint32_t>(255.0f - f * 127.0f);
    const uint32_t colour = 0xFF000000u | channel << 16 | channel << 8 | channel;
    const Vyr::SpriteRecord& t = *out->second;
    // The second sprite reuses the corners and colour of the first, shifted 1.5 to the left, and
    // replaces just the texture coordinates, so both turn and shade as one.
    const float u[4] = {t.left, t.right, t.right, t.left}, w[4] = {t.top, t.top, t.bottom, t.bottom};
    for (int i = 0; i < 4; ++i) {
      v[i].color = colour;
      out->quad.v[i] = v[i];
      out->quad.v[i].x -= 1.5f;
      out->quad.v[i].u = u[i];
      out->quad.v[i].v = w[i];
    }
    out->filled = true;
  };
  sprites->DrawExCallback(a, x, y - height * s, tilt + rotation, 1.0f, 1.0f, 0.0f, 0xFFFFFFFFu, shade, &corners);
  // filled stays false if the callback didn't run, and then there are no corners to draw.
  if (corners.filled) DX8::AddQuad(corners.quad);
  DX8::SetTransform(saved);
}

void EmwLob::DrawPointed(Vyr::Texture* sprites, float s) {
  if (!(landPhase < 0)) return;
  const Vyr::Point2D<float> p{x, y / s + s * height};
  // The heading comes from the change since the previous draw, so the first draw just records its
  // position and shows nothing.
  const bool first = prevScreenPos.x == 0.0f && prevScreenPos.y == 0.0f;
  float dx = prevScreenPos.x - p.x, dy = prevScreenPos.y - p.y;
  prevScreenPos = p;
  if (first) return;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A step of zero length is left undivided, and theta then comes out as pi.
  if (length > 0) {
    dx /= length;
    dy /= length;
  }
  const float theta = std::atan2(dx, dy) + kPi;
  const float t = elapsed, T = flightTime;
  const float drawY = y / s - s * height;
  if (kind == 6) {
    // The size grows from 0 to 1 in the first half second and shrinks to 0.8 in the last. With T =
    // 2 and t = 1.75, Ease(0.5) is 0.5 and u is 0.9.
    const float u = t < 0.5f ? Ease(2 * t) : (t > T - 0.5f ? Ease(2 * (T - t)) * 0.2f + 0.8f : 1.0f);
    sprites->DrawEx(275, x, drawY, theta, u, u, 0.0f, 0xFFFFFFFFu);
    sprites->DrawEx(276, x, drawY, rotation, u, u, 0.0f, 0xFFFFFFFFu);
  } else if (kind == 10 || kind == 12) {
    const float u = t < 0.125f ? Ease(8 * t) : 1.0f;
    sprites->DrawEx(256, x, drawY, theta, u, u, 0.0f, 0xFFFFFFFFu);
    sprites->DrawEx(252, x, drawY, theta, u, u, 0.0f, 0xFFFFFFFFu);
  } else {
    if (!blobSprite) blobSprite = 523 + EmwRandom::VisualNext() % 4;
    const float p01 = Progress();
    const float m = 2 * p01 - 1;
    // e rises from 0 at launch to 1 at mid-flight. The blob is therefore 1.5 by 1 at launch, 0.75
    // by 1 halfway and 0.75 by 0.5 at landing.
    const float e = p01 < 0.5f ? 1.0f + m * m * (2.70158f * m + 1.70158f) : 1.0f;
    const float off = std::fabs(0.5f - p01);
    sprites->DrawEx(blobSprite, x, drawY, theta + kPi / 2, (off * 1.5f + 0.75f) * (1.0f - off * e), 1.0f - off * e,
                    0.0f, 0xFFFFFFFFu);
  }
}

void EmwLob::Draw(EmwDungeonBase* scene) {
  Vyr::Texture* sprites = scene ? scene->GetSceneTexture() : nullptr;
  if (!(elapsed > 0) || !sprites || !IsKnownKind()) return;
  const float s = EmwView::VerticalScale(scene);
  const float t = elapsed, T = flightTime;
  const bool landed = landPhase >= 0;
  switch (kind) {
    case 1: case 2: case 3: case 4: case 5: case 13: {
      float spriteScale = scale * (t < 0.125f ? Ease(8 * t) : 1.0f);
      // Spears keep their size for three quarters of the fade, 1.5 of their 2 seconds, and then
      // shrink; the others shrink over all of it. Back swells to about 1.1 before it falls.
      if (landed) {
        if (!IsSpear(kind))
          spriteScale *= Back(landPhase);
        else if (landPhase > 0.75f)
          spriteScale *= Back(4 * (landPhase - 0.75f));
      }
      // Indexed by kind, with a filler at 0. Kind 13 would lie past the end, so it is split off
      // before the lookup.
      static constexpr uint32_t kShaft[] = {0, 265, 268, 270, 272, 270};
      if (kind == 13)
        DrawSpear(sprites, s, 663, 661, spriteScale);
      else
        DrawSpear(sprites, s, 263, kShaft[kind], spriteScale);
      break;
    }
    case 6: case 10: case 11: case 12:
      DrawPointed(sprites, s);
      break;
    case 7: case 8: case 9: {
      const int alpha = landed ? static_cast<int>((1.0f - landPhase) * 255.0f) : 255;
      const float u = t < 0.5f ? Ease(2 * t) : (t > T - 0.5f ? Ease(2 * (T - t)) * 0.2f + 0.8f : 1.0f);
      const float drawY = y / s - s * height;
      const uint32_t colour = WithAlpha(0xFFFFFF, alpha);
      sprites->DrawEx(327, x, drawY, 0.0f, u, u, 0.0f, colour);
      // Kinds 7, 8 and 9 map to sprites 328, 329 and 330.
      sprites->DrawEx(328 + (kind - 7), x, drawY, 0.0f, u, u, 0.0f, colour);
      const float n = Vyr::PerlinNoise3D(1.0f - 400.0f * elapsed, 2000.0f * elapsed, 30000.0f * elapsed);
      const float fade = landed ? 1.0f - landPhase : 1.0f;
      DX8::SetBlendMode(kBlendAdd);
      const float spark = u * (std::fabs(n) + 1.0f);
      sprites->DrawEx(331, x + 26.0f * u, drawY, 0.0f, spark, spark, 0.0f,
                      WithAlpha(0xFFFFFF, static_cast<int>(std::fabs(n) * 155.0f * fade + 100.0f)));
      // The blend mode is shared state, so it goes back to alpha before anything else is drawn.
      DX8::SetBlendMode(kBlendAlpha);
      break;
    }
    case 14: case 15: {
      const float u = t < 0.125f ? Ease(8 * t) : (t > T - 0.125f ? Ease(8 * (T - t)) * 0.2f + 0.8f : 1.0f);
      sprites->DrawEx(649, x, y / s - s * height, 0.0f, u, u, 0.0f, 0xFFFFFFFFu);
      break;
    }
    case 16: {
      const float e = Progress();
      // The pot has its own arc instead of height, and it ends 80 above the ground point, where
      // LandA places the burst. With arcHeight 100 it is 60 + 40 = 100 up at mid-flight.
      const float drawY = y / s - std::sin(kPi * e) * arcHeight * 0.6f - 80.0f * e;
      // Flying the pot is opaque; it fades only after landing.
      const int alpha = landed ? static_cast<int>((1.0f - landPhase) * 255.0f) : 255;
      sprites->DrawEx(389, x, drawY, rotation, 1.0f, 1.0f, 0.0f, WithAlpha(0xFFFFFF, alpha));
      // The light takes the same alpha, so it fades with the pot.
      EmwDungeonBase::LightSpriteQueue().push_back({x, drawY, 255, 2.0f, WithAlpha(kPotLightColour, alpha)});
      break;
    }
    default:
      break;
  }
}

void EmwLob::Render(float, EmwDungeonBase* scene) { Draw(scene); }
void EmwLob::RenderFront(float, EmwDungeonBase* scene) { Draw(scene); }

void EmwLob::RenderTop(float, EmwDungeonBase* scene) {
  Vyr::Texture* sprites = scene ? scene->GetSceneTexture() : nullptr;
  if (!(elapsed > 0) || !sprites || !IsKnownKind()) return;
  const float s = EmwView::VerticalScale(scene);
  const bool landed = landPhase >= 0;
  int a = 255;
  // A spear's glow goes out in the first quarter of the fade, long before the sprite shrinks: at
  // landPhase 0.125 it is down to 127.
  if (landed)
    a = IsSpear(kind) ? static_cast<int>(std::clamp(1.0f - 4.0f * landPhase, 0.0f, 1.0f) * 255.0f)
                      : static_cast<int>(Back(landPhase) * 255.0f);
  // Back exceeds 1 on its way down, which would give up to about 280 here.
  a = std::clamp(a, 0, 255);
  if (kind == 13 && !landed) DrawSpear(sprites, s, 243, 244, scale * (elapsed < 0.125f ? Ease(8 * elapsed) : 1.0f));
  const float n = Vyr::PerlinNoise3D(0.01f * x, 0.01f * y, 0.0f);
  const float g = elapsed < 0.125f ? Ease(8 * elapsed) : 1.0f;
  // The noise depends on position alone, so the glow pulses between about 1.7 and 3.3 in flight
  // and holds still after landing.
  const float size = (n * 0.8f + 2.5f) * g;
  DX8::SetBlendMode(kBlendAdd);
  switch (kind) {
    case 2: sprites->DrawEx(255, x, y / s - height * g, 0.0f, size, size, 0.0f, WithAlpha(kGlowOrange, a)); break;
    case 3: case 5: sprites->DrawEx(249, x, y / s - height * g, 0.0f, size, size, 0.0f, WithAlpha(kGlowBlue, a)); break;
    case 4: sprites->DrawEx(249, x, y / s - height * g, 0.0f, size, size, 0.0f, WithAlpha(kGlowGreen, a)); break;
    case 10: case 12: sprites->DrawEx(255, x, y / s, 0.0f, size, size, 0.0f, WithAlpha(kGlowBlue, (256 - a) % 256)); break;
    default: break;
  }
  DX8::SetBlendMode(kBlendAlpha);
}

void EmwLob::RenderFloor(float, EmwDungeonBase* scene) {
  if (!texture_ || !IsKnownKind() || !(elapsed > 0)) return;
  // b is 0 until 67 % of the flight and 1 at its end. At a progress of 0.835 it is about 0.5, a
  // shadow alpha of about 80.
  float b = (Progress() - 0.67f) / 0.33f;
  if (!(b > 0)) return;
  // The shadow fades on the same schedule as the sprite shrinks in Draw, so neither outlasts the
  // other.
  if (landPhase >= 0) {
    if (!IsSpear(kind))
      b *= Ease(1.0f - landPhase);
    else if (landPhase > 0.75f)
      b *= Ease(1.0f - 4.0f * (landPhase - 0.75f));
  }
  const float s = EmwView::VerticalScale(scene);
  // The shadow is larger and further off the higher the object is, and closes in as it falls. A
  // height of 60 gives z = 3.5 for most kinds.
  const float z = std::min(std::max(height / 30.0f, 0.0f), 10.0f) + (kind == 10 || kind == 12 ? 3.0f : 1.5f);
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Scale(1.0f, 1.0f / s);
  texture_->DrawEx(kShadowSprite, x - 1.5f * height / s, y - 0.6f * height / s, 0.0f, z, z / s, 0.0f,
                   WithAlpha(0x000000, static_cast<int>(b * 160.0f)));
  DX8::SetTransform(saved);
}

bool EmwLob::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  auto f32 = [s](float& value) { return Vyr::SerializeFloats(s, {&value}); };
  // The order of these fields is the saved layout, so reordering them would misread existing data.
  if (!s->Serialize32(&kind, 1) || !f32(velocity.x) || !f32(velocity.y) || !f32(elapsed) || !f32(arcHeight) ||
      !f32(flightTime) || !f32(landPhase))
    return false;
  if (!scene || !scene->SerializeObjRef(&followEffect_, s, 2)) return false;
  if (s->IsLoading()) {
    // A flight of no length, or of none that a number gives, lands at once.
    if (!(flightTime >= 0) || std::isinf(flightTime)) flightTime = 0;
    // A velocity that is not finite would spread into the position through MoveDungObj. It has to
    // be replaced before Orient derives rotation from it.
    if (!(std::isfinite(velocity.x) && std::isfinite(velocity.y))) velocity = {0.0f, 0.0f};
    Orient();
  }
  return true;
}
