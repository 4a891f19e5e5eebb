#pragma once
// One named animation: a length in seconds and its event and render components.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/anim_obj.h"
#include "engine/core/class_registry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class AnimObj;
class RenderComponent;
class TimeEventComponent;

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

}  // namespace Vyr
