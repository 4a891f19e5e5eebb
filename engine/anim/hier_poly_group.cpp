/*
 * Holds the outline polygons of a hierarchy in a single member group and finds the one for a
 * direction. The constructor attaches that group as slot 0, which AddPolygon inserts into. The
 * link to the parent body part loads in two steps: Serialize notes the object named by the stream,
 * and AfterLoad turns it into the weak reference.
 */
#include "engine/anim/hier_poly_group.h"

#include <utility>

#include "engine/anim/hier_body_part.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

namespace {
constexpr uint32_t kOwnedSerialized = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
}  // namespace

VYR_CLASS(HierPolyGroup, Object, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(HierPolyGroup)

void HierPolyGroup::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Polygons", 0, HierPolygon::StaticClass()));
}

HierPolyGroup::HierPolyGroup(std::string name) : DynGroupHelper<Object>(std::move(name)) {
  SetGroupCount(1);
  polygons_.flags = kOwnedSerialized;
  SetGroup(0, &polygons_);
}

// The group is a member of this class, so it must be emptied here, before it is destroyed ahead of
// the base.
HierPolyGroup::~HierPolyGroup() { RemoveAllGroups(true); }

const std::vector<HierPolygon*>& HierPolyGroup::Polygons() const { return polygons_.Members(); }

void HierPolyGroup::AddPolygon(HierPolygon* polygon) { InsertObject(polygon, 0, 1); }

HierPolygon* HierPolyGroup::FindForDirection(int32_t dir) const {
  const auto& polygons = Polygons();
  // Walks from the back so that a later polygon wins: with directions 2, 4, 2 a search for 2
  // returns the third.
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
  // The reader keeps this address to fill in later, so the target is a member and not a local.
  s->ReadObjectRef(&loadedParent_);
  return true;
}

void HierPolyGroup::AfterLoad() {
  DynGroupHelper<Object>::AfterLoad();
  // A stream may name any object here: only a body part is taken.
  if (loadedParent_) SetParentBodyPart(Cast<HierBodyPart>(loadedParent_));
  // Cleared because this is a plain pointer that holds nothing alive.
  loadedParent_ = nullptr;
}

}  // namespace Vyr
