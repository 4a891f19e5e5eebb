/*
 * Plays a melee attack in three stages: a lunge towards the targets at the start, a peak event
 * halfway through, and a return to the old facing at the end. NotifyStart saves the facing that
 * NotifyFinish restores, so the start has to run first. Update compares the stored progress with
 * the new one to find the moment of the peak, and rebuilds the card context from the cache for the
 * event. Speed and cache travel in the stream; progress and the saved facing stay local.
 */
#include "game/rules/board/character_melee_attack_controller.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "dungeon/objects/action_mover.h"
#include "dungeon/objects/action_movers.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"

VYR_IMPLEMENT_CLASS(DskCharacterMeleeAttackController, "DskCharacterMeleeAttackController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskCharacterMeleeAttackController>, nullptr, nullptr,
                    VYR_BASE(DskCharacterMeleeAttackController, DskCharacterObjController))

uint32_t DskCharacterMeleeAttackController::GetDuration() {
  // The default speed of 2 gives 500 ms. GetSpeed never returns less than 0.1, so the divisor
  // cannot be zero and the duration tops out at 10000 ms.
  return static_cast<uint32_t>(std::floor(1000.0f / GetSpeed()));
}

void DskCharacterMeleeAttackController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskCharacterMeleeAttackController> self(this);
  DskCharacterObj* hero = Hero(figure);
  if (hero) {
    Vyr::HierHierarchyInstance* instance = hero->GetInstance();
    // Saved before SetFacing turns the figure below. The instance's current direction is
    // preferred; the hero's own field serves when there is no instance.
    savedDirection = instance ? instance->GetCurrentDir() : hero->direction;
    // The lunge points at the sum of the directions to the targets still on the board.
    float dx = 0.0f, dy = 0.0f;
    if (arena)
      for (int32_t id : cache.targetIds)
        if (DskMultiplayerObj* target = arena->GetObjectById(static_cast<uint32_t>(id))) {
          dx += target->x - hero->x;
          dy += target->y - hero->y;
        }
    const float length = std::sqrt(dx * dx + dy * dy);
    // With no targets left, or with targets whose offsets cancel out, the length is 0 and the
    // vector stays (0, 0) instead of being divided by zero.
    if (length > 0.0f) {
      dx /= length;
      dy /= length;
    }
    const float scale = arena ? arena->verticalScale : 1.0f;
    if (instance) {
      // A single target 30 right and 40 down has length 50, so the unit vector is (0.6, 0.8) and
      // the lunge is 9 across and 12 times the vertical scale down.
      Vyr::StrongRef<Vyr::HierMover> lunge(new EmwActionMover(15.0f * dx, 15.0f * dy * scale, GetSpeed()));
      instance->InsertMover(lunge.Get());
    }
    DskDungeonHelpers::SetFacing(hero, DskDungeonHelpers::DirectionOfVector(dx, dy));
  }
  DskCharacterObjController::NotifyStart(arena, figure);
}

bool DskCharacterMeleeAttackController::Update(DskDungeon* arena, DskMultiplayerObj* figure) {
  const float previous = progress;
  progress = GetProgress(arena);
  // Passes just on the update that crosses the middle: 0.45 to 0.55 raises the peak, 0.55 to 0.65
  // does not. A long frame that jumps from 0 to 1 still crosses it, so the peak is not lost.
  if (previous >= 0.5f || progress < 0.5f) return false;
  std::optional<DskCardContext> context = cache.CreateContext(false, arena);
  if (!context) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCharacterMeleeAttackController -> Cannot restore context");
    return true;
  }
  // Holds a reference through the event, since a handler may drop the last other reference to this
  // controller.
  Vyr::StrongRef<DskCharacterMeleeAttackController> self(this);
  DskEventMeleeAttackPeak peak(figure, *context);
  NotifyEvent(&peak);
  return false;
}

void DskCharacterMeleeAttackController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (DskCharacterObj* hero = Hero(figure)) {
    DskDungeonHelpers::SetFacing(hero, savedDirection);
  }
  DskCharacterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskCharacterMeleeAttackController::Fields(S& s) {
  // Encode and Decode share this list, so a field added here changes both sides of the stream
  // format together.
  return s(speed, cache);
}

void DskCharacterMeleeAttackController::Encode(Vyr::File* stream) {
  DskCharacterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskCharacterMeleeAttackController::Decode(Vyr::File* stream) {
  // The base part is read first, as Encode writes it first; if it fails, the fields here are not
  // read.
  return DskCharacterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

bool DskCharacterMeleeAttackController::UsesCardContext(const DskCardContext& context) {
  return cache.Matches(context);
}
