#include "engine/anim/hier_polygon.h"

#include "engine/anim/hier_body_part.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

namespace {
constexpr uint32_t kOwnedSerialized = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;

}  // namespace

void HierPolygon::RegisterProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<HierPolygon, int32_t>(
      "Set direction", 0, [](HierPolygon& p) { return p.direction; },
      [](HierPolygon& p, const int32_t& v) { p.direction = v; }));
}

VYR_CLASS(HierPolygon, Object, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(HierPolygon)

void HierPolyGroup::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Polygons", 0, HierPolygon::StaticClass()));
}

VYR_CLASS(HierPolyGroup, Object, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(HierPolyGroup)

void HierOutlineBounds(const std::vector<Point2D<float>>& points, Point2D<float>& min, Point2D<float>& max) {
  min = max = {-1.0f, -1.0f};
  for (const Point2D<float>& p : points) {
    if (min.x == -1.0f || p.x < min.x) min.x = p.x;
    if (min.y == -1.0f || p.y < min.y) min.y = p.y;
    if (max.x == -1.0f || p.x > max.x) max.x = p.x;
    if (max.y == -1.0f || p.y > max.y) max.y = p.y;
  }
}

HierPolygon::HierPolygon(std::string name) : DynGroupHelper<Object>(std::move(name)) {}

bool HierPolygon::Serialize(ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  int32_t count = static_cast<int32_t>(points.size());
  if (!s->Serialize32(reinterpret_cast<uint32_t*>(&count), 1)) return false;
  if (s->IsLoading()) {
    // Eight bytes a point: a count the stream cannot hold is refused before anything is sized.
    if (count < 0 || !CountFits(s, static_cast<uint64_t>(count), 8)) return false;
    std::vector<Point2D<float>> loaded(static_cast<size_t>(count));
    for (auto& p : loaded)
      if (!s->Serialize32(reinterpret_cast<uint32_t*>(&p.x), 1) || !s->Serialize32(reinterpret_cast<uint32_t*>(&p.y), 1))
        return false;
    points.swap(loaded);
  } else {
    for (auto& p : points)
      if (!s->Serialize32(reinterpret_cast<uint32_t*>(&p.x), 1) || !s->Serialize32(reinterpret_cast<uint32_t*>(&p.y), 1))
        return false;
  }
  return s->Serialize32(reinterpret_cast<uint32_t*>(&direction), 1);
}

HierPolyGroup::HierPolyGroup(std::string name) : DynGroupHelper<Object>(std::move(name)) {
  SetGroupCount(1);
  polygons_.flags = kOwnedSerialized;
  SetGroup(0, &polygons_);
}

HierPolyGroup::~HierPolyGroup() { RemoveAllGroups(true); }

const std::vector<HierPolygon*>& HierPolyGroup::Polygons() const { return polygons_.Members(); }

void HierPolyGroup::AddPolygon(HierPolygon* polygon) { InsertObject(polygon, 0, 1); }

HierPolygon* HierPolyGroup::FindForDirection(int32_t dir) const {
  const auto& polygons = Polygons();
  for (auto it = polygons.rbegin(); it != polygons.rend(); ++it)
    if ((*it)->direction == dir) return *it;
  return nullptr;
}

void HierPolyGroup::SetParentBodyPart(HierBodyPart* part) { parentBodyPart_ = part; }

HierBodyPart* HierPolyGroup::GetParentBodyPart() const { return parentBodyPart_.GetAs<HierBodyPart>(); }

bool HierPolyGroup::Serialize(ObjectSerializator* s) {
  HandOverMembersBackToFront(*this, s);
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  if (!s->IsLoading()) return s->WriteObjectRef(GetParentBodyPart());
  // The reference is filled in once the tree is read, in AfterLoad.
  parentBodyPart_ = nullptr;
  loadedParent_ = nullptr;
  s->ReadObjectRef(&loadedParent_);
  return true;
}

void HierPolyGroup::AfterLoad() {
  DynGroupHelper<Object>::AfterLoad();
  // A stream may name any object here: only a body part is taken.
  if (loadedParent_) SetParentBodyPart(Cast<HierBodyPart>(loadedParent_));
  loadedParent_ = nullptr;
}

}  // namespace Vyr
