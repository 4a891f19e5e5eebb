/*
 * Runs a winged figure through arriving, hovering and leaving, and draws its shadow, body and
 * effect in two passes. SetState picks the state and UpdateObj advances it, turning the state
 * timer into lift, bob and alpha, which the render methods only read. Arriving passes to hovering
 * by itself, while leaving has to be set from outside and ends with the removal from the scene.
 * The wings run on a timer of their own beside the states. Nothing moves or draws until the base
 * class has a hierarchy instance.
 */
#include "dungeon/objects/visual_angel_obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"

namespace {
Vyr::RefObj* CreateAngel() { return new EmwVisualAngelObj; }

constexpr int32_t kBlendAlpha = 1;

// The ease-out of the descent and the rise.
float EaseOutQuad(float t) { return t * (2.0f - t); }
uint32_t AlphaByte(float a) { return static_cast<uint32_t>(static_cast<int32_t>(255.0f * a)) & 0xFFu; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwVisualAngelObj, "EmwVisualAngelObj", nullptr, &CreateAngel, nullptr, nullptr,
                    VYR_BASE(EmwVisualAngelObj, EmwVisualBaseObj))

EmwVisualAngelObj::EmwVisualAngelObj() { radius = 20.0f; }

EmwVisualAngelObj::~EmwVisualAngelObj() {
  for (Vyr::WeakRef& link : links) link.Reset();
  effect.reset();
}

// Only the timer restarts. Alpha, lift and bob keep their values, so a new state carries on from
// how the angel looks now.
void EmwVisualAngelObj::SetState(int32_t newState) {
  state = newState;
  stateTimer = 0;
}

void EmwVisualAngelObj::SetEffect(Vyr::ParticleEffect* particleEffect) {
  // The old effect goes before the null check, so passing null simply removes it.
  effect.reset();
  if (!particleEffect) return;
  effect = std::make_unique<Vyr::EffectInstanceBase>();
  effect->SetEffect(particleEffect);
}

bool EmwVisualAngelObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return true;
  // Both scene classes always see the angel.
  visibility = std::clamp(visibility + 5.0f * dt, 0.0f, 1.0f);

  const float s = EmwView::VerticalScale(scene);
  // The figure and its effect advance by the scene's frame step, while the state logic below uses
  // the plain dt.
  const float step = EmwView::FrameStep(scene, dt);
  instance->Update(step, x, y / s);
  if (effect) effect->Update(step, 0.0f, {x, y / s, 0.0f}, 1.0f);

  switch (state) {
    case STATE_HOVERING:
      alpha = 1.0f;
      stateTimer += dt;
      // A cosine shifted to start at its lowest point: the bob is 0 at 0 seconds, 3 at 1 second
      // and 0 again at 2.
      bob = (std::cos(stateTimer * std::numbers::pi_v<float> - std::numbers::pi_v<float>) + 1.0f) * 0.5f * 3.0f;
      break;
    case STATE_ARRIVING:
      alpha = std::min(alpha + 2.0f * dt, 1.0f);
      // The descent starts at 50 and slows down: a timer of 0.4 gives 18. At 0.8 about 2 would
      // still be left, which the end of the arrival sets to 0.
      lift = std::max((1.0f - EaseOutQuad(stateTimer)) * kFlightHeight, 0.0f);
      stateTimer += dt;
      if (light) light->size = stateTimer * 12.0f + 2.5f;
      if (stateTimer >= kArrivalTime) {
        wingsOpen = 0;
        // A negative timer keeps the flapping code after the switch from running, so the wings
        // stay closed.
        wingTimer = -1.0f;
        instance->SetWobbleEnabled(false);
        instance->SetState("wings_close", 0.3f);
        lift = 0;
        alpha = 1.0f;
        stateTimer = 0;
        state = STATE_HOVERING;
      }
      break;
    case STATE_LEAVING: {
      stateTimer += 0.7f * dt;
      // The arrival's curve run backwards, slow at first: a timer of 0.5 gives 12.5. From full
      // alpha the fade takes one second, when the timer is at 0.7, so the angel goes at a height
      // of about 24.5.
      lift = (1.0f - EaseOutQuad(1.0f - stateTimer)) * kFlightHeight;
      // This shrinks the bob by a tenth per update, whatever dt is, so that what is left of the
      // hovering dies away.
      bob *= 0.9f;
      if (effect) effect->Stop();
      alpha = std::max(alpha - dt, 0.0f);
      if (alpha <= 0.0f && scene && IsInScene()) scene->RemoveDungObj(this, 1.0f);
      break;
    }
    default:
      break;
  }

  if (wingTimer >= 0.0f) {
    wingTimer += dt;
    if (wingTimer > kFlapInterval) {
      wingTimer = 0;
      // The flag names the pose to take next and is flipped afterwards, so the two poses
      // alternate.
      instance->SetState(wingsOpen ? "wings_open" : "wings_close", 0.1f);
      wingsOpen = !wingsOpen;
    }
  }
  return true;
}

void EmwVisualAngelObj::RenderBack(float dt, EmwDungeonBase* scene) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return;
  // The eased visibility maps 0 to 1 onto a grey of 128 to 255.
  const uint32_t grey = 128u + static_cast<uint32_t>(static_cast<int32_t>(Vyr::EaseInOutQuad(visibility) * 127.0f));
  const uint32_t colour = AlphaByte(alpha) << 24 | grey << 16 | grey << 8 | grey;
  instance->Render(dt, 0, Vyr::Color(colour), false, x, y / EmwView::VerticalScale(scene));
}

void EmwVisualAngelObj::Render(float dt, EmwDungeonBase* scene) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return;
  const float s = EmwView::VerticalScale(scene);
  // Lift and bob move only the figure; the shadow and the effect stay at the ground position.
  instance->Render(dt, 1, Vyr::Color(AlphaByte(alpha) << 24 | 0xFFFFFFu), false, x, y / s - lift - bob);
  if (effect) effect->ApplyPendingTime(0.0f, {x, y / s, 0.0f}, 1.0f);
  // Returns the device to this blend mode after the effect, with no call while the device is lost
  // or already in it.
  if (!DX8::GraphicsState.deviceLost && DX8::GraphicsState.blendMode != kBlendAlpha) DX8::SetBlendMode(kBlendAlpha);
}
