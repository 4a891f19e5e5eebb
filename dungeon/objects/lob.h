#pragma once
// A thrown object: it runs along a straight ground track while rising and falling on a sine arc,
// lands with the decals, effects, sounds, shrapnel and shake of its kind, and fades away. Kinds 1
// to 16 choose the sprites, the arc, the landing and the fade; any other kind draws nothing and
// lands without effects.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/render/texture.h"

class EmwPartFXObj;

class EmwLob : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwLob)
 public:
  static constexpr uint32_t kFirstKind = 1, kLastKind = 16;
  static constexpr const char* kShadowTexture = "textures\\gui_emw.tex";
  static constexpr uint32_t kShadowSprite = 543;

  EmwLob();
  ~EmwLob() override;

  // Waits out a negative elapsed time, flies, lands once the flight time is reached and fades at
  // the kind's rate, then leaves the board. A flight of no length lands at once.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The kind's flying draw.
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderFront(float dt, EmwDungeonBase* scene) override;
  // The glow of the glowing kinds.
  void RenderTop(float dt, EmwDungeonBase* scene) override;
  // The shadow in the last third of the flight.
  void RenderFloor(float dt, EmwDungeonBase* scene) override;
  // After the base record: kind, velocity, elapsed, arc height, flight time, land phase and the
  // carried effect; the rotation is taken from the velocity.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;
  // Points the sprite along the ground track.
  void Orient();

  // The effect carried along (a trail), held weakly; it is stopped on landing.
  void SetFollowEffect(EmwPartFXObj* effect);
  EmwPartFXObj* GetFollowEffect() const;
  Vyr::Texture* GetTexture() const { return texture_.Get(); }
  bool IsKnownKind() const { return kind >= kFirstKind && kind <= kLastKind; }
  // Share of the flight done: 1 for a flight of no length.
  float Progress() const;
  // How far land phase grows per second after landing.
  float FadeRate() const;

  uint32_t kind = 0;
  Vyr::Point2D<float> velocity{0.0f, 1.0f};
  float height = 0;
  float scale = 1.0f;
  float flightTime = 0;
  float elapsed = 0;  // negative: the throw waits
  float arcHeight = 0;
  float landPhase = -1.0f;  // -1 while flying, 0 to 1 while fading after landing
  float rotation = 0;
  Vyr::Point2D<float> prevScreenPos{0.0f, 0.0f};  // (0, 0): none yet
  uint32_t blobSprite = 0;                        // kind 11's look, chosen at its first draw

 private:
  void LandA(EmwDungeonBase* scene);
  void LandB(EmwDungeonBase* scene);
  void PlaceLandingEffect(EmwDungeonBase* scene);
  void LayDecal(EmwDungeonBase* scene, float px, float py, uint32_t firstSprite, uint32_t choices, uint8_t style,
                bool flip);
  void Draw(EmwDungeonBase* scene);
  void DrawSpear(Vyr::Texture* sprites, float s, uint32_t first, uint32_t second, float spriteScale);
  void DrawPointed(Vyr::Texture* sprites, float s);

  Vyr::StrongRef<Vyr::Texture> texture_;
  Vyr::WeakRef followEffect_;
};
