#pragma once
// The base of the small animation objects attached to a hierarchy instance: each bends the
// instance's drawing while alive and dies by itself or when killed.
#include <cstdint>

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
  virtual bool IsSerializable() { return false; }
  // time <= 0 kills at once; otherwise the weight falls at 1 / time per second.
  virtual void Kill(float time);
  virtual bool Serialize(ObjectSerializator* serializator);

  bool IsBeingKilled() const { return kill_speed > -1.0f; }
  float GetKillSpeed() const { return kill_speed; }
  uint8_t GetUserID() const { return user_id; }
  void SetUserID(uint8_t id) { user_id = id; }
  HierMover* GetNext() const { return next; }
  HierMover* GetPrev() const { return prev; }

  // Registers the mover behaviours and methods on the script type `typeName`, which the caller has
  // registered already. The result of the last registration.
  static int RegisterScriptMethods(asIScriptEngine* engine, const char* typeName);

  HierMover* next = nullptr;
  HierMover* prev = nullptr;
  float weight = 1.0f;
  float kill_speed = -1.0f;
  uint8_t user_id = 0;
  uint8_t dead = 0;
};

}  // namespace Vyr
