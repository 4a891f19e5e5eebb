/*
 * Plays one monster attack over a set time and signals the moment at which it strikes. Queuing
 * adjusts the tempo, the start faces the monster to the arena centre and sets it lunging, updates
 * watch for the half-way point, and the finish restores the saved facing and the idle state. No
 * damage is dealt here: the cue and the finish event carry the news to others. The facing saved at
 * the start is needed at the finish, so the two must run in that order on the same controller.
 */
#include "game/rules/monsters/monster_attack_controller.h"

#include <cmath>

#include "dungeon/objects/action_mover.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

Vyr::RefObj* MakeAttackController() { return new DskMonsterAttackController; }

}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterAttackController, "DskMonsterAttackController", nullptr, &MakeAttackController,
                    nullptr, nullptr, VYR_BASE(DskMonsterAttackController, DskMonsterObjController))

void DskMonsterAttackController::OnQueued(DskDungeon* arena, DskMultiplayerObj* figure) {
  // The factor scales time, so speed is divided by it: a factor of 0.5 doubles the animation speed
  // and cuts a duration of 1000 ms to 500. Fractions of a millisecond are dropped.
  const float factor = DskMonsterHitController::GetSpeedUpFactor(arena, Vyr::Cast<DskMonsterObj>(figure));
  if (factor == 1.0f) return;
  animationSpeed /= factor;
  duration = static_cast<uint32_t>(static_cast<float>(duration) * factor);
}

Vyr::Point2D<float> DskMonsterAttackController::Lunge(DskDungeon* arena, Vyr::Point2D<float> position,
                                                     float distance) {
  if (!arena) return {0.0f, 0.0f};
  float dx = arena->GetSpace().GetCentreX() - position.x;
  float dy = arena->GetSpace().GetCentreY() - position.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // On the centre itself the length is 0; skipping the division keeps the vector at zero instead
  // of turning it into NaN.
  if (length > 0.0f) {
    dx /= length;
    dy /= length;
  }
  // With a distance of 100 and the centre straight to the right, the lunge is (50, 0); straight
  // below with a vertical scale of 0.5 it is (0, 25).
  return {dx * distance * 0.5f, dy * distance * 0.5f * arena->verticalScale};
}

void DskMonsterAttackController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  // Holds a reference to this controller so that it outlives the calls below, even if one of them
  // drops the last other reference.
  Vyr::StrongRef<DskMonsterAttackController> self(this);
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) {
    Vyr::HierHierarchyInstance* instance = monster->GetInstance();
    // Read before the turn below, since NotifyFinish needs the facing the monster had before the
    // attack.
    savedDirection = instance ? instance->GetCurrentDir() : monster->direction;
    EmwDungObj* target = arena ? arena->GetObjectById(targetId) : nullptr;
    const float distance = monster->ScriptOnAttack(target, EMAM_NORMAL);
    monster->SetState(DMS_ATTACK, -1);
    const Vyr::Point2D<float> lunge = Lunge(arena, {monster->x, monster->y}, distance);
    if (instance) {
      Vyr::StrongRef<Vyr::HierMover> mover(new EmwActionMover(lunge.x, lunge.y, animationSpeed));
      instance->InsertMover(mover.Get());
    }
    // A zero lunge has no direction to face, so the monster then keeps its facing.
    if (lunge.x != 0.0f || lunge.y != 0.0f) DskDungeonHelpers::TurnObjTowards(monster, lunge);
  }
  DskMonsterObjController::NotifyStart(arena, figure);
}

bool DskMonsterAttackController::Update(DskDungeon* arena, DskMultiplayerObj* figure) {
  // The new progress is stored before the cue goes out, so the crossing is seen once. Going from
  // 0.3 to 0.8 in one step still sends the cue, while a later step from 0.8 to 0.9 does not.
  const float previous = previousProgress;
  previousProgress = GetProgress(arena);
  if (previous < 0.5f && previousProgress >= 0.5f) NotifyCue(arena, figure, {}, 0);
  return false;
}

void DskMonsterAttackController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterAttackController> self(this);
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) {
    DskDungeonHelpers::SetFacing(monster, savedDirection);
    monster->SetState(DMS_IDLE, -1);
  }
  // The target goes to the creator only; the arena has no use for this finish.
  DskEventObjControllerFinished finished(GetSide(), figure, this, arena);
  // The unsigned id travels in a signed field, so a reader has to cast it back to compare it with
  // an object id.
  finished.value = static_cast<int32_t>(targetId);
  NotifyEvent(&finished);
}

// The one list serves both writing and reading, which keeps their order the same. The saved facing
// and the previous progress are not in it, as NotifyStart and Update set them locally.
template <class S>
bool DskMonsterAttackController::Fields(S& s) {
  // The duration travels twice; both copies name the same field and the later one is kept.
  return s(animationSpeed, duration, targetId, duration);
}

void DskMonsterAttackController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterAttackController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
