#pragma once
// One piece of debris thrown along an arc from a start point to a landing point on the floor,
// optionally trailed by a particle effect.
#include <string>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"

namespace Vyr {
class Texture;
}

class EmwPartFXObj;

class EmwShrapnelObj : public EmwDungObj, public Vyr::Allocator<EmwShrapnelObj, 32, 4, EmwShrapnelObj> {
  VYR_DECLARE_CLASS(EmwShrapnelObj)
 public:
  static constexpr float kSpeed = 500.0f;
  static constexpr float kSpin = 12.0f;  // radians per second while flying

  EmwShrapnelObj();
  ~EmwShrapnelObj() override;

  // Sets up the flight; without a delay the trail starts at once, in the current scene.
  void Init(float spriteScale, uint32_t spriteId, Vyr::Texture* spriteTexture, int32_t landingDecal,
            const std::string& trailEffect, float delay, float launchHeight, bool effectStep, float startX,
            float startY, float landingX, float landingY);
  // Waits out the delay, flies, lands (laying the decal once) and fades out, then leaves the board.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Both draw the piece, lifted by its arc and by the height that shrinks towards the landing.
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderFront(float dt, EmwDungeonBase* scene) override;
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;
  // The trail, or null once it has gone.
  EmwPartFXObj* GetTrail() const;
  Vyr::Texture* GetTexture() const { return texture_; }
  // Share of the flight done, 0 to 1; a piece without a flight has done all of it.
  float Progress() const;
  // How far above its floor point the sprite is drawn, in screen units.
  float Lift() const { return arc + (1.0f - Progress()) * height; }

  float velocityX = 0, velocityY = 0;
  int32_t decalPreset = 0;
  std::string trailEffect;
  float height = 0;
  uint32_t sprite = 0;
  float arc = 0;
  float flightTime = 0;
  float elapsed = 0;
  float distance = 0;
  float fade = -1.0f;
  float rotation = 0;
  float scale = 1.0f;

 private:
  void CreateTrail(EmwDungeonBase* scene, bool effectStep);
  void Draw(EmwDungeonBase* scene);

  Vyr::Texture* texture_ = nullptr;  // one reference
  // The trail may end before the piece lands: it is held weakly.
  Vyr::WeakRef trail_;
};
