#pragma once
// Animation objects: small animated pictures (portraits, town characters) made of named animations
// whose components lie on a normalized timeline, and a tree of layers that an instance switches on
// and off. Loaded once per file name through the animation-object manager.
#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class AnimComponent;
class AnimObj;
class AnimObjInstance;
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

// The component base: the directions and layers it applies to.
class AnimComponent : public Object, public IDuplicatable {
  VYR_DECLARE_CLASS(AnimComponent)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  explicit AnimComponent(std::string name) : Object(std::move(name)) {}

  // Keeps every keyframe and event at its time in seconds when the animation's length changes.
  // Each component is rescaled once per change, whatever holds it.
  virtual void RescaleTime(float newLength, float oldLength, std::set<AnimComponent*>& visited) = 0;
  bool Serialize(ObjectSerializator* serializator) override;

  // The bits of every layer holding the component and of their ancestors.
  void UpdateLayerMask();
  // The animation holding the component, directly or through the render components holding it.
  Animation* FindAnimation();
  // Applies to direction d (within "Start Dir".."Last Dir") under an instance's enabled layers.
  bool AppliesTo(uint16_t direction, const LayerMask& mask) const {
    return start_dir <= direction && direction <= last_dir && (layer_mask.Empty() || layer_mask.Intersects(mask));
  }

  LayerMask layer_mask;
  uint16_t start_dir = 0;
  uint16_t last_dir = 0;
};

// A component that fires once when the playing time passes its event time.
class TimeEventComponent : public AnimComponent {
  VYR_DECLARE_CLASS(TimeEventComponent)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit TimeEventComponent(std::string name) : AnimComponent(std::move(name)) {}

  void RescaleTime(float newLength, float oldLength, std::set<AnimComponent*>& visited) override;
  virtual void Fire() = 0;
  bool Serialize(ObjectSerializator* serializator) override;

  float event_time = 0.5f;
};

// A component drawn every frame through one record per instance.
class RenderComponent : public AnimComponent {
  VYR_DECLARE_CLASS(RenderComponent)
 public:
  static constexpr uint8_t kVersion = 2;
  explicit RenderComponent(std::string name) : AnimComponent(std::move(name)) {}

  // `context` is the owner's render value, handed on unchanged.
  virtual void Render(VyrTime context, uint16_t direction, float time, float previousTime, float weight,
                      RenderComponentInstance* record, Color color) = 0;
  // Advances the record's fade; true once its fade-out has finished (the caller frees it).
  virtual bool UpdateInstance(RenderComponentInstance* record, float dt, uint16_t direction, float time,
                              float previousTime, float weight);
  virtual RenderComponentInstance* CreateInstance(uint16_t direction, const LayerMask& mask,
                                                  RenderComponentInstance* next, float fade, float fadeSpeed,
                                                  RenderComponentInstance* replaced);
  virtual void FreeInstance(RenderComponentInstance* record);
  // After a layer change: a record that applies again fades back in from where it is, one that no
  // longer applies (or any, when forced) starts fading out.
  virtual void RefreshInstance(RenderComponentInstance* record, uint16_t direction, const LayerMask& mask,
                               float fadeSpeed, bool force);
  virtual void FadeOutInstance(RenderComponentInstance* record, float fadeSpeed, bool secondBand);
  virtual void ResetKeys() = 0;
  virtual void CopyKeys(float from, float to, float start) = 0;
  bool Serialize(ObjectSerializator* serializator) override;

 protected:
  // Fills the base fields of a new record, with a reference on this component.
  void InitRecord(RenderComponentInstance* record, RenderComponentInstance* next, float fade, float fadeSpeed);
  // The base fade step of UpdateInstance.
  static bool StepFade(RenderComponentInstance* record, float dt);
  // The base part of FadeOutInstance and of a forced RefreshInstance.
  static void StartFadeOut(RenderComponentInstance* record, float fadeSpeed, float band);
  // Releases the base fields' references; the record is not freed.
  static void ReleaseRecord(RenderComponentInstance* record);
};

// Kept and saved with the object; nothing reads it.
class AnimEffect : public Object, public IDuplicatable {
  VYR_DECLARE_CLASS(AnimEffect)
 public:
  explicit AnimEffect(std::string name) : Object(std::move(name)) {}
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

// One named animation: a length in seconds and its event and render components.
class Animation : public DynGroupHelper<Object>, public IDuplicatable {
  VYR_DECLARE_CLASS(Animation)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : VyrGroup { EVENT_COMPONENTS = 0, RENDER_COMPONENTS = 1 };
  static constexpr uint8_t kVersion = 1;

  explicit Animation(std::string name = "unnamed");
  ~Animation() override;

  // A component of another animation is refused; render components always go to their group.
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  int RemoveObject(Object* object, VyrGroup group = VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  bool Serialize(ObjectSerializator* serializator) override;

  // Lengthens (d > 0) or shortens the animation by d seconds, keeping every keyframe and event at
  // its time in seconds; a result not above 0 changes nothing.
  void ExpandTrimLength(float d);

  RenderComponentInstance* BuildInstances(uint16_t direction, const LayerMask& mask);
  RenderComponentInstance* CrossFadeInstances(RenderComponentInstance* old, uint16_t direction, const LayerMask& mask,
                                              float fadeSpeed, bool merge);
  RenderComponentInstance* MergeInstances(RenderComponentInstance* old, uint16_t direction, float fadeSpeed,
                                          const LayerMask& mask, const std::vector<RenderComponent*>& v) {
    return AnimRecords::MergeList(old, direction, fadeSpeed, mask, v);
  }
  RenderComponentInstance* RefreshInstances(RenderComponentInstance* list, uint16_t direction, const LayerMask& mask,
                                            float fadeTime) {
    return AnimRecords::RefreshList(list, RenderComponents(), direction, mask, fadeTime);
  }

  const std::vector<TimeEventComponent*>& EventComponents() const { return events_.Members(); }
  const std::vector<RenderComponent*>& RenderComponents() const { return renders_.Members(); }
  // The object holding the animation directly, or null.
  AnimObj* GetAnimObj();

  float length = 1.0f;

 private:
  StdVectorDynGroup<TimeEventComponent> events_;
  StdVectorDynGroup<RenderComponent> renders_;
};

// A named group of components with an id bit; sub-layers nest.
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

}  // namespace Vyr
