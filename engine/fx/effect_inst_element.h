#pragma once
// An element that plays a whole other effect inside this one, within a window of the parent's
// effect time, faded, offset, turned, sped up or slowed and moved by movers. Each instance of the
// parent owns its own running copy of the nested effect.
#include <cstdint>
#include <list>
#include <string>

#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"

namespace Vyr {

class EmitterMover;

class EffectInstElement : public DynGroupHelper<EffectElement> {
  VYR_DECLARE_CLASS(EffectInstElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;

  explicit EffectInstElement(std::string name = "unnamed");
  ~EffectInstElement() override;

  using DynGroupHelper<EffectElement>::Update;
  int Update(float dt, Point3D<float> origin, float angle, float power, bool draw, void* state,
             EffectInstanceBase* instance) override;
  void* CreateState() override;
  void CopyState(void* from, void* to) override;
  void DestroyState(void* state) override;
  int GetDrawnArea(void*, EffectInstanceBase*) override { return 0; }
  bool Serialize(ObjectSerializator* serializator) override;

  // The nested effect, with a reference; existing states keep the effect they were made with.
  void SetEffect(ParticleEffect* effect);
  ParticleEffect* GetEffect() const { return effect_; }
  const std::list<EmitterMover*>& Movers() const { return movers_.Members(); }

  Point2D<float> window{0, 1.0f};
  Point2D<float> fade{0, 0};
  Point2D<float> reserved{1.0f, 1.0f};
  Point3D<float> position{0, 0, 0};
  float speed = 1.0f;
  float angle = 0;  // radians
  float power = 1.0f;
  bool enableRender = true;
  bool localSpace = false;

 private:
  ParticleEffect* effect_ = nullptr;  // one reference
  StdListDynGroup<EmitterMover> movers_;
};

}  // namespace Vyr
