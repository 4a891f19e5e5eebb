#pragma once
// A named group of components with an id bit; sub-layers nest.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/anim_obj.h"
#include "engine/core/class_registry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class AnimComponent;
class AnimObj;

class AnimObjLayer : public DynGroupHelper<Object>, public IDuplicatable {
  VYR_DECLARE_CLASS(AnimObjLayer)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : VyrGroup { COMPONENTS = 0, LAYERS = 1 };
  static constexpr uint8_t kVersion = 1;

  explicit AnimObjLayer(std::string name = "unnamed");
  ~AnimObjLayer() override;

  // A layer may not hold itself or an ancestor.
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  int RemoveObject(Object* object, VyrGroup group = VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  bool Serialize(ObjectSerializator* serializator) override;

  void SetEnabledByDefault(bool enabled);
  bool IsEnabledByDefault() const { return enabled_by_default; }
  // Sets this layer's bit and its ancestors' in `mask`; a layer without an id adds nothing.
  void AddLayerBits(LayerMask& mask);
  LayerMask UpdateSubtreeMask();
  void UpdateComponentMasks();
  // Sets the alpha of every colour keyframe of the sprite components directly in this layer.
  void SetSpritesAlpha(uint8_t alpha);

  const std::vector<AnimComponent*>& Components() const { return components_.Members(); }
  const std::vector<AnimObjLayer*>& Layers() const { return layers_.Members(); }
  // The object holding the layer directly, or null.
  AnimObj* GetAnimObj();

  int32_t id = -1;
  LayerMask subtree_mask;

 private:
  friend class AnimObj;
  bool IsNotSelfOrAncestor(Object* object);
  // Each layer once, however many layers share it.
  LayerMask UpdateSubtreeMask(std::set<AnimObjLayer*>& visited);
  void UpdateComponentMasks(std::set<AnimObjLayer*>& visited);

  StdVectorDynGroup<AnimComponent> components_;
  StdVectorDynGroup<AnimObjLayer> layers_;
  bool enabled_by_default = false;
};

}  // namespace Vyr
