/*
 * Drives a chest through closed, opening, open, closing, landed and emptied. UpdateObj advances
 * the timers and moves between states, and SetChestState performs the entry work of a state, both
 * in play and on loading. Two values shared by the drawing code place the chest: lift, from 0 on
 * the floor to 1 in the air, and bob, the phase of its sway. autoOpen starts the run and
 * closeRequest ends the open state. The looping sound is held from opening until closing begins.
 */
#include "dungeon/objects/cursed_chest.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/sound_output.h"
#include "engine/anim/easing.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/widget.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "launcher/app/app.h"

namespace {
Vyr::RefObj* CreateChest() { return new EmwCursedChest; }

constexpr float kHighlightRate = 5.0f;
constexpr float kLoopFade = 0.3f;
constexpr int32_t kBlendAlpha = 1;
constexpr int32_t kColorModulate = 1;
constexpr int32_t kColorAddConstant = 2;
constexpr const char* kGlowEffect = "effects\\chest_cursed_glow.vyr";
constexpr const char* kActiveEffect = "effects\\chest_cursed_active.vyr";
constexpr const char* kFloorEffect = "effects\\chest_cursed_floor.vyr";
constexpr const char* kStompEffect = "effects\\stomp_heavy_f.vyr";

using EmwView::ChannelByte;

// Draws the time that Update has gathered for the effect, then sets alpha blending again for the
// sprites that follow. A missing effect is skipped.
void DrawPending(Vyr::EffectInstanceBase* effect, float x, float y) {
  if (!effect || !effect->GetEffect()) return;
  effect->ApplyPendingTime(0.0f, {x, y, 0.0f}, 1.0f);
  if (!DX8::GraphicsState.deviceLost) DX8::SetBlendMode(kBlendAlpha);
}

bool SoundEnabled() { return EmwSoundOutput::Get()->IsReady(); }

}  // namespace

VYR_IMPLEMENT_CLASS(EmwCursedChest, "EmwCursedChest", nullptr, &CreateChest, nullptr, nullptr,
                    VYR_BASE(EmwCursedChest, EmwDungObj))

EmwCursedChest::EmwCursedChest() {
  radius = 50.0f;
  flags = FLAG_BLOCKING | FLAG_MAIN_PASS | FLAG_NO_FLOOR_TEST | FLAG_HOVERABLE | FLAG_SAVED | FLAG_NO_MISSILES |
          FLAG_FLOOR_PASS;
  layer = 0;
  texture_ = Vyr::TextureManager::Get()->GetTexture(EmwDungeonBase::kSceneTexture, false);
  // The chest takes its own reference here, which the destructor gives back.
  if (texture_) texture_->AddRef();
  glow_ = EmwNewEffectInstance(kGlowEffect);
  active_ = EmwNewEffectInstance(kActiveEffect);
}

EmwCursedChest::~EmwCursedChest() {
  // Still set if the chest goes away before it starts closing.
  if (loop_) loop_->Release();
  if (texture_) texture_->Release();
}

// Runs from 0 at p = 0 to 1 at p = 1 but overshoots on the way: p = 0.5 gives about 1.088, so the
// chest rises past its resting height and settles back.
float EmwCursedChest::LiftEase(float p) {
  const float q = p - 1.0f;
  return 1.0f + q * q * (2.70158f * q + 1.70158f);
}

// Negative is up. Full lift raises the chest by 50 and the bob adds a sway of 3 either way; a bob
// of 0 or 1 adds nothing.
float EmwCursedChest::LiftOffset() const {
  return -(3.0f * std::sin(2.0f * std::numbers::pi_v<float> * bob) + 50.0f * LiftEase(lift));
}

// Any nonzero variant counts as 1. Such a chest, not yet done, shows 517 closed and 518 open, and
// 521 once emptied.
uint32_t EmwCursedChest::ChestSprite() const {
  const uint32_t v = variant != 0 ? 1u : 0u, d = done ? 1u : 0u;
  switch (chestState) {
    case STATE_CLOSED: return 515u + 2u * v + d;
    case STATE_OPENING:
    case STATE_OPEN: return 516u + 2u * v + d;
    case STATE_CLOSING:
    case STATE_LANDED: return 515u + 2u * v;
    default: return 522u - v;
  }
}

float EmwCursedChest::GetLightFactor() { return 1.0f - 0.34f * lift; }

// Reuses a stream the chest already holds by rewinding it, so a second start does not take another
// reference. If loading fails the chest carries on silently, since the other uses of loop_ test it
// first.
void EmwCursedChest::StartLoop() {
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  if (loop_) {
    loop_->SetPosition(0.0f);
  } else {
    loop_ = sounds->GetStream(kLoopSound, this, false, true);
  }
  if (!loop_) {
    return Vyr::Fail<void>("CursedChest: failed to load background sound");
  }
  loop_->Play(true);
  // Despite its name, the call is used here to fade the volume up from 0 to 1.
  sounds->StopStream(loop_, kLoopFade, 0.0f, 1.0f);
}

void EmwCursedChest::StartClosing(EmwDungeonBase* scene) {
  if (scene) scene->PlayDungSoundByName(kCloseSound, x, y, 1.0f, 1.0f, 0.0f, EDSP_MEDIUM);
  if (loop_) {
    // The fade holds the stream until the loop is silent; the chest lets it go now.
    Vyr::SoundManager::Instance()->StopStream(loop_, kLoopFade, 1.0f, 0.0f);
    loop_->Release();
    // Clearing the pointer keeps the destructor from releasing the stream a second time.
    loop_ = nullptr;
  }
}

// Creates the effect only if the earlier one is gone, then applies the same settings to a new or a
// surviving one. The link is stored only after the scene has accepted the object.
void EmwCursedChest::StartFloorEffect(EmwDungeonBase* scene) {
  if (!scene) return;
  if (!floorEffect.IsAlive()) {
    Vyr::StrongRef<EmwPartFXObj> effect(new EmwPartFXObj);
    effect->SetEffect(kFloorEffect, 0.0f, 0.0f, 0.0f);
    // Without its file the effect object is dropped unused.
    if (!effect->GetEffectInstance()) return;
    effect->Follow(this, false, false);
    effect->flags = (effect->flags & ~FLAG_EFFECT_STEP) | (flags & FLAG_EFFECT_STEP);
    if (!scene->InsertDungObj(effect.Get(), false)) return;
    floorEffect = effect.Get();
  }
  if (auto* effect = floorEffect.GetAs<EmwPartFXObj>()) {
    effect->autoRelease = true;
    effect->flatOnGround = true;
    effect->flags = (effect->flags & ~FLAG_MAIN_PASS) | FLAG_EFFECT_STEP | FLAG_UNSCALED | FLAG_FLOOR_PASS;
  }
}

// Sets the starting values of the state as well as its sounds and effects. UpdateObj enters open,
// closing and emptied by writing chestState itself, so a change to those cases has to be made in
// both places.
void EmwCursedChest::SetChestState(EmwDungeonBase* scene, uint32_t state) {
  chestState = state;
  switch (state) {
    case STATE_OPENING:
      flags &= ~FLAG_HOVERABLE;
      lift = 0.0f;
      if (SoundEnabled()) EmwSoundOutput::Get()->PlayOnce(kOpenSound, 0.2f);
      if (scene) scene->PlayDungSoundByName(kChestOpenSound, x, y, 1.0f, 1.0f, 0.0f, EDSP_MEDIUM);
      StartLoop();
      // Paired with the removal on landing, so the chest stays registered through opening, open
      // and closing.
      if (scene) scene->AddFadePreservedObj(this);
      StartFloorEffect(scene);
      break;
    case STATE_OPEN:
      bob = 0.0f;
      lift = 1.0f;
      break;
    case STATE_CLOSING:
      StartClosing(scene);
      lift = bob = 1.0f;
      break;
    case STATE_LANDED:
      jingleTimer = 1.0f;
      lift = 0.0f;
      if (SoundEnabled()) EmwSoundOutput::Get()->PlayOnce(kJingleSound);
      if (scene) scene->RemoveFadePreservedObj(this);
      if (auto* effect = floorEffect.GetAs<EmwPartFXObj>())
        if (Vyr::EffectInstanceBase* instance = effect->GetEffectInstance()) instance->Stop();
      break;
    case STATE_EMPTIED:
      lift = 0.0f;
      done = true;
      break;
    default:
      break;
  }
}

bool EmwCursedChest::UpdateObj(float dt, EmwDungeonBase* scene) {
  const bool lit = scene && scene->CanHighlight(this);
  // A full change of the highlight takes 0.2 s.
  highlight = std::clamp(highlight + (lit ? 1.0f : -1.0f) * kHighlightRate * dt, 0.0f, 1.0f);

  const float step = EmwView::FrameStep(scene, dt);
  const float drawY = y / EmwView::VerticalScale(scene);
  // This only advances the effects; Render draws them through DrawPending.
  for (Vyr::EffectInstanceBase* effect : {glow_.get(), active_.get()})
    if (effect) effect->Update(step, 0.0f, {x, drawY, 0.0f}, 1.0f);

  // Relies on the order of the state values: closing, landed and emptied must come after open.
  if (chestState > STATE_OPEN) {
    if (light) light->StartFadeOut();
    if (glow_) glow_->Stop();
    if (active_) active_->Stop();
  } else if (chestState != STATE_CLOSED && active_) {
    active_->flags &= ~Vyr::EffectInstanceBase::FLAG_STOPPED;
  }

  switch (chestState) {
    case STATE_CLOSED:
      if (scene && scene->GetHoveredObject() == this)
        if (OrvApp* app = OrvApp::Instance()) app->SetCursorSprite(kHoverCursor);
      if (autoOpen) SetChestState(scene, STATE_OPENING);
      break;
    case STATE_OPENING:
      // The rise takes one second, as does the fall in the closing state.
      lift += dt;
      if (lift >= 1.0f) {
        chestState = STATE_OPEN;
        bob = 0.0f;
        lift = 1.0f;
      }
      break;
    case STATE_OPEN: {
      bob += dt;
      // Subtracting 1 instead of resetting to 0 keeps the remainder, so the sway runs on smoothly
      // from one cycle to the next.
      if (bob > 1.0f) bob -= 1.0f;
      if (loop_ && scene) {
        const float dx = static_cast<float>(scene->cameraX) - x, dy = static_cast<float>(scene->cameraY) - y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Full volume up to 500 from the camera, half at 1000, silent from 1500 on.
        loop_->SetVolume(1.0f - std::clamp((d - 500.0f) / 1000.0f, 0.0f, 1.0f));
      }
      if (closeRequest) {
        chestState = STATE_CLOSING;
        StartClosing(scene);
        // A bob of 1 lies at the same height as 0, and the closing state runs it down from there.
        lift = bob = 1.0f;
      }
      break;
    }
    case STATE_CLOSING:
      // At 8 per second the last sway is over in 0.125 s, well before the chest lands.
      bob = std::max(std::max(bob, 0.0f) - 8.0f * dt, 0.0f);
      lift -= dt;
      if (lift <= 0.0f) {
        lift = 0.0f;
        if (scene)
          if (EmwPartFXObj* stomp = scene->AddFxOnPos(kStompEffect, x, y + 1.0f)) {
            stomp->flags = (stomp->flags & ~FLAG_EFFECT_STEP) | (flags & FLAG_EFFECT_STEP);
            stomp->flags = (stomp->flags & ~FLAG_MAIN_PASS) | FLAG_FLOOR_PASS;
          }
        // Going through SetChestState brings the landing work: the jingle, the one-second wait and
        // the end of the floor effect.
        SetChestState(scene, STATE_LANDED);
      }
      break;
    case STATE_LANDED:
      jingleTimer -= dt;
      if (jingleTimer <= 0.0f) {
        chestState = STATE_EMPTIED;
        lift = 0.0f;
        done = true;
      }
      break;
    default:
      break;
  }
  return true;
}

// Draws from back to front: the active effect at floor height, the outline, the chest at its
// lifted height and the glow on top of it.
void EmwCursedChest::Render(float, EmwDungeonBase* scene) {
  if (!texture_) return;
  const float drawY = y / EmwView::VerticalScale(scene);
  DrawPending(active_.get(), x, drawY);
  const uint32_t sprite = ChestSprite();
  if (chestState == STATE_CLOSED && scene && scene->GetHoveredObject() == this) {
    if (std::optional<Vyr::Color> outline = EmwVisualBaseObj::OutlineColorOf(layer)) {
      DX8::SetConstantColor(outline->argb);
      DX8::SetColorOperation(kColorAddConstant);
      // Four copies shifted by one unit along the diagonals form the outline; the chest drawn over
      // them leaves just the rim. They need no lift because the outline belongs to the closed
      // state.
      for (const auto& [dx, dy] : {std::pair{1.0f, -1.0f}, {-1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
        texture_->DrawEx(sprite, x + dx, drawY + dy, 0, 1.0f, 1.0f, 0, 0xFF000000u);
      DX8::SetColorOperation(kColorModulate);
    }
  }
  const float lifted = drawY + LiftOffset();
  // Brightness goes from 128 unlit up to 255 with the full highlight.
  const uint32_t g = 128u + ChannelByte(127.0f * Vyr::EaseInOutQuad(highlight));
  texture_->DrawEx(sprite, x, lifted, 0, 1.0f, 1.0f, 0, 0xFF000000u | g << 16 | g << 8 | g);
  DrawPending(glow_.get(), x, lifted);
}

void EmwCursedChest::RenderFloor(float, EmwDungeonBase* scene) {
  if (!texture_) return;
  // The shadow shrinks as the chest rises: a scale of 2 on the floor, 1.6 at full lift.
  const float scale = 2.0f * (0.8f + 0.2f * (1.0f - LiftEase(lift)));
  texture_->DrawEx(ShadowSprite(), x, y / EmwView::VerticalScale(scene), 0, scale, scale, 0, 0x7DFFFFFFu);
}

// The shadow keeps its floor scale of 2 and the chest is drawn unlifted, whatever lift holds.
void EmwCursedChest::RenderPreview(float, const Vyr::GUIRect& view) {
  const float width = view.right - view.left, height = view.bottom - view.top;
  if (!texture_ || width <= 0 || height <= 0) return;
  const float drawY = y / (width / height);
  texture_->DrawEx(ShadowSprite(), x, drawY, 0, 2.0f, 2.0f, 0, 0xFFFFFFFFu);
  texture_->DrawEx(ChestSprite(), x, drawY, 0, 1.0f, 1.0f, 0, 0xFFFFFFFFu);
}

bool EmwCursedChest::HitTest(EmwDungeonBase* scene, float px, float py, bool broad, bool precise) {
  return texture_ && HitTestSprite(scene, px, py, broad, precise, texture_, ChestSprite(), 15, 1.0f, 1.0f);
}

bool EmwCursedChest::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  if (!s->SerializeBytes(&variant, 1) || variant >= kVariantCount) return false;
  uint32_t state = chestState;
  // The state is checked before use, so an unknown value fails the load and never reaches
  // SetChestState.
  if (!s->Serialize32(&state, 1) || state > STATE_EMPTIED) return false;
  // This has to come before the fields below are read, because it resets several of them. A chest
  // saved 0.4 s before the end of its jingle wait first gets a timer of 1, which the stored 0.4
  // then replaces.
  if (s->IsLoading()) SetChestState(scene, state);
  bool ok = s->Serialize32(reinterpret_cast<uint32_t*>(&lift), 1);
  ok = ok && s->Serialize32(reinterpret_cast<uint32_t*>(&bob), 1);
  ok = ok && s->Serialize32(reinterpret_cast<uint32_t*>(&jingleTimer), 1);
  ok = ok && s->SerializeBools(&autoOpen, 1) && s->SerializeBools(&done, 1) && s->SerializeBools(&closeRequest, 1);
  // Without a scene the result is false, even if the fields before it went through.
  return ok && scene && scene->SerializeObjRef(&floorEffect, s, 2);
}
