#pragma once
// The base of the small animation objects attached to a hierarchy instance: each bends the
// instance's draw records while alive and dies by itself or when killed.
#include <cstdint>

#include "engine/anim/hier_element.h"
#include "engine/app/angel_script_addons/angel_script.h"
#include "engine/core/class_registry.h"

namespace Vyr {

class HierHierarchyInstance;
class ObjectSerializator;

class HierMover : public RefObj {
  VYR_DECLARE_CLASS(HierMover)
 public:
  HierMover() = default;
  ~HierMover() override = default;

  // Advances the mover; the base runs the kill step only.
  virtual void Update(float dt);
  // Bends the records of one update or pass. Must not advance the mover: it runs once from the
  // instance's update and again from every render pass.
  virtual void Apply(float dt, HierDrawList& records, HierHierarchyInstance* instance) {}
  virtual bool IsSerializable() { return false; }
  // time <= 0 kills at once; otherwise the weight falls at 1 / time per second.
  virtual void Kill(float time);
  // dead, weight, kill speed and user id; a mover with fields of its own writes them after these.
  virtual bool Serialize(ObjectSerializator* serializator);

  bool IsBeingKilled() const { return kill_speed > -1.0f; }
  float GetKillSpeed() const { return kill_speed; }
  uint8_t GetUserID() const { return user_id; }
  void SetUserID(uint8_t id) { user_id = id; }
  HierMover* GetNext() const { return next; }
  HierMover* GetPrev() const { return prev; }
  // 1 at full weight, falling smoothly to 0 as the weight runs out.
  float EaseFactor() const { return weight * (2.0f - weight); }

  // Registers the mover behaviours and methods on the script type `typeName`, which the caller has
  // registered already. The first failing registration's result, or 0 when all succeed.
  static int RegisterScriptMethods(asIScriptEngine* engine, const char* typeName);

  HierMover* next = nullptr;
  HierMover* prev = nullptr;
  float weight = 1.0f;
  float kill_speed = -1.0f;
  uint8_t user_id = 0;
  uint8_t dead = 0;
  // The mover's identity in this process, written with it so that an owner can find its movers
  // again after a load.
  const uint32_t saved_id = NextSavedId();

 private:
  static uint32_t NextSavedId();
};

}  // namespace Vyr
