#pragma once
// A visual object drawn at a smoothed position, for figures that move by steps: the drawing glides
// after the position with a critically damped spring.
#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/scene/dung_obj.h"

class EmwVisualBaseSmoothedObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwVisualBaseSmoothedObj)
 public:
  EmwVisualBaseSmoothedObj() = default;

  // Unless `hold`: the smoothed position follows the position with smooth time `smoothTime`; then
  // the instance is placed at the smoothed position and advanced. With `setDirection`, a move of the
  // smoothed position turns the instance towards it.
  void UpdateSmoothed(float dt, float smoothTime, EmwDungeonBase* scene, bool setDirection, bool hold);
  // A placed figure does not glide: position, smoothed and previous smoothed position all jump.
  void SetPos(float x, float y) override;
  // Moves the position and the smoothed positions with it; the velocity is kept.
  void MoveBy(float dx, float dy, EmwDungeonBase* scene) override;
  // As the base's, with the figure at its smoothed position.
  bool HitTest(EmwDungeonBase* scene, float px, float py, bool testPolygons, bool testSprites) override;
  // The visual record, then the smoothed position, the previous one and the velocity.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  Vyr::Point2D<float> smoothed{0.0f, 0.0f};
  Vyr::Point2D<float> previousSmoothed{0.0f, 0.0f};
  Vyr::Point2D<float> velocity{0.0f, 0.0f};
};
