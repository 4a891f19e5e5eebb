#pragma once
// A stone column on the board: base, top and floor sprites of a dungeon texture, a top that turns
// see-through while hovered, a long shadow cast away from the focus object, and cracks on hits
// until the last one topples the top over and scatters debris around the stump.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"
#include "engine/core/ref_obj.h"
#include "engine/render/texture.h"
#include "engine/storage/random_engine.h"

class EmwColumnObj : public EmwDungObj, public Vyr::Allocator<EmwColumnObj, 16, 4, EmwColumnObj> {
  VYR_DECLARE_CLASS(EmwColumnObj)
 public:
  static constexpr int32_t kHits = 3;
  static constexpr float kIntact = 2.0f;     // collapse timer of a standing column
  static constexpr float kCollapse = 1.25f;  // collapse timer after the last hit
  static constexpr float kLeanStart = 1.0f;  // the top leans below this
  static constexpr float kDebrisAt = 0.7f;
  static constexpr uint32_t kShadowSprite = 553;
  static constexpr const char* kCrackSound = "sound_emw\\boulder_crack.ogg";
  static constexpr const char* kDestroySound = "sound_emw\\boulder_destroy.ogg";
  static constexpr const char* kDebrisEffect = "effects\\column_debris.vyr";

  EmwColumnObj();
  ~EmwColumnObj() override;

  // Stands at the point and takes the type's texture and sprites; a type outside the table keeps
  // what the column had. Type 2 draws one number of `random`.
  void Init(uint8_t columnType, Vyr::RandomEngine& random, float posX, float posY);
  // Tests the hover every 0.1 s, runs the collapse (scattering debris once it passes 0.7) and eases
  // the highlight.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  // The shadow away from the scene's focus object; none without one.
  void RenderFloor(float dt, EmwDungeonBase* scene) override;
  void RenderPreview(float dt, const Vyr::GUIRect& view) override;
  // Uses up a hit: a crack, or on the last one the collapse with its sound and dust.
  int OnHit(EmwDungeonBase* scene, int32_t damage, uint32_t hitFlags) override;
  // The base sprite with a margin of 80, then the top sprite with a margin of 70.
  bool HitTest(EmwDungeonBase* scene, float px, float py, bool broad, bool precise) override;
  // After the base record: hits left, the collapse timer (one below 1 is read as collapsed) and the
  // type, which loads its texture again.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  Vyr::Texture* GetTexture() const { return texture_.Get(); }
  // Opacity of the top at the highlight and collapse timer, 0 to 255.
  uint32_t TopAlpha() const;

  uint32_t baseSprite = 0, topSprite = 0, floorSprite = 0;  // 0: none
  float hoverTimer = 0;
  float highlight = 1.0f;
  int32_t hitsLeft = kHits;
  float collapse = kIntact;
  float fallDirection = 1.0f;
  bool hovered = false;
  uint8_t type = 0;

 private:
  void ScatterDebris(EmwDungeonBase* scene);
  void DrawTop(float drawY);

  Vyr::StrongRef<Vyr::Texture> texture_;
};
