#pragma once
// An invisible rectangle in which nothing may be dropped or placed.
#include "dungeon/scene/dung_obj.h"

class EmwDropColliderObj : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwDropColliderObj)
 public:
  EmwDropColliderObj();

  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;
  // The rectangle centred on the object, borders included.
  virtual void GetRect(float& left, float& top, float& right, float& bottom);

  float width = 100.0f;
  float height = 100.0f;
};
