/*
 * Plays a particle effect as one of the town's layers. SetEffect starts an instance and moves the
 * one it replaces to a retired list, where it plays out. Update places, fades and advances the
 * running instance and then the retired ones; Render draws them at the cathedral's offset. The
 * outline is stored here and read by the instance through its owner pointer, so that pointer is
 * cleared when an instance is retired or the billboard goes. Loading reads the effect before the
 * outline, then plays the effect ahead.
 */
#include "dungeon/town/town_particle_billboard.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "dungeon/town/town.h"
#include "dungeon/town/town_cathedral_billboard.h"
#include "dungeon/town/town_particle_instance.h"
#include "dungeon/town/town_random.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/stream_serializator.h"

namespace {
bool StartsWith(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }
}  // namespace

VYR_CLASS(EmwTownParticleBillboard, EmwTownBillboard, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(EmwTownParticleBillboard)

void EmwTownParticleBillboard::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownParticleBillboard;
  EmwTownBillboard::RegisterFrames(cls);
  cls->AddValueProperty(new Vyr::GetSetPointerProp<T, Vyr::ParticleEffect>(
      "Effect", 0, Vyr::ParticleEffect::StaticClass(), [](T& b) { return b.GetEffect(); },
      [](T& b, Vyr::ParticleEffect* e) { b.SetEffect(e); }));
  // For this billboard the base's width and height are scale factors of the effect, not a size:
  // the constructor sets both to 1, and PlaceInstance hands them to the instance.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<EmwTownBillboard, float>(
      "Scale X", 0, [](EmwTownBillboard& b) { return b.width; },
      [](EmwTownBillboard& b, const float& v) { b.width = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<EmwTownBillboard, float>(
      "Scale Y", 0, [](EmwTownBillboard& b) { return b.height; },
      [](EmwTownBillboard& b, const float& v) { b.height = v; }));
  Vyr::AddMemberField(cls, "Power", &T::power);
}

EmwTownParticleBillboard::EmwTownParticleBillboard(std::string name) : EmwTownBillboard(std::move(name)) {
  width = height = 1.0f;
  windPhase = 0;
}

EmwTownParticleBillboard::~EmwTownParticleBillboard() {
  // The running instance joins the retired ones so that one loop releases them all.
  if (instance_) retired_.push_back(instance_);
  // The effect's instance group holds them too: they go with their billboard.
  for (const Vyr::StrongRef<EmwTownParticleInstance>& instance : retired_) {
    // An instance may outlive the billboard if something else still holds it; with no owner it
    // answers as if it had no outline instead of reading a destroyed billboard.
    instance->owner = nullptr;
    instance->DetachFromParents();
  }
  retired_.clear();
  instance_.Reset();
}

void EmwTownParticleBillboard::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  r = 0, g = 0, b = 255, a = 255;
}

void EmwTownParticleBillboard::SetEffect(Vyr::ParticleEffect* effect) {
  // The old instance is retired, not dropped, so that particles already in the air can finish
  // while the new effect starts.
  if (effect && effect_ && instance_) {
    instance_->flags |= Vyr::EffectInstanceBase::FLAG_STOPPED | Vyr::EffectInstanceBase::FLAG_RELEASE_WHEN_EMPTY;
    // Stopped, it emits no more and needs no outline.
    instance_->owner = nullptr;
    retired_.push_back(instance_);
  }
  effect_ = effect;
  if (!effect) return;
  Vyr::StrongRef<EmwTownParticleInstance> instance(new EmwTownParticleInstance("instance", {100, 100, 0}));
  // The owner is set before the instance enters the effect, so the outline can be reached from its
  // first emission on.
  instance->owner = this;
  instance->Vyr::EffectInstanceBase::SetEffect(effect);
  instance->flags |= Vyr::EffectInstanceBase::FLAG_RELEASE_WHEN_FINISHED;
  instance_ = instance;
  effect->InsertObject(instance.Get(), Vyr::ParticleEffect::INSTANCES, 1);
  // The kind is read from the effect's name, wherever the word stands in it; the match is
  // case-sensitive. Leaves and fireworks start stopped, and Update stops them again when windPhase
  // has run out.
  const std::string& file = effect->GetName();
  leaves = file.find("leaves") != std::string::npos;
  fireworks = file.find("fireworks") != std::string::npos;
  if (leaves || fireworks) instance_->Stop();
}

void EmwTownParticleBillboard::SetOutline(std::vector<Vyr::Point2D<float>> points) {
  outline_ = std::move(points);
  outlineMin_ = outlineMax_ = {-1, -1};
  // A bound still at -1 counts as unset: the next point sets it.
  for (const Vyr::Point2D<float>& p : outline_) {
    // The points (10, 20) and (30, 5) give the corners (10, 5) and (30, 20): the first point sets
    // all four bounds, the second lowers the minimum y and raises the maximum x.
    if (outlineMin_.x == -1 || p.x < outlineMin_.x) outlineMin_.x = p.x;
    if (outlineMin_.y == -1 || p.y < outlineMin_.y) outlineMin_.y = p.y;
    if (outlineMax_.x == -1 || p.x > outlineMax_.x) outlineMax_.x = p.x;
    if (outlineMax_.y == -1 || p.y > outlineMax_.y) outlineMax_.y = p.y;
  }
}

float EmwTownParticleBillboard::GetOutlineLength() const {
  const size_t n = outline_.size();
  float sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vyr::Point2D<float>& a = outline_[i];
    // The modulo joins the last point to the first, so a triangle with sides 3, 4 and 5 gives 12.
    // No points give 0, and a single point is measured against itself, which also gives 0.
    const Vyr::Point2D<float>& b = outline_[(i + 1) % n];
    sum += std::hypot(b.x - a.x, b.y - a.y);
  }
  return sum;
}

bool EmwTownParticleBillboard::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  // When saving, the byte keeps kVersion and passes the test; when loading, a file of another
  // version is refused before the base reads anything.
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  if (!EmwTownBillboard::Serialize(s)) return false;
  // Saved as a name, empty for no effect; when loading, the name read replaces this one.
  std::string effectName = effect_ ? effect_->GetName() : std::string();
  if (!s->SerializeString(effectName)) return false;
  if (s->IsLoading() && !effectName.empty()) {
    // The effect manager reads only a file whose root is an effect.
    if (Vyr::ParticleEffect* effect = Vyr::EffectManager::Get()->GetEffect(effectName, false)) SetEffect(effect);
  }
  if (!Vyr::SerializeFloats(s, {&power})) return false;
  uint32_t count = static_cast<uint32_t>(outline_.size());
  if (!s->Serialize32(&count, 1)) return false;
  if (s->IsLoading()) {
    // A count that is negative as the file's int, or more than the bytes left hold, is refused
    // before anything is sized by it.
    if (static_cast<int32_t>(count) < 0 || !Vyr::CountFits(s, count, 8)) return false;
    // Each point is two floats of four bytes, hence the 8 in the test above.
    std::vector<Vyr::Point2D<float>> points(count);
    for (Vyr::Point2D<float>& p : points)
      if (!Vyr::SerializeFloats(s, {&p.x, &p.y})) return false;
    // The outline must be in place before the warm-up below, because polygon emitters ask for it
    // while they spawn.
    SetOutline(std::move(points));
    if (instance_) {
      // The warm-up draws random values outside the town's normal update, so it needs its own
      // scope to leave the visual generator untouched.
      EmwTownRandomScope particles;
      PlaceInstance();
      // 100 steps of 0.1 s play ten seconds of the effect. PlaceInstance comes first so that the
      // particles spawn where the billboard stands.
      for (int i = 0; i < kWarmUpSteps; ++i) instance_->Update(kWarmUpStep);
    }
    return true;
  }
  for (Vyr::Point2D<float>& p : outline_)
    if (!Vyr::SerializeFloats(s, {&p.x, &p.y})) return false;
  return true;
}

void EmwTownParticleBillboard::AfterLoad() {
  EmwTownBillboard::AfterLoad();
  if (!StartsWith(GetName(), kCathedralFogPrefix)) return;
  if (EmwTownCathedralBillboard* cathedral = EmwTownCathedralBillboard::Instance()) cathedral->AddFogBillboard(this);
}

void EmwTownParticleBillboard::PlaceInstance() {
  instance_->position = {position_.x, position_.y, 0};
  instance_->scale = {width, height};
  // Without a town the distance counts as the full fade depth, so loading can place the instance
  // before a town is linked.
  const float d = town_ ? std::fabs(town_->cameraPosition.z - position_.z) : kFadeDepth;
  // With power 1, fog 0.2 and a depth of 350 from the camera, the result is 0.8 * 1 * 350 / 700 =
  // 0.4. From 700 on, depth no longer dims the effect.
  instance_->power = (1.0f - GetFogPower()) * power * (d > kFadeDepth ? 1.0f : d / kFadeDepth);
}

int EmwTownParticleBillboard::Update(float dt, float factor) {
  if (!updateOn || !town_) return 1;
  const int result = EmwTownBillboard::Update(dt, factor);
  // A windPhase of 1 with steps of 0.4 s goes 0.6, 0.2, -0.2, and the third step stops the leaves.
  // At exactly 0 it neither counts down nor stops them.
  if (windPhase > 0) windPhase -= dt;
  // At or behind the camera's depth the running and the retired instances stand still, and empty
  // retired ones are not let go.
  if (instance_ && position_.z > town_->cameraPosition.z) {
    PlaceInstance();
    if ((leaves || fireworks) && windPhase < 0) instance_->Stop();
    instance_->Update(dt);
    for (const Vyr::StrongRef<EmwTownParticleInstance>& retired : retired_) retired->Update(dt);
    // An empty retired instance has left its effect: the billboard lets it go.
    std::erase_if(retired_, [](const Vyr::StrongRef<EmwTownParticleInstance>& retired) {
      return (retired->flags & Vyr::EffectInstanceBase::FLAG_RELEASE_WHEN_EMPTY) && retired->particleCount == 0;
    });
  }
  return result;
}

int EmwTownParticleBillboard::Render(float dt) {
  if (!renderOn || !town_) return 1;
  DX8::SetAlphaTest(false, 5);
  const int result = EmwTownBillboard::Render(dt);
  // What the base has batched is flushed before the clip state changes, so that it is drawn under
  // the state it was queued with.
  DX8::FlushBatch(false);
  DX8::GraphicsState.clipPlanesKept = 0;
  DX8::SetClipRect(0, 0, 0, 0);
  EmwTown::BatchQuads(true);
  const bool moved = cathedralOffset.x * cathedralOffset.x + cathedralOffset.y * cathedralOffset.y +
                         cathedralOffset.z * cathedralOffset.z >
                     0;
  // Only x and y are moved; the same step is taken back after drawing, so the transform is left as
  // it was found.
  if (moved) DX8::Translate3D(cathedralOffset.x, cathedralOffset.y, 0);
  // The particles fade with the fog through their alpha: the stage adds no fog colour to them.
  DX8::SetConstantColor(0xFF000000u);
  // With the camera at depth -1000, instances are drawn beyond -1200 but updated only beyond
  // -1000: in between they are drawn standing still.
  if (instance_ && position_.z > town_->cameraPosition.z - kDrawnBehind) {
    // The retired instances are drawn first, so the new effect lies over the old one.
    for (const Vyr::StrongRef<EmwTownParticleInstance>& retired : retired_) retired->Render(dt);
    instance_->Render(dt);
  }
  if (moved) DX8::Translate3D(-cathedralOffset.x, -cathedralOffset.y, 0);
  DX8::SetAlphaTest(true, 5);
  EmwTown::BatchQuads(false);
  return result;
}
