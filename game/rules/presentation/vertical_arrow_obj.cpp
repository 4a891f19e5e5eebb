/*
 * Flies a spear over the ground for flightDuration seconds, lands it and shrinks it away.
 * UpdateObj moves it and drives fade, which doubles as the state: -1 in flight, 0 at landing, 1
 * when it is due for removal. Land swaps the draw pass, and the render methods end in DrawSpear,
 * which builds shaft, head and trail from one quad in ground coordinates. DrawSpear uses the
 * stored tilt, so ComputeTilt has to follow a change of velocity.
 */
#include "game/rules/presentation/vertical_arrow_obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/objects/mover_frame.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_random.h"
#include "engine/anim/easing.h"
#include "engine/core/object_serializator.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"

namespace {

Vyr::RefObj* CreateArrow() { return new VerticalArrowObj; }

constexpr int32_t kBlendNormal = 1, kBlendAdd = 2;

// Shaft and head sprites of each look.
constexpr uint32_t kLookSprites[VerticalArrowObj::kLookCount][2] = {
    {0xF1, 0xF2}, {0xF1, 0xF7}, {0xF1, 0xF6}, {0xF1, 0xF5}, {0xF3, 0xF4}};
// The trail's colour of each look (without alpha).
constexpr uint32_t kTrailColours[VerticalArrowObj::kLookCount] = {0x808080, 0xFF8020, 0x2080FF, 0x20FF40, 0xFFC880};
constexpr const char* kFloorHitEffects[VerticalArrowObj::kLookCount] = {
    "effects\\spear_floor_hit.vyr", "effects\\spear_fire_floor_hit.vyr", "effects\\spear_ice_floor_hit.vyr",
    "effects\\spear_poison_floor_hit.vyr", "effects\\spear_floor_hit.vyr"};

// look is a plain integer that can come from a saved byte, so it is checked before it indexes the
// look tables.
bool KnownLook(int32_t look) { return look >= 0 && look < VerticalArrowObj::kLookCount; }

const Vyr::SpriteRecord* SpriteOf(const Vyr::Texture* texture, uint32_t index) {
  return index < texture->GetSpriteCount() ? &texture->GetSprite(index) : nullptr;
}

// The quad's texture corners in drawing order: top-left, top-right, bottom-right, bottom-left.
void MapSprite(DX8::Quad& quad, const Vyr::SpriteRecord& sprite) {
  const float u[4] = {sprite.left, sprite.right, sprite.right, sprite.left};
  const float v[4] = {sprite.top, sprite.top, sprite.bottom, sprite.bottom};
  for (int k = 0; k < 4; ++k) {
    quad.v[k].u = u[k];
    quad.v[k].v = v[k];
  }
}

void Paint(DX8::Quad& quad, uint32_t colour) {
  for (DX8::Vertex& vertex : quad.v) vertex.color = colour;
}

}  // namespace

VYR_IMPLEMENT_CLASS(VerticalArrowObj, "VerticalArrowObj", nullptr, &CreateArrow, nullptr, nullptr,
                    VYR_BASE(VerticalArrowObj, EmwDungObj))

VerticalArrowObj::VerticalArrowObj() {
  radius = kDefaultRadius;
  flags = FLAG_FRONT_PASS | FLAG_FLOOR_PASS | FLAG_SAVED | FLAG_NO_MISSILES | FLAG_IGNORES_SPECIAL_EDGES;
  layer = 0;
  guiTexture_ = Vyr::TextureManager::Get()->GetTexture(EmwDungeonBase::kInterfaceTexture, true);
}

VerticalArrowObj::~VerticalArrowObj() {
  if (guiTexture_) guiTexture_->Release();
  guiTexture_ = nullptr;
}

void VerticalArrowObj::SetTrail(EmwPartFXObj* effect) { trail_ = effect; }
EmwPartFXObj* VerticalArrowObj::GetTrail() const { return trail_.GetAs<EmwPartFXObj>(); }

void VerticalArrowObj::StopTrail() {
  if (EmwPartFXObj* trail = GetTrail())
    if (Vyr::EffectInstanceBase* effect = trail->GetEffectInstance()) effect->Stop();
}

bool VerticalArrowObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  flightTime = std::min(flightTime + dt, flightDuration);
  if (flightTime < flightDuration && scene && IsInScene()) scene->MoveDungObj(this, velocity.x * dt, velocity.y * dt);
  // Land leaves fade at 0 or more, so the test for fade < 0 keeps the arrow from landing again on
  // later updates.
  if (flightTime >= flightDuration && fade < 0) Land(scene, false);
  // Exactly -1 means in flight and holds still; from 0 the half-speed clock reaches 1 after 2 s.
  if (fade > -1.0f) fade += 0.5f * dt;
  if (fade > 0) StopTrail();
  if (fade >= 1.0f && scene && IsInScene()) scene->RemoveDungObj(this, 0.5f);
  return true;
}

void VerticalArrowObj::Land(EmwDungeonBase* scene, bool silent) {
  flags = (flags & ~uint32_t(FLAG_FRONT_PASS)) | FLAG_MAIN_PASS;
  StopTrail();
  if (silent) {
    // Skips the visible fade: the next update in a scene finds fade past 1 and removes the arrow.
    fade = 1.0f;
    return;
  }
  if (scene) {
    scene->AddFxOnPos(kFloorHitEffects[KnownLook(look) ? look : LOOK_PLAIN], x, y);
    scene->PlayDungSoundByName(kLandSound, x, y, 1.0f, 1.0f, 0.0f, EDSP_MEDIUM);
  }
  fade = 0.0f;
}

void VerticalArrowObj::ComputeTilt() {
  // The sum lies between 0 and 2 pi, which the two bands below rely on. Velocity (1, 0) gives
  // -pi/2 + pi = 1.57; (1, -1) gives 0.785, inside the second band, and is set to 0.5.
  tilt = std::atan2(-velocity.x, velocity.y) + std::numbers::pi_v<float>;
  if (tilt > 5.0f && tilt < 5.6f)
    tilt = 5.0f;
  else if (tilt > 0.5f && tilt < 1.1f)
    tilt = 0.5f;
}

void VerticalArrowObj::Render(float, EmwDungeonBase* scene) { Draw(scene); }
void VerticalArrowObj::RenderFront(float, EmwDungeonBase* scene) { Draw(scene); }

void VerticalArrowObj::RenderTop(float, EmwDungeonBase* scene) {
  DX8::SetBlendMode(kBlendAdd);
  if (fade <= 0) DrawSpear(scene, kLookSprites[LOOK_PLAIN][0], kLookSprites[LOOK_PLAIN][1]);
  DX8::SetBlendMode(kBlendNormal);
}

void VerticalArrowObj::Draw(EmwDungeonBase* scene) {
  if (!KnownLook(look)) return;
  DrawSpear(scene, kLookSprites[look][0], kLookSprites[look][1]);
}

void VerticalArrowObj::DrawSpear(EmwDungeonBase* scene, uint32_t spriteA, uint32_t spriteB) {
  Vyr::Texture* texture = scene ? scene->GetSceneTexture() : nullptr;
  if (!texture) return;
  const uint32_t landed = fade >= 0 ? kLandedOffset : 0;
  const Vyr::SpriteRecord* a = SpriteOf(texture, spriteA + landed);
  const Vyr::SpriteRecord* b = SpriteOf(texture, spriteB + landed);
  if (!a || !b) return;
  // An ease-out-back from 1 down to 0 over the last quarter of the fade.
  const float size = fade > 0.75f ? Vyr::EaseBack(4.0f * (1.0f - fade)) : 1.0f;
  const float v = EmwView::VerticalScale(scene);

  // The calls read from the outside in: a corner is first scaled by size about (x, y), then its y
  // is divided by the vertical scale. Without the two translations the spear would drift as it
  // shrinks.
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Scale(1.0f, 1.0f / v);
  DX8::Translate(x, y);
  DX8::Scale(size, size);
  DX8::Translate(-x, -y);

  // The sprite's corners around its pivot, stood up by the roll and turned in the ground plane.
  const float w = a->width, h = a->height, px = a->hotX, py = a->hotY;
  const float cornerX[4] = {-px, w - px, w - px, -px};
  const float cornerY[4] = {-py, -py, h - py, h - py};
  DX8::Quad shaft{};
  for (int k = 0; k < 4; ++k) {
    // roll splits a corner's height: at 0 it lies wholly in the ground plane, at pi/2 wholly in
    // lift, where a cornerY of -80 ends up 80 units higher. Lift is added after the turn by tilt,
    // so it stays vertical.
    const float along = std::cos(roll) * cornerY[k], lift = std::sin(roll) * cornerY[k];
    const float gx = std::cos(tilt) * cornerX[k] - std::sin(tilt) * along;
    const float gy = std::sin(tilt) * cornerX[k] + std::cos(tilt) * along;
    shaft.v[k] = DX8::Vertex{x + gx, y + gy + lift, 0.0f, 0, 0, 0};
  }
  // A shaft that leans toward the viewer darkens toward grey.
  const DX8::Vertex &q0 = shaft.v[0], &q2 = shaft.v[2];
  // Measures how much lower the left of two opposite corners lies than the right one. A difference
  // of 50 gives shade 0.5 and grey 191; 100 or more gives 128, and zero or less keeps white.
  const float diff = q0.x <= q2.x ? q0.y - q2.y : q2.y - q0.y;
  const float shade = std::clamp(diff / 100.0f, 0.0f, 1.0f);
  // White mixed with 0xFF808080 by the shade, channel by channel; opaque either way.
  const uint32_t grey = static_cast<uint32_t>(255.0f - 127.0f * shade);
  const uint32_t colour = 0xFF000000u | grey << 16 | grey << 8 | grey;
  Paint(shaft, colour);
  MapSprite(shaft, *a);
  DX8::SetTexture(texture->GetDeviceTexture());
  DX8::AddQuad(shaft);

  DX8::Quad head = shaft;
  for (DX8::Vertex& vertex : head.v) vertex.y -= 1.5f;
  MapSprite(head, *b);
  DX8::AddQuad(head);

  // The trail: from the shaft's first edge to its opposite edge carried on by twice its length.
  if (const Vyr::SpriteRecord* t = SpriteOf(texture, kTrailSprite)) {
    // The share of the flight still ahead: half way alpha is 97, at landing 0. The test keeps a
    // zero duration from dividing by zero.
    const float left = flightDuration > 0 ? std::min(1.0f, (flightDuration - flightTime) / flightDuration) : 0.0f;
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(left * 195.0f, 0.0f, 255.0f));
    // With the first edge at 0 and the opposite one at 10, dx is 20: the first edge moves to -20,
    // and the translation by 20 then puts the trail at 0 to 30.
    const float dx = 2.0f * (head.v[3].x - head.v[0].x), dy = 2.0f * (head.v[3].y - head.v[0].y);
    DX8::Quad trail = head;
    for (int k = 0; k < 2; ++k) {
      trail.v[k].x -= dx;
      trail.v[k].y -= dy;
    }
    Paint(trail, alpha << 24 | kTrailColours[KnownLook(look) ? look : LOOK_PLAIN]);
    MapSprite(trail, *t);
    DX8::Translate(dx, dy);
    DX8::AddQuad(trail);
  }
  // The glow below divides y by v itself, so the ground transform must be gone first.
  DX8::SetTransform(saved);

  if (look >= LOOK_FIRE && look <= LOOK_EPIC) {
    DX8::SetBlendMode(kBlendAdd);
    const float turn = static_cast<float>(6.0 * EmwRandom::VisualUniform() - 3.0);
    // The glow dims as the spear shrinks, to 64 at size 0.5. An ease-out-back overshoots, so the
    // value is clamped before it is shifted into the alpha byte.
    const uint32_t glow = static_cast<uint32_t>(std::clamp(size * 128.0f, 0.0f, 255.0f)) << 24 | 0xFF8020u;
    texture->DrawEx(kGlowSprite, x, y / v, turn, 2.5f, 2.5f, 0.0f, glow);
    DX8::SetBlendMode(kBlendNormal);
  }
}

bool VerticalArrowObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  uint8_t savedLook = static_cast<uint8_t>(look);
  if (!EmwMoverFrame::SerializeFloats(s, {&velocity.x, &velocity.y, &flightTime, &reserved, &flightDuration, &fade}) ||
      !s->SerializeBytes(&savedLook, 1))
    return false;
  if (s->IsLoading()) {
    look = savedLook;
    // A flight that no number bounds lands at once; a fade that is none starts over in flight.
    if (!(flightDuration >= 0) || std::isinf(flightDuration)) flightDuration = 0;
    // Relies on the duration having been made finite just above; equal times make the next update
    // land the arrow while fade is below 0.
    if (!std::isfinite(flightTime)) flightTime = flightDuration;
    if (!std::isfinite(fade)) fade = -1.0f;
  }
  if (!scene || !scene->SerializeObjRef(&trail_, s, 2)) return false;
  // Tilt follows from the loaded velocity, so it is rebuilt here instead of being read.
  if (s->IsLoading()) ComputeTilt();
  return true;
}
