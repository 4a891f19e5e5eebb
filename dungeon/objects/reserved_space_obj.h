#pragma once
// An invisible blocking object that keeps a circle of floor taken while placement code or a moving
// monster needs it.
#include <string>

#include "dungeon/scene/dung_obj.h"

class EmwReservedSpaceObj : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwReservedSpaceObj)
 public:
  EmwReservedSpaceObj() = default;

  // Sets the reservation up; the creator inserts it without the placement tests.
  void Init(float circleRadius, uint8_t reservationFlag, const std::string& label, float lifetime, float posX,
            float posY);
  // Runs out with its lifetime, and goes as soon as it has no living owner.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  bool GetDeltoid(EmwDeltoidShape& shape) override;
  // After the base record: the flag, the lifetime and the name.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  Vyr::WeakRef owner;
  std::string name;
  float life = 0;  // positive: seconds left
  uint8_t flag = 0;
  // Centred on the object when `enabled` is set.
  EmwDeltoidShape footprint;
};
