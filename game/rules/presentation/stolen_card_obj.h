#pragma once
// A card lying on the board: after a second it fades in as an animated seven-frame sprite over a
// soft shadow, brightens while it may be highlighted and shows a highlighted frame and the hover
// cursor while the pointer is over it. Its owner removes it.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"

class DskStolenCardObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskStolenCardObj)
 public:
  static constexpr uint32_t kFlags = 0x59E8;
  static constexpr uint32_t kCardSprite = 459, kHoverSprite = 467, kHitSprite = 466, kShadowSprite = 255;
  static constexpr int kFrameCount = 7;
  static constexpr float kFrameTime = 0.1f;
  static constexpr int kHoverCursorSprite = 104;

  DskStolenCardObj();
  ~DskStolenCardObj() override;

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The card; its frame clock also advances here.
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderFront(float dt, EmwDungeonBase* scene) override { Render(dt, scene); }
  void RenderTop(float dt, EmwDungeonBase* scene) override { Render(dt, scene); }
  void RenderBack(float dt, EmwDungeonBase* scene) override;
  bool HitTest(EmwDungeonBase* scene, float px, float py, bool broad, bool precise) override;

  Vyr::Texture* GetTexture() const { return texture_; }

  float highlight = 0.0f;
  float age = -1.0f;  // starts a second early: the card shows after 1 s
  float frameClock = 0.0f;
  uint8_t frame = 0;

 private:
  Vyr::Texture* texture_ = nullptr;  // one reference
};
