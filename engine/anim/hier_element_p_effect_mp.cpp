/*
 * Ties a polygon to an emitter element and caches the perimeter and bounds of its outline.
 * SetPolygon is where a new polygon is referenced and the cache recomputed; loading only remembers
 * the object named in the stream and passes it to SetPolygon once the tree is complete. The
 * instance created here later hands the outline to the effect with the saved name.
 */
#include "engine/anim/hier_element_p_effect_mp.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/anim/hier_emitters.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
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

VYR_CLASS(HierElementPEffectMP, HierElement)
VYR_BUILDABLE_FROM_STREAMS(HierElementPEffectMP)

void HierElementPEffectMP::RegisterProperties(CppClass* cls) {
  using E = HierElementPEffectMP;
  cls->AddValueProperty(new GetSetPointerProp<E, HierPolygon>(
      "Polygon for emmiter", 0, HierPolygon::StaticClass(), [](E& e) { return e.GetPolygon(); },
      [](E& e, HierPolygon* p) { e.SetPolygon(p); }));
}

HierElementPEffectMP::HierElementPEffectMP(std::string name) : HierElement(std::move(name)) {}

HierElementPEffectMP::~HierElementPEffectMP() {
  if (m_pPolygon) m_pPolygon->Release();
  m_pPolygon = nullptr;
}

bool HierElementPEffectMP::Serialize(ObjectSerializator* s) {
  if (!HierElement::Serialize(s) || !Version1(s)) return false;
  if (!s->IsLoading()) return s->WriteObjectRef(m_pPolygon) && s->SerializeString(m_InstanceName);
  // Dropped before reading, so a reloaded element does not keep its former polygon when the stream
  // supplies none.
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
  // This pointer was never counted; the element's reference is the one SetPolygon took.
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
  // The new reference is taken before the old one is released, so setting the current polygon
  // again cannot destroy it in between.
  if (polygon) polygon->AddRef();
  if (m_pPolygon) m_pPolygon->Release();
  m_pPolygon = polygon;
  // Clearing the polygon leaves the last perimeter and bounds in place.
  if (polygon) ComputeDerived();
}

void HierElementPEffectMP::ComputeDerived() {
  static const std::vector<Point2D<float>> none;
  const std::vector<Point2D<float>>& points = m_pPolygon ? m_pPolygon->points : none;
  m_Perimeter = OutlineLength(points, false);
  HierOutlineBounds(points, m_BoundsMin, m_BoundsMax);
}

void HierElementPEffectMP::SetOffset(int32_t x, int32_t y) {
  // The change must be measured before the base call overwrites Offset. Moving x from 10 to 14
  // turns bounds of 0 to 50 into 4 to 54.
  const float dx = static_cast<float>(x - Offset.x), dy = static_cast<float>(y - Offset.y);
  m_BoundsMax = {m_BoundsMax.x + dx, m_BoundsMax.y + dy};
  m_BoundsMin = {m_BoundsMin.x + dx, m_BoundsMin.y + dy};
  HierElement::SetOffset(x, y);
}

}  // namespace Vyr
