#pragma once
// A light-emitting prop on the board: drawn as the plain prop, its flames and glows in front, with a
// game tag and a lit flag that switches its emitters.
#include <cstdint>

#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/scene/dung_obj.h"

class EmwLightPropObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwLightPropObj)
 public:
  static constexpr uint8_t kGameTag = 255;
  EmwLightPropObj() = default;
  // Shadows then body, as the plain prop; its flames and glows (pass 2) draw in front.
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderFront(float dt, EmwDungeonBase* scene) override;
  // The visual record, then the tag and the lit flag; a loaded prop's emitters follow the flag.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  uint8_t tag = 0;
  bool lit = true;
};
