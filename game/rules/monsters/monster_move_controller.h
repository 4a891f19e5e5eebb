#pragma once
// What the three styles share: the reservation that lives as long as the move, and its ends.
#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskDungeon;

class DskMonsterMoveController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterMoveController)
 public:
  enum Style : uint8_t { STYLE_WALK = 0, STYLE_JUMP = 1, STYLE_TELEPORT = 2 };
  static constexpr uint8_t kWalkType = 2;
  static constexpr uint8_t kJumpType = 3;
  static constexpr uint8_t kTeleportType = 4;

  // A new, unqueued controller of the style (a style it does not know walks, with an error line).
  // The monster turn's speed is applied here, once.
  static DskMonsterMoveController* Create(float speed, uint8_t style, Vyr::Object* observer,
                                          Vyr::Point2D<float> from, Vyr::Point2D<float> to);

  // Removes the reservation when it still stands, then the base finish.
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // The base fields, then from, to and the style's floats.
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  float Distance() const;

  // The destination's reserved space; gone with the move.
  Vyr::WeakRef attachedObject;
  Vyr::Point2D<float> from{0, 0};
  Vyr::Point2D<float> to{0, 0};

 protected:
  // Places the figure on `to` (collision applies), back in its idle state facing the arena centre,
  // and fades it in.
  void SnapAndSettle(DskDungeon* arena, DskMultiplayerObj* figure);
  // Moves the figure to the point, with collision.
  static void MoveFigureTo(DskDungeon* arena, DskMultiplayerObj* figure, Vyr::Point2D<float> point);
  // How many floats of the style travel after from and to.
  virtual int SentFloats() const = 0;
  virtual float* Floats() = 0;
};
