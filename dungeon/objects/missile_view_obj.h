#pragma once
// A flying missile as the board shows it: arrows, bolts, a thrown axe, daggers, bullets, webs and
// quarrels. Its owner places and moves it; the view draws the missile's sprites, carries a light,
// attaches a following particle trail, plays the launch sound and spawns the impact effect. One
// integer, the kind (0 to 28), selects the look.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"

class EmwPartFXObj;

struct EmwMissileViewInit {
  float x = 0, y = 0;
  float dirX = 1, dirY = 0;
  float opacity = 1.0f;
  int32_t kind = 0;
  int32_t variant = 0;
  uint32_t missileFlags = 0;
  uint8_t layer = 0;
};

class EmwMissileViewObj : public EmwDungObj, public Vyr::Allocator<EmwMissileViewObj, 32, 4, EmwMissileViewObj> {
  VYR_DECLARE_CLASS(EmwMissileViewObj)
 public:
  static constexpr int32_t kLastKind = 28;
  enum MissileFlags : uint32_t { MF_ORANGE_RING = 0x1, MF_MAGENTA_RING = 0x2, MF_INTUITION_TRAIL = 0x4 };
  static constexpr const char* kIntuitionTrail = "effects\\arrow_intuition.vyr";
  static constexpr const char* kEvaporateEffect = "effects\\missile_evaporate.vyr";
  static constexpr const char* kAxeWallHitEffect = "effects\\arrow_axe_wall_hit.vyr";

  EmwMissileViewObj();
  EmwMissileViewObj(EmwDungeonBase* dungeon, const EmwMissileViewInit& init);
  ~EmwMissileViewObj() override;

  bool UpdateObj(float dt, EmwDungeonBase* dungeon) override;
  // A real move turns the missile along it; setting the same point keeps the direction.
  void SetPos(float px, float py) override;
  void OffsetPos(float dx, float dy) override;
  void Render(float dt, EmwDungeonBase* dungeon) override { Draw(dungeon); }
  void RenderFront(float dt, EmwDungeonBase* dungeon) override { Draw(dungeon); }
  void RenderTop(float dt, EmwDungeonBase* dungeon) override { DrawTop(dungeon); }
  void RenderFloor(float dt, EmwDungeonBase* dungeon) override { DrawFloor(dungeon); }
  // After the base record: kind, variant, flags, direction, opacity, lift and the ready byte; a
  // kind outside the table fails the read. The age starts again at 0.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* dungeon) override;

  void PlayShootSound(EmwDungeonBase* dungeon);
  void PlayTargetHitSound(EmwDungeonBase* dungeon);
  EmwPartFXObj* SpawnHitEffect(EmwDungeonBase* dungeon);
  // Ends the flight: evaporates, or leaves the kind's impact, and leaves the board.
  void Finish(EmwDungeonBase* dungeon, bool evaporate);

  // The flight height above the ground point.
  float Height() const { return (layer == 2 ? 22.0f : 6.0f) * lift + 48.0f; }
  // The sprite angle along the direction.
  float Angle() const;

  int32_t kind = 0;
  int32_t variant = 0;
  uint32_t missileFlags = 0;
  float dirX = 1.0f, dirY = 0.0f;
  float opacity = 1.0f;
  float lift = 1.0f;
  float age = 0.0f;
  uint8_t ready = 0;

 private:
  // Light, pass flags and trail of the kind.
  void Setup(EmwDungeonBase* dungeon, int32_t kind, int32_t variant);
  void AttachTrail(EmwDungeonBase* dungeon, const char* effect);
  void TurnAlong(float dx, float dy);
  void Draw(EmwDungeonBase* dungeon);
  void DrawTop(EmwDungeonBase* dungeon);
  void DrawFloor(EmwDungeonBase* dungeon);
};
