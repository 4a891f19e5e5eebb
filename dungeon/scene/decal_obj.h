#pragma once
// A sprite of the scene's sprite texture laid on the floor for a while: blood, craters, ice, mud.
#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"

class EmwDecalObj : public EmwDungObj, public Vyr::Allocator<EmwDecalObj, 32, 4, EmwDecalObj> {
  VYR_DECLARE_CLASS(EmwDecalObj)
 public:
  static constexpr uint8_t kStyleCount = 4;

  EmwDecalObj();

  // The age starts at minus the delay: nothing shows before it reaches 0.
  void Init(float posX, float posY, uint32_t sprite, float scale, float rotation, float lifetime, uint8_t style,
            bool quickFade, float startDelay);
  // Ages the decal and removes it at the end of its life.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Both draw the decal, so the flags choose its pass.
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderFloor(float dt, EmwDungeonBase* scene) override;
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  // The look of the decal at its age: scales, colour, the dissolve threshold (-1: none) and the
  // flash colour (0: none); false when nothing is drawn.
  struct Look {
    float scaleX, scaleY;
    uint32_t colour;
    int dissolve;
    uint32_t flash;
  };
  bool GetLook(Look& look) const;

  uint32_t sprite = 0;
  float scale = 1.0f;
  float rotation = 0;
  float lifetime = 0;  // negative: never removed, drawn at full strength
  float age = 0;
  uint8_t style = 0;   // appear and disappear animation, 0..3; any other draws nothing
  bool quickFade = false;
  bool paused = false;

 private:
  void Draw(EmwDungeonBase* scene);
};
