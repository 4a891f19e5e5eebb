#pragma once
// A sprite-drawn chest that, once opened, rises humming over an effect on the floor while the board
// darkens, then slams down, jingles and stays emptied.
#include <cstdint>
#include <memory>

#include "dungeon/scene/dung_obj.h"
#include "engine/fx/effect_instance_base.h"

namespace Vyr {
class SoundStream;
class Texture;
}  // namespace Vyr

class EmwCursedChest : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwCursedChest)
 public:
  enum State : uint32_t {
    STATE_CLOSED = 0,
    STATE_OPENING = 1,
    STATE_OPEN = 2,
    STATE_CLOSING = 3,
    STATE_LANDED = 4,
    STATE_EMPTIED = 5,
  };
  static constexpr uint32_t kVariantCount = 2;
  static constexpr int kHoverCursor = 104;
  static constexpr const char* kLoopSound = "sound_emw\\cursed_chest\\magic_static_loop.ogg";
  static constexpr const char* kOpenSound = "sound_emw\\cursed_chest\\open.ogg";
  static constexpr const char* kChestOpenSound = "sound_emw\\chest_open.ogg";
  static constexpr const char* kCloseSound = "sound_emw\\cursed_chest\\close_land.ogg";
  static constexpr const char* kJingleSound = "sound_emw\\cursed_chest\\cursed_chest_jingle.ogg";

  EmwCursedChest();
  ~EmwCursedChest() override;

  // Stores the state and runs what entering it does: sounds, the loop, the floor effect, the
  // darkening of the board.
  void SetChestState(EmwDungeonBase* scene, uint32_t state);
  uint32_t ChestSprite() const;
  uint32_t ShadowSprite() const { return 519u + (variant != 0 ? 1u : 0u); }

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The floor effect's pending step, the hover rim, the chest at its lift and its glow.
  void Render(float dt, EmwDungeonBase* scene) override;
  // The shadow, shrinking as the chest rises.
  void RenderFloor(float dt, EmwDungeonBase* scene) override;
  void RenderPreview(float dt, const Vyr::GUIRect& view) override;
  bool HitTest(EmwDungeonBase* scene, float x, float y, bool broad, bool precise) override;
  // The board darkens by a third while the chest is risen.
  float GetLightFactor() override;
  // After the base record: variant, state (entered again on load), lift, bob, jingle timer, the
  // three flags and the floor effect. A variant or state outside its table fails the load.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  // The back-out ease of the lift: 0 at 0, 1 at 1, overshooting between.
  static float LiftEase(float p);

  Vyr::Texture* GetTexture() const { return texture_; }
  Vyr::SoundStream* GetLoopStream() const { return loop_; }
  EmwDungObj* GetFloorEffect() const { return floorEffect.GetAs<EmwDungObj>(); }
  Vyr::EffectInstanceBase* GetGlowEffect() const { return glow_.get(); }
  Vyr::EffectInstanceBase* GetActiveEffect() const { return active_.get(); }

  Vyr::WeakRef floorEffect;
  float highlight = 0;
  uint32_t chestState = STATE_CLOSED;
  uint8_t variant = 0;
  float lift = 0;
  float bob = 0;
  float jingleTimer = 1.0f;
  bool autoOpen = false;
  bool done = false;
  bool closeRequest = false;

 private:
  void StartLoop();
  // The close-land sound and the loop's fade-out; the chest lets the loop go.
  void StartClosing(EmwDungeonBase* scene);
  void StartFloorEffect(EmwDungeonBase* scene);
  // The chest's lift in drawing units.
  float LiftOffset() const;

  Vyr::Texture* texture_ = nullptr;      // one reference
  Vyr::SoundStream* loop_ = nullptr;     // one reference while it plays for the chest
  std::unique_ptr<Vyr::EffectInstanceBase> glow_, active_;
};
