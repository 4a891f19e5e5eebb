#pragma once
// An arrow or spear coming down from above: it travels over the floor for its flight time, sticks
// into the ground with an impact effect and a sound, then fades and shrinks away. It is drawn as
// hand-built quads of the scene's sprite texture: foreshortened like a shaft standing at an angle and
// turned in the ground plane to face its direction of travel.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"

class EmwPartFXObj;

namespace Vyr {
class Texture;
}

class VerticalArrowObj : public EmwDungObj {
  VYR_DECLARE_CLASS(VerticalArrowObj)
 public:
  enum Look : int32_t { LOOK_PLAIN = 0, LOOK_FIRE = 1, LOOK_ICE = 2, LOOK_POISON = 3, LOOK_EPIC = 4 };
  static constexpr int32_t kLookCount = 5;
  // The landed sprites follow the flying ones at this distance in the sprite table.
  static constexpr uint32_t kLandedOffset = 0x123;
  static constexpr uint32_t kTrailSprite = 195;
  static constexpr uint32_t kGlowSprite = 0xF9;
  static constexpr const char* kLandSound = "sound_emw\\missile_arrow_wall.ogg";

  VerticalArrowObj();
  ~VerticalArrowObj() override;

  // Flies for the flight duration, lands, fades over two seconds and leaves the board.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderFront(float dt, EmwDungeonBase* scene) override;
  // An arrow that another part gives the top pass: its plain shaft, added, while it flies.
  void RenderTop(float dt, EmwDungeonBase* scene) override;
  // Reads the tilt back from the velocity after a load.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  // Moves the arrow into the main pass and stops its trail. A silent landing only leaves it to be
  // removed at the next update; otherwise the look's floor-hit effect and the landing sound play.
  void Land(EmwDungeonBase* scene, bool silent);
  // The ground-plane turn of the velocity; two bands of it snap to their lower edge.
  void ComputeTilt();
  // The effect that trails the arrow; it stops emitting once the arrow is down.
  void SetTrail(EmwPartFXObj* effect);
  EmwPartFXObj* GetTrail() const;

  int32_t look = LOOK_PLAIN;
  Vyr::Point2D<float> velocity{0.0f, 1.0f};  // ground units per second
  float flightDuration = 0.0f;
  float flightTime = 0.0f;  // 0 -> flight duration
  float reserved = 0.0f;
  float roll = -1.0f;  // radians
  float fade = -1.0f;  // -1 while flying; 0 -> 1 after landing
  float tilt = 0.0f;   // radians

 private:
  void Draw(EmwDungeonBase* scene);
  void DrawSpear(EmwDungeonBase* scene, uint32_t spriteA, uint32_t spriteB);
  void StopTrail();

  Vyr::Texture* guiTexture_ = nullptr;  // one reference
  Vyr::WeakRef trail_;
};
