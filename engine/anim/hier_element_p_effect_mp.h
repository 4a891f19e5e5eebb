#pragma once
// A polygon of a polygon emitter, with the bounds and perimeter taken from its points.
#include <cstdint>
#include <string>

#include "engine/anim/hier_element.h"

namespace Vyr {

class HierPolygon;

class HierElementPEffectMP : public HierElement {
  VYR_DECLARE_CLASS(HierElementPEffectMP)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit HierElementPEffectMP(std::string name = "unnamed");
  ~HierElementPEffectMP() override;
  bool Serialize(ObjectSerializator* serializator) override;
  void AfterLoad() override;
  HierElementInstance* CreateInstance() override;
  // A polygon becomes the element's polygon (0); anything else is refused (VYR_GROUP_NONE).
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  // Moves the bounds by the change of the offset.
  void SetOffset(int32_t x, int32_t y) override;

  // Takes a reference on the polygon; a polygon recomputes the derived values.
  void SetPolygon(HierPolygon* polygon);
  HierPolygon* GetPolygon() const { return m_pPolygon; }
  // Perimeter (closing edge included) and bounds from the polygon's points.
  void ComputeDerived();

  std::string m_InstanceName;
  Point2D<float> m_BoundsMax{-1.0f, -1.0f};
  Point2D<float> m_BoundsMin{-1.0f, -1.0f};
  float m_Perimeter = 0.0f;

 private:
  HierPolygon* m_pPolygon = nullptr;  // one reference
  Object* loadedPolygon_ = nullptr;   // the object the record named, until the tree is complete
};

}  // namespace Vyr
