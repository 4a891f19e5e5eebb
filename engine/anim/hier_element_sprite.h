#pragma once
// An element drawn as one sprite of the hierarchy's texture, scaled and placed in its body part.
#include <cstdint>
#include <string>

#include "engine/anim/hier_element.h"
#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class HierElement;
class HierElementInstance;
class ObjectSerializator;

class HierElementSprite : public HierElement {
  VYR_DECLARE_CLASS(HierElementSprite)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit HierElementSprite(std::string name = "unnamed");
  bool Serialize(ObjectSerializator* serializator) override;
  HierElementInstance* CreateInstance() override;
  // Takes the sprite's rectangle from the hierarchy's texture. Refused, with the id and rectangle
  // kept, when the element is in no body part of a hierarchy or the id is not in the texture's table.
  bool SetSpriteID(int32_t id);

  int32_t SpriteID = 0;
  Point2D<float> Scale{1.0f, 1.0f};
  Color color{0xFFFFFFFFu};
  Point2D<int32_t> HotSpotOffset{0, 0};  // not saved
};

}  // namespace Vyr
