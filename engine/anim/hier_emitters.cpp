#include "engine/anim/hier_emitters.h"

#include <algorithm>

#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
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

namespace {
bool Version1(ObjectSerializator* s) { return FxRecord::ExactVersion(s, 1); }

template <class W>
void AddEmitterProperties(CppClass* cls, Class* elementClass) {
  cls->AddValueProperty(new GetSetPointerProp<W, ParticleEffect>(
      "Effect", 0, ParticleEffect::StaticClass(), [](W& w) { return w.GetEffect(); },
      [](W& w, ParticleEffect* e) { w.SetEffect(e); }));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "ResetEffect", 0, [](W& w) { return w.m_ResetEffect; }, [](W& w, const bool& v) { w.SetResetEffect(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, int32_t>(
      "Num updates to ffwd on reset", 0, [](W& w) { return w.m_NumUpdatesToFfwd; },
      [](W& w, const int32_t& v) { w.m_NumUpdatesToFfwd = v; }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Update step while ffwd", 0, [](W& w) { return w.m_UpdateStepWhileFfwd; },
      [](W& w, const float& v) { w.m_UpdateStepWhileFfwd = v; }));
  cls->AddGroupProperty(new GroupProperty("Elements", 0, elementClass));
}

}  // namespace

void HierBodyPartPointEmitter::RegisterProperties(CppClass* cls) {
  AddEmitterProperties<HierBodyPartPointEmitter>(cls, HierElementParticleEffect::StaticClass());
}

void HierBodyPartMPPEmitter::RegisterProperties(CppClass* cls) {
  using W = HierBodyPartMPPEmitter;
  AddEmitterProperties<W>(cls, HierElementPEffectMP::StaticClass());
  cls->AddValueProperty(new GetSetPointerProp<W, HierPolyGroup>(
      "PolygonGropup for emitters", 0, HierPolyGroup::StaticClass(), [](W& w) { return w.GetPolyGroup(); },
      [](W& w, HierPolyGroup* g) { w.SetPolyGroup(g); }));
}

void HierElementPEffectMP::RegisterProperties(CppClass* cls) {
  using E = HierElementPEffectMP;
  cls->AddValueProperty(new GetSetPointerProp<E, HierPolygon>(
      "Polygon for emmiter", 0, HierPolygon::StaticClass(), [](E& e) { return e.GetPolygon(); },
      [](E& e, HierPolygon* p) { e.SetPolygon(p); }));
}

namespace {

// The text after the last "_" of a name, the whole name when it has none.
std::string AfterLastUnderscore(const std::string& name) {
  const size_t at = name.rfind('_');
  return at == std::string::npos ? name : name.substr(at + 1);
}
}  // namespace

VYR_CLASS(HierBodyPartPointEmitter, HierBodyPart)
VYR_BUILDABLE_FROM_STREAMS(HierBodyPartPointEmitter)
VYR_CLASS(HierBodyPartMPPEmitter, HierBodyPart)
VYR_BUILDABLE_FROM_STREAMS(HierBodyPartMPPEmitter)
VYR_CLASS(HierElementParticleEffect, HierElement)
VYR_BUILDABLE_FROM_STREAMS(HierElementParticleEffect)
VYR_CLASS(HierElementPEffectMP, HierElement)
VYR_BUILDABLE_FROM_STREAMS(HierElementPEffectMP)
VYR_IMPLEMENT_CLASS(HierMPParticleInstance, "HierMPParticleInstance", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(HierMPParticleInstance, EffectInstanceBase),
                    VYR_BASE(HierMPParticleInstance, IPolyProvider))

// ---- part instances ----

void HierEmitterPartInstance::Control(int32_t command) {
  switch (command) {
    case 0:
      for (auto& entry : m_Effects) entry.second->Reset(true);
      m_State = STATE_EMITTING;
      break;
    case 1:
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
  m_FastForwardPending = true;
}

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
  if (auto* hierarchy = Cast<HierHierarchy>(FindParent(nullptr, HierHierarchy::StaticClass(), false)))
    hierarchy->BuildDirectionTable();
}

void HierEmitterPart::SetEffect(ParticleEffect* effect) {
  if (effect) effect->AddRef();
  if (m_pEffect) m_pEffect->Release();
  m_pEffect = effect;
  m_EffectName = effect ? effect->GetName() : std::string();
  RebuildParentTable();
}

void HierEmitterPart::SetResetEffect(bool reset) {
  m_ResetEffect = reset;
  RebuildParentTable();
}

void HierEmitterPart::CollectInstanceNames() {
  m_InstanceNames.clear();
  for (HierElement* element : Elements()) {
    if (auto* point = Cast<HierElementParticleEffect>(element))
      m_InstanceNames.insert(point->m_InstanceName);
    else if (auto* polygon = Cast<HierElementPEffectMP>(element))
      m_InstanceNames.insert(polygon->m_InstanceName);
  }
}

VyrGroup HierEmitterPart::InsertElement(HierElement* element, VyrGroup group, uint32_t flags) {
  return DynGroupHelper<Object>::InsertObject(element, group, flags);
}

bool HierEmitterPart::SerializeEffectName(ObjectSerializator* s) {
  if (!s->SerializeString(m_EffectName)) return false;
  if (s->IsLoading()) {
    ParticleEffect* effect = m_EffectName.empty() ? nullptr : EffectManager::Get()->GetEffect(m_EffectName, true);
    if (m_pEffect) m_pEffect->Release();
    m_pEffect = effect;
  }
  return true;
}

HierIBodyPartInstance* HierEmitterPart::MakeInstance(HierEmitterPartInstance* part) {
  part->Bind(this);
  part->m_Alpha = 1.0f;
  part->m_Visible = true;
  part->m_FadeSpeed = 0.0f;
  part->m_State = HierEmitterPartInstance::STATE_EMITTING;
  part->m_FastForwardPending = false;
  if (!m_pEffect && !m_EffectName.empty()) m_pEffect = EffectManager::Get()->GetEffect(m_EffectName, true);
  if (m_pEffect)
    for (const std::string& name : m_InstanceNames) {
      std::unique_ptr<EffectInstanceBase> effect(NewEffectInstance());
      effect->SetEffect(m_pEffect);
      part->m_Effects.emplace(name, std::move(effect));
    }
  part->m_ResetOnTurn = m_ResetEffect;
  return part;
}

int32_t HierEmitterPart::FastForwardUpdates() const {
  if (m_NumUpdatesToFfwd <= kMaxFastForwardUpdates) return std::max(m_NumUpdatesToFfwd, 0);
  if (!holdLogged_) {
    holdLogged_ = true;
    Log(LOG_WARNING, "HierEmitterPart::FastForwardUpdates -> %s asks for %d updates, held to %d", GetName().c_str(),
        m_NumUpdatesToFfwd, kMaxFastForwardUpdates);
  }
  return kMaxFastForwardUpdates;
}

HierBodyPartPointEmitter::HierBodyPartPointEmitter(std::string name) : HierEmitterPart(std::move(name)) {
  m_Kind = KIND_POINT_EMITTER;
}

bool HierBodyPartPointEmitter::Serialize(ObjectSerializator* s) {
  if (!HierBodyPart::Serialize(s) || !Version1(s) || !SerializeEffectName(s)) return false;
  return s->SerializeBools(&m_ResetEffect, 1) && s->Serialize32(reinterpret_cast<uint32_t*>(&m_NumUpdatesToFfwd), 1) &&
         s->Serialize32(reinterpret_cast<uint32_t*>(&m_UpdateStepWhileFfwd), 1) &&
         s->SerializeString(m_DefaultInstanceName);
}

HierIBodyPartInstance* HierBodyPartPointEmitter::CreateInstance() {
  return MakeInstance(new HierBodyPartPointEmitterInstance());
}

EffectInstanceBase* HierBodyPartPointEmitter::NewEffectInstance() { return new EffectInstanceBase(); }

VyrGroup HierBodyPartPointEmitter::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object*) {
  auto* element = Cast<HierElementParticleEffect>(object);
  if (!element) return 0;
  if (element->m_InstanceName.empty()) element->m_InstanceName = m_DefaultInstanceName;
  const VyrGroup result = InsertElement(element, group, flags);
  CollectInstanceNames();
  RebuildParentTable();
  return result;
}

HierBodyPartMPPEmitter::HierBodyPartMPPEmitter(std::string name) : HierEmitterPart(std::move(name)) {
  m_Kind = KIND_POLYGON_EMITTER;
}

HierBodyPartMPPEmitter::~HierBodyPartMPPEmitter() {
  if (m_pPolyGroup) m_pPolyGroup->Release();
  m_pPolyGroup = nullptr;
}

bool HierBodyPartMPPEmitter::Serialize(ObjectSerializator* s) {
  if (!HierBodyPart::Serialize(s) || !Version1(s) || !SerializeEffectName(s)) return false;
  if (!s->SerializeBools(&m_ResetEffect, 1) || !s->Serialize32(reinterpret_cast<uint32_t*>(&m_NumUpdatesToFfwd), 1) ||
      !s->Serialize32(reinterpret_cast<uint32_t*>(&m_UpdateStepWhileFfwd), 1))
    return false;
  if (!s->IsLoading()) return s->WriteObjectRef(m_pPolyGroup) && s->SerializeString(m_DefaultInstanceName);
  // Filled in once the tree is read; AfterLoad takes the part's hold on it.
  if (m_pPolyGroup) m_pPolyGroup->Release();
  m_pPolyGroup = nullptr;
  loadedPolyGroup_ = nullptr;
  s->ReadObjectRef(&loadedPolyGroup_);
  return s->SerializeString(m_DefaultInstanceName);
}

void HierBodyPartMPPEmitter::AfterLoad() {
  HierBodyPart::AfterLoad();
  // A stream may name any object here: only a polygon group is taken.
  if (auto* group = Cast<HierPolyGroup>(loadedPolyGroup_)) {
    group->AddRef();
    if (m_pPolyGroup) m_pPolyGroup->Release();
    m_pPolyGroup = group;
  }
  loadedPolyGroup_ = nullptr;
}

HierIBodyPartInstance* HierBodyPartMPPEmitter::CreateInstance() { return MakeInstance(new HierBodyPartMPEmitterInstance()); }

EffectInstanceBase* HierBodyPartMPPEmitter::NewEffectInstance() { return new HierMPParticleInstance(); }

VyrGroup HierBodyPartMPPEmitter::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object*) {
  if (auto* polyGroup = Cast<HierPolyGroup>(object)) {
    SetPolyGroup(polyGroup);
    return 0;
  }
  auto* element = Cast<HierElementPEffectMP>(object);
  if (!element) return 0;
  if (element->m_InstanceName.empty()) element->m_InstanceName = m_DefaultInstanceName;
  const VyrGroup result = InsertElement(element, group, flags);
  if (m_pPolyGroup && !element->GetPolygon()) {
    const std::string wanted = AfterLastUnderscore(element->GetName());
    element->SetPolygon(Cast<HierPolygon>(m_pPolyGroup->FindObject(wanted.c_str(), HierPolygon::StaticClass())));
  }
  CollectInstanceNames();
  RebuildParentTable();
  return result;
}

void HierBodyPartMPPEmitter::SetPolyGroup(HierPolyGroup* group) {
  if (group) group->AddRef();
  if (m_pPolyGroup) m_pPolyGroup->Release();
  m_pPolyGroup = group;
  if (!group) return;
  const auto& elements = Elements();
  const auto& polygons = group->Polygons();
  for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
    auto* element = Cast<HierElementPEffectMP>(*e);
    if (!element) continue;
    const std::string& name = element->GetName();
    const std::string suffix = name.size() < 2 ? name : name.substr(name.size() - 2);
    for (auto p = polygons.rbegin(); p != polygons.rend(); ++p)
      if ((*p)->GetName() == suffix) {
        element->SetPolygon(*p);
        break;
      }
  }
}

// ---- the particle elements ----

HierElementParticleEffect::HierElementParticleEffect(std::string name) : HierElement(std::move(name)) {}

bool HierElementParticleEffect::Serialize(ObjectSerializator* s) {
  return HierElement::Serialize(s) && Version1(s) && s->SerializeString(m_InstanceName);
}

HierElementInstance* HierElementParticleEffect::CreateInstance() { return new HierParticleEffectInstance(this); }

HierElementPEffectMP::HierElementPEffectMP(std::string name) : HierElement(std::move(name)) {}

HierElementPEffectMP::~HierElementPEffectMP() {
  if (m_pPolygon) m_pPolygon->Release();
  m_pPolygon = nullptr;
}

bool HierElementPEffectMP::Serialize(ObjectSerializator* s) {
  if (!HierElement::Serialize(s) || !Version1(s)) return false;
  if (!s->IsLoading()) return s->WriteObjectRef(m_pPolygon) && s->SerializeString(m_InstanceName);
  if (m_pPolygon) m_pPolygon->Release();
  m_pPolygon = nullptr;
  loadedPolygon_ = nullptr;
  s->ReadObjectRef(&loadedPolygon_);
  return s->SerializeString(m_InstanceName);
}

void HierElementPEffectMP::AfterLoad() {
  HierElement::AfterLoad();
  // A stream may name any object here: only a polygon is taken.
  if (auto* polygon = Cast<HierPolygon>(loadedPolygon_)) SetPolygon(polygon);
  loadedPolygon_ = nullptr;
}

HierElementInstance* HierElementPEffectMP::CreateInstance() { return new HierMPParticleEffectInstance(this); }

VyrGroup HierElementPEffectMP::InsertObject(Object* object, VyrGroup, uint32_t, Object*) {
  auto* polygon = Cast<HierPolygon>(object);
  if (!polygon) return VYR_GROUP_NONE;
  SetPolygon(polygon);
  return 0;
}

void HierElementPEffectMP::SetPolygon(HierPolygon* polygon) {
  if (polygon) polygon->AddRef();
  if (m_pPolygon) m_pPolygon->Release();
  m_pPolygon = polygon;
  if (polygon) ComputeDerived();
}

void HierElementPEffectMP::ComputeDerived() {
  static const std::vector<Point2D<float>> none;
  const std::vector<Point2D<float>>& points = m_pPolygon ? m_pPolygon->points : none;
  m_Perimeter = OutlineLength(points, false);
  HierOutlineBounds(points, m_BoundsMin, m_BoundsMax);
}

void HierElementPEffectMP::SetOffset(int32_t x, int32_t y) {
  const float dx = static_cast<float>(x - Offset.x), dy = static_cast<float>(y - Offset.y);
  m_BoundsMax = {m_BoundsMax.x + dx, m_BoundsMax.y + dy};
  m_BoundsMin = {m_BoundsMin.x + dx, m_BoundsMin.y + dy};
  HierElement::SetOffset(x, y);
}

// ---- emission ----

void HierMPParticleInstance::Fill(const HierElementPEffectMP& element, const std::vector<Point2D<float>>& from) {
  boundsMax = element.m_BoundsMax;
  boundsMin = element.m_BoundsMin;
  perimeter = element.m_Perimeter;
  points.assign(from.begin(), from.end());
}

HierParticleEffectInstance::HierParticleEffectInstance(HierElement* element)
    : HierElementInstance(element),
      m_X(element ? static_cast<float>(element->Offset.x) : 0.0f),
      m_Y(element ? static_cast<float>(element->Offset.y) : 0.0f) {}

bool HierParticleEffectInstance::Resolve(HierHierarchyInstance* instance, const std::string& name,
                                         HierEmitterPartInstance*& part, EffectInstanceBase*& effect) const {
  // An element that a file lists under a part of another kind finds no emitter there.
  part = instance ? dynamic_cast<HierEmitterPartInstance*>(instance->PartOf(this)) : nullptr;
  effect = part ? part->Find(name) : nullptr;
  return effect != nullptr;
}

void HierParticleEffectInstance::FastForward(HierEmitterPartInstance* part, float rotation, Point3D<float> at) const {
  part->m_FastForwardPending = false;
  const auto* def = dynamic_cast<const HierEmitterPart*>(part->m_pBodyPart);
  if (!def) return;
  for (int32_t n = def->FastForwardUpdates(); n > 0; --n)
    for (auto& entry : part->m_Effects) entry.second->Update(def->m_UpdateStepWhileFfwd, rotation, at, part->m_Alpha);
}

int HierParticleEffectInstance::Update(float dt, HierHierarchyInstance* instance, HierDrawRecord& record) {
  HierEmitterPartInstance* part = nullptr;
  EffectInstanceBase* effect = nullptr;
  if (!Resolve(instance, static_cast<HierElementParticleEffect*>(element)->m_InstanceName, part, effect)) return 1;
  const Point3D<float> at{m_X + record.x, m_Y + record.y, m_Depth};
  effect->Update(dt, record.rotation, at, part->m_Alpha);
  if (part->m_FastForwardPending) FastForward(part, record.rotation, at);
  return 1;
}

int HierParticleEffectInstance::Render(float, Texture*, HierHierarchyInstance* instance, HierDrawRecord& record) {
  HierEmitterPartInstance* part = nullptr;
  EffectInstanceBase* effect = nullptr;
  if (!Resolve(instance, static_cast<HierElementParticleEffect*>(element)->m_InstanceName, part, effect) ||
      part->m_Alpha == 0.0f)
    return 1;
  const float alpha = static_cast<float>(record.color.a()) / 255.0f * part->m_Alpha;
  effect->ApplyPendingTime(record.rotation, {m_X + record.x, m_Y + record.y, m_Depth}, alpha);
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
  if (!polygon) return 1;
  HierEmitterPartInstance* part = nullptr;
  EffectInstanceBase* effect = nullptr;
  Resolve(instance, mp->m_InstanceName, part, effect);
  if (!part) return 1;
  const Point3D<float> at{m_X + record.x, m_Y + record.y, m_Depth};
  if (effect && polygon->points.size() >= 3) {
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
    if (auto* provider = dynamic_cast<HierMPParticleInstance*>(effect)) provider->Fill(*mp, polygon->points);
    const float alpha = static_cast<float>(record.color.a()) / 255.0f * part->m_Alpha;
    effect->ApplyPendingTime(record.rotation, {record.x, record.y, 0.0f}, alpha);
  }
  DX8::SetBlendMode(1);
  return 1;
}

}  // namespace Vyr
