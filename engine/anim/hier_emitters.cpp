/*
 * Runs the particle effects of a figure's emitter parts. An emitter part gathers the effect names
 * its elements carry and gives each figure a part instance with one effect per name; the element
 * instances then find their effect by name, move it to their place and advance or draw it. Names
 * must be collected before MakeInstance, which creates effects for those alone. A pending
 * fast-forward is a flag on the part instance, used up by the first element update that reaches
 * it.
 */
#include "engine/anim/hier_emitters.h"

#include <algorithm>

#include "engine/anim/hier_element_p_effect_mp.h"
#include "engine/anim/hier_element_particle_effect.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mp_particle_instance.h"
#include "engine/anim/hier_polygon.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/polygon_emitter.h"
#include "engine/render/render_state.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

using namespace HierEmittersShared;

namespace HierEmittersShared {

bool Version1(ObjectSerializator* s) { return FxRecord::ExactVersion(s, 1); }

}  // namespace HierEmittersShared

// ---- part instances ----

void HierEmitterPartInstance::Control(int32_t command) {
  // 0 restarts the effects, 1 lets stopped ones go on from where they are, 2 stops them; other
  // values change nothing. m_State records the outcome so that Serialize can save it.
  switch (command) {
    case 0:
      for (auto& entry : m_Effects) entry.second->Reset(true);
      m_State = STATE_EMITTING;
      break;
    case 1:
      // Clears the stopped bit alone and leaves the other flags as they were.
      for (auto& entry : m_Effects) entry.second->flags &= static_cast<uint8_t>(~EffectInstanceBase::FLAG_STOPPED);
      m_State = STATE_EMITTING;
      break;
    case 2:
      for (auto& entry : m_Effects) entry.second->Stop();
      m_State = STATE_STOPPED;
      break;
    default:
      break;
  }
}

void HierEmitterPartInstance::RestartOnTurn() {
  if (m_ResetOnTurn) Control(0);
}

void HierBodyPartMPEmitterInstance::RestartOnTurn() {
  if (!m_ResetOnTurn) return;
  Control(0);
  // Asks the next element update of this part to run the extra updates, since the reset has just
  // put the effects back to their start.
  m_FastForwardPending = true;
}

// The map keeps ownership of the result; a name without an effect gives null.
EffectInstanceBase* HierEmitterPartInstance::Find(const std::string& name) const {
  auto it = m_Effects.find(name);
  return it == m_Effects.end() ? nullptr : it->second.get();
}

bool HierEmitterPartInstance::Serialize(ObjectSerializator* s) {
  if (!HierIBodyPartInstance::Serialize(s)) return false;
  if (!s->SerializeBools(&m_ResetOnTurn, 1) || !s->SerializeBools(&m_FastForwardPending, 1) ||
      !s->Serialize32(reinterpret_cast<uint32_t*>(&m_State), 1))
    return false;
  if (s->IsLoading()) {
    // The saved state is applied to the effects again. An emitting part uses command 1 and not 0,
    // because 0 would reset the effects during loading.
    if (m_State == STATE_STOPPED)
      Control(2);
    else if (m_State == STATE_EMITTING)
      Control(1);
  }
  return true;
}

// ---- the emitter parts ----

HierEmitterPart::~HierEmitterPart() {
  if (m_pEffect) m_pEffect->Release();
  m_pEffect = nullptr;
}

void HierEmitterPart::RebuildParentTable() {
  // A part that is not yet in a hierarchy has no table to rebuild.
  if (auto* hierarchy = Cast<HierHierarchy>(FindParent(nullptr, HierHierarchy::StaticClass(), false)))
    hierarchy->BuildDirectionTable();
}

void HierEmitterPart::SetEffect(ParticleEffect* effect) {
  // Referenced before the old effect is released, so passing the current effect again does not
  // destroy it.
  if (effect) effect->AddRef();
  if (m_pEffect) m_pEffect->Release();
  m_pEffect = effect;
  // The name is what gets saved. Clearing it along with the effect also keeps MakeInstance from
  // looking the old effect up again.
  m_EffectName = effect ? effect->GetName() : std::string();
  RebuildParentTable();
}

void HierEmitterPart::SetResetEffect(bool reset) {
  m_ResetEffect = reset;
  RebuildParentTable();
}

void HierEmitterPart::CollectInstanceNames() {
  m_InstanceNames.clear();
  // Elements carrying the same name share one entry and so one effect instance; elements of other
  // kinds add nothing.
  for (HierElement* element : Elements()) {
    if (auto* point = Cast<HierElementParticleEffect>(element))
      m_InstanceNames.insert(point->m_InstanceName);
    else if (auto* polygon = Cast<HierElementPEffectMP>(element))
      m_InstanceNames.insert(polygon->m_InstanceName);
  }
}

VyrGroup HierEmitterPart::InsertElement(HierElement* element, VyrGroup group, uint32_t flags) {
  // The qualified call goes straight to the group helper and past any override of InsertObject.
  return DynGroupHelper<Object>::InsertObject(element, group, flags);
}

bool HierEmitterPart::SerializeEffectName(ObjectSerializator* s) {
  if (!s->SerializeString(m_EffectName)) return false;
  if (s->IsLoading()) {
    ParticleEffect* effect = m_EffectName.empty() ? nullptr : EffectManager::Get()->GetEffect(m_EffectName, true);
    if (m_pEffect) m_pEffect->Release();
    // Stored without AddRef although the destructor releases it: the reference from GetEffect is
    // taken over. If the name finds no effect, the pointer is null but the name stays, and
    // MakeInstance tries again.
    m_pEffect = effect;
  }
  return true;
}

HierIBodyPartInstance* HierEmitterPart::MakeInstance(HierEmitterPartInstance* part) {
  part->Bind(this);
  // The part instance starts fully opaque, visible and emitting, with no fade or fast-forward left
  // over.
  part->m_Alpha = 1.0f;
  part->m_Visible = true;
  part->m_FadeSpeed = 0.0f;
  part->m_State = HierEmitterPartInstance::STATE_EMITTING;
  part->m_FastForwardPending = false;
  if (!m_pEffect && !m_EffectName.empty()) m_pEffect = EffectManager::Get()->GetEffect(m_EffectName, true);
  if (m_pEffect)
    for (const std::string& name : m_InstanceNames) {
      // Each figure gets its own effect instances, while the effect they run is shared through
      // m_pEffect.
      std::unique_ptr<EffectInstanceBase> effect(NewEffectInstance());
      effect->SetEffect(m_pEffect);
      part->m_Effects.emplace(name, std::move(effect));
    }
  part->m_ResetOnTurn = m_ResetEffect;
  return part;
}

int32_t HierEmitterPart::FastForwardUpdates() const {
  // The result lies between 0 and kMaxFastForwardUpdates, and a negative setting counts as 0. This
  // bounds the loop in FastForward; the warning is logged once per part, not on every restart.
  if (m_NumUpdatesToFfwd <= kMaxFastForwardUpdates) return std::max(m_NumUpdatesToFfwd, 0);
  if (!holdLogged_) {
    holdLogged_ = true;
    Log(LOG_WARNING, "HierEmitterPart::FastForwardUpdates -> %s asks for %d updates, held to %d", GetName().c_str(),
        m_NumUpdatesToFfwd, kMaxFastForwardUpdates);
  }
  return kMaxFastForwardUpdates;
}

// ---- emission ----

HierParticleEffectInstance::HierParticleEffectInstance(HierElement* element)
    : HierElementInstance(element),
      m_X(element ? static_cast<float>(element->Offset.x) : 0.0f),
      m_Y(element ? static_cast<float>(element->Offset.y) : 0.0f) {}

// Returns true only when the effect was found, but part may be set even on false. The polygon
// Update relies on this to serve a fast-forward without an effect of its own.
bool HierParticleEffectInstance::Resolve(HierHierarchyInstance* instance, const std::string& name,
                                         HierEmitterPartInstance*& part, EffectInstanceBase*& effect) const {
  // An element that a file lists under a part of another kind finds no emitter there.
  part = instance ? dynamic_cast<HierEmitterPartInstance*>(instance->PartOf(this)) : nullptr;
  effect = part ? part->Find(name) : nullptr;
  return effect != nullptr;
}

void HierParticleEffectInstance::FastForward(HierEmitterPartInstance* part, float rotation, Point3D<float> at) const {
  // Cleared before anything can return, so one request is handled at most once.
  part->m_FastForwardPending = false;
  const auto* def = dynamic_cast<const HierEmitterPart*>(part->m_pBodyPart);
  if (!def) return;
  // Advances every effect of the part, not just the calling element's, all at this element's
  // position. With 30 updates of step 0.1 and two effects, Update is called 60 times and each
  // effect moves on by 3.0.
  for (int32_t n = def->FastForwardUpdates(); n > 0; --n)
    for (auto& entry : part->m_Effects) entry.second->Update(def->m_UpdateStepWhileFfwd, rotation, at, part->m_Alpha);
}

int HierParticleEffectInstance::Update(float dt, HierHierarchyInstance* instance, HierDrawRecord& record) {
  HierEmitterPartInstance* part = nullptr;
  EffectInstanceBase* effect = nullptr;
  if (!Resolve(instance, static_cast<HierElementParticleEffect*>(element)->m_InstanceName, part, effect)) return 1;
  const Point3D<float> at{m_X + record.x, m_Y + record.y, m_Depth};
  effect->Update(dt, record.rotation, at, part->m_Alpha);
  // Comes after the normal update, so the effect has already been moved to its current place when
  // the extra steps run.
  if (part->m_FastForwardPending) FastForward(part, record.rotation, at);
  return 1;
}

int HierParticleEffectInstance::Render(float, Texture*, HierHierarchyInstance* instance, HierDrawRecord& record) {
  HierEmitterPartInstance* part = nullptr;
  EffectInstanceBase* effect = nullptr;
  if (!Resolve(instance, static_cast<HierElementParticleEffect*>(element)->m_InstanceName, part, effect) ||
      part->m_Alpha == 0.0f)
    return 1;
  // Record and part opacity multiply: a record alpha of 128 and a part alpha of 0.5 give about
  // 0.25.
  const float alpha = static_cast<float>(record.color.a()) / 255.0f * part->m_Alpha;
  effect->ApplyPendingTime(record.rotation, {m_X + record.x, m_Y + record.y, m_Depth}, alpha);
  // Later draws start from blend mode 1, whatever the effect left set.
  DX8::SetBlendMode(1);
  return 1;
}

bool HierParticleEffectInstance::Serialize(ObjectSerializator* s) {
  return Version1(s) && s->Serialize32(reinterpret_cast<uint32_t*>(&m_X), 1) &&
         s->Serialize32(reinterpret_cast<uint32_t*>(&m_Y), 1) && s->Serialize32(reinterpret_cast<uint32_t*>(&m_Depth), 1);
}

int HierMPParticleEffectInstance::Update(float dt, HierHierarchyInstance* instance, HierDrawRecord& record) {
  auto* mp = static_cast<HierElementPEffectMP*>(element);
  const HierPolygon* polygon = mp->GetPolygon();
  // Leaves before the part is looked up, so a pending fast-forward waits for another element of
  // the part.
  if (!polygon) return 1;
  HierEmitterPartInstance* part = nullptr;
  EffectInstanceBase* effect = nullptr;
  Resolve(instance, mp->m_InstanceName, part, effect);
  // Only the part is required here: an element whose name finds no effect can still carry out the
  // part's fast-forward.
  if (!part) return 1;
  const Point3D<float> at{m_X + record.x, m_Y + record.y, m_Depth};
  // Fewer than three points enclose no area, so such an outline does not drive the effect.
  if (effect && polygon->points.size() >= 3) {
    // Elements with the same name share one effect, so the outline is handed over before each
    // update; otherwise the effect would still use that of the element served last.
    if (auto* provider = dynamic_cast<HierMPParticleInstance*>(effect)) provider->Fill(*mp, polygon->points);
    effect->Update(dt, record.rotation, at, part->m_Alpha);
  }
  if (part->m_FastForwardPending) FastForward(part, record.rotation, at);
  return 1;
}

int HierMPParticleEffectInstance::Render(float, Texture*, HierHierarchyInstance* instance, HierDrawRecord& record) {
  auto* mp = static_cast<HierElementPEffectMP*>(element);
  const HierPolygon* polygon = mp->GetPolygon();
  HierEmitterPartInstance* part = nullptr;
  EffectInstanceBase* effect = nullptr;
  if (!polygon || !Resolve(instance, mp->m_InstanceName, part, effect) || part->m_Alpha == 0.0f) return 1;
  if (polygon->points.size() >= 3) {
    // Filled again for drawing, because another element sharing this effect may have put its own
    // outline there since the update.
    if (auto* provider = dynamic_cast<HierMPParticleInstance*>(effect)) provider->Fill(*mp, polygon->points);
    const float alpha = static_cast<float>(record.color.a()) / 255.0f * part->m_Alpha;
    effect->ApplyPendingTime(record.rotation, {record.x, record.y, 0.0f}, alpha);
  }
  DX8::SetBlendMode(1);
  return 1;
}

}  // namespace Vyr
