/*
 * Runs a particle effect as a board object: updates move it and accept effect time, draws consume
 * that time. An update stores its step as pending and simulates the step before it, so the newest
 * step is simulated by the draw itself. The object's position (x, y) decides its sector, while
 * effectPos is where particles are emitted; the two may differ while the split rule holds the
 * object in place. The effect definition is shared between instances, so a rotation override is
 * written into it only for the length of one call. Once the effect has stopped and run out of
 * particles, an auto-releasing object removes itself from the scene.
 */
#include "dungeon/scene/part_fx_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/core/object_serializator.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/widget.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"

namespace {

Vyr::RefObj* CreatePartFx() { return new EmwPartFXObj; }

constexpr float kFollowLift = 5.0f;
constexpr float kWarmUpStep = 0.1f;
constexpr int32_t kBlendAlpha = 1;
constexpr int32_t kBlendAdd = 2;

using EmwView::VerticalScale;

EmwDungeonBase* SceneOr(EmwDungeonBase* scene) { return scene ? scene : EmwDungeonBase::GetCurrent(); }

bool Bool(Vyr::ObjectSerializator* s, bool& value) { return s->SerializeBools(&value, 1); }

// Writes the override into the shared effect's rotation offset for as long as it lives.
class RotationScope {
 public:
  RotationScope(Vyr::ParticleEffect* effect, bool use, float rotation)
      : effect_(effect), saved_(effect ? effect->rotationOffset : 0) {
    // Without the override the shared offset keeps its own value, and Rotation() returns that.
    if (effect_ && use) effect_->rotationOffset = rotation;
  }
  ~RotationScope() {
    if (effect_) effect_->rotationOffset = saved_;
  }
  RotationScope(const RotationScope&) = delete;
  RotationScope& operator=(const RotationScope&) = delete;
  float Rotation() const { return effect_ ? effect_->rotationOffset : 0; }

 private:
  Vyr::ParticleEffect* effect_;
  float saved_;
};

}  // namespace

std::unique_ptr<Vyr::EffectInstanceBase> EmwNewEffectInstance(const char* name) {
  Vyr::ParticleEffect* effect = name ? Vyr::EffectManager::Get()->GetEffect(name, false) : nullptr;
  if (!effect) return nullptr;
  auto instance = std::make_unique<Vyr::EffectInstanceBase>();
  instance->SetEffect(effect);
  return instance;
}

VYR_IMPLEMENT_CLASS(EmwPartFXObj, "EmwPartFXObj", nullptr, &CreatePartFx, nullptr, nullptr,
                    VYR_BASE(EmwPartFXObj, EmwDungObj))

EmwPartFXObj::EmwPartFXObj() {
  radius = kDefaultRadius;
  flags = FLAG_NO_FLOOR_TEST | FLAG_PROP;
}

EmwPartFXObj::~EmwPartFXObj() = default;

void EmwPartFXObj::SetEffect(const char* name, float delay, float offsetX, float offsetY) {
  effect_ = EmwNewEffectInstance(name);
  if (effect_) {
    flags |= FLAG_MAIN_PASS;
  } else {
    flags &= ~FLAG_MAIN_PASS;
  }
  startDelay = delay;
  autoRelease = true;
  emitterOffset = {offsetX, offsetY};
}

void EmwPartFXObj::Follow(EmwDungObj* target, bool front, bool clearWhenNone) {
  followTarget = target;
  followFront = front;
  if (target) {
    // A followed target switches splitting off, so a split range has to be set after this call to
    // have an effect.
    splitRange = -1.0f;
    Vyr::Point2D<float> anchor = target->GetAnchorPos();
    anchor.y += front ? 1.0f : -1.0f;
    x = anchor.x;
    y = anchor.y;
    effectPos = anchor;
    following = true;
  } else if (clearWhenNone) {
    following = false;
  }
}

EmwDungObj* EmwPartFXObj::GetFollowedObj() { return followTarget.GetAs<EmwDungObj>(); }

Vyr::Point3D<float> EmwPartFXObj::EmitPosition(EmwDungeonBase* scene) const {
  // A flat effect is drawn in a frame whose origin is its anchor: it is simulated there too, or
  // particles made between draws would land a whole anchor away from the others.
  if (DrawsFlat()) return {emitterOffset.x, emitterOffset.y, 0};
  // The board's y is divided by the vertical scale but the emitter offset is not: at a scale of
  // 0.5, an anchor y of 100 with an offset of 10 gives 210.
  return {effectPos.x + emitterOffset.x, effectPos.y / VerticalScale(scene) + emitterOffset.y, 0};
}

void EmwPartFXObj::AdvancePending(Vyr::EffectInstanceBase& instance, float step, Vyr::Point3D<float> position) {
  instance.AdvanceClock(step);
  // The first step is only stored. Three steps of 0.1 therefore simulate 0.2 and leave 0.1 for the
  // draw, while the clock has already moved by 0.3.
  if (instance.pendingStep > 0 && step > 0) {
    const Vyr::ParticleEffect* effect = instance.GetEffect();
    instance.UpdateElements(instance.pendingStep, effect ? effect->rotationOffset : 0, position, 1.0f, false);
  }
  instance.pendingStep = step;
}

void EmwPartFXObj::Advance(float step, EmwDungeonBase* scene) { AdvancePending(*effect_, step, EmitPosition(scene)); }

void EmwPartFXObj::RunWarmUp(EmwDungeonBase* scene) {
  const int steps = warmUpSteps_;
  // Cleared before anything else, so the steps run once whether an update or a draw comes first,
  // and are dropped if there is no effect.
  warmUpSteps_ = 0;
  Vyr::ParticleEffect* effect = effect_ ? effect_->GetEffect() : nullptr;
  if (!effect) return;
  RotationScope rotation(effect, useRotationOverride, rotationOverride);
  for (int i = 0; i < steps; ++i) Advance(kWarmUpStep * effect->speedMultiplier, scene);
}

bool EmwPartFXObj::StaysFor(float toX, float toY, EmwDungeonBase* scene) const {
  // A range of zero or less means the object moves with its anchor. The scene is used without a
  // check below, so callers pass one that is not null.
  if (splitRange <= 0) return false;
  const int lastColumn = std::max(scene->GetGridWidth() - 1, 0);
  // Positions outside the grid count as its first or last column, so an anchor beyond the edge can
  // still match the object's own column.
  const float column = std::clamp(std::trunc(toX / EmwBoard::kSectorSize), 0.0f, static_cast<float>(lastColumn));
  // With y 100 and a range of 50, an anchor at y 140 in the same column keeps the object in place;
  // one at 160 does not.
  return static_cast<int>(column) == cellX && std::fabs(y - toY) <= splitRange;
}

void EmwPartFXObj::Split(EmwDungeonBase* scene) {
  Vyr::StrongRef<EmwPartFXObj> rest(new EmwPartFXObj);
  rest->x = x;
  rest->y = y;
  rest->flags = flags;
  rest->emitterOffset = emitterOffset;
  rest->effectPos = effectPos;
  // The remainder neither splits nor follows; with autoRelease set it only waits for its last
  // particles and then leaves the scene.
  rest->splitRange = -1.0f;
  rest->autoRelease = true;
  rest->following = false;
  // The old particles stay where they were emitted, in the sector that sorts them there.
  std::unique_ptr<Vyr::EffectInstanceBase> fresh(effect_->CopyTo(nullptr));
  rest->effect_ = std::move(effect_);
  rest->effect_->Stop();
  effect_ = std::move(fresh);
  scene->InsertDungObj(rest.Get(), false);
}

void EmwPartFXObj::MoveToAnchor(float toX, float toY, EmwDungeonBase* scene) {
  if (StaysFor(toX, toY, scene)) return;
  if (splitRange > 0) Split(scene);
  scene->MoveDungObj(this, toX - x, toY - y);
}

bool EmwPartFXObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  scene = SceneOr(scene);
  if (!effect_) {
    // Nothing to show and nothing that would ever end it: a loaded record whose effect no package
    // holds, or that held none.
    if (scene && IsInScene()) {
      Vyr::Log(Vyr::LOG_WARNING, "EmwPartFXObj: no effect, deleting!");
      scene->RemoveDungObj(this, 0.0f);
    }
    return true;
  }
  // Runs ahead of the RotationScope below because it opens one of its own, and ahead of the follow
  // code, so the warm-up is emitted at the position the effect had before this update.
  if (warmUpSteps_ > 0) RunWarmUp(scene);
  Vyr::ParticleEffect* effect = effect_->GetEffect();
  RotationScope rotation(effect, useRotationOverride, rotationOverride);

  if (following) {
    if (EmwDungObj* target = followTarget.GetAs<EmwDungObj>()) {
      Vyr::Point2D<float> anchor = target->GetAnchorPos();
      anchor.y += followFront ? kFollowLift : -kFollowLift;
      // Set even when MoveToAnchor then leaves the object where it is, so new particles keep up
      // with the target.
      effectPos = anchor;
      if (!IsInScene()) {
        x = anchor.x;
        y = anchor.y;
      } else if (scene) {
        MoveToAnchor(anchor.x, anchor.y, scene);
      }
    } else {
      following = false;
      // An effect with a nonzero loop setting is stopped here, since the object waits for a
      // stopped effect before it leaves.
      if (effect && effect->loops != 0 && autoRelease) effect_->Stop();
    }
  } else {
    effectPos = {x, y};
  }

  if (startDelay > 0) {
    // The update that uses up the delay does not advance the effect: a delay of 0.05 with frames
    // of 0.03 goes to 0.02, then -0.01, and the third update is the first to advance.
    startDelay -= dt;
  } else if (effect) {
    Advance(dt * effect->speedMultiplier, scene);
  }

  // Both conditions are needed: a stopped effect may still have live particles, and a running one
  // may have none at the moment.
  if (autoRelease && effect_->IsStopped() && effect_->particleCount == 0 && scene && IsInScene())
    scene->RemoveDungObj(this, 0.0f);
  return true;
}

void EmwPartFXObj::Draw(EmwDungeonBase* scene, bool flat) {
  if (!effect_ || startDelay > 0) return;
  scene = SceneOr(scene);
  if (warmUpSteps_ > 0) RunWarmUp(scene);
  Vyr::ParticleEffect* effect = effect_->GetEffect();
  if (!effect) return;
  RotationScope rotation(effect, useRotationOverride, rotationOverride);
  if (flat) {
    const float yScale = VerticalScale(scene);
    const d3d9::D3DXMATRIX saved = DX8::GetTransform();
    DX8::Translate(effectPos.x, effectPos.y / yScale);
    DX8::Scale(1.0f, 1.0f / yScale);
    // The transform already carries the anchor, so only the emitter offset is passed, matching
    // what EmitPosition gives a flat effect during simulation.
    effect_->ApplyPendingTime(0.0f, {emitterOffset.x, emitterOffset.y, 0}, opacity);
    DX8::SetTransform(saved);
  } else {
    effect_->UpdateElements(effect_->pendingStep, rotation.Rotation(), EmitPosition(scene), opacity, true);
    // The step is spent by the first draw; a further pass in the same frame draws with a step of 0
    // and does not move the particles again.
    effect_->pendingStep = 0;
  }
  DX8::SetBlendMode(kBlendAlpha);
}

void EmwPartFXObj::Render(float, EmwDungeonBase* scene) { Draw(scene, false); }
void EmwPartFXObj::RenderFront(float, EmwDungeonBase* scene) { Draw(scene, false); }
void EmwPartFXObj::RenderBack(float, EmwDungeonBase* scene) { Draw(scene, false); }
void EmwPartFXObj::RenderTop(float, EmwDungeonBase* scene) { Draw(scene, false); }

void EmwPartFXObj::RenderLight(float, EmwDungeonBase* scene) {
  Draw(scene, false);
  DX8::SetBlendMode(kBlendAdd);
}

void EmwPartFXObj::RenderFloor(float, EmwDungeonBase* scene) { Draw(scene, DrawsFlat()); }

void EmwPartFXObj::RenderPreview(float, const Vyr::GUIRect& view) {
  Vyr::ParticleEffect* effect = effect_ ? effect_->GetEffect() : nullptr;
  if (!effect) return;
  const float aspect = EmwView::PreviewScale(view);
  const Vyr::Point3D<float> at{effectPos.x + emitterOffset.x, effectPos.y / aspect + emitterOffset.y, 0};
  RotationScope rotation(effect, useRotationOverride, rotationOverride);
  // The loop simulates whatever was pending and nine of its ten steps, and the drawing call below
  // takes the tenth. At a speed multiplier of 1, each preview call thus moves the effect on by one
  // second.
  for (int i = 0; i < 10; ++i) {
    const float step = kWarmUpStep * effect->speedMultiplier;
    effect_->AdvanceClock(step);
    effect_->UpdateElements(effect_->pendingStep, rotation.Rotation(), at, 1.0f, false);
    effect_->pendingStep = step;
  }
  effect_->UpdateElements(effect_->pendingStep, rotation.Rotation(), at, opacity, true);
  effect_->pendingStep = 0;
  DX8::SetBlendMode(kBlendAlpha);
}

void EmwPartFXObj::SetPos(float toX, float toY) {
  effectPos = {toX, toY};
  if (!IsInScene()) {
    EmwDungObj::SetPos(toX, toY);
    return;
  }
  EmwDungeonBase* scene = EmwDungeonBase::GetCurrent();
  // Goes through the split rule, so a far jump can leave the old particles behind in an object of
  // their own.
  if (effect_ && scene) MoveToAnchor(toX, toY, scene);
}

void EmwPartFXObj::MoveBy(float dx, float dy, EmwDungeonBase*) {
  OffsetPos(dx, dy);
  // Read back after the offset so that object and anchor move together; the split rule is not
  // consulted here.
  effectPos = {x, y};
}

bool EmwPartFXObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  // Loading and saving run the same calls, so their order is the stored layout and has to stay the
  // same in both directions.
  if (!Vyr::SerializeFloats(s, {&emitterOffset.x, &emitterOffset.y, &effectPos.x, &effectPos.y, &splitRange,
                                 &startDelay, &opacity}) ||
      !Bool(s, followFront) ||
      !Bool(s, autoRelease) || !Bool(s, following) || !Bool(s, flatOnGround))
    return false;
  if (!scene || !scene->SerializeObjRef(&followTarget, s, 2)) return false;
  // When saving, this tells whether an instance follows; when loading, the value read replaces it
  // and decides whether one is created.
  bool bound = effect_ != nullptr;
  if (!Bool(s, bound)) return false;
  if (!bound) {
    if (s->IsLoading()) effect_.reset();
    return true;
  }
  if (s->IsLoading()) effect_ = std::make_unique<Vyr::EffectInstanceBase>();
  if (!effect_->SerializeEffect(s)) return false;
  // An effect that no package holds any more leaves the object without one, as a missing file does.
  if (s->IsLoading() && !effect_->GetEffect()) effect_.reset();
  return true;
}

void EmwPartFXObj::Destroy() {
  // Needed even for an object that was not auto-releasing, or it would stay in the scene with a
  // dead effect.
  autoRelease = true;
  if (!effect_) return;
  effect_->Reset(true);
  effect_->Stop();
}

void EmwPartFXObj::Kill() {
  autoRelease = true;
  // Stop leaves the live particles alone, so UpdateObj keeps advancing them and removes the object
  // after the last one.
  if (effect_) effect_->Stop();
}
