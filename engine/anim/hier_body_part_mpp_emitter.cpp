/*
 * Runs an effect along polygons by keeping each element matched to a polygon of one group. Names
 * are matched when an element is inserted and again when a group is set, so either may arrive
 * first. Loading takes two steps: Serialize notes which object the stream refers to, and AfterLoad
 * checks its type and takes the reference.
 */
#include "engine/anim/hier_body_part_mpp_emitter.h"

#include <algorithm>
#include <utility>

#include "engine/anim/hier_element_p_effect_mp.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mp_particle_instance.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/anim/hier_polygon.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/polygon_emitter.h"
#include "engine/render/render_state.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

using namespace HierEmittersShared;

namespace {
// The text after the last "_" of a name, the whole name when it has none.
std::string AfterLastUnderscore(const std::string& name) {
  // "spark_12" gives "12", and a name ending in "_" gives an empty string.
  const size_t at = name.rfind('_');
  return at == std::string::npos ? name : name.substr(at + 1);
}
}  // namespace

VYR_CLASS(HierBodyPartMPPEmitter, HierBodyPart)
VYR_BUILDABLE_FROM_STREAMS(HierBodyPartMPPEmitter)

void HierBodyPartMPPEmitter::RegisterProperties(CppClass* cls) {
  using W = HierBodyPartMPPEmitter;
  AddEmitterProperties<W>(cls, HierElementPEffectMP::StaticClass());
  // Setting the property goes through SetPolyGroup, so it also rebinds the elements.
  cls->AddValueProperty(new GetSetPointerProp<W, HierPolyGroup>(
      "PolygonGropup for emitters", 0, HierPolyGroup::StaticClass(), [](W& w) { return w.GetPolyGroup(); },
      [](W& w, HierPolyGroup* g) { w.SetPolyGroup(g); }));
}

HierBodyPartMPPEmitter::HierBodyPartMPPEmitter(std::string name) : HierEmitterPart(std::move(name)) {
  // The crumble renderer tests this kind to draw the part as an emitter instead of breaking it
  // into pieces.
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
  // The group reference precedes the default instance name; the loading branch below has to read
  // them in this same order.
  if (!s->IsLoading()) return s->WriteObjectRef(m_pPolyGroup) && s->SerializeString(m_DefaultInstanceName);
  // Filled in once the tree is read; AfterLoad takes the part's hold on it.
  if (m_pPolyGroup) m_pPolyGroup->Release();
  m_pPolyGroup = nullptr;
  loadedPolyGroup_ = nullptr;
  // The pointer is filled in after this method returns, so the address must be that of a member
  // and not of a local.
  s->ReadObjectRef(&loadedPolyGroup_);
  return s->SerializeString(m_DefaultInstanceName);
}

void HierBodyPartMPPEmitter::AfterLoad() {
  HierBodyPart::AfterLoad();
  // A stream may name any object here: only a polygon group is taken.
  if (auto* group = Cast<HierPolyGroup>(loadedPolyGroup_)) {
    // Taken before the old group is released, in case both are the same object. No names are
    // matched here, unlike in SetPolyGroup.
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
  // Filled in before CollectInstanceNames runs below.
  if (element->m_InstanceName.empty()) element->m_InstanceName = m_DefaultInstanceName;
  const VyrGroup result = InsertElement(element, group, flags);
  // An element that brings its own polygon keeps it.
  if (m_pPolyGroup && !element->GetPolygon()) {
    const std::string wanted = AfterLastUnderscore(element->GetName());
    element->SetPolygon(Cast<HierPolygon>(m_pPolyGroup->FindObject(wanted.c_str(), HierPolygon::StaticClass())));
  }
  CollectInstanceNames();
  RebuildParentTable();
  return result;
}

void HierBodyPartMPPEmitter::SetPolyGroup(HierPolyGroup* group) {
  // Adding the new reference first keeps the group alive when it is set to itself.
  if (group) group->AddRef();
  if (m_pPolyGroup) m_pPolyGroup->Release();
  m_pPolyGroup = group;
  // With null the group is dropped, but the elements keep the polygons they have.
  if (!group) return;
  const auto& elements = Elements();
  const auto& polygons = group->Polygons();
  for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
    auto* element = Cast<HierElementPEffectMP>(*e);
    if (!element) continue;
    const std::string& name = element->GetName();
    // "arm_07" gives "07". Shorter names are used whole, because size() - 2 would wrap around for
    // them.
    const std::string suffix = name.size() < 2 ? name : name.substr(name.size() - 2);
    for (auto p = polygons.rbegin(); p != polygons.rend(); ++p)
      if ((*p)->GetName() == suffix) {
        // Replaces a polygon the element already had; without a match the old one stays.
        element->SetPolygon(*p);
        break;
      }
  }
}

}  // namespace Vyr
