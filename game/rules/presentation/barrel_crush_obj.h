#pragma once
// A crushed barrel on the floor: a dust flash that fades as the object appears, an optional
// particle effect, and, for one read from a saved dungeon, the barrel lying still for good. A fresh
// one leaves the board once its effect has finished (at once without one).
#include <memory>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"
#include "engine/fx/effect_instance_base.h"

class DskBarrelCrushObj : public EmwDungObj, public Vyr::Allocator<DskBarrelCrushObj, 32, 4, DskBarrelCrushObj> {
  VYR_DECLARE_CLASS(DskBarrelCrushObj)
 public:
  static constexpr uint32_t kBarrelSprite = 218;
  static constexpr uint32_t kDustSprite = 219;
  static constexpr float kHop = 25.0f;

  DskBarrelCrushObj();
  ~DskBarrelCrushObj() override;

  // Binds a new instance of the named effect; an unknown effect leaves none.
  void SetEffect(const char* name);
  Vyr::EffectInstanceBase* GetEffectInstance() const { return effect_.get(); }

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The dust flash while fading in, and the barrel itself when loaded.
  void RenderBack(float dt, EmwDungeonBase* scene) override;
  // The effect.
  void Render(float dt, EmwDungeonBase* scene) override;
  // The base fields; a read barrel is loaded and fully faded in.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  float fade = 0.0f;
  float effectSpeed = 1.0f;
  bool loaded = false;

 private:
  std::unique_ptr<Vyr::EffectInstanceBase> effect_;
};
