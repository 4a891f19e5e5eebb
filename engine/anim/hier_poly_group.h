#pragma once
// A named group of a hierarchy's outline polygons, one per direction, placed by a body part.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/hier_polygon.h"
#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class HierBodyPart;

class HierPolyGroup : public DynGroupHelper<Object>, public IDuplicatable {
  VYR_DECLARE_CLASS(HierPolyGroup)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit HierPolyGroup(std::string name = "unnamed");
  ~HierPolyGroup() override;
  bool Serialize(ObjectSerializator* serializator) override;
  // Takes the reference on the parent body part that the loaded record named.
  void AfterLoad() override;

  const std::vector<HierPolygon*>& Polygons() const;
  void AddPolygon(HierPolygon* polygon);
  // The polygon of a direction: the last in group order that carries it; null when none does.
  HierPolygon* FindForDirection(int32_t direction) const;
  // The part is held weakly: the hierarchy owns it, and a polygon emitter part that this group
  // follows holds the group, so a hold here would keep both alive for good.
  void SetParentBodyPart(HierBodyPart* part);
  HierBodyPart* GetParentBodyPart() const;

 private:
  StdVectorDynGroup<HierPolygon, 0> polygons_;
  WeakRef parentBodyPart_;
  Object* loadedParent_ = nullptr;  // the object the record named, until the tree is complete
};

}  // namespace Vyr
