/*
 * Shows a missile in flight, with its light, trail, sounds and impact, all chosen by one kind
 * number. Construction places the missile, sets its heading and calls Setup, which attaches the
 * light and the trail object that follows it. Movement goes through SetPos and OffsetPos, which
 * also turn the missile, and the three drawing methods read that heading together with age, lift
 * and opacity. Finish spawns the closing effect and takes the object out of the scene. A new kind
 * has to be added to the tables, the sound and effect switches and the drawing switches alike,
 * since each looks the number up for itself.
 */
#include "dungeon/objects/missile_view_obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <cstdio>
#include <string>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_random.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"

namespace {

Vyr::RefObj* CreateMissileView() { return new EmwMissileViewObj; }

constexpr int32_t kBlendAlpha = 1;
constexpr int32_t kBlendAdd = 2;
constexpr float kPi = std::numbers::pi_v<float>;

using EmwView::VerticalScale;

// The alpha byte of a factor, as the colours of this view take it.
uint32_t AlphaOf(float factor) { return (static_cast<uint32_t>(static_cast<int32_t>(factor * 255.0f)) & 0xFFu) << 24; }
// Takes a value on the 0 to 255 scale, where AlphaOf takes 0 to 1. Both keep just the low byte, so
// 256 wraps to 0 instead of saturating; opacity therefore has to stay within 0 to 1.
uint32_t AlphaByte(float value) { return (static_cast<uint32_t>(static_cast<int32_t>(value)) & 0xFFu) << 24; }

float Random() { return static_cast<float>(EmwRandom::VisualUniform()); }

// Light and trail of the kinds that carry them.
struct KindLook {
  float lightSize;
  uint32_t lightColour;
  // The extra drawing pass of the kind. It has to agree with DrawTop and DrawFloor, which hold the
  // matching glows and floor lights.
  uint32_t addedFlags;
  const char* trail;  // a printf pattern taking variant + 1 where it has %d
};
constexpr uint32_t kTop = EmwDungObj::FLAG_TOP_PASS;
constexpr uint32_t kFloor = EmwDungObj::FLAG_FLOOR_PASS;
// Kinds 1 to 25; a light size of 0 means no light.
constexpr KindLook kLooks[26] = {
    {0, 0, 0, nullptr},
    {2.5f, 0xFFFF8020u, 0, "effects\\arrow_fire.vyr"},
    {2.5f, 0xFF2080FFu, 0, "effects\\arrow_ice.vyr"},
    {2.5f, 0xFF20FF40u, 0, "effects\\arrow_poison.vyr"},
    {2.5f, 0xFFFFC880u, 0, "effects\\arrow_epic.vyr"},
    {2.5f, 0xFFFF80FFu, 0, "effects\\missile_mage.vyr"},
    {3.0f, 0xFF4080FFu, kTop, "effects\\missile_ice_bolt%d.vyr"},
    {3.0f, 0xFFFF8040u, kTop, "effects\\missile_fire_bolt%d.vyr"},
    {3.0f, 0xFF20FF40u, kTop, "effects\\missile_poison_bolt.vyr"},
    {3.0f, 0xFFFFE1B9u, kTop, "effects\\missile_holy_bolt.vyr"},
    {2.5f, 0xFFFFC840u, kTop, "effects\\missile_stun.vyr"},
    {0, 0, kFloor, nullptr},
    {3.0f, 0xFF403280u, kFloor, nullptr},
    {3.0f, 0xFFFF3232u, kFloor, "effects\\missile_arcane_bolt_fire.vyr"},
    {3.0f, 0xFF403280u, kFloor, "effects\\missile_arcane_bolt_ice.vyr"},
    {3.0f, 0xFFFE379Bu, kFloor, "effects\\missile_arcane_bolt.vyr"},
    {3.0f, 0xFFFF409Bu, kFloor, "effects\\missile_arcane_bolt.vyr"},
    {3.0f, 0xFFFF3232u, kFloor, "effects\\missile_arcane_bolt_fire.vyr"},
    {3.0f, 0xFF40FF37u, kFloor, "effects\\missile_arcane_bolt_poison.vyr"},
    {3.0f, 0xFFFF8040u, kTop, "effects\\missile_fire_bolt%d.vyr"},
    {3.0f, 0xFF4080FFu, kTop, "effects\\missile_ice_bolt%d.vyr"},
    {3.0f, 0xFF20FF40u, kTop, "effects\\missile_poison_bolt.vyr"},
    {3.0f, 0xFF20FF40u, kTop, "effects\\missile_poison_bolt.vyr"},
    {3.0f, 0xFFFF409Bu, kFloor, "effects\\missile_arcane_bolt_black.vyr"},
    {3.0f, 0xFFFF2828u, kFloor, nullptr},
    {3.0f, 0xFF4080FFu, kTop, "effects\\missile_bullet%d.vyr"},
};

// The kind's impact effect, or null.
const char* HitEffectOf(int32_t kind) {
  // Kinds 26 and 27 have no impact effect and fall to the default. Kind 11's entry is used when
  // SpawnHitEffect is called directly; Finish picks a different effect for that kind.
  switch (kind) {
    case 0: case 28: return "effects\\arrow_wall_hit.vyr";
    case 1: return "effects\\arrow_fire_wall_hit.vyr";
    case 2: return "effects\\arrow_ice_wall_hit.vyr";
    case 3: return "effects\\arrow_poison_wall_hit.vyr";
    case 4: return "effects\\arrow_epic_wall_hit.vyr";
    case 5: return "effects\\missile_mage_exp.vyr";
    case 6: case 12: case 20: return "effects\\missile_ice_bolt_exp.vyr";
    case 7: case 19: return "effects\\missile_fire_bolt_exp.vyr";
    case 8: case 21: case 22: return "effects\\missile_poison_bolt_exp.vyr";
    case 9: return "effects\\missile_holy_bolt_exp.vyr";
    case 10: return "effects\\missile_stun_hit_fx.vyr";
    case 11: return "effects\\arrow_axe_hit.vyr";
    case 13: case 17: case 24: return "effects\\missile_arcane_bolt_fire_exp.vyr";
    case 14: return "effects\\missile_arcane_bolt_ice_exp.vyr";
    case 15: case 16: return "effects\\missile_arcane_bolt_exp.vyr";
    case 18: return "effects\\missile_arcane_bolt_poison_exp.vyr";
    case 23: return "effects\\missile_arcane_bolt_black_exp.vyr";
    case 25: return "effects\\missile_bullet_exp.vyr";
    default: return nullptr;
  }
}

// The dungeon sound type of a kind's launch, or -1 for the named and unknown kinds.
int32_t ShootSoundType(int32_t kind) {
  // Kinds 25 to 28 give -1 here because PlayShootSound plays them by file name.
  switch (kind) {
    case 0: return 32;
    case 1: return 33;
    case 2: return 34;
    case 3: return 35;
    case 4: return 36;
    case 5: case 9: case 10: return 40;
    case 6: case 20: return 37;
    case 7: case 19: case 24: return 38;
    case 8: case 21: case 22: return 39;
    case 11: return 22;
    case 12: return 23;
    case 13: case 14: case 15: case 16: case 17: case 18: case 23: return 41;
    default: return -1;
  }
}

// The dungeon sound type of a kind's arrival, or -1 for the named and unknown kinds.
int32_t HitSoundType(int32_t kind) {
  // Unlike at launch, kind 26 has a type here; 25, 27 and 28 are left to the names in
  // PlayTargetHitSound.
  switch (kind) {
    case 0: case 1: case 2: case 3: case 4: case 11: case 26: return 26;
    case 13: case 14: case 15: case 16: case 17: case 18: case 23: return 45;
    case 5: case 6: case 7: case 8: case 9: case 10: case 12: case 19: case 20: case 21: case 22: case 24: return 44;
    default: return -1;
  }
}

// Runs a drawing step under the ground transform (y squashed by the vertical scale).
template <class F>
void OnGround(float verticalScale, F draw) {
  // Whatever is drawn inside has its y divided by the scale, so heights must be multiplied by it
  // first. With scale 2, y 100 and height 20, (100 - 40) / 2 gives 30, the same as 100 / 2 - 20 in
  // screen space. The saved transform is restored so that the squash does not reach later drawing.
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Scale(1.0f, 1.0f / verticalScale);
  draw();
  DX8::SetTransform(saved);
}

}  // namespace

VYR_IMPLEMENT_CLASS(EmwMissileViewObj, "EmwMissileViewObj", nullptr, &CreateMissileView, nullptr, nullptr,
                    VYR_BASE(EmwMissileViewObj, EmwDungObj))

EmwMissileViewObj::EmwMissileViewObj() {
  radius = kDefaultRadius;
  flags = FLAG_MAIN_PASS | FLAG_SAVED | FLAG_NO_MISSILES | FLAG_IGNORES_SPECIAL_EDGES;
  layer = 0;
}

EmwMissileViewObj::EmwMissileViewObj(EmwDungeonBase* dungeon, const EmwMissileViewInit& init) : EmwMissileViewObj() {
  // SetPos also turns the missile along the jump from its initial position, so the given direction
  // has to be written after it.
  SetPos(init.x, init.y);
  dirX = init.dirX;
  dirY = init.dirY;
  opacity = init.opacity;
  Setup(dungeon, init.kind, init.variant);
  missileFlags = init.missileFlags;
  // Comes after Setup because AttachTrail reads the kind to decide on splitting and particle size.
  // A missile can thus carry two trails, its kind's own and this one.
  if (missileFlags & MF_INTUITION_TRAIL) AttachTrail(dungeon, kIntuitionTrail);
  layer = init.layer;
  ready = 1;
}

EmwMissileViewObj::~EmwMissileViewObj() = default;

void EmwMissileViewObj::Setup(EmwDungeonBase* dungeon, int32_t kind_, int32_t variant_) {
  kind = kind_;
  variant = variant_;
  radius = 5.0f;
  // Kinds 0 and 26 upwards keep the radius of 5 and get no light, flags or trail. The check also
  // keeps the index inside the 26 entries of the table.
  if (kind < 1 || kind > 25) return;
  const KindLook& look = kLooks[kind];
  if (kind == 11) radius = 15.0f;
  if (look.lightSize > 0.0f) SetLightParams(look.lightSize, Vyr::Color(look.lightColour), 1, false, 0);
  flags |= look.addedFlags;
  if (!look.trail) return;
  char name[96];
  // Variant 0 of kind 7 gives missile_fire_bolt1. Patterns without %d simply ignore the extra
  // argument.
  std::snprintf(name, sizeof(name), look.trail, variant + 1);
  AttachTrail(dungeon, name);
}

void EmwMissileViewObj::AttachTrail(EmwDungeonBase* dungeon, const char* effect) {
  // The local strong reference releases the new object again if the effect cannot be created and
  // the method returns early.
  Vyr::StrongRef<EmwPartFXObj> trail(new EmwPartFXObj);
  trail->SetEffect(effect, 0.0f, 0.0f, 0.0f);
  if (!trail->GetEffectInstance()) return;
  trail->Follow(this, false, false);
  // The trail takes over the missile's effect-step flag before it enters the scene.
  trail->flags |= flags & FLAG_EFFECT_STEP;
  if (dungeon) dungeon->InsertDungObj(trail.Get(), false);
  trail->flags |= FLAG_SAVED;
  trail->emitterOffset = {0.0f, -48.0f};
  // These kinds leave the trail's split range at its default; the others set it to 200.
  const bool keepsTogether = kind == 9 || (kind >= 13 && kind <= 18) || kind == 23;
  if (!keepsTogether) trail->splitRange = 200.0f;
  // The large bolts leave a trail of particles twice the size.
  if (kind >= 19 && kind <= 21) trail->GetEffectInstance()->sizeScale = 2.0f;
}

// Heading (0, -1), up the screen, gives 0, (1, 0) gives a quarter turn and (0, 1) half a turn. The
// sprites are therefore expected to point up when unrotated.
float EmwMissileViewObj::Angle() const { return std::atan2(-dirX, dirY) + kPi; }

bool EmwMissileViewObj::UpdateObj(float dt, EmwDungeonBase*) {
  // Age drives the fade-ins, the frame choice and the spinning in the drawing methods.
  age += dt;
  lift = std::max(0.0f, lift - 2.0f * dt);
  return true;
}

void EmwMissileViewObj::TurnAlong(float dx, float dy) {
  // Moves shorter than about 0.00035 units keep the old heading; this avoids dividing by zero when
  // the missile is put where it already is. A move of (3, 4) gives the heading (0.6, 0.8).
  if (dx * dx + dy * dy <= 1.1920929e-7f) return;
  const float length = std::sqrt(dx * dx + dy * dy);
  dirX = length > 0.0f ? dx / length : dx;
  dirY = length > 0.0f ? dy / length : dy;
}

void EmwMissileViewObj::SetPos(float px, float py) {
  // Has to run before the base call, while x and y still hold the old position; afterwards the
  // difference would be zero and the missile would not turn.
  TurnAlong(px - x, py - y);
  EmwDungObj::SetPos(px, py);
}

void EmwMissileViewObj::OffsetPos(float dx, float dy) {
  TurnAlong(dx, dy);
  EmwDungObj::OffsetPos(dx, dy);
}

bool EmwMissileViewObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* dungeon) {
  if (!EmwDungObj::Serialize(s, dungeon)) return false;
  auto f32 = [s](float& value) { return Vyr::SerializeFloats(s, {&value}); };
  auto i32 = [s](int32_t& value) { return s->Serialize32(reinterpret_cast<uint32_t*>(&value), 1); };
  // Age is not stored and is zeroed whether saving or loading, so fade-ins and animation start
  // over.
  age = 0.0f;
  // The order of these fields is the saved format, and the chain stops at the first one that
  // fails. Setup is not run here, so loading attaches no second trail; the trail object carries
  // its own saved flag.
  if (!i32(kind) || !i32(variant) || !s->Serialize32(&missileFlags, 1) || !f32(dirX) || !f32(dirY) || !f32(opacity) ||
      !f32(lift) || !s->SerializeBytes(&ready, 1))
    return false;
  // The kind is checked after all fields have been read, so a rejected record has already changed
  // the object.
  return kind >= 0 && kind <= kLastKind;
}

void EmwMissileViewObj::PlayShootSound(EmwDungeonBase* dungeon) {
  if (!dungeon) return;
  // Numbered sound types go first; the switch below serves the kinds played by file name.
  if (const int32_t type = ShootSoundType(kind); type >= 0) {
    dungeon->PlayDungSoundType(type, x, y);
    return;
  }
  switch (kind) {
    case 25: dungeon->PlayDungSoundByName("sound_emw\\missile_bullet.ogg", x, y); return;
    case 26: dungeon->PlayDungSoundByName("sound_emw\\missile_dagger.ogg", x, y); return;
    case 27: dungeon->PlayDungSoundByName("sound_emw\\missile_throw_web2.ogg", x, y); return;
    // The variant selects the file: variant 0 plays quarrel1.ogg.
    case 28: dungeon->PlayDungSoundByName("sound_emw\\quarrel" + std::to_string(variant + 1) + ".ogg", x, y); return;
    default:
      Vyr::Log(Vyr::LOG_WARNING, "EmwMissileViewObj::PlayShootSound() -> %d is not recognized", kind);
  }
}

void EmwMissileViewObj::PlayTargetHitSound(EmwDungeonBase* dungeon) {
  if (!dungeon) return;
  if (const int32_t type = HitSoundType(kind); type >= 0) {
    dungeon->PlayDungSoundType(type, x, y);
    return;
  }
  switch (kind) {
    case 25: dungeon->PlayDungSoundByName("sound_emw\\missile_arrow_wall.ogg", x, y); return;
    case 27: dungeon->PlayDungSoundByName("sound_emw\\missile_web_land.ogg", x, y); return;
    case 28: dungeon->PlayDungSoundByName("sound_emw\\quarrel_hit.ogg", x, y); return;
    default:
      // Kinds 0 to 28 are all handled above, so a larger number is reported. A negative kind stays
      // silent here, whereas PlayShootSound logs it.
      if (kind > kLastKind)
        Vyr::Log(Vyr::LOG_WARNING, "EmwMissileViewObj::PlayTargetHitSound() -> %d is not recognized", kind);
  }
}

EmwPartFXObj* EmwMissileViewObj::SpawnHitEffect(EmwDungeonBase* dungeon) {
  const char* effect = HitEffectOf(kind);
  // Callers have to expect null: without a dungeon, for a kind that has no effect, or when the
  // scene returns no object.
  if (!dungeon || !effect) return nullptr;
  EmwPartFXObj* object = dungeon->AddFxOnPos(effect, x, y, 0.0f, false);
  // The holy burst shines over the figures.
  if (object && kind == 9) object->flags = (object->flags & ~FLAG_MAIN_PASS) | FLAG_TOP_PASS;
  return object;
}

void EmwMissileViewObj::Finish(EmwDungeonBase* dungeon, bool evaporate) {
  if (!dungeon) return;
  // Removal may drop the scene's reference to this object; holding one here keeps it alive until
  // the method returns.
  Vyr::StrongRef<EmwMissileViewObj> self(this);
  // Evaporating takes precedence over the kind's own impact, including the axe's.
  if (evaporate) {
    Vyr::StrongRef<EmwPartFXObj> puff(new EmwPartFXObj);
    puff->SetEffect(kEvaporateEffect, 0.0f, 0.0f, 0.0f);
    if (puff->GetEffectInstance()) {
      puff->SetPos(x, y);
      dungeon->InsertDungObj(puff.Get(), false);
    }
  } else if (kind == 11) {
    dungeon->AddFxOnPos(kAxeWallHitEffect, x, y, 0.0f, false);
  } else {
    SpawnHitEffect(dungeon);
  }
  // A missile that is not in the scene still leaves its effect but needs no removal.
  if (IsInScene()) dungeon->RemoveDungObj(this, 1.0f);
}

// ---- drawing ----

void EmwMissileViewObj::Draw(EmwDungeonBase* dungeon) {
  Vyr::Texture* texture = dungeon ? dungeon->GetSceneTexture() : nullptr;
  if (!texture) return;
  const float V = VerticalScale(dungeon);
  const float h = Height();
  const float theta = Angle();
  // The rate is the inverse of the fade time: 5 reaches full opacity after 0.2 seconds and 10
  // after 0.1. At age 0.1 with rate 5 the factor is half the opacity.
  auto fadeIn = [&](float k) { return std::min(1.0f, age * k) * opacity; };
  // A shadow and the missile under the ground transform.
  auto pair = [&](float factor, int shadow, uint32_t grey, float d, uint32_t missile, float sx, float sy,
                  float rotation) {
    const uint32_t a = AlphaOf(factor);
    OnGround(V, [&] {
      // The shadow sits d units lower on screen than the missile and shares its alpha; a negative
      // sprite number leaves it out. Multiplying by V cancels the squash, so the height looks the
      // same at any vertical scale.
      if (shadow >= 0) texture->DrawEx(shadow, x, y - (h - d) * V, rotation, sx, sy, 0.0f, a | grey);
      texture->DrawEx(missile, x, y - h * V, rotation, sx, sy, 0.0f, a | 0xFFFFFFu);
    });
  };
  // The glow (and kind 1's flame) over the missile, in screen space.
  auto glow = [&](float factor, float alpha, uint32_t colour, float scale) {
    DX8::SetBlendMode(kBlendAdd);
    // Runs outside OnGround, so the vertical scale is applied by hand to land on the same point as
    // the missile.
    const float sx = x, sy = y / V - h;
    if (kind == 1) {
      // New random numbers on each draw make the flame and the glow flicker. Kind 5 is the
      // exception below: its glow is not rotated.
      const float rotation = Random() * 6.0f - 3.0f;
      const float scaleX = 1.0f + Random() * 0.5f;
      const float scaleY = 1.0f + Random() * 0.5f;
      texture->DrawEx(0xF8, sx, sy, rotation, scaleX, scaleY, 0.0f, AlphaOf(factor) | 0xFF8040u);
    }
    const float rotation = kind == 5 ? 0.0f : Random() * 6.0f - 3.0f;
    texture->DrawEx(0xF9, sx, sy, rotation, scale, scale, 0.0f, AlphaByte(factor * alpha) | colour);
    // Later drawing counts on plain alpha blending, so it is restored here.
    DX8::SetBlendMode(kBlendAlpha);
  };
  switch (kind) {
    case 0: pair(fadeIn(5), 0xF1, 0x808080u, 1.5f, 0xF2, 1, 1, theta); break;
    case 1: case 2: case 3: case 4: {
      // The arrows: fade-in rate, sprite and glow of each.
      struct Arrow {
        float fadeRate;
        uint32_t sprite;
        float glowAlpha;
        uint32_t glowColour;
        float glowScale;
      };
      static constexpr Arrow kArrows[4] = {{10, 0xF7, 128, 0xFF8020u, 2.5f},
                                           {10, 0xF6, 188, 0x4080FFu, 2.5f},
                                           {10, 0xF5, 128, 0x20FF40u, 2.0f},
                                           {5, 0xF4, 158, 0xFAE178u, 2.0f}};
      // Rows are in kind order, starting with kind 1.
      const Arrow& arrow = kArrows[kind - 1];
      const float f = fadeIn(arrow.fadeRate);
      pair(f, 0xF1, 0x808080u, 1.5f, arrow.sprite, 1, 1, theta);
      glow(f, arrow.glowAlpha, arrow.glowColour, arrow.glowScale);
      break;
    }
    case 5:
      pair(opacity, 0xFA, 0xA8A8A8u, 2.5f, 0xFB, 1, 1, theta);
      glow(opacity, 164, 0xFF40FFu, 2.0f);
      break;
    case 6: case 20: {
      // Kind 20 is the larger form of kind 6, drawn from the same sprites.
      const float s = kind == 20 ? 2.0f : 0.9f;
      pair(opacity, 0x100, 0xB9B9B9u, 3.0f, 0xFC, s, s, theta);
      break;
    }
    case 7: case 19: {
      // The bolt flickers by mirroring itself from frame to frame.
      const float s = (EmwRandom::VisualNext() & 1u) ? -1.0f : 1.0f;
      const float k = kind == 19 ? 2.0f : 1.0f;
      pair(opacity, 0xFD, 0xFFE1B9u, 1.5f, 0xFE, s * k, k, theta);
      break;
    }
    case 8: case 22: pair(opacity, -1, 0, 0, 0x10B, 1, 1, theta); break;
    case 21: pair(opacity, -1, 0, 0, 0x10B, 2, 2, theta); break;
    case 9: {
      // Kind 9 has no shadow: a flattened additive layer goes down first and the alpha-blended
      // sprite on top of it.
      const uint32_t colour = AlphaOf(opacity) | 0xFFFFFFu;
      OnGround(V, [&] {
        DX8::SetBlendMode(kBlendAdd);
        texture->DrawEx(0x112, x, y - h * V - 5.0f, theta, 1.0f, 0.7f, 0.0f, colour);
        DX8::SetBlendMode(kBlendAlpha);
        texture->DrawEx(0x282, x, y - h * V - 5.0f, theta, 1.0f, 1.0f, 0.0f, colour);
      });
      break;
    }
    // The stars cycle through 19 frames at 24 a second, about 0.8 seconds a round; at age 0.5
    // frame 12 is shown.
    case 10:
      OnGround(V, [&] {
        texture->DrawEx(0x100, x, y - (h - 1.5f) * V, theta, 0.6f, 0.6f, 0.0f, AlphaOf(opacity) | 0xFFE1B9u);
        // The stars hang h + 76 ground units up, not scaled like the other kinds' height.
        const uint32_t star = 0x14C + static_cast<uint32_t>(static_cast<int32_t>(age * 24.0f) % 19);
        // Drawn at full alpha, so the stars do not follow the missile's opacity as the sprite
        // beneath them does.
        texture->DrawEx(star, x, y - h - 76.0f, 0.0f, 0.6f, 0.6f, 0.0f, 0xFFFFFFFFu);
      });
      break;
    case 11: {
      // Counts down through three frames of 0.05 seconds each: at age 0.12 the offset is 2, giving
      // 0x189. The frames carry the spin, so no rotation is passed.
      const uint32_t frame = 0x18B - static_cast<uint32_t>(static_cast<int32_t>(age / 0.05f) % 3);
      texture->DrawEx(frame, x, y / V - h, 0.0f, 1.0f, 1.0f, 0.0f, AlphaOf(opacity) | 0xFFFFFFu);
      break;
    }
    case 12: case 24: {
      // The noise is sampled by position, not time, so the shimmer changes as the missile moves
      // and holds while it stands still.
      const float a = Vyr::PerlinNoise3D(0.1f * x, 0.1f * y, 0.0f);
      const float b = Vyr::PerlinNoise3D(y, x, 0.0f);
      // For noise between -1 and 1 the size runs from 0.48 to 1.04, and the factor below from 0.6
      // to 1 times the opacity.
      const float size = ((a + 1.0f) * 0.5f * 0.7f + 0.6f) * 0.8f;
      const float factor = ((b + 1.0f) * 0.5f * 0.4f + 0.6f) * opacity;
      const uint32_t colour = AlphaOf(factor) | (kind == 12 ? 0x3A80FFu : 0xFF1C37u);
      OnGround(V, [&] {
        DX8::SetBlendMode(kBlendAdd);
        // Two sprites are added over each other at half the missile's height, turning one radian
        // per second of age.
        texture->DrawEx(0x293, x, y - 0.5f * h * V - 5.0f, age, size, size, 0.0f, colour);
        texture->DrawEx(0x1E0, x, y - 0.5f * h * V - 5.0f, age, size, size, 0.0f, colour);
        DX8::SetBlendMode(kBlendAlpha);
      });
      break;
    }
    // No sprite in this pass: these kinds show through their trails and the light that DrawFloor
    // puts beneath them.
    case 13: case 14: case 15: case 16: case 17: case 18: case 23: break;
    case 25: pair(opacity, -1, 0, 0, 0x2C0, 0.9f, 0.9f, theta); break;
    case 26: case 28: pair(fadeIn(5), -1, 0, 0, 0x2CA, 1, 1, theta); break;
    // This sprite is drawn a quarter turn off the others, so its heading is corrected here.
    case 27: pair(opacity, -1, 0, 0, 0x20B, 0.9f, 0.9f, theta - kPi / 2.0f); break;
    default:
      // An unknown kind is still shown, with the sprites of kind 0 but without its fade-in.
      Vyr::Log(Vyr::LOG_WARNING, "unsupported missile!");
      pair(opacity, 0xF1, 0x808080u, 1.5f, 0xF2, 1, 1, theta);
  }
}

void EmwMissileViewObj::DrawTop(EmwDungeonBase* dungeon) {
  Vyr::Texture* texture = dungeon ? dungeon->GetSceneTexture() : nullptr;
  if (!texture) return;
  const float sx = x, sy = y / VerticalScale(dungeon) - Height();
  // Noise between -1 and 1 gives sizes from 1.7 to 3.3. The small factor on the position makes the
  // glow swell slowly along the flight.
  const float S = Vyr::PerlinNoise3D(0.01f * x, 0.01f * y, 0.0f) * 0.8f + 2.5f;
  // Set before the kind is looked at, because the rings below need it even when there is no glow.
  DX8::SetBlendMode(kBlendAdd);
  struct Glow {
    uint32_t sprite;
    float scale;
    float alpha;
    uint32_t colour;
  };
  // Stays empty for kinds without a top glow, which can still draw rings.
  std::optional<Glow> glow;
  switch (kind) {
    case 6: glow = Glow{0xF9, S, 255, 0x40B9FFu}; break;
    case 20: glow = Glow{0xF9, S + 1, 255, 0x40B9FFu}; break;
    case 7: glow = Glow{0xFF, S, 128, 0xFF8040u}; break;
    case 19: glow = Glow{0xFF, S + 1, 160, 0xFF8040u}; break;
    case 8: case 22: glow = Glow{0xF9, S, 225, 0xA5FF40u}; break;
    case 21: glow = Glow{0xF9, S + 1, 225, 0xA5FF40u}; break;
    case 10: glow = Glow{0xFF, S, 128, 0xFF9E2Cu}; break;
    default: break;
  }
  if (glow)
    texture->DrawEx(glow->sprite, sx, sy, 0.0f, glow->scale, glow->scale, 0.0f,
                    AlphaByte(opacity * glow->alpha) | glow->colour);
  // The rings depend on the missile flags and not on the kind. With both flags set they are added
  // together at the same place and angle, turning at 4 radians a second.
  if (missileFlags & MF_ORANGE_RING)
    texture->DrawEx(0x161, sx, sy, age * 4.0f, 2.0f, 2.0f, 0.0f, AlphaByte(opacity * 128) | 0xFF8B00u);
  if (missileFlags & MF_MAGENTA_RING)
    texture->DrawEx(0x161, sx, sy, age * 4.0f, 2.0f, 2.0f, 0.0f, AlphaByte(opacity * 128) | 0xFF008Bu);
  DX8::SetBlendMode(kBlendAlpha);
}

void EmwMissileViewObj::DrawFloor(EmwDungeonBase* dungeon) {
  Vyr::Texture* texture = dungeon ? dungeon->GetSceneTexture() : nullptr;
  if (!texture) return;
  const float V = VerticalScale(dungeon);
  if (kind == 11) {
    // The spinning axe's shadow.
    OnGround(V, [&] {
      DX8::SetBlendMode(kBlendAlpha);
      // With no colour bits set the tint is black, which under alpha blending darkens the floor.
      texture->DrawEx(0xFF, x, y, age, 1.6f, 1.6f, 0.0f, AlphaByte(opacity * 125));
    });
    return;
  }
  uint32_t colour = 0;
  switch (kind) {
    case 12: colour = 0x3A80FFu; break;
    case 13: case 17: colour = 0xFF3935u; break;
    case 14: colour = 0x212FFFu; break;
    case 15: case 16: colour = 0xD419CFu; break;
    case 18: colour = 0x36CB3Fu; break;
    case 23: colour = 0x1E1E1Eu; break;
    case 24: colour = 0xFF1C19u; break;
    // Returns before any drawing state is touched, so the other kinds leave no mark on the floor.
    default: return;
  }
  const float a = Vyr::PerlinNoise3D(0.01f * x, 0.01f * y, 0.0f);
  // Swapping the coordinates gives a second sample from the same noise, so size and brightness do
  // not pulse in step, except where x equals y.
  const float b = Vyr::PerlinNoise3D(0.01f * y, 0.01f * x, 0.0f);
  // For noise between -1 and 1 the scale runs from 1.84 to 2.24, and the alpha below from 70 to
  // 100 times the opacity.
  const float scale = ((a + 1.0f) * 0.5f * 0.5f + 2.3f) * 0.8f;
  const float alpha = ((b + 1.0f) * 0.5f * 0.3f + 0.7f) * 0.8f * opacity * 125.0f;
  OnGround(V, [&] {
    DX8::SetBlendMode(kBlendAdd);
    // Drawn at the board point without the height, so the light stays on the floor beneath the
    // flying missile.
    texture->DrawEx(0xFF, x, y, age, scale, scale, 0.0f, AlphaByte(alpha) | colour);
    DX8::SetBlendMode(kBlendAlpha);
  });
}
