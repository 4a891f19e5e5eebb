/*
 * Builds the controller for a walk, jump or teleport and holds what these have in common: moving
 * the figure, settling it at the end, giving up the reserved space and streaming the fields.
 * Create fixes the speed when the move is made. The styles differ in the floats they expose
 * through SentFloats and Floats, which the shared streaming code walks through after from and to.
 */
#include "game/rules/monsters/monster_move_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/field_stream.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_jump_controller.h"
#include "game/rules/monsters/monster_movement_controllers.h"
#include "game/rules/monsters/monster_teleport_controller.h"
#include "game/rules/monsters/monster_walk_controller.h"
#include "game/rules/monsters/visual_monster_obj.h"

using namespace DskMonsterMovementControllersShared;

namespace {
constexpr float kMinSpeedFactor = 0.1f;
constexpr float kJumpSpeedScale = 0.67f;
}  // namespace

VYR_CLASS(DskMonsterMoveController, DskMonsterObjController)

DskMonsterMoveController* DskMonsterMoveController::Create(float speed, uint8_t style, Vyr::Object* observer,
                                                           Vyr::Point2D<float> from, Vyr::Point2D<float> to) {
  const float scaled = speed * DskBattleTiming::CurrentSpeed();
  DskMonsterMoveController* move = nullptr;
  switch (style) {
    case STYLE_JUMP: {
      auto* jump = new DskMonsterJumpController();
      // A scaled speed of 1 gives a factor of 0.67; 0.1 would give 0.067 and is raised to 0.1,
      // which also keeps zero out of the later division.
      const float factor = scaled * kJumpSpeedScale;
      jump->speedFactor = factor > kMinSpeedFactor ? factor : kMinSpeedFactor;
      move = jump;
      break;
    }
    case STYLE_TELEPORT: {
      auto* teleport = new DskMonsterTeleportController();
      teleport->speedFactor = scaled > kMinSpeedFactor ? scaled : kMinSpeedFactor;
      move = teleport;
      break;
    }
    default: {
      if (style != STYLE_WALK)
        Vyr::Log(Vyr::LOG_ERROR,
                 "DskMonsterMoveController::Create -> undefined move style (%d), defaulting to walk",
                 style);
      auto* walk = new DskMonsterWalkController();
      walk->speed = std::max(scaled, kMinSpeedFactor) * DskMonsterWalkController::kUnitsPerSecond;
      // Set here ahead of the shared assignment below, because Distance reads both points for the
      // walk time.
      walk->from = from;
      walk->to = to;
      walk->walkTime = walk->Distance() / walk->speed;
      move = walk;
      break;
    }
  }
  if (observer) move->AddObserver(observer);
  move->from = from;
  move->to = to;
  return move;
}

float DskMonsterMoveController::Distance() const { return std::hypot(to.x - from.x, to.y - from.y); }

void DskMonsterMoveController::MoveFigureTo(DskDungeon* arena, DskMultiplayerObj* figure, Vyr::Point2D<float> point) {
  if (!arena || !figure) return;
  // MoveDungObj takes an offset and SetPos a position, hence the subtraction in one branch only.
  if (figure->IsInScene())
    arena->MoveDungObj(figure, point.x - figure->x, point.y - figure->y);
  else
    figure->SetPos(point.x, point.y);
}

void DskMonsterMoveController::SnapAndSettle(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (!arena || !figure) return;
  // The move comes first, since the facing is worked out from the figure's position.
  MoveFigureTo(arena, figure, to);
  SetState(figure, DMS_IDLE);
  FaceCentre(arena, figure);
  DskMonsterOpacity::FadeTo(figure, 1.0f);
}

void DskMonsterMoveController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  // The weak reference gives null when the reserved object is already gone. Clearing it afterwards
  // keeps a second finish from removing anything again.
  if (auto* reserved = attachedObject.GetAs<EmwDungObj>(); reserved && arena) arena->RemoveDungObj(reserved, 0.0f);
  attachedObject = Vyr::WeakRef();
  DskMonsterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskMonsterMoveController::Fields(S& s) {
  bool ok = s(from, to);
  // The call stands before `&& ok`, so each float is still visited after a failure.
  for (int i = 0; i < SentFloats(); ++i) ok = s(Floats()[i]) && ok;
  return ok;
}

void DskMonsterMoveController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterMoveController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
