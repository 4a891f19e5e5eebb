#pragma once
// The silk thread a spider drops on: it lengthens, hangs while the spider lives, then rises and
// leaves the board.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"

class EmwSpiderThreadView : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwSpiderThreadView)
 public:
  enum Phase : uint8_t { PHASE_DROPPING = 0, PHASE_HANGING = 1, PHASE_RISING = 2 };
  static constexpr float kLength = 200.0f;
  static constexpr uint32_t kThreadSprite = 593;
  static constexpr float kDropRate = 0.4f;
  static constexpr float kRiseRate = 1.25f;

  EmwSpiderThreadView();
  ~EmwSpiderThreadView() override;

  // Drops, hangs until the spider is gone or dead, rises and removes itself.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // One strip from 200 units above the lower end down to it, fading upwards.
  void Render(float dt, EmwDungeonBase* scene) override;
  // After the base record: the two offsets and the progress; a loaded thread drops again.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  // The spider on the thread; the thread rises once it is gone or dead.
  void SetSpider(EmwDungObj* object) { spider = object; }
  // Lengthening of the thread (1 = down to the lower end) and its opacity, by phase.
  void GetShape(float& length, float& opacity) const;

  float offsetX = 0;
  float heightOffset = 0;
  Vyr::WeakRef spider;
  float progress = 0;
  uint8_t phase = PHASE_DROPPING;
  bool spiderGone = false;
  bool finished = false;
};
