#pragma once
// An invisible rectangle in which nothing may be dropped or placed.
#include "dungeon/scene/dung_obj.h"

class EmwDropColliderObj : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwDropColliderObj)
 public:
  static constexpr uint32_t kFlags = FLAG_SAVED | FLAG_PROP | FLAG_NO_MISSILES;

  EmwDropColliderObj();
  // The rectangle of a collider of that size centred on a point, borders included.
  static bool Covers(float x, float y, float width, float height, float px, float py);

  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;
  // The rectangle centred on the object, borders included.
  virtual void GetRect(float& left, float& top, float& right, float& bottom);

  float width = 100.0f;
  float height = 100.0f;
};
