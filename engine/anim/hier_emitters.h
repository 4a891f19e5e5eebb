#pragma once
// Body parts that run a particle effect instead of drawing sprites: the point emitter runs it at
// its elements' points, the polygon emitter along its elements' polygons. Every hierarchy instance
// gets its own effect instances, one per effect-instance name, in the emitter's part instance; the
// element instances, shared by all instances of the hierarchy, update and draw them at the element.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_element.h"
#include "engine/core/allocator.h"
#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/particle_effect.h"

namespace Vyr {

class ParticleEffect;

// The state of an emitter part in one hierarchy instance: its effect instances by name.
class HierEmitterPartInstance : public HierIBodyPartInstance {
 public:
  enum State : int32_t { STATE_EMITTING = 3, STATE_STOPPED = 4 };

  ~HierEmitterPartInstance() override = default;
  // 0 restarts every effect with its particles cleared, 1 starts emission, 2 stops it.
  void Control(int32_t command) override;
  int32_t GetState() override { return m_State; }
  // The part-instance record, then the restart flag, the pending fast-forward and the state.
  bool Serialize(ObjectSerializator* serializator) override;
  // The restart when the figure turns, for a part that asks for it; a polygon emitter then
  // fast-forwards its effects at the next update.
  virtual void RestartOnTurn();

  // The effect instance of that name, or null; a lookup never makes an entry.
  EffectInstanceBase* Find(const std::string& name) const;

  std::map<std::string, std::unique_ptr<EffectInstanceBase>> m_Effects;
  bool m_ResetOnTurn = false;
  bool m_FastForwardPending = false;
  int32_t m_State = STATE_EMITTING;
};

class HierBodyPartPointEmitterInstance
    : public HierEmitterPartInstance,
      public Allocator<HierBodyPartPointEmitterInstance, 32, 4, HierBodyPartPointEmitterInstance> {};

class HierBodyPartMPEmitterInstance
    : public HierEmitterPartInstance,
      public Allocator<HierBodyPartMPEmitterInstance, 32, 4, HierBodyPartMPEmitterInstance> {
 public:
  void RestartOnTurn() override;
};

// What both emitter kinds add to a body part. Not registered itself: each kind registers with the
// body part as its base.
class HierEmitterPart : public HierBodyPart {
 public:
  ~HierEmitterPart() override;

  // Takes a reference on the effect, names it in the part and rebuilds the parent's direction table.
  void SetEffect(ParticleEffect* effect);
  ParticleEffect* GetEffect() const { return m_pEffect; }
  void SetResetEffect(bool reset);
  // The names of the elements' effect instances, each once, in ascending byte order.
  const std::set<std::string>& InstanceNames() const { return m_InstanceNames; }

  // Updates a reset effect is fast-forwarded by at most: each runs the whole effect, and a count
  // from a file could hold the frame for hours. The built figures fast-forward none.
  static constexpr int32_t kMaxFastForwardUpdates = 256;

  // m_NumUpdatesToFfwd held to 0..kMaxFastForwardUpdates; a hold is logged once per part.
  int32_t FastForwardUpdates() const;

  std::string m_EffectName;
  bool m_ResetEffect = false;
  int32_t m_NumUpdatesToFfwd = 0;
  float m_UpdateStepWhileFfwd = 0.0f;
  std::string m_DefaultInstanceName;

 protected:
  explicit HierEmitterPart(std::string name) : HierBodyPart(std::move(name)) {}
  mutable bool holdLogged_ = false;
  // Pools the part instance, fetches the effect by name when the part has none yet and gives the
  // instance one effect instance per name, bound to the effect.
  HierIBodyPartInstance* MakeInstance(HierEmitterPartInstance* part);
  virtual EffectInstanceBase* NewEffectInstance() = 0;
  // The effect's name on save, the effect fetched by name on load.
  bool SerializeEffectName(ObjectSerializator* serializator);
  // The element takes the default instance name when it has none; after the insertion the names
  // are collected again and the parent's direction table is rebuilt.
  VyrGroup InsertElement(HierElement* element, VyrGroup group, uint32_t flags);
  void CollectInstanceNames();
  void RebuildParentTable();

  ParticleEffect* m_pEffect = nullptr;  // one reference
  std::set<std::string> m_InstanceNames;
};

// The shared element instance of a point: it runs the part's effect instance of its name.
class HierParticleEffectInstance : public HierElementInstance {
 public:
  explicit HierParticleEffectInstance(HierElement* element);
  int Render(float dt, Texture* texture, HierHierarchyInstance* instance, HierDrawRecord& record) override;
  int Update(float dt, HierHierarchyInstance* instance, HierDrawRecord& record) override;
  // Version 1, then the position and depth.
  bool Serialize(ObjectSerializator* serializator) override;

  float m_X = 0.0f;
  float m_Y = 0.0f;
  float m_Depth = 0.0f;

 protected:
  // The element's emitter part instance in the figure and its effect instance of the element's
  // name; false when the element's part is no emitter or the name has no effect instance.
  bool Resolve(HierHierarchyInstance* instance, const std::string& name, HierEmitterPartInstance*& part,
               EffectInstanceBase*& effect) const;
  // The pending restart's fast-forward: every effect instance of the part, in name order, steps
  // the part's number of steps.
  void FastForward(HierEmitterPartInstance* part, float rotation, Point3D<float> at) const;
};

// The shared element instance of a polygon.
class HierMPParticleEffectInstance : public HierParticleEffectInstance {
 public:
  using HierParticleEffectInstance::HierParticleEffectInstance;
  int Render(float dt, Texture* texture, HierHierarchyInstance* instance, HierDrawRecord& record) override;
  int Update(float dt, HierHierarchyInstance* instance, HierDrawRecord& record) override;
};

namespace HierEmittersShared {

bool Version1(ObjectSerializator* s);
template <class W>
void AddEmitterProperties(CppClass* cls, Class* elementClass) {
  cls->AddValueProperty(new GetSetPointerProp<W, ParticleEffect>(
      "Effect", 0, ParticleEffect::StaticClass(), [](W& w) { return w.GetEffect(); },
      [](W& w, ParticleEffect* e) { w.SetEffect(e); }));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "ResetEffect", 0, [](W& w) { return w.m_ResetEffect; }, [](W& w, const bool& v) { w.SetResetEffect(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, int32_t>(
      "Num updates to ffwd on reset", 0, [](W& w) { return w.m_NumUpdatesToFfwd; },
      [](W& w, const int32_t& v) { w.m_NumUpdatesToFfwd = v; }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Update step while ffwd", 0, [](W& w) { return w.m_UpdateStepWhileFfwd; },
      [](W& w, const float& v) { w.m_UpdateStepWhileFfwd = v; }));
  cls->AddGroupProperty(new GroupProperty("Elements", 0, elementClass));
}

}  // namespace HierEmittersShared

}  // namespace Vyr
