/*
 * Plays another effect as an element of this one. The state made for each parent instance is a
 * full EffectInstanceBase, which Update steers in the drawing pass: it copies the stop flag and
 * size scale from the parent, applies window, fades, movers, speed and power, then runs the nested
 * instance. Outside the window, or with rendering disabled, the nested instance is not advanced
 * and so resumes where it paused.
 */
#include "engine/fx/effect_inst_element.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/emitter_mover.h"
#include "engine/fx/fx_record.h"
#include "engine/render/transform.h"

namespace Vyr {

VYR_CLASS(EffectInstElement, EffectElement)
VYR_BUILDABLE_FROM_STREAMS(EffectInstElement)

void EffectInstElement::RegisterProperties(CppClass* cls) {
  using N = EffectInstElement;
  cls->AddValueProperty(new GetSetPointerProp<N, ParticleEffect>(
      "Effect", 0, ParticleEffect::StaticClass(), [](N& e) { return e.GetEffect(); },
      [](N& e, ParticleEffect* effect) { e.SetEffect(effect); }));
  AddMemberField<N>(cls, "Enable render", &N::enableRender);
  AddMemberField<N>(cls, "Effect (Start,End)", &N::window);
  AddMemberField<N>(cls, "Effect Time Fade", &N::fade);
  AddMemberField<N>(cls, "Position", &N::position);
  AddMemberField<N>(cls, "Speed", &N::speed);
  AddMemberField<N>(cls, "Power", &N::power);
  // Shown in degrees, stored in radians: entering 90 stores about 1.5708.
  cls->AddValueProperty(new GetSetMemberProp<N, float>(
      "Angle", 0, [](N& e) { return e.angle * 57.29578f; }, [](N& e, const float& v) { e.angle = v * 0.017453292f; }));
  AddMemberField<N>(cls, "LocalSpace", &N::localSpace);
  cls->AddGroupProperty(new GroupProperty("Movers", 0, EmitterMover::StaticClass()));
}

EffectInstElement::EffectInstElement(std::string name) : DynGroupHelper<EffectElement>(std::move(name)) {
  movers_.flags = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(0, &movers_);
}

EffectInstElement::~EffectInstElement() {
  // Emptied here because movers_ is gone by the time the base class destructor runs.
  RemoveAllGroups(true);
  SetEffect(nullptr);
}

void EffectInstElement::SetEffect(ParticleEffect* effect) {
  // Taking the new reference first keeps the effect alive when the same one is set again and this
  // element holds its last reference.
  if (effect) effect->AddRef();
  if (effect_) effect_->Release();
  effect_ = effect;
}

void* EffectInstElement::CreateState() {
  // Effects nested in a ring (made by editing) would make states without end: past a few levels
  // the nested instance stays unbound.
  constexpr int kMaxNesting = 8;
  // The depth is counted per thread, so states made at the same time on different threads do not
  // use up each other's levels.
  static thread_local int nesting = 0;
  auto* nested = new EffectInstanceBase();
  if (nesting < kMaxNesting) {
    ++nesting;
    nested->SetEffect(effect_);
    --nesting;
  }
  return nested;
}

void EffectInstElement::CopyState(void* from, void* to) {
  auto* source = static_cast<EffectInstanceBase*>(from);
  auto* target = static_cast<EffectInstanceBase*>(to);
  if (source && target) source->CopyTo(target);
}

void EffectInstElement::DestroyState(void* state) { delete static_cast<EffectInstanceBase*>(state); }

int EffectInstElement::Update(float dt, Point3D<float> p, float r, float w, bool draw, void* state,
                              EffectInstanceBase* parent) {
  auto* nested = static_cast<EffectInstanceBase*>(state);
  if (!draw || !nested || !enableRender) return 0;
  // Only the stop bit is copied; it is also cleared again when the parent is no longer stopped,
  // and the nested instance's other flags stay.
  nested->flags = static_cast<uint8_t>((nested->flags & ~EffectInstanceBase::FLAG_STOPPED) |
                                       (parent->flags & EffectInstanceBase::FLAG_STOPPED));
  nested->sizeScale = parent->sizeScale;
  const float t = parent->effectTime;
  const float start = window.x, end = window.y;
  if (t < start || t > end) return 0;
  // With window {1, 3} and fade {0.5, 0.5}, t = 1.25 eases in at 0.5 and t = 2.75 eases out at
  // 0.5. After the window test, a zero fade can satisfy neither condition, so nothing is divided
  // by zero. In a short window both factors may apply.
  if (t < start + fade.x) w *= EffectEase((t - start) / fade.x);
  if (t > end - fade.y) w *= 1.0f - EffectEase((t - (end - fade.y)) / fade.y);
  const Point2D<float> m = SumMoverOffsets(movers_.Members(), nullptr, nested, p, r);
  const float r2 = r + angle;
  const Point3D<float> p2{p.x + position.x + m.x, p.y + position.y + m.y, p.z + position.z};
  const float step = dt * speed, w2 = w * power;
  // In local space the matrix carries the placement and the nested effect runs about the origin,
  // so particles already out move along with the element. Otherwise the placement is handed over
  // as the origin alone. The matrix is restored because later drawing relies on it.
  if (localSpace) {
    const d3d9::D3DXMATRIX saved = DX8::GetTransform();
    DX8::Translate(p2.x, p2.y);
    DX8::Rotate(0, 0, r2);
    nested->Update(step, r2, {0, 0, 0}, w2);
    nested->ApplyPendingTime(r2, {0, 0, 0}, w2);
    DX8::SetTransform(saved);
  } else {
    nested->Update(step, r2, p2, w2);
    nested->ApplyPendingTime(r2, p2, w2);
  }
  return static_cast<int>(nested->particleCount);
}

bool EffectInstElement::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  if (!ExactVersion(s, 1) || !SerializeGroupElementPart(*this, s)) return false;
  uint8_t version = kVersion;
  // Saving writes kVersion; loading accepts it and lower versions, and refuses higher ones.
  if (!U8(s, version) || version > kVersion) return false;
  if (!Pair(s, window) || !Pair(s, fade) || !Pair(s, reserved) || !Bool(s, enableRender) || !F32(s, position.x) ||
      !F32(s, position.y) || !F32(s, position.z) || !F32(s, angle) || !F32(s, power) || !F32(s, speed))
    return false;
  // An element without an effect writes an empty name, which no package holds.
  std::string name = effect_ ? effect_->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  // A record below version 2 has no localSpace, so the field keeps the value it had.
  if (version >= 2 && !Bool(s, localSpace)) return false;
  // The effect is stored by name and looked up again on loading; saving leaves the reference
  // alone.
  if (s->IsLoading()) SetEffect(name.empty() ? nullptr : EffectManager::Get()->GetEffect(name, false));
  return true;
}

}  // namespace Vyr
