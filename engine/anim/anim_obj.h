#pragma once
// Animation objects: small animated pictures (portraits, town characters) made of named animations
// whose components lie on a normalized timeline, and a tree of layers that an instance switches on
// and off; the layer mask and the components' render records.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class AnimEffect;
class AnimObj;
class AnimObjInstance;
class AnimObjLayer;
class Animation;
class RenderComponent;

// A set of layer ids 0..127, one bit each; ids outside that range set and hold no bit.
struct LayerMask {
  static constexpr int32_t kBits = 128;
  uint64_t words[2] = {0, 0};

  static bool InRange(int32_t id) { return id >= 0 && id < kBits; }
  void Set(int32_t id) {
    if (InRange(id)) words[id / 64] |= uint64_t(1) << (id % 64);
  }
  void Reset(int32_t id) {
    if (InRange(id)) words[id / 64] &= ~(uint64_t(1) << (id % 64));
  }
  bool Test(int32_t id) const { return InRange(id) && (words[id / 64] >> (id % 64) & 1) != 0; }
  bool Empty() const { return words[0] == 0 && words[1] == 0; }
  bool Intersects(const LayerMask& o) const { return (words[0] & o.words[0]) != 0 || (words[1] & o.words[1]) != 0; }
  void Clear() { words[0] = words[1] = 0; }
  LayerMask& operator|=(const LayerMask& o) {
    words[0] |= o.words[0];
    words[1] |= o.words[1];
    return *this;
  }
  bool operator==(const LayerMask&) const = default;
  // Ids 0-63, then 64-127.
  bool Serialize(ObjectSerializator* serializator) { return serializator->Serialize64(words, 2); }
};

// The per-instance record of one render component: its fade state and the list link. Components
// with state of their own extend it.
struct RenderComponentInstance {
  virtual ~RenderComponentInstance() = default;
  // 1 fully shown; fading in above 0, fading out from -1 up to 0, and in the second band (the
  // records of an animation being replaced) from -2 up to -1.
  float Strength() const;
  // The time the record's tracks are read at: the replaced animation's for the second band.
  float TimeOf(float time, float previousTime) const { return fade < -1.0f ? previousTime : time; }

  RenderComponent* component = nullptr;  // held
  float fade = 0.0f;
  float fade_speed = 0.0f;
  RenderComponent* replaced_component = nullptr;  // held; the component a merge by name took over
  RenderComponentInstance* next = nullptr;
};

// Record lists, singly linked through `next` and drawn in list order.
namespace AnimRecords {
// Calls each record's UpdateInstance; records whose fade-out ended are unlinked and freed.
RenderComponentInstance* UpdateList(RenderComponentInstance* list, uint16_t direction, float dt, float time,
                                    float previousTime, float weight);
// Frees every record of the list through its component.
void FreeList(RenderComponentInstance* list);
// A record for each applying component, created with the fade and speed, at the head: the list holds
// them in reverse order of `components`.
RenderComponentInstance* BuildList(const std::vector<RenderComponent*>& components, uint16_t direction,
                                   const LayerMask& mask, float fade, float fadeSpeed);
// Carries the old list over to the applying components `v` (listed last component first): a record
// whose component's name is in `v` is replaced by a full-strength record of the new component, the
// others fade out in the second band, and the new components without a match fade in.
RenderComponentInstance* MergeList(RenderComponentInstance* old, uint16_t direction, float fadeSpeed,
                                   const LayerMask& mask, const std::vector<RenderComponent*>& v);
// After a layer change with a fade: walks the list with `components` from the last to the first.
RenderComponentInstance* RefreshList(RenderComponentInstance* list, const std::vector<RenderComponent*>& components,
                                     uint16_t direction, const LayerMask& mask, float fadeTime);
// The components that apply, from the last to the first.
std::vector<RenderComponent*> ApplyingBackToFront(const std::vector<RenderComponent*>& components,
                                                  uint16_t direction, const LayerMask& mask);
}  // namespace AnimRecords

class AnimObj : public DynGroupHelper<Object>, public IDuplicatable {
  VYR_DECLARE_CLASS(AnimObj)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : VyrGroup { ANIMATIONS = 0, EFFECTS = 1, LAYERS = 2, INSTANCES = 3 };
  static constexpr uint8_t kVersion = 2;

  explicit AnimObj(std::string name = "unnamed");
  ~AnimObj() override;

  // New layers get the smallest free id (at most 128 layers); an inserted instance is bound to this
  // object; the first animation becomes the default.
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  bool Serialize(ObjectSerializator* serializator) override;
  // Takes the default animation the file named and recomputes every layer mask from the layers.
  void AfterLoad() override;

  // Only an animation of this object (or none).
  void SetDefaultAnimation(Animation* animation);
  Animation* GetDefaultAnimation() const { return default_animation; }
  // Rebuilds the records of the instances registered in "Instances".
  void RebuildInstances();
  void UpdateDefaultLayerMask();
  // The animation of that exact name, or null.
  Animation* FindAnimation(const std::string& name) const;

  const std::list<Animation*>& Animations() const { return animations_.Members(); }
  const std::list<AnimEffect*>& Effects() const { return effects_.Members(); }
  const std::list<AnimObjLayer*>& Layers() const { return layers_.Members(); }
  const std::list<AnimObjInstance*>& Instances() const { return instances_.Members(); }

  uint16_t directions = 1;
  float angle_offset = 0.0f;
  LayerMask default_layer_mask;

 private:
  StdListDynGroup<Animation> animations_;
  StdListDynGroup<AnimEffect> effects_;
  StdListDynGroup<AnimObjLayer> layers_;
  StdListDynGroup<AnimObjInstance> instances_;
  Animation* default_animation = nullptr;
  Object* loadedDefault_ = nullptr;  // the object the record named, until the tree is complete
};

namespace AnimObjShared {

constexpr uint32_t kHeldSaved = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;

// The object a structural change of `object` rebuilds the instances of: its direct parent object.
AnimObj* ParentAnimObj(Object* object);

}  // namespace AnimObjShared

}  // namespace Vyr
