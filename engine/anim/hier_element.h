#pragma once
// Elements (the drawable pieces of a body part), the element instances a hierarchy draws through
// and the draw record an instance builds for each of them every pass.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class HierElement;
class HierElementInstance;
class HierHierarchyInstance;
class ObjectSerializator;
class Texture;

// One element to draw this pass.
struct HierDrawRecord {
  float x = 0.0f;
  float y = 0.0f;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  float rotation = 0.0f;
  Color color{0xFFFFFFFFu};
  Color flash_color{0u};
  HierElementInstance* element = nullptr;
};
using HierDrawList = std::vector<HierDrawRecord>;

class HierElement : public Object, public IDuplicatable {
  VYR_DECLARE_CLASS(HierElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit HierElement(std::string name);

  bool Serialize(ObjectSerializator* serializator) override;
  virtual void SetOffset(int32_t x, int32_t y) { Offset = {x, y}; }
  // The shared instance a hierarchy draws this element through; the caller owns it.
  virtual HierElementInstance* CreateInstance() = 0;

  int16_t Depth = 0;
  int8_t bodyPartIndex = 0;  // in the hierarchy's body parts; set when its direction table is built
  Point2D<int32_t> Offset{0, 0};
  int32_t m_SpriteRect[4] = {0, 0, 0, 0};  // left, top, right, bottom
};

// What a hierarchy creates for each element listed in a direction, shared by all its instances.
class HierElementInstance {
 public:
  explicit HierElementInstance(HierElement* element)
      : element(element), bodyPartIndex(element ? element->bodyPartIndex : 0) {}
  virtual ~HierElementInstance() = default;
  virtual int Render(float dt, Texture* texture, HierHierarchyInstance* instance, HierDrawRecord& record) { return 1; }
  virtual int Update(float dt, HierHierarchyInstance* instance, HierDrawRecord& record) { return 1; }
  // A version byte.
  virtual bool Serialize(ObjectSerializator* serializator);
  virtual int32_t GetSpriteId() const { return -1; }

  HierElement* element;
  int8_t bodyPartIndex;
};

class HierSpriteInstance : public HierElementInstance {
 public:
  using HierElementInstance::HierElementInstance;
  int Render(float dt, Texture* texture, HierHierarchyInstance* instance, HierDrawRecord& record) override;
  int32_t GetSpriteId() const override;
};

class HierRefPointInstance : public HierElementInstance {
 public:
  using HierElementInstance::HierElementInstance;
};

namespace HierElementShared {

bool Version1(ObjectSerializator* s);

}  // namespace HierElementShared

}  // namespace Vyr
